/*
 * Tests how the lab view finds its members, reads their record files, joins their papers and picks
 * those needing attention. Tests of the reader write member folders with writeMember, hand them to
 * a LabReader through setMembers, and check what reads(), papers() and records() give. The later
 * ones then change a file on disk and see whether refresh(), rereadAll() or the reader's own
 * watching takes it in. The folder functions and the attention rules are called directly, without
 * a reader. Dates are counted back from one fixed moment, so the day counts stay the same whenever
 * the tests run.
 */
#include "lab/LabAttention.h"
#include "lab/LabFixture.h"
#include "lab/LabMembers.h"
#include "lab/LabPapers.h"
#include "lab/LabReader.h"
#include "lab/MemberRead.h"
#include "model/LocalDates.h"
#include "model/ManuscriptJson.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// Lets an Attention be stored as a column value of a data-driven test. The macro has to stand
// outside any namespace, hence the full name.
Q_DECLARE_METATYPE(quillory::Attention)

namespace {

// Sorted, so that a comparison doesn't depend on the order in which the reader lists its papers.
QStringList titlesOf(const QList<LabPaper> &papers)
{
    QStringList titles;
    for (const LabPaper &paper : papers)
        titles.append(paper.paper.title);
    titles.sort();
    return titles;
}

// Matches the title letter for letter, so a joined paper must be asked for by the spelling it
// shows. Returns null when nothing matches; otherwise the pointer reaches into `papers` and holds
// only as long as that list does.
const LabPaper *paperTitled(const QList<LabPaper> &papers, const QString &title)
{
    for (const LabPaper &paper : papers) {
        if (paper.paper.title == title)
            return &paper;
    }
    return nullptr;
}

// The moment the attention rules are asked at.
QDateTime attentionNow()
{
    return localMoment(2026, 6, 15, 10);
}

// Goes back whole days and keeps the time of day: daysBefore(30) is 16 May 2026 at 10 o'clock.
QDateTime daysBefore(qint64 days)
{
    return attentionNow().addDays(-days);
}

// Two decisions at "Journal of Tides" after 30 and 50 days: its median is 40 days.
QList<Manuscript> decidedAtTides()
{
    // A rejection and a request for major revision both count as a first decision: 200 - 170 gives
    // 30 days and 200 - 150 gives 50.
    return {labRecord(u"Decided A"_s, u"Journal of Tides"_s, daysBefore(200),
                      ManuscriptStatus::rejected, daysBefore(170)),
            labRecord(u"Decided B"_s, u"Journal of Tides"_s, daysBefore(200),
                      ManuscriptStatus::majorRevision, daysBefore(150))};
}

using PaperMaker = std::function<Manuscript()>;

// A submission that no follow-up or deadline rule touches unless the row asks for it.
Manuscript quiet(Manuscript record)
{
    // The paper's own interval goes before the member's 45 days, and 10,000 days lies far beyond
    // the longest wait in the rows, 400 days.
    record.reminderDays = 10'000;
    return record;
}

} // namespace

// Rows carry a function instead of a finished record, so the record is built when its row runs.
Q_DECLARE_METATYPE(PaperMaker)

class TestLabReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two of the folders must be passed over: one holds no record file, and the hidden one does
    // hold one but still doesn't count. The record file lying in the lab folder itself makes no
    // member either.
    void membersAreTheSubFoldersHoldingARecordFile()
    {
        QTemporaryDir lab;
        writeMember(lab.path(), u"zoe"_s, {});
        writeMember(lab.path(), u"Anna"_s, {});
        QDir(lab.path()).mkpath(u"no database"_s);
        QDir(lab.path()).mkpath(u".hidden"_s);
        writeAll(QDir(lab.path()).filePath(u".hidden/manuscripts.json"_s), "[]");
        writeAll(QDir(lab.path()).filePath(u"manuscripts.json"_s), "[]");
        const QList<LabMember> members = membersInLabFolder(lab.path());
        QCOMPARE(members.size(), 2);
        QCOMPARE(members.at(0).name, u"Anna"_s);
        QCOMPARE(members.at(1).name, u"zoe"_s);
        QCOMPARE(members.at(1).folder, QDir(lab.path()).filePath(u"zoe"_s));
        // A trailing slash must make no difference: the same folder gives an equal member, name
        // included.
        QCOMPARE(memberForFolder(members.at(0).folder + u"/"_s), members.at(0));
    }

    void labMembers_joinTheLabFolderAndAddedFoldersOnceWithTheirNames()
    {
        QTemporaryDir lab;
        QTemporaryDir elsewhere;
        const QString anna = writeMember(lab.path(), u"anna"_s, {});
        const QString ben = writeMember(elsewhere.path(), u"ben"_s, {});
        // Anna's folder comes in twice, once found in the lab folder and once added by hand in
        // another spelling, and must be listed once. Her given name replaces the folder's name,
        // while ben's name of blanks falls back to "ben".
        const QList<LabMember> members = labMembers(lab.path(), {ben, anna + u"/./"_s},
                                                    {{anna, u"Anna Berg"_s}, {ben, u"  "_s}});
        QCOMPARE(members.size(), 2);
        QCOMPARE(members.at(0), (LabMember{u"Anna Berg"_s, anna}));
        QCOMPARE(members.at(1), (LabMember{u"ben"_s, ben}));
        // With no lab folder and nothing added, the result is an empty list and not an error.
        QVERIFY(labMembers({}, {}, {}).isEmpty());
    }

    void addedByHand_onlyForAFolderNotFoundInTheLabFolder_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("withLabFolder");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<bool>("byHand");
        QTest::newRow("added, no lab folder") << u"ben"_s << false << QStringList{u"ben"_s} << true;
        QTest::newRow("added beside a lab folder")
            << u"ben"_s << true << QStringList{u"anna"_s, u"ben"_s} << true;
        QTest::newRow("found in the lab folder") << u"anna"_s << true << QStringList{} << false;
        // Being found in the lab folder outweighs being added: such a member would still be there
        // after its added entry is removed.
        QTest::newRow("added and found in the lab folder")
            << u"anna"_s << true << QStringList{u"anna"_s} << false;
        QTest::newRow("neither") << u"ben"_s << true << QStringList{u"anna"_s} << false;
    }

    void addedByHand_onlyForAFolderNotFoundInTheLabFolder()
    {
        QFETCH(QString, member);
        QFETCH(bool, withLabFolder);
        QFETCH(QStringList, added);
        QFETCH(bool, byHand);
        QTemporaryDir root;
        // The lab folder is one level below the root, so anna lies inside it and ben beside it,
        // where a look through the lab folder can't find him.
        const QString lab = root.filePath(u"lab"_s);
        const QHash<QString, QString> folders{{u"anna"_s, writeMember(lab, u"anna"_s, {})},
                                              {u"ben"_s, writeMember(root.path(), u"ben"_s, {})}};
        // Added folders spelled otherwise than the members' own.
        QStringList addedFolders;
        for (const QString &name : std::as_const(added))
            addedFolders.append(folders.value(name) + u"/./"_s);
        const QList<LabMember> members{memberForFolder(folders.value(member))};
        QCOMPARE(addedByHand(members, withLabFolder ? lab : QString(), addedFolders),
                 QList<bool>{byHand});
    }

    void withoutFolder_dropsEverySpellingOfIt()
    {
        // The first and last entries name the same folder, so both must go in one call. Asking for
        // a folder that isn't listed leaves the list as it was.
        const QStringList added{u"/data/ben"_s, u"/data/cara"_s, u"/data/./ben/"_s};
        QCOMPARE(withoutFolder(added, u"/data/ben"_s), QStringList{u"/data/cara"_s});
        QCOMPARE(withoutFolder(added, u"/data/dan"_s), added);
    }

    void memberHolding_findsTheFolderAPathLiesIn()
    {
        QTemporaryDir lab;
        const QString anna = writeMember(lab.path(), u"anna"_s, {});
        const QList<LabMember> members{memberForFolder(anna)};
        QVERIFY(memberHolding(anna + u"/export.csv"_s, members));
        // The ".." is resolved before comparing, so this path still lies in anna's folder.
        QVERIFY(memberHolding(anna + u"/Attachments/../x.xlsx"_s, members));
        QVERIFY(!memberHolding(lab.path() + u"/lab.csv"_s, members));
        // "anna-2" begins with the same letters as "anna" but is a folder beside it. A bare
        // comparison of beginnings would wrongly match here.
        QVERIFY(!memberHolding(lab.path() + u"/anna-2/x.csv"_s, members));
    }

    void unreadableMember_saysWhyAndTheOthersShow_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("asFolder");
        QTest::addColumn<QString>("reason");
        // A null QByteArray means that no file is written. This row leaves the folder empty, and
        // the next one puts a folder where the file should be.
        QTest::newRow("missing") << QByteArray() << false << u"holds no “manuscripts.json”"_s;
        QTest::newRow("a folder by the name") << QByteArray() << true << u"is not a file"_s;
        QTest::newRow("broken JSON") << "[{\"title\": "_ba << false << u"correct format"_s;
        // Valid JSON, but an object where a list is expected, so it must fail with a reason other
        // than the one for broken JSON.
        QTest::newRow("not a list") << "{}"_ba << false << u"list of records"_s;
    }

    void unreadableMember_saysWhyAndTheOthersShow()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, asFolder);
        QFETCH(QString, reason);
        QTemporaryDir lab;
        const QString good =
            writeMember(lab.path(), u"good"_s, {labRecord(u"Shown"_s, u"J"_s, daysBefore(3))});
        const QString bad = QDir(lab.path()).filePath(u"bad"_s);
        QDir().mkpath(bad);
        const QString badFile = QDir(bad).filePath(u"manuscripts.json"_s);
        if (asFolder)
            QDir().mkpath(badFile);
        else if (!file.isNull())
            writeAll(badFile, file);
        LabReader reader;
        // The unreadable member goes first, to show that its failure doesn't keep the reader from
        // going on to the next one.
        reader.setMembers({memberForFolder(bad), memberForFolder(good)});
        // Checked before the lines below look inside: `failure` is empty for a member that was
        // read well.
        QVERIFY(reader.reads().at(0).failure);
        QVERIFY2(reader.reads().at(0).failure->contains(reason),
                 qPrintable(*reader.reads().at(0).failure));
        QVERIFY(MemberReading::failureText(*reader.reads().at(0).failure)
                    .startsWith(u"couldn’t be read: "_s));
        QVERIFY(!reader.reads().at(1).failure);
        QCOMPARE(titlesOf(reader.papers()), QStringList{u"Shown"_s});
    }

    void paperTrackedByTwoMembers_isShownOnceWithBothNames()
    {
        QTemporaryDir lab;
        Manuscript anna =
            labRecord(u"Ice shelves and tides"_s, u"Journal of Glaciology"_s, daysBefore(30));
        // Differs from Anna's record in capitals, a doubled space and a closing full stop, and in
        // the capitals of the journal. None of these may keep the two from being taken as one
        // paper.
        Manuscript ben = labRecord(u"ice  shelves and tides."_s, u"journal of glaciology"_s,
                                   daysBefore(30), ManuscriptStatus::underReview, daysBefore(2));
        // The same title at another journal is a paper of its own, so three records give two
        // papers.
        Manuscript elsewhere =
            labRecord(u"Ice shelves and tides"_s, u"The Cryosphere"_s, daysBefore(30));
        const QString a = writeMember(lab.path(), u"Anna"_s, {anna});
        const QString b = writeMember(lab.path(), u"Ben"_s, {ben, elsewhere});
        LabReader reader;
        reader.setMembers({memberForFolder(a), memberForFolder(b)});
        QCOMPARE(reader.papers().size(), 2);
        // Asked for by Ben's spelling, because his record supplies the title shown: it was updated
        // 2 days ago, Anna's 30 days ago.
        const LabPaper *shared = paperTitled(reader.papers(), ben.title);
        QVERIFY(shared);
        QCOMPARE(shared->members, (QStringList{u"Anna"_s, u"Ben"_s}));
        // The version changed last is the one shown, and its work counts once.
        QCOMPARE(shared->paper.currentStatus, ManuscriptStatus::underReview);
        QCOMPARE(reader.records().size(), 2);
        QCOMPARE(paperTitled(reader.papers(), elsewhere.title)->members, QStringList{u"Ben"_s});
    }

    void privatePapers_neverShow()
    {
        QTemporaryDir lab;
        Manuscript hidden = labRecord(u"Hidden paper"_s, u"J"_s, daysBefore(10));
        hidden.isPrivate = true;
        // Rejected first, then sent on as a private resubmission: the work stays out whole.
        Manuscript first = labRecord(u"Moved on"_s, u"First Journal"_s, daysBefore(90),
                                     ManuscriptStatus::rejected, daysBefore(60));
        Manuscript next = labRecord(u"Moved on"_s, u"Second Journal"_s, daysBefore(50));
        // The shared workID ties the two submissions into one work. Without it the rejected one,
        // which isn't private itself, would count as a separate paper.
        next.workID = first.workID;
        next.isPrivate = true;
        // A private earlier submission of a shown paper stays out of the lab's figures.
        Manuscript earlier = labRecord(u"Shown"_s, u"Old Journal"_s, daysBefore(90),
                                       ManuscriptStatus::rejected, daysBefore(60));
        earlier.isPrivate = true;
        Manuscript shown = labRecord(u"Shown"_s, u"New Journal"_s, daysBefore(50));
        shown.workID = earlier.workID;
        const QString folder =
            writeMember(lab.path(), u"Anna"_s, {hidden, first, next, earlier, shown});
        LabReader reader;
        reader.setMembers({memberForFolder(folder)});
        QCOMPARE(titlesOf(reader.papers()), QStringList{u"Shown"_s});
        // Of five records one is left. Being the latest submission of its work, `shown` decides
        // that the work appears, yet its private predecessor is still kept out of records().
        QCOMPARE(reader.records().size(), 1);
        QCOMPARE(reader.records().front().id, shown.id);
    }

    void needsAttention_data()
    {
        QTest::addColumn<PaperMaker>("make");
        QTest::addColumn<qint64>("defaultDays");
        QTest::addColumn<Attention>("expected");
        // The parameter types turn each lambda into a PaperMaker and each number into a qint64.
        // Streamed straight into the row, they would keep their own types and not match the
        // columns.
        const auto row = [](const char *name, const PaperMaker &make, qint64 days,
                            const Attention &expected) {
            QTest::newRow(name) << make << days << expected;
        };
        const Attention none;
        const Attention followUp{.followUpDue = true};
        const Attention deadline{.revisionDeadline = true};
        const Attention waiting{.waitingLong = true};
        // 50 days have passed against an interval of 45. "Other" has no decisions among the
        // records, so no median can add a second reason here.
        row(
            "follow-up due by the member's interval",
            [] { return labRecord(u"P"_s, u"Other"_s, daysBefore(50)); }, 45, followUp);
        row(
            "follow-up not yet due", [] { return labRecord(u"P"_s, u"Other"_s, daysBefore(40)); },
            45, none);
        // 12 days are past the paper's own 10 but well short of the member's 45, so the flag can
        // come only from the paper's own interval.
        row(
            "the paper's own interval",
            [] {
                Manuscript m = labRecord(u"P"_s, u"Other"_s, daysBefore(12));
                m.reminderDays = 10;
                return m;
            },
            45, followUp);
        row(
            "a decided paper has no follow-up",
            [] {
                return labRecord(u"P"_s, u"Other"_s, daysBefore(300), ManuscriptStatus::accepted,
                                 daysBefore(200));
            },
            45, none);
        // The inner lambda copies both values, since it runs later in needsAttention(), long after
        // this call has returned. `daysLeft` counts from attentionNow(), and a negative number
        // puts the deadline in the past.
        const auto withDeadline = [](qint64 daysLeft, ManuscriptStatus status) {
            return [daysLeft, status] {
                Manuscript m =
                    quiet(labRecord(u"P"_s, u"Other"_s, daysBefore(60), status, daysBefore(20)));
                m.revisionDeadline = attentionNow().addDays(daysLeft);
                return m;
            };
        };
        // This row and the next mark the edge of the rule: 7 days left raise the flag, 8 don't. A
        // deadline already passed keeps it raised.
        row("deadline in a week", withDeadline(7, ManuscriptStatus::majorRevision), 45, deadline);
        row("deadline in eight days", withDeadline(8, ManuscriptStatus::majorRevision), 45, none);
        row("deadline passed", withDeadline(-1, ManuscriptStatus::minorRevision), 45, deadline);
        row("deadline of a decided paper", withDeadline(2, ManuscriptStatus::accepted), 45, none);
        // One day over the median of 40. The journal is written in small letters with a full stop,
        // so the row also shows that the median is found under another spelling.
        row(
            "waiting longer than the journal's median",
            [] { return quiet(labRecord(u"P"_s, u"journal of tides."_s, daysBefore(41))); }, 45,
            waiting);
        row(
            "waiting less than the median",
            [] { return quiet(labRecord(u"P"_s, u"Journal of Tides"_s, daysBefore(39))); }, 45,
            none);
        // Moving to underReview is no first decision, so a paper sent in 45 days ago is still
        // waiting, past the median of 40.
        row(
            "under review is still waiting",
            [] {
                return quiet(labRecord(u"P"_s, u"Journal of Tides"_s, daysBefore(45),
                                       ManuscriptStatus::underReview, daysBefore(40)));
            },
            45, waiting);
        // 90 days since submission would be far over the median, but the decision came after 10
        // days and nothing is being waited for any more.
        row(
            "a first decision ends the wait",
            [] {
                return quiet(labRecord(u"P"_s, u"Journal of Tides"_s, daysBefore(90),
                                       ManuscriptStatus::majorRevision, daysBefore(80)));
            },
            45, none);
        // Even 400 days raise nothing, because there is no median to hold them against.
        row(
            "a journal without decisions has no median",
            [] { return quiet(labRecord(u"P"_s, u"Quiet Journal"_s, daysBefore(400))); }, 45, none);
        // Not passed through quiet(), so the follow-up can fall due: 60 days are over both the
        // interval of 45 and the median of 40. The deadline is this very moment, which counts as
        // within the week.
        row(
            "every reason at once",
            [] {
                Manuscript m = labRecord(u"P"_s, u"Journal of Tides"_s, daysBefore(60));
                m.revisionDeadline = attentionNow();
                return m;
            },
            45, Attention{true, true, true});
    }

    void needsAttention()
    {
        QFETCH(PaperMaker, make);
        QFETCH(qint64, defaultDays);
        QFETCH(Attention, expected);
        const FixedClock clock(attentionNow());
        const LabPaper paper{make(), {u"Anna"_s}, defaultDays, {}, 0};
        LocalDates dates;
        // The paper under test goes in beside the two decided ones, so the medians are worked out
        // with its own record present.
        const QHash<QString, double> medians =
            firstDecisionMedians(decidedAtTides() << paper.paper, dates.dateOf(attentionNow()));
        const Attention found = attentionFor(paper, medians, attentionNow(), dates);
        // Compared one by one, so that a failing row tells which of the three reasons is wrong.
        QCOMPARE(found.followUpDue, expected.followUpDue);
        QCOMPARE(found.revisionDeadline, expected.revisionDeadline);
        QCOMPARE(found.waitingLong, expected.waitingLong);
    }

    void memberDefaultInterval_comesFromTheirPreferences()
    {
        QTemporaryDir lab;
        const QString folder = writeMember(lab.path(), u"Anna"_s, {}, 12);
        QCOMPARE(MemberReading::read(memberForFolder(folder)).defaultReminderDays, 12);
        const QString bare = writeMember(lab.path(), u"Ben"_s, {});
        // Ben's folder has no preferences file. The expected value is taken from AppPreferences
        // itself, so this check still holds if the default changes.
        QCOMPARE(MemberReading::read(memberForFolder(bare)).defaultReminderDays,
                 AppPreferences().defaultReminderDays);
    }

    void refresh_readsAgainOnlyTheMemberWhoseFileChanged()
    {
        QTemporaryDir lab;
        const QString a =
            writeMember(lab.path(), u"Anna"_s, {labRecord(u"A1"_s, u"J"_s, daysBefore(3))});
        const QString b =
            writeMember(lab.path(), u"Ben"_s, {labRecord(u"B1"_s, u"J"_s, daysBefore(3))});
        LabReader reader;
        reader.setMembers({memberForFolder(a), memberForFolder(b)});
        // Nothing has changed since setMembers() read the files, so there is nothing to report.
        QVERIFY(!reader.refresh());
        const MemberFileStamp annaBefore = reader.reads().at(0).stamp;
        rewriteMember(b, {labRecord(u"B2"_s, u"J"_s, daysBefore(1))});
        QVERIFY(reader.refresh());
        // Anna's stamp is the one noted before Ben's file changed, while his B1 has given way to
        // B2.
        QCOMPARE(reader.reads().at(0).stamp, annaBefore);
        QCOMPARE(titlesOf(reader.papers()), (QStringList{u"A1"_s, u"B2"_s}));
    }

    // A network folder may keep a file's time stamp and size through a change: the minute's
    // re-read compares what the files hold, and takes in only what changed.
    void rereadAll_findsAChangeTheTimeStampMissed()
    {
        QTemporaryDir lab;
        Manuscript record = labRecord(u"A1"_s, u"J"_s, daysBefore(3));
        const QString a = writeMember(lab.path(), u"Anna"_s, {record});
        const QString b =
            writeMember(lab.path(), u"Ben"_s, {labRecord(u"B1"_s, u"J"_s, daysBefore(3))});
        LabReader reader;
        reader.setMembers({memberForFolder(a), memberForFolder(b)});
        QSignalSpy changed(&reader, &LabReader::changed);
        QVERIFY(!reader.rereadAll());
        const QString path = QDir(a).filePath(u"manuscripts.json"_s);
        const QDateTime stamp = QFileInfo(path).lastModified();
        // "A2" is as long as "A1", so the size of the file doesn't give the change away.
        record.title = u"A2"_s;
        writeAll(path, encodeRecordFile({record}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Has to come after the write, which sets a new time of its own. Putting the old one back
        // leaves the contents as the only difference.
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        // refresh() goes by the stamp and so misses the change, which shows that the case is set
        // up as meant. The old title must still be listed.
        QVERIFY(!reader.refresh());
        QCOMPARE(titlesOf(reader.papers()), (QStringList{u"A1"_s, u"B1"_s}));
        QVERIFY(reader.rereadAll());
        QCOMPARE(titlesOf(reader.papers()), (QStringList{u"A2"_s, u"B1"_s}));
        // One signal for the one change taken in: the calls that returned false sent none.
        QCOMPARE(changed.size(), 1);
        // Saved again as it was: nothing to take in.
        rewriteMember(b, {reader.reads().at(1).records});
        // The stamp did move on by a second, so here it is the equal records that make refresh()
        // answer false and send no signal.
        QVERIFY(!reader.refresh());
        QCOMPARE(changed.size(), 1);
    }

    void watchedFileChange_isTakenInWithoutBeingAsked()
    {
        QTemporaryDir lab;
        const QString a =
            writeMember(lab.path(), u"Anna"_s, {labRecord(u"A1"_s, u"J"_s, daysBefore(3))});
        LabReader reader;
        reader.setMembers({memberForFolder(a)});
        // Set up before the file is rewritten, so that the signal can't be missed.
        QSignalSpy changed(&reader, &LabReader::changed);
        rewriteMember(a, {labRecord(u"A2"_s, u"J"_s, daysBefore(1))});
        // Waiting here runs the event loop, through which the reader learns of the change. It ends
        // at the first signal, or fails after 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
        QCOMPARE(titlesOf(reader.papers()), QStringList{u"A2"_s});
        // Replaced whole again, the new file is still followed.
        changed.clear();
        // The spy has been emptied by now; otherwise the wait below would end at once on the
        // signal sent for A2.
        rewriteMember(a, {labRecord(u"A3"_s, u"J"_s, daysBefore(1))});
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
        QCOMPARE(titlesOf(reader.papers()), QStringList{u"A3"_s});
    }

    void renamedMember_showsTheNewName()
    {
        QTemporaryDir lab;
        const QString a =
            writeMember(lab.path(), u"anna-db"_s, {labRecord(u"A1"_s, u"J"_s, daysBefore(3))});
        LabReader reader;
        reader.setMembers({memberForFolder(a)});
        // The number is the member's place in the list given to setMembers(). The name must reach
        // the papers already joined, without a refresh and with the folder still called "anna-db".
        reader.renameMember(0, u"Anna Berg"_s);
        QCOMPARE(reader.papers().front().members, QStringList{u"Anna Berg"_s});
    }
};

// Runs the tests without a GUI but with an application object, which the waiting test needs for
// its event loop. The .moc file is included because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TestLabReader)
#include "tst_lab_reader.moc"
