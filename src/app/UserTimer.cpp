#include "UserTimer.h"

#include "model/FileIO.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The program's path as the first word of a command line: quoted, with the service manager's
// specifiers (%) kept literal. Variables are not expanded in this word, so "$" stays as it is
// (the manager refuses "$$" there).
QString executableWord(QString path)
{
    path.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s).replace(u'%', u"%%"_s);
    return u'"' + path + u'"';
}

bool holds(const QString &path, const QByteArray &text)
{
    const Expected<QByteArray> bytes = readWholeFile(path);
    return bytes && *bytes == text;
}

} // namespace

UserTimer::UserTimer(QString unitFolder, QString executable, Runner runner)
    : m_folder(std::move(unitFolder))
    , m_executable(std::move(executable))
    , m_runner(std::move(runner))
{}

QString UserTimer::defaultUnitFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/systemd/user"_s;
}

UserTimer::Runner UserTimer::systemctl()
{
    return [](const QStringList &arguments) -> RunResult {
        QProcess process;
        process.start(u"systemctl"_s, QStringList{u"--user"_s} + arguments);
        if (!process.waitForStarted())
            return {-1, process.errorString()};
        // The manager answers at once or not at all; a hung call must not hold the program.
        if (!process.waitForFinished(30'000)) {
            process.kill();
            process.waitForFinished();
            return {-1, tr("systemctl did not answer.")};
        }
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (process.exitStatus() != QProcess::NormalExit)
            return {-1, errors};
        return {process.exitCode(), errors};
    };
}

QString UserTimer::servicePath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(serviceFileName));
}

QString UserTimer::timerPath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(timerFileName));
}

QByteArray UserTimer::serviceText() const
{
    return (u"[Unit]\n"
            "Description=Quillory reminders while the program is not running\n"
            "\n"
            "[Service]\n"
            "Type=oneshot\n"
            "ExecStart=%1 --notify-due\n"_s)
        .arg(executableWord(m_executable))
        .toUtf8();
}

QByteArray UserTimer::timerText() const
{
    // Reminders fall due at nine in the morning; the evening run catches a day the computer
    // was off then, and Persistent= a run missed while it was asleep.
    return (u"[Unit]\n"
            "Description=Quillory reminders twice a day and at login\n"
            "\n"
            "[Timer]\n"
            "OnCalendar=*-*-* 09,18:00:00\n"
            "OnStartupSec=1min\n"
            "Persistent=true\n"
            "AccuracySec=1min\n"
            "Unit=%1\n"
            "\n"
            "[Install]\n"
            "WantedBy=timers.target\n"_s)
        .arg(QString::fromLatin1(serviceFileName))
        .toUtf8();
}

bool UserTimer::isInstalled() const
{
    return holds(servicePath(), serviceText()) && holds(timerPath(), timerText());
}

Outcome UserTimer::install()
{
    if (!QDir().mkpath(m_folder))
        return Error{
            tr("The folder “%1” could not be made.").arg(QDir::toNativeSeparators(m_folder))};
    if (Outcome service = writeFileAtomically(servicePath(), serviceText()); !service)
        return service;
    if (Outcome timer = writeFileAtomically(timerPath(), timerText()); !timer)
        return timer;
    Outcome told = tell({u"daemon-reload"_s});
    if (told)
        told = tell({u"enable"_s, u"--now"_s, QString::fromLatin1(timerFileName)});
    if (!told) {
        // Files the manager never took would only make the timer look installed.
        QFile::remove(timerPath());
        QFile::remove(servicePath());
    }
    return told;
}

Outcome UserTimer::tell(const QStringList &arguments) const
{
    const RunResult result = m_runner(arguments);
    if (result.exitCode == 0)
        return {};
    const QString command = u"systemctl --user "_s + arguments.join(u' ');
    const QString why = !result.errorOutput.isEmpty() ? result.errorOutput
                        : result.exitCode < 0         ? tr("It could not be run.")
                                              : tr("It ended with code %1.").arg(result.exitCode);
    return Error{tr("The service manager could not start the reminder timer, so reminders come "
                    "only while Quillory is running. “%1” failed: %2")
                     .arg(command, why)};
}

void UserTimer::uninstall()
{
    if (!QFile::exists(servicePath()) && !QFile::exists(timerPath()))
        return;
    m_runner({u"disable"_s, u"--now"_s, QString::fromLatin1(timerFileName)});
    QFile::remove(timerPath());
    QFile::remove(servicePath());
    m_runner({u"daemon-reload"_s});
}

void UserTimer::apply(bool wanted)
{
    if (!wanted) {
        uninstall();
        return;
    }
    // A failed write tries again at the next change of the preferences or the next start.
    if (!isInstalled())
        (void)install();
}

Outcome UserTimerSwitch::switchOn()
{
#ifdef Q_OS_LINUX
    if (!m_timer.isInstalled())
        return m_timer.install();
#endif
    return {};
}

void UserTimerSwitch::follow(const AppPreferences &preferences)
{
#ifdef Q_OS_LINUX
    // Where the notification center schedules by itself the switch has nothing to do.
    if (m_applied != preferences.remindWhenClosed) {
        m_timer.apply(preferences.remindWhenClosed);
        m_applied = preferences.remindWhenClosed;
    }
#else
    Q_UNUSED(preferences)
#endif
}

} // namespace quillory
