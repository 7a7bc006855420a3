/*
 * Starts the whole App inside the test process and checks what reaches the notification center it
 * is handed. init() makes a temporary data folder, home and fake platform; a test then puts its
 * records and preferences on disk, and launch() starts the program on them. From there the tests
 * act through menus, widgets and a mail folder, and read the outcome from m_center, the store and
 * the windows. The records must be on disk before launch(), because reminders are scheduled as the
 * start loads them.
 */
#include "app/App.h"
#include "app/MailWatch.h"
#include "mail/MailTestPapers.h"
#include "reminders/InMemoryNotificationCenter.h"
#include "reminders/ReminderManager.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/DecisionsWindow.h"
#include "windows/MainView.h"
#include "windows/PreferencesWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Makes the enum known to Qt's meta type system, through which addColumn() and QFETCH pass their
// values. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(quillory::NotificationService)

using namespace quillory;
using namespace quillory::test;

// What start-up wires beyond the windows: the notification center the reminders and the
// status notices post to, the permission to post, the status checks and the preferences.
class TestAppNotifications : public QObject
{
    Q_OBJECT

private:
    // Declared in the order init() fills them, so that destruction by the members' own order would
    // also take the program first, while the center it points to still exists.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<InMemoryNotificationCenter> m_center;
    std::unique_ptr<App> m_program;

    // A database with one active record and the given switch for notifications.
    void seed(bool notificationsEnabled)
    {
        // Written before a store opens the folder, so that the switch is already in place for the
        // seeding below and for the later start.
        writeAll(
            QDir(m_folder->databaseFolder()).filePath(u"preferences.json"_s),
            notificationsEnabled
                ? QByteArrayLiteral(R"({"defaultReminderDays":45,"notificationsEnabled":true})")
                : QByteArrayLiteral(R"({"defaultReminderDays":45,"notificationsEnabled":false})"));
        // Adding a paper can schedule a reminder. A center and manager of its own take that
        // request here, so that what m_center holds later comes from the launched program alone.
        // The store is declared last and therefore destroyed first, while the objects it points to
        // still exist.
        InMemoryNotificationCenter scratch;
        ReminderManager reminders(&scratch);
        RecordingErrorReporter errors;
        ManuscriptStore store(m_folder->databaseFolder(), &errors, &reminders);
        Manuscript paper;
        paper.title = u"Waiting Paper"_s;
        paper.currentStatus = ManuscriptStatus::underReview;
        store.add(paper);
    }

    App &launch(const QStringList &extra = {})
    {
        // The new App is built before the assignment destroys the old one. A test that restarts
        // the program therefore resets m_program first, or two would exist for a moment. The first
        // argument stands for the program name, as in a real command line.
        m_program = std::make_unique<App>(QStringList{u"quillory"_s} + extra, m_center.get());
        m_program->start();
        return *m_program;
    }

private Q_SLOTS:
    void init()
    {
        // The program is not started here: each test first writes the files it needs and may
        // change the center's service, then calls launch().
        m_folder = std::make_unique<TestDataFolder>();
        m_home = std::make_unique<TemporaryHome>();
        m_platform = std::make_unique<FakePlatform>();
        m_center = std::make_unique<InMemoryNotificationCenter>(NotificationService::available);
    }

    void cleanup()
    {
        // The reverse of init(): the program goes first, since it was given a bare pointer to the
        // center and runs on the fake platform and in the temporary folders.
        m_program.reset();
        m_center.reset();
        m_platform.reset();
        m_home.reset();
        m_folder.reset();
    }

