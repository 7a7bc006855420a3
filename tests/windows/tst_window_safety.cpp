/*
 * Opens a real main window on a temporary database and checks that records survive awkward
 * moments: a change arriving while an editor or status dialog is open, a save that fails, a
 * database that cannot be read. A test first calls openWindow, then opens a sheet through its
 * button, changes the store or the file behind it, and saves. The results are read from the store,
 * from the errors it reported, from the alerts of the fake platform and from the window's notice
 * lines. The clock moves only when told to, which keeps the order of competing changes fixed.
 */
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "store/ManuscriptStore.h"
#include "store/Snapshots.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/MainView.h"
#include "windows/ManuscriptEditorDialog.h"
#include "windows/NoticeLine.h"
#include "windows/SelectRecord.h"
#include "windows/StatusUpdateDialog.h"

#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// What the windows do when the record changed under them, and while the database is not what
// it seems: changes only in memory, an unreadable file kept aside.
class TestWindowSafety : public QObject
{
    Q_OBJECT

private:
    // Released in cleanup from the window down to the folder, because the window works on the
    // store and the store on the folder.
    std::unique_ptr<TestDataFolder> m_data;
    std::unique_ptr<FixedClock> m_clock;
    // Lives as long as the test object, since the store holds its address; init empties its list
    // so that one test's errors are not counted in the next.
    RecordingErrorReporter m_errors;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<MainView> m_main;
    std::unique_ptr<FakePlatform> m_platform;

    ManuscriptStore &store() { return *m_store; }

    // Called by the tests and not by init, so that a test can first put a file into the database
    // folder for the store to find when it opens.
    void openWindow()
    {
        m_store = std::make_unique<ManuscriptStore>(m_data->databaseFolder(), &m_errors);
        m_main = std::make_unique<MainView>(*m_store);
        m_main->resize(1200, 700);
        m_main->build();
        // isVisible is true only when the parent widgets are shown as well, so the checks on the
        // notice lines need a window that is really shown.
        m_main->show();
        Platform::setMainWindow(m_main.get());
    }

