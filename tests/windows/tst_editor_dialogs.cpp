/*
 * Drives the manuscript editor, the status update dialog and the date field inside them with key
 * presses, clicks and widget setters, then checks what reaches their save callbacks. A dialog test
 * presents its dialog as a sheet on the main window that init() builds, queues the alert answers
 * it will need, and clicks a button. Ordinary editor saves land in m_result, while a new paper
 * that joins a kept one lands in m_resubmitted, so the two call counts show which route a save
 * took. The fixed clock makes 15 June 2026, 10:30 the "now" behind expected defaults. The date
 * field tests use DateForm, a small window of their own, in place of a sheet.
 */
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/DatePicker.h"
#include "windows/ManuscriptEditorDialog.h"
#include "windows/StatusUpdateDialog.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// What the editor's save callback last received. `calls` has to be checked first: the blank
// manuscript and the false flag are also what is here when nothing was saved.
struct EditorResult
{
    int calls = 0;
    Manuscript manuscript{Manuscript::Blank{}};
    bool isNew = false;
};

// The same for the resubmission callback, kept apart so that a test can show the ordinary one did
// not run as well.
struct ResubmitResult
{
    int calls = 0;
    Manuscript manuscript{Manuscript::Blank{}};
    // The id of the kept paper to withdraw; empty when the resubmission withdraws nothing.
    std::optional<QUuid> withdrawing;
};

// The texts of the form's first column, top to bottom.
QStringList rowLabels(QWidget *editor)
{
    // The grid is looked up by object name and used unchecked, so the editor must keep a layout
    // called "form".
    auto *form = editor->findChild<QGridLayout *>(u"form"_s);
    QStringList labels;
    // rowCount() covers the grid's empty rows too, and itemAtPosition() returns null for a cell
    // that holds nothing.
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *item = form->itemAtPosition(row, 0);
        if (!item)
            continue;
        // A row is named by a label or by its own check box, as "Has revision deadline" is.
        // Whatever else stands in the column adds no entry. Visibility is not looked at, so a
        // hidden row would still be listed.
        if (auto *label = qobject_cast<QLabel *>(item->widget()))
            labels.append(label->text());
        else if (auto *box = qobject_cast<QCheckBox *>(item->widget()))
            labels.append(box->text());
    }
    return labels;
}

// A date field between two others, as in a form, with a Save button it holds back.
struct DateForm
{
    // Declared first because members are initialised in order and the widgets below take it as
    // their parent. As their parent it also deletes them.
    QWidget window;
    // Creation order is Qt's default tab order, which is what makes Tab lead from here into the
    // picker and from the picker to `after`.
    QLineEdit *before = new QLineEdit(&window);
    // Starts on a readable day that no typed sample uses, so a field that quietly kept its old
    // value would be noticed.
    DatePicker *picker = makeDatePicker(localMoment(2026, 6, 15, 10, 30), &window);
    QLineEdit *after = new QLineEdit(&window);
    QPushButton *save = new QPushButton(u"Save"_s, &window);

    DateForm()
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(before);
        column->addWidget(picker);
        column->addWidget(after);
        column->addWidget(save);
        // Ties the button's enabled state to the picker; the tests read save->isEnabled() to see
        // whether a date is holding it back.
        holdSaveForUnreadableDates(save, {picker});
    }

    // Returns false if the window never becomes active. Keyboard focus depends on that, so callers
    // verify the result before they type.
    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    // Tab into the field from the one before it and type `keys` over what the field held.
    void tabInAndType(const QString &keys)
    {
        // Arriving by Tab selects a line edit's whole text, so the first key replaces the old
        // date. Setting the focus directly would not give that selection.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // The keys go to whichever widget Tab reached. focusWidget() is null without an active
        // window, so show() must have succeeded first.
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
};

