#include "app/AppDelegate.h"
#include "app/DailyCheckScheduler.h"
#include "model/FileIO.h"
#include "platform/AlertErrorReporter.h"
#include "platform/Platform.h"
#include "store/ManuscriptStore.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/AboutWindowController.h"
#include "windows/MainViewController.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;

namespace {

QStringList arguments(const QString &extra = {})
{
    QStringList result{QStringLiteral("quillory")};
    if (!extra.isNull()) {
        result << extra;
    }
    return result;
}

bool placeAgentFile()
{
    return writeAll(DailyCheckScheduler::agentPath(), QByteArrayLiteral("<plist/>"));
}

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> result;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow()) {
            result << widget;
        }
    }
    return result;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppDelegate> m_delegate;

    AppDelegate &launch(const QString &extraArgument = {})
    {
        m_delegate = std::make_unique<AppDelegate>(arguments(extraArgument));
        m_delegate->applicationDidFinishLaunching();
        return *m_delegate;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        m_home = std::make_unique<TemporaryHome>();
        m_platform = std::make_unique<FakePlatform>();
    }

    void cleanup()
    {
        m_delegate.reset();
        m_platform.reset();
        m_home.reset();
        m_folder.reset();
    }

    void dailyCheck_removesAgentAndQuitsWithoutWindowOrMenu()
    {
        QVERIFY(placeAgentFile());
        QVERIFY(DailyCheckScheduler::shared().isInstalled());
        AppDelegate &delegate = launch(QStringLiteral("--daily-check"));
        QVERIFY(delegate.terminationRequested());
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
        QVERIFY(!delegate.mainWindow());
        QVERIFY(!delegate.controller());
        QVERIFY(!delegate.menuBar());
        QVERIFY(visibleWindows().isEmpty());
        QVERIFY(m_platform->alerts.shown().isEmpty());
    }

    void dailyCheck_unreadableDatabase_isKeptAndShownInAnAlert()
    {
        const QString records = QDir(ManuscriptStore::defaultDatabaseFolder())
                                    .filePath(QStringLiteral("manuscripts.json"));
        QVERIFY(writeAll(records, "[{\"title\": 7}]"));
        m_platform->alerts.pressNext(QStringLiteral("OK"));
        AppDelegate &delegate = launch(QStringLiteral("--daily-check"));
        QVERIFY(delegate.terminationRequested());
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &alert = m_platform->alerts.shown().front();
        QCOMPARE(alert.title, QStringLiteral("The database couldn't be read"));
        QVERIFY2(alert.message.contains(QStringLiteral("manuscripts.unreadable-")),
                 qPrintable(alert.message));
        QCOMPARE(alert.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(readAll(records), QByteArray("[{\"title\": 7}]"));
    }

    void agentPath_isInTheUsersLaunchAgents()
    {
        QCOMPARE(DailyCheckScheduler::agentPath(),
                 m_home->path() + QStringLiteral("/Library/LaunchAgents/") +
                     QStringLiteral(QUILLORY_APP_ID) + QStringLiteral(".dailycheck.plist"));
    }

    void switchMustMatchExactly_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("longer") << QStringLiteral("--daily-check2");
        QTest::newRow("with a value") << QStringLiteral("--daily-check=yes");
        QTest::newRow("other case") << QStringLiteral("--Daily-Check");
        QTest::newRow("single dash") << QStringLiteral("-daily-check");
    }

    void switchMustMatchExactly()
    {
        QFETCH(QString, argument);
        QVERIFY(placeAgentFile());
        AppDelegate &delegate = launch(argument);
        QVERIFY(!delegate.terminationRequested());
        QVERIFY(delegate.mainWindow() && delegate.mainWindow()->isVisible());
        // The agent goes at every start, not only on the daily check.
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
    }

    void startUp_showsTheMainWindowSilently()
    {
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
        AppDelegate &delegate = launch();
        QMainWindow *window = delegate.mainWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Quillory"));
        QCOMPARE(window->centralWidget(), delegate.controller());
        QCOMPARE(delegate.controller()->size(), QSize(1280, 720));
        QCOMPARE(window->minimumSize(), QSize(980, 560));
        QCOMPARE(Platform::mainWindow(), window);
        QCOMPARE(visibleWindows(), QList<QWidget *>{window});
        QVERIFY(QApplication::quitOnLastWindowClosed());
        QVERIFY(m_platform->alerts.shown().isEmpty());
    }

    void startUp_loadsTheDatabaseBeforeAnyWindow()
    {
        {
            AlertErrorReporter errors;
            ManuscriptStore seed(ManuscriptStore::defaultDatabaseFolder(), &errors);
            Manuscript paper;
            paper.title = QStringLiteral("Loaded Before Launch");
            paper.journal = QStringLiteral("Nature");
            seed.add(paper);
        }
        m_delegate = std::make_unique<AppDelegate>(arguments());
        QCOMPARE(m_delegate->store().manuscripts().size(), 1);
        QVERIFY(!m_delegate->mainWindow());
        m_delegate->applicationDidFinishLaunching();
        QCOMPARE(m_delegate->controller()->table()->model()->index(0, 0).data().toString(),
                 QStringLiteral("Loaded Before Launch"));
    }

    void executable_dailyCheckQuitsAtOnce()
    {
        QVERIFY(placeAgentFile());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home->path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder->path());
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("QUILLORY_BINARY"), {QStringLiteral("--daily-check")});
        QVERIFY(program.waitForStarted());
        QVERIFY2(program.waitForFinished(60000), "the daily check did not quit");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
        QVERIFY(QFileInfo::exists(m_folder->databaseFolder()));
    }

    void about_twiceGivesOneWindow()
    {
        AppDelegate &delegate = launch();
        QVERIFY(!delegate.aboutWindowController());
        delegate.showAbout();
        AboutWindowController *first = delegate.aboutWindowController();
        QVERIFY(first && first->window()->isVisible());
        first->window()->close();
        QVERIFY(!first->window()->isVisible());
        delegate.showAbout();
        delegate.showAbout();
        QCOMPARE(delegate.aboutWindowController(), first);
        int aboutWindows = 0;
        for (QWidget *window : visibleWindows()) {
            aboutWindows += window->windowTitle() == QLatin1String("About Quillory") ? 1 : 0;
        }
        QCOMPARE(aboutWindows, 1);
    }

    void about_keepsTheApplicationRunningAfterTheMainWindowCloses()
    {
        AppDelegate &delegate = launch();
        delegate.showAbout();
        // Quitting on the last closed window happens only inside the event loop, so run it.
        bool runningWithAboutOpen = false;
        bool timedOut = false;
        QTimer::singleShot(0, [&] { delegate.mainWindow()->close(); });
        QTimer::singleShot(100, [&] {
            runningWithAboutOpen = true;
            delegate.aboutWindowController()->window()->close();
        });
        QTimer guard; // destroyed with this test, so it never fires into a later one
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::quit();
        });
        guard.start(20000);
        QApplication::exec();
        QVERIFY(runningWithAboutOpen);
        QVERIFY2(!timedOut, "closing the last window did not quit");
    }

    void aboutWindow_showsItsContent()
    {
        AboutWindowController about;
        QWidget *window = about.window();
        QCOMPARE(window->windowTitle(), QStringLiteral("About Quillory"));
        QCOMPARE(window->size(), QSize(560, 520));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QStringList texts;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            texts << label->text();
        }
        QVERIFY(texts.contains(QStringLiteral("Version 2.2")));
        QVERIFY(
            texts.contains(QStringLiteral("Created by ") + QStringLiteral(QUILLORY_AUTHOR_NAME)));
        QVERIFY(texts.contains(
            QStringLiteral("Your Quillory database is stored locally on your Mac.")));
        const QLabel *picture = about.contentViewController()->picture();
        QCOMPARE(picture->size(), QSize(128, 128));
        QVERIFY(!picture->pixmap().isNull());
    }

    void aboutPicture_missingLeavesAnEmptySquare()
    {
        QVERIFY(AboutViewController::circularPhoto(QStringLiteral(":/NoSuchPhoto.png"), 128, 1.0)
                    .isNull());
        const QPixmap photo =
            AboutViewController::circularPhoto(QStringLiteral(":/AboutPhoto.png"), 128, 2.0);
        QCOMPARE(photo.size(), QSize(256, 256));
        // Outside the circle the picture is clear.
        QCOMPARE(qAlpha(photo.toImage().pixel(2, 2)), 0);
    }

    void aboutLinks_openInTheDefaultApplications()
    {
        AboutWindowController about;
        const QList<QPushButton *> buttons = about.window()->findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            button->click();
        }
        QCOMPARE(
            m_platform->workspace.openedUrls(),
            (QList<QUrl>{QUrl(QStringLiteral("https://") + QStringLiteral(QUILLORY_WEBSITE_HOST)),
                         QUrl(QStringLiteral("mailto:") + QStringLiteral(QUILLORY_EMAIL) +
                              QStringLiteral("?subject=Quillory"))}));
    }

    void menu_hasItsTitlesItemsAndShortcuts()
    {
        AppDelegate &delegate = launch();
        QMenuBar *bar = delegate.menuBar();
        QVERIFY(bar);
        QCOMPARE(delegate.mainWindow()->menuBar(), bar);
        QStringList layout;
        for (QAction *top : bar->actions()) {
            layout << top->text();
            for (QAction *item : top->menu()->actions()) {
                layout << (item->isSeparator()
                               ? QStringLiteral("  ---")
                               : QStringLiteral("  ") + item->text() + QLatin1Char(' ') +
                                     item->shortcut().toString(QKeySequence::PortableText))
                              .trimmed()
                              .prepend(QStringLiteral("  "));
            }
        }
        QCOMPARE(layout, (QStringList{
                             QStringLiteral("Quillory"),
                             QStringLiteral("  About Quillory"),
                             QStringLiteral("  ---"),
                             QStringLiteral("  Quit Quillory Ctrl+Q"),
                             QStringLiteral("File"),
                             QStringLiteral("  New Manuscript\u2026 Ctrl+N"),
                             QStringLiteral("  ---"),
                             QStringLiteral("  Check All Status Pages"),
                             QStringLiteral("  ---"),
                             QStringLiteral("  Export Excel\u2026"),
                             QStringLiteral("  Export CSV\u2026"),
                             QStringLiteral("  ---"),
                             QStringLiteral("  Backup Database\u2026"),
                             QStringLiteral("  Restore Database\u2026"),
                             QStringLiteral("Edit"),
                             QStringLiteral("  Undo Ctrl+Z"),
                             QStringLiteral("  Cut Ctrl+X"),
                             QStringLiteral("  Copy Ctrl+C"),
                             QStringLiteral("  Paste Ctrl+V"),
                             QStringLiteral("  Select All Ctrl+A"),
                             QStringLiteral("  ---"),
                             QStringLiteral("  Preferences\u2026 Ctrl+,"),
                         }));
    }

    // Changes only in memory: closing the main window or the Quit command asks first, and
    // "Cancel" keeps the program running.
    void quitWithUnsavedChanges_asksFirst()
    {
        AppDelegate &delegate = launch();
        QMainWindow *window = delegate.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        setWriteFaultHookForTesting([](const QString &) -> std::optional<QString> {
            return QStringLiteral("No space left on device");
        });
        const auto restore = qScopeGuard([] { setWriteFaultHookForTesting(nullptr); });
        m_platform->alerts.pressNext(QStringLiteral("OK"));
        delegate.store().add(Manuscript());
        QVERIFY(delegate.store().unsavedChanges());

        m_platform->alerts.pressNext(QStringLiteral("Cancel"));
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        m_platform->alerts.pressNext(QStringLiteral("Cancel"));
        menuItem(delegate.menuBar(), QStringLiteral("Quillory"), QStringLiteral("Quit Quillory"))
            ->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(m_platform->alerts.shown().size(), 3);
        QCOMPARE(m_platform->alerts.shown().back().title,
                 QStringLiteral("Quit with unsaved changes?"));
        QVERIFY(window->isVisible());

        m_platform->alerts.pressNext(QStringLiteral("Quit Without Saving"));
        QVERIFY(window->close());
        QCOMPARE(m_platform->alerts.shown().size(), 4);
    }

    void menuAbout_showsTheAboutWindow()
    {
        AppDelegate &delegate = launch();
        QAction *about = menuItem(delegate.menuBar(), QStringLiteral("Quillory"),
                                  QStringLiteral("About Quillory"));
        QVERIFY(about);
        about->trigger();
        about->trigger();
        QVERIFY(delegate.aboutWindowController());
        QVERIFY(delegate.aboutWindowController()->window()->isVisible());
    }

    void editMenu_actsOnTheFocusedSearchField()
    {
        AppDelegate &delegate = launch();
        QMainWindow *window = delegate.mainWindow();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit *search = delegate.controller()->search();
        search->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), search);
        search->setText(QStringLiteral("Nature Methods"));
        search->setSelection(0, 6);

        QApplication::clipboard()->clear();
        menuItem(delegate.menuBar(), QStringLiteral("Edit"), QStringLiteral("Copy"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Nature"));

        QApplication::clipboard()->clear();
        search->setSelection(7, 7);
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Methods"));

        menuItem(delegate.menuBar(), QStringLiteral("Edit"), QStringLiteral("Select All"))
            ->trigger();
        QCOMPARE(search->selectedText(), QStringLiteral("Nature Methods"));
        menuItem(delegate.menuBar(), QStringLiteral("Edit"), QStringLiteral("Paste"))->trigger();
        QCOMPARE(search->text(), QStringLiteral("Methods"));
        menuItem(delegate.menuBar(), QStringLiteral("Edit"), QStringLiteral("Undo"))->trigger();
        QCOMPARE(search->text(), QStringLiteral("Nature Methods"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
