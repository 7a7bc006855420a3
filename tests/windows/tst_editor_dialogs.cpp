/*
 * Drives the manuscript editor sheet and the status update dialog through their real widgets and
 * checks what they hand to their save callbacks. A test presents a dialog over a throwaway main
 * window, finds child widgets by object name, types or clicks, then compares the callback's
 * values, the alerts shown and whether the dialog was destroyed. A fake platform collects alerts
 * and a fixed clock pins "now", so expected dates can be written as constants. Both are rebuilt
 * around each test, and sheets still open at the end are dismissed before their main window goes
 * away.
 */
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/ManuscriptEditorController.h"
#include "windows/StatusUpdateController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// What the editor's save callback last delivered. A count of 0 means nothing was saved, in which
// case the other two fields still hold their defaults.
struct EditorResult
{
    int calls = 0;
    // Starts from the Blank tag rather than default construction, so a test that forgets to check
    // the call count compares against this placeholder, not a saved record.
    Manuscript manuscript{Manuscript::Blank{}};
    bool isNew = false;
};

// The texts of the form's first column, top to bottom.
QStringList rowLabels(QWidget *editor)
{
    auto *form = editor->findChild<QGridLayout *>(u"form"_s);
    QStringList labels;
    for (int row = 0; row < form->rowCount(); ++row) {
        // A cell with no item yields null and is skipped, so the result can be shorter than the
        // row count and indexes into it are not grid row numbers.
        QLayoutItem *item = form->itemAtPosition(row, 0);
        if (!item)
            continue;
        if (auto *label = qobject_cast<QLabel *>(item->widget()))
            labels.append(label->text());
        else if (auto *box = qobject_cast<QCheckBox *>(item->widget()))
            labels.append(box->text());
    }
    return labels;
}

// An already submitted paper under review, with a deadline, a reminder, one history entry and two
// files. Both files share one attachment type, which lets a test see that the carried-forward
// notice names the type once per file instead of merging duplicates.
Manuscript recordWithFiles()
{
    Manuscript m;
    m.title = u"Deep Sea Vents"_s;
    m.journal = u"Ocean Letters"_s;
    m.currentStatus = ManuscriptStatus::underReview;
    m.revisionDeadline = localMoment(2026, 9, 30);
    m.reminderDays = 30;
    m.history = {StatusHistoryEntry(ManuscriptStatus::submitted, localMoment(2026, 3, 1),
                                    u"Initial status"_s)};
    m.attachments = QList<ManuscriptAttachment>{
        ManuscriptAttachment(AttachmentType::supplementary, u"data.zip"_s, u"p/1"_s),
        ManuscriptAttachment(AttachmentType::supplementary, u"code.zip"_s, u"p/2"_s)};
    return m;
}

} // namespace

