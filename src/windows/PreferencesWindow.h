#pragma once

#include "model/Result.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quillory {

class ManuscriptStore;

// Whether a mail folder is watched for decision letters, and which.
struct MailWatchChoice
{
    bool on = false;
    QString path;

    bool operator==(const MailWatchChoice &) const = default;
};

// What the window asks of whoever watches the mail folder: the window shows the choice, the
// watch keeps it and knows which folders it can read.
class MailWatchSetting
{
public:
    virtual ~MailWatchSetting() = default;
    virtual MailWatchChoice choice() const = 0;
    // Keeps `choice` and follows it at once; answers why its path can't be watched, or nothing.
    virtual QString choose(const MailWatchChoice &choice) = 0;
    // Why `path` can't be watched; empty for a mail folder that can be read.
    virtual QString problemWith(const QString &path) const = 0;
    // What could not be read at the watch's last look, while that lasts; empty once a look
    // reads everything.
    virtual QString readProblem() const = 0;

    // Called whenever readProblem() changes, so that an open window shows it at once.
    void setOnReadProblemChanged(std::function<void()> callback)
    {
        m_onReadProblemChanged = std::move(callback);
    }

protected:
    void readProblemChanged() const
    {
        if (m_onReadProblemChanged)
            m_onReadProblemChanged();
    }

private:
    std::function<void()> m_onReadProblemChanged;
};

// The two application-wide settings: the default follow-up interval and whether reminders are
// posted at all. A change takes effect at once: the store writes "preferences.json" and the
// reminders are rebuilt. Closing the window only hides it.
// It also shows where the database lives and lets the user choose another folder: one that
// holds a database is opened, an empty one gets the current database moved or copied there.
// Opening is the application's (setOnOpenDatabaseFolder); the choice is kept in the program's
// own settings, never in the database.
class PreferencesWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferencesWindow)

public:
    static constexpr int maximumReminderDays = 3650;

    explicit PreferencesWindow(ManuscriptStore &store, QWidget *parent = nullptr);
    ~PreferencesWindow() override;

    QSpinBox *reminderDaysField() const { return m_reminderDays; }
    QCheckBox *notificationsCheckBox() const { return m_notifications; }
    QLabel *databaseFolderLabel() const { return m_databaseFolder; }
    QPushButton *chooseDatabaseFolderButton() const { return m_chooseDatabaseFolder; }
    // Says under the path that it is opened for this run only.
    QLabel *databaseFolderNote() const { return m_databaseFolderNote; }
    // A folder given for one run ("--database"): while it is the one in use, the window says
    // that the next start goes back to the chosen one.
    void setFolderForThisRunOnly(QString folder)
    {
        m_folderForThisRunOnly = std::move(folder);
        loadSettings();
    }

    // The store shown from now on (after the application opened another database folder).
    void setStore(ManuscriptStore &store);
    QCheckBox *calendarFileCheckBox() const { return m_calendarFile; }
    QCheckBox *remindWhenClosedCheckBox() const { return m_remindWhenClosed; }

    // Asked to set up reminders while the program is closed, when the user ticks the box; a
    // failure is told and leaves the box unticked and the preference unset.
    void setOnRemindWhenClosed(std::function<Outcome()> callback)
    {
        m_onRemindWhenClosed = std::move(callback);
    }

    // Asked to work with the database in a folder from now on; true once it is open. Without
    // it, no folder can be chosen.
    void setOnOpenDatabaseFolder(std::function<bool(const QString &folder)> callback)
    {
        m_onOpenDatabaseFolder = std::move(callback);
        loadSettings();
    }
    // "Choose…": asks for a folder and opens, moves or copies the database there.
    void chooseDatabaseFolder();

    // The watch of a mail folder for decision letters; without one the window offers none.
    void setMailWatch(MailWatchSetting *setting);
    QCheckBox *watchMailCheckBox() const { return m_watchMail; }
    QLineEdit *mailFolderField() const { return m_mailFolderField; }
    QPushButton *chooseMailFolderButton() const { return m_chooseMailFolder; }
    QPushButton *chooseMailFileButton() const { return m_chooseMailFile; }
    // Says beside the path why it can't be watched, or what the watch could not read there.
    QLabel *mailFolderProblemLabel() const { return m_mailFolderProblem; }
    // "Choose Folder…": asks for a Maildir or a folder of mailboxes and watches it.
    void chooseMailFolder();
    // "Choose File…": asks for an mbox file and watches it.
    void chooseMailFile();

    // Shows the store's current settings in front; a window not yet on screen opens centred on
    // the main window.
    void showWindow();

protected:
    bool event(QEvent *event) override;

private:
    void loadSettings();
    void centreOnMainWindow();
    void apply();
    bool remindWhenClosedStarts();
    QWidget *makeDatabaseFolderRow();
    QWidget *makeMailWatchSection();
    void loadMailWatch();
    void applyMailWatch();
    void showMailFolderProblem(const QString &problem);
    void showMailWatchProblem();
    void watchChosenMailPath(const QStringList &chosen);
    bool changesAreSaved();
    bool openDatabaseFolder(const QString &folder);
    void moveOrCopyDatabase(const QString &folder);

    ManuscriptStore *m_store = nullptr;
    QSpinBox *m_reminderDays = nullptr;
    QCheckBox *m_notifications = nullptr;
    QLabel *m_databaseFolder = nullptr;
    QLabel *m_databaseFolderNote = nullptr;
    QString m_folderForThisRunOnly;
    QPushButton *m_chooseDatabaseFolder = nullptr;
    QCheckBox *m_calendarFile = nullptr;
    QCheckBox *m_remindWhenClosed = nullptr;
    QWidget *m_mailWatchSection = nullptr;
    QCheckBox *m_watchMail = nullptr;
    QLineEdit *m_mailFolderField = nullptr;
    QPushButton *m_chooseMailFolder = nullptr;
    QPushButton *m_chooseMailFile = nullptr;
    QLabel *m_mailFolderProblem = nullptr;
    MailWatchSetting *m_mailWatch = nullptr;
    std::function<Outcome()> m_onRemindWhenClosed;
    std::function<bool(const QString &)> m_onOpenDatabaseFolder;
};

} // namespace quillory
