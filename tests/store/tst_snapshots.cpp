/*
 * Checks that snapshots of the record file are named, taken, listed, pruned and restored as the
 * rest of the program relies on, and that conflict copies left by sync tools are recognized and
 * merged. Retention is tested in two ways: as a plain calculation on made-up entries, where no
 * file exists, and on real folders that are filled and then pruned. The store tests open a store
 * through a fixture with a settable clock, make changes and compare the bytes on disk before and
 * after. Merging is tested first as a function on two lists, then with real copies beside the
 * record file. The last test kills a helper process in mid-work and inspects what is left.
 */
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "store/ConflictCopies.h"
#include "store/Snapshots.h"
#include "store/StoreTestDoubles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// Only the title, the update time and, if given, the id differ in a way the tests choose. The
// workID is new on each call, so two records made with the same id still differ in it.
Manuscript record(const QString &title, const QDateTime &updatedAt,
                  const QUuid &id = QUuid::createUuid())
{
    Manuscript m;
    m.id = id;
    m.workID = QUuid::createUuid();
    m.title = title;
    m.journal = u"Nature"_s;
    m.createdAt = utcMoment(2026, 1, 1);
    m.submissionDate = utcMoment(2026, 1, 1);
    m.updatedAt = updatedAt;
    return m;
}

} // namespace

// One snapshot on each of the 14 days before `now` (its own day not included).
QList<QDateTime> fortnightOfDays(const QDateTime &now)
{
    // The list runs from newest to oldest. For 16 December 12:00 it starts at 15 December 12:00
    // and ends at 2 December 12:00, which is exactly 14 days back.
    QList<QDateTime> days;
    for (int day = 1; day <= 14; ++day)
        days.append(now.addDays(-day));
    return days;
}

