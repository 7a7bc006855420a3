/*
 * Checks which folder the App opens its database from and what happens when another is chosen
 * while it runs. init() seeds a database titled "Here" in the usual folder; a test prepares a
 * second folder, usually "Synced", starts the program with launch() and picks the folder with
 * choose(). Snapshots from filesUnder(), taken before and after, show whether files were moved,
 * copied or left alone. The folder choice is kept in App::settings(), which outlives a test and is
 * therefore cleared on both sides of it. Answers to panels and alerts must be queued before the
 * action that raises them.
 */
#include "app/App.h"
#include "app/InstanceGuard.h"
#include "platform/AlertErrorReporter.h"
#include "store/ManuscriptStore.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"
#include "windows/PreferencesWindow.h"
#include "windows/UndoHistory.h"

#include <QDirIterator>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// A database in `folder` holding one paper with an attached file, and its preferences.
void seedDatabase(const QString &folder, const QString &title)
{
    // Declared before the store, which holds its address, so that it is destroyed after it.
    AlertErrorReporter errors;
    ManuscriptStore store(folder, &errors);
    Manuscript paper;
    paper.title = title;
    store.add(paper);
    // The source lies beside the database folder, not in it, so that it doesn't turn up in the
    // snapshots of that folder. For "Synced" it is picked-Synced.pdf in the temporary data folder.
    const QString picked = QDir(folder).filePath(u"../picked-%1.pdf"_s.arg(title));
    // A failed QVERIFY marks the test as failed but returns from this helper only; the calling
    // test goes on.
    QVERIFY(writeAll(picked, "%PDF " + title.toUtf8()));
    QVERIFY(store.addAttachment(paper.id, AttachmentType::manuscript, picked));
    // Saves the preferences too, so a seeded folder holds three files: the records, the
    // preferences and the attached file.
    store.setPreferences({30, false});
}

} // namespace

// Where the database lives: the folder chosen in Preferences (opened, or given the current
// database by a verified move or copy) and the "--database" switch for one run.
class TestDatabaseLocation : public QObject
{
    Q_OBJECT

private:
    // Listed in the order init() makes them; the program, made last by launch(), has to go first.
    std::unique_ptr<TestDataFolder> m_data;
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<App> m_program;

    QString folder(const QString &name) const { return m_data->filePath(name); }
    QString firstTitle() const
    {
        // Each seeded database has one paper with a title of its own, so the first cell of the
        // table tells which database the window shows.
        return m_program->mainView()->table()->model()->index(0, 0).data().toString();
    }
    App &launch(const QStringList &extra = {})
    {
        // The program name comes first, as in a real command line, and the switches under test
        // follow it.
        m_program = std::make_unique<App>(QStringList{u"quillory"_s} + extra);
        m_program->start();
        return *m_program;
    }
    // Picks `chosen` in Preferences' "Choose…".
    void choose(const QString &chosen)
    {
        m_program->showPreferences();
        // The answer is queued before the click, because the panel opens and is answered within
        // it. When choose() returns, the change of folder has been made or refused, so the tests
        // can check the result at once.
        m_platform->panels.answerNextOpen({chosen});
        m_program->preferencesWindow()->chooseDatabaseFolderButton()->click();
    }

private Q_SLOTS:
    void init()
    {
        // A folder remembered by an earlier test or run would otherwise be opened instead of the
        // one seeded below.
        App::settings()->clear();
        m_data = std::make_unique<TestDataFolder>();
        m_home = std::make_unique<TemporaryHome>();
        m_platform = std::make_unique<FakePlatform>();
        // Comes after the temporary folders are in place, so that the usual database folder is the
        // test's own and not the user's.
        seedDatabase(ManuscriptStore::defaultDatabaseFolder(), u"Here"_s);
    }
    void cleanup()
    {
        // The program is closed before the platform and the folders it works with are taken away.
        m_program.reset();
        m_platform.reset();
        m_home.reset();
        m_data.reset();
        App::settings()->clear();
    }