// Qt Test runs the private slots as test functions, apart from init and cleanup, which it calls
// around each one. Helpers therefore sit in the plain private section, where they are not picked
// up as tests.
class TestEditorDialogs : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_mainWindow;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<FixedClock> m_clock;
    EditorResult m_result;

    // Presents an editor whose save callback records into m_result. The return value is a QPointer
    // because a successful save or a cancel destroys the editor; it turns null then, where a raw
    // pointer would dangle.
    QPointer<ManuscriptEditorController> openEditor(std::optional<Manuscript> m, bool isNew,
                                                    QStringList journals = {})
    {
        auto *editor = new ManuscriptEditorController(std::move(m), isNew, std::move(journals),
                                                      [this](const Manuscript &saved, bool n) {
                                                          // Counted rather than flagged, so a single Return or
                                                          // click that saved twice would fail the comparison
                                                          // with 1.
                                                          ++m_result.calls;
                                                          m_result.manuscript = saved;
                                                          m_result.isNew = n;
                                                      });
        Platform::sheets().present(editor, m_mainWindow.get());
        return editor;
    }

    // Tells whether the dialog has been destroyed, not merely hidden.
    template<typename T>
    static bool dismissed(const QPointer<T> &dialog)
    {
        // Deletion requested through deleteLater waits for an event loop, and a test function does
        // not return to one by itself. Delivering the pending deletions here settles the matter
        // before the pointer is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }

private Q_SLOTS:
    void init()
    {
        m_mainWindow = std::make_unique<QWidget>();
        m_mainWindow->resize(900, 700);
        m_mainWindow->show();
        Platform::setMainWindow(m_mainWindow.get());
        m_platform = std::make_unique<FakePlatform>();
        // Monday's date and the 10:30 time both matter: some tests compare the day alone, others
        // the full moment.
        m_clock = std::make_unique<FixedClock>(localMoment(2026, 6, 15, 10, 30));
        // The test object lives for the whole run, so without this reset the call count would
        // carry over from one test to the next.
        m_result = {};
    }

    // Runs after failed tests as well. A failing QCOMPARE or QVERIFY returns from the test
    // function at once, which can leave a sheet open, and some passing tests leave theirs open
    // too.
    void cleanup()
    {
        for (QWidget *sheet : Platform::sheets().presented())
            Platform::sheets().dismiss(sheet);
        // Flushes pending deletions while the fakes and the main window still exist, so no dialog
        // outlives what it was presented with.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_platform.reset();
        m_clock.reset();
        Platform::setMainWindow(nullptr);
        m_mainWindow.reset();
    }

    void newPaper_startsBlankAndReturnSavesOneInitialEntry()
    {
        QPointer<ManuscriptEditorController> editor = openEditor(std::nullopt, true);
        QCOMPARE(editor->windowModality(), Qt::WindowModal);
        QCOMPARE(child<QLabel>(editor, u"heading"_s)->text(), u"New Manuscript"_s);
        QCOMPARE(child<QComboBox>(editor, u"statusPopup"_s)->currentText(), u"Submitted"_s);
        QCOMPARE(child<QComboBox>(editor, u"statusPopup"_s)->count(), 11);
        QVERIFY(!child<QCheckBox>(editor, u"revisionToggle"_s)->isChecked());
        QVERIFY(child<QLineEdit>(editor, u"reminderField"_s)->text().isEmpty());
        QVERIFY(
            child<QLineEdit>(editor, u"groupField"_s)->placeholderText().startsWith(u"e.g. "_s));
        // Both date fields start on the fixed clock's day, although the revision toggle is off.
        QCOMPARE(child<QDateTimeEdit>(editor, u"submitted"_s)->date(), QDate(2026, 6, 15));
        QCOMPARE(child<QDateTimeEdit>(editor, u"revisionDate"_s)->date(), QDate(2026, 6, 15));
        // The order is part of the check. A new paper has no "Submission history" or "Reusable
        // files" row; those are expected with an existing record below.
        QCOMPARE(rowLabels(editor),
                 (QStringList{u"Paper title"_s, u"Group / Label"_s, u"Journal"_s,
                              u"Corresponding author"_s, u"Manuscript ID"_s, u"Status"_s,
                              u"Submission date"_s, u"Journal URL"_s, u"DOI"_s,
                              u"Reminder after days"_s, u"Has revision deadline"_s, u"Notes"_s}));

        QLineEdit *title = child<QLineEdit>(editor, u"titleField"_s);
        title->setFocus();
        QTest::keyClicks(title, u"  Tidal Mixing  "_s);
        QTest::keyClicks(child<QLineEdit>(editor, u"reminderField"_s), u"14"_s);
        // Changed from the preselected "Submitted" before saving, to show that the initial history
        // entry takes the status chosen at save time.
        child<QComboBox>(editor, u"statusPopup"_s)->setCurrentText(u"Draft"_s);
        // Return in the title field triggers the save without the button being clicked.
        QTest::keyClick(title, Qt::Key_Return);

        QCOMPARE(m_result.calls, 1);
        QVERIFY(m_result.isNew);
        // The typed text was "  Tidal Mixing  "; the outer spaces are gone and the inner one
        // stays.
        QCOMPARE(m_result.manuscript.title, u"Tidal Mixing"_s);
        QCOMPARE(m_result.manuscript.reminderDays, std::optional<qint64>(14));
        QCOMPARE(m_result.manuscript.currentStatus, ManuscriptStatus::draft);
        QVERIFY(!m_result.manuscript.revisionDeadline);
        QCOMPARE(m_result.manuscript.history.size(), 1);
        QCOMPARE(m_result.manuscript.history.front().note, u"Initial status"_s);
        QCOMPARE(m_result.manuscript.history.front().status, ManuscriptStatus::draft);
        // The first history entry is dated by the submission date field, while createdAt below
        // comes from the clock.
        QCOMPARE(m_result.manuscript.history.front().date, m_result.manuscript.submissionDate);
        QCOMPARE(m_result.manuscript.createdAt, localMoment(2026, 6, 15, 10, 30));
        QVERIFY(dismissed(editor));
    }

    void blankTitle_isRefusedAndSheetStaysOpen()
    {
        QPointer<ManuscriptEditorController> editor = openEditor(std::nullopt, true);
        // Three spaces, not an empty string: a title counts as missing when nothing is left after
        // trimming.
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"   "_s);
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Cell"_s);
        // The answer has to be queued before the click, because the alert is raised and answered
        // while the click is being handled.
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Title required"_s);
        QCOMPARE(m_platform->alerts.shown().front().message,
                 u"Please enter the manuscript title."_s);
        QCOMPARE(m_platform->alerts.shown().front().style, AlertStyle::plain);
        QCOMPARE(m_result.calls, 0);
        // This also delivers pending deletions, so a sheet that had been closed and queued for
        // destruction would be caught here.
        QVERIFY(!dismissed(editor));
        QVERIFY(editor->isVisible());
        QCOMPARE(child<QLineEdit>(editor, u"journalField"_s)->text(), u"Cell"_s);
    }

    void usedJournal_isRefusedWithTheListOfJournals()
    {
        const Manuscript record = recordWithFiles();
        QPointer<ManuscriptEditorController> editor =
            openEditor(record, false, {u"Ocean Letters"_s, u"Marine Biology"_s});
        QCOMPARE(child<QLabel>(editor, u"heading"_s)->text(), u"Edit Manuscript"_s);
        // Differs from the listed "Marine Biology" in case and outer spaces, yet must match. The
        // alert quotes the listed spelling, not what was typed.
        child<QLineEdit>(editor, u"journalField"_s)->setText(u" marine biology "_s);
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &alert = m_platform->alerts.shown().front();
        QCOMPARE(alert.title, u"Journal already used for this paper"_s);
        QCOMPARE(alert.message,
                 u"This manuscript was already submitted to \"Marine Biology\".\n\nPrevious "
                 u"journals:\n• Ocean Letters\n• Marine Biology\n\nChoose a different journal to "
                 u"avoid an accidental duplicate submission."_s);
        QCOMPARE(alert.style, AlertStyle::warning);
        QCOMPARE(alert.buttons, QStringList{u"OK"_s});
        QCOMPARE(m_result.calls, 0);
        QVERIFY(!dismissed(editor));
    }

    void existingRecord_showsNoticesAndKeepsHistory()
    {
        const Manuscript record = recordWithFiles();
        QPointer<ManuscriptEditorController> editor =
            openEditor(record, false, {u"Marine Biology"_s, u"Cell"_s});
        // Entries 2 to 5 of the list: the two extra rows sit between "Journal" and "Corresponding
        // author", which are neighbours for a new paper.
        QCOMPARE(rowLabels(editor).mid(2, 4),
                 (QStringList{u"Journal"_s, u"Submission history"_s, u"Reusable files"_s,
                              u"Corresponding author"_s}));
        QCOMPARE(child<QLabel>(editor, u"carriedForwardNotice"_s)->text(),
                 u"2 submission file(s) carried forward: Supplementary / Other, Supplementary / "
                 u"Other. Save this resubmission, then use the Files button to open, replace, or "
                 u"add revised versions."_s);
        QLabel *journals = child<QLabel>(editor, u"previousJournalsNotice"_s);
        QCOMPARE(journals->text(), u"Previously submitted to: Marine Biology  →  Cell"_s);
        QVERIFY(journals->toolTip().startsWith(u"Quillory checks this list"_s));
        QCOMPARE(child<QLineEdit>(editor, u"reminderField"_s)->text(), u"30"_s);
        QCOMPARE(child<QComboBox>(editor, u"statusPopup"_s)->currentText(), u"Under Review"_s);
        QVERIFY(child<QCheckBox>(editor, u"revisionToggle"_s)->isChecked());
        QCOMPARE(child<QDateTimeEdit>(editor, u"revisionDate"_s)->date(), QDate(2026, 9, 30));

        // The record had a deadline of 30 September 2026; unticking the box must drop it from the
        // saved copy, not just hide the date.
        child<QCheckBox>(editor, u"revisionToggle"_s)->setChecked(false);
        child<QComboBox>(editor, u"statusPopup"_s)->setCurrentText(u"Accepted"_s);
        // Unlike the title, notes are kept character for character, including outer spaces and the
        // line break.
        child<QPlainTextEdit>(editor, u"notes"_s)->setPlainText(u"  two\nlines "_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_result.calls, 1);
        QVERIFY(!m_result.isNew);
        QVERIFY(!m_result.manuscript.revisionDeadline);
        QCOMPARE(m_result.manuscript.currentStatus, ManuscriptStatus::accepted);
        // The status went from under review to accepted, yet the history must equal the original
        // single entry: saving the editor does not append a status change.
        QCOMPARE(m_result.manuscript.history, record.history);
        QCOMPARE(m_result.manuscript.notes, u"  two\nlines "_s);
        QCOMPARE(m_result.manuscript.submissionDate, record.submissionDate);
        QCOMPARE(m_result.manuscript.attachments, record.attachments);
        QCOMPARE(m_result.manuscript.id, record.id);
        QVERIFY(dismissed(editor));
    }

    void revisionToggleOn_savesTodayWhenRecordHadNone()
    {
        Manuscript record;
        record.title = u"Vents"_s;
        QPointer<ManuscriptEditorController> editor = openEditor(record, false);
        child<QCheckBox>(editor, u"revisionToggle"_s)->setChecked(true);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_result.calls, 1);
        QVERIFY(m_result.manuscript.revisionDeadline);
        // Only the local day is compared, after conversion to local time, so the check does not
        // depend on the time of day or time zone stored with the deadline.
        QCOMPARE(m_result.manuscript.revisionDeadline->toLocalTime().date(), QDate(2026, 6, 15));
    }

    void cancel_discardsEdits()
    {
        QPointer<ManuscriptEditorController> editor = openEditor(recordWithFiles(), false);
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"Changed"_s);
        buttonTitled(editor, u"Cancel"_s)->click();
        QCOMPARE(m_result.calls, 0);
        QVERIFY(dismissed(editor));
    }

    void statusDialog_preselectsAndPassesValues()
    {
        Manuscript record = recordWithFiles();
        int calls = 0;
        ManuscriptStatus status = ManuscriptStatus::draft;
        QDateTime date;
        // A non-empty starting value proves that the callback really passed an empty note; with an
        // empty start the comparison would hold even if the note were never assigned.
        QString note = u"unset"_s;
        // The callback writes to this function's locals by reference, so it is valid only while
        // the function runs.
        auto *dialog = new StatusUpdateController(
            record, [&](ManuscriptStatus s, const QDateTime &d, const QString &n) {
                ++calls;
                status = s;
                date = d;
                note = n;
            });
        // Needed beside the raw pointer, which must not be used once the save has destroyed the
        // dialog.
        QPointer<QDialog> guard(dialog);
        Platform::sheets().present(dialog, m_mainWindow.get());
        QCOMPARE(child<QComboBox>(dialog, u"popup"_s)->currentText(), u"Under Review"_s);
        QCOMPARE(child<QLineEdit>(dialog, u"note"_s)->placeholderText(), u"Optional note"_s);
        // Return in the note field saves the unchanged dialog.
        QLineEdit *noteField = child<QLineEdit>(dialog, u"note"_s);
        noteField->setFocus();
        QTest::keyClick(noteField, Qt::Key_Return);
        QCOMPARE(calls, 1);
        QCOMPARE(status, ManuscriptStatus::underReview);
        // The untouched date field delivers the clock's full moment, time included.
        QCOMPARE(date, localMoment(2026, 6, 15, 10, 30));
        QCOMPARE(note, QString());
        QVERIFY(dismissed(guard));
    }

    void statusDialog_backdatedDecisionWithNote()
    {
        int calls = 0;
        ManuscriptStatus status = ManuscriptStatus::draft;
        QDateTime date;
        QString note;
        auto *dialog = new StatusUpdateController(
            recordWithFiles(), [&](ManuscriptStatus s, const QDateTime &d, const QString &n) {
                ++calls;
                status = s;
                date = d;
                note = n;
            });
        Platform::sheets().present(dialog, m_mainWindow.get());
        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(u"Rejected"_s);
        // setDate replaces the day and keeps the time of day, so 15 June 10:30 becomes 8 June
        // 10:30, the value expected below.
        child<QDateTimeEdit>(dialog, u"date"_s)->setDate(QDate(2026, 6, 8));
        child<QLineEdit>(dialog, u"note"_s)->setText(u" desk reject "_s);
        buttonTitled(dialog, u"Save Update"_s)->click();
        QCOMPARE(calls, 1);
        QCOMPARE(status, ManuscriptStatus::rejected);
        QCOMPARE(date, localMoment(2026, 6, 8, 10, 30));
        // The note is passed on with its outer spaces intact.
        QCOMPARE(note, u" desk reject "_s);
    }

    void statusDialog_cancelPassesNothing()
    {
        int calls = 0;
        auto *dialog =
            new StatusUpdateController(recordWithFiles(), [&](ManuscriptStatus, const QDateTime &,
                                                              const QString &) { ++calls; });
        QPointer<QDialog> guard(dialog);
        Platform::sheets().present(dialog, m_mainWindow.get());
        buttonTitled(dialog, u"Cancel"_s)->click();
        QCOMPARE(calls, 0);
        QVERIFY(dismissed(guard));
    }
};

// Supplies a main that creates the application object widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestEditorDialogs)
#include "tst_editor_dialogs.moc"
