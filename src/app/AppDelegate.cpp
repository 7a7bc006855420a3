/*
 * Runs the program's life around one store. Construction installs the notification centre and
 * loads the store, and applicationDidFinishLaunching() later builds the menu bar, the view and the
 * main window in that order, or quits at once for a daily check. Menu commands arrive as slots and
 * most go straight on to the main view, doing nothing while there is none. Quitting by command and
 * closing the main window both pass through mayQuit(), which remembers a yes so the user is asked
 * once. The destructor takes things down in the opposite direction, windows before store.
 */
#include "AppDelegate.h"

#include "DailyCheckScheduler.h"
#include "MainMenu.h"
#include "UserTimer.h"
#include "export/CalendarExport.h"
#include "platform/DesktopNotificationCenter.h"
#include "platform/Platform.h"
#include "reminders/ReminderManager.h"
#include "store/ManuscriptStore.h"
#include "windows/AboutWindowController.h"
#include "windows/MainViewController.h"
#include "windows/PreferencesWindowController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString daily = u"--daily-check"_s;
const QString geometryKey = u"mainWindow/geometry"_s;

// Makes the reminders and the status notices post to `given`, or to the desktop's service;
// answers the desktop's service when it was made here.
std::unique_ptr<NotificationCenter> installNotificationCenter(NotificationCenter *given)
{
    // Stays null when a centre was given, as that one belongs to the caller.
    std::unique_ptr<NotificationCenter> desktop;
    if (!given)
        desktop = std::make_unique<DesktopNotificationCenter>();
    // The reminders get a plain pointer, so the owner returned below has to be kept for as long as
    // they may post through it.
    ReminderManager::shared().setCenter(given ? given : desktop.get());
    return desktop;
}

} // namespace