    void databaseSwitch_opensAFolderForOneRun()
    {
        seedDatabase(folder(u"Synced"_s), u"Synced"_s);
        // Lets the relative name in the next check be resolved: "Synced" after the switch has to
        // become the full path inside the temporary folder.
        QDir::setCurrent(m_data->path());
        QCOMPARE(App::databaseFolderFor({u"quillory"_s, u"--database"_s, u"Synced"_s}),
                 folder(u"Synced"_s));
        // The switch without a folder after it gives an empty result, not the usual folder, so a
        // mistyped command line can be told from one without the switch.
        QCOMPARE(App::databaseFolderFor({u"quillory"_s, u"--database"_s}), QString());
        QCOMPARE(App::databaseFolderFor({u"quillory"_s}), ManuscriptStore::defaultDatabaseFolder());
        launch({u"--database"_s, folder(u"Synced"_s)});
        QCOMPARE(m_program->store().databaseFolder(), folder(u"Synced"_s));
        QCOMPARE(firstTitle(), u"Synced"_s);
        m_program->showPreferences();
        // The note is shown while the switch decides the folder; for a folder chosen in
        // Preferences it stays hidden, as folderWithDatabase_isOpenedAndRemembered checks.
        QVERIFY(m_program->preferencesWindow()->databaseFolderNote()->isVisible());
        // Not remembered: the next start is back at the usual folder.
        QCOMPARE(App::databaseFolderFor({u"quillory"_s}), ManuscriptStore::defaultDatabaseFolder());
    }