// Each test makes its own data folder where it needs one, so no snapshot or record file carries
// over from one test to the next.
class TestSnapshots : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The name is the only source of the moment, so parsing has to be strict. A number such as
    // "-3" before ".json" still gives the same moment, while a tail after ".json", a thirteenth
    // month or another naming scheme gives none.
    void fileName_roundTripsTheMomentAndRefusesOtherNames()
    {
        const QDateTime moment = utcMoment(2026, 12, 16, 10, 15, 0);
        QCOMPARE(Snapshots::fileNameFor(moment), u"manuscripts-2026-12-16T101500Z.json"_s);
        QCOMPARE(Snapshots::takenAt(u"manuscripts-2026-12-16T101500Z.json"_s), moment);
        QCOMPARE(Snapshots::takenAt(u"manuscripts-2026-12-16T101500Z-3.json"_s), moment);
        QVERIFY(!Snapshots::takenAt(u"manuscripts-2026-12-16T101500Z.json.Ab12Cd"_s));
        QVERIFY(!Snapshots::takenAt(u"manuscripts-2026-13-16T101500Z.json"_s));
        QVERIFY(!Snapshots::takenAt(u"manuscripts.sync-conflict-1.json"_s));
    }

    // A snapshot is a copy of the user's records: never written through a link out of the
    // database folder, whether the folder or the snapshot's own name is the link.
    void take_throughALink_refuses()
    {
        TestDataFolder data;
        const Snapshots snapshots(data.databaseFolder());
        const QDateTime moment = utcMoment(2026, 12, 16, 10, 15, 0);
        const QString outside = data.filePath(u"outside"_s);
        QVERIFY(QDir().mkpath(outside));
        // The database folder has to exist before a link can be created inside it. The snapshots
        // folder must not exist yet, because the link takes its place.
        QVERIFY(QDir().mkpath(data.databaseFolder()));
        QVERIFY(QFile::link(outside, snapshots.folder()));
        const Expected<QString> intoLinkedFolder = snapshots.take("[1]", moment);
        QVERIFY(!intoLinkedFolder);
        // The message is checked as well as the failure, so that a take refused for some unrelated
        // reason, such as a missing folder, does not pass.
        QVERIFY2(intoLinkedFolder.errorMessage().contains(u"is a symbolic link"_s),
                 qPrintable(intoLinkedFolder.errorMessage()));

        // This removes the link and not the folder it points to. A real snapshots folder then
        // takes its place, so the second half tests only a link under the snapshot's own name.
        QVERIFY(QFile::remove(snapshots.folder()));
        QVERIFY(QDir().mkpath(snapshots.folder()));
        // The target planted.json does not exist. A check that follows links would call the name
        // free, and a plain write would then create the file outside.
        QVERIFY(QFile::link(outside + u"/planted.json"_s,
                            QDir(snapshots.folder()).filePath(Snapshots::fileNameFor(moment))));
        QVERIFY(!snapshots.take("[2]", moment));
        // One look at the outside folder covers both attempts: neither "[1]" nor "[2]" may have
        // left anything there, not even a hidden temporary name that shows up as an entry.
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // Two snapshots of the same second must both survive, and the list has to order them as well
    // as those whose moments differ.
    void take_neverOverwritesAndListsNewestFirst()
    {
        TestDataFolder data;
        const Snapshots snapshots(data.databaseFolder());
        const QDateTime moment = utcMoment(2026, 12, 16, 10, 15, 0);
        const Expected<QString> first = snapshots.take("[1]", moment);
        // The moment is the same as for the first, so the plain file name is already taken and
        // this one must get another name instead of replacing "[1]".
        const Expected<QString> second = snapshots.take("[2]", moment);
        const Expected<QString> later = snapshots.take("[3]", moment.addSecs(1));
        QVERIFY(first && second && later);
        QCOMPARE(readAll(*first), QByteArray("[1]"));
        QCOMPARE(readAll(*second), QByteArray("[2]"));
        QVERIFY(*first != *second);
        // Files that are not snapshots are never listed, whatever their name looks like.
        QVERIFY(writeAll(QDir(snapshots.folder()).filePath(u"manuscripts-x.json"_s), "[]"));
        // The moment in this name, 10:15:02, is later than that of the real snapshots. If the
        // ".tmp" ending were ignored, this half-written file would be listed first, as the newest.
        QVERIFY(writeAll(snapshots.folder() + u"/manuscripts-2026-12-16T101502Z.json.tmp"_s, "["));
        const QList<SnapshotEntry> listed = snapshots.list();
        QCOMPARE(listed.size(), 3);
        QCOMPARE(listed.at(0).path, *later);
        // The first and second share a moment, so time alone cannot order them. The one taken
        // later still comes first.
        QCOMPARE(listed.at(1).path, *second);
        QCOMPARE(listed.at(2).path, *first);
    }

    // Every row is judged at 16 December 2026, 12:00 UTC, the `now` of the test below. The edge of
    // the two weeks is therefore 2 December, 12:00.
    void retention_keepsTwoWeeksAndOnePerMonth_data()
    {
        QTest::addColumn<QList<QDateTime>>("taken");
        QTest::addColumn<QList<int>>("discarded"); // indexes into `taken`
        // The default hour is noon, the same as in `now`, so a date given without an hour lies a
        // whole number of days back.
        const auto at = [](int month, int day, int hour = 12) {
            return utcMoment(2026, month, day, hour);
        };
        // The oldest here, 2 December 13:00, is 13 days and 23 hours old, so all three lie inside
        // the two weeks and nothing goes.
        QTest::newRow("all recent")
            << QList<QDateTime>{at(12, 16, 9), at(12, 10), at(12, 2, 13)} << QList<int>{};
        // 2 December 12:00 is exactly 14 days old and stays. 11:00 on that day is past the edge
        // and stays too, while 1 December goes because a later December snapshot remains. Only
        // index 2 is discarded.
        QTest::newRow("exactly 14 days kept, a second older is not alone in its month")
            << QList<QDateTime>{at(12, 2, 12), at(12, 2, 11), at(12, 1)} << QList<int>{2};
        // 30 November and 31 October are the last of their months and stay. 3 and 1 November and 2
        // October go, which are the indexes 1, 2 and 4.
        QTest::newRow("newest of each older month")
            << QList<QDateTime>{at(11, 30), at(11, 3), at(11, 1), at(10, 31), at(10, 2)}
            << QList<int>{1, 2, 4};
        // March 2026 and March 2025 each keep their one snapshot. Grouping by the month number
        // alone would discard the older one.
        QTest::newRow("same month in another year is another month")
            << QList<QDateTime>{at(3, 5), utcMoment(2025, 3, 20)} << QList<int>{};
    }
    void retention_keepsTwoWeeksAndOnePerMonth()
    {
        QFETCH(QList<QDateTime>, taken);
        QFETCH(QList<int>, discarded);
        const QDateTime now = utcMoment(2026, 12, 16, 12);
        // The entries carry bare file names as paths and no such files exist, since toDiscard()
        // works from the list it is given and the moment passed in.
        QList<SnapshotEntry> entries;
        for (const QDateTime &moment : taken)
            entries.append({Snapshots::fileNameFor(moment), moment});
        // The expected paths are looked up before the fortnight is added, while the indexes in
        // `discarded` still match the positions in `entries`.
        QStringList expected;
        for (int index : discarded)
            expected.append(entries.at(index).path);
        // A fortnight of daily use, which ages alone never discard, lets ages decide the rest.
        for (const QDateTime &moment : fortnightOfDays(now))
            entries.append({Snapshots::fileNameFor(moment), moment});
        QStringList actual = Snapshots::toDiscard(entries, now);
        // Both lists are sorted because only the choice of snapshots matters here, not the order
        // in which toDiscard() names them.
        actual.sort();
        expected.sort();
        QCOMPARE(actual, expected);
    }

    // A fast clock sees every snapshot as weeks old: what the other computers took today stays
    // all the same, as long as fewer than a fortnight of later days have snapshots.
    void retention_clockWeeksAhead_keepsFreshSnapshots()
    {
        const QDateTime realNow = utcMoment(2026, 12, 16, 12);
        QList<SnapshotEntry> entries;
        // All three fall on 16 December: 11:59, 11:00 and 12:00. They count as one day with
        // snapshots, far from a fortnight of them.
        for (const QDateTime &moment : {realNow.addSecs(-60), realNow.addSecs(-3600), realNow})
            entries.append({Snapshots::fileNameFor(moment), moment});
        // Seen from 6 January all three are about 21 days old and share a month. By age and month
        // alone only the newest would stay, so an empty result shows that days with snapshots are
        // counted too.
        QVERIFY(Snapshots::toDiscard(entries, realNow.addDays(21)).isEmpty());
        // The fast computer's own snapshot of its "today" does not change that.
        entries.append({Snapshots::fileNameFor(realNow.addDays(21)), realNow.addDays(21)});
        // That makes two days with snapshots, still fewer than fourteen, so age may not discard
        // anything yet.
        QVERIFY(Snapshots::toDiscard(entries, realNow.addDays(21)).isEmpty());
    }

    // The versions a merge overrode are kept apart and never pruned: not after the fortnight
    // of daily snapshots, not after 90 days, not after a year.
    void retention_neverPrunesOverriddenVersions()
    {
        TestDataFolder data;
        const Snapshots snapshots(data.databaseFolder());
        const QDateTime taken = utcMoment(2026, 12, 1, 12);
        const Expected<QString> overridden = snapshots.takeOverridden("[1]", taken);
        QVERIFY(overridden);
        // The values lie on and just past 14 and 90 days, and then beyond a year. The rounds share
        // one folder, so the kept version has to survive every prune in turn.
        for (int days : {14, 15, 90, 91, 400}) {
            const QDateTime now = taken.addDays(days);
            // A snapshot for today and for each of the 14 days before gives prune() enough days to
            // discard by age. Without them it could keep everything, and the test would prove
            // nothing. Neighbouring rounds repeat some moments, which take() answers with further
            // names.
            QVERIFY(snapshots.take("[]", now));
            for (const QDateTime &moment : fortnightOfDays(now))
                QVERIFY(snapshots.take("[]", moment));
            snapshots.prune(now);
            QCOMPARE(snapshots.listOverridden().size(), 1);
            QCOMPARE(readAll(*overridden), QByteArray("[1]"));
        }
        // The overridden version does not appear in the ordinary list, the one that holds the
        // daily snapshots. It is found only through listOverridden().
        QVERIFY(!snapshots.list().contains(SnapshotEntry{*overridden, taken}));
    }

    // The snapshot has to hold the file as it was before the day's first change, so it must be
    // taken before that change is written. Later changes on the same day, even after a restart,
    // add none.
    void storeChange_firstOfEachDayKeepsTheFileAsItWasBefore()
    {
        StoreFixture fixture(localMoment(2026, 12, 16, 9, 0));
        auto store = fixture.openStore();
        store->add(record(u"First"_s, Clock::now()));
        // Nothing was on disk before the very first change.
        QVERIFY(Snapshots(fixture.data.databaseFolder()).list().isEmpty());

        // Three of an old month: the day's snapshot also thins them out to the newest, once a
        // fortnight of days has snapshots.
        const Snapshots snapshots(fixture.data.databaseFolder());
        // These are the 14 days from 16 to 29 November. With the three from September there are 17
        // snapshots on disk before the new day starts.
        for (const QDateTime &moment : fortnightOfDays(utcMoment(2026, 11, 30)))
            QVERIFY(snapshots.take("[]", moment));
        QVERIFY(snapshots.take("[]", utcMoment(2026, 9, 3)));
        QVERIFY(snapshots.take("[]", utcMoment(2026, 9, 20)));
        const Expected<QString> septembersNewest = snapshots.take("[]", utcMoment(2026, 9, 29));
        QVERIFY(septembersNewest);

        // The clock moves to the next day before the store is opened again, so the next change is
        // the first one of 17 December.
        fixture.clock.set(localMoment(2026, 12, 17, 8, 0));
        store = fixture.openStore();
        // Read before the day's first change, these bytes are what the new snapshot has to
        // contain.
        const QByteArray yesterday = readAll(fixture.recordFile());
        store->add(record(u"Second"_s, Clock::now()));
        store->add(record(u"Third"_s, Clock::now()));
        // Of 18 snapshots 15 remain: the new one, the 13 days from 17 to 29 November, and 29
        // September. 3 and 20 September go as older ones of their month, and 16 November goes
        // because later November days remain.
        const QList<SnapshotEntry> listed = snapshots.list();
        // The new day's snapshot made the fortnight's oldest day the fifteenth: it went too.
        QCOMPARE(listed.size(), 15);
        // The newest snapshot lacks both "Second" and "Third". Had the third record's change taken
        // one as well, "Second" would be in it.
        QCOMPARE(readAll(listed.front().path), yesterday);
        QCOMPARE(listed.back().path, *septembersNewest);

        // A restart on the same day does not take a second one.
        store = fixture.openStore();
        store->add(record(u"Fourth"_s, Clock::now()));
        QCOMPARE(snapshots.list().size(), 15);
        QVERIFY(fixture.errors.shown.isEmpty());
    }

    // A snapshot is read back into records and handed to a store that has since been emptied. The
    // file written then must match byte for byte, apart from the change times.
    void snapshotRestored_givesTheRecordFileBackByteForByte()
    {
        StoreFixture fixture(localMoment(2026, 12, 16, 9, 0));
        auto store = fixture.openStore();
        // The titles are out of alphabetical order and share one update time, so a restore that
        // reordered the records would show in the bytes.
        for (const QString &title : {u"b"_s, u"a"_s, u"c"_s})
            store->add(record(title, utcMoment(2026, 12, 1)));
        const QByteArray original = readAll(fixture.recordFile());
        const Expected<QString> taken =
            Snapshots(fixture.data.databaseFolder()).take(original, Clock::now());
        QVERIFY(taken);
        store->replaceAll({});
        const Expected<QList<Manuscript>> back = Snapshots::read(*taken);
        QVERIFY(back);
        QCOMPARE(Snapshots::paperCount(*back), 3);
        // What comes back is a change made now: the same records, later than their deletion.
        fixture.clock.advance(5000);
        store->restoreRecords(*back);
        QList<Manuscript> expected = *back;
        // Only the update time is replaced; all else comes from the snapshot. The comparison needs
        // Clock::now() to give the same moment here as it gave during the restore.
        for (Manuscript &paper : expected)
            paper.updatedAt = Clock::now();
        QCOMPARE(readAll(fixture.recordFile()), encodeRecordFile(expected));
    }

    // The rows pair names that sync tools give to copies with names that look similar but must be
    // left alone. A false match would pull an unrelated file into a merge.
    void conflictCopyName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isCopy");
        QTest::newRow("sync-conflict")
            << u"manuscripts.sync-conflict-20261216-101500-ABC1234.json"_s << true;
        QTest::newRow("conflicted copy")
            << u"manuscripts (Ada's conflicted copy 2026-12-16).json"_s << true;
        // The word here is "Conflict", not "conflicted", and it starts with a capital, so neither
        // the exact word form nor the case may decide.
        QTest::newRow("conflict copy, other case")
            << u"manuscripts (Conflict copy 2026-12-16 101500).json"_s << true;
        QTest::newRow("numbered") << u"manuscripts (1).json"_s << true;
        QTest::newRow("numbered, two digits") << u"manuscripts (12).json"_s << true;
        QTest::newRow("the database itself") << u"manuscripts.json"_s << false;
        // Snapshots and kept-aside files also start with "manuscripts" and end in ".json". Taking
        // them for conflict copies would merge old or unreadable content.
        QTest::newRow("a snapshot") << u"manuscripts-2026-12-16T101500Z.json"_s << false;
        QTest::newRow("kept-aside copy") << u"manuscripts.unreadable-1.json"_s << false;
        QTest::newRow("other file") << u"preferences (1).json"_s << false;
        QTest::newRow("not JSON") << u"manuscripts (1).json.part"_s << false;
        // Parentheses alone do not make a copy. They have to hold a number or the conflict
        // wording, so a file the user named "(old)" is left alone.
        QTest::newRow("words in parentheses") << u"manuscripts (old).json"_s << false;
    }
    void conflictCopyName()
    {
        QFETCH(QString, name);
        QFETCH(bool, isCopy);
        QCOMPARE(ConflictCopies::isConflictCopyName(name), isCopy);
    }

    // The merge is a function of two lists, mine first. Records with the same id are one record in
    // two versions, and the later update wins.
    void mergeByLaterUpdate_keepsEveryRecordAndTheLaterChange()
    {
        const QUuid shared = QUuid::createUuid();
        const QUuid tie = QUuid::createUuid();
        const Manuscript onlyHere = record(u"only here"_s, utcMoment(2026, 12, 1));
        const Manuscript onlyThere = record(u"only there"_s, utcMoment(2026, 11, 1));
        // This pair shares an id but not a workID, since record() makes a new one each time. They
        // are still merged into one, so the id is what matches them.
        const Manuscript mineOlder = record(u"mine"_s, utcMoment(2026, 12, 1), shared);
        const Manuscript theirsNewer = record(u"theirs"_s, utcMoment(2026, 12, 2), shared);
        const Manuscript mineTie = record(u"mine tie"_s, utcMoment(2026, 12, 3), tie);
        const Manuscript theirsTie = record(u"theirs tie"_s, utcMoment(2026, 12, 3), tie);

        // "theirs" is a day later and takes the place of "mine" in the list. At the tie of 3
        // December mine stays, and "only there" is appended at the end. That makes one replaced
        // and one added.
        const ConflictMerge merged = ConflictCopies::mergeByLaterUpdate(
            {onlyHere, mineOlder, mineTie}, {theirsNewer, onlyThere, theirsTie});
        QCOMPARE(titles(merged.records),
                 (QStringList{u"only here"_s, u"theirs"_s, u"mine tie"_s, u"only there"_s}));
        QCOMPARE(merged.added, 1);
        QCOMPARE(merged.replaced, 1);
        // The other way round the later change still wins.
        const ConflictMerge reverse =
            ConflictCopies::mergeByLaterUpdate({theirsNewer}, {mineOlder});
        QCOMPARE(titles(reverse.records), QStringList{u"theirs"_s});
        // Here the newer version is already mine, so the result is the same title but nothing
        // counts as replaced.
        QCOMPARE(reverse.replaced, 0);
    }

    // A whole merge on disk: find() names the copies, mergeInto() reads them, changes the store
    // and moves away what it has merged. A copy it cannot read must neither stop the others nor be
    // moved.
    void mergeInto_mergesEveryStyleAndKeepsCopiesInSnapshots()
    {
        StoreFixture fixture(localMoment(2026, 12, 16, 9, 0));
        auto store = fixture.openStore();
        const Manuscript mine = record(u"mine"_s, utcMoment(2026, 12, 1));
        store->replaceAll({mine});
        const QByteArray before = readAll(fixture.recordFile());
        const QStringList names{u"manuscripts.sync-conflict-20261216-101500-ABC1234.json"_s,
                                u"manuscripts (Ada's conflicted copy 2026-12-16).json"_s,
                                u"manuscripts (1).json"_s};
        // Copying `mine` keeps its id, so this counts as a later version of the same record. The
        // records in the other two copies have ids of their own and count as added.
        Manuscript changed = mine;
        changed.title = u"mine, changed on the laptop"_s;
        changed.updatedAt = utcMoment(2026, 12, 2);
        QVERIFY(writeAll(fixture.inDatabase(names.at(0)), encodeRecordFile({changed})));
        QVERIFY(writeAll(fixture.inDatabase(names.at(1)),
                         encodeRecordFile({record(u"from Ada"_s, utcMoment(2026, 12, 5))})));
        QVERIFY(writeAll(fixture.inDatabase(names.at(2)),
                         encodeRecordFile({record(u"numbered"_s, utcMoment(2026, 12, 4))})));
        const QByteArray unreadable = "[{\"title\": \"half a record\"";
        QVERIFY(writeAll(fixture.inDatabase(u"manuscripts (2).json"_s), unreadable));

        const ConflictCopies copies(fixture.data.databaseFolder());
        const QStringList found = copies.find();
        // The unreadable copy is found as well. Whether its content can be used is decided later,
        // in mergeInto().
        QCOMPARE(found.size(), 4);
        const ConflictMergeReport report = copies.mergeInto(*store, found, Clock::now());

        // One unreadable copy is not a failure of the merge. It is reported by name in its own
        // list while the other three go through.
        QVERIFY(!report.failure);
        QCOMPARE(report.added, 2);
        QCOMPARE(report.replaced, 1);
        QCOMPARE(report.unreadable.size(), 1);
        QVERIFY2(report.unreadable.front().contains(u"manuscripts (2).json"_s),
                 qPrintable(report.unreadable.front()));
        // The store lists the latest update first: 5, 4 and 2 December.
        QCOMPARE(titles(store->manuscripts()),
                 (QStringList{u"from Ada"_s, u"numbered"_s, u"mine, changed on the laptop"_s}));
        // The readable copies moved into the snapshots folder, untouched; the unreadable one
        // stayed where it was; the records as they were before went into a snapshot.
        const Snapshots snapshots(fixture.data.databaseFolder());
        for (const QString &name : names) {
            QVERIFY2(!QFile::exists(fixture.inDatabase(name)), qPrintable(name));
            QVERIFY2(QFile::exists(QDir(snapshots.folder()).filePath(name)), qPrintable(name));
        }
        QCOMPARE(readAll(fixture.inDatabase(u"manuscripts (2).json"_s)), unreadable);
        QVERIFY(report.snapshot);
        QCOMPARE(readAll(*report.snapshot), before);
        // The merged copies are gone from the database folder, so a second search finds only the
        // unreadable one and cannot merge the others again.
        QCOMPARE(copies.find(), QStringList{fixture.inDatabase(u"manuscripts (2).json"_s)});
    }

    // If no copy can be read there is nothing to merge, so no snapshot is taken, nothing is moved,
    // and the record file keeps its bytes.
    void mergeInto_nothingReadableChangesNothing()
    {
        StoreFixture fixture(localMoment(2026, 12, 16, 9, 0));
        auto store = fixture.openStore();
        store->replaceAll({record(u"mine"_s, utcMoment(2026, 12, 1))});
        const QByteArray before = readAll(fixture.recordFile());
        QVERIFY(writeAll(fixture.inDatabase(u"manuscripts (1).json"_s), "not JSON"));
        const ConflictCopies copies(fixture.data.databaseFolder());
        const ConflictMergeReport report = copies.mergeInto(*store, copies.find(), Clock::now());
        QCOMPARE(report.unreadable.size(), 1);
        QVERIFY(!report.snapshot);
        QVERIFY(report.keptAt.isEmpty());
        QCOMPARE(readAll(fixture.recordFile()), before);
        QVERIFY(QFile::exists(fixture.inDatabase(u"manuscripts (1).json"_s)));
    }

    // Kills a process that takes snapshots in a loop, many times, at random moments: every
    // snapshot listed afterwards is whole.
    void killDuringSnapshots_noHalfFileIsEverListed()
    {
        TestDataFolder data;
        // The seed is logged so that the same series of delays can be used again when a run fails.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("kill seed %u", seed);
        QRandomGenerator random(seed);
        for (int run = 0; run < 15; ++run) {
            QProcess helper;
            // All 15 runs write to the same folder, so whatever an earlier kill left behind is
            // still there when the next run starts and when the list is read at the end.
            helper.start(QString::fromUtf8(QUILLORY_SNAPSHOT_LOOP_HELPER),
                         {data.databaseFolder(), QString::number(run)});
            QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
            // The delay starts only once the helper has printed something. Counted from the start
            // of the process, a short delay could end before the helper had done any work.
            QVERIFY(helper.waitForReadyRead(20000));
            // The delay lies between 0 and 29,999 microseconds, so the kill lands at a different
            // point of the loop in each run.
            QThread::usleep(random.bounded(30000U));
            helper.kill();
            QVERIFY(helper.waitForFinished(20000));
        }
        const QList<SnapshotEntry> listed = Snapshots(data.databaseFolder()).list();
        // Without this check an empty list would pass, because the loop below would have nothing
        // to examine.
        QVERIFY(!listed.isEmpty());
        for (const SnapshotEntry &entry : listed) {
            const QByteArray bytes = readAll(entry.path);
            // A whole snapshot from the helper has exactly 1,048,576 bytes and ends with "]\n". A
            // file cut short fails the size, and one of full size with an unwritten tail fails the
            // ending.
            QVERIFY2(bytes.size() == qsizetype{1024} * 1024 && bytes.endsWith("]\n"),
                     qPrintable(entry.path));
        }
    }
};

// The tests need an event loop and processes but no windows, so this main runs without a display.
QTEST_GUILESS_MAIN(TestSnapshots)
#include "tst_snapshots.moc"
