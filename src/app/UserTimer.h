#pragma once

#include "model/Result.h"
#include "reminders/ReminderManager.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillory {

// A per-user timer of the service manager that runs "quillory --notify-due" twice a day and at
// login, so reminders come while the program is closed: the desktop's notification service
// has no scheduler of its own. The unit files live in the user's configuration folder; the
// service manager is told through `systemctl --user`, behind a runner that tests replace.
class UserTimer
{
    Q_DECLARE_TR_FUNCTIONS(UserTimer)

public:
    static constexpr auto serviceFileName = "quillory-notify-due.service";
    static constexpr auto timerFileName = "quillory-notify-due.timer";

    // What systemctl answered: its exit code (negative: it did not start or not end) and what
    // it wrote on its error output, which says why.
    struct RunResult
    {
        RunResult(int code, QString errors = {}) : exitCode(code), errorOutput(std::move(errors)) {}
        int exitCode = 0;
        QString errorOutput;
    };
    // Runs systemctl with these arguments.
    using Runner = std::function<RunResult(const QStringList &arguments)>;

    UserTimer(QString unitFolder, QString executable, Runner runner);

    // $XDG_CONFIG_HOME/systemd/user.
    static QString defaultUnitFolder();
    // The real systemctl, for this user's service manager.
    static Runner systemctl();

    QString servicePath() const;
    QString timerPath() const;
    QByteArray serviceText() const;
    QByteArray timerText() const;

    // Both files there with the current contents.
    bool isInstalled() const;
    // Writes both files and has the service manager start the timer; where the manager can't
    // (no user session), the files go again and the error says why.
    [[nodiscard]] Outcome install();
    // Stops the timer and removes both files; nothing to do when they are not there.
    void uninstall();
    // Installs or removes as asked, doing nothing when that is already so.
    void apply(bool wanted);

private:
    Outcome tell(const QStringList &arguments) const;

    QString m_folder;
    QString m_executable;
    Runner m_runner;
};

// Keeps the timer in step with "Remind me when Quillory is not running": it hears of every
// change of the preferences where the reminders do, and touches the service manager only when
// the choice changed.
class UserTimerSwitch final
{
public:
    explicit UserTimerSwitch(UserTimer timer) : m_timer(std::move(timer)) {}

    void follow(const AppPreferences &preferences);
    // Installs the timer now, for a user who just asked for it, so a failure can be told; the
    // preference follows only once this worked.
    [[nodiscard]] Outcome switchOn();

private:
    UserTimer m_timer;
    std::optional<bool> m_applied;
};

} // namespace quillory