    // A chosen folder that is gone is neither made anew nor forgotten: the usual folder is
    // opened for this run, and the user is told.
    void chosenFolderMissing_opensTheUsualOneAndSaysSo()
    {
        const QString gone = folder(u"Unplugged/Papers"_s);
        // Remembered though it doesn't exist, as if its drive had been taken out since the choice
        // was made.
        App::rememberDatabaseFolder(gone);
        QCOMPARE(App::databaseFolderFor({u"quillory"_s}), ManuscriptStore::defaultDatabaseFolder());
        m_platform->alerts.pressNext(u"OK"_s);
        launch();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"The database folder is missing"_s);
        QCOMPARE(firstTitle(), u"Here"_s);
        QVERIFY(!QFileInfo::exists(gone));
        // Once the folder is back, even empty, it is used again without being chosen anew, which
        // shows that the fallback didn't overwrite the choice.
        QVERIFY(QDir().mkpath(gone));
        QCOMPARE(App::databaseFolderFor({u"quillory"_s}), gone);
    }

    void dailyCheck_withDatabaseSwitch_readsThatFolder()
    {
        const QString records = folder(u"Synced/manuscripts.json"_s);
        // A number as the title makes the records unreadable, which raises an alert. The usual
        // database is readable, so an alert that names the other folder shows that the switch was
        // followed.
        QVERIFY(writeAll(records, "[{\"title\": 7}]"));
        m_platform->alerts.pressNext(u"OK"_s);
        App &program = launch({u"--daily-check"_s, u"--database"_s, folder(u"Synced"_s)});
        // The whole check runs within start(): by now it has asked to quit and has made no main
        // window.
        QVERIFY(program.terminationRequested());
        QVERIFY(!program.mainWindow());
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QVERIFY(m_platform->alerts.shown().front().message.contains(folder(u"Synced"_s)));
        QCOMPARE(readAll(records), QByteArray("[{\"title\": 7}]"));
    }

    void folderWithDatabase_isOpenedAndRemembered()
    {
        seedDatabase(folder(u"Synced"_s), u"Synced"_s);
        // Taken before the launch, so that neither the start nor the change of folder may alter a
        // file here.
        const QMap<QString, QByteArray> before =
            filesUnder(ManuscriptStore::defaultDatabaseFolder());
        launch();
        QCOMPARE(firstTitle(), u"Here"_s);
        choose(folder(u"Synced"_s));
        QCOMPARE(m_program->store().databaseFolder(), folder(u"Synced"_s));
        QCOMPARE(firstTitle(), u"Synced"_s);
        QVERIFY(m_program->mainWindow()->isVisible());
        // The main window stays while the database behind it changes, so its central widget has to
        // be the view that shows the new one.
        QCOMPARE(m_program->mainWindow()->centralWidget(), m_program->mainView());
        QCOMPARE(m_program->store().preferences(), (AppPreferences{30, false}));
        QCOMPARE(m_program->preferencesWindow()->databaseFolderLabel()->text(),
                 folder(u"Synced"_s));
        QVERIFY(!m_program->preferencesWindow()->databaseFolderNote()->isVisible());
        QCOMPARE(m_program->instanceGuard()->databaseFolder(), folder(u"Synced"_s));
        // The old folder is free again and untouched; the choice is kept for the next start.
        InstanceGuard old(ManuscriptStore::defaultDatabaseFolder());
        // A second guard can claim the old folder only if the program has given up its own claim
        // on it.
        QCOMPARE(old.claim(), InstanceGuard::Claim::acquired);
        QCOMPARE(filesUnder(ManuscriptStore::defaultDatabaseFolder()), before);
        QCOMPARE(App::databaseFolderFor({u"quillory"_s}), folder(u"Synced"_s));
        QVERIFY(m_platform->alerts.shown().isEmpty());
    }

    // Each database has its own steps to undo: a folder opened since starts with none, and
    // nothing of the one left can be undone into it.
    void undoSteps_areClearedWhenTheFolderChanges()
    {
        seedDatabase(folder(u"Synced"_s), u"Synced"_s);
        launch();
        // Used only until the folder changes. After that the test asks the program for its store
        // again, since another one is open.
        ManuscriptStore &here = m_program->store();
        const Manuscript opened = here.manuscripts().front();
        // The edit goes through the history, as one made in the window would, so that there is a
        // step to lose. applyEdit() is given the paper both as it was opened and as it was
        // changed.
        m_program->mainView()->commands().undoHistory().track(ChangeKind::edit, [&] {
            Manuscript edited = opened;
            edited.notes = u"edited here"_s;
            QVERIFY(here.applyEdit(opened, edited));
        });
        QVERIFY(menuItem(m_program->menuBar(), u"Edit"_s, u"Undo Edit"_s));

        choose(folder(u"Synced"_s));
        QCOMPARE(m_program->store().databaseFolder(), folder(u"Synced"_s));
        // With no step left the item is plain "Undo" again, so looking it up by the old text finds
        // nothing.
        QVERIFY(!menuItem(m_program->menuBar(), u"Edit"_s, u"Undo Edit"_s));
        QAction *undo = menuItem(m_program->menuBar(), u"Edit"_s, u"Undo"_s);
        QVERIFY(undo);
        const QList<Manuscript> synced = m_program->store().manuscripts();
        // Triggered with an empty history, the item must leave the records of the new database
        // alone and raise no alert.
        undo->trigger();
        QCOMPARE(m_program->store().manuscripts(), synced);
        QVERIFY(m_platform->alerts.shown().isEmpty());
    }

    // The calendar file follows whichever store is open: written in the folder opened since,
    // never again in the one left.
    void calendarFile_followsTheStoreOpenNow()
    {
        seedDatabase(folder(u"Synced"_s), u"Synced"_s);
        launch();
        AppPreferences keep = m_program->store().preferences();
        keep.keepCalendarFile = true;
        m_program->store().setPreferences(keep);
        // The calendar file is written from the event loop, not within setPreferences(), so
        // pending events have to run before it is read.
        QCoreApplication::processEvents();
        const QString left =
            QDir(ManuscriptStore::defaultDatabaseFolder()).filePath(u"Quillory.ics"_s);
        // Keeps the bytes as they were before the change of folder; the last check compares the
        // old file with them.
        const QByteArray leftAsWritten = readAll(left);
        QVERIFY(leftAsWritten.contains("BEGIN:VCALENDAR"));

        choose(folder(u"Synced"_s));
        // Preferences belong to the database, and the one just opened was seeded without a
        // calendar file, so the switch is turned on here as well.
        m_program->store().setPreferences(keep);
        Manuscript paper;
        paper.title = u"Due Soon"_s;
        paper.currentStatus = ManuscriptStatus::majorRevision;
        // A deadline 20 days ahead gives the calendar an entry, whose title shows that the file
        // was written from the new store.
        paper.revisionDeadline = QDateTime::currentDateTime().addDays(20);
        m_program->store().add(paper);
        QCoreApplication::processEvents();
        QVERIFY(
            readAll(QDir(folder(u"Synced"_s)).filePath(u"Quillory.ics"_s)).contains("Due Soon"));
        QCOMPARE(readAll(left), leftAsWritten);
    }

    void emptyFolder_getsTheDatabaseMovedOrCopied_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Move") << u"Move"_s;
        QTest::newRow("Copy") << u"Copy"_s;
    }
    void emptyFolder_getsTheDatabaseMovedOrCopied()
    {
        QFETCH(QString, answer);
        const QString current = ManuscriptStore::defaultDatabaseFolder();
        // A file inside a hidden folder doesn't keep the chosen folder from counting as empty. An
        // ordinary file does, as the "other files" row of refusedChoice_changesNothing shows.
        QVERIFY(writeAll(folder(u"Synced/.stfolder/marker"_s), ""));
        const QMap<QString, QByteArray> before = filesUnder(current);
        // The records, the preferences and the attached file; an empty snapshot would make the
        // comparisons below meaningless.
        QCOMPARE(before.size(), 3);
        launch();
        // Two alerts follow one another: the question, answered with Move or Copy, and the notice
        // of where the database now is, closed with OK. The answers are queued in that order.
        m_platform->alerts.pressNext(answer);
        m_platform->alerts.pressNext(u"OK"_s);
        choose(folder(u"Synced"_s));
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        QCOMPARE(m_platform->alerts.shown().front().buttons,
                 (QStringList{u"Move"_s, u"Copy"_s, u"Cancel"_s}));
        // Told where the database now is.
        QVERIFY(m_platform->alerts.shown().back().message.contains(folder(u"Synced"_s)));
        QCOMPARE(m_program->store().databaseFolder(), folder(u"Synced"_s));
        QCOMPARE(firstTitle(), u"Here"_s);
        QMap<QString, QByteArray> arrived = filesUnder(folder(u"Synced"_s));
        // The marker was there before the database came, so it is taken out. What remains must
        // match the old folder in both names and contents.
        arrived.remove(u".stfolder/marker"_s);
        QCOMPARE(arrived, before);
        // After Copy the old folder still has its three files; after Move it has none.
        const QMap<QString, QByteArray> left = answer == u"Copy" ? before : decltype(before)();
        QCOMPARE(filesUnder(current), left);
        QCOMPARE(App::databaseFolderFor({u"quillory"_s}), folder(u"Synced"_s));
        // The attached file is found in its new home.
        const Manuscript &paper = m_program->store().manuscripts().front();
        QVERIFY(m_program->store().managedFilePath(paper.attachmentList().front()));
    }

    // Whatever stops the change, the program goes on with the database it had, and the
    // user is told why.
    void refusedChoice_changesNothing_data()
    {
        // Each row names how the folders are prepared, the answer to the question whether to move
        // or copy, and how the last alert's title begins. A null answer means that the change is
        // refused before that question is asked.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::newRow("other files")
            << u"other files"_s << QString() << u"This folder can't hold the database"_s;
        QTest::newRow("inside the current folder")
            << u"inside"_s << QString() << u"This folder can't hold the database"_s;
        QTest::newRow("refused write")
            << u"refused write"_s << u"Copy"_s << u"The database couldn't be copied"_s;
        QTest::newRow("in use") << u"in use"_s << QString() << u"The database folder is in use"_s;
        // The copy is made before the folder turns out to be taken: it goes again, and a
        // move deletes nothing.
        QTest::newRow("empty, in use")
            << u"empty, in use"_s << u"Move"_s << u"The database folder is in use"_s;
        // What is only in memory would not come along.
        QTest::newRow("unsaved changes")
            << u"unsaved"_s << QString() << u"The database folder can't be changed now"_s;
        QTest::newRow("cancelled")
            << u"empty"_s << u"Cancel"_s << u"Move or copy the database to"_s;
    }
    void refusedChoice_changesNothing()
    {
        QFETCH(QString, setup);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        const QString current = ManuscriptStore::defaultDatabaseFolder();
        QString chosen = folder(u"Synced"_s);
        // Both last until the test function returns, so the write fault and the other claim stay
        // in force through the choice and are gone before cleanup().
        std::unique_ptr<WriteFault> fault;
        std::unique_ptr<InstanceGuard> other;
        if (setup == u"other files")
            QVERIFY(writeAll(chosen + u"/thesis.tex"_s, "\\documentclass"));
        else if (setup == u"inside")
            chosen = current + u"/Attachments/Here"_s;
        else if (setup == u"refused write")
            fault = std::make_unique<WriteFault>(u"manuscripts.json"_s);
        else if (setup == u"in use" || setup == u"unsaved")
            seedDatabase(chosen, u"Synced"_s);
        // Matches "in use" and "empty, in use": one folder already holds a database, the other
        // gets a copy first, and both are claimed by somebody else.
        if (setup.endsWith(u"in use")) {
            other = std::make_unique<InstanceGuard>(chosen);
            QCOMPARE(other->claim(), InstanceGuard::Claim::acquired);
        }
        launch();
        if (setup == u"unsaved") {
            // Set only after the launch, so that the start goes normally and the paper added next
            // can't be saved. The OK queued here closes the alert about that.
            fault = std::make_unique<WriteFault>(u"manuscripts.json"_s);
            m_platform->alerts.pressNext(u"OK"_s);
            Manuscript paper;
            // Has the same title as the seeded paper, so the check of the first title below holds
            // whichever of the two is listed first.
            paper.title = u"Here"_s;
            m_program->store().add(paper);
            QVERIFY(m_program->store().unsavedChanges());
        }
        // Taken after the day's first change, whose snapshot belongs to the change, not to
        // the choice of a folder.
        const QMap<QString, QByteArray> before = filesUnder(current);
        // The chosen folder has to end as it began too, so a copy that was started there must be
        // removed again.
        const QMap<QString, QByteArray> chosenBefore = filesUnder(chosen);
        // Queues what the row needs, in order: "refused write" takes Copy and then OK, "other
        // files" only OK, and "cancelled" only Cancel, since no explanation follows a cancelled
        // choice.
        if (!answer.isNull())
            m_platform->alerts.pressNext(answer);
        if (answer != u"Cancel")
            m_platform->alerts.pressNext(u"OK"_s);
        choose(chosen);
        QVERIFY(!m_platform->alerts.shown().isEmpty());
        // The last alert is the one that explains the refusal or, when cancelled, the question
        // itself. Only the beginning is compared, as a title may go on after it.
        QVERIFY2(m_platform->alerts.shown().back().title.startsWith(title),
                 qPrintable(m_platform->alerts.shown().back().title));
        QCOMPARE(m_program->store().databaseFolder(), current);
        QCOMPARE(firstTitle(), u"Here"_s);
        QCOMPARE(filesUnder(current), before);
        QCOMPARE(filesUnder(chosen), chosenBefore);
        // A refused folder must not be remembered either, or the next start would open it.
        QCOMPARE(App::databaseFolderFor({u"quillory"_s}), current);
    }
};

// The tests show real windows, so they need the QApplication this macro provides.
QTEST_MAIN(TestDatabaseLocation)
#include "tst_database_location.moc"
