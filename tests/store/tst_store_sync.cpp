/*
 * Checks a ManuscriptStore on real files while something else writes those files beneath it. A
 * test builds a StoreFixture at one fixed time, opens a store, plays the other program through
 * file helpers or a shell command, then compares the file, the store's records, the snapshots and
 * the notices shown. The store meets the change by one of three routes: its next save, a direct
 * call to reloadChangedFiles or retrySave, or its watcher. The watcher route needs a running event
 * loop, so those tests wait with QTRY macros or qWait, while the others go straight on so that the
 * save itself has to find the change.
 */
#include "StoreTestDoubles.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "store/DeletionRecords.h"
#include "store/RecordMerge.h"
#include "store/Snapshots.h"

#include <QProcess>
#include <QtTest>

#include <utility>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// Versions are ranked by their change time, so tests place them by offsets from this moment: a
// version at plus 60 seconds beats one at plus 30.
const QDateTime start = QDateTime(QDate(2026, 12, 16), QTime(10, 15), Qt::UTC);

// A test that needs two records under one identifier copies a record; two calls here give two
// separate papers.
Manuscript paper(const QString &title)
{
    Manuscript m;
    m.title = title;
    return m;
}

// A file that is missing or can't be decoded gives the same empty list as a file without records,
// so at(0) on the result relies on an earlier save having succeeded.
QList<Manuscript> onDisk(const StoreFixture &fixture)
{
    const Expected<QByteArray> bytes = readWholeFile(fixture.recordFile());
    if (!bytes)
        return {};
    Expected<QList<Manuscript>> decoded = decodeRecordFile(*bytes);
    return decoded ? std::move(decoded).value() : QList<Manuscript>();
}

// Sorting keeps the checks free of the store's own order, so expected lists must be written in
// sorted order too: "Ours", "Ours later", "Theirs".
QStringList sortedTitles(const QList<Manuscript> &records)
{
    QStringList names = titles(records);
    names.sort();
    return names;
}

// The listing does not descend into subfolders, so versions kept under Snapshots/Overridden are
// not counted here.
QStringList snapshotFiles(const StoreFixture &fixture)
{
    return QDir(fixture.inDatabase(u"Snapshots"_s)).entryList({u"*.json"_s}, QDir::Files);
}

// Another program's write: the records as that program has them now.
void writeElsewhere(const StoreFixture &fixture, const QList<Manuscript> &records)
{
    // QVERIFY returns from the function it stands in, so the helper has to be void, and a failure
    // here marks the test failed without ending the calling test function.
    QVERIFY(writeFileAtomically(fixture.recordFile(), encodeRecordFile(records)));
}

// Another program's deletion of these records, as it records them beside the file.
void deleteElsewhere(const StoreFixture &fixture, const QList<Manuscript> &records)
{
    // The file is written whole from these records alone, so a second call would replace the
    // deletions of the first.
    Deletions deletions;
    // Each deletion is dated one second after the version it removes: a record changed at 10:15:00
    // is deleted at 10:15:01. That makes the deletion the later event, so the same version turning
    // up again can't undo it.
    for (const Manuscript &record : records)
        deletions.insert(record.id, record.updatedAt.addSecs(1));
    QVERIFY(
        writeFileAtomically(fixture.inDatabase(deletionsFileName()), encodeDeletions(deletions)));
}

// Gives the first match, or a default record when no title fits; a caller then sees a failed
// comparison rather than an error.
Manuscript byTitle(const QList<Manuscript> &records, const QString &title)
{
    for (const Manuscript &record : records) {
        if (record.title == title)
            return record;
    }
    return {};
}

// Versions that lost a merge are kept in this folder, apart from the snapshots of whole files that
// snapshotFiles counts.
QStringList overriddenFiles(const StoreFixture &fixture)
{
    return QDir(fixture.inDatabase(u"Snapshots/Overridden"_s))
        .entryList({u"*.json"_s}, QDir::Files);
}

// Runs a shell command, as another program changing the database folder would.
void runElsewhere(const QString &command)
{
    // The shell inherits this process's environment, which is how the paths set with qputenv reach
    // the command. Waiting blocks without running the test's event loop, so the store reacts to
    // the change only once the test waits afterwards.
    QProcess shell;
    shell.start(u"/bin/sh"_s, {u"-c"_s, command});
    QVERIFY(shell.waitForFinished(20000));
    QCOMPARE(shell.exitCode(), 0);
}

