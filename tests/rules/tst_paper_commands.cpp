/*
 * Tests the rules that run after a window has been answered: saving an edited paper, recording a
 * status update and planning a resubmission, each run against a real store that a fixture opens.
 * The tests take a copy of a paper as the window would, change the store behind that copy, and
 * then hand both to the rule. What counts is what the store holds afterwards, so results are read
 * back through find() and manuscripts() and not from the local copies. Each test starts from an
 * empty store and ends with a check that no error was shown.
 */
#include "model/Clock.h"
#include "rules/PaperCommands.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/TestSupport.h"

#include <QtTest>

// QTest tables carry their cells as QVariant, so the status needs a metatype for addColumn() and
// QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(quillory::ManuscriptStatus)

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// What the main window's commands store once their windows were answered, without a window.
class TestPaperCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // Declared after the fixture that opens it, so it is also destroyed first if cleanup() did not
    // run.
    std::unique_ptr<ManuscriptStore> m_store;

    // Returns a copy of the record as the store holds it, not the local one that was added. Later
    // changes in the store do not reach this copy, which is what lets a test use it as the state a
    // window opened with.
    Manuscript addPaper(const QString &title, const QString &journal, ManuscriptStatus status)
    {
        Manuscript paper;
        paper.title = title;
        paper.journal = journal;
        paper.currentStatus = status;
        paper.submissionDate = Clock::now();
        m_store->add(paper);
        return *m_store->find(paper.id);
    }

    // Writes through the store's own method and not through the free function recordStatusUpdate()
    // under test, so the change lands whatever status the paper had before.
    void changeStatusMeanwhile(const QUuid &id, ManuscriptStatus status)
    {
        m_store->recordStatusUpdate(id, {status, Clock::now(), u"From the journal's page"_s, {}});
    }

