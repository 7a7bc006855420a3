/*
 * Drives the application object inside the test process through its menus, shortcuts and windows,
 * and checks what the user would see, what was asked and what reached the disk. Each test gets
 * cleared settings, a temporary data folder, a temporary home and a fake platform before the
 * application is built, and they are taken down in the reverse order. Answers to alerts and file
 * panels are queued on the fake platform before the action that asks for them, and the requests it
 * recorded are read afterwards. One test starts the built executable as a separate process
 * instead.
 */
#include "app/App.h"
#include "app/DailyCheckScheduler.h"
#include "insights_ui/InsightsWindow.h"
#include "monitor_window/WebCheckLoader.h"
#include "platform/AlertErrorReporter.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "store/ManuscriptStore.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/AboutWindow.h"
#include "windows/DecisionsWindow.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"
#include "windows/PreferencesWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;

namespace {

// The program name comes first, as in argv. The test is for null and not for empty: the default
// argument adds nothing, while an empty but non-null string would be passed on as an argument of
// its own.
QStringList arguments(const QString &extra = {})
{
    QStringList result{u"quillory"_s};
    if (!extra.isNull()) {
        result << extra;
    }
    return result;
}

// The content is a bare stub; being at agentPath() is enough for isInstalled() to say yes. The
// path lies in the temporary home, so call this only between init() and cleanup().
bool placeAgentFile()
{
    return writeAll(DailyCheckScheduler::agentPath(), QByteArrayLiteral("<plist/>"));
}

// A window that was closed but not destroyed stays in topLevelWidgets(), so visibility is what
// counts. Open menus and other popups are windows too and would be listed.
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

// Qt Test calls init() and cleanup() around each test function and around each row of a
// data-driven one, so no row sees the application or the folders of the row before.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Declared in the order in which they are needed: the application comes last and is the first
    // to go. One object of this class serves all the tests, so cleanup() has to reset these and
    // can't leave it to the destructor.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<App> m_program;

    // Builds and starts the application without running the event loop; what it does on a later
    // turn shows only once a test waits. The reference is good until m_program is reset. A second
    // launch in one test needs that reset first, since the assignment would build the new
    // application while the old one still lives.
    App &launch(const QString &extraArgument = {})
    {
        m_program = std::make_unique<App>(arguments(extraArgument));
        m_program->start();
        return *m_program;
    }

    // The main window shown and active with the focus in the list, as after a click into it.
    static bool showWithTheListFocused(App &program)
    {
        // Returns false when the window doesn't become active or the focus doesn't arrive in time,
        // so callers wrap it in QVERIFY.
        QMainWindow *window = program.mainWindow();
        window->show();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            return false;
        // A widget has the keyboard focus only while its window is active, hence the wait above
        // before the focus is set and checked.
        program.mainView()->table()->setFocus();
        return QTest::qWaitFor([&] { return program.mainView()->table()->hasFocus(); });
    }

private Q_SLOTS:
    void init()
    {
        // Every start here is a first start unless a test says otherwise.
        App::settings()->clear();
        // The folders come before the application because it reads its database and looks for the
        // agent file as it starts.
        m_folder = std::make_unique<TestDataFolder>();
        m_home = std::make_unique<TemporaryHome>();
        m_platform = std::make_unique<FakePlatform>();
    }

    // This runs after a failed test too, where QVERIFY has returned early. The application goes
    // first, while the fakes and folders it may still use exist.
    void cleanup()
    {
        m_program.reset();
        m_platform.reset();
        m_home.reset();
        m_folder.reset();
    }

    // The agent file is put in place and seen as installed first, so the later "not installed"
    // proves a removal and not a file that never was. The request to quit is read from the
    // application itself, since no event loop runs here.
    void dailyCheck_removesAgentAndQuitsWithoutWindowOrMenu()
    {
        QVERIFY(placeAgentFile());
        QVERIFY(DailyCheckScheduler::shared().isInstalled());
        App &program = launch(u"--daily-check"_s);
        QVERIFY(program.terminationRequested());
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
        QVERIFY(!program.mainWindow());
        QVERIFY(!program.mainView());
        QVERIFY(!program.menuBar());
        QVERIFY(visibleWindows().isEmpty());
        QVERIFY(m_platform->alerts.shown().isEmpty());
    }

    // The records are valid JSON, but the title is a number where text belongs. The file must stay
    // byte for byte as it was, and the alert must name a copy whose name begins
    // "manuscripts.unreadable-".
    void dailyCheck_unreadableDatabase_isKeptAndShownInAnAlert()
    {
        const QString records =
            QDir(ManuscriptStore::defaultDatabaseFolder()).filePath(u"manuscripts.json"_s);
        QVERIFY(writeAll(records, "[{\"title\": 7}]"));
        // Queued before launch(), because the alert comes up while the application starts.
        m_platform->alerts.pressNext(u"OK"_s);
        App &program = launch(u"--daily-check"_s);
        QVERIFY(program.terminationRequested());
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &alert = m_platform->alerts.shown().front();
        QCOMPARE(alert.title, u"The database couldn't be read"_s);
        QVERIFY2(alert.message.contains(u"manuscripts.unreadable-"_s), qPrintable(alert.message));
        QCOMPARE(alert.buttons, QStringList{u"OK"_s});
        QCOMPARE(readAll(records), QByteArray("[{\"title\": 7}]"));
    }

