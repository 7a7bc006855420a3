#include "App.h"

#include "CommandLine.h"
#include "DailyCheckScheduler.h"
#include "InstanceGuard.h"
#include "MailWatch.h"
#include "MainMenu.h"
#include "UserTimer.h"
#include "export/CalendarExport.h"
#include "insights_ui/InsightsWindow.h"
#include "lab_window/LabWindow.h"
#include "model/FileIO.h"
#include "notifications/DesktopNotificationCenter.h"
#include "platform/AlertPresenter.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "reminders/ReminderManager.h"
#include "store/DatabaseFolder.h"
#include "store/ManuscriptStore.h"
#include "windows/AboutWindow.h"
#include "windows/ConflictCopyOffer.h"
#include "windows/DecisionsWindow.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"
#include "windows/PreferencesWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString daily = CommandLine::dailyCheckSwitch();
const QString databaseSwitch = CommandLine::databaseSwitch();
const QString geometryKey = u"mainWindow/geometry"_s;
const QString databaseFolderKey = u"database/folder"_s;

// Makes the reminders and the status notices post to `given`, or to the desktop's service;
// answers the desktop's service when it was made here.
std::unique_ptr<NotificationCenter> installNotificationCenter(NotificationCenter *given)
{
    std::unique_ptr<NotificationCenter> desktop;
    if (!given)
        desktop = std::make_unique<DesktopNotificationCenter>();
    ReminderManager::shared().setCenter(given ? given : desktop.get());
    return desktop;
}

} // namespace

App::App(QStringList arguments, NotificationCenter *notifications, QObject *parent,
         RecordFileReadAhead readAhead)
    : QObject(parent)
    , m_arguments(std::move(arguments))
    , m_previousNotificationCenter(ReminderManager::shared().center())
    , m_desktopNotifications(installNotificationCenter(notifications))
    , m_calendarFile(std::make_unique<CalendarFileKeeper>())
    , m_userTimer(std::make_unique<UserTimerSwitch>(
          UserTimer(UserTimer::defaultUnitFolder(), QCoreApplication::applicationFilePath(),
                    UserTimer::systemctl())))
    , m_store(std::make_unique<ManuscriptStore>(databaseFolderFor(m_arguments), &m_errors,
                                                &ReminderManager::shared(), std::move(readAhead)))
{
    // The main window is the program: closing it ends the run.
    QApplication::setQuitOnLastWindowClosed(true);
    listenToStore();
    reportMissingDatabaseFolder();
}

App::~App()
{
    saveWindowState();
    // The windows go before the store they show.
    m_preferencesWindow.reset();
    m_insightsWindow.reset();
    m_decisionsWindow.reset();
    m_labWindow.reset();
    m_aboutWindow.reset();
    m_mainWindow.reset();
    m_applicationMenuBar.reset();
    ReminderManager::shared().setCenter(m_previousNotificationCenter);
}

void App::listenToStore()
{
    ManuscriptStore *store = m_store.get();
    m_calendarFile->setDatabaseFolder(store->databaseFolder());
    // After the reminders, which listen from the store's start.
    connect(store, &ManuscriptStore::remindersInputChanged, m_calendarFile.get(),
            &CalendarFileKeeper::update);
    connect(store, &ManuscriptStore::remindersInputChanged, this,
            [this](const QList<Manuscript> &, const AppPreferences &preferences) {
                m_userTimer->follow(preferences);
            });
    // The store was loaded before they could listen: they start from what it holds.
    m_calendarFile->update(store->currentPapers(), store->preferences());
    m_userTimer->follow(store->preferences());
}

void App::start()
{
    DailyCheckScheduler::shared().uninstall();
    if (m_arguments.contains(daily)) {
        m_terminationRequested = true;
        QCoreApplication::quit();
        return;
    }
    watchMail();
    openMainWindow();
}

void App::watchMail()
{
    // Matched against whichever database is open when a letter arrives.
    m_mailWatch = std::make_unique<MailWatch>(
        *ReminderManager::shared().center(), [this] { return m_store->manuscripts(); },
        &App::settings);
    if (auto *desktop = dynamic_cast<DesktopNotificationCenter *>(m_desktopNotifications.get()))
        connect(desktop, &DesktopNotificationCenter::activated, m_mailWatch.get(),
                &MailWatch::notificationActivated);
    // A watched folder's letters wait in the Decisions window; its notification opens it.
    connect(m_mailWatch.get(), &MailWatch::lettersArrived, this, &App::keepDecisionLetters);
    connect(m_mailWatch.get(), &MailWatch::openRequested, this, &App::showDecisionsWindow);
}

void App::openMainWindow()
{
    installMenuBar();
    m_mainView = new MainView(*m_store);
    m_mainView->build();
    connect(m_mainView, &MainView::decisionLettersRead, this, &App::showDecisionLettersFrom);
    makeMainWindow();
}

void App::installMenuBar()
{
#ifdef Q_OS_MACOS
    // A menu bar without a parent is the application's own, shown for every window.
    m_applicationMenuBar.reset(buildMainMenu(*this, nullptr));
    m_menuBar = m_applicationMenuBar.get();
#else
    m_menuBar = buildMainMenu(*this, nullptr);
#endif
}

