/*
 * Exercises how a store follows one work through its successive submissions: preparing a
 * resubmission from an earlier record, adding it while the earlier one is withdrawn, and answering
 * queries about journals, titles, groups and the newest submission of a work. Records belong to
 * the same work when they share a workID. A test fills a fresh store, calls one of these
 * operations and compares the result. Store order, most recently updated first, settles ties in
 * several queries, so tests set updatedAt on purpose. The clock comes from the fixture, which lets
 * timestamps be compared with Clock::now() exactly.
 */
#include "StoreTestDoubles.h"
#include "model/ManuscriptJson.h"
#include "store/Lineage.h"
#include "store/ManuscriptStore.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// QTest tables handle their cells through Qt's metatype system, so the status enum is declared to
// it before addColumn and QFETCH use it. The macro specializes a Qt template and has to stay at
// global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(quillory::ManuscriptStatus)

namespace {

// The title repeats the journal, so titles() can show which submissions came back and in what
// order. All three dates start out equal; a test that needs creation, submission and update to
// disagree changes them afterwards. The status keeps its default.
Manuscript submission(const QUuid &workID, const QString &journal, const QDateTime &submitted)
{
    Manuscript m;
    m.workID = workID;
    m.journal = journal;
    m.title = journal;
    m.submissionDate = submitted;
    m.createdAt = submitted;
    m.updatedAt = submitted;
    return m;
}

} // namespace