private Q_SLOTS:
    void init()
    {
        // QTest calls init() before each test and before each row of a table, so no paper is left
        // over from an earlier row.
        m_fixture = std::make_unique<StoreFixture>(localMoment(2026, 6, 15, 10, 0));
        m_store = m_fixture->openStore();
    }

    void cleanup()
    {
        // The store goes before the check, so that an error shown while it closes would be caught
        // too, and before the fixture it was opened from.
        m_store.reset();
        // A failing QVERIFY returns from cleanup() at once; the fixture then lives on until the
        // next init() replaces it.
        QVERIFY(m_fixture->errors.shown.isEmpty());
        m_fixture.reset();
    }

    void savedEdit_ofADeletedPaper_storesNothing()
    {
        const Manuscript opened = addPaper(u"Vents"_s, u"Cell"_s, ManuscriptStatus::submitted);
        m_store->remove(opened.id);
        // The copy keeps the id of the removed paper. Saving must not bring the paper back under
        // that id.
        Manuscript edited = opened;
        edited.title = u"Vents, revised"_s;
        QVERIFY(!saveEditedPaper(*m_store, opened, edited, false));
        QVERIFY(m_store->manuscripts().isEmpty());
    }

    void savedEdit_keepsAStatusThatCameMeanwhile()
    {
        const Manuscript opened = addPaper(u"Vents"_s, u"Cell"_s, ManuscriptStatus::submitted);
        // Comes after the copy was taken, so both `opened` and `edited` still say submitted.
        // Comparing the two shows the save that the user changed the title and left the status
        // alone.
        changeStatusMeanwhile(opened.id, ManuscriptStatus::underReview);
        Manuscript edited = opened;
        edited.title = u"Vents, revised"_s;
        QVERIFY(saveEditedPaper(*m_store, opened, edited, false));
        QCOMPARE(m_store->find(opened.id)->title, u"Vents, revised"_s);
        QCOMPARE(m_store->find(opened.id)->currentStatus, ManuscriptStatus::underReview);
    }

    void savedNewPaper_joinsTheStore()
    {
        Manuscript paper;
        paper.title = u"Corals"_s;
        // A new paper has no earlier state, so an empty record stands in for `opened`, and true
        // tells the save to add and not to look for a stored paper.
        QVERIFY(saveEditedPaper(*m_store, Manuscript(), paper, true));
        QCOMPARE(m_store->manuscripts().size(), 1);
        QCOMPARE(m_store->find(paper.id)->title, u"Corals"_s);
    }

    // The dialog opened at `opened`; a status check may have recorded `meanwhile` before the
    // user saved `chosen`.
    void statusUpdate_respectsAStatusThatCameMeanwhile_data()
    {
        QTest::addColumn<ManuscriptStatus>("meanwhile");
        QTest::addColumn<ManuscriptStatus>("chosen");
        QTest::addColumn<ManuscriptStatus>("recorded");
        QTest::newRow("nothing came, the chosen one")
            << ManuscriptStatus::submitted << ManuscriptStatus::withEditor
            << ManuscriptStatus::withEditor;
        // The window opened at submitted and was saved at submitted while the store had moved to
        // accepted: the user chose nothing, so accepted stays.
        QTest::newRow("left as it showed, the newer one stays")
            << ManuscriptStatus::accepted << ManuscriptStatus::submitted
            << ManuscriptStatus::accepted;
        // Here the choice differs from the status the window opened at, so it counts as the user's
        // own and wins over the newer accepted.
        QTest::newRow("another chosen, the chosen one")
            << ManuscriptStatus::accepted << ManuscriptStatus::rejected
            << ManuscriptStatus::rejected;
    }

    void statusUpdate_respectsAStatusThatCameMeanwhile()
    {
        QFETCH(ManuscriptStatus, meanwhile);
        QFETCH(ManuscriptStatus, chosen);
        QFETCH(ManuscriptStatus, recorded);
        const Manuscript paper = addPaper(u"Vents"_s, u"Cell"_s, ManuscriptStatus::submitted);
        // In the first row `meanwhile` equals the starting status, which stands for nothing having
        // come, so no update is recorded.
        if (meanwhile != paper.currentStatus)
            changeStatusMeanwhile(paper.id, meanwhile);
        // The status passed after the id is the one the window opened at, not the one stored now.
        // The call reports success in all three rows, also where the newer status stays.
        QVERIFY(recordStatusUpdate(*m_store, paper.id, ManuscriptStatus::submitted,
                                   {chosen, Clock::now(), u"By hand"_s, {}}));
        QCOMPARE(m_store->find(paper.id)->currentStatus, recorded);
    }

    void statusUpdate_ofADeletedPaper_storesNothing()
    {
        const Manuscript paper = addPaper(u"Vents"_s, u"Cell"_s, ManuscriptStatus::submitted);
        m_store->remove(paper.id);
        QVERIFY(!recordStatusUpdate(*m_store, paper.id, ManuscriptStatus::submitted,
                                    {ManuscriptStatus::accepted, Clock::now(), QString(), {}}));
        QVERIFY(m_store->manuscripts().isEmpty());
    }

    // Only a submission its journal still weighs is withdrawn as the paper goes elsewhere.
    void resubmission_withdrawsOnlyAnUndecidedSubmission_data()
    {
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<bool>("withdraws");
        QTest::newRow("under review") << ManuscriptStatus::underReview << true;
        QTest::newRow("major revision") << ManuscriptStatus::majorRevision << true;
        QTest::newRow("rejected") << ManuscriptStatus::rejected << false;
        QTest::newRow("withdrawn") << ManuscriptStatus::withdrawn << false;
    }

    void resubmission_withdrawsOnlyAnUndecidedSubmission()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(bool, withdraws);
        const Manuscript old = addPaper(u"Vents"_s, u"Cell"_s, status);
        // Planning yields a value even for a decided paper; the status affects withdrawsOld and
        // not whether there is a plan.
        const std::optional<ResubmissionPlan> plan = planResubmission(*m_store, old.id);
        QVERIFY(plan);
        QCOMPARE(plan->withdrawsOld, withdraws);
        // Planned, not stored: the old submission is untouched until the editor is saved.
        QCOMPARE(m_store->manuscripts().size(), 1);
        QCOMPARE(m_store->find(old.id)->currentStatus, status);
    }

    void resubmission_offersTheOldJournalAndCarriesTheFiles()
    {
        const ManuscriptAttachment draft(AttachmentType::manuscript, u"vents.pdf"_s,
                                         u"files/vents.pdf"_s);
        Manuscript old;
        old.title = u"Vents"_s;
        old.journal = u"Cell"_s;
        old.currentStatus = ManuscriptStatus::rejected;
        old.attachments = QList<ManuscriptAttachment>{draft};
        m_store->add(old);
        const std::optional<ResubmissionPlan> plan = planResubmission(*m_store, old.id);
        QVERIFY(plan);
        // The new submission belongs to the same work but is a record of its own. With a shared id
        // it could not be stored beside the old one.
        QCOMPARE(plan->next.workID, old.workID);
        QVERIFY(plan->next.id != old.id);
        // The old journal stays on offer even after a rejection, since a work may return to it.
        QVERIFY2(plan->journals.contains(u"Cell"_s), qPrintable(plan->journals.join(u", "_s)));
        QCOMPARE(plan->carriedFiles, QList<ManuscriptAttachment>{draft});
    }

    void resubmission_ofAPaperNoLongerStored_isNone()
    {
        const Manuscript old = addPaper(u"Vents"_s, u"Cell"_s, ManuscriptStatus::rejected);
        m_store->remove(old.id);
        QVERIFY(!planResubmission(*m_store, old.id));
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPaperCommands)
#include "tst_paper_commands.moc"