    // The expected path begins with the temporary home, which shows that placeAgentFile() and the
    // removal at start work there.
    void agentPath_isInTheUsersLaunchAgents()
    {
        QCOMPARE(DailyCheckScheduler::agentPath(), m_home->path() + u"/Library/LaunchAgents/"_s +
                                                       QString::fromUtf8(QUILLORY_APP_ID) +
                                                       u".dailycheck.plist"_s);
    }

    // Each row misses "--daily-check" in one way: a character too many, a value added, other
    // capitals, a dash too few. They would catch a prefix match or one that ignores case.
    void switchMustMatchExactly_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("longer") << u"--daily-check2"_s;
        QTest::newRow("with a value") << u"--daily-check=yes"_s;
        QTest::newRow("other case") << u"--Daily-Check"_s;
        QTest::newRow("single dash") << u"-daily-check"_s;
    }

    // A near miss is no error: the program starts as usual with its window.
    void switchMustMatchExactly()
    {
        QFETCH(QString, argument);
        QVERIFY(placeAgentFile());
        App &program = launch(argument);
        QVERIFY(!program.terminationRequested());
        QVERIFY(program.mainWindow() && program.mainWindow()->isVisible());
        // The agent goes at every start, not only on the daily check.
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
    }

    void startUp_showsTheMainWindowSilently()
    {
        // No agent file is placed here, so this is the start of a user who never had one.
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
        App &program = launch();
        QMainWindow *window = program.mainWindow();
        QVERIFY(window);
        // Sizes are compared only after the window is exposed, when its first layout has been
        // done.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), u"Quillory"_s);
        QCOMPARE(window->centralWidget(), program.mainView());
        // The size belongs to the central widget; the window around it is taller by its menu bar.
        QCOMPARE(program.mainView()->size(), QSize(1280, 720));
        // The minimum is what the content needs, and that fits in 980 x 560.
        QCOMPARE(window->minimumSize(), window->minimumSizeHint());
        QVERIFY(window->minimumSize().width() <= 980 && window->minimumSize().height() <= 560);
        // Other parts reach the window through Platform, so it must be the same one that the
        // application reports.
        QCOMPARE(Platform::mainWindow(), window);
        QCOMPARE(visibleWindows(), QList<QWidget *>{window});
        QVERIFY(QApplication::quitOnLastWindowClosed());
        QVERIFY(m_platform->alerts.shown().isEmpty());
    }

    void startUp_loadsTheDatabaseBeforeAnyWindow()
    {
        {
            // The reporter is declared before the store that is given its address, so the store is
            // destroyed first. The inner block ends the seeding store before the application opens
            // the same folder.
            AlertErrorReporter errors;
            ManuscriptStore seed(ManuscriptStore::defaultDatabaseFolder(), &errors);
            Manuscript paper;
            paper.title = u"Loaded Before Launch"_s;
            paper.journal = u"Nature"_s;
            seed.add(paper);
        }
        // Built and started by hand, because launch() does both at once: the records must be there
        // after the constructor, when no window exists yet.
        m_program = std::make_unique<App>(arguments());
        QCOMPARE(m_program->store().manuscripts().size(), 1);
        QVERIFY(!m_program->mainWindow());
        m_program->start();
        QCOMPARE(m_program->mainView()->table()->model()->index(0, 0).data().toString(),
                 u"Loaded Before Launch"_s);
    }

    // The one test here that runs the built executable. Its path comes from the QUILLORY_BINARY
    // environment variable, not from a compiled-in name.
    void executable_dailyCheckQuitsAtOnce()
    {
        QVERIFY(placeAgentFile());
        QProcess program;
        // The child gets the same home and data folder as this process, so it finds the agent file
        // placed above and isInstalled() here sees its removal.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, m_home->path());
        environment.insert(u"XDG_DATA_HOME"_s, m_folder->path());
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("QUILLORY_BINARY"), {u"--daily-check"_s});
        QVERIFY(program.waitForStarted());
        // The wait is limited to 60 seconds, so a program that stays up fails with this message
        // instead of hanging the run.
        QVERIFY2(program.waitForFinished(60000), "the daily check did not quit");
        // The exit code means something only after a normal exit, so the status is checked first.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
        QVERIFY(QFileInfo::exists(m_folder->databaseFolder()));
    }

    // Closing the window hides it and keeps the object: the next call must show the same instance
    // again.
    void about_twiceGivesOneWindow()
    {
        App &program = launch();
        QVERIFY(!program.aboutWindow());
        program.showAbout();
        AboutWindow *first = program.aboutWindow();
        QVERIFY(first && first->window()->isVisible());
        first->window()->close();
        QVERIFY(!first->window()->isVisible());
        program.showAbout();
        program.showAbout();
        QCOMPARE(program.aboutWindow(), first);
        // Counted by title among the visible windows, because a stray second window would not show
        // in aboutWindow(), which returns just one.
        int aboutWindows = 0;
        for (QWidget *window : visibleWindows()) {
            aboutWindows += window->windowTitle() == "About Quillory"_L1 ? 1 : 0;
        }
        QCOMPARE(aboutWindows, 1);
    }

    // One Insights window, which follows a change made in the main window while it is open.
    void insightsMenu_opensOneWindowThatFollowsChanges()
    {
        App &program = launch();
        // Items are looked up by their plain title: "Insights" finds the item whose text is
        // "In&sights".
        QAction *item = menuItem(program.menuBar(), u"File"_s, u"Insights"_s);
        QVERIFY(item);
        item->trigger();
        InsightsWindow *window = program.insightsWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->journalModel()->rowCount(), 0);
        Manuscript paper;
        paper.journal = u"Ice Letters"_s;
        program.store().add(paper);
        // Polled, so the window may take up the change on a later turn of the event loop. The
        // journal had no row before the paper was added, so the 1 comes from this change.
        QTRY_COMPARE(window->journalModel()->rowCount(), 1);
        item->trigger();
        QCOMPARE(program.insightsWindow(), window);
    }

    // Letters shown by the application: one window that lists what they decide, or an alert
    // naming where they came from when nothing in them decides anything.
    void decisionLetters_showOneWindowOrSayNoneWasFound()
    {
        App &program = launch();
        Manuscript paper;
        paper.title = u"Lattice counts"_s;
        paper.journal = u"Journal of Quiet Algebra"_s;
        paper.manuscriptID = u"JQA-D-26-00310"_s;
        program.store().add(paper);
        MailMessage decision;
        decision.messageID = u"jqa-minor@em.example.test"_s;
        decision.from = u"JQA <em.jqa.0.1.2@editorialmanager.com>"_s;
        decision.subject = u"Decision on submission to Journal of Quiet Algebra"_s;
        decision.date = QDateTime::currentDateTimeUtc();
        // The letter gives the number with a revision suffix, JQA-D-26-00310R1, while the paper
        // holds JQA-D-26-00310; it must still lead to one proposal.
        decision.text = u"Manuscript Number: JQA-D-26-00310R1\n\nYour manuscript requires minor "
                        "revisions."_s;
        // A copy of the decision with another ID, subject and text. Sender and date stay equal, so
        // what tells the two letters apart is what they say.
        MailMessage chat = decision;
        chat.messageID = u"lunch@example.test"_s;
        chat.subject = u"Lunch?"_s;
        chat.text = u"Shall we meet at noon?"_s;

        m_platform->alerts.answerNext(firstButtonAnswer);
        program.showDecisionLettersFrom({chat}, {u"“lunch.eml”"_s});
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"No decisions found"_s);
        QVERIFY(m_platform->alerts.shown().front().message.contains(u"lunch.eml"_s));
        // The window may not have been made yet or may exist hidden; both count as not shown.
        QVERIFY(!program.decisionsWindow() || !program.decisionsWindow()->isVisible());

        // One letter of the two decides something, so the window opens with one proposal and the
        // other letter is passed over without an alert.
        program.showDecisionLetters({chat, decision});
        DecisionsWindow *window = program.decisionsWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->proposals().size(), 1);
        // Shown again, the letter already listed brings the same window without an alert.
        program.showDecisionLetters({decision});
        QCOMPARE(program.decisionsWindow(), window);
        QCOMPARE(window->proposals().size(), 1);
        // Still the one alert from the first call, so neither later call raised another.
        QCOMPARE(m_platform->alerts.shown().size(), 1);
    }

    // The menu item runs the main view's command, by its rule: papers to apply letters to.
    void readDecisionMailMenu_asksForFilesOnceThereArePapers()
    {
        App &program = launch();
        QAction *item = menuItem(program.menuBar(), u"File"_s, u"Read Decision E-mails\u2026"_s);
        QVERIFY(item);
        // Without papers the trigger must have no effect: no panel is asked for.
        item->trigger();
        QCOMPARE(m_platform->panels.openRequests().size(), 0);
        program.store().add(Manuscript());
        // The command is enabled after the store's change has reached the view, so this waits; a
        // trigger sent too early would ask for nothing.
        QTRY_VERIFY(program.mainView()->commands().readDecisionMail()->isEnabled());
        // An empty answer means no file was chosen, so the test ends at the request and reads no
        // letter.
        m_platform->panels.answerNextOpen({});
        item->trigger();
        QCOMPARE(m_platform->panels.openRequests().size(), 1);
    }

    void about_keepsTheApplicationRunningAfterTheMainWindowCloses()
    {
        App &program = launch();
        program.showAbout();
        // Quitting on the last closed window happens only inside the event loop, so run it.
        bool runningWithAboutOpen = false;
        bool timedOut = false;
        // Runs on the first turn of the loop started below and closes the main window while About
        // is still open.
        QTimer::singleShot(0, [&] { program.mainWindow()->close(); });
        // This fires only if the loop has outlived the main window. If closing that window had
        // quit the program, exec() would have returned earlier and the flag would still be false.
        // Closing About then closes the last window, which has to end the loop.
        QTimer::singleShot(100, [&] {
            runningWithAboutOpen = true;
            program.aboutWindow()->window()->close();
        });
        QTimer guard; // destroyed with this test, so it never fires into a later one
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::quit();
        });
        // An upper limit of 20 seconds: should the last close not quit, the guard ends the loop
        // and the check on timedOut reports it.
        guard.start(20000);
        QApplication::exec();
        QVERIFY(runningWithAboutOpen);
        QVERIFY2(!timedOut, "closing the last window did not quit");
    }

    void aboutWindow_showsItsContent()
    {
        AboutWindow about;
        QWidget *window = about.window();
        QCOMPARE(window->windowTitle(), u"About Quillory"_s);
        QCOMPARE(window->size(), QSize(560, 520));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QStringList texts;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            texts << label->text();
        }
        QVERIFY(texts.contains(u"Version "_s + QString::fromUtf8(QUILLORY_VERSION)));
        QVERIFY(texts.contains(u"Created by "_s + QString::fromUtf8(QUILLORY_AUTHOR_NAME)));
        QVERIFY(texts.contains(
            u"Free software under the GNU General Public License, version 3 or later."_s));
