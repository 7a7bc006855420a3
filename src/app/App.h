#pragma once

#include "mail/MailMessage.h"
#include "platform/AlertErrorReporter.h"
#include "store/RecordFileRead.h"

#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class QMainWindow;
class QSettings;

namespace quillory {

class AboutWindow;
class InstanceGuard;
class InsightsWindow;
class LabWindow;
class CalendarFileKeeper;
class DecisionsWindow;
class MailWatch;
class MainView;
class ManuscriptStore;
class NotificationCenter;
class PreferencesWindow;
class UserTimerSwitch;

// Owns the store, the main window with its view and the About window for the whole
// run. The store is loaded on construction, before the event loop and before any window.
class App final : public QObject
{
    Q_OBJECT

public:
    // Reminders and status notices go to `notifications`, or to the desktop's notification
    // service when none is given. The store takes its records from `readAhead` when that read
    // was begun for its folder.
    explicit App(QStringList arguments, NotificationCenter *notifications = nullptr,
                 QObject *parent = nullptr, RecordFileReadAhead readAhead = {});
    ~App() override;
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    // The start-up sequence, once the event loop runs: the main window, or for
    // "--daily-check" nothing but the clean-up and a quit.
    void start();

    ManuscriptStore &store() const { return *m_store; }
    QMainWindow *mainWindow() const { return m_mainWindow.get(); }
    MainView *mainView() const { return m_mainView; }
    AboutWindow *aboutWindow() const { return m_aboutWindow.get(); }
    PreferencesWindow *preferencesWindow() const { return m_preferencesWindow.get(); }
    InsightsWindow *insightsWindow() const { return m_insightsWindow.get(); }
    // The proposals of decision letters; null until letters were first shown.
    DecisionsWindow *decisionsWindow() const { return m_decisionsWindow.get(); }
    LabWindow *labWindow() const { return m_labWindow.get(); }
    QMenuBar *menuBar() const { return m_menuBar; }
    // Watches the mail folder chosen in Preferences from start() on; its lettersArrived and
    // openRequested are for the window that lists decision letters.
    MailWatch *mailWatch() const { return m_mailWatch.get(); }
    // The program's own settings (window geometry, the list's columns and sort order): in the
    // user's configuration folder, never in the database folder.
    static std::unique_ptr<QSettings> settings();
    // The database folder of a run started with `arguments`: the one given by the
    // "--database FOLDER" switch (for that run only), else the one chosen in Preferences while
    // it exists, else the default. Empty when the switch names no folder.
    static QString databaseFolderFor(const QStringList &arguments);
    // Keeps `folder` as the database folder of the starts to come.
    static void rememberDatabaseFolder(const QString &folder);
    // The lock that keeps other starts off the database folder; it follows the store to
    // another folder. Its activation requests bring the main window to the front.
    void adoptInstanceGuard(std::unique_ptr<InstanceGuard> guard);
    InstanceGuard *instanceGuard() const { return m_guard.get(); }
    // Works with the database in `folder` from now on, also at the starts to come: a new store
    // on it, the windows shown again for it. Refused with an alert, and nothing changes, while
    // a sheet is open or while another program has that folder open; true once it is open.
    bool openDatabaseFolder(const QString &folder);
    // Whether start-up asked the application to quit ("--daily-check").
    bool terminationRequested() const { return m_terminationRequested; }

public Q_SLOTS:
    void newManuscript();
    void exportExcel();
    void exportCSV();
    void backup();
    void restore();
    void showAbout();
    void checkAllStatusPages();
    void showPreferences();
    void showInsights();
    // Lists what `letters` decide in the decisions window and brings it to the front; when
    // none decides anything, an alert says so.
    void showDecisionLetters(const QList<MailMessage> &letters);
    // The same, the alert naming where the letters came from (files, the clipboard).
    void showDecisionLettersFrom(const QList<MailMessage> &letters, const QStringList &sources);
    // Lists the proposals of `letters` in the Decisions window without showing it.
    void keepDecisionLetters(const QList<MailMessage> &letters);
    // The Decisions window in front; the main window when no letter was listed yet.
    void showDecisionsWindow();
    // Every member's papers of a lab, read from their database folders, never written.
    void showLabView();
    // Quits, after asking when changes are only in memory.
    void quit();
    // Another start on the same database asked for the window: show it in front, restored.
    void bringToFront();

protected:
    // Closing the main window ends the program: it asks first, like the Quit command.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mayQuit();
    void installMenuBar();
    void makeMainWindow();
    // Offers the copies sync tools left beside the database, now and whenever one appears.
    void offerConflictCopies();
    void placeMainWindow();
    // Keeps the window's geometry and the list's layout for the next start.
    void saveWindowState();
    void replaceStore(const QString &folder);
    // The main window and the files that follow the records listen to the store now in use.
    void listenToStore();
    void openMainWindow();
    void watchMail();
    void reportMissingDatabaseFolder() const;

    QStringList m_arguments;
    AlertErrorReporter m_errors;
    // Installed into the reminders before the store exists, since the store schedules at once.
    NotificationCenter *m_previousNotificationCenter = nullptr;
    std::unique_ptr<NotificationCenter> m_desktopNotifications;
    // Declared before the store, so the folder is let go only once the store is gone.
    std::unique_ptr<InstanceGuard> m_guard;
    // Outlive each store: the calendar file and the timer for reminders while the program is
    // closed follow the records and the preferences of whichever store is open.
    std::unique_ptr<CalendarFileKeeper> m_calendarFile;
    std::unique_ptr<UserTimerSwitch> m_userTimer;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<MailWatch> m_mailWatch;
    // Only where the menu bar is the application's own (macOS) does nothing else own it.
    std::unique_ptr<QMenuBar> m_applicationMenuBar;
    QPointer<QMenuBar> m_menuBar;
    std::unique_ptr<QMainWindow> m_mainWindow;
    MainView *m_mainView = nullptr;
    std::unique_ptr<AboutWindow> m_aboutWindow;
    std::unique_ptr<PreferencesWindow> m_preferencesWindow;
    std::unique_ptr<InsightsWindow> m_insightsWindow;
    std::unique_ptr<DecisionsWindow> m_decisionsWindow;
    std::unique_ptr<LabWindow> m_labWindow;
    bool m_terminationRequested = false;
    // Set once the user agreed to quit, so that the windows closing on the way out ask nothing.
    bool m_quitConfirmed = false;
};

} // namespace quillory
