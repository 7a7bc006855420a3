/*
 * Drives UserTimer and UserTimerSwitch with unit files in a test data folder and a callable in
 * place of systemctl. Steps are judged by two results: which files exist and which commands were
 * asked for, in order. Only the unit file check starts a real process, systemd-analyze. The last
 * test connects a ManuscriptStore to the switch, so that a changed preference travels by signal to
 * the files and commands.
 */
#include "app/UserTimer.h"
#include "store/ManuscriptStore.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// Stands in for systemctl: remembers what it was asked.
struct RecordingSystemctl
{
    // One entry per command, in the order asked. The entries hold neither the program name nor
    // --user.
    QList<QStringList> calls;
    UserTimer::Runner runner()
    {
        // The callable keeps a pointer to this recorder, so the recorder must outlive the timer
        // that holds it. Returning 0 reports success.
        return [this](const QStringList &arguments) {
            calls.append(arguments);
            return 0;
        };
    }
};

// Counts the reschedules the store asked for.
struct CountingReminders final : ReminderScheduling
{
    void reschedule(const QList<Manuscript> &, const AppPreferences &) override { ++calls; }
    int calls = 0;
};

const QStringList daemonReload{u"daemon-reload"_s};
// With --now the timer is also started at once, not just enabled for later sessions; in the
// disable command it stops the timer as well.
const QStringList enableTimer{u"enable"_s, u"--now"_s, u"quillory-notify-due.timer"_s};
const QStringList disableTimer{u"disable"_s, u"--now"_s, u"quillory-notify-due.timer"_s};

} // namespace

class TestUserTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The service manager's own checker reads the files as it would load them.
    void unitFiles_passSystemdAnalyzeVerify_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("plain") << u"bin"_s;
        // In a unit's command line a space separates arguments, a percent sign begins a specifier
        // and a dollar sign begins a variable, so this path only survives if it is escaped.
        QTest::newRow("space, percent and dollar") << u"my apps 100% $HOME"_s;
    }
    void unitFiles_passSystemdAnalyzeVerify()
    {
        QFETCH(QString, folderName);
        TestDataFolder data;
        // The program where a user may have put it: the checker insists that it exists.
        const QString programFolder = data.filePath(folderName);
        QVERIFY(QDir().mkpath(programFolder));
        const QString program = programFolder + u"/quillory"_s;
        // A link gives the built program the awkward path without copying it.
        QVERIFY(QFile::link(QString::fromUtf8(QUILLORY_EXECUTABLE), program));
        RecordingSystemctl systemctl;
        UserTimer timer(data.filePath(u"units"_s), program, systemctl.runner());
        QVERIFY(timer.install().ok());

        const QString runtime = data.filePath(u"runtime"_s);
        QVERIFY(QDir().mkpath(runtime));
        // The XDG convention wants the runtime folder accessible to its owner alone. Having one of
        // its own frees the check from needing a login session.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess verify;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        verify.setProcessEnvironment(environment);
        // Puts the checker's error output into the same text that is searched and printed below.
        verify.setProcessChannelMode(QProcess::MergedChannels);
        verify.start(u"systemd-analyze"_s,
                     {u"verify"_s, u"--user"_s, timer.timerPath(), timer.servicePath()});
        if (!verify.waitForStarted())
            QSKIP("systemd-analyze is not installed here");
        QVERIFY(verify.waitForFinished(60000));
        const QByteArray said = verify.readAll();
        // The output is searched as well, so a complaint about the program fails the test even
        // when the exit code is 0.
        QVERIFY2(verify.exitCode() == 0 && !said.contains("not executable"), said.constData());
        QVERIFY(timer.serviceText().contains("--notify-due"));
    }

    void apply_installsAndRemoves_onlyWhenThatChangesSomething()
    {
        TestDataFolder data;
        RecordingSystemctl systemctl;
        UserTimer timer(data.filePath(u"config/systemd/user"_s), u"/usr/bin/quillory"_s,
                        systemctl.runner());
        // Switching off what was never installed must not call systemctl at all.
        timer.apply(false);
        QVERIFY(systemctl.calls.isEmpty());

        timer.apply(true);
        QVERIFY(timer.isInstalled());
        // The reload comes first so that the service manager knows the new files before it is
        // asked to enable one of them.
        QCOMPARE(systemctl.calls, (QList<QStringList>{daemonReload, enableTimer}));
        timer.apply(true);
        QCOMPARE(systemctl.calls.size(), 2);

        timer.apply(false);
        QVERIFY(!QFileInfo::exists(timer.timerPath()));
        QVERIFY(!QFileInfo::exists(timer.servicePath()));
        // Skips the two calls of the installation. Disabling precedes the reload here, and the
        // four calls in total stay four when the timer is switched off again.
        QCOMPARE(systemctl.calls.mid(2), (QList<QStringList>{disableTimer, daemonReload}));
        timer.apply(false);
        QCOMPARE(systemctl.calls.size(), 4);

        // A program moved elsewhere gets its unit rewritten.
        timer.apply(true);
        UserTimer moved(data.filePath(u"config/systemd/user"_s), u"/opt/quillory/quillory"_s,
                        systemctl.runner());
        // Both unit files exist at this point, yet they name the other program path. Being
        // installed therefore means having matching contents, not just files in place.
        QVERIFY(!moved.isInstalled());
        moved.apply(true);
        QVERIFY(moved.isInstalled());
        QVERIFY(readAll(moved.servicePath()).contains("/opt/quillory/quillory"));
    }

    // Without a user session systemctl fails: the error says why, and no unit file is left to
    // make the timer look installed.
    void install_thatTheServiceManagerRefuses_saysWhyAndLeavesNoFiles_data()
    {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no user session")
            << daemonReload << 1 << u"Failed to connect to bus: No medium found"_s
            << u"Failed to connect to bus: No medium found"_s;
        // With no error text to quote, the reason falls back to the exit code: 4 is reported as a
        // code, while -1 in the next row means that the command never ran.
        QTest::newRow("enable refused, nothing said")
            << enableTimer << 4 << QString() << u"It ended with code 4."_s;
        QTest::newRow("systemctl missing")
            << daemonReload << -1 << QString() << u"It could not be run."_s;
    }

    void install_thatTheServiceManagerRefuses_saysWhyAndLeavesNoFiles()
    {
        QFETCH(QStringList, failing);
        QFETCH(int, code);
        QFETCH(QString, errors);
        QFETCH(QString, reason);
        TestDataFolder data;
        QList<QStringList> calls;
        // Only the chosen command fails. For a refused enable, the reload before it succeeds, so
        // the files have already been announced when the failure arrives.
        UserTimer timer(data.filePath(u"config/systemd/user"_s), u"/usr/bin/quillory"_s,
                        [&](const QStringList &arguments) -> UserTimer::RunResult {
                            calls.append(arguments);
                            if (arguments == failing)
                                return {code, errors};
                            return 0;
                        });
        const Outcome installed = timer.install();
        QVERIFY(!installed);
        QVERIFY2(installed.errorMessage().contains(reason), qPrintable(installed.errorMessage()));
        QVERIFY(installed.errorMessage().contains(u"systemctl --user "_s + failing.join(u' ')));
        QVERIFY(!QFileInfo::exists(timer.timerPath()));
        QVERIFY(!QFileInfo::exists(timer.servicePath()));
        QVERIFY(!timer.isInstalled());
        // The failing command is also the last one: removing the files afterwards asks nothing
        // more of systemctl.
        QCOMPARE(calls.back(), failing);

        // The timer is moved into the switch and must not be used after this. Its runner still
        // refuses, so switchOn() has to pass the failure on.
        UserTimerSwitch timerSwitch(std::move(timer));
        QVERIFY(!timerSwitch.switchOn());
    }

    void preference_switchesTheTimerThroughTheStore()
    {
        TestDataFolder data;
        RecordingSystemctl systemctl;
        CountingReminders reminders;
        const QString units = data.filePath(u"config/systemd/user"_s);
        UserTimerSwitch timerSwitch(UserTimer(units, u"/usr/bin/quillory"_s, systemctl.runner()));
        // Created after the switch and the reminders, so it is destroyed first and cannot reach
        // either once they are gone.
        ManuscriptStore store(data.databaseFolder(), nullptr, &reminders);
        QObject::connect(&store, &ManuscriptStore::remindersInputChanged,
                         [&](const QList<Manuscript> &, const AppPreferences &preferences) {
                             timerSwitch.follow(preferences);
                         });
        // Applies the starting preferences, which leave the timer off, so no command is expected.
        timerSwitch.follow(store.preferences());
        QVERIFY(systemctl.calls.isEmpty());
        const QString timerFile = units + u"/quillory-notify-due.timer"_s;

        AppPreferences preferences = store.preferences();
        preferences.remindWhenClosed = true;
        store.setPreferences(preferences);
        // Checked without returning to the event loop, so the signal and the switch's work must be
        // finished when setPreferences() returns.
        QVERIFY(QFileInfo::exists(timerFile));
        QVERIFY(systemctl.calls.contains(enableTimer));
        preferences.remindWhenClosed = false;
        store.setPreferences(preferences);
        QVERIFY(!QFileInfo::exists(timerFile));
        QVERIFY(systemctl.calls.contains(disableTimer));
        // The reminders hear of every change beside the switch.
        QCOMPARE(reminders.calls, 3);
    }
};

QTEST_MAIN(TestUserTimer)
#include "tst_user_timer.moc"