#ifdef Q_OS_MACOS
        // The sentence about where the database is stored differs by platform, so each build
        // checks its own wording.
        QVERIFY(texts.contains(u"Your Quillory database is stored locally on your Mac."_s));
#else
        QVERIFY(texts.contains(u"Your Quillory database is stored locally on your computer."_s));
        for (const QString &text : texts) {
            // "Mac." is matched with its full stop, which is how the other platform's sentence
            // ends, so that wording can't slip into this build.
            QVERIFY2(!text.contains(u"macOS"_s) && !text.contains(u"Mac."_s), qPrintable(text));
        }
        QVERIFY(texts.contains(u"Quillory is a desktop application for researchers "
                               "to organize manuscript submissions, track journal "
                               "and status histories, manage collaborations and "
                               "resubmissions, store complete submission files, "
                               "reuse files across resubmissions, monitor journal "
                               "status pages, receive follow-up notifications, and "
                               "export selected records to Excel."_s));
#endif
        // The size is in logical pixels; the pixmap behind it may hold more on a dense screen.
        const QLabel *picture = about.content()->picture();
        QCOMPARE(picture->size(), QSize(128, 128));
        QVERIFY(!picture->pixmap().isNull());
    }

    void aboutPicture_missingLeavesAnEmptySquare()
    {
        // A missing resource gives a null pixmap and no failure, so the window can still be built
        // without its picture.
        QVERIFY(AboutView::circularPhoto(u":/NoSuchPhoto.png"_s, 128, 1.0).isNull());
        // The second argument is the side in logical pixels and the third the device pixel ratio:
        // 128 at 2.0 gives 256 by 256 real pixels.
        const QPixmap photo = AboutView::circularPhoto(u":/AboutPhoto.png"_s, 128, 2.0);
        QCOMPARE(photo.size(), QSize(256, 256));
        // Outside the circle the picture is clear.
        QCOMPARE(qAlpha(photo.toImage().pixel(2, 2)), 0);
    }

    void aboutLinks_openInTheDefaultApplications()
    {
        AboutWindow about;
        const QList<QPushButton *> buttons = about.window()->findChildren<QPushButton *>();
        // Each button in the window is clicked, in the order of findChildren(). The comparison
        // then fixes the order as well as the addresses, and another button that opened a link
        // would fail it. The fake workspace records the addresses and no browser or mail program
        // starts.
        for (QPushButton *button : buttons) {
            button->click();
        }
        QCOMPARE(m_platform->workspace.openedUrls(),
                 (QList<QUrl>{QUrl(u"https://"_s + QString::fromUtf8(QUILLORY_WEBSITE_HOST)),
                              QUrl(u"mailto:"_s + QString::fromUtf8(QUILLORY_EMAIL) +
                                   u"?subject=Quillory"_s)}));
    }

    void menu_hasItsTitlesItemsAndShortcuts()
    {
        App &program = launch();
        QMenuBar *bar = program.menuBar();
        QVERIFY(bar);
        QCOMPARE(program.mainWindow()->menuBar(), bar);
        // The whole menu bar is flattened into one list, a line for each menu, item and separator.
        // A moved, added or renamed item, a changed shortcut or a changed underlined letter
        // therefore fails the comparison; update the list together with the menu.
        QStringList layout;
        for (QAction *top : bar->actions()) {
            layout << top->text();
            for (QAction *item : top->menu()->actions()) {
                // The text and its shortcut are joined by a space, which is left over when there
                // is no shortcut. Trimming removes it along with the indent, and the indent is put
                // back: "  &Import… " becomes "  &Import…", while "  &Undo Ctrl+Z" stays as it is.
                // PortableText keeps the names of the keys the same on each platform and in each
                // language.
                layout << (item->isSeparator()
                               ? u"  ---"_s
                               : u"  "_s + item->text() + QLatin1Char(' ') +
                                     item->shortcut().toString(QKeySequence::PortableText))
                              .trimmed()
                              .prepend(u"  "_s);
            }
        }
        QCOMPARE(layout, (QStringList{
                             u"&Quillory"_s,
                             u"  &About Quillory"_s,
                             u"  ---"_s,
                             u"  &Quit Quillory Ctrl+Q"_s,
                             u"&File"_s,
                             u"  &New Manuscript\u2026 Ctrl+N"_s,
                             u"  ---"_s,
                             u"  Check &All Status Pages"_s,
                             u"  ---"_s,
                             u"  &Import\u2026"_s,
                             u"  Read &Decision E-mails\u2026"_s,
                             u"  E&xport Excel\u2026"_s,
                             u"  Export &CSV\u2026"_s,
                             u"  In&sights Ctrl+I"_s,
                             u"  Export Ca&lendar\u2026"_s,
                             u"  Open Lab &View\u2026"_s,
                             u"  ---"_s,
                             u"  &Back Up Records Only (JSON)\u2026"_s,
                             u"  &Restore Database\u2026"_s,
                             u"  Back Up &Everything\u2026"_s,
                             u"  Restore from Sna&pshot\u2026"_s,
                             u"&Edit"_s,
                             u"  &Undo Ctrl+Z"_s,
                             u"  &Redo Ctrl+Shift+Z"_s,
                             u"  ---"_s,
                             u"  Cu&t Ctrl+X"_s,
                             u"  &Copy Ctrl+C"_s,
                             u"  &Paste Ctrl+V"_s,
                             u"  Select &All Ctrl+A"_s,
                             u"  Paste E-&mail Ctrl+Shift+V"_s,
                             u"  ---"_s,
                             u"  Pr&eferences\u2026 Ctrl+,"_s,
                             u"&Paper"_s,
                             u"  &Edit\u2026"_s,
                             u"  &Update Status\u2026"_s,
                             u"  &Open Journal"_s,
                             u"  &Check Status"_s,
                             u"  ---"_s,
                             u"  &Resubmit\u2026"_s,
                             u"  &Files\u2026"_s,
                             u"  Submission &History"_s,
                             u"  ---"_s,
                             u"  &Delete\u2026"_s,
                         }));
    }

    // The menu bar opens from the keyboard: F10 opens the first menu, Alt and a title's
    // underlined letter opens that menu.
    void menuBar_opensFromTheKeyboard_data()
    {
        // Key and modifiers travel through the table as plain integers and are turned back into
        // Qt's types where the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << u"&Quillory"_s;
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << u"&File"_s;
        QTest::newRow("Alt+P") << int(Qt::Key_P) << int(Qt::AltModifier) << u"&Paper"_s;
    }

    void menuBar_opensFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        App &program = launch();
        QVERIFY(showWithTheListFocused(program));
        // The key goes to the focused list and not to the menu bar, so this also shows that the
        // list doesn't swallow it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(program.menuBar()->activeAction());
        QCOMPARE(program.menuBar()->activeAction()->text(), menu);
        QTRY_VERIFY(program.menuBar()->activeAction()->menu()->isVisible());
        // An open menu takes the keyboard and mouse for itself, so it is closed before the window
        // goes away.
        program.menuBar()->activeAction()->menu()->close();
    }

    // Alt alone puts the menu bar in keyboard mode on its first menu.
    void altAlone_highlightsTheFirstMenu()
    {
        App &program = launch();
        QVERIFY(showWithTheListFocused(program));
        // Press and release follow each other with no key between them, which sets this apart from
        // Alt with a letter. The modifier is set on the press and gone on the release, as with a
        // real keyboard.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
        QTRY_VERIFY(program.menuBar()->activeAction());
        QCOMPARE(program.menuBar()->activeAction()->text(), u"&Quillory"_s);
        // Escape leaves keyboard mode, so the menu bar no longer holds the keys when the test
        // ends.
        QTest::keyClick(program.menuBar(), Qt::Key_Escape);
    }

    // The backup items run the main window's commands; a sync tool's copy found at start is
    // offered once the window is up.
    void fileBackupItems_andConflictCopyOfferedAtStart()
    {
        // The copy must lie beside the database before launch(), because it is looked for at
        // start; "[]" is a valid file with no papers in it.
        QVERIFY(
            writeAll(QDir(m_folder->databaseFolder()).filePath(u"manuscripts (1).json"_s), "[]"));
        m_platform->alerts.pressNext(u"Not Now"_s);
        App &program = launch();
        // The offer comes only after the window is up, so it is waited for; its answer was queued
        // before the launch.
        QTRY_COMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().back().title, u"Merge copies of the database?"_s);

        // From here on each command gets its answer and is triggered at once; the alert or panel
        // is answered inside trigger(), so the result can be read right after it.
        m_platform->alerts.pressNext(u"OK"_s);
        menuItem(program.menuBar(), u"File"_s, u"Restore from Snapshot\u2026"_s)->trigger();
        QCOMPARE(m_platform->alerts.shown().back().title, u"No snapshots"_s);
        // No value stands for a cancelled panel. Nothing is written, and the request still shows
        // the name that was proposed.
        m_platform->panels.answerNextSave(std::nullopt);
        menuItem(program.menuBar(), u"File"_s, u"Back Up Everything\u2026"_s)->trigger();
        QCOMPARE(m_platform->panels.saveRequests().back().proposedName, u"Quillory-backup.zip"_s);
        m_platform->panels.answerNextOpen({});
        menuItem(program.menuBar(), u"File"_s, u"Import\u2026"_s)->trigger();
        QVERIFY(m_platform->panels.openRequests().back().allowedExtensions.contains(u"xlsx"_s));
    }

    // Changes only in memory: closing the main window or the Quit command asks first, and
    // "Cancel" keeps the program running.
    void quitWithUnsavedChanges_asksFirst()
    {
        App &program = launch();
        QMainWindow *window = program.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // While this object lives, writing manuscripts.json fails. It stays until the end of the
        // test, so the added paper is never saved and each attempt to quit has something to ask
        // about.
        const WriteFault fault(u"manuscripts.json"_s);
        // This answers the alert raised by the failed save, before any question about quitting.
        m_platform->alerts.pressNext(u"OK"_s);
        program.store().add(Manuscript());
        QVERIFY(program.store().unsavedChanges());

        m_platform->alerts.pressNext(u"Cancel"_s);
        // close() returns false when the window refuses to close, which is how "Cancel" shows
        // here.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        m_platform->alerts.pressNext(u"Cancel"_s);
        menuItem(program.menuBar(), u"Quillory"_s, u"Quit Quillory"_s)->trigger();
        // The Quit command acts on a later turn of the event loop, so one is given before the
        // alerts are counted.
        QCoreApplication::processEvents();
        // One alert for the failed save and one for each of the two attempts to quit make 3; the
        // last attempt below makes 4.
        QCOMPARE(m_platform->alerts.shown().size(), 3);
        QCOMPARE(m_platform->alerts.shown().back().title, u"Quit with unsaved changes?"_s);
        QVERIFY(window->isVisible());

        m_platform->alerts.pressNext(u"Quit Without Saving"_s);
        QVERIFY(window->close());
        QCOMPARE(m_platform->alerts.shown().size(), 4);
    }

    // The calendar export writes the chosen file and says where it went; "Show in Folder"
    // shows it through the workspace.
    void exportCalendar_saysWhereTheFileWent()
    {
        App &program = launch();
        const QString path = m_folder->filePath(u"deadlines.ics"_s);
        // Two answers are queued for one command: the file panel's first, then the button of the
        // alert that follows. No paper is needed, since an empty database is exported as well.
        m_platform->panels.answerNextSave(path);
        m_platform->alerts.pressNext(u"Show in Folder"_s);
        menuItem(program.menuBar(), u"File"_s, u"Export Calendar\u2026"_s)->trigger();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Calendar saved"_s);
        // The whole list is compared, so the file is shown exactly once and under the path that
        // was chosen.
        QCOMPARE(m_platform->workspace.revealedFiles(), QStringList{path});
    }

    // Started as root with the engine's sandbox on, Paper ▸ Check Status says why pages can't
    // be checked, before anything of the engine is loaded, and the program goes on.
    void checkStatusAsRoot_saysWhyAndGoesOn()
    {
        // The override makes the check for root answer yes, so the test needs no special rights.
        WebCheckLoader::setRunsAsRootForTesting(true);
        // Either variable can switch the engine's sandbox off, and a session may have set them;
        // without them the case doesn't depend on the shell it runs in.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // The guard takes the override back even when a QVERIFY returns early; otherwise later
        // tests would go on as root.
        const auto restore =
            qScopeGuard([] { WebCheckLoader::setRunsAsRootForTesting(std::nullopt); });
        App &program = launch();
        Manuscript paper;
        paper.title = u"Vents"_s;
        paper.journalURL = u"http://127.0.0.1:9/status"_s;
        program.store().add(paper);
        // The list follows the store with a delay, so the row must be there before it can be
        // selected.
        QTRY_COMPARE(program.mainView()->filtered().size(), 1);
        program.mainView()->table()->selectRow(0);
        m_platform->alerts.pressNext(u"OK"_s);
        menuItem(program.menuBar(), u"Paper"_s, u"Check Status"_s)->trigger();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &told = m_platform->alerts.shown().front();
        QCOMPARE(told.title, u"Status checks are not available"_s);
        QVERIFY2(told.message.contains(u"(root)"_s), qPrintable(told.message));
        // A refused check leaves no trace in the record: the paper doesn't count as checked.
        QCOMPARE(program.store().find(paper.id)->lastWebCheck, std::nullopt);
        // Still running: the list goes on answering.
        QCOMPARE(program.mainView()->selectedRow(), 0);
    }

    // Every button of the command row has its menu item, which runs the same command.
    void paperMenu_runsEveryCommandOfTheRow()
    {
        App &program = launch();
        const QList<QPushButton *> buttons =
            child<QWidget>(program.mainView(), u"commandRow"_s)->findChildren<QPushButton *>();
        QMenu *paperMenu = nullptr;
        for (QAction *top : program.menuBar()->actions()) {
            if (top->text() == u"&Paper"_s)
                paperMenu = top->menu();
        }
        QVERIFY(paperMenu);
        // The item found by its title must be in the very menu found above, so the lookup and the
        // loop below speak of the same menu.
        QVERIFY(paperMenu->actions().contains(
            menuItem(program.menuBar(), u"Paper"_s, u"Delete\u2026"_s)));
        int commands = 0;
        for (QPushButton *button : buttons) {
            const QString title = button->text();
            // This button's counterpart is in the File menu under another name, "New Manuscript…",
            // which is looked for at the end.
            if (title == u"+ New Paper"_s)
                continue;
            ++commands;
            QAction *item = menuItem(program.menuBar(), u"Paper"_s, title);
            // Buttons leave out the three dots that a menu item carries when it asks for more, so
            // both spellings are tried: "Delete" finds "Delete…".
            if (!item)
                item = menuItem(program.menuBar(), u"Paper"_s, title + u"\u2026"_s);
            QVERIFY2(item, qPrintable(title));
            // With nothing selected each command is disabled, as its button is.
            QVERIFY(!button->isEnabled());
            // Opening the menu would send this signal; sending it by hand gives a handler that
            // refreshes the items on opening its chance without a popup.
            Q_EMIT paperMenu->aboutToShow();
            QVERIFY2(!item->isEnabled(), qPrintable(title));
            // The count is taken before the trigger, so the comparison catches an alert from a
            // command that ran although it is disabled.
            const int shown = int(m_platform->alerts.shown().size());
            item->trigger();
            QCOMPARE(int(m_platform->alerts.shown().size()), shown);
        }
        // This keeps the loop from passing on an empty or shortened row. The eight are the items
        // of the Paper menu, from "Edit…" to "Delete…".
        QCOMPARE(commands, 8);
        // With a paper selected the same rules enable them again.
        program.store().add(Manuscript());
        QTRY_COMPARE(program.mainView()->filtered().size(), 1);
        program.mainView()->table()->selectRow(0);
        Q_EMIT paperMenu->aboutToShow();
        for (QAction *item : paperMenu->actions())
            QVERIFY(item->isSeparator() || item->isEnabled());
        QVERIFY(menuItem(program.menuBar(), u"File"_s, u"New Manuscript\u2026"_s));
    }

    // A command's Paper menu item, its button in the command row and its item in the list's
    // context menu are one action: they are enabled together by the selection, without the
    // menu being opened, and run as one.
    void paperMenuItemAndButton_shareStateAndTrigger()
    {
        App &program = launch();
        Manuscript paper;
        paper.title = u"Vents"_s;
        program.store().add(paper);
        QTRY_COMPARE(program.mainView()->filtered().size(), 1);
        QPushButton *button =
            buttonTitled(child<QWidget>(program.mainView(), u"commandRow"_s), u"Delete"_s);
        QAction *item = menuItem(program.menuBar(), u"Paper"_s, u"Delete\u2026"_s);
        QVERIFY(item);
        QVERIFY(program.mainView()->table()->actions().contains(item));
        // From here the selection alone changes the state: aboutToShow is not sent, so the item
        // can't owe its state to a refresh on opening.
        program.mainView()->table()->clearSelection();
        QVERIFY(!button->isEnabled());
        QVERIFY(!item->isEnabled());
        program.mainView()->table()->selectRow(0);
        QVERIFY(button->isEnabled());
        QVERIFY(item->isEnabled());
        // The spy listens to the menu's action while the button is clicked. One signal means that
        // the click went through that action and ran it once.
        QSignalSpy triggered(item, &QAction::triggered);
        // One answer serves one alert, so a new one is queued before each of the two runs.
        m_platform->alerts.pressNext(u"Cancel"_s);
        button->click();
        QCOMPARE(triggered.size(), 1);
        m_platform->alerts.pressNext(u"Cancel"_s);
        item->trigger();
        QCOMPARE(m_platform->alerts.shown().size(), 2);
        for (const ShownAlert &shown : m_platform->alerts.shown())
            QCOMPARE(shown.title, u"Delete manuscript?"_s);
        // Both questions were answered with "Cancel", so the paper is still there.
        QCOMPARE(program.store().manuscripts().size(), 1);
        program.mainView()->table()->clearSelection();
        QVERIFY(!button->isEnabled());
        QVERIFY(!item->isEnabled());
    }

    // Quit, New and Preferences answer from the program's other windows too.
    void applicationShortcuts_workFromEveryWindow_data()
    {
        // The row's text chooses in the test how the window is opened; one that matches nothing
        // there would open Preferences.
        QTest::addColumn<QString>("window");
        QTest::newRow("About") << u"About"_s;
        QTest::newRow("Preferences") << u"Preferences"_s;
    }

    void applicationShortcuts_workFromEveryWindow()
    {
        QFETCH(QString, window);
        App &program = launch();
        QVERIFY(QTest::qWaitForWindowExposed(program.mainWindow()));
        QWidget *other = nullptr;
        if (window == u"About") {
            program.showAbout();
            other = program.aboutWindow()->window();
        } else {
            // Preferences is opened by its shortcut, which tests that shortcut from the main
            // window; the row for About tries it from there later.
            QTest::keySequence(program.mainWindow(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
            QVERIFY(program.preferencesWindow());
            other = program.preferencesWindow();
        }
        // Qt matches a shortcut against the active window, so the other window must be active
        // before any key is sent to it.
        QApplication::setActiveWindow(other);
        QVERIFY(QTest::qWaitForWindowActive(other));

        QTest::keySequence(other, QKeySequence(Qt::CTRL | Qt::Key_N));
        // Exactly one sheet, though the key went to a window other than the main one.
        QCOMPARE(Platform::sheets().presented().size(), 1);
        QCOMPARE(Platform::sheets().presented().front()->windowTitle(), u"New Manuscript"_s);
        // While that sheet is open the main window's commands wait.
        QTest::keySequence(Platform::sheets().presented().front(),
                           QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(Platform::sheets().presented().size(), 1);
        // The sheet is dismissed because the main window's commands wait while it is open, and the
        // shortcuts below must get through.
        Platform::sheets().dismiss(Platform::sheets().presented().front());

        // Only for About, since in the other row Preferences is itself the window under test.
        if (window == u"About") {
            QApplication::setActiveWindow(other);
            QVERIFY(QTest::qWaitForWindowActive(other));
            QTest::keySequence(other, QKeySequence(Qt::CTRL | Qt::Key_Comma));
            QVERIFY(program.preferencesWindow());
            QVERIFY(program.preferencesWindow()->isVisible());
            // Preferences became the active window when it opened, so About is made active again
            // before Quit is tried from it.
            QApplication::setActiveWindow(other);
            QVERIFY(QTest::qWaitForWindowActive(other));
        }
        // Quit runs on a later turn of the event loop, which this test never gives it: the
        // program goes first, and the queued quit with it.
        QAction *quit = menuItem(program.menuBar(), u"Quillory"_s, u"Quit Quillory"_s);
        // Quitting itself would end the test run, so the spy counts the command's signal instead.
        QSignalSpy quitting(quit, &QAction::triggered);
        QTest::keySequence(other, QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(quitting.size(), 1);
    }

    // Size, column width and sorting are set to values other than the defaults, and a second
    // application must come up with them.
    void windowLayout_isKeptAcrossStarts()
    {
        {
            App &program = launch();
            QMainWindow *window = program.mainWindow();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->resize(1100, 650);
            QHeaderView *header = program.mainView()->table()->horizontalHeader();
            header->resizeSection(2, 240);
            program.mainView()->sortByColumn(3);
            QVERIFY(window->close());
            // The first application is destroyed before the next is built. What the second one
            // shows can then only have been read back from the settings.
            m_program.reset();
        }
        App &program = launch();
        QVERIFY(QTest::qWaitForWindowExposed(program.mainWindow()));
        QCOMPARE(program.mainWindow()->size(), QSize(1100, 650));
        QHeaderView *header = program.mainView()->table()->horizontalHeader();
        QCOMPARE(header->sectionSize(2), 240);
        QCOMPARE(header->sortIndicatorSection(), 3);
        // The settings live in the configuration folder, never beside the database.
        QVERIFY(App::settings()->fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QVERIFY(!App::settings()->fileName().startsWith(m_folder->path()));
    }

    // At its minimum size the window shows every command, nothing drawn over anything else,
    // and every column within reach.
    void minimumSize_showsEverything()
    {
        App &program = launch();
        QMainWindow *window = program.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(window->minimumSize());
        QCoreApplication::processEvents();
        MainView *main = program.mainView();
        // A window system may apply the new size late, so it is waited for before any position is
        // measured.
        QTRY_COMPARE(window->size(), window->minimumSize());
        for (QPushButton *button : main->findChildren<QPushButton *>()) {
            // A hidden button takes up no space in the layout, so its position would say nothing.
            if (!button->isVisible())
                continue;
            // A button's own position is relative to its parent, so it is mapped into the main
            // view first. A button cut off at an edge then has a rectangle that the view doesn't
            // fully contain.
            const QRect shown(button->mapTo(main, QPoint(0, 0)), button->size());
            QVERIFY2(main->rect().contains(shown), qPrintable(button->text()));
        }
        QTableView *table = main->table();
        const QRect tableRect(table->mapTo(main, QPoint(0, 0)), table->size());
        const QRect creditRect(main->creditLine()->mapTo(main, QPoint(0, 0)),
                               main->creditLine()->size());
        // The list and the credit line must not share a single pixel; both are measured in the
        // main view's coordinates.
        QVERIFY(!tableRect.intersects(creditRect));
        QVERIFY(main->rect().contains(creditRect));
        // A maximum above 0 means that the columns are wider than the list and can be scrolled
        // into view, not squeezed or cut off.
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
    }

    void menuAbout_showsTheAboutWindow()
    {
        App &program = launch();
        QAction *about = menuItem(program.menuBar(), u"Quillory"_s, u"About Quillory"_s);
        QVERIFY(about);
        about->trigger();
        // The second trigger comes while the window is already open and must leave it visible, not
        // toggle it away.
        about->trigger();
        QVERIFY(program.aboutWindow());
        QVERIFY(program.aboutWindow()->window()->isVisible());
    }

    void editMenu_actsOnTheFocusedSearchField()
    {
        App &program = launch();
        QMainWindow *window = program.mainWindow();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit *search = program.mainView()->search();
        search->setFocus();
        // The Edit items act on the widget with the focus, so the field must really have it before
        // the first of them is triggered.
        QTRY_COMPARE(QApplication::focusWidget(), search);
        search->setText(u"Nature Methods"_s);
        // Start and length: 6 characters from 0 are "Nature", and 7 from position 7, just after
        // the space, are "Methods".
        search->setSelection(0, 6);

        // Emptied before each copy, so text left from an earlier one can't pass for the result.
        QApplication::clipboard()->clear();
        menuItem(program.menuBar(), u"Edit"_s, u"Copy"_s)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u"Nature"_s);

        QApplication::clipboard()->clear();
        search->setSelection(7, 7);
        // Sent to the window and not to the field, so the copy has to find its way to the focused
        // widget.
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QApplication::clipboard()->text(), u"Methods"_s);

        menuItem(program.menuBar(), u"Edit"_s, u"Select All"_s)->trigger();
        QCOMPARE(search->selectedText(), u"Nature Methods"_s);
        // The clipboard still holds "Methods" from the shortcut above, and the whole text is
        // selected, so pasting replaces "Nature Methods" with "Methods". One Undo must then bring
        // back the full text in a single step.
        menuItem(program.menuBar(), u"Edit"_s, u"Paste"_s)->trigger();
        QCOMPARE(search->text(), u"Methods"_s);
        menuItem(program.menuBar(), u"Edit"_s, u"Undo"_s)->trigger();
        QCOMPARE(search->text(), u"Nature Methods"_s);
    }
};

// Widgets need a QApplication, which this macro creates before any test runs.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