// QTest calls init() before and cleanup() after each test function, and does so again for each row
// of a _data table, so no row sees records left behind by another.
class TestLineage : public QObject
{
    Q_OBJECT

private:
    // Dates in the tests are offsets from this moment or fixed UTC moments, so results do not
    // depend on the day or the time zone of the run.
    const QDateTime m_now = utcMoment(2026, 12, 15, 14, 7, 0);
    std::unique_ptr<StoreFixture> m_fx;
    std::unique_ptr<ManuscriptStore> m_store;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<StoreFixture>(m_now);
        m_store = m_fx->openStore();
    }
    void cleanup()
    {
        // The store goes before the fixture it was opened from, because its record file lies in
        // the fixture's folder.
        m_store.reset();
        m_fx.reset();
    }

    void resubmission_unknownIdentifier_givesNothing()
    {
        m_store->add(Manuscript());
        // The store holds a record here, so the comparison below also shows that a failed lookup
        // leaves existing records untouched.
        const QList<Manuscript> before = m_store->manuscripts();
        QVERIFY(!m_store->resubmission(QUuid::createUuid()));
        QCOMPARE(m_store->manuscripts(), before);
    }

    void resubmission_carriesWorkAndFilesForward()
    {
        // Fields that must not carry over get a value here as well, since a field left blank could
        // not show whether the resubmission cleared it or copied it.
        Manuscript source;
        source.title = u"Halo shapes"_s;
        source.group = u"Lab"_s;
        source.journal = u"Journal A"_s;
        source.correspondingAuthor = u"Zoë"_s;
        source.manuscriptID = u"A-1"_s;
        // A year back, so a submission date copied from the source cannot pass for the current
        // time expected below.
        source.submissionDate = m_now.addYears(-1);
        source.currentStatus = ManuscriptStatus::rejected;
        source.journalURL = u"https://a.example"_s;
        source.doi = u"10.1/x"_s;
        source.notes = u"old notes"_s;
        source.revisionDeadline = m_now;
        source.decisionDate = m_now;
        source.reminderDays = 20;
        source.lastWebCheck = m_now;
        source.lastWebCheckMessage = u"checked"_s;
        source.autoCheckEnabled = false;
        // No files are written for these paths. The entries alone are carried forward, so
        // preparing a resubmission does not depend on the files being there.
        source.attachments = {
            ManuscriptAttachment(AttachmentType::manuscript, u"paper.pdf"_s, u"Attachments/X/1"_s),
            ManuscriptAttachment(AttachmentType::titlePage, u"title.pdf"_s, u"Attachments/X/2"_s),
        };
        m_store->add(source);
        // Separates the current time from m_now, so a createdAt or updatedAt taken over from the
        // source would fail the comparisons with Clock::now().
        m_fx->clock.advance(1000);

        const std::optional<Manuscript> next = m_store->resubmission(source.id);
        QVERIFY(next);
        QVERIFY(next->id != source.id);
        QCOMPARE(next->workID, source.workID);
        QCOMPARE(next->title, source.title);
        QCOMPARE(next->group, source.group);
        // The journal is left for the caller to fill in, as a resubmission usually goes somewhere
        // else; title, group and corresponding author describe the work and stay.
        QVERIFY(next->journal.isEmpty());
        QCOMPARE(next->correspondingAuthor, source.correspondingAuthor);
        QVERIFY(next->manuscriptID.isEmpty() && next->journalURL.isEmpty() && next->doi.isEmpty());
        QCOMPARE(next->submissionDate, Clock::now());
        QCOMPARE(next->currentStatus, ManuscriptStatus::submitted);
        QCOMPARE(next->notes, u"Resubmission of the same manuscript/work. Files from the previous "
                              u"submission were carried forward for reuse."_s);
        QVERIFY(!next->revisionDeadline && !next->decisionDate && !next->publicationDate);
        QCOMPARE(next->reminderDays, source.reminderDays);
        QCOMPARE(next->createdAt, Clock::now());
        QCOMPARE(next->updatedAt, Clock::now());
        QVERIFY(next->history.isEmpty());
        QVERIFY(!next->lastWebCheck && !next->lastWebCheckMessage && !next->autoCheckEnabled);
        // Whole entries are equal, relative paths included, so both submissions name the same
        // files rather than copies of them.
        QCOMPARE(next->attachments, source.attachments);
        // resubmission() only prepares the record. The store still holds just the source until the
        // caller adds the result.
        QCOMPARE(m_store->manuscripts().size(), 1);
    }

    void resubmission_absentOptionalsStayAbsent()
    {
        const Manuscript source;
        m_store->add(source);
        const std::optional<Manuscript> next = m_store->resubmission(source.id);
        QVERIFY(next);
        // Absent has to stay distinct from empty: an attachment list that was never set must not
        // turn into an empty list on the way.
        QVERIFY(!next->group && !next->reminderDays && !next->attachments);
        // Nothing was carried forward, so the note does not say so.
        QCOMPARE(next->notes, u"Resubmission of the same manuscript/work."_s);
    }

    // Sent elsewhere while its journal has not decided, the earlier submission is withdrawn on
    // the day of the resubmission; a decided one keeps its decision.
    void addResubmission_withdrawsOnlyAnUndecidedSubmission_data()
    {
        // named says whether the earlier submission's id is passed along; withdrawn is the
        // expected outcome. The last row has a status that would be withdrawn, so it shows that
        // without the id nothing changes.
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("withdrawn");
        QTest::newRow("submitted") << ManuscriptStatus::submitted << true << true;
        QTest::newRow("under review") << ManuscriptStatus::underReview << true << true;
        QTest::newRow("major revision") << ManuscriptStatus::majorRevision << true << true;
        QTest::newRow("revision submitted") << ManuscriptStatus::revisionSubmitted << true << true;
        QTest::newRow("rejected") << ManuscriptStatus::rejected << true << false;
        QTest::newRow("accepted") << ManuscriptStatus::accepted << true << false;
        QTest::newRow("draft") << ManuscriptStatus::draft << true << false;
        QTest::newRow("already withdrawn") << ManuscriptStatus::withdrawn << true << false;
        QTest::newRow("not named") << ManuscriptStatus::underReview << false << false;
    }
    void addResubmission_withdrawsOnlyAnUndecidedSubmission()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(bool, named);
        QFETCH(bool, withdrawn);
        Manuscript old = submission(QUuid::createUuid(), u"Journal A"_s, m_now.addMonths(-2));
        old.currentStatus = status;
        // One entry to begin with, so a withdrawal shows up as a second one appended at the back.
        old.history = {StatusHistoryEntry(status, old.submissionDate, u"Initial status"_s)};
        m_store->add(old);
        // A copy, not a reference, because addResubmission may change the stored record and the
        // old state is needed for comparison.
        const Manuscript before = *m_store->find(old.id);
        // Lets a withdrawal stamp an updatedAt later than the one kept in before.
        m_fx->clock.advance(1000);
        Manuscript next = *m_store->resubmission(old.id);
        // The blanks around the name are deliberate: the withdrawal note below must contain the
        // trimmed journal.
        next.journal = u" Journal B "_s;
        // Three days before m_now and so different from the clock, which shows that the withdrawal
        // entry takes its date from the resubmission and not from the current time.
        next.submissionDate = m_now.addDays(-3);
        m_store->addResubmission(next, named ? std::optional(old.id) : std::nullopt);

        QVERIFY(m_store->find(next.id));
        const Manuscript &earlier = *m_store->find(old.id);
        if (!withdrawn) {
            // Compares the whole record, so a decided or unnamed submission must keep its history
            // and updatedAt as well as its status.
            QCOMPARE(earlier, before);
        } else {
            QCOMPARE(earlier.currentStatus, ManuscriptStatus::withdrawn);
            QCOMPARE(earlier.history.size(), 2);
            QCOMPARE(earlier.history.back().status, ManuscriptStatus::withdrawn);
            QCOMPARE(earlier.history.back().date, next.submissionDate);
            QCOMPARE(earlier.history.back().note, u"Withdrawn to resubmit to Journal B"_s);
            QVERIFY(earlier.updatedAt > before.updatedAt);
        }
        // Both are in the file the one change wrote.
        const auto onDisk = decodeRecordFile(readAll(m_fx->recordFile()));
        QVERIFY(onDisk);
        QCOMPARE(onDisk->size(), 2);
        QVERIFY(onDisk->contains(earlier));
        // Both records share a workID and so make up one paper. The resubmission was created at
        // the current clock time and the old record two months before m_now, so the resubmission
        // stands for the work.
        QCOMPARE(m_store->currentPapers().front().id, next.id);
    }

    void addResubmission_withoutJournal_saysElsewhere()
    {
        Manuscript old = submission(QUuid::createUuid(), u"Journal A"_s, m_now.addMonths(-2));
        m_store->add(old);
        // The prepared record has an empty journal and the test leaves it so; the note then cannot
        // name a destination and uses its general wording.
        Manuscript next = *m_store->resubmission(old.id);
        m_store->addResubmission(next, old.id);
        QCOMPARE(m_store->find(old.id)->history.back().note, u"Withdrawn to resubmit elsewhere"_s);
    }

    // A title is compared as the duplicate-journal guard compares journals; the work's newest
    // submission answers for it.
    void paperTitled_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("exact") << u"Halo Shapes"_s << true;
        QTest::newRow("case, blanks and a full stop") << u"  halo  shapes. "_s << true;
        QTest::newRow("accent") << u"Hálo Shapes"_s << true;
        // This row and the next show that the whole title has to match: neither a part of the
        // stored title nor an extension of it is enough. A blank entry finds nothing.
        QTest::newRow("prefix") << u"Halo"_s << false;
        QTest::newRow("longer") << u"Halo Shapes II"_s << false;
        QTest::newRow("blank") << u"  "_s << false;
    }
    void paperTitled()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        const QUuid work = QUuid::createUuid();
        // Two submissions of one work carry the same title, so the match alone does not decide;
        // the one from a month ago must win over the one from three months ago. The third record
        // is newer than both but has another title.
        Manuscript first = submission(work, u"Journal A"_s, m_now.addMonths(-3));
        first.title = u"Halo Shapes"_s;
        Manuscript second = submission(work, u"Journal B"_s, m_now.addMonths(-1));
        second.title = u"Halo Shapes"_s;
        Manuscript other = submission(QUuid::createUuid(), u"Journal C"_s, m_now);
        other.title = u"Disc Winds"_s;
        m_store->replaceAll({first, second, other});
        const std::optional<Manuscript> paper = m_store->paperTitled(typed);
        QCOMPARE(paper.has_value(), found);
        // paper is empty in the rows that expect no match, so its id may be read only when one was
        // expected.
        if (found)
            QCOMPARE(paper->id, second.id);
    }

    void previousJournals_data()
    {
        QTest::addColumn<bool>("excludeFirst");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no exclusion") << false << QStringList({u"Journal A"_s, u"Journal B"_s});
        // Without the January record, the February one is the earliest for that journal, so its
        // lower-case spelling appears, trimmed of the blank and tab.
        QTest::newRow("first excluded") << true << QStringList({u"journal a"_s, u"Journal B"_s});
    }
    void previousJournals()
    {
        QFETCH(bool, excludeFirst);
        QFETCH(QStringList, expected);
        const QUuid work = QUuid::createUuid();
        // Added out of date order, so store order differs from submission order.
        const Manuscript first = submission(work, u"Journal A"_s, utcMoment(2026, 1, 1));
        // In submission order the work's journals are a blank one from 2025, then Journal A in
        // January, two variants of it in February, and Journal B in March. The blank is skipped
        // and the variants fold into the first spelling. Journal C belongs to another work and
        // must not appear.
        m_store->replaceAll({
            submission(work, u"Journal B"_s, utcMoment(2026, 3, 1)),
            submission(work, u"  \n"_s, utcMoment(2025, 6, 1)),
            submission(work, u"journal a \t"_s, utcMoment(2026, 2, 1)),
            // The same journal to the duplicate-journal guard: punctuation and spacing aside.
            submission(work, u"Journal  A."_s, utcMoment(2026, 2, 15)),
            first,
            submission(QUuid::createUuid(), u"Journal C"_s, utcMoment(2025, 1, 1)),
        });
        const std::optional<QUuid> excluding =
            excludeFirst ? std::optional(first.id) : std::nullopt;
        QCOMPARE(m_store->previousJournals(work, excluding), expected);
        // The list's one pass over every work gives each work's list the same way.
        if (!excludeFirst)
            QCOMPARE(journalsByWork(m_store->manuscripts()).value(work), expected);
    }

    void previousJournals_unknownWork_isEmpty()
    {
        // A record of some other work is present, so an empty result means the filter by work took
        // effect and not that the store was empty.
        m_store->add(submission(QUuid::createUuid(), u"Journal A"_s, m_now));
        QVERIFY(m_store->previousJournals(QUuid::createUuid()).isEmpty());
    }

    void previousJournals_equalDatesKeepStoreOrder()
    {
        const QUuid work = QUuid::createUuid();
        Manuscript later = submission(work, u"JOURNAL X"_s, utcMoment(2026, 1, 1));
        // The submission dates are equal, so store order decides. This record was updated a day
        // after the other and comes first although it is passed second, and its upper-case
        // spelling is the one kept.
        later.updatedAt = m_now;
        Manuscript earlier = submission(work, u"journal x"_s, utcMoment(2026, 1, 1));
        earlier.updatedAt = m_now.addDays(-1);
        m_store->replaceAll({earlier, later});
        QCOMPARE(m_store->previousJournals(work), QStringList({u"JOURNAL X"_s}));
    }

    void submissions_byCreationEarliestFirst()
    {
        const QUuid work = QUuid::createUuid();
        Manuscript second = submission(work, u"Second"_s, utcMoment(2026, 2, 1));
        Manuscript first = submission(work, u"First"_s, utcMoment(2026, 1, 1));
        Manuscript tieA = submission(work, u"Tie A"_s, utcMoment(2026, 3, 1));
        Manuscript tieB = submission(work, u"Tie B"_s, utcMoment(2026, 3, 1));
        // Tie A and Tie B share their creation and submission dates. Tie A was updated one second
        // later, so store order puts it first even though Tie B is passed earlier.
        tieA.updatedAt = m_now;
        tieB.updatedAt = m_now.addSecs(-1);
        m_store->replaceAll(
            {second, tieB, first, tieA, submission(QUuid::createUuid(), u"Other"_s, m_now)});
        QCOMPARE(titles(m_store->submissions(work)),
                 QStringList({u"First"_s, u"Second"_s, u"Tie A"_s, u"Tie B"_s}));
        QVERIFY(m_store->submissions(QUuid::createUuid()).isEmpty());
    }

    void currentPapers_newestSubmissionStandsForItsWork()
    {
        const QUuid work = QUuid::createUuid();
        Manuscript older = submission(work, u"Older"_s, utcMoment(2026, 1, 1));
        Manuscript resubmitted = submission(work, u"Resubmitted"_s, utcMoment(2026, 2, 1));
        older.updatedAt = m_now; // changed more recently, still not the representative
        Manuscript alone = submission(QUuid::createUuid(), u"Alone"_s, utcMoment(2025, 1, 1));
        // Papers are listed by the update time of their representative: June for this one,
        // February for the resubmission. Had the older submission stood for its work, its December
        // update would have put it on top.
        alone.updatedAt = utcMoment(2026, 6, 1);
        m_store->replaceAll({older, resubmitted, alone});
        QCOMPARE(titles(m_store->currentPapers()), QStringList({u"Alone"_s, u"Resubmitted"_s}));
    }

    void currentPapers_tieBreaks_data()
    {
        QTest::addColumn<int>("secondCreatedOffset");
        QTest::addColumn<int>("secondSubmittedOffset");
        QTest::addColumn<bool>("secondHasGreaterId");
        QTest::addColumn<QString>("expected");
        // Creation is compared first, then submission date, then id text. In the first four rows
        // the lower-ranking criteria point to the other record, so applying them in the wrong
        // order changes the result. Offsets are in seconds.
        QTest::newRow("later creation wins") << 1 << -5 << false << u"second"_s;
        QTest::newRow("earlier creation loses") << -1 << 5 << true << u"first"_s;
        QTest::newRow("same creation, later submission") << 0 << 1 << false << u"second"_s;
        QTest::newRow("same creation, earlier submission") << 0 << -1 << true << u"first"_s;
        QTest::newRow("both equal, greater id text") << 0 << 0 << true << u"second"_s;
        QTest::newRow("both equal, smaller id text") << 0 << 0 << false << u"first"_s;
    }
    void currentPapers_tieBreaks()
    {
        QFETCH(int, secondCreatedOffset);
        QFETCH(int, secondSubmittedOffset);
        QFETCH(bool, secondHasGreaterId);
        QFETCH(QString, expected);
        const QUuid work = QUuid::createUuid();
        Manuscript first = submission(work, u"first"_s, utcMoment(2026, 1, 1));
        // Starting from a copy keeps the workID equal, so the two compete for one place and the
        // list has a single title.
        Manuscript second = first;
        second.title = u"second"_s;
        second.createdAt = first.createdAt.addSecs(secondCreatedOffset);
        second.submissionDate = first.submissionDate.addSecs(secondSubmittedOffset);
        // Differ in the first digit, where upper-case text and byte order could disagree.
        first.id = QUuid::fromString(u"A0000000-0000-4000-8000-000000000000"_s);
        second.id =
            QUuid::fromString(secondHasGreaterId ? u"B0000000-0000-4000-8000-000000000000"_s
                                                 : u"90000000-0000-4000-8000-000000000000"_s);
        second.updatedAt = first.updatedAt; // store order: first, second (title)
        m_store->replaceAll({first, second});
        QCOMPARE(titles(m_store->currentPapers()), QStringList({expected}));
    }

    void currentPapers_fullTie_firstInStoreOrderWins()
    {
        Manuscript first = submission(QUuid::createUuid(), u"a first"_s, utcMoment(2026, 1, 1));
        // The copy shares id and dates, which leaves no criterion to separate the two. They are
        // passed in reverse, but store order falls back to the title, so "a first" precedes "b
        // twin".
        Manuscript twin = first;
        twin.title = u"b twin"_s;
        m_store->replaceAll({twin, first});
        QCOMPARE(titles(m_store->currentPapers()), QStringList({u"a first"_s}));
    }

    void currentPapers_emptyStore_isEmpty() { QVERIFY(m_store->currentPapers().isEmpty()); }

    void groups_distinctTrimmedInLocaleOrder()
    {
        // hoursAgo sets the store order: the smaller the number, the earlier the record comes.
        auto labelled = [this](const std::optional<QString> &group, int hoursAgo) {
            Manuscript m;
            m.group = group;
            m.updatedAt = m_now.addSecs(qint64{-3600} * hoursAgo);
            return m;
        };
        // "Lab" was updated an hour after "lab " and so comes first in the store; its spelling
        // stands for both. The absent, blank and empty groups add nothing to the list.
        m_store->replaceAll({
            labelled(u"lab "_s, 2),
            labelled(u"Lab"_s, 1),
            labelled(u"beta"_s, 3),
            labelled(std::nullopt, 4),
            labelled(u"  \t"_s, 5),
            labelled(u""_s, 6),
            labelled(u"Alpha"_s, 7),
            labelled(u"gamma"_s, 8),
        });
        // Sorting by character code would put "Lab" before "beta", because capitals come first
        // there; locale order ignores that and ends with "Lab".
        QCOMPARE(m_store->groups(), QStringList({u"Alpha"_s, u"beta"_s, u"gamma"_s, u"Lab"_s}));
    }

    void groups_emptyStore_isEmpty() { QVERIFY(m_store->groups().isEmpty()); }
};

// Generates a main() with a QCoreApplication, so the tests need no display. The moc output is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLineage)
#include "tst_lineage.moc"