    // Returns a copy of the stored record, which stays as it was at this moment while the store's
    // own moves on.
    Manuscript addRecord(const QString &title, ManuscriptStatus status)
    {
        m_clock->advance(60'000);
        Manuscript m;
        m.title = title;
        m.journal = u"Cell"_s;
        m.currentStatus = status;
        store().add(m);
        return *store().find(m.id);
    }

    // A failed check leaves only this helper; the test goes on with the failure recorded.
    void select(const QUuid &id) { QVERIFY2(selectRecord(*m_main, id), "record not in the list"); }

    // Presses the command's button and returns the sheet presented last, still open, so the test
    // can change the record behind it. The result is null when no sheet is up or the last one is
    // of another type, which callers check before using it.
    template<typename T>
    T *openSheet(const QString &command)
    {
        buttonTitled(m_main.get(), command)->click();
        const QList<QWidget *> sheets = Platform::sheets().presented();
        return sheets.isEmpty() ? nullptr : qobject_cast<T *>(sheets.back());
    }

private Q_SLOTS:
    void init()
    {
        m_data = std::make_unique<TestDataFolder>();
        m_clock = std::make_unique<FixedClock>(localMoment(2026, 6, 15, 10, 0));
        m_errors.shown.clear();
        m_platform = std::make_unique<FakePlatform>();
    }

    void cleanup()
    {
        // A test that stops early can leave its sheet open, and the sheet must go before the
        // window it belongs to.
        for (QWidget *sheet : Platform::sheets().presented())
            Platform::sheets().dismiss(sheet);
        // Carries out pending deleteLater calls now, while the window and store still exist;
        // otherwise they would wait for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No simulated write fault may carry over into the next test.
        setWriteFaultHookForTesting(nullptr);
        m_platform.reset();
        Platform::setMainWindow(nullptr);
        m_main.reset();
        m_store.reset();
        m_clock.reset();
        m_data.reset();
    }

    // The editor was opened before a status check recorded "Accepted": saving a new title
    // keeps the check's status, entry and message, and adds no "changed in editor" entry.
    void editorOpenDuringStatusCheck_keepsTheCheck()
    {
        openWindow();
        const Manuscript record = addRecord(u"Vents"_s, ManuscriptStatus::underReview);
        select(record.id);
        auto *editor = openSheet<ManuscriptEditorDialog>(u"Edit"_s);
        QVERIFY(editor);

        m_clock->advance(60'000);
        store().recordWebCheck(record.id, u"Decision: accepted"_s, ManuscriptStatus::accepted);
        // Copied after the check and before the save, so it holds exactly what the save has to
        // leave alone.
        const Manuscript checked = *store().find(record.id);

        child<QLineEdit>(editor, u"titleField"_s)->setText(u"Vents, revised"_s);
        // With the clock moved on, a check time or history date written anew by the save would
        // differ from the copy.
        m_clock->advance(60'000);
        buttonTitled(editor, u"Save"_s)->click();

        const Manuscript *stored = store().find(record.id);
        QCOMPARE(stored->title, u"Vents, revised"_s);
        QCOMPARE(stored->currentStatus, ManuscriptStatus::accepted);
        QCOMPARE(stored->history, checked.history);
        QCOMPARE(stored->lastWebCheck, checked.lastWebCheck);
        QCOMPARE(stored->lastWebCheckMessage, u"Decision: accepted"_s);
        QCOMPARE(stored->decisionDate, checked.decisionDate);
    }

    // A sync tool brought another Journal URL while the editor was open; the user typed one
    // too. The form's value is saved, the other is kept apart and the user told where.
    void editorOpenWhileChangedElsewhere_keepsTheOtherValueAndSays()
    {
        openWindow();
        const Manuscript record = addRecord(u"Vents"_s, ManuscriptStatus::underReview);
        select(record.id);
        auto *editor = openSheet<ManuscriptEditorDialog>(u"Edit"_s);
        QVERIFY(editor);
        Manuscript theirs = record;
        theirs.journalURL = u"https://journal.example/theirs"_s;
        m_clock->advance(60'000);
        // Three moments in order: the record as opened, this version in the file, then the form's
        // save after the next advance. The form is thus the latest of the three.
        theirs.updatedAt = Clock::now();
        const QString recordFile = QDir(m_data->databaseFolder()).filePath(u"manuscripts.json"_s);
        // Goes to the file only. The store is not asked to reload, so the other value is still to
        // be met when Save is pressed.
        QVERIFY(writeFileAtomically(recordFile, encodeRecordFile({theirs})));

        child<QLineEdit>(editor, u"urlField"_s)->setText(u"https://journal.example/mine"_s);
        m_clock->advance(60'000);
        buttonTitled(editor, u"Save"_s)->click();

        QCOMPARE(store().find(record.id)->journalURL, u"https://journal.example/mine"_s);
        QCOMPARE(m_errors.shown.size(), 1);
        const QString notice = m_errors.shown.front();
        QVERIFY2(notice.contains(u"Journal URL"_s) && notice.contains(u"“Vents”"_s),
                 qPrintable(notice));
        // Reads the database folder on its own, so the check covers what was put on disk and not
        // only what the notice claims.
        const Snapshots snapshots(m_data->databaseFolder());
        QCOMPARE(snapshots.listOverridden().size(), 1);
        QVERIFY2(notice.contains(nativePath(snapshots.listOverridden().front().path)),
                 qPrintable(notice));
    }

    void editorOpenWhileRecordDeleted_saysSoAndDoesNotBringItBack()
    {
        openWindow();
        const Manuscript record = addRecord(u"Vents"_s, ManuscriptStatus::underReview);
        select(record.id);
        auto *editor = openSheet<ManuscriptEditorDialog>(u"Edit"_s);
        QVERIFY(editor);
        store().remove(record.id);
        child<QLineEdit>(editor, u"titleField"_s)->setText(u"Vents, revised"_s);
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(editor, u"Save"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Paper no longer exists"_s);
        // The alert uses the title typed in the form, since the stored record is gone.
        QVERIFY(m_platform->alerts.shown().front().message.contains(u"“Vents, revised”"_s));
        QVERIFY(store().manuscripts().isEmpty());
    }

    // The status dialog shows the status of its opening; left there, it records the status the
    // record has now, so a check's "Accepted" is not turned back.
    void statusDialogOpenDuringStatusCheck_data()
    {
        // The first row picks the status the dialog already shows, which counts as no choice, so
        // the check's "Accepted" is recorded. In the second, a status the user picked wins over
        // the check.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<ManuscriptStatus>("recorded");
        QTest::newRow("pop-up left alone") << u"Under Review"_s << ManuscriptStatus::accepted;
        QTest::newRow("pop-up changed") << u"Major Revision"_s << ManuscriptStatus::majorRevision;
    }
    void statusDialogOpenDuringStatusCheck()
    {
        QFETCH(QString, chosen);
        QFETCH(ManuscriptStatus, recorded);
        openWindow();
        const Manuscript record = addRecord(u"Vents"_s, ManuscriptStatus::underReview);
        select(record.id);
        auto *dialog = openSheet<StatusUpdateDialog>(u"Update Status"_s);
        QVERIFY(dialog);
        store().recordWebCheck(record.id, u"Decision: accepted"_s, ManuscriptStatus::accepted);

        child<QComboBox>(dialog, u"popup"_s)->setCurrentText(chosen);
        child<QLineEdit>(dialog, u"note"_s)->setText(u"Editor wrote"_s);
        buttonTitled(dialog, u"Save Update"_s)->click();

        const Manuscript *stored = store().find(record.id);
        QCOMPARE(stored->currentStatus, recorded);
        // The newest history entry must agree with the current status and carry the note,
        // whichever status was recorded.
        QCOMPARE(stored->history.back().status, recorded);
        QCOMPARE(stored->history.back().note, u"Editor wrote"_s);
        QCOMPARE(stored->lastWebCheckMessage, u"Decision: accepted"_s);
    }

    // A failed save leaves a line that stays until a save works; "Try Again" says why it still
    // fails, "Save Backup…" writes the records elsewhere.
    void failedSave_keepsALineUntilSaved()
    {
        openWindow();
        QVERIFY(m_main->unsavedLine()->isHidden());
        // Writes to the named file fail with this text for as long as the object lives. It is held
        // by pointer so that the test can end the fault midway.
        auto fault =
            std::make_unique<WriteFault>(u"manuscripts.json"_s, u"No space left on device"_s);
        addRecord(u"Vents"_s, ManuscriptStatus::underReview);
        addRecord(u"Hydrothermal"_s, ManuscriptStatus::submitted);
        // Two adds fail to save, yet the error is reported once; from then on the line in the
        // window carries the message.
        QCOMPARE(m_errors.shown.size(), 1);
        QVERIFY(m_main->unsavedLine()->isVisible());
        QVERIFY2(m_main->unsavedLine()->text().startsWith(u"Changes are not saved: "_s),
                 qPrintable(m_main->unsavedLine()->text()));
        QVERIFY(m_main->unsavedLine()->text().contains(u"No space left on device"_s));

        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(m_main->unsavedLine(), u"Try Again"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title,
                 u"Quillory couldn't save your changes"_s);
        QVERIFY(m_platform->alerts.shown().front().message.contains(u"No space left on device"_s));
        QVERIFY(m_main->unsavedLine()->isVisible());

        // The fault names only manuscripts.json, so a backup under another name can be written.
        const QString backup = m_data->filePath(u"backup.json"_s);
        m_platform->panels.answerNextSave(backup);
        m_platform->alerts.pressNext(u"OK"_s);
        buttonTitled(m_main->unsavedLine(), u"Save Backup…"_s)->click();
        QVERIFY(QFileInfo::exists(backup));
        // Where the records went is said, since only that file has them now.
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        QCOMPARE(m_platform->alerts.shown().back().title, u"Backup saved"_s);

        fault.reset();
        buttonTitled(m_main->unsavedLine(), u"Try Again"_s)->click();
        QVERIFY(m_main->unsavedLine()->isHidden());
        // The fake keeps a running list of alerts: one from the failed retry, one from the backup.
        // Still 2 here means that a retry that works hides the line without an alert.
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        m_errors.shown.clear();
    }

    void failedPreferencesSave_keepsALineToo()
    {
        openWindow();
        WriteFault fault(u"preferences.json"_s, u"No space left on device"_s);
        store().setPreferences(AppPreferences{7, false});
        QVERIFY(m_main->unsavedLine()->isVisible());
        // The line names the file, which tells a preferences failure from one of the records.
        QVERIFY(m_main->unsavedLine()->text().contains(u"preferences.json"_s));
        m_errors.shown.clear();
    }

    // Quitting with changes only in memory asks first, with "Cancel" as the default answer.
    void quitWithUnsavedChanges_asksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("backupChosen");
        QTest::addColumn<bool>("quits");
        // Quitting goes ahead only after an explicit choice to lose the changes or a backup really
        // written; cancelling the save panel in the last row cancels the quit too.
        QTest::newRow("cancel") << u"Cancel"_s << false << false;
        QTest::newRow("quit without saving") << u"Quit Without Saving"_s << false << true;
        QTest::newRow("backup written") << u"Save Backup…"_s << true << true;
        QTest::newRow("backup panel cancelled") << u"Save Backup…"_s << false << false;
    }
    void quitWithUnsavedChanges_asksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, backupChosen);
        QFETCH(bool, quits);
        openWindow();
        // With nothing unsaved, the window agrees to quit without asking.
        QVERIFY(m_main->confirmQuit());
        QVERIFY(m_platform->alerts.shown().isEmpty());

        WriteFault fault(u"manuscripts.json"_s, u"No space left on device"_s);
        addRecord(u"Vents"_s, ManuscriptStatus::underReview);
        m_platform->alerts.pressNext(answer);
        const QString backup = m_data->filePath(u"backup.json"_s);
        // A panel answer is queued only in the rows that open the panel; nullopt stands for
        // cancelling it. A written backup brings one more alert, answered with "OK" below.
        if (answer == u"Save Backup…"_s)
            m_platform->panels.answerNextSave(backupChosen ? std::optional(backup) : std::nullopt);
        if (backupChosen)
            m_platform->alerts.pressNext(u"OK"_s);
        QCOMPARE(m_main->confirmQuit(), quits);

        // The question is the first alert; in the backup row another follows it. Its default
        // button 2 counts from zero and so is "Cancel".
        const ShownAlert &question = m_platform->alerts.shown().front();
        QCOMPARE(question.buttons,
                 (QStringList{u"Save Backup…"_s, u"Quit Without Saving"_s, u"Cancel"_s}));
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(QFileInfo::exists(backup), backupChosen);
        m_errors.shown.clear();
    }

    void unreadableDatabase_keepsALineWithTheCopy()
    {
        QDir().mkpath(m_data->databaseFolder());
        // JSON cut off in the middle of a record, written before the window opens because the
        // store must meet it on opening.
        QVERIFY(writeAll(QDir(m_data->databaseFolder()).filePath(u"manuscripts.json"_s),
                         "[{\"title\": "));
        openWindow();
        QCOMPARE(m_errors.shown.size(), 1);
        const QString kept = *store().unreadableFileKeptAt();
        QVERIFY(m_main->unreadableLine()->isVisible());
        // The line shows the path with the platform's separators, while the file revealed below is
        // compared in Qt's own form.
        QVERIFY2(m_main->unreadableLine()->text().contains(QDir::toNativeSeparators(kept)),
                 qPrintable(m_main->unreadableLine()->text()));
        buttonTitled(m_main->unreadableLine(), u"Show Copy"_s)->click();
        QCOMPARE(m_platform->workspace.revealedFiles(), QStringList{kept});
        // It stays while the list shows what was added since.
        addRecord(u"Vents"_s, ManuscriptStatus::submitted);
        QVERIFY(m_main->unreadableLine()->isVisible());
        m_errors.shown.clear();
    }
};

QTEST_MAIN(TestWindowSafety)
#include "tst_window_safety.moc"