void App::makeMainWindow()
{
    m_mainWindow = std::make_unique<QMainWindow>();
    m_mainWindow->setCentralWidget(m_mainView);
    m_mainWindow->setWindowTitle(tr("Quillory"));
#ifndef Q_OS_MACOS
    // Elsewhere a menu bar lives in a window; the main window takes it over.
    m_mainWindow->setMenuBar(m_menuBar);
#endif
    Platform::setMainWindow(m_mainWindow.get());
    // No minimum of its own: the window's layout keeps it at what the content needs, so
    // nothing is cut off or drawn over something else, whatever lines are showing.
    placeMainWindow();
    m_mainView->restoreListLayout(*settings());
    m_mainWindow->installEventFilter(this);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
    offerConflictCopies();
}

void App::offerConflictCopies()
{
    // Asked once the window is up, so that the question has a window to belong to.
    auto *offer = new ConflictCopyOffer(*m_store, m_mainView);
    QTimer::singleShot(0, offer, &ConflictCopyOffer::check);
}

void App::placeMainWindow()
{
    if (m_mainWindow->restoreGeometry(settings()->value(geometryKey).toByteArray()))
        return;
    // A first start: a content area of 1280 x 720, centred.
    const int menuHeight =
        m_menuBar && m_mainWindow->menuBar() == m_menuBar ? m_menuBar->sizeHint().height() : 0;
    m_mainWindow->resize(1280, 720 + menuHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = m_mainWindow->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_mainWindow->move(frame.topLeft());
    }
}

QString App::databaseFolderFor(const QStringList &arguments)
{
    // The first argument is the program itself, never a switch.
    const qsizetype at = arguments.indexOf(databaseSwitch, 1);
    if (at > 0) {
        const QString folder = arguments.value(at + 1);
        return folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath();
    }
    // A chosen folder that is gone (a drive not plugged in, a sync tool not set up yet) is not
    // made anew: an empty database there would look as if every paper were lost.
    const QString chosen = settings()->value(databaseFolderKey).toString();
    return chosen.isEmpty() || !QFileInfo(chosen).isDir() ? ManuscriptStore::defaultDatabaseFolder()
                                                          : chosen;
}

void App::reportMissingDatabaseFolder() const
{
    const QString chosen = settings()->value(databaseFolderKey).toString();
    if (chosen.isEmpty() || m_arguments.indexOf(databaseSwitch, 1) > 0 || QFileInfo(chosen).isDir())
        return;
    showErrorAlert(tr("The database folder is missing"),
                   tr("The folder “%1” chosen for the database was not found. Quillory opened "
                      "“%2” instead; once the folder is back, Quillory opens it again.")
                       .arg(nativePath(chosen), nativePath(m_store->databaseFolder())));
}

void App::rememberDatabaseFolder(const QString &folder)
{
    const std::unique_ptr<QSettings> kept = settings();
    // The default is not written down, so that it follows wherever the default goes.
    if (DatabaseFolder::isWithin(folder, ManuscriptStore::defaultDatabaseFolder()) &&
        DatabaseFolder::isWithin(ManuscriptStore::defaultDatabaseFolder(), folder))
        kept->remove(databaseFolderKey);
    else
        kept->setValue(databaseFolderKey, QFileInfo(folder).absoluteFilePath());
}

void App::adoptInstanceGuard(std::unique_ptr<InstanceGuard> guard)
{
    m_guard = std::move(guard);
    if (m_guard)
        connect(m_guard.get(), &InstanceGuard::activationRequested, this, &App::bringToFront);
}

bool App::openDatabaseFolder(const QString &folder)
{
    const QString current = m_store->databaseFolder();
    if (DatabaseFolder::isSameFolder(folder, current)) {
        rememberDatabaseFolder(folder);
        return true;
    }
    // An open sheet holds records of this store, and edits the user has not saved yet.
    if (!Platform::sheets().presented().isEmpty()) {
        showErrorAlert(tr("The database folder can't be changed now"),
                       tr("Finish or cancel what is open over the main window first."));
        return false;
    }
    auto guard = std::make_unique<InstanceGuard>(folder);
    if (guard->claim() == InstanceGuard::Claim::heldElsewhere) {
        showErrorAlert(tr("The database folder is in use"),
                       tr("Another Quillory on this computer has “%1” open. Quit it first, "
                          "then choose the folder again.")
                           .arg(nativePath(folder)));
        return false;
    }
    replaceStore(folder);
    if (guard->isHeld())
        guard->listen();
    adoptInstanceGuard(std::move(guard));
    rememberDatabaseFolder(folder);
    return true;
}

void App::replaceStore(const QString &folder)
{
    const bool launched = m_mainWindow != nullptr;
    if (launched) {
        saveWindowState();
        m_mainWindow->removeEventFilter(this);
    }
    // The windows go before the store they show; the menu bar goes with the main window.
    Platform::setMainWindow(nullptr);
    m_mainWindow.reset();
    m_mainView = nullptr;
    m_applicationMenuBar.reset();
    m_insightsWindow.reset();
    // Its rows are proposals about the records of the store that goes.
    m_decisionsWindow.reset();
    m_store.reset();
    m_store = std::make_unique<ManuscriptStore>(folder, &m_errors, &ReminderManager::shared());
    listenToStore();
    if (m_preferencesWindow)
        m_preferencesWindow->setStore(*m_store);
    if (launched)
        openMainWindow();
}