using RecordEdit = std::function<void(Manuscript &)>;

// The text is captured by value because the edit is stored in a test row and runs long after the
// argument is gone.
RecordEdit journalURL(const QString &url)
{
    return [url](Manuscript &m) {
        m.journalURL = url;
    };
}

RecordEdit notes(const QString &text)
{
    return [text](Manuscript &m) {
        m.notes = text;
    };
}

// The edits run in order on the same record, so where both set one field the second decides.
RecordEdit both(RecordEdit first, RecordEdit second)
{
    return [first = std::move(first), second = std::move(second)](Manuscript &m) {
        first(m);
        second(m);
    };
}

// A status change is two changes in one: the current value and a new history entry. The entry's
// time, 50 seconds after the start, lies before the 60 seconds at which the other version is
// dated.
RecordEdit status(ManuscriptStatus to)
{
    return [to](Manuscript &m) {
        m.currentStatus = to;
        m.history.append(StatusHistoryEntry(to, start.addSecs(50), u"Seen elsewhere"_s));
    };
}

// Everything but the history and the change time, as it would be stored.
QByteArray formFieldsAndFiles(Manuscript record)
{
    // A save sets its own change time, and history is merged rather than replaced, so neither can
    // match an expected record built by hand. Comparing encoded bytes also treats two times as
    // equal when the file would hold them alike.
    record.history.clear();
    record.updatedAt = QDateTime();
    return encodeRecordFile({record});
}

} // namespace

// QTest carries column values through QMetaType, so the function type has to be declared before
// addColumn and QFETCH use it, and the macro belongs outside any namespace.
Q_DECLARE_METATYPE(RecordEdit)