// The centre in use is read before installNotificationCenter() replaces it, since the destructor
// has to put it back. The store comes last because it is handed the error reporter and the timer
// switch, and the timer switch in turn needs the calendar file keeper.
AppDelegate::AppDelegate(QStringList arguments, NotificationCenter *notifications, QObject *parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
    , m_previousNotificationCenter(ReminderManager::shared().center())
    , m_desktopNotifications(installNotificationCenter(notifications))
    , m_calendarFile(std::make_unique<CalendarFileKeeper>(ReminderManager::shared()))
    , m_userTimer(std::make_unique<UserTimerSwitch>(
          *m_calendarFile,
          UserTimer(UserTimer::defaultUnitFolder(), QCoreApplication::applicationFilePath(),
                    UserTimer::systemctl())))
    , m_store(std::make_unique<ManuscriptStore>(ManuscriptStore::defaultDatabaseFolder(), &m_errors,
                                                m_userTimer.get()))
{
    QApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

AppDelegate::~AppDelegate()
{
    // Saved first, because the geometry and the list layout can only be read while the window and
    // its view exist.
    saveWindowState();
    // The windows go before the store they show.
    m_preferencesWindowController.reset();
    m_aboutWindowController.reset();
    m_mainWindow.reset();
    m_applicationMenuBar.reset();
    // The callbacks are emptied so that nothing the store still does on its way out reaches a view
    // that is gone.
    m_store->setOnChange({});
    m_store->setOnSaveStateChange({});
    // Members are destroyed after this body, the desktop service among them, so the reminders must
    // stop pointing to it here.
    ReminderManager::shared().setCenter(m_previousNotificationCenter);
}

void AppDelegate::applicationDidFinishLaunching()
{
    // Comes before the daily check is looked for, so that such a start cleans up too.
    DailyCheckScheduler::shared().uninstall();
    if (m_arguments.contains(daily)) {
        // Set before quitting, so the request can be told from an ordinary end; no menu, view or
        // window is made on this path.
        m_terminationRequested = true;
        QCoreApplication::quit();
        return;
    }
    installMenuBar();
    m_controller = new MainViewController(*m_store);
    m_controller->loadView();
    makeMainWindow();
    if (m_store->preferences().notificationsEnabled)
        askNotificationPermission();
}

void AppDelegate::askNotificationPermission()
{
    // The answer may come after this object is gone, hence the guarded pointer. Papers and
    // preferences are read when the answer arrives, not when the question is put, so changes made
    // in between count.
    QPointer<AppDelegate> weak(this);
    ReminderManager::shared().requestPermission([weak](bool granted) {
        if (granted && weak)
            ReminderManager::shared().reschedule(weak->store().currentPapers(),
                                                 weak->store().preferences());
    });
}

void AppDelegate::installMenuBar()
{
#ifdef Q_OS_MACOS
    // A menu bar without a parent is the application's own, shown for every window.
    m_applicationMenuBar.reset(buildMainMenu(*this, nullptr));
    m_menuBar = m_applicationMenuBar.get();
#else
    m_menuBar = buildMainMenu(*this, nullptr);
#endif
}

// Needs the menu bar and the loaded view to exist already. The window takes ownership of the view
// as its central widget. Placement and list layout are restored before show(), so the window does
// not appear in one place and then jump to another.
void AppDelegate::makeMainWindow()
{
    m_mainWindow = std::make_unique<QMainWindow>();
    m_mainWindow->setCentralWidget(m_controller);
    m_mainWindow->setWindowTitle(u"Quillory"_s);
#ifndef Q_OS_MACOS
    // Elsewhere a menu bar lives in a window; the main window takes it over.
    m_mainWindow->setMenuBar(m_menuBar);
#endif
    Platform::setMainWindow(m_mainWindow.get());
    // No minimum of its own: the window's layout keeps it at what the content needs, so
    // nothing is cut off or drawn over something else, whatever lines are showing.
    placeMainWindow();
    m_controller->restoreListLayout(*settings());
    // From here on eventFilter() sees the window's close events.
    m_mainWindow->installEventFilter(this);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void AppDelegate::placeMainWindow()
{
    // Fails on the empty value of a first start, and then the default placement below applies.
    if (m_mainWindow->restoreGeometry(settings()->value(geometryKey).toByteArray()))
        return;
    // A first start: a content area of 1280 x 720, centred.
    const int menuHeight =
        m_menuBar && m_mainWindow->menuBar() == m_menuBar ? m_menuBar->sizeHint().height() : 0;
    // The menu bar takes its height from the window, so it is added: with a hint of 24 the window
    // becomes 1280 x 744 and the content keeps its 720.
    m_mainWindow->resize(1280, 720 + menuHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = m_mainWindow->frameGeometry();
        // Centred in the area that panels and docks leave free. On a free area of 1920 x 1080 at
        // the origin, a frame of 1280 x 720 lands at 320, 180.
        frame.moveCenter(screen->availableGeometry().center());
        m_mainWindow->move(frame.topLeft());
    }
}

std::unique_ptr<QSettings> AppDelegate::settings()
{
    return std::make_unique<QSettings>(u"Quillory"_s, u"Quillory"_s);
}

void AppDelegate::saveWindowState()
{
    // A daily check made neither window nor view, so the layout kept from earlier runs stays
    // untouched.
    if (!m_mainWindow || !m_controller)
        return;
    const std::unique_ptr<QSettings> kept = settings();
    kept->setValue(geometryKey, m_mainWindow->saveGeometry());
    m_controller->saveListLayout(*kept);
}

bool AppDelegate::mayQuit()
{
    // Only a yes is remembered; after a no the next attempt asks again. Without a view there is
    // nothing to confirm and the answer is yes.
    if (!m_quitConfirmed && m_controller)
        m_quitConfirmed = m_controller->confirmQuit();
    return m_quitConfirmed || !m_controller;
}

void AppDelegate::quit()
{
    if (mayQuit())
        QCoreApplication::quit();
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainWindow.get() && event->type() == QEvent::Close) {
        if (!mayQuit()) {
            // Ignoring the event keeps the window open, and returning true keeps the window from
            // handling it as well.
            event->ignore();
            return true;
        }
        // The last moment at which the window is certain to be still showing; the event then goes
        // on and the window closes.
        saveWindowState();
    }
    return QObject::eventFilter(watched, event);
}

void AppDelegate::bringToFront()
{
    if (!m_mainWindow)
        return;
    // Clears the minimized flag alone, so a window that was maximized before comes back maximized.
    m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void AppDelegate::newManuscript()
{
    if (!m_controller)
        return;
    // Reached from any window: the editor opens on the main window, so that comes forward.
    bringToFront();
    m_controller->addPaper();
}

void AppDelegate::exportExcel()
{
    if (m_controller) {
        m_controller->exportXLSX();
    }
}

void AppDelegate::exportCSV()
{
    if (m_controller) {
        m_controller->exportCSV();
    }
}

void AppDelegate::backup()
{
    if (m_controller) {
        m_controller->backup();
    }
}

void AppDelegate::restore()
{
    if (m_controller) {
        m_controller->restore();
    }
}

void AppDelegate::checkAllStatusPages()
{
    if (m_controller) {
        m_controller->checkAllStatusPages();
    }
}

void AppDelegate::showPreferences()
{
    // Made on first use and kept, so the callback is set once and later calls show the same
    // window. The callback may hold this object because the destructor drops the controller first.
    if (!m_preferencesWindowController) {
        m_preferencesWindowController = std::make_unique<PreferencesWindowController>(*m_store);
        m_preferencesWindowController->setOnNotificationsEnabled(
            [this] { askNotificationPermission(); });
    }
    m_preferencesWindowController->showWindow();
}

void AppDelegate::showAbout()
{
    if (!m_aboutWindowController) {
        m_aboutWindowController = std::make_unique<AboutWindowController>();
    }
    m_aboutWindowController->showWindow();
}

} // namespace quillory
