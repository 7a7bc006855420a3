/*
 * Drives a real main window over a store in a temporary folder and checks what its commands do to
 * the records, the file on disk, the open sheets and the alerts. Each test starts from init(),
 * which builds folder, clock, store, view and platform fakes in that order, and ends in cleanup(),
 * which takes them down again. Answers to alerts and file panels are queued before the command
 * that asks for them, and the fakes keep what was asked for later checks. Time comes from a fixed
 * clock that moves when a test advances it. The store changes at once, while the list follows when
 * events are processed, so tests call settle() before they read it.
 */
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "platform/DateFormat.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "rules/SubmissionHistoryText.h"
#include "store/ErrorReporter.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/AttachmentManagerWindow.h"
#include "windows/DatePicker.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"
#include "windows/ManuscriptEditorDialog.h"
#include "windows/SelectRecord.h"
#include "windows/StatusUpdateDialog.h"
#include "windows/SubmissionHistorySheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// Lets the enum be the type of a test data column: addColumn<ManuscriptStatus>() and QFETCH find
// it through Qt's metatype system.
Q_DECLARE_METATYPE(quillory::ManuscriptStatus)

namespace {

// Picks an item of the alert's pop-up before the alert is answered.
ScriptedAlertPresenter::AccessoryAction choose(const QString &item)
{
    // The item is captured by value because the action runs later, when choose() has returned. A
    // failed QVERIFY in here leaves just the lambda: the test is marked as failed, but the alert
    // is still answered and the test body goes on.
    return [item](QWidget *accessory) {
        auto *popup = qobject_cast<QComboBox *>(accessory);
        QVERIFY(popup);
        const int index = popup->findText(item);
        // findText() gives -1 for an item that is not in the pop-up, and setting that index would
        // clear the choice instead of failing.
        QVERIFY(index >= 0);
        popup->setCurrentIndex(index);
    };
}

// A double-click as the window system delivers it: the first click, then the second.
void doubleClick(QWidget *widget, const QPoint &position)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
}

// Reads one entry of a zip archive by running the unzip command, whose -p option writes the entry
// to standard output. If the command is missing, fails or finds no such entry, the text comes back
// empty, so the caller has to check for content it expects.
QString unzipEntry(const QString &archive, const QString &entry)
{
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, archive, entry});
    // Blocks until the command is done, by default for up to 30 seconds. The output is read
    // afterwards in one piece.
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

} // namespace

// Fixture and tests in one object: QtTest calls each private slot by name, with init() before and
// cleanup() after each run, and once per row where a matching _data slot exists. Helpers stay
// outside the slots section so that they are not run as tests.
class TestMainCommands : public QObject
{
    Q_OBJECT

private:
    // Root of all the files a test touches: the database folder, and next to it the files to pick,
    // export and restore.
    std::unique_ptr<TestDataFolder> m_data;
    // Clock::now() stands still until advance() is called, which is why tests can compare a stored
    // time with it for equality.
    std::unique_ptr<FixedClock> m_clock;
    // A plain member, so it lives as long as the test object and is shared by all tests. Each
    // store gets its address, and init() empties it.
    RecordingErrorReporter m_errors;
    std::unique_ptr<ManuscriptStore> m_store;
    // Works on the store it is given by reference, so it has to be destroyed before m_store.
    std::unique_ptr<MainView> m_main;
    // Stands in for alerts, file panels and the desktop: it plays the queued answers and records
    // what was shown, requested, opened and revealed.
    std::unique_ptr<FakePlatform> m_platform;

    ManuscriptStore &store() { return *m_store; }
    QString recordFile() const
    {
        // The path of the file the store writes. Tests compare its bytes before and after a
        // command to show that nothing was saved, which a look at the records in memory could not
        // tell.
        return QDir(m_data->databaseFolder()).filePath(u"manuscripts.json"_s);
    }