std::unique_ptr<QSettings> App::settings()
{
    return std::make_unique<QSettings>(u"Quillory"_s, u"Quillory"_s);
}

void App::saveWindowState()
{
    if (!m_mainWindow || !m_mainView)
        return;
    const std::unique_ptr<QSettings> kept = settings();
    kept->setValue(geometryKey, m_mainWindow->saveGeometry());
    m_mainView->saveListLayout(*kept);
}

bool App::mayQuit()
{
    if (!m_quitConfirmed && m_mainView)
        m_quitConfirmed = m_mainView->confirmQuit();
    return m_quitConfirmed || !m_mainView;
}

void App::quit()
{
    if (mayQuit())
        QCoreApplication::quit();
}

bool App::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainWindow.get() && event->type() == QEvent::Close) {
        if (!mayQuit()) {
            event->ignore();
            return true;
        }
        saveWindowState();
    }
    return QObject::eventFilter(watched, event);
}

void App::bringToFront()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void App::newManuscript()
{
    if (!m_mainView)
        return;
    // Reached from any window: the editor opens on the main window, so that comes forward.
    bringToFront();
    m_mainView->addPaper();
}

void App::exportExcel()
{
    if (m_mainView) {
        m_mainView->exportXLSX();
    }
}

void App::exportCSV()
{
    if (m_mainView) {
        m_mainView->exportCSV();
    }
}

void App::backup()
{
    if (m_mainView) {
        m_mainView->backup();
    }
}

void App::restore()
{
    if (m_mainView) {
        m_mainView->restore();
    }
}

void App::checkAllStatusPages()
{
    if (m_mainView) {
        m_mainView->checkAllStatusPages();
    }
}

void App::showPreferences()
{
    if (!m_preferencesWindow) {
        m_preferencesWindow = std::make_unique<PreferencesWindow>(*m_store);
        m_preferencesWindow->setOnRemindWhenClosed([this] { return m_userTimer->switchOn(); });
        m_preferencesWindow->setOnOpenDatabaseFolder(
            [this](const QString &folder) { return openDatabaseFolder(folder); });
        if (m_arguments.indexOf(databaseSwitch, 1) > 0)
            m_preferencesWindow->setFolderForThisRunOnly(databaseFolderFor(m_arguments));
        m_preferencesWindow->setMailWatch(m_mailWatch.get());
    }
    m_preferencesWindow->showWindow();
}

void App::showInsights()
{
    if (!m_insightsWindow) {
        m_insightsWindow = std::make_unique<InsightsWindow>(*m_store, &App::settings);
        if (m_mainView) {
            connect(m_mainView, &MainView::recordsChanged, m_insightsWindow.get(),
                    &InsightsWindow::refresh);
        }
    }
    m_insightsWindow->show();
    m_insightsWindow->raise();
    m_insightsWindow->activateWindow();
}

void App::showDecisionLetters(const QList<MailMessage> &letters)
{
    showDecisionLettersFrom(letters, {});
}

void App::keepDecisionLetters(const QList<MailMessage> &letters)
{
    if (!m_decisionsWindow)
        m_decisionsWindow = std::make_unique<DecisionsWindow>(
            *m_store, m_mainView ? &m_mainView->commands().undoHistory() : nullptr);
    m_decisionsWindow->addLetters(letters);
}

void App::showDecisionsWindow()
{
    if (!m_decisionsWindow) {
        bringToFront();
        return;
    }
    m_decisionsWindow->show();
    m_decisionsWindow->raise();
    m_decisionsWindow->activateWindow();
}

void App::showDecisionLettersFrom(const QList<MailMessage> &letters, const QStringList &sources)
{
    keepDecisionLetters(letters);
    const bool anyListed =
        std::any_of(letters.cbegin(), letters.cend(), [this](const MailMessage &letter) {
            return m_decisionsWindow->lists(messageKey(letter));
        });
    if (!anyListed) {
        const QString read = sources.isEmpty() ? tr("No letter read decides anything about your "
                                                    "papers, or it was applied before.")
                                               : tr("No letter in %1 decides anything about your "
                                                    "papers, or it was applied before.")
                                                     .arg(sources.join(u", "_s));
        runAlert(tr("No decisions found"), read, {okButtonTitle()});
        return;
    }
    showDecisionsWindow();
}

void App::showLabView()
{
    if (!m_labWindow)
        m_labWindow = std::make_unique<LabWindow>(&App::settings);
    m_labWindow->show();
    m_labWindow->raise();
    m_labWindow->activateWindow();
}

void App::showAbout()
{
    if (!m_aboutWindow) {
        m_aboutWindow = std::make_unique<AboutWindow>();
    }
    m_aboutWindow->showWindow();
}

} // namespace quillory