    void startUp_installsTheCenterAndRemindsWhenNotificationsAreOn_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<NotificationService>("service");
        QTest::addColumn<int>("reminders");
        // The last column is the number of requests pending after the start. seed() adds one
        // active record, so "on" expects 1, and either the switch being off or the service missing
        // brings it down to 0.
        QTest::newRow("on") << true << QStringList() << NotificationService::available << 1;
        QTest::newRow("off") << false << QStringList() << NotificationService::available << 0;
        QTest::newRow("no service") << true << QStringList() << NotificationService::missing << 0;
        // The store schedules as it loads, before the run ends.
        QTest::newRow("daily check")
            << true << QStringList{u"--daily-check"_s} << NotificationService::available << 1;
    }

    void startUp_installsTheCenterAndRemindsWhenNotificationsAreOn()
    {
        QFETCH(bool, enabled);
        QFETCH(QStringList, arguments);
        QFETCH(NotificationService, service);
        QFETCH(int, reminders);
        seed(enabled);
        // Set before the launch, since the requests counted below are made during the start.
        m_center->setService(service);
        launch(arguments);
        QCOMPARE(ReminderManager::shared().center(), m_center.get());
        QCOMPARE(m_center->pendingRequests().size(), reminders);
        m_program.reset();
        // The shared manager outlives the App, so the App has to take the center out again as it
        // goes; otherwise the manager would keep a pointer to an object that cleanup() deletes.
        QVERIFY(ReminderManager::shared().center() != m_center.get());
    }

    // The start schedules from the records it loads: an earlier submission of a
    // resubmitted work stays silent, and what one run showed the next does not show again.
    void startUp_remindsOfCurrentPapersOnlyAndNotAgainAfterARestart()
    {
        seed(true);
        const QString folder = m_folder->databaseFolder();
        QUuid earlierId;
        QUuid currentId;
        {
            // The inner block closes this store before the program opens the same folder; the two
            // ids are what the checks below need from it.
            InMemoryNotificationCenter scratch;
            ReminderManager reminders(&scratch);
            RecordingErrorReporter errors;
            ManuscriptStore store(folder, &errors, &reminders);
            Manuscript earlier;
            earlier.title = u"Sent Twice"_s;
            earlier.currentStatus = ManuscriptStatus::underReview;
            // Both papers were sent longer ago than the 45 days seed() writes, 90 and 60 days, so
            // age alone can't explain why the earlier one stays silent.
            earlier.submissionDate = Clock::now().addDays(-90);
            store.add(earlier);
            // The resubmission is made from the stored paper's id, so the earlier paper has to be
            // added first.
            Manuscript current = *store.resubmission(earlier.id);
            current.submissionDate = Clock::now().addDays(-60);
            store.add(current);
            earlierId = earlier.id;
            currentId = current.id;
        }
        const QString currentReminder = u"quillory-"_s + uuidText(currentId);
        launch();
        QStringList pending;
        for (const NotificationRequest &request : m_center->pendingRequests())
            pending.append(request.identifier);
        QVERIFY(!pending.contains(u"quillory-"_s + uuidText(earlierId)));
        QVERIFY(pending.contains(currentReminder));
        // Looks 20 seconds ahead, enough for a reminder that is overdue at the start. The count of
        // 1 also shows that the paper from seed(), which was given no submission date, is not due
        // yet.
        QCOMPARE(m_center->deliverDue(Clock::now().addSecs(20)), 1);
        QCOMPARE(m_center->deliveredRequests().front().identifier, currentReminder);

        // The center is kept across the restart while the program is replaced. A result of 0 means
        // that the second start scheduled nothing that falls due in the same 20 seconds.
        m_program.reset();
        launch();
        QCOMPARE(m_center->deliverDue(Clock::now().addSecs(20)), 0);
    }

    void preferencesMenu_showsOneWindowThatSwitchesNotifications()
    {
        seed(false);
        App &program = launch();
        QAction *item = menuItem(program.menuBar(), u"Edit"_s, u"Preferences\u2026"_s);
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        // The role lets Qt move the item to the application menu on macOS.
        QCOMPARE(item->menuRole(), QAction::PreferencesRole);
        item->trigger();
        PreferencesWindow *window = program.preferencesWindow();
        QVERIFY(window && window->isVisible());
        // A second trigger has to bring back the same window, not build another.
        item->trigger();
        QCOMPARE(program.preferencesWindow(), window);

        // seed(false) left the box unchecked, so one click turns notifications on. The store has
        // the new value at once, and the record already loaded gets its reminder without a
        // restart.
        window->notificationsCheckBox()->click();
        QVERIFY(program.store().preferences().notificationsEnabled);
        QCOMPARE(m_center->pendingRequests().size(), 1);
    }

    // The mail folder chosen in Preferences is watched with the records of whichever database
    // is open, and what was read is kept on this computer, never in the database folder.
    void mailWatch_followsPreferencesAndTheOpenDatabase()
    {
        // The program's settings outlive the test function: the next one starts as before.
        const auto forget = qScopeGuard([] {
            App::settings()->remove(u"mailWatch"_s);
            App::settings()->remove(u"database"_s);
        });
        // The papers the sample letters are about. Number 1 goes into the usual database and
        // number 4 into the other, so each letter can match in one of the two only.
        const QList<Manuscript> papers = lettersPapers();
        const QString other = m_folder->filePath(u"Other"_s);
        // Each database holds one paper a letter is about.
        for (const auto &[folder, paper] : {std::pair(m_folder->databaseFolder(), papers.at(1)),
                                            std::pair(other, papers.at(4))}) {
            InMemoryNotificationCenter scratch;
            ReminderManager reminders(&scratch);
            RecordingErrorReporter errors;
            ManuscriptStore store(folder, &errors, &reminders);
            store.add(paper);
        }
        // A Maildir consists of these three folders; new letters arrive in "new".
        const QString maildir = m_folder->filePath(u"Maildir"_s);
        for (const QString &sub : {u"/new"_s, u"/cur"_s, u"/tmp"_s})
            QVERIFY(QDir().mkpath(maildir + sub));
        App &program = launch();
        QVERIFY(program.mailWatch());
        program.showPreferences();
        PreferencesWindow *window = program.preferencesWindow();
        // The folder is filled in before the box is checked, so that watching has somewhere to
        // start.
        window->mailFolderField()->setText(maildir);
        window->watchMailCheckBox()->click();
        QVERIFY(program.mailWatch()->isWatching());

        // Copies a sample letter into "new" under its own name. QFile::copy() doesn't overwrite,
        // so a letter can be delivered once.
        const auto deliver = [&](const QString &letter) {
            return QFile::copy(sourceFile(u"fixtures/mail/"_s + letter),
                               maildir + u"/new/"_s + letter);
        };
        QVERIFY(deliver(u"desk-reject.eml"_s));
        // The watch notices the letter from the event loop, so the test keeps that running and
        // waits up to 15 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 1, 15'000);
        QCOMPARE(m_center->deliveredRequests().back().title,
                 u"Decision e-mail for “%1”"_s.arg(papers.at(1).title));
        // The letter waits in the Decisions window, which its notification opens.
        QVERIFY(program.decisionsWindow());
        QCOMPARE(program.decisionsWindow()->proposals().size(), 1);
        QCOMPARE(program.decisionsWindow()->proposals().front().paper, papers.at(1).id);
        QVERIFY(!program.decisionsWindow()->isVisible());
        // Stands in for the user's click on the notification, which is known by its identifier.
        program.mailWatch()->notificationActivated(m_center->deliveredRequests().back().identifier);
        QVERIFY(program.decisionsWindow()->isVisible());
        // The watch is not set up again after the switch: the second letter has to be matched with
        // the records of the database opened now. The center keeps the first notification, hence
        // the count of 2.
        QVERIFY(program.openDatabaseFolder(other));
        QVERIFY(deliver(u"mdpi-major-alternative.eml"_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_center->deliveredRequests().size(), 2, 15'000);
        QCOMPARE(m_center->deliveredRequests().back().title,
                 u"Decision e-mail for “%1”"_s.arg(papers.at(4).title));
        // Joins the names of the files in each database folder and looks for "mail" in them, so a
        // state file kept there under such a name would be found.
        for (const QString &folder : {m_folder->databaseFolder(), other})
            QVERIFY(!filesUnder(folder).keys().join(u' ').contains(u"mail"_s));
        QVERIFY(QFileInfo::exists(MailWatch::defaultStateFile()));
    }

    void checkAllMenu_runsTheCheckAndReportsOnTheMainWindow()
    {
        seed(true);
        App &program = launch();
        QAction *item = menuItem(program.menuBar(), u"File"_s, u"Check All Status Pages"_s);
        QVERIFY(item);
        // The one record has no journal link: nothing to load, and the run ends at once.
        item->trigger();
        QVERIFY(!program.mainView()->isCheckingAllStatusPages());
        // The line in the window tells the result of the empty run; no alert may come up for it.
        QCOMPARE(program.mainView()->statusCheckLine()->text(),
                 u"No active manuscripts with a journal URL are enabled for "
                 "automatic checking."_s);
        QVERIFY(m_platform->alerts.shown().isEmpty());
    }
};

// Provides a QApplication, which the windows and menus need.
QTEST_MAIN(TestAppNotifications)
#include "tst_app_notifications.moc"