    // Adds a record a minute after the previous one, so store order is the order of adding
    // reversed.
    Manuscript addRecord(const QString &title, const QString &journal,
                         std::optional<QString> group = std::nullopt)
    {
        // Moves on by 60,000 ms before the time is read. With the clock starting at 10:00, the
        // first record of a test is dated 10:01 and the second 10:02, so no two records tie when
        // sorted.
        m_clock->advance(60'000);
        Manuscript m;
        m.title = title;
        m.journal = journal;
        m.group = std::move(group);
        m.submissionDate = Clock::now();
        m.createdAt = Clock::now();
        store().add(m);
        // Hands back a copy of the stored record, not the local one, so it includes what add()
        // filled in, such as the first history entry. Being a copy, it also keeps its old values
        // when the test changes the record later, so tests that need the new state call find()
        // again.
        return *store().find(m.id);
    }

    // Lets the change callback's reload run.
    void settle() { QCoreApplication::processEvents(); }

    // Many tests call this right after addRecord() with no settle() between, so selectRecord() has
    // to cope with a list whose reload is still pending. A failed check returns from this helper,
    // not from the test.
    void select(const QUuid &id) { QVERIFY2(selectRecord(*m_main, id), "record not in the list"); }

    // Clicks a button of the main window by its title. click() does nothing on a disabled button,
    // which the test of disabled commands relies on. A command that opens a sheet returns with the
    // sheet still open, so the test can go on to fill it in.
    void press(const QString &command)
    {
        QPushButton *button = buttonTitled(m_main.get(), command);
        QVERIFY(button);
        button->click();
    }

    // Gives the last sheet in the presented list, or null both when there is none and when that
    // sheet is of another type. Tests check the result before using it, and one uses the null to
    // show that no editor was opened.
    template<typename T>
    T *topSheet()
    {
        const QList<QWidget *> sheets = Platform::sheets().presented();
        if (sheets.isEmpty())
            return nullptr;
        return qobject_cast<T *>(sheets.back());
    }

    // Puts a file where a user might pick it, outside the database folder, so that an attachment
    // has to be brought into the database. Its bytes are the test's choice, which lets the size of
    // the managed copy be checked.
    QString sourceFileNamed(const QString &name, const QByteArray &bytes)
    {
        QString path = m_data->filePath(u"picked/"_s + name);
        writeAll(path, bytes);
        return path;
    }

private Q_SLOTS:
    // Builds from the bottom up: the folder has to exist before the store opens it, and the store
    // before the view that works on it. The clock is set to 15 June 2026, 10:00 local time, before
    // anything can ask for the time; dates in the tests are counted from there.
    void init()
    {
        m_data = std::make_unique<TestDataFolder>();
        m_clock = std::make_unique<FixedClock>(localMoment(2026, 6, 15, 10, 0));
        // The reporter outlives the single test, so errors noted by an earlier one would otherwise
        // fail this one in cleanup().
        m_errors.shown.clear();
        m_store = std::make_unique<ManuscriptStore>(m_data->databaseFolder(), &m_errors);
        m_main = std::make_unique<MainView>(*m_store);
        m_main->resize(1200, 700);
        m_main->build();
        m_main->show();
        Platform::setMainWindow(m_main.get());
        m_platform = std::make_unique<FakePlatform>();
    }

    void cleanup()
    {
        // Runs after a failed test too, which may have stopped with a sheet still open. Sheets go
        // first, while their parent window still exists.
        for (QWidget *sheet : Platform::sheets().presented())
            Platform::sheets().dismiss(sheet);
        // Widgets released with deleteLater() wait for the event loop, and plain processEvents()
        // does not reliably delete them here. Sending these events by hand removes them before the
        // window and the store they use are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hook is global. A test that stops at a failed check before taking it out would
        // otherwise make the writes of the following tests fail.
        setWriteFaultHookForTesting(nullptr);
        m_platform.reset();
        // Cleared before the window is destroyed, so that the platform is not left with a pointer
        // to a deleted widget.
        Platform::setMainWindow(nullptr);
        m_main.reset();
        m_store.reset();
        m_clock.reset();
        m_data.reset();
        // Turns an error the store reported into a failure, even when every check in the test body
        // passed. It comes last, so errors raised while the store closes count as well.
        QVERIFY(m_errors.shown.isEmpty());
    }

    // One row for each button that needs a selected paper. "+ New Paper" is not among them,
    // because the test expects it to stay enabled.
    void commandWithoutSelection_isDisabled_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : {"Edit", "Update Status", "Open Journal", "Check Status",
                                    "Resubmit", "Files", "Submission History", "Delete"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    // A command that needs a paper is disabled while none is selected, instead of answering
    // with an alert, and comes back with the selection.
    void commandWithoutSelection_isDisabled()
    {
        QFETCH(QString, command);
        const Manuscript hidden = addRecord(u"Vents"_s, u"Cell"_s);
        select(hidden.id);
        QVERIFY(buttonTitled(m_main.get(), command)->isEnabled());
        // A filter that hides the selected record leaves no selection behind.
        m_main->search()->setText(u"nothing matches this"_s);
        settle();
        QVERIFY(!buttonTitled(m_main.get(), command)->isEnabled());
        QVERIFY(buttonTitled(m_main.get(), u"+ New Paper"_s)->isEnabled());
        // Taken after the record was added, so a difference later on can come just from the
        // pressed command.
        const QByteArray before = readAll(recordFile());
        press(command);
        QVERIFY(m_platform->alerts.shown().isEmpty());
        QVERIFY(Platform::sheets().presented().isEmpty());
        QCOMPARE(readAll(recordFile()), before);
        m_main->search()->clear();
        settle();
        select(hidden.id);
        QVERIFY(buttonTitled(m_main.get(), command)->isEnabled());
    }

    // A key that still reaches a command without a selection (none is selected) asks for one.
    void deleteKeyWithoutSelection_asksForOne()
    {
        addRecord(u"Vents"_s, u"Cell"_s);
        settle();
        m_main->table()->clearSelection();
        // The answer is queued first because the alert comes up and is answered inside run(). By
        // the time run() returns, the alert is already in the list of those shown.
        m_platform->alerts.pressNext(u"OK"_s);
        // Goes to the command directly, as a key would. The Delete button is disabled without a
        // selection, so clicking it would not reach this code.
        m_main->commands().run(MainCommand::remove);
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Select a manuscript"_s);
        QCOMPARE(m_platform->alerts.shown().front().message, u"Please select a paper first."_s);
        QCOMPARE(store().manuscripts().size(), 1);
    }

    void addPaper_savedRecordAppearsFirst()
    {
        addRecord(u"Older"_s, u"Cell"_s);
        addRecord(u"Newer"_s, u"Nature"_s);
        settle();
        // The editor opens at 10:03, after "Older" at 10:01 and "Newer" at 10:02, so the new paper
        // has a clear place at the top.
        m_clock->advance(60'000);
        press(u"+ New Paper"_s);
        auto *editor = topSheet<ManuscriptEditorDialog>();
        QVERIFY(editor);
        QVERIFY(editor->isNew());
        QVERIFY(editor->previousJournals().isEmpty());
        // The sheet belongs to the main window and is window-modal: it blocks that window, but not
        // the code that opened it.
        QCOMPARE(editor->parentWidget(), m_main->window());
        QCOMPARE(editor->windowModality(), Qt::WindowModal);
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"Brand New"_s);
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Science"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(store().manuscripts().size(), 3);
        // The list follows on the next turn of the event loop, not inside the command.
        QCOMPARE(m_main->filtered().size(), 2);
        settle();
        QCOMPARE(titles(m_main->filtered()), (QStringList{u"Brand New"_s, u"Newer"_s, u"Older"_s}));
        // The new record is at the front of the store, and saving it wrote a single history entry.
        QCOMPARE(store().manuscripts().front().history.size(), 1);
    }

    void editPaper_getsOtherJournalsAndUpdatesTheRecord()
    {
        const Manuscript first = addRecord(u"Vents"_s, u"Cell"_s);
        m_clock->advance(60'000);
        // resubmission() gives a draft that belongs to the same work as the first record. It is
        // not in the store until add() is called, so the test can still set its journal and
        // history.
        Manuscript second = *store().resubmission(first.id);
        second.journal = u"Nature"_s;
        second.history = {};
        store().add(second);
        // Read back after add(), because the test has to compare with the history the store holds,
        // not with the emptied one that was passed in.
        const QList<StatusHistoryEntry> history = store().find(second.id)->history;
        select(second.id);
        press(u"Edit"_s);
        auto *editor = topSheet<ManuscriptEditorDialog>();
        QVERIFY(editor);
        QVERIFY(!editor->isNew());
        // The edited record itself is left out of the list.
        QCOMPARE(editor->previousJournals(), QStringList{u"Cell"_s});
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"Vents, revised"_s);
        // The record was added at 10:02 and is saved at 10:03. Without this step the check of
        // updatedAt below would pass even if the save left the old time in place.
        m_clock->advance(60'000);
        buttonTitled(editor, u"Save"_s)->click();
        const Manuscript *stored = store().find(second.id);
        QCOMPARE(stored->title, u"Vents, revised"_s);
        // Editing the title must not count as a status change, so the history stays entry for
        // entry as it was.
        QCOMPARE(stored->history, history);
        QCOMPARE(stored->updatedAt, Clock::now());
        QCOMPARE(store().manuscripts().size(), 2);
    }

    void doubleClick_editsTheRow()
    {
        const Manuscript record = addRecord(u"Vents"_s, u"Cell"_s);
        select(record.id);
        QTableView *table = m_main->table();
        // With one record in the list, row 0 is that record. visualRect() answers in viewport
        // coordinates, and an item view gets its mouse events through the viewport, so the click
        // is sent there and not to the table itself.
        const QRect cell = table->visualRect(table->model()->index(0, 0));
        doubleClick(table->viewport(), cell.center());
        auto *editor = topSheet<ManuscriptEditorDialog>();
        QVERIFY(editor);
        QCOMPARE(editor->manuscript().id, record.id);
    }

    void updateStatus_recordsBackdatedDecision()
    {
        const Manuscript record = addRecord(u"Vents"_s, u"Cell"_s);
        // A second record with a later date, so that the first one has a neighbour to be sorted
        // against when its decision date changes.
        addRecord(u"Other"_s, u"Nature"_s);
        select(record.id);
        press(u"Update Status"_s);
        auto *dialog = topSheet<StatusUpdateDialog>();
        QVERIFY(dialog);
        // For a pop-up that cannot be typed in, setCurrentText() selects the matching item and
        // leaves the choice alone if there is none. A misspelled status would show up in the check
        // of currentStatus.
        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(u"Rejected"_s);
        // A week before the clock's 15 June, and so even before the submission date. The chosen
        // day goes into decisionDate, while updatedAt still gets the time of the save.
        child<DatePicker>(dialog, u"date"_s)->setDate(QDate(2026, 6, 8));
        child<QLineEdit>(dialog, u"note"_s)->setText(u"Out of scope"_s);
        m_clock->advance(60'000);
        buttonTitled(dialog, u"Save Update"_s)->click();

        const Manuscript *stored = store().find(record.id);
        QCOMPARE(stored->currentStatus, ManuscriptStatus::rejected);
        QVERIFY(stored->decisionDate);
        // The moment is turned into local time before its day is taken, because the same moment
        // can fall on a neighbouring day in UTC.
        QCOMPARE(stored->decisionDate->toLocalTime().date(), QDate(2026, 6, 8));
        QCOMPARE(stored->updatedAt, Clock::now());
        QCOMPARE(stored->history.back().note, u"Out of scope"_s);
        QCOMPARE(stored->history.back().status, ManuscriptStatus::rejected);
        settle();
        // A decision dated back sorts by its date; the record stays selected wherever it goes.
        QCOMPARE(m_main->filtered().at(m_main->selectedRow()).id, record.id);
    }

    // The deadline is offered for a revision only, prefilled from the record, and optional.
    void updateStatus_toARevision_setsOrClearsTheDeadline_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QDate>("expected"); // invalid: no deadline
        QTest::newRow("major revision, new date")
            << u"Major Revision"_s << true << QDate(2027, 2, 1);
        // The test sets the date to 1 February and then clears the box. The cleared box wins: the
        // deadline of 10 January is removed and the new date is not stored.
        QTest::newRow("minor revision, box cleared") << u"Minor Revision"_s << false << QDate();
        // For a status that is not a revision the box is hidden. The test still changes date and
        // box behind it, and the stored 10 January has to survive both.
        QTest::newRow("other status leaves it") << u"Under Review"_s << false << QDate(2027, 1, 10);
    }
    void updateStatus_toARevision_setsOrClearsTheDeadline()
    {
        QFETCH(QString, status);
        QFETCH(bool, keep);
        QFETCH(QDate, expected);
        Manuscript record = addRecord(u"Vents"_s, u"Cell"_s);
        // Stored before the dialog opens, so that the prefilled box and date can be told apart
        // from the dialog's defaults.
        record.revisionDeadline = localMoment(2027, 1, 10);
        store().update(record);
        select(record.id);
        press(u"Update Status"_s);
        auto *dialog = topSheet<StatusUpdateDialog>();
        QVERIFY(dialog);
        // isHidden() looks at the widget's own setting, so the answer does not depend on whether
        // the dialog around it is on screen. At this point the status is still the record's own,
        // which is not a revision.
        QVERIFY(dialog->deadlineToggle()->isHidden());
        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(status);
        // Derived from the name: "Major Revision" and "Minor Revision" end this way, "Under
        // Review" does not.
        const bool revision = status.endsWith(u"Revision"_s);
        QCOMPARE(dialog->deadlineToggle()->isHidden(), !revision);
        // Holds for the hidden box as well: it follows the record's deadline, not the chosen
        // status.
        QVERIFY(dialog->deadlineToggle()->isChecked());
        QCOMPARE(dialog->deadlinePicker()->date(), QDate(2027, 1, 10));
        // The date is set while the picker is enabled. Clearing the box afterwards disables the
        // picker but leaves the date in it, which is the case the second row needs.
        dialog->deadlinePicker()->setDate(QDate(2027, 2, 1));
        dialog->deadlineToggle()->setChecked(keep);
        QCOMPARE(dialog->deadlinePicker()->isEnabled(), keep);
        buttonTitled(dialog, u"Save Update"_s)->click();

        const Manuscript *stored = store().find(record.id);
        QCOMPARE(displayName(stored->currentStatus), status);
        QCOMPARE(stored->revisionDeadline.has_value(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(stored->revisionDeadline->toLocalTime().date(), expected);
    }

    // A deadline added to a revision already recorded changes only the deadline.
    void updateStatus_deadlineForTheSameRevision_keepsHistoryAndDays()
    {
        // Built by hand, since addRecord() dates everything to the present and this test needs a
        // status that is some days old. The record is submitted on 26 May and in major revision
        // since 6 June. The last history entry has the same status as currentStatus, so the two
        // agree.
        Manuscript record;
        record.title = u"Vents"_s;
        record.submissionDate = Clock::now().addDays(-20);
        record.currentStatus = ManuscriptStatus::majorRevision;
        record.history = {
            StatusHistoryEntry(ManuscriptStatus::submitted, record.submissionDate, QString()),
            StatusHistoryEntry(record.currentStatus, Clock::now().addDays(-9), QString())};
        store().add(record);
        // Copied after add(), to compare with the history as stored.
        const Manuscript before = *store().find(record.id);
        select(record.id);
        press(u"Update Status"_s);
        auto *dialog = topSheet<StatusUpdateDialog>();
        QVERIFY(dialog);
        // The record has no deadline yet, so the box has to be checked first. The status pop-up is
        // left as it is, which makes this an update to the same status.
        dialog->deadlineToggle()->setChecked(true);
        dialog->deadlinePicker()->setDate(QDate(2026, 8, 1));
        buttonTitled(dialog, u"Save Update"_s)->click();

        const Manuscript *stored = store().find(record.id);
        QCOMPARE(stored->currentStatus, ManuscriptStatus::majorRevision);
        QCOMPARE(stored->history, before.history);
        // From 6 June to the clock's 15 June. An extra history entry dated today would restart the
        // count.
        QCOMPARE(stored->daysInCurrentStatus(), 9);
        QVERIFY(stored->revisionDeadline);
        QCOMPARE(stored->revisionDeadline->toLocalTime().date(), QDate(2026, 8, 1));
    }

    void openJournal_opensLinkOrSaysThereIsNone()
    {
        Manuscript record = addRecord(u"Vents"_s, u"Cell"_s);
        select(record.id);
        m_platform->alerts.pressNext(u"OK"_s);
        press(u"Open Journal"_s);
        QCOMPARE(m_platform->alerts.shown().front().title, u"No journal link"_s);
        QCOMPARE(m_platform->alerts.shown().front().message,
                 u"Add the journal submission URL by editing this manuscript."_s);
        QVERIFY(m_platform->workspace.openedUrls().isEmpty());

        record.journalURL = u"  cell.com/submissions/42 \n"_s;
        store().update(record);
        select(record.id);
        press(u"Open Journal"_s);
        QCOMPARE(m_platform->workspace.openedUrls(),
                 QList<QUrl>{QUrl(u"https://cell.com/submissions/42"_s)});
    }

    // Follows one resubmission from start to end: the notice about the files, the editor with what
    // it took over, a refused journal, then the save. The old submission is rejected, so there is
    // no question about withdrawing it and the first alert is the one about the files.
    void resubmit_carriesFilesForwardAndRefusesUsedJournal()
    {
        const Manuscript old = addRecord(u"Vents"_s, u"Ocean Letters"_s, u"Lab"_s);
        QVERIFY(store()
                    .addAttachment(old.id, AttachmentType::titlePage,
                                   sourceFileNamed(u"title.docx"_s, "title"))
                    .ok());
        QVERIFY(store()
                    .addAttachment(old.id, AttachmentType::manuscript,
                                   sourceFileNamed(u"paper.pdf"_s, "paper"))
                    .ok());
        store().changeStatus(old.id, ManuscriptStatus::rejected, Clock::now(), QString());
        // "old" was copied before the files and the rejection were added, so its attachments are
        // out of date. This copy is the one to compare the new record's files with.
        const Manuscript withFiles = *store().find(old.id);
        select(old.id);
        m_platform->alerts.pressNext(u"Continue"_s);
        press(u"Resubmit"_s);
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &carried = m_platform->alerts.shown().front();
        QCOMPARE(carried.title, u"Submission files carried forward"_s);
        QCOMPARE(carried.message,
                 u"Quillory will reuse these files in the new submission record. You can replace "
                 u"or remove them later from Files.\n\n• Title Page: title.docx\n• Main "
                 u"Manuscript: paper.pdf"_s);
        QCOMPARE(carried.buttons, QStringList{u"Continue"_s});

        auto *editor = topSheet<ManuscriptEditorDialog>();
        QVERIFY(editor);
        QVERIFY(editor->isNew());
        QCOMPARE(editor->previousJournals(), QStringList{u"Ocean Letters"_s});
        QCOMPARE(child<QLabel>(editor, u"heading"_s)->text(), u"New Manuscript"_s);
        QCOMPARE(child<QLabel>(editor, u"carriedForwardNotice"_s)->text(),
                 u"2 submission files carried forward: Title Page, Main Manuscript. Save this "
                 u"resubmission, then use the Files button to open, replace, or add revised "
                 u"versions."_s);
        QCOMPARE(child<QLabel>(editor, u"previousJournalsNotice"_s)->text(),
                 u"Previously submitted to: Ocean Letters"_s);
        // The editor takes over the work and its files but not the journal, as the point of a
        // resubmission is to go to another one.
        QVERIFY(child<QLineEdit>(editor, u"journalField"_s)->text().isEmpty());

        // Differs from "Ocean Letters" in case and by a blank at the end, and must still be
        // recognised as the same journal. The alert then shows the name as it was first stored.
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"ocean letters "_s);
        // Cancelling this question stops the save but keeps the editor open: the store still holds
        // one record, and the same editor is used again below with another journal.
        m_platform->alerts.pressNext(u"Cancel"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        QCOMPARE(m_platform->alerts.shown().back().title, u"Journal already used for this paper"_s);
        QCOMPARE(m_platform->alerts.shown().back().message,
                 u"This manuscript was already submitted to “Ocean Letters”.\n\nPrevious "
                 u"journals:\n• Ocean Letters\n\nChoose a different journal to avoid an "
                 u"accidental duplicate submission."_s);
        QCOMPARE(m_platform->alerts.shown().back().buttons,
                 (QStringList{u"Resubmit Anyway"_s, u"Cancel"_s}));
        QCOMPARE(store().manuscripts().size(), 1);

        m_clock->advance(60'000);
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Marine Biology"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(store().manuscripts().size(), 2);
        const Manuscript saved = store().manuscripts().front();
        QVERIFY(saved.id != old.id);
        QCOMPARE(saved.workID, old.workID);
        QCOMPARE(saved.journal, u"Marine Biology"_s);
        // Equal attachment lists mean that both records name the same managed copies. Deleting
        // such a copy for one record would take it from the other as well.
        QCOMPARE(saved.attachments, withFiles.attachments);
        // The new submission starts its own history. The old one, with its submission and
        // rejection, is not copied along.
        QCOMPARE(saved.history.size(), 1);
        for (const ManuscriptAttachment &file : saved.attachmentList())
            QVERIFY(QFile::exists(store().attachmentURL(file)));
        settle();
        // The resubmission now stands for the work in the list.
        QCOMPARE(m_main->filtered().size(), 1);
        QCOMPARE(m_main->filtered().front().id, saved.id);
    }

    // The paper has no decision yet and no files, so the withdrawal question is the one alert to
    // expect and the notice about files is left out. Agreeing to withdraw is not enough to change
    // the record: after Cancel in the editor, the file has the same bytes as before.
    void resubmit_withoutFilesGoesStraightToEditorAndCancelChangesNothing()
    {
        const Manuscript old = addRecord(u"Vents"_s, u"Cell"_s);
        select(old.id);
        const QByteArray before = readAll(recordFile());
        // The withdrawal is only recorded with the resubmission's save.
        m_platform->alerts.pressNext(u"Withdraw and Resubmit"_s);
        press(u"Resubmit"_s);
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Withdraw “Vents”?"_s);
        auto *editor = topSheet<ManuscriptEditorDialog>();
        QVERIFY(editor);
        // The label is not created at all when there are no files, so the search is for its
        // absence and not for an empty text.
        QVERIFY(!editor->findChild<QLabel *>(u"carriedForwardNotice"_s));
        buttonTitled(editor, u"Cancel"_s)->click();
        QCOMPARE(store().manuscripts().size(), 1);
        QCOMPARE(readAll(recordFile()), before);
    }

    // Sent on while its journal has not decided, a submission is withdrawn, not left open
    // behind the new one; a decided one is resubmitted without a question.
    void resubmit_undecidedSubmission_isWithdrawnOnTheResubmissionDate_data()
    {
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<QString>("answer"); // empty: nothing is asked
        QTest::newRow("under review, withdrawn")
            << ManuscriptStatus::underReview << u"Withdraw and Resubmit"_s;
        QTest::newRow("major revision, withdrawn")
            << ManuscriptStatus::majorRevision << u"Withdraw and Resubmit"_s;
        QTest::newRow("under review, cancelled") << ManuscriptStatus::underReview << u"Cancel"_s;
        // A rejected paper has its decision, so the row expects no question, and its record must
        // come out of the resubmission unchanged.
        QTest::newRow("rejected") << ManuscriptStatus::rejected << QString();
    }
    void resubmit_undecidedSubmission_isWithdrawnOnTheResubmissionDate()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(QString, answer);
        const Manuscript old = addRecord(u"Vents"_s, u"Ocean Letters"_s);
        store().changeStatus(old.id, status, Clock::now(), QString());
        // Taken after the status change, so it already has the history entries for the submission
        // and for the new status.
        const Manuscript before = *store().find(old.id);
        select(old.id);
        if (!answer.isEmpty())
            m_platform->alerts.pressNext(answer);
        press(u"Resubmit"_s);
        QCOMPARE(m_platform->alerts.shown().size(), answer.isEmpty() ? 0 : 1);
        auto *editor = topSheet<ManuscriptEditorDialog>();
        if (answer == u"Cancel"_s) {
            QVERIFY(!editor);
            // Compares the whole list, so it covers both that no record was added and that no
            // field of the old one changed.
            QCOMPARE(store().manuscripts(), QList<Manuscript>{before});
            return;
        }
        QVERIFY(editor);
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Marine Biology"_s);
        // Set to a day other than the clock's 15 June, so the check below can tell whether the
        // withdrawal is dated by the resubmission or by the time of the save.
        child<DatePicker>(editor, u"submitted"_s)->setDate(QDate(2026, 7, 1));
        m_clock->advance(60'000);
        buttonTitled(editor, u"Save"_s)->click();

        QCOMPARE(store().manuscripts().size(), 2);
        // Looked up after the save, because saving adds a record and a pointer taken earlier might
        // no longer be good.
        const Manuscript *earlier = store().find(old.id);
        if (answer.isEmpty()) {
            QCOMPARE(*earlier, before);
            return;
        }
        QCOMPARE(earlier->currentStatus, ManuscriptStatus::withdrawn);
        // One entry more than before: a paper that was submitted and then under review has two
        // entries, and the withdrawal makes three.
        QCOMPARE(earlier->history.size(), before.history.size() + 1);
        QCOMPARE(earlier->history.back().date.toLocalTime().date(), QDate(2026, 7, 1));
        QCOMPARE(earlier->history.back().note, u"Withdrawn to resubmit to Marine Biology"_s);
    }

    // A new paper typed with a kept paper's title becomes that paper's resubmission.
    void newPaper_withTheTitleOfAKeptPaper_becomesItsResubmission()
    {
        const Manuscript kept = addRecord(u"Deep Sea Vents"_s, u"Ocean Letters"_s);
        settle();
        press(u"+ New Paper"_s);
        auto *editor = topSheet<ManuscriptEditorDialog>();
        QVERIFY(editor);
        // Differs from the kept title in case alone, which is enough for the two to count as the
        // same paper.
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"deep sea vents"_s);
        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Ocean Letters."_s);
        // One save leads to three questions, answered in the order they are queued: the title is
        // already known, the kept submission is still undecided, and the journal was used before,
        // as "Ocean Letters." with a full stop matches "Ocean Letters". Cancelling the last one
        // drops the whole save, including the two answers before it.
        m_platform->alerts.pressNext(u"Resubmit"_s);
        m_platform->alerts.pressNext(u"Withdraw and Resubmit"_s);
        m_platform->alerts.pressNext(u"Cancel"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 3);
        QCOMPARE(m_platform->alerts.shown().front().title,
                 u"“Deep Sea Vents” is already in Quillory"_s);
        QCOMPARE(m_platform->alerts.shown().back().title, u"Journal already used for this paper"_s);
        QCOMPARE(store().manuscripts().size(), 1);

        child<QLineEdit>(editor, u"journalField"_s)->setText(u"Marine Biology"_s);
        // Nothing from the cancelled save was kept, so the first two questions come again. The
        // third does not, because the journal is new.
        m_platform->alerts.pressNext(u"Resubmit"_s);
        m_platform->alerts.pressNext(u"Withdraw and Resubmit"_s);
        m_clock->advance(60'000);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(store().manuscripts().size(), 2);
        const QList<Manuscript> records = store().manuscripts();
        // The same save adds one record and withdraws the other, so which of them is in front is
        // not taken for granted. The new one is found as the one whose id is not the kept paper's.
        const Manuscript saved = records.front().id == kept.id ? records.back() : records.front();
        QCOMPARE(saved.workID, kept.workID);
        QCOMPARE(saved.journal, u"Marine Biology"_s);
        QCOMPARE(store().find(kept.id)->currentStatus, ManuscriptStatus::withdrawn);
        settle();
        // The list has one row per work, and the newest submission stands for it. The withdrawn
        // one is in the store but gets no row.
        QCOMPARE(m_main->filtered().size(), 1);
        QCOMPARE(m_main->filtered().front().id, saved.id);
    }

    void filesWindow_addsOpensRevealsAndRemoves()
    {
        const Manuscript record = addRecord(u"Vents"_s, u"Cell"_s);
        select(record.id);
        press(u"Files"_s);
        auto *files = topSheet<AttachmentManagerWindow>();
        QVERIFY(files);
        QCOMPARE(files->summary()->text(), u"No files added yet."_s);
        QCOMPARE(files->table()->rowCount(), 0);
        QCOMPARE(files->windowModality(), Qt::WindowModal);

        // A main manuscript added earlier, then two supplements and a title page at once.
        QVERIFY(store()
                    .addAttachment(record.id, AttachmentType::manuscript,
                                   sourceFileNamed(u"paper.pdf"_s, "paper"))
                    .ok());
        m_clock->advance(60'000);
        const QString tables = sourceFileNamed(u"tables.xlsx"_s, "one");
        const QString figures = sourceFileNamed(u"figures.zip"_s, "two");
        // Only a path; no such file is written. It is placed between two good files to show that a
        // failure in the middle does not end the loop.
        const QString missing = m_data->filePath(u"picked/gone.pdf"_s);
        // The pop-up is set before "Choose File…" is pressed, so the chosen type applies to all
        // files of this request. The "OK" queued after the panel's answer is for the alert about
        // the missing file.
        m_platform->alerts.pressNext(u"Choose File…"_s, choose(u"Supplementary / Other"_s));
        m_platform->panels.answerNextOpen({tables, missing, figures});
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(files, u"+ Add File"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Add submission file"_s);
        QCOMPARE(m_platform->alerts.shown().front().message,
                 u"Choose what kind of file you are adding."_s);
        QCOMPARE(m_platform->alerts.shown().front().buttons,
                 (QStringList{u"Choose File…"_s, u"Cancel"_s}));
        QVERIFY(m_platform->alerts.shown().front().hadAccessory);
        // The failed file is told about; the files after it are still added.
        QCOMPARE(m_platform->alerts.shown().back().title, u"The file couldn't be added"_s);
        QVERIFY(m_platform->alerts.shown().back().message.contains(u"gone.pdf"_s));
        const OpenPanelOptions &request = m_platform->panels.openRequests().front();
        QVERIFY(request.allowsMultipleSelection);
        QVERIFY(request.canChooseFiles);
        QVERIFY(!request.canChooseDirectories);
        QCOMPARE(request.message, u"Select the files to store with this manuscript."_s);

        QCOMPARE(files->items().size(), 3);
        QCOMPARE(files->summary()->text(), u"3 files stored with this manuscript."_s);
        QStringList rows;
        for (int row = 0; row < files->table()->rowCount(); ++row)
            rows.append(files->table()->item(row, 0)->text() + u": "_s +
                        files->table()->item(row, 1)->text());
        QCOMPARE(rows, (QStringList{u"Main Manuscript: paper.pdf"_s,
                                    u"Supplementary / Other: tables.xlsx"_s,
                                    u"Supplementary / Other: figures.zip"_s}));
        QCOMPARE(files->table()->item(1, 2)->text(), mediumDate(Clock::now()));
        QCOMPARE(files->table()->item(1, 1)->toolTip(), u"tables.xlsx"_s);

        files->table()->selectRow(1);
        buttonTitled(files, u"Open"_s)->click();
        // The window hands over the path with links resolved, so the expected path is resolved the
        // same way; a temporary folder may itself be reached through a link. canonicalFilePath()
        // gives an empty text for a missing file, so this has to be read while the copy exists.
        const QString managed =
            QFileInfo(store().attachmentURL(files->items().at(1))).canonicalFilePath();
        // The three bytes of "one": the content was copied, not just the name.
        QCOMPARE(QFile(managed).size(), 3);
        QCOMPARE(m_platform->workspace.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(managed)});
        buttonTitled(files, u"Show in Folder"_s)->click();
        QCOMPARE(m_platform->workspace.revealedFiles(), QStringList{managed});

        // Empties the record of alerts, so that front() below is the question about removing.
        m_platform->alerts.clear();
        m_platform->alerts.pressNext(u"Remove"_s);
        buttonTitled(files, u"Remove"_s)->click();
        QCOMPARE(m_platform->alerts.shown().front().title,
                 u"Remove this file from the manuscript?"_s);
        QCOMPARE(m_platform->alerts.shown().front().message,
                 u"This removes the file from this submission record. Quillory keeps the managed "
                 u"copy on disk so an older submission that reuses it is not damaged."_s);
        QCOMPARE(m_platform->alerts.shown().front().style, AlertStyle::warning);
        QCOMPARE(files->items().size(), 2);
        QCOMPARE(files->summary()->text(), u"2 files stored with this manuscript."_s);
        // The file is gone from the stored record too, not just from the window's own list.
        QCOMPARE(store().find(record.id)->attachmentList().size(), 2);
        for (const ManuscriptAttachment &left : files->items())
            QVERIFY(left.fileName != u"tables.xlsx");
        // The managed copy stays for any submission that still points at it.
        QVERIFY(QFile::exists(managed));

        // A managed copy gone from disk is reported with its path; a double-click opens too.
        const QString gone = store().attachmentURL(files->items().front());
        QVERIFY(QFile::remove(gone));
        files->table()->selectRow(0);
        m_platform->alerts.pressNext(u"OK"_s);
        QTableWidget *table = files->table();
        // As in the main table, positions are in viewport coordinates. The double-click goes the
        // same way as the Open button and so leads to the same alert.
        doubleClick(table->viewport(), table->visualItemRect(table->item(0, 0)).center());
        QCOMPARE(m_platform->alerts.shown().back().title, u"File not found"_s);
        QCOMPARE(m_platform->alerts.shown().back().message,
                 u"The managed copy could not be found at:\n"_s + gone);
        // Still the one from the first Open, so the missing copy was not passed to the desktop.
        QCOMPARE(m_platform->workspace.openedUrls().size(), 1);

        // Unlike the main window's commands, Remove can be pressed here without a selection and
        // answers with an alert.
        files->table()->clearSelection();
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(files, u"Remove"_s)->click();
        QCOMPARE(m_platform->alerts.shown().back().title, u"Select a file"_s);
        QCOMPARE(m_platform->alerts.shown().back().message,
                 u"Please select a submission file first."_s);
        QCOMPARE(files->items().size(), 2);

        // Return closes the window, also from the table.
        QTest::keyClick(files->table(), Qt::Key_Return);
        // The closed window is deleted through a posted event, which has to be delivered before
        // the list of presented sheets is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Platform::sheets().presented().isEmpty());
    }

    void filesWindow_pathLeavingTheDatabase_isNeitherOpenedNorRevealed_data()
    {
        QTest::addColumn<QString>("relativePath");
        // A placeholder, because QtTest calls the _data slot before init(), when there is no
        // folder yet. The test puts in the real path.
        QTest::newRow("absolute path") << u"<outside>/secret.txt"_s;
        // Starts two folders deep in the database folder and goes up three, which ends next to it.
        QTest::newRow("dot dot") << u"Attachments/REC/../../../outside/secret.txt"_s;
        // The path itself has no step upwards and looks like any managed file. It leaves the
        // folder only once the link is followed, so comparing path texts would not notice it.
        QTest::newRow("link out in the Attachments tree") << u"Attachments/REC/secret.pdf"_s;
    }
    void filesWindow_pathLeavingTheDatabase_isNeitherOpenedNorRevealed()
    {
        QFETCH(QString, relativePath);
        const QString outside = m_data->filePath(u"outside"_s);
        QVERIFY(writeAll(QDir(outside).filePath(u"secret.txt"_s), "secret"));
        const QString records = QDir(m_data->databaseFolder()).filePath(u"Attachments/REC"_s);
        QVERIFY(QDir().mkpath(records));
        // The first argument is the file the link points to, the second the link that is created.
        // The outside file does exist, so "File not found" cannot come from a missing target.
        QVERIFY(QFile::link(QDir(outside).filePath(u"secret.txt"_s),
                            QDir(records).filePath(u"secret.pdf"_s)));
        relativePath.replace(u"<outside>"_s, outside);
        // As a restored backup would bring it in.
        Manuscript record = addRecord(u"Restored"_s, u"Nature"_s);
        record.attachments = QList<ManuscriptAttachment>{
            ManuscriptAttachment(AttachmentType::manuscript, u"secret.pdf"_s, relativePath)};
        // Stores the attachment path as given. addAttachment() would copy a file and choose its
        // own path, so it could not bring about this state.
        store().replaceAll({record});
        select(record.id);
        press(u"Files"_s);
        auto *files = topSheet<AttachmentManagerWindow>();
        QVERIFY(files);
        QCOMPARE(files->items().size(), 1);

        files->table()->selectRow(0);
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(files, u"Open"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().back().title, u"File not found"_s);
        QCOMPARE(m_platform->alerts.shown().back().message,
                 u"The managed copy could not be found at:\n"_s +
                     store().attachmentURL(files->items().front()));
        // Open has already shown the one alert. This button adds none and reveals nothing, so the
        // count stays at 1.
        buttonTitled(files, u"Show in Folder"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QVERIFY(m_platform->workspace.openedUrls().isEmpty());
        QVERIFY(m_platform->workspace.revealedFiles().isEmpty());
    }

    void filesWindow_cancelledTypeOrPanelAddsNothing()
    {
        const Manuscript record = addRecord(u"Vents"_s, u"Cell"_s);
        select(record.id);
        press(u"Files"_s);
        auto *files = topSheet<AttachmentManagerWindow>();
        // Cancelling at the type question ends the command before a file panel is opened. The
        // second round gets as far as the panel, where an empty list stands for a cancelled
        // choice.
        m_platform->alerts.pressNext(u"Cancel"_s);
        buttonTitled(files, u"+ Add File"_s)->click();
        QVERIFY(m_platform->panels.openRequests().isEmpty());
        m_platform->alerts.pressNext(u"Choose File…"_s);
        m_platform->panels.answerNextOpen({});
        buttonTitled(files, u"+ Add File"_s)->click();
        QVERIFY(files->items().isEmpty());
        // The field is still unset, which is different from a list without entries: cancelling
        // does not write an empty list into the record.
        QVERIFY(!store().find(record.id)->attachments);
        // A record deleted meanwhile shows no files.
        QVERIFY(store()
                    .addAttachment(record.id, AttachmentType::highlights,
                                   sourceFileNamed(u"highlights.txt"_s, "h"))
                    .ok());
        files->reload();
        QCOMPARE(files->items().size(), 1);
        // The window stays open although its record is gone. reload() then has to manage without a
        // record and show the same state as for a paper with no files.
        store().remove(record.id);
        files->reload();
        QVERIFY(files->items().isEmpty());
        QCOMPARE(files->table()->rowCount(), 0);
        QCOMPARE(files->summary()->text(), u"No files added yet."_s);
    }

    void filesWindowAndList_followAChangeMadeByAnotherProgram()
    {
        const Manuscript record = addRecord(u"Vents"_s, u"Cell"_s);
        select(record.id);
        press(u"Files"_s);
        auto *files = topSheet<AttachmentManagerWindow>();
        QVERIFY(files && files->items().isEmpty());

        Manuscript changed = *store().find(record.id);
        changed.title = u"Vents, revised"_s;
        changed.updatedAt = changed.updatedAt.addSecs(60); // as that program stamps its change
        // No such file exists on disk. The window lists what the record says, and a missing copy
        // matters only when it is opened.
        changed.attachments = QList<ManuscriptAttachment>{ManuscriptAttachment(
            AttachmentType::manuscript, u"vents.pdf"_s, u"Attachments/REC/vents.pdf"_s)};
        // Written past the store, straight to its file and in its own format, so the store has to
        // notice the change by itself.
        QVERIFY(writeFileAtomically(QDir(m_data->databaseFolder()).filePath(u"manuscripts.json"_s),
                                    encodeRecordFile({changed})));

        // The change is noticed some time later, so this repeats the comparison while events are
        // processed, by default for up to five seconds. A single settle() could be too early.
        QTRY_COMPARE(files->items().size(), 1);
        QCOMPARE(files->table()->rowCount(), 1);
        QCOMPARE(m_main->filtered().size(), 1);
        QCOMPARE(m_main->filtered().front().title, u"Vents, revised"_s);
    }

    void history_showsEverySubmissionOfTheWork()
    {
        const Manuscript first = addRecord(u"Vents"_s, u"Ocean Letters"_s);
        store().changeStatus(first.id, ManuscriptStatus::rejected, localMoment(2026, 6, 20),
                             u"Out of scope"_s);
        m_clock->advance(60'000);
        Manuscript second = *store().resubmission(first.id);
        // Given a title of its own to show that the heading uses the selected submission's title,
        // not the first one's.
        second.title = u"Vents (short form)"_s;
        second.journal = u"Marine Biology"_s;
        store().add(second);
        select(second.id);
        press(u"Submission History"_s);
        auto *sheet = topSheet<SubmissionHistorySheet>();
        QVERIFY(sheet);
        QCOMPARE(child<QLabel>(sheet, u"heading"_s)->text(), u"Vents (short form)"_s);
        // Both submissions were made on 15 June, a minute apart, so one text serves for both.
        const QString date = mediumDate(localMoment(2026, 6, 15));
        // The whole text to the letter, oldest submission first. The empty manuscript ID leaves a
        // blank after its colon, and the closing line about the resubmission belongs to the second
        // entry alone.
        const QString expected =
            u"Ocean Letters — Rejected\nSubmitted: "_s + date + u"\nManuscript ID: \n  "_s + date +
            u" — Submitted — Initial status\n  "_s + mediumDate(localMoment(2026, 6, 20)) +
            u" — Rejected — Out of scope\n\n\n────────────────────────\n\n"
            u"Marine Biology — Submitted\nSubmitted: "_s +
            date + u"\nManuscript ID: \n  "_s + date +
            u" — Submitted — Initial status\nResubmission of the same manuscript/work."_s;
        QCOMPARE(sheet->text(), expected);
        buttonTitled(sheet, u"Close"_s)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Platform::sheets().presented().isEmpty());
    }

    void delete_onlyOnConfirmation()
    {
        const Manuscript first = addRecord(u"Vents"_s, u"Cell"_s);
        m_clock->advance(60'000);
        Manuscript second = *store().resubmission(first.id);
        second.journal = u"Nature"_s;
        store().add(second);
        select(second.id);
        m_platform->alerts.pressNext(u"Cancel"_s);
        press(u"Delete"_s);
        const ShownAlert &asked = m_platform->alerts.shown().front();
        QCOMPARE(asked.title, u"Delete manuscript?"_s);
        // The two submissions share the title; the journal says which one goes.
        QCOMPARE(asked.message, u"This permanently removes “Vents” (Nature) from Quillory."_s);
        QCOMPARE(asked.buttons, (QStringList{u"Delete"_s, u"Cancel"_s}));
        // Return presses "Cancel"; "Delete" still answers first.
        QCOMPARE(asked.defaultButton, 1);
        QCOMPARE(asked.style, AlertStyle::warning);
        QCOMPARE(store().manuscripts().size(), 2);

        m_platform->alerts.pressNext(u"Delete"_s);
        press(u"Delete"_s);
        // Only the selected submission goes; the earlier one of the work stays.
        QCOMPARE(store().manuscripts().size(), 1);
        QCOMPARE(store().manuscripts().front().id, first.id);
        settle();
        // With the later submission deleted, the earlier one stands for the work again and returns
        // to the list.
        QCOMPARE(m_main->filtered().front().id, first.id);
    }

    void export_allGroupsOrOneGroup_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("panelTitle");
        QTest::addColumn<QString>("proposedName");
        QTest::addColumn<QStringList>("exported");
        // Store order: the superseded "Joint" was changed last.
        const QStringList all{u"Joint"_s, u"Lower case"_s, u"Resubmitted"_s, u"Solo"_s, u"Joint"_s};
        // The full list without "Solo". "Lower case" belongs here although its group is written
        // "eu/us: joint?", because groups are matched without regard to case.
        const QStringList joint{u"Joint"_s, u"Lower case"_s, u"Resubmitted"_s, u"Joint"_s};
        QTest::newRow("CSV, all groups")
            << u"csv"_s << u"All Groups"_s << u"Export CSV"_s << u"Quillory.csv"_s << all;
        // In the proposed name the slash, the colon and the question mark of the group each become
        // a hyphen, while the blank stays: "EU/US: Joint?" turns into "EU-US- Joint-".
        QTest::newRow("CSV, one group") << u"csv"_s << u"EU/US: Joint?"_s << u"Export CSV"_s
                                        << u"Quillory-EU-US- Joint-.csv"_s << joint;
        QTest::newRow("XLSX, all groups")
            << u"xlsx"_s << u"All Groups"_s << u"Export Excel"_s << u"Quillory.xlsx"_s << all;
        QTest::newRow("XLSX, one group") << u"xlsx"_s << u"EU/US: Joint?"_s << u"Export Excel"_s
                                         << u"Quillory-EU-US- Joint-.xlsx"_s << joint;
    }
    void export_allGroupsOrOneGroup()
    {
        QFETCH(QString, command);
        QFETCH(QString, group);
        QFETCH(QString, panelTitle);
        QFETCH(QString, proposedName);
        QFETCH(QStringList, exported);

        // The times give the order the rows expect, latest change first: this record at 10:01,
        // "Solo" at 10:02, "Resubmitted" at 10:03, "Lower case" at 10:04 and the copy of "Joint"
        // at 10:05. Adding a step in between or moving one changes the expected lists.
        const Manuscript joint = addRecord(u"Joint"_s, u"Cell"_s, u"EU/US: Joint?"_s);
        addRecord(u"Solo"_s, u"Nature"_s, u"Solo Lab"_s);
        m_clock->advance(60'000);
        // The group is not set here and still "Resubmitted" is expected in the group's export, so
        // the resubmission has to carry it over.
        Manuscript again = *store().resubmission(joint.id);
        again.title = u"Resubmitted"_s;
        store().add(again);
        addRecord(u"Lower case"_s, u"Science"_s, u"eu/us: joint?"_s);
        // The superseded submission of "Joint" is exported too, not only the listed papers.
        m_clock->advance(60'000);
        Manuscript older = joint;
        // A new id makes the copy a record of its own, while it keeps the work and title of
        // "Joint". That title is therefore expected twice in each export.
        older.id = QUuid::createUuid();
        older.createdAt = localMoment(2026, 1, 1);
        store().add(older);
        QCOMPARE(store().manuscripts().size(), 5);

        const QString path = m_data->filePath(u"out/"_s + proposedName);
        // The export does not make its folder: the failure test below saves into a missing one and
        // expects an alert.
        QVERIFY(QDir().mkpath(m_data->filePath(u"out"_s)));
        m_platform->alerts.pressNext(u"Continue"_s, choose(group));
        m_platform->panels.answerNextSave(path);
        m_platform->alerts.pressNext(u"OK"_s);
        if (command == u"csv")
            m_main->exportCSV();
        else
            m_main->exportXLSX();

        const ShownAlert &asked = m_platform->alerts.shown().front();
        QCOMPARE(asked.title, u"Choose group to export"_s);
        QCOMPARE(asked.message,
                 u"Export all papers or only papers from one group/collaboration."_s);
        QCOMPARE(asked.buttons, (QStringList{u"Continue"_s, u"Cancel"_s}));
        // The export ends by saying where the file went.
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        const ShownAlert &saved = m_platform->alerts.shown().back();
        QCOMPARE(saved.title, u"Export saved"_s);
        QCOMPARE(saved.message, u"Saved as “%1”."_s.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(saved.buttons, (QStringList{u"Show in Folder"_s, u"OK"_s}));
        QCOMPARE(saved.defaultButton, 1);
        QVERIFY(m_platform->workspace.revealedFiles().isEmpty());
        const SavePanelOptions &panel = m_platform->panels.saveRequests().front();
        QCOMPARE(panel.title, panelTitle);
        QCOMPARE(panel.proposedName, proposedName);
        // The command's name in the data rows is at the same time the file extension, so one
        // column serves for both.
        QCOMPARE(panel.allowedExtensions, QStringList{command});

        if (command == u"csv") {
            // One line per record in store order, after the header line.
            const QStringList lines = QString::fromUtf8(readAll(path)).split(u'\n');
            // Splitting gives one piece per line, five records and the header making six. A line
            // break at the end of the file would add an empty piece and fail this check.
            QCOMPARE(lines.size(), exported.size() + 1);
            QVERIFY(lines.front().startsWith(u"\"Title\",\"Group / Label\""_s));
            for (int i = 0; i < exported.size(); ++i)
                QVERIFY2(lines.at(i + 1).startsWith(u'"' + exported.at(i) + u"\","_s),
                         qPrintable(lines.at(i + 1)));
        } else {
            const QString sheet = unzipEntry(path, u"xl/worksheets/sheet1.xml"_s);
            QVERIFY(sheet.contains(u"<t>Title</t>"_s));
            // Counts whole cell texts, so the group "Solo Lab" is not taken for the title "Solo".
            // "Joint" has to occur twice, and "Solo" once or, in a group export, not at all.
            // Unlike the CSV check, this does not look at the order of rows.
            for (const QString &title : {u"Lower case"_s, u"Resubmitted"_s, u"Joint"_s, u"Solo"_s})
                QCOMPARE(sheet.count(u"<t>"_s + title + u"</t>"_s), exported.count(title));
        }
    }

    void export_cancelledGroupChoiceOrPanelWritesNothing()
    {
        addRecord(u"Vents"_s, u"Cell"_s, u"Lab"_s);
        m_platform->alerts.pressNext(u"Cancel"_s);
        m_main->exportCSV();
        QVERIFY(m_platform->panels.saveRequests().isEmpty());
        m_platform->alerts.pressNext(u"Continue"_s);
        // No value stands for a cancelled save panel.
        m_platform->panels.answerNextSave(std::nullopt);
        m_main->exportXLSX();
        // One group question from each of the two exports, and no alert about a saved file.
        QCOMPARE(m_platform->alerts.shown().size(), 2);
    }

    void export_failureIsShownAndEarlierFileStaysWhole()
    {
        addRecord(u"Vents"_s, u"Cell"_s);
        const QString earlier = m_data->filePath(u"out/Quillory.csv"_s);
        QVERIFY(writeAll(earlier, "earlier export"));
        // While the hook is set, a write fails with the text it returns. The earlier file has to
        // keep its old bytes, so the export must not empty it before the new content is complete.
        setWriteFaultHookForTesting([](const QString &) -> std::optional<QString> {
            return u"The folder cannot be written."_s;
        });
        m_platform->alerts.pressNext(u"Continue"_s);
        m_platform->panels.answerNextSave(earlier);
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->exportCSV();
        // Taken out before the next export, so that one fails because of its missing folder and
        // not because of the hook.
        setWriteFaultHookForTesting(nullptr);
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        QCOMPARE(m_platform->alerts.shown().back().title, u"The export couldn't be written"_s);
        QVERIFY(m_platform->alerts.shown().back().message.contains(u"cannot be written"_s));
        QCOMPARE(m_platform->alerts.shown().back().buttons, QStringList{u"OK"_s});
        QCOMPARE(readAll(earlier), QByteArray("earlier export"));

        // A workbook into a folder that is not there says why, too.
        m_platform->alerts.pressNext(u"Continue"_s);
        m_platform->panels.answerNextSave(m_data->filePath(u"no such folder/Quillory.xlsx"_s));
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->exportXLSX();
        // Two alerts from each export: the group question and the failure.
        QCOMPARE(m_platform->alerts.shown().size(), 4);
        QVERIFY(!m_platform->alerts.shown().back().message.isEmpty());
    }

    void backupThenRestore_bringsTheRecordsBack()
    {
        addRecord(u"Vents"_s, u"Cell"_s, u"Lab"_s);
        addRecord(u"Tides"_s, u"Nature"_s);
        const QList<Manuscript> before = store().manuscripts();
        const QString backupPath = m_data->filePath(u"Quillory-backup.json"_s);
        m_platform->panels.answerNextSave(backupPath);
        // Answered with the other button this time, so the backup is expected among the revealed
        // files.
        m_platform->alerts.pressNext(u"Show in Folder"_s);
        m_main->backup();
        QCOMPARE(m_platform->alerts.shown().back().title, u"Backup saved"_s);
        QCOMPARE(m_platform->workspace.revealedFiles(), QStringList{backupPath});
        m_platform->alerts.clear();
        const SavePanelOptions &panel = m_platform->panels.saveRequests().front();
        QCOMPARE(panel.title, u"Back Up Records Only (JSON)"_s);
        QCOMPARE(panel.proposedName, u"Quillory-backup.json"_s);
        QCOMPARE(panel.allowedExtensions, QStringList{u"json"_s});
        QVERIFY(QFile::exists(backupPath));

        // One paper is removed and another added, so the store holds two papers before and after
        // the restore. The count alone would prove nothing, which is why each record is looked up
        // by its id below.
        store().remove(before.front().id);
        addRecord(u"Added after the backup"_s, u"Science"_s);
        m_platform->panels.answerNextOpen({backupPath});
        // The first answer goes to the question, the second to the closing message.
        m_platform->alerts.pressNext(u"Restore"_s);
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->restore();
        const OpenPanelOptions &open = m_platform->panels.openRequests().front();
        QCOMPARE(open.allowedExtensions, (QStringList{u"json"_s, u"zip"_s}));
        QVERIFY(!open.allowsMultipleSelection);
        QVERIFY(!open.canChooseDirectories);
        const ShownAlert &asked = m_platform->alerts.shown().front();
        QCOMPARE(asked.title, u"Restore backup?"_s);
        QCOMPARE(asked.message,
                 u"This will replace the current Quillory database with the 2 papers of this "
                 "backup."_s);
        QCOMPARE(asked.buttons, (QStringList{u"Restore"_s, u"Cancel"_s}));
        QCOMPARE(asked.style, AlertStyle::warning);
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        QCOMPARE(m_platform->alerts.shown().back().title, u"Backup restored"_s);
        QVERIFY(m_platform->alerts.shown().back().message.startsWith(
            u"Quillory now holds the 2 papers of this backup."_s));
        // A restore is a change made now: the backup's records, each stamped anew.
        QCOMPARE(store().manuscripts().size(), before.size());
        for (const Manuscript &record : before) {
            QVERIFY(store().find(record.id));
            Manuscript back = *store().find(record.id);
            // The backed-up records date from 10:01 and 10:02; adding the third paper moved the
            // clock to 10:03, so the new stamp is truly later.
            QVERIFY(back.updatedAt > record.updatedAt);
            // The stamp is the one field allowed to differ. With the old value put back, comparing
            // the encoded records covers every field that is written to the file.
            back.updatedAt = record.updatedAt;
            QCOMPARE(encodeRecordFile({back}), encodeRecordFile({record}));
        }
        settle();
        // All records now have new stamps, yet the list must show them in the same order as before
        // the backup.
        QCOMPARE(titles(m_main->filtered()), titles(before));
    }

    void restore_malformedFileIsRefusedAndDatabaseUnchanged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("this is not a backup");
        // Well-formed JSON with all its fields, refused because of the value of currentStatus.
        // This row gets past the parser and tests the reading of the record itself.
        QTest::newRow("wrong status") << QByteArray(
            R"([{"correspondingAuthor":"","createdAt":"2026-01-01T00:00:00Z","currentStatus":"under review","doi":"","history":[],"id":"6F1C3A9E-0000-4000-8000-000000000001","journal":"","journalURL":"","manuscriptID":"","notes":"","submissionDate":"2026-01-01T00:00:00Z","title":"x","updatedAt":"2026-01-01T00:00:00Z","workID":"6F1C3A9E-0000-4000-8000-000000000002"}])");
        // A file without content is an error. It is not the same as a backup of no papers, which
        // is "[]" and is used in the next test.
        QTest::newRow("empty file") << QByteArray();
    }
    void restore_malformedFileIsRefusedAndDatabaseUnchanged()
    {
        QFETCH(QByteArray, bytes);
        addRecord(u"Vents"_s, u"Cell"_s);
        const QList<Manuscript> before = store().manuscripts();
        const QByteArray onDisk = readAll(recordFile());
        const QString bad = m_data->filePath(u"bad.json"_s);
        QVERIFY(writeAll(bad, bytes));
        m_platform->panels.answerNextOpen({bad});
        // Read before the question, which says what it would bring back: no question is asked.
        m_platform->alerts.pressNext(u"OK"_s);
        m_main->restore();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &error = m_platform->alerts.shown().back();
        // A short title, and the whole reason with the file's path as the message.
        QCOMPARE(error.title, u"The backup couldn't be restored"_s);
        QVERIFY2(error.message.contains(QDir::toNativeSeparators(bad)), qPrintable(error.message));
        QCOMPARE(error.buttons, QStringList{u"OK"_s});
        // Checked in memory and on disk, as a failed restore could have changed one without the
        // other.
        QCOMPARE(store().manuscripts(), before);
        QCOMPARE(readAll(recordFile()), onDisk);
    }

    void restore_cancelledLeavesDatabaseUntouched()
    {
        addRecord(u"Vents"_s, u"Cell"_s);
        const QByteArray onDisk = readAll(recordFile());
        const QString backupPath = m_data->filePath(u"empty-backup.json"_s);
        // A valid backup with no papers, so the restore gets as far as its question. Going on
        // would empty the database, which makes any effect after Cancel easy to see.
        QVERIFY(writeAll(backupPath, "[]"));
        m_platform->panels.answerNextOpen({backupPath});
        m_platform->alerts.pressNext(u"Cancel"_s);
        m_main->restore();
        // An empty list means the panel was cancelled. No file is read and no question asked, so
        // the total stays at the one alert from the first attempt.
        m_platform->panels.answerNextOpen({});
        m_main->restore();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(store().manuscripts().size(), 1);
        QCOMPARE(readAll(recordFile()), onDisk);
    }
};

// Creates the application object that widgets need and runs the slots above. The class with
// Q_OBJECT is defined in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestMainCommands)
#include "tst_main_commands.moc"