// The store beside other programs that change its files: what it merges when it saves, and
// what it takes in when it sees a change.
class TestStoreSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void save_mergesWhatAnotherProgramWrote()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Ours"_s));
        // Starting from the file keeps "Ours" identical on both sides, so the merge has one added
        // paper to take and no conflict to report.
        QList<Manuscript> theirs = onDisk(fixture);
        theirs.append(paper(u"Theirs"_s));
        writeElsewhere(fixture, theirs);

        store->add(paper(u"Ours later"_s));

        const QStringList expected{u"Ours"_s, u"Ours later"_s, u"Theirs"_s};
        QCOMPARE(sortedTitles(onDisk(fixture)), expected);
        QCOMPARE(sortedTitles(store->manuscripts()), expected);
        // The file as the other program left it went into a snapshot before the merge.
        QCOMPARE(snapshotFiles(fixture).size(), 1);
        QVERIFY2(fixture.errors.shown.isEmpty(), qPrintable(fixture.errors.shown.join(u'\n')));
    }

    void save_bothChanged_laterWinsAndTheOtherIsKeptAndNamed()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Shared"_s));
        Manuscript theirs = onDisk(fixture).at(0);
        theirs.notes = u"their note"_s;
        theirs.updatedAt = start.addSecs(60);
        writeElsewhere(fixture, {theirs});

        QStringList noticesHeard;
        QObject::connect(store.get(), &ManuscriptStore::mergeNotice,
                         [&](const QString &notice) { noticesHeard.append(notice); });
        fixture.clock.set(start.addSecs(30)); // ours is the earlier change
        // The store has not taken in their write yet, so this copy is still the first version and
        // the update is dated 10:15:30, before their 10:16:00. Had the store seen their version
        // first, the update would have been dated after it, as the test with the clock an hour
        // ahead shows.
        Manuscript mine = store->manuscripts().at(0);
        mine.notes = u"my note"_s;
        store->update(mine);

        // Another listener hears the notice the user is shown.
        QCOMPARE(noticesHeard, fixture.errors.shown);
        QCOMPARE(onDisk(fixture).size(), 1);
        QCOMPARE(onDisk(fixture).at(0).notes, u"their note"_s);
        QCOMPARE(store->manuscripts().at(0).notes, u"their note"_s);
        QCOMPARE(fixture.errors.shown.size(), 1);
        const QString notice = fixture.errors.shown.at(0);
        QVERIFY2(notice.contains(u"“Shared”"_s), qPrintable(notice));
        // Ours as it was went into a snapshot before the merge replaced it; the losing version
        // is in the snapshot of overridden versions the notice names.
        QCOMPARE(snapshotFiles(fixture).size(), 1);
        const QStringList overridden = overriddenFiles(fixture);
        QCOMPARE(overridden.size(), 1);
        // The loop skips files the notice does not name, so without this flag a notice naming no
        // file would pass unchecked.
        bool found = false;
        for (const QString &name : overridden) {
            const QString path = fixture.inDatabase(u"Snapshots/Overridden/"_s + name);
            if (!notice.contains(nativePath(path)))
                continue;
            const Expected<QList<Manuscript>> kept = decodeRecordFile(*readWholeFile(path));
            QVERIFY(kept);
            QCOMPARE(kept->size(), 1);
            QCOMPARE(kept->at(0).notes, u"my note"_s);
            found = true;
        }
        QVERIFY2(found, qPrintable(notice));
    }

    // A row gives the change made elsewhere, the change made in the form, whether the store
    // reloads before the save, and the field labels the notice must contain. An empty list of
    // labels means that neither a notice nor an overridden version may appear.
    void applyEdit_changedElsewhereToo_formWinsAndTheOtherValueIsKept_data()
    {
        QTest::addColumn<RecordEdit>("elsewhere");
        QTest::addColumn<RecordEdit>("inForm");
        QTest::addColumn<bool>("takenInFirst");
        QTest::addColumn<QStringList>("conflicts");
        const RecordEdit theirURL = journalURL(u"https://journal.example/theirs"_s);
        const RecordEdit myURL = journalURL(u"https://journal.example/mine"_s);
        // Here the store's record still equals the one the form opened with, so the clash can be
        // found only by reading the file during the save.
        QTest::newRow("same field, still only on disk")
            << theirURL << myURL << false << QStringList{u"Journal URL"_s};
        // Here the store already holds their version, so the clash shows only against the record
        // the form was opened with.
        QTest::newRow("same field, taken in before the save")
            << theirURL << myURL << true << QStringList{u"Journal URL"_s};
        QTest::newRow("two fields")
            << both(theirURL, notes(u"their note"_s)) << both(myURL, notes(u"my note"_s)) << true
            << QStringList{u"Journal URL"_s, u"Notes"_s};
        QTest::newRow("different fields")
            << theirURL << notes(u"my note"_s) << true << QStringList{};
        QTest::newRow("different fields, still only on disk")
            << theirURL << notes(u"my note"_s) << false << QStringList{};
        // Both sides changed the field, but to one value, so nothing is lost and there is nothing
        // to tell.
        QTest::newRow("the same value on both sides")
            << theirURL << theirURL << true << QStringList{};
        QTest::newRow("status both sides")
            << status(ManuscriptStatus::underReview) << status(ManuscriptStatus::majorRevision)
            << true << QStringList{u"Status"_s};
        QTest::newRow("history elsewhere, notes here")
            << status(ManuscriptStatus::underReview) << notes(u"my note"_s) << true
            << QStringList{};
        // Read back from the file, the date lost what lay below the second: no change.
        const RecordEdit earlier = [](Manuscript &m) {
            m.submissionDate = start.addDays(-5);
        };
        // The form opened with 15 December 10:14:59.5 and the file reads back 10:14:59. Compared
        // exactly, that half second would count as a change elsewhere and clash with the form's
        // new date, 11 December.
        QTest::newRow("a date here, a time read back to the second elsewhere")
            << theirURL << earlier << true << QStringList{};
        const RecordEdit attached = [](Manuscript &m) {
            m.attachments = QList{ManuscriptAttachment(AttachmentType::manuscript, u"cover.pdf"_s,
                                                       u"Attachments/cover.pdf"_s, start)};
        };
        QTest::newRow("attachment elsewhere, notes here")
            << attached << notes(u"my note"_s) << false << QStringList{};
    }
    // An editor open while a sync tool brings another version of the same paper: each field
    // changed only elsewhere stays as it came, the form's value wins where both changed, and
    // the value it replaced is kept in a snapshot the user is told of, by field and paper.
    void applyEdit_changedElsewhereToo_formWinsAndTheOtherValueIsKept()
    {
        QFETCH(RecordEdit, elsewhere);
        QFETCH(RecordEdit, inForm);
        QFETCH(bool, takenInFirst);
        QFETCH(QStringList, conflicts);
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        Manuscript shared = paper(u"Shared"_s);
        shared.journalURL = u"https://journal.example/first"_s;
        shared.submissionDate = start.addMSecs(-86'400'500);
        store->add(shared);
        // This is the common starting point: a field counts as changed in the form, or elsewhere,
        // by how it differs from this record. It has to be copied before the other version
        // arrives.
        const Manuscript opened = store->manuscripts().at(0);
        Manuscript theirs = onDisk(fixture).at(0);
        elsewhere(theirs);
        theirs.updatedAt = start.addSecs(60);
        writeElsewhere(fixture, {theirs});
        fixture.clock.set(start.addSecs(120));
        // The macro runs the event loop until the watcher has brought their version in. In the
        // other rows no event loop runs, so the store still holds the opened record when applyEdit
        // starts.
        if (takenInFirst)
            QTRY_VERIFY(sameAsStored(store->manuscripts().at(0), theirs));
        Manuscript edited = opened;
        inForm(edited);

        QVERIFY(store->applyEdit(opened, edited));

        // Laying the form's edit over their version gives the wanted result for every row: with
        // different fields their URL stays beside my note, and with the same field my URL replaces
        // theirs.
        Manuscript expected = theirs;
        inForm(expected);
        const Manuscript saved = onDisk(fixture).at(0);
        QCOMPARE(formFieldsAndFiles(saved), formFieldsAndFiles(expected));
        // Their history entries must survive in front and in order; whatever the save adds after
        // them is left open.
        QCOMPARE(saved.history.mid(0, theirs.history.size()), theirs.history);
        QCOMPARE(formFieldsAndFiles(store->manuscripts().at(0)), formFieldsAndFiles(expected));
        if (conflicts.isEmpty()) {
            QVERIFY2(fixture.errors.shown.isEmpty(), qPrintable(fixture.errors.shown.join(u'\n')));
            QVERIFY(overriddenFiles(fixture).isEmpty());
            return;
        }
        QCOMPARE(fixture.errors.shown.size(), 1);
        const QString notice = fixture.errors.shown.at(0);
        QVERIFY2(notice.contains(u"“Shared”"_s), qPrintable(notice));
        for (const QString &field : conflicts)
            QVERIFY2(notice.contains(field), qPrintable(notice));
        const QStringList overridden = overriddenFiles(fixture);
        QCOMPARE(overridden.size(), 1);
        const QString keptAt = fixture.inDatabase(u"Snapshots/Overridden/"_s + overridden.at(0));
        QVERIFY2(notice.contains(nativePath(keptAt)), qPrintable(notice));
        const Expected<QList<Manuscript>> kept = decodeRecordFile(*readWholeFile(keptAt));
        QVERIFY(kept);
        QCOMPARE(kept->size(), 1);
        // The snapshot holds their whole record, not just the values that lost.
        QVERIFY(sameAsStored(kept->at(0), theirs));
    }

    // Without a snapshot to hold it, the other value is in the notice itself.
    void applyEdit_otherVersionCannotBeKept_itsValuesAreTold()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Shared"_s));
        const Manuscript opened = store->manuscripts().at(0);
        Manuscript theirs = onDisk(fixture).at(0);
        theirs.journalURL = u"https://journal.example/theirs"_s;
        theirs.updatedAt = start.addSecs(60);
        writeElsewhere(fixture, {theirs});
        fixture.clock.set(start.addSecs(120));
        QTRY_VERIFY(sameAsStored(store->manuscripts().at(0), theirs));
        Manuscript edited = opened;
        edited.journalURL = u"https://journal.example/mine"_s;
        // The snapshot's name is derived from the current time, so the clock has to be set before
        // the fault is made. The record file has another name and can still be written, which lets
        // the edit itself succeed.
        const WriteFault fault(Snapshots::fileNameFor(Clock::now()));

        QVERIFY(store->applyEdit(opened, edited));

        QCOMPARE(onDisk(fixture).at(0).journalURL, edited.journalURL);
        QCOMPARE(fixture.errors.shown.size(), 1);
        const QString notice = fixture.errors.shown.at(0);
        QVERIFY2(notice.contains(u"Journal URL: “https://journal.example/theirs”"_s),
                 qPrintable(notice));
        QVERIFY2(notice.contains(u"the disk is full."_s), qPrintable(notice));
    }

    void save_deletedElsewhere_staysDeleted()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Kept"_s));
        store->add(paper(u"Deleted elsewhere"_s));
        QList<Manuscript> theirs = onDisk(fixture);
        // The paper added last stands first in the file, so this slice is "Deleted elsewhere"; the
        // next check guards that order.
        const QList<Manuscript> deleted = theirs.sliced(0, 1);
        QCOMPARE(deleted.front().title, u"Deleted elsewhere"_s);
        theirs.removeFirst();
        // Absence from the file does not count as a deletion: a paper that is merely missing is
        // kept, as the test with the older file put back shows. This record of the deletion is
        // what makes the store drop it.
        deleteElsewhere(fixture, deleted);
        writeElsewhere(fixture, theirs);

        store->add(paper(u"New"_s));

        QCOMPARE(sortedTitles(onDisk(fixture)), (QStringList{u"Kept"_s, u"New"_s}));
        QVERIFY(fixture.errors.shown.isEmpty());
        // An older copy of the file can't bring it back.
        writeElsewhere(fixture, deleted + theirs);
        // The copy put back lacks "New" and contains the deleted paper, dated a second before its
        // recorded deletion. The save must keep the first and leave out the second.
        store->add(paper(u"Newer"_s));
        QCOMPARE(sortedTitles(onDisk(fixture)), (QStringList{u"Kept"_s, u"New"_s, u"Newer"_s}));
    }

    // An older file put back lacks the papers added since: they are kept and the user is told,
    // and the older version of a paper changed since is not taken but kept apart.
    void save_olderFilePutBack_nothingGoesBack()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Early"_s));
        const QByteArray older = *readWholeFile(fixture.recordFile());
        // A minute passes so that the edit of "Early" is clearly later than the version in the
        // older file.
        fixture.clock.advance(60000);
        store->add(paper(u"Added since"_s));
        Manuscript early = *store->find(decodeRecordFile(older)->front().id);
        early.notes = u"edited since"_s;
        store->update(early);
        QVERIFY(writeFileAtomically(fixture.recordFile(), older));

        // Asks for the check directly, so the outcome does not depend on when the watcher reports.
        // One notice then has to cover both papers, the missing one and the outdated one.
        store->reloadChangedFiles();

        QCOMPARE(sortedTitles(onDisk(fixture)), (QStringList{u"Added since"_s, u"Early"_s}));
        QCOMPARE(store->find(early.id)->notes, u"edited since"_s);
        QCOMPARE(fixture.errors.shown.size(), 1);
        QVERIFY(fixture.errors.shown.front().contains(u"“Added since”"_s));
        // The file put back went into a snapshot before it was written over, its older version
        // of "Early" into the overridden versions.
        QCOMPARE(snapshotFiles(fixture).size(), 1);
        QCOMPARE(overriddenFiles(fixture).size(), 1);
        QVERIFY(fixture.errors.shown.front().contains(u"“Early”"_s));
    }

    // The other computer's clock runs an hour ahead: an edit made here a minute after seeing
    // its version is still the later one, and so is a deletion.
    void clockAnHourAheadElsewhere_laterChangeHereStillWins()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Shared"_s));
        Manuscript theirs = onDisk(fixture).at(0);
        theirs.notes = u"their note"_s;
        theirs.updatedAt = start.addSecs(3600);
        writeElsewhere(fixture, {theirs});
        store->reloadChangedFiles();
        QCOMPARE(store->manuscripts().at(0).notes, u"their note"_s);

        fixture.clock.advance(60000);
        Manuscript mine = store->manuscripts().at(0);
        mine.notes = u"my later note"_s;
        store->update(mine);
        const Manuscript saved = onDisk(fixture).at(0);
        QCOMPARE(saved.notes, u"my later note"_s);
        // The clock here reads 10:16 while their version is dated 11:15. An edit dated by the
        // clock alone would lose to the version it was based on, so update has to go past the date
        // it has seen.
        QVERIFY(saved.updatedAt > theirs.updatedAt);
        // Their program merges our file against the version it wrote, and takes our edit.
        QCOMPARE(mergeRecords({theirs}, {theirs}, {saved}).merged.at(0).notes, u"my later note"_s);

        // The same holds for a deletion: dated 10:16, it would be older than their 11:15 version,
        // and the copy written next would bring the paper back.
        store->remove(saved.id);
        writeElsewhere(fixture, {theirs}); // an older copy comes back
        store->reloadChangedFiles();
        QVERIFY(store->manuscripts().isEmpty());
        QVERIFY(onDisk(fixture).isEmpty());
    }

    // A hand-edited file that gives two papers one identifier: both are kept, the second under
    // an identifier of its own, and the user is told.
    void load_repeatedIdentifier_keepsBothAndTells()
    {
        StoreFixture fixture(start);
        const Manuscript first = paper(u"First"_s);
        Manuscript second = first;
        second.title = u"Second of the same id"_s;
        // No store has been opened yet, so the folder has to be made before the file can be
        // written.
        QVERIFY(QDir().mkpath(fixture.data.databaseFolder()));
        writeElsewhere(fixture, {first, second});
        auto store = fixture.openStore();
        QCOMPARE(sortedTitles(store->manuscripts()), (QStringList{first.title, second.title}));
        QVERIFY(store->manuscripts().at(0).id != store->manuscripts().at(1).id);
        QCOMPARE(fixture.errors.shown.size(), 1);
        QVERIFY(fixture.errors.shown.front().contains(u"“Second of the same id”"_s));

        // The outside file repeats the identifier once more, so the save meets the same duplicate
        // again. The second paper must still appear once, giving four titles, and the user is told
        // a second time.
        writeElsewhere(fixture, {first, second, paper(u"Third"_s)});
        store->add(paper(u"Fourth"_s));
        const QList<Manuscript> saved = onDisk(fixture);
        QCOMPARE(sortedTitles(saved),
                 (QStringList{u"First"_s, u"Fourth"_s, second.title, u"Third"_s}));
        QCOMPARE(fixture.errors.shown.size(), 2);
    }

    // What a newer version stored in a record stays through this version's reads and saves.
    void newerVersionsMembers_surviveChangesHere()
    {
        StoreFixture fixture(start);
        Manuscript record = paper(u"From a newer version"_s);
        record.unknownMembers = {{u"coAuthors"_s, "[{\"name\":\"Ada\"}]"_ba}};
        QVERIFY(QDir().mkpath(fixture.data.databaseFolder()));
        writeElsewhere(fixture, {record});
        auto store = fixture.openStore();
        // The unknown member has to survive two paths: an update of its own record, then a save
        // caused by a different one.
        Manuscript edited = *store->find(record.id);
        edited.notes = u"edited here"_s;
        store->update(edited);
        store->add(paper(u"Other"_s));
        const Manuscript saved = byTitle(onDisk(fixture), record.title);
        QCOMPARE(saved.notes, u"edited here"_s);
        QCOMPARE(saved.unknownMembers, record.unknownMembers);
    }

    // The file could not be read at start, nor kept aside; once a sync tool has finished it,
    // the next save merges it instead of setting it aside and writing over it.
    void unreadableAtStartThenReadable_isMergedNotSetAside()
    {
        StoreFixture fixture(start);
        QVERIFY(QDir().mkpath(fixture.data.databaseFolder()));
        QVERIFY(writeFileAtomically(fixture.recordFile(), "[ half written"));
        // Declared outside the block so that the store outlives the fault, which covers the
        // opening alone.
        std::unique_ptr<ManuscriptStore> store;
        {
            // The fault matches the name under which an unreadable file is set aside, so the store
            // opens with the bad file still in its place.
            const WriteFault fault(u"unreadable"_s);
            store = fixture.openStore();
        }
        QCOMPARE(fixture.errors.shown.size(), 1);
        writeElsewhere(fixture, {paper(u"Synced"_s)});
        store->add(paper(u"Added here"_s));
        QCOMPARE(sortedTitles(onDisk(fixture)), (QStringList{u"Added here"_s, u"Synced"_s}));
        QVERIFY(!store->unsavedChanges());
        QVERIFY(QDir(fixture.data.databaseFolder())
                    .entryList({u"manuscripts.unreadable-*"_s})
                    .isEmpty());
    }

    void save_unreadableFileOnDisk_isNeverWritten()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Ours"_s));
        const QByteArray garbage = "{\"manuscripts\": [ half a file";
        QVERIFY(writeFileAtomically(fixture.recordFile(), garbage));

        store->add(paper(u"Not saved yet"_s));

        // The comparison is byte for byte: a refused save must leave the half-written file exactly
        // as it was, because the other program may still be finishing it.
        QCOMPARE(*readWholeFile(fixture.recordFile()), garbage);
        QVERIFY(store->unsavedChanges());
        QCOMPARE(fixture.errors.shown.size(), 1);
        QVERIFY(snapshotFiles(fixture).isEmpty());

        // Once the other program has finished its file (which deleted "Ours"), the next try
        // merges both.
        deleteElsewhere(fixture, {byTitle(store->manuscripts(), u"Ours"_s)});
        writeElsewhere(fixture, {paper(u"Theirs"_s)});
        store->retrySave();
        QVERIFY(!store->unsavedChanges());
        const QStringList expected{u"Not saved yet"_s, u"Theirs"_s};
        QCOMPARE(sortedTitles(onDisk(fixture)), expected);
        QCOMPARE(sortedTitles(store->manuscripts()), expected);
    }

    // The three commands strain a watcher differently. A rename puts a new file under the path, so
    // a watch tied to the old one goes silent; writing in place keeps the file; removing it leaves
    // the path empty for a moment.
    void watch_otherProgramChangesFile_reloads_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("replaced by a rename") << u"mv \"$NEW\" \"$FILE\""_s;
        QTest::newRow("edited in place") << u"cat \"$NEW\" > \"$FILE\""_s;
        QTest::newRow("removed, then written") << u"rm \"$FILE\" && cp \"$NEW\" \"$FILE\""_s;
    }

    void watch_otherProgramChangesFile_reloads()
    {
        QFETCH(QString, command);
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        int changes = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&changes] { ++changes; });
        int toldElsewhere = 0;
        // Minus one marks a signal that has not been heard, so a missing call can't pass for one
        // made at zero changes.
        int changesWhenToldElsewhere = -1;
        QObject::connect(store.get(), &ManuscriptStore::changedElsewhere, [&] {
            ++toldElsewhere;
            changesWhenToldElsewhere = changes;
        });
        store->add(paper(u"Ours"_s));
        QList<Manuscript> theirs = onDisk(fixture);
        theirs.append(paper(u"Theirs"_s));
        const QString next = fixture.inDatabase(u"next.tmp"_s);
        QVERIFY(writeFileAtomically(next, encodeRecordFile(theirs)));
        // The store's own add has already raised both counters, so the later checks count from
        // here.
        const int changesBefore = changes;
        const qsizetype reschedulesBefore = fixture.reminders.calls.size();

        // Passed through the environment and quoted in the commands, the paths may contain spaces.
        qputenv("NEW", next.toUtf8());
        qputenv("FILE", fixture.recordFile().toUtf8());
        runElsewhere(command);

        QTRY_COMPARE(sortedTitles(store->manuscripts()), (QStringList{u"Ours"_s, u"Theirs"_s}));
        // One outside change may cause several file events, yet listeners must hear of it once,
        // with one rescheduling of reminders.
        QCOMPARE(changes, changesBefore + 1);
        // Told once, before the change itself is announced.
        QCOMPARE(toldElsewhere, 1);
        QCOMPARE(changesWhenToldElsewhere, changesBefore);
        QCOMPARE(fixture.reminders.calls.size(), reschedulesBefore + 1);
        QCOMPARE(fixture.reminders.calls.last().manuscripts.size(), 2);

        // Watching goes on after the file was replaced: a second change is seen too.
        theirs.append(paper(u"Theirs again"_s));
        // The rename used up the first file, so it is written anew before the command runs again.
        QVERIFY(writeFileAtomically(next, encodeRecordFile(theirs)));
        runElsewhere(command);
        QTRY_COMPARE(store->manuscripts().size(), 3);
        QVERIFY(fixture.errors.shown.isEmpty());
        // A plain reload merges nothing, so it takes no snapshot.
        QVERIFY(snapshotFiles(fixture).isEmpty());
    }

    void watch_ownWrites_andUnreadableFiles_areNotTakenIn()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        int changes = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&changes] { ++changes; });
        store->add(paper(u"Ours"_s));
        QCOMPARE(changes, 1);
        runElsewhere(u"printf 'not json' > \"%1\""_s.arg(fixture.recordFile()));
        // Long enough for the watcher to have reported both writes.
        QTest::qWait(800);
        // The single change is the add itself. Neither the echo of the store's own write nor the
        // unreadable file may be announced as a change.
        QCOMPARE(changes, 1);
        QCOMPARE(titles(store->manuscripts()), QStringList{u"Ours"_s});
        QCOMPARE(*readWholeFile(fixture.recordFile()), QByteArray("not json"));
    }

    void watch_unreadableThenPutBackAsItWas_savesWhatWasRefused_data()
    {
        QTest::addColumn<QString>("putBack");
        QTest::newRow("by a rename")
            << u"cp \"$KEPT\" \"$FILE.tmp\" && mv \"$FILE.tmp\" \"$FILE\""_s;
        QTest::newRow("in place") << u"cat \"$KEPT\" > \"$FILE\""_s;
    }
    // The file returns with the very bytes the store last wrote. A reload that ignored it as
    // unchanged would leave the refused paper unsaved, so the return of a readable file has to
    // start the save again.
    void watch_unreadableThenPutBackAsItWas_savesWhatWasRefused()
    {
        QFETCH(QString, putBack);
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Ours"_s));
        const QString kept = fixture.data.filePath(u"kept.json"_s);
        QVERIFY(QFile::copy(fixture.recordFile(), kept));
        qputenv("KEPT", kept.toUtf8());
        qputenv("FILE", fixture.recordFile().toUtf8());

        runElsewhere(u"printf 'not json' > \"$FILE\""_s);
        QTest::qWait(800); // the watcher has seen the unreadable file by now
        store->add(paper(u"Added meanwhile"_s));
        QVERIFY(store->unsavedChanges());
        runElsewhere(putBack);

        // Nothing calls retrySave here: the watcher's report alone has to lead to the save.
        QTRY_VERIFY(!store->unsavedChanges());
        const QStringList expected{u"Added meanwhile"_s, u"Ours"_s};
        QCOMPARE(sortedTitles(onDisk(fixture)), expected);
        QCOMPARE(sortedTitles(store->manuscripts()), expected);
        QCOMPARE(fixture.errors.shown.size(), 1);
    }

    void watch_preferencesChangedElsewhere_reloads()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        AppPreferences preferences = store->preferences();
        preferences.defaultReminderDays = 3;
        // Saving first puts a preferences file and a known value, 3, in place. Listening starts
        // afterwards, so the one change counted below is the outside one.
        store->setPreferences(preferences);
        int changes = 0;
        QObject::connect(store.get(), &ManuscriptStore::recordsChanged, [&changes] { ++changes; });

        preferences.defaultReminderDays = 21;
        QVERIFY(writeFileAtomically(fixture.inDatabase(u"preferences.json"_s),
                                    encodePreferences(preferences)));

        QTRY_COMPARE(store->preferences().defaultReminderDays, 21);
        QCOMPARE(changes, 1);
        QCOMPARE(fixture.reminders.calls.last().preferences.defaultReminderDays, 21);
    }

    void watch_unsavedChangesMeetAChangeElsewhere_bothAreKept()
    {
        StoreFixture fixture(start);
        auto store = fixture.openStore();
        store->add(paper(u"Ours"_s));
        {
            // The fault ends with this block, before the other program's write, so the record file
            // can be written again while the store still holds an unsaved paper.
            const WriteFault fault(u"manuscripts.json"_s, u"disk full"_s);
            store->add(paper(u"Unsaved"_s));
            QVERIFY(store->unsavedChanges());
        }
        QList<Manuscript> theirs = onDisk(fixture);
        theirs.append(paper(u"Theirs"_s));
        writeElsewhere(fixture, theirs);

        // The reload must merge instead of replacing the store's records, or "Unsaved", which
        // exists in memory alone, would be lost.
        QTRY_VERIFY(!store->unsavedChanges());
        const QStringList expected{u"Ours"_s, u"Theirs"_s, u"Unsaved"_s};
        QCOMPARE(sortedTitles(onDisk(fixture)), expected);
        QCOMPARE(sortedTitles(store->manuscripts()), expected);
    }
};

// The watcher and the QTRY waits need an application object with an event loop, but no display.
// The include after it is needed because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestStoreSync)
#include "tst_store_sync.moc"