// The sample paper most tests start from. Several depend on its details: under review, a deadline
// on 30 September, one history entry and two files of the same type. A change here has to be
// checked against them.
Manuscript recordWithFiles()
{
    Manuscript m;
    m.title = u"Deep Sea Vents"_s;
    m.journal = u"Ocean Letters"_s;
    // Counts as still under consideration, so resubmitting this paper raises the withdrawal
    // question. A test that wants no such question sets a decided status.
    m.currentStatus = ManuscriptStatus::underReview;
    m.revisionDeadline = localMoment(2026, 9, 30);
    m.reminderDays = 30;
    m.history = {StatusHistoryEntry(ManuscriptStatus::submitted, localMoment(2026, 3, 1),
                                    u"Initial status"_s)};
    // The field is optional: a paper with no list at all is told apart from one with files, and
    // the "Add as New Paper" test relies on that.
    m.attachments = QList<ManuscriptAttachment>{
        ManuscriptAttachment(AttachmentType::supplementary, u"data.zip"_s, u"p/1"_s),
        ManuscriptAttachment(AttachmentType::supplementary, u"code.zip"_s, u"p/2"_s)};
    return m;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of its data
// table, so rows share no window, alerts or results. A slot whose name ends in _data fills the
// table for the function of the same name and is not run as a test itself.
class TestEditorDialogs : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_mainWindow;
    // Its alerts take the answers queued with pressNext() and record what was shown. The record
    // grows over a whole test, so counts and back() cover all the clicks made so far.
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<FixedClock> m_clock;
    EditorResult m_result;
    ResubmitResult m_resubmitted;
    // The titles the editor asked about, in order. An empty list proves that a save was stopped
    // before the lookup.
    QStringList m_lookedUp;

    // A new paper's editor that knows one kept paper, found by its exact title.
    QPointer<ManuscriptEditorDialog> openNewPaper(const Manuscript &kept,
                                                  const QStringList &journals)
    {
        // Opened as a new paper through openEditor(), so a save that does not join the kept paper
        // still arrives in m_result.
        QPointer<ManuscriptEditorDialog> editor = openEditor(std::nullopt, true);
        // The paper and its journals are captured by value because the editor calls back long
        // after this function has returned.
        editor->offerResubmission(
            [this, kept, journals](
                const QString &title) -> std::optional<ManuscriptEditorDialog::ExistingPaper> {
                m_lookedUp.append(title);
                // The comparison is exact, so a title that differs in case or spacing counts as
                // unknown.
                if (title != kept.title)
                    return std::nullopt;
                return ManuscriptEditorDialog::ExistingPaper{kept, journals};
            },
            [this](const Manuscript &saved, const std::optional<QUuid> &withdrawing) {
                ++m_resubmitted.calls;
                m_resubmitted.manuscript = saved;
                m_resubmitted.withdrawing = withdrawing;
            });
        return editor;
    }

    // Sets the texts directly, without focus or key events; the tests that are about typing send
    // keys instead.
    void typeNewPaper(QWidget *editor, const QString &title, const QString &journal)
    {
        child<QLineEdit>(editor, u"titleField"_s)->setText(title);
        child<QLineEdit>(editor, u"journalField"_s)->setText(journal);
    }

    // Passing no manuscript opens an empty form. `journals` are those the work already went to,
    // which feed both the history notice and the duplicate check.
    QPointer<ManuscriptEditorDialog> openEditor(std::optional<Manuscript> m, bool isNew,
                                                QStringList journals = {})
    {
        // Held by a plain pointer just until it is presented. Callers get a QPointer, which turns
        // null once the sheet is deleted.
        auto *editor = new ManuscriptEditorDialog(std::move(m), isNew, std::move(journals),
                                                  [this](const Manuscript &saved, bool n) {
                                                      ++m_result.calls;
                                                      m_result.manuscript = saved;
                                                      m_result.isNew = n;
                                                  });
        Platform::sheets().present(editor, m_mainWindow.get());
        return editor;
    }

    // True once the dialog has really been deleted, so its negation shows that a sheet is still
    // open. After a true result the pointer is null, which is why tests finish with the dialog's
    // widgets first.
    template<typename T>
    static bool dismissed(const QPointer<T> &dialog)
    {
        // A deleteLater() waits for the event loop, which a test does not return to by itself. The
        // null receiver delivers the pending deletions of all objects now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }

private Q_SLOTS:
    void init()
    {
        m_mainWindow = std::make_unique<QWidget>();
        m_mainWindow->resize(900, 700);
        m_mainWindow->show();
        // Must precede any dialog, since the sheets are presented on this window.
        Platform::setMainWindow(m_mainWindow.get());
        m_platform = std::make_unique<FakePlatform>();
        // In place before a test opens a dialog, because the date defaults and the creation time
        // are read from it.
        m_clock = std::make_unique<FixedClock>(localMoment(2026, 6, 15, 10, 30));
        // The fixture object lives through the whole run, so the counters would otherwise carry
        // over from the previous test or row.
        m_result = {};
        m_resubmitted = {};
        m_lookedUp.clear();
    }

    void cleanup()
    {
        // Tests that end with a refused save, or never press Save, leave their sheet open; it is
        // closed here.
        for (QWidget *sheet : Platform::sheets().presented())
            Platform::sheets().dismiss(sheet);
        // The sheets are deleted while the fake platform, the clock and their parent window still
        // exist. Left pending, the deletions would run after those had gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_platform.reset();
        m_clock.reset();
        // Cleared before the window is destroyed so that Platform does not keep a pointer to a
        // dead widget.
        Platform::setMainWindow(nullptr);
        m_mainWindow.reset();
    }

    // Checks the defaults of an untouched form first, then fills in a few fields and saves from
    // the keyboard.
    void newPaper_startsBlankAndReturnSavesOneInitialEntry()
    {
        QPointer<ManuscriptEditorDialog> editor = openEditor(std::nullopt, true);
        QCOMPARE(editor->windowModality(), Qt::WindowModal);
        QCOMPARE(child<QLabel>(editor, u"heading"_s)->text(), u"New Manuscript"_s);
        QCOMPARE(child<QComboBox>(editor, u"statusPopup"_s)->currentText(), u"Submitted"_s);
        QCOMPARE(child<QComboBox>(editor, u"statusPopup"_s)->count(), 11);
        QVERIFY(!child<QCheckBox>(editor, u"revisionToggle"_s)->isChecked());
        QVERIFY(child<QLineEdit>(editor, u"reminderField"_s)->text().isEmpty());
        QVERIFY(
            child<QLineEdit>(editor, u"groupField"_s)->placeholderText().startsWith(u"e.g. "_s));
        QCOMPARE(child<DatePicker>(editor, u"submitted"_s)->date(), QDate(2026, 6, 15));
        // The deadline picker already shows today although its check box is off. That day must not
        // be saved, which the missing revisionDeadline confirms below.
        QCOMPARE(child<DatePicker>(editor, u"revisionDate"_s)->date(), QDate(2026, 6, 15));
        // The whole list is compared, so this also proves that a paper without earlier journals or
        // files gets no "Submission history" or "Reusable files" row.
        QCOMPARE(rowLabels(editor),
                 (QStringList{u"Paper title"_s, u"Group / Label"_s, u"Journal"_s,
                              u"Corresponding author"_s, u"Manuscript ID"_s, u"Status"_s,
                              u"Submission date"_s, u"Journal URL"_s, u"DOI"_s,
                              u"Reminder after days"_s, u"Has revision deadline"_s, u"Notes"_s}));

        QLineEdit *title = child<QLineEdit>(editor, u"titleField"_s);
        title->setFocus();
        // The outer spaces are there to be trimmed: the saved title is "Tidal Mixing".
        QTest::keyClicks(title, u"  Tidal Mixing  "_s);
        QTest::keyClicks(child<QLineEdit>(editor, u"reminderField"_s), u"14"_s);
        child<QComboBox>(editor, u"statusPopup"_s)->setCurrentText(u"Draft"_s);
        // Return in a text field has to act as Save, so no button is clicked here.
        QTest::keyClick(title, Qt::Key_Return);

        // The journal was never filled in and no alert answer was queued: a missing journal does
        // not stop a save.
        QCOMPARE(m_result.calls, 1);
        QVERIFY(m_result.isNew);
        QCOMPARE(m_result.manuscript.title, u"Tidal Mixing"_s);
        QCOMPARE(m_result.manuscript.reminderDays, std::optional<qint64>(14));
        QCOMPARE(m_result.manuscript.currentStatus, ManuscriptStatus::draft);
        QVERIFY(!m_result.manuscript.revisionDeadline);
        // The single entry takes the status chosen at the time of saving, Draft, and not the
        // Submitted the form opened with. Its date is the submission date.
        QCOMPARE(m_result.manuscript.history.size(), 1);
        QCOMPARE(m_result.manuscript.history.front().note, u"Initial status"_s);
        QCOMPARE(m_result.manuscript.history.front().status, ManuscriptStatus::draft);
        QCOMPARE(m_result.manuscript.history.front().date, m_result.manuscript.submissionDate);
        QCOMPARE(m_result.manuscript.createdAt, localMoment(2026, 6, 15, 10, 30));
        QVERIFY(dismissed(editor));
    }

    // Three spaces count as no title. The journal is filled in so that the test can see the
    // refusal leaves other input alone.
    void blankTitle_isRefusedAndSheetStaysOpen()
    {
        QPointer<ManuscriptEditorDialog> editor = openEditor(std::nullopt, true);
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"   "_s);
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Cell"_s);
        // Answers are queued before the click because the alert is raised and answered while
        // click() is still running.
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Title required"_s);
        QCOMPARE(m_platform->alerts.shown().front().message,
                 u"Please enter the manuscript title."_s);
        QCOMPARE(m_platform->alerts.shown().front().style, AlertStyle::plain);
        QCOMPARE(m_result.calls, 0);
        // Pending deletions are flushed by this check, so a sheet that had closed and was merely
        // waiting to be deleted would not pass as open.
        QVERIFY(!dismissed(editor));
        QVERIFY(editor->isVisible());
        QCOMPARE(child<QLineEdit>(editor, u"journalField"_s)->text(), u"Cell"_s);
    }

    // The record's own journal is Ocean Letters, and it is changed to the other one on the list. "
    // marine biology " matches "Marine Biology", so outer spaces and case are ignored when
    // journals are compared.
    void usedJournal_isRefusedWithTheListOfJournals()
    {
        const Manuscript record = recordWithFiles();
        QPointer<ManuscriptEditorDialog> editor =
            openEditor(record, false, {u"Ocean Letters"_s, u"Marine Biology"_s});
        QCOMPARE(child<QLabel>(editor, u"heading"_s)->text(), u"Edit Manuscript"_s);
        child<QLineEdit>(editor, u"journalField"_s)->setText(u" marine biology "_s);
        m_platform->alerts.pressNext(u"Cancel"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &alert = m_platform->alerts.shown().front();
        QCOMPARE(alert.title, u"Journal already used for this paper"_s);
        QCOMPARE(alert.message,
                 u"This manuscript was already submitted to “Marine Biology”.\n\nPrevious "
                 u"journals:\n• Ocean Letters\n• Marine Biology\n\nChoose a different journal to "
                 u"avoid an accidental duplicate submission."_s);
        QCOMPARE(alert.style, AlertStyle::warning);
        QCOMPARE(alert.buttons, (QStringList{u"Save Anyway"_s, u"Cancel"_s}));
        // An index into the buttons counted from 0, so the default is "Cancel" and a stray Return
        // does not save the duplicate.
        QCOMPARE(alert.defaultButton, 1);
        QCOMPARE(m_result.calls, 0);
        QVERIFY(!dismissed(editor));

        // Cancelling left nothing remembered: the next Save asks the same question again and needs
        // its own answer.
        m_platform->alerts.pressNext(u"Save Anyway"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_result.calls, 1);
        // The text is trimmed but keeps the case that was typed; the listed spelling "Marine
        // Biology" is not substituted.
        QCOMPARE(m_result.manuscript.journal, u"marine biology"_s);
        // An edit's history is the store's business: the editor adds no note to it.
        QCOMPARE(m_result.manuscript.history, record.history);
    }

    // A work may go back to a journal that rejected it: the resubmission says so in its history.
    void usedJournal_resubmittedAnyway_saysSoInTheHistory()
    {
        Manuscript next = recordWithFiles();
        // Shaped like a fresh resubmission: the details are kept, while the journal and history
        // start empty. The one entry found after saving is therefore the editor's own.
        next.journal.clear();
        next.history.clear();
        QPointer<ManuscriptEditorDialog> editor = openEditor(next, true, {u"Ocean Letters"_s});
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Ocean Letters"_s);
        m_platform->alerts.pressNext(u"Resubmit Anyway"_s);
        buttonTitled(editor, u"Save"_s)->click();
        // A new submission offers "Resubmit Anyway" where an edit offers "Save Anyway", because
        // the answer also changes the history note.
        QCOMPARE(m_platform->alerts.shown().front().buttons,
                 (QStringList{u"Resubmit Anyway"_s, u"Cancel"_s}));
        QCOMPARE(m_result.calls, 1);
        QVERIFY(m_result.isNew);
        QCOMPARE(m_result.manuscript.journal, u"Ocean Letters"_s);
        QCOMPARE(m_result.manuscript.history.size(), 1);
        QCOMPARE(m_result.manuscript.history.front().note,
                 u"Initial status: resubmitted to the same journal"_s);
        QVERIFY(dismissed(editor));
    }

    // An edit that leaves a journal the work went to before is not asked about again.
    void editKeepingAUsedJournal_savesWithoutAsking()
    {
        // Ocean Letters is both the record's journal and on the list of used ones, yet it is left
        // untouched. The duplicate check is about a change of journal, so editing the title alone
        // must raise no alert.
        Manuscript record = recordWithFiles();
        QPointer<ManuscriptEditorDialog> editor =
            openEditor(record, false, {u"Ocean Letters"_s, u"Cell"_s});
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"Deep Sea Vents II"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QVERIFY(m_platform->alerts.shown().isEmpty());
        QCOMPARE(m_result.calls, 1);
    }

    // Reads a filled record back from the form, then changes some fields and checks that those
    // changes and nothing else come through the save.
    void existingRecord_showsNoticesAndKeepsHistory()
    {
        const Manuscript record = recordWithFiles();
        QPointer<ManuscriptEditorDialog> editor =
            openEditor(record, false, {u"Marine Biology"_s, u"Cell"_s});
        // An edited record just has its files: nothing is carried forward into it.
        QCOMPARE(rowLabels(editor).mid(2, 3),
                 (QStringList{u"Journal"_s, u"Submission history"_s, u"Corresponding author"_s}));
        // Uses findChild() directly because the notice is expected to be absent, even though this
        // record has two files.
        QVERIFY(!editor->findChild<QLabel *>(u"carriedForwardNotice"_s));
        QLabel *journals = child<QLabel>(editor, u"previousJournalsNotice"_s);
        // The earlier journals are joined in the order they were passed in, and the record's
        // current journal is not among them here.
        QCOMPARE(journals->text(), u"Previously submitted to: Marine Biology  →  Cell"_s);
        QVERIFY(journals->toolTip().startsWith(u"Quillory checks this list"_s));
        QCOMPARE(child<QLineEdit>(editor, u"reminderField"_s)->text(), u"30"_s);
        QCOMPARE(child<QComboBox>(editor, u"statusPopup"_s)->currentText(), u"Under Review"_s);
        QVERIFY(child<QCheckBox>(editor, u"revisionToggle"_s)->isChecked());
        QCOMPARE(child<DatePicker>(editor, u"revisionDate"_s)->date(), QDate(2026, 9, 30));

        // Unticking has to drop the stored deadline, although the picker still holds 30 September.
        child<QCheckBox>(editor, u"revisionToggle"_s)->setChecked(false);
        child<QComboBox>(editor, u"statusPopup"_s)->setCurrentText(u"Accepted"_s);
        // Notes are free text: the spaces and the line break must survive, unlike the title and
        // journal, which are trimmed.
        child<QPlainTextEdit>(editor, u"notes"_s)->setPlainText(u"  two\nlines "_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_result.calls, 1);
        QVERIFY(!m_result.isNew);
        QVERIFY(!m_result.manuscript.revisionDeadline);
        QCOMPARE(m_result.manuscript.currentStatus, ManuscriptStatus::accepted);
        // The status went from Under Review to Accepted, and even so the editor leaves the history
        // as it was.
        QCOMPARE(m_result.manuscript.history, record.history);
        QCOMPARE(m_result.manuscript.notes, u"  two\nlines "_s);
        // Values the form was not asked to change come back as loaded. The same id is what makes
        // this an update of the record and not a second one.
        QCOMPARE(m_result.manuscript.submissionDate, record.submissionDate);
        QCOMPARE(m_result.manuscript.attachments, record.attachments);
        QCOMPARE(m_result.manuscript.id, record.id);
        QVERIFY(dismissed(editor));
    }

    void resubmission_showsTheFilesItCarriesForward()
    {
        Manuscript next = recordWithFiles();
        // Leaves one file, which is the case for the singular "1 submission file".
        next.attachments->removeLast();
        QPointer<ManuscriptEditorDialog> editor = openEditor(next, true, {u"Cell"_s});
        // Skips the title and group rows. The files row appears between the history and the author
        // because this is a new submission that already has attachments.
        QCOMPARE(rowLabels(editor).mid(2, 4),
                 (QStringList{u"Journal"_s, u"Submission history"_s, u"Reusable files"_s,
                              u"Corresponding author"_s}));
        QCOMPARE(child<QLabel>(editor, u"carriedForwardNotice"_s)->text(),
                 u"1 submission file carried forward: Supplementary / Other. Save this "
                 u"resubmission, then use the Files button to open, replace, or add revised "
                 u"versions."_s);
    }

    // A new paper named like a kept one: "Add as New Paper" saves an unrelated work, "Cancel"
    // keeps the form open, and another title asks nothing.
    void newPaper_titleOfAKeptPaper_isOffered_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("answer"); // empty: nothing is asked
        // Serves as the expected number of saves, 0 or 1, and also as whether the sheet should
        // have closed.
        QTest::addColumn<int>("saved");
        QTest::newRow("add as new") << u"Deep Sea Vents"_s << u"Add as New Paper"_s << 1;
        QTest::newRow("cancel") << u"Deep Sea Vents"_s << u"Cancel"_s << 0;
        QTest::newRow("other title") << u"Shallow Vents"_s << QString() << 1;
    }
    // The journal typed is the kept paper's own, so the duplicate check would have something to
    // find if the paper were treated as the same work.
    void newPaper_titleOfAKeptPaper_isOffered()
    {
        QFETCH(QString, title);
        QFETCH(QString, answer);
        QFETCH(int, saved);
        const Manuscript kept = recordWithFiles();
        QPointer<ManuscriptEditorDialog> editor = openNewPaper(kept, {u"Ocean Letters"_s});
        typeNewPaper(editor, title, u"Ocean Letters"_s);
        if (!answer.isEmpty())
            m_platform->alerts.pressNext(answer);
        buttonTitled(editor, u"Save"_s)->click();
        // At most one alert: "Add as New Paper" is not followed by the journal question, since an
        // unrelated work may use the same journal.
        QCOMPARE(m_platform->alerts.shown().size(), answer.isEmpty() ? 0 : 1);
        // Guarded because front() needs an alert to exist, and the "other title" row shows none.
        // The index counts from 0, so the default is the third button.
        if (!answer.isEmpty())
            QCOMPARE(m_platform->alerts.shown().front().defaultButton, 2);
        QCOMPARE(m_result.calls, saved);
        QCOMPARE(m_resubmitted.calls, 0);
        QCOMPARE(dismissed(editor), saved == 1);
        if (saved) {
            // A different work id and no attachments show that nothing was taken over from the
            // kept paper despite the equal title.
            QVERIFY(m_result.manuscript.workID != kept.workID);
            QVERIFY(!m_result.manuscript.attachments);
        }
    }

    // "Resubmit" makes it the kept paper's next submission: the withdrawal of the one still under
    // consideration is asked first, then the journal guard runs on the kept paper's journals.
    void newPaper_resubmittingAKeptPaper_joinsItsWork()
    {
        // Save is clicked three times, each getting one alert further: cancelled at the
        // withdrawal, cancelled at the journal check, then accepted.
        const Manuscript kept = recordWithFiles(); // under review
        QPointer<ManuscriptEditorDialog> editor = openNewPaper(kept, {u"Ocean Letters"_s});
        typeNewPaper(editor, u"Deep Sea Vents"_s, u" ocean letters"_s);
        // The first answer goes to the question about the title and the second to the withdrawal,
        // so this click accounts for two alerts.
        m_platform->alerts.pressNext(u"Resubmit"_s);
        m_platform->alerts.pressNext(u"Cancel"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().back().title, u"Withdraw “Deep Sea Vents”?"_s);
        // The editor starts over on each Save, so the first two questions come back before the
        // journal check adds a third. That makes 2 + 3 = 5 alerts in all.
        m_platform->alerts.pressNext(u"Resubmit"_s);
        m_platform->alerts.pressNext(u"Withdraw and Resubmit"_s);
        m_platform->alerts.pressNext(u"Cancel"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 5);
        QCOMPARE(m_platform->alerts.shown().back().title, u"Journal already used for this paper"_s);
        // The sum is zero only if neither callback has run, so agreeing to the withdrawal does
        // nothing while a later question is cancelled.
        QCOMPARE(m_result.calls + m_resubmitted.calls, 0);
        QVERIFY(!dismissed(editor));

        // Cell is not among the kept paper's journals, so the third question falls away and two
        // answers are enough.
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Cell"_s);
        m_platform->alerts.pressNext(u"Resubmit"_s);
        m_platform->alerts.pressNext(u"Withdraw and Resubmit"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_result.calls, 0);
        QCOMPARE(m_resubmitted.calls, 1);
        // The withdrawal is handed to the callback as an id together with the new submission, so
        // both arrive in a single call.
        QCOMPARE(m_resubmitted.withdrawing, std::optional(kept.id));
        const Manuscript &saved = m_resubmitted.manuscript;
        // A resubmission is a record of its own, with a new id, tied to the earlier one by the
        // shared work id. The kept paper's files come along with it.
        QVERIFY(saved.id != kept.id);
        QCOMPARE(saved.workID, kept.workID);
        QCOMPARE(saved.journal, u"Cell"_s);
        QCOMPARE(saved.attachments, kept.attachments);
        QCOMPARE(saved.history.size(), 1);
        // The plain note, because the journal is a new one; the wording about the same journal
        // belongs to a repeated journal.
        QCOMPARE(saved.history.front().note, u"Initial status"_s);
        QVERIFY(dismissed(editor));
    }

    void newPaper_resubmittingADecidedPaper_withdrawsNothing()
    {
        Manuscript kept = recordWithFiles();
        // A rejected paper is no longer under consideration, so the withdrawal question is
        // skipped. Two alerts remain: the one about the title and the one about the journal.
        kept.currentStatus = ManuscriptStatus::rejected;
        QPointer<ManuscriptEditorDialog> editor = openNewPaper(kept, {u"Ocean Letters"_s});
        typeNewPaper(editor, u"Deep Sea Vents"_s, u"Ocean Letters"_s);
        m_platform->alerts.pressNext(u"Resubmit"_s);
        m_platform->alerts.pressNext(u"Resubmit Anyway"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        QCOMPARE(m_resubmitted.calls, 1);
        QVERIFY(!m_resubmitted.withdrawing);
        QCOMPARE(m_resubmitted.manuscript.history.front().note,
                 u"Initial status: resubmitted to the same journal"_s);
    }

    // The blank title is rejected ahead of the lookup, so the callback is never asked about an
    // empty name.
    void newPaper_blankTitle_isRefusedBeforeAnyLookup()
    {
        QPointer<ManuscriptEditorDialog> editor =
            openNewPaper(recordWithFiles(), {u"Ocean Letters"_s});
        typeNewPaper(editor, u"  "_s, u"Cell"_s);
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().front().title, u"Title required"_s);
        QVERIFY(m_lookedUp.isEmpty());
    }

    // The record has no deadline, so ticking the box takes the day the picker already shows, which
    // is the clock's today.
    void revisionToggleOn_savesTodayWhenRecordHadNone()
    {
        Manuscript record;
        record.title = u"Vents"_s;
        QPointer<ManuscriptEditorDialog> editor = openEditor(record, false);
        child<QCheckBox>(editor, u"revisionToggle"_s)->setChecked(true);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_result.calls, 1);
        QVERIFY(m_result.manuscript.revisionDeadline);
        // Converted to local time before taking the day, since the same moment can fall on another
        // date in a different time zone.
        QCOMPARE(m_result.manuscript.revisionDeadline->toLocalTime().date(), QDate(2026, 6, 15));
    }

    // Covers the flag switched on, switched off and left as it was; the last row is the one where
    // the form must report no changes.
    void privateBox_showsAndSavesWhetherThePaperIsKeptOutOfLabViews_data()
    {
        QTest::addColumn<bool>("wasPrivate");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("made private") << false << true;
        QTest::newRow("made shared again") << true << false;
        QTest::newRow("left private") << true << true;
    }

    void privateBox_showsAndSavesWhetherThePaperIsKeptOutOfLabViews()
    {
        QFETCH(bool, wasPrivate);
        QFETCH(bool, ticked);
        Manuscript record;
        record.title = u"Vents"_s;
        record.isPrivate = wasPrivate;
        QPointer<ManuscriptEditorDialog> editor = openEditor(record, false);
        auto *box = child<QCheckBox>(editor, u"privateToggle"_s);
        QCOMPARE(box->text(), u"Private (not shown in a lab view)"_s);
        QCOMPARE(box->isChecked(), wasPrivate);
        box->setChecked(ticked);
        // A change is expected exactly when the box ends up different from the loaded record:
        // false for "left private", true for the other two rows.
        QCOMPARE(editor->hasChanges(), wasPrivate != ticked);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_result.calls, 1);
        QCOMPARE(m_result.manuscript.isPrivate, ticked);
    }

    // No alert answer is queued, so Cancel has to close a changed form without asking.
    void cancel_discardsEdits()
    {
        QPointer<ManuscriptEditorDialog> editor = openEditor(recordWithFiles(), false);
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"Changed"_s);
        buttonTitled(editor, u"Cancel"_s)->click();
        QCOMPARE(m_result.calls, 0);
        QVERIFY(dismissed(editor));
    }

    void statusDialog_preselectsAndPassesValues()
    {
        Manuscript record = recordWithFiles();
        int calls = 0;
        // Starts at a status the test does not expect, so a callback that left it alone would be
        // caught. The "unset" note does the same for the empty note.
        ManuscriptStatus status = ManuscriptStatus::draft;
        QDateTime date;
        QString note = u"unset"_s;
        auto *dialog = new StatusUpdateDialog(record, [&](const StatusUpdate &update) {
            ++calls;
            status = update.status;
            date = update.date;
            note = update.note;
        });
        // The raw pointer would dangle once the dialog is deleted; the guard turns null, and
        // dismissed() tests that.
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
        // The untouched date field passes on the clock's full moment, with its time of day and not
        // just the date.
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
        auto *dialog = new StatusUpdateDialog(recordWithFiles(), [&](const StatusUpdate &update) {
            ++calls;
            status = update.status;
            date = update.date;
            note = update.note;
        });
        Platform::sheets().present(dialog, m_mainWindow.get());
        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(u"Rejected"_s);
        // Sets the day alone. The time the dialog opened with stays, so the update carries 8 June
        // at 10:30.
        child<DatePicker>(dialog, u"date"_s)->setDate(QDate(2026, 6, 8));
        child<QLineEdit>(dialog, u"note"_s)->setText(u" desk reject "_s);
        buttonTitled(dialog, u"Save Update"_s)->click();
        QCOMPARE(calls, 1);
        QCOMPARE(status, ManuscriptStatus::rejected);
        QCOMPARE(date, localMoment(2026, 6, 8, 10, 30));
        // Unlike the editor's title and journal, the note reaches the callback with its outer
        // spaces.
        QCOMPARE(note, u" desk reject "_s);
    }

    // The readable rows all mean 1 September 2026, written in different ways. On leaving the field
    // they are rewritten in the locale's own form with a four-digit year, while refused text stays
    // as typed so that it can be corrected.
    void dateField_readsAWholeTypedDateOrMarksIt_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("read"); // invalid: refused
        QTest::addColumn<QString>("shownAfter");
        const QDate sep1(2026, 9, 1);
        QTest::newRow("US, leading zeros")
            << u"en_US"_s << u"09/01/2026"_s << sep1 << u"9/1/2026"_s;
        // Without separators the digits are split in the locale's order: 09 is the month, 01 the
        // day and 26 the year.
        QTest::newRow("US, six digits") << u"en_US"_s << u"090126"_s << sep1 << u"9/1/2026"_s;
        QTest::newRow("US, ISO") << u"en_US"_s << u"2026-09-01"_s << sep1 << u"9/1/2026"_s;
        QTest::newRow("GB, day first") << u"en_GB"_s << u"1/9/2026"_s << sep1 << u"01/09/2026"_s;
        QTest::newRow("DE, dots, short year")
            << u"de_DE"_s << u"1.9.26"_s << sep1 << u"01.09.2026"_s;
        QTest::newRow("US, no 31 February")
            << u"en_US"_s << u"02/31/2026"_s << QDate() << u"02/31/2026"_s;
        // There is no month 15, and the field must refuse the text instead of swapping day and
        // month to make it fit.
        QTest::newRow("US, day first") << u"en_US"_s << u"15/1/2027"_s << QDate() << u"15/1/2027"_s;
        // A real date, but outside the field's range, which ends on 31 December 2100.
        QTest::newRow("US, past 2100") << u"en_US"_s << u"1/1/2202"_s << QDate() << u"1/1/2202"_s;
        QTest::newRow("US, words") << u"en_US"_s << u"next week"_s << QDate() << u"next week"_s;
    }

    void dateField_readsAWholeTypedDateOrMarksIt()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, read);
        QFETCH(QString, shownAfter);
        DateForm form;
        // Set before typing, because the same digits mean different days under different locales:
        // 1/9/2026 is 1 September in en_GB.
        form.picker->setLocale(QLocale(locale));
        QVERIFY(form.show());
        // Created after the form is shown, so it records only the changes that typing causes.
        QSignalSpy changes(form.picker, &DatePicker::dateChanged);
        form.tabInAndType(typed);
        QCOMPARE(form.picker->date(), read);
        // What the field holds is either the day typed or none at all, never the day before.
        QCOMPARE(pickedMoment(*form.picker).isValid(), read.isValid());
        // Half-typed text may report changes of its own on the way, so the last report is the one
        // that must agree with the field.
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.last().first().toDate(), read);
        QCOMPARE(form.save->isEnabled(), read.isValid());
        // The mark sits on the inner line edit as a dynamic property, and it has to agree with the
        // state of the Save button.
        QCOMPARE(form.picker->lineEdit()->property("unreadable").toBool(), !read.isValid());
        auto *note = child<QLabel>(form.picker, u"dateNote"_s);
        QVERIFY(note->isVisible());
        QVERIFY(!note->text().isEmpty());
        QCOMPARE(form.picker->lineEdit()->toolTip(), note->text());
        // Leaving the field is what triggers the rewriting of the text, so `shownAfter` is checked
        // after this Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A single Tab reaches the next field, so the calendar button is not a stop on the way.
        QCOMPARE(QApplication::focusWidget(), form.after);
        QCOMPARE(form.picker->text(), shownAfter);
        // Checked again after leaving: tidying the text must not alter the date, nor give refused
        // text one.
        QCOMPARE(form.picker->date(), read);
    }

    void dateField_showsTheDayItReadInTheMediumStyle()
    {
        DateForm form;
        QVERIFY(form.show());
        form.tabInAndType(u"9/1/26"_s);
        QCOMPARE(child<QLabel>(form.picker, u"dateNote"_s)->text(), u"Sep 1, 2026"_s);
        // Putting the text right lifts the mark and lets Save go again.
        form.picker->lineEdit()->setText(u"9/31/26"_s);
        QVERIFY(!form.save->isEnabled());
        QVERIFY(child<QLabel>(form.picker, u"dateNote"_s)->text() != u"Sep 1, 2026"_s);
        // Position 4 in "9/31/26" is just after the 1. Backspace followed by "0" turns 31 into 30,
        // so one corrected digit makes the date readable again.
        form.picker->lineEdit()->setCursorPosition(4);
        QTest::keyClick(form.picker->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(form.picker->lineEdit(), u"0"_s);
        QCOMPARE(form.picker->date(), QDate(2026, 9, 30));
        QVERIFY(form.save->isEnabled());
        QVERIFY(!form.picker->lineEdit()->property("unreadable").toBool());
    }

    void dateField_emptyIsNoDateOnlyWhereTheFieldAllowsIt_data()
    {
        QTest::addColumn<bool>("acceptsEmpty");
        QTest::newRow("required") << false;
        QTest::newRow("optional") << true;
    }

    // An empty field never has a date; what the setting decides is whether that is acceptable, and
    // with it whether Save is held.
    void dateField_emptyIsNoDateOnlyWhereTheFieldAllowsIt()
    {
        QFETCH(bool, acceptsEmpty);
        DateForm form;
        form.picker->setAcceptsEmpty(acceptsEmpty);
        QVERIFY(form.show());
        // The space replaces the selected date and Backspace then removes the space, which leaves
        // the field truly empty.
        form.tabInAndType(u" "_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QVERIFY(form.picker->text().isEmpty());
        QVERIFY(!form.picker->date().isValid());
        QCOMPARE(form.picker->isAcceptable(), acceptsEmpty);
        QCOMPARE(form.save->isEnabled(), acceptsEmpty);
        // A field out of use holds nothing back.
        form.picker->setEnabled(false);
        QVERIFY(form.save->isEnabled());
        form.picker->setEnabled(true);
        QCOMPARE(form.save->isEnabled(), acceptsEmpty);
        // Hiding the field has the same effect as disabling it: a date the user cannot reach must
        // not block the form.
        form.picker->hide();
        QVERIFY(form.save->isEnabled());
    }

    void dateField_calendarPopsUpAndTheArrowsStepThePartAtTheCursor()
    {
        DateForm form;
        QVERIFY(form.show());
        form.picker->calendarButton()->click();
        QCalendarWidget *calendar = form.picker->calendarWidget();
        // Polls instead of checking once, since the popup may need the event loop before it is
        // visible; closing it below is treated the same way.
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 6, 15));
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 12, 31));
        // Only moves the selection. The Return sent to the calendar's inner view is what picks the
        // day and closes the popup.
        calendar->setSelectedDate(QDate(2026, 3, 4));
        QTest::keyClick(calendar->findChild<QAbstractItemView *>(), Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(form.picker->date(), QDate(2026, 3, 4));
        QCOMPARE(form.picker->text(), u"3/4/2026"_s);

        QLineEdit *text = form.picker->lineEdit();
        // The cursor decides which part a key steps. In "3/4/2026" position 0 is in the month, so
        // Up gives 4 April; position 2 is in the day, so Down gives 3 April; the end is in the
        // year, so Up gives 2027.
        text->setCursorPosition(0);
        QTest::keyClick(text, Qt::Key_Up);
        QCOMPARE(form.picker->date(), QDate(2026, 4, 4));
        text->setCursorPosition(2);
        QTest::keyClick(text, Qt::Key_Down);
        QCOMPARE(form.picker->date(), QDate(2026, 4, 3));
        text->setCursorPosition(int(text->text().size()));
        QTest::keyClick(text, Qt::Key_Up);
        QCOMPARE(form.picker->date(), QDate(2027, 4, 3));
    }

    void editor_submissionDateTypedAfterTabIsStoredAsTyped()
    {
        QPointer<ManuscriptEditorDialog> editor = openEditor(std::nullopt, true);
        // Tab moves focus only in an active window, so the sheet is activated before any key is
        // sent.
        QApplication::setActiveWindow(editor);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"Vents"_s);
        auto *status = child<QComboBox>(editor, u"statusPopup"_s);
        status->setFocus();
        QTest::keyClick(status, Qt::Key_Tab);
        auto *submitted = child<DatePicker>(editor, u"submitted"_s);
        // Confirms that Tab landed in the date's text before typing, since the keys below are sent
        // to that widget whether it has focus or not.
        QCOMPARE(QApplication::focusWidget(), submitted->lineEdit());
        QTest::keyClicks(submitted->lineEdit(), u"09/01/2026"_s);
        QTest::keyClick(submitted->lineEdit(), Qt::Key_Tab);
        QCOMPARE(submitted->text(), u"9/1/2026"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_result.calls, 1);
        // Typing replaces the day and leaves the time at the 10:30 the form opened with.
        QCOMPARE(m_result.manuscript.submissionDate, localMoment(2026, 9, 1, 10, 30));
        // value(0) yields a default entry if the history is empty, so the comparison fails cleanly
        // instead of reading past the end.
        QCOMPARE(m_result.manuscript.history.value(0).date, localMoment(2026, 9, 1, 10, 30));
    }

    void editor_unreadableDateHoldsSave()
    {
        QPointer<ManuscriptEditorDialog> editor = openEditor(recordWithFiles(), false);
        auto *submitted = child<DatePicker>(editor, u"submitted"_s);
        QPushButton *save = buttonTitled(editor, u"Save"_s);
        // The field was not entered by Tab here, so its text is selected by hand to have the
        // typing replace it.
        submitted->lineEdit()->selectAll();
        QTest::keyClicks(submitted->lineEdit(), u"2/30/2026"_s);
        QVERIFY(!save->isEnabled());
        // click() on a disabled button does nothing, so the callback count must stay at zero.
        save->click();
        QCOMPARE(m_result.calls, 0);
        submitted->lineEdit()->selectAll();
        QTest::keyClicks(submitted->lineEdit(), u"2/28/2026"_s);
        QVERIFY(save->isEnabled());
    }

    void statusDialog_deadlineTypedOverASelectionIsTakenWhole_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty optional stands for a deadline that was cleared on purpose.
        QTest::addColumn<std::optional<QDateTime>>("deadline");
        QTest::newRow("a date") << u"1/15/2027"_s
                                << std::optional<QDateTime>(localMoment(2027, 1, 15));
        QTest::newRow("emptied") << QString() << std::optional<QDateTime>();
    }

    void statusDialog_deadlineTypedOverASelectionIsTakenWhole()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QDateTime>, deadline);
        int deadlineCalls = 0;
        // Starts as a date no row expects. If the dialog passed no deadline at all, this value
        // would remain and neither row would match.
        std::optional<QDateTime> saved = utcMoment(2000, 1, 1);
        auto *dialog = new StatusUpdateDialog(recordWithFiles(), [&](const StatusUpdate &u) {
            ++deadlineCalls;
            // The deadline is an optional inside an optional: the outer one says whether the
            // update speaks about the deadline, the inner one holds the new date or, when empty,
            // removes it.
            if (u.deadline)
                saved = *u.deadline;
        });
        Platform::sheets().present(dialog, m_mainWindow.get());
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // The deadline takes part only for a status that asks for a revision, so one is chosen
        // before the field is used.
        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(u"Major Revision"_s);
        QVERIFY(dialog->deadlineToggle()->isChecked());
        QLineEdit *field = dialog->deadlinePicker()->lineEdit();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty string sends no keys, so the row for the emptied field has to delete the
        // selection itself.
        if (typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
        QVERIFY(buttonTitled(dialog, u"Save Update"_s)->isEnabled());
        buttonTitled(dialog, u"Save Update"_s)->click();
        QCOMPARE(deadlineCalls, 1);
        QCOMPARE(saved, deadline);
    }

    // The text 13/1/2027 stays unreadable throughout. Save is released first by unticking the
    // deadline and later by a status that needs none, and ticking the box again in between holds
    // it back once more.
    void statusDialog_unreadableDeadlineHoldsSaveOnlyWhileItIsInUse()
    {
        auto *dialog = new StatusUpdateDialog(recordWithFiles(), [](const StatusUpdate &) {});
        Platform::sheets().present(dialog, m_mainWindow.get());
        QPushButton *save = buttonTitled(dialog, u"Save Update"_s);
        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(u"Major Revision"_s);
        dialog->deadlinePicker()->lineEdit()->setText(u"13/1/2027"_s);
        QVERIFY(!save->isEnabled());
        dialog->deadlineToggle()->setChecked(false);
        QVERIFY(save->isEnabled());
        dialog->deadlineToggle()->setChecked(true);
        QVERIFY(!save->isEnabled());
        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(u"Accepted"_s);
        QVERIFY(save->isEnabled());
    }

    // The deadline goes with the update only when the chosen status asks for a revision.
    void statusDialog_passesTheDeadlineOfARevisionOnly_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("offered");
        QTest::newRow("same revision") << u"Major Revision"_s << true;
        QTest::newRow("other revision") << u"Minor Revision"_s << true;
        QTest::newRow("no revision") << u"Accepted"_s << false;
    }
    // The record starts at Major Revision, so the first row keeps its status, the second moves to
    // another revision and the third leaves revisions behind.
    void statusDialog_passesTheDeadlineOfARevisionOnly()
    {
        QFETCH(QString, status);
        QFETCH(bool, offered);
        Manuscript record = recordWithFiles();
        record.currentStatus = ManuscriptStatus::majorRevision;
        // Stays empty until the callback runs, which also shows that a save took place in the row
        // that passes no deadline.
        std::optional<StatusUpdate> passed;
        auto *dialog =
            new StatusUpdateDialog(record, [&](const StatusUpdate &update) { passed = update; });
        Platform::sheets().present(dialog, m_mainWindow.get());
        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(status);
        // Set in all three rows, including Accepted, to show that a date left in the picker is
        // dropped for a status without a revision.
        dialog->deadlinePicker()->setDate(QDate(2026, 10, 20));
        buttonTitled(dialog, u"Save Update"_s)->click();
        QVERIFY(passed);
        QCOMPARE(passed->deadline.has_value(), offered);
        if (offered) {
            // The outer optional was checked just above; this makes sure that it carries a date
            // and not a request to clear one.
            QVERIFY(*passed->deadline);
            QCOMPARE((*passed->deadline)->toLocalTime().date(), QDate(2026, 10, 20));
        }
    }

    // The callback must not run and the dialog must be gone, so closing alone is never taken for
    // an update.
    void statusDialog_cancelPassesNothing()
    {
        int calls = 0;
        auto *dialog =
            new StatusUpdateDialog(recordWithFiles(), [&](const StatusUpdate &) { ++calls; });
        QPointer<QDialog> guard(dialog);
        Platform::sheets().present(dialog, m_mainWindow.get());
        buttonTitled(dialog, u"Cancel"_s)->click();
        QCOMPARE(calls, 0);
        QVERIFY(dismissed(guard));
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEditorDialogs)
#include "tst_editor_dialogs.moc"
