#include "app/App.h"
#include "app/DailyCheckScheduler.h"
#include "app/InstanceGuard.h"
#include "store/ManuscriptStore.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"

#include <QLockFile>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// One program per database folder: the lock, the hand-over of a second start, and a lock left
// by a program that was killed.
class TestInstanceGuard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
    std::unique_ptr<TestDataFolder> m_data;
    std::unique_ptr<TemporaryHome> m_home;

    // The real program, with this test's data, home and runtime folders; another runtime
    // folder makes it a program on another computer that shares the database folder.
    void startProgram(QProcess &program, const QStringList &arguments,
                      const QString &runtime = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, m_data->path());
        environment.insert(u"HOME"_s, m_home->path());
        if (!runtime.isEmpty())
            environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        program.setProcessEnvironment(environment);
        program.start(QString::fromUtf8(QUILLORY_EXECUTABLE), arguments);
    }

    // Runs the real program to its end; its exit code, or -1 when it crashed or hung.
    int runProgram(const QStringList &arguments) const
    {
        QProcess program;
        startProgram(program, arguments);
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    // Waits until `program` holds the database. Only looks: a probing lock could itself make
    // the program's start find the folder taken.
    bool waitUntilHeldBy(const QProcess &program, const QString &folder = {}) const
    {
        const QLockFile lock(
            InstanceGuard(folder.isEmpty() ? m_data->databaseFolder() : folder).lockFilePath());
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            qint64 holder = 0;
            if (lock.getLockInfo(&holder, nullptr, nullptr) && holder == program.processId())
                return true;
            QTest::qWait(50);
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The socket lives in the runtime folder: this test and the programs it starts share
        // one of their own.
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    }
    void cleanupTestCase() { qputenv("XDG_RUNTIME_DIR", m_previousRuntime); }
    void init()
    {
        m_data = std::make_unique<TestDataFolder>();
        m_home = std::make_unique<TemporaryHome>();
    }
    void cleanup()
    {
        m_home.reset();
        m_data.reset();
    }

    void claim_oneHolderPerFolder()
    {
        auto first = std::make_unique<InstanceGuard>(m_data->databaseFolder());
        QCOMPARE(first->claim(), InstanceGuard::Claim::acquired);
        InstanceGuard second(m_data->databaseFolder());
        QCOMPARE(second.claim(), InstanceGuard::Claim::heldElsewhere);
        InstanceGuard elsewhere(m_data->filePath(u"other"_s));
        QCOMPARE(elsewhere.claim(), InstanceGuard::Claim::acquired);
        // The same folder by another spelling is the same database.
        InstanceGuard respelled(m_data->databaseFolder() + u"/../QuilloryZaveve"_s);
        QCOMPARE(respelled.serverName(), first->serverName());
        QCOMPARE(respelled.lockFilePath(), first->lockFilePath());
        // Nothing in the database folder, which a sync tool carries to other computers.
        QVERIFY(QFileInfo::exists(first->lockFilePath()));
        QVERIFY(first->lockFilePath().startsWith(m_runtime.path() + u'/'));
        QCOMPARE(QDir(m_data->databaseFolder())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());

        first.reset();
        QCOMPARE(second.claim(), InstanceGuard::Claim::acquired);
    }

    void secondStart_handsOverAndLeavesTheDatabaseAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("activations");
        QTest::newRow("plain start") << QStringList() << 1;
        QTest::newRow("daily check") << QStringList{u"--daily-check"_s} << 0;
        // "{other}" stands for a database folder elsewhere, which the running program holds.
        QTest::newRow("--database") << QStringList{u"--database"_s, u"{other}"_s} << 1;
        QTest::newRow("daily check, --database")
            << QStringList{u"--daily-check"_s, u"--database"_s, u"{other}"_s} << 0;
    }
    void secondStart_handsOverAndLeavesTheDatabaseAlone()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, activations);
        const QString other = m_data->filePath(u"Synced/Papers"_s);
        const qsizetype at = arguments.indexOf(u"{other}"_s);
        if (at >= 0)
            arguments[at] = other;
        const QString folder = at >= 0 ? other : m_data->databaseFolder();
        InstanceGuard running(folder);
        QCOMPARE(running.claim(), InstanceGuard::Claim::acquired);
        QVERIFY(running.listen());
        QSignalSpy activated(&running, &InstanceGuard::activationRequested);
        // A store opened on this would keep the file aside and save over it.
        const QString records = QDir(folder).filePath(u"manuscripts.json"_s);
        QVERIFY(writeAll(records, "[{\"title\": 7}]"));
        QVERIFY(writeAll(DailyCheckScheduler::agentPath(), "<plist/>"));

        // The running program answers from its event loop, so the start runs beside it.
        QProcess program;
        startProgram(program, arguments);
        QVERIFY(program.waitForStarted());
        QDeadlineTimer deadline(30000);
        while (program.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        QCOMPARE(program.state(), QProcess::NotRunning);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QTest::qWait(50);
        QCOMPARE(activated.size(), activations);
        QCOMPARE(readAll(records), QByteArray("[{\"title\": 7}]"));
        QCOMPARE(QDir(folder).entryList({u"manuscripts.unreadable-*"_s}, QDir::Files),
                 QStringList());
        QVERIFY(!DailyCheckScheduler::shared().isInstalled());
    }

    void secondStart_holderQuitWithoutAnswering_startsAfterAll()
    {
        // A daily check holds the folder but never listens; it quits while the start waits.
        auto dailyCheck = std::make_unique<InstanceGuard>(m_data->databaseFolder());
        QCOMPARE(dailyCheck->claim(), InstanceGuard::Claim::acquired);
        QProcess program;
        startProgram(program, {});
        QVERIFY(program.waitForStarted());
        QTest::qWait(500);
        dailyCheck.reset();
        QVERIFY2(waitUntilHeldBy(program), "the program gave up on a free folder");
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
    }

    // A lock that a sync tool brought from another computer, or an older version left in the
    // database folder, is not this computer's lock.
    void lockInTheDatabaseFolder_isIgnored()
    {
        const QString stray = QDir(m_data->databaseFolder()).filePath(u".quillory.lock"_s);
        QVERIFY(writeAll(stray, "4242\nquillory\nthe-desktop-at-home\n"));
        QProcess program;
        startProgram(program, {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(waitUntilHeldBy(program), "the program did not start");
        QCOMPARE(program.state(), QProcess::Running);
        QCOMPARE(readAll(stray), QByteArray("4242\nquillory\nthe-desktop-at-home\n"));
        program.kill();
        program.waitForFinished();
    }

    // Two computers on one synced folder: each has its own runtime folder, so neither keeps
    // the other from starting. A "--database" run holds its own folder, not the usual one.
    void twoComputers_onOneFolder_bothStart()
    {
        QTemporaryDir otherRuntime;
        QFile::setPermissions(otherRuntime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString synced = m_data->filePath(u"Synced/Papers"_s);
        QProcess laptop;
        QProcess desktop;
        startProgram(laptop, {u"--database"_s, synced});
        startProgram(desktop, {u"--database"_s, synced}, otherRuntime.path());
        QVERIFY(laptop.waitForStarted() && desktop.waitForStarted());
        QVERIFY2(waitUntilHeldBy(laptop, synced), "the first program did not start");
        qputenv("XDG_RUNTIME_DIR", otherRuntime.path().toUtf8());
        const bool desktopHolds = waitUntilHeldBy(desktop, synced);
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        QVERIFY2(desktopHolds, "the second program did not start");
        QCOMPARE(laptop.state(), QProcess::Running);
        // The usual folder stays free for a start without the switch.
        InstanceGuard usual(m_data->databaseFolder());
        QCOMPARE(usual.claim(), InstanceGuard::Claim::acquired);
        for (QProcess *program : {&laptop, &desktop}) {
            program->kill();
            program->waitForFinished();
        }
    }

    // The holder does not answer: the user sees why this start ends, not only a line on
    // standard error. A daily check quits quietly.
    void unansweredHolder_isShownInAnAlert_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("alerts");
        QTest::newRow("plain start") << QStringList{u"quillory"_s} << 1 << 1;
        QTest::newRow("daily check") << QStringList{u"quillory"_s, u"--daily-check"_s} << 0 << 0;
    }
    void unansweredHolder_isShownInAnAlert()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(int, alerts);
        FakePlatform platform;
        InstanceGuard silent(m_data->databaseFolder());
        QCOMPARE(silent.claim(), InstanceGuard::Claim::acquired);
        InstanceGuard start(m_data->databaseFolder());
        QCOMPARE(start.claim(), InstanceGuard::Claim::heldElsewhere);
        if (alerts)
            platform.alerts.pressNext(u"OK"_s);
        QCOMPARE(handOverToRunningProgram(start, arguments, 300), std::optional<int>(exitCode));
        QCOMPARE(platform.alerts.shown().size(), alerts);
        if (alerts) {
            const ShownAlert &alert = platform.alerts.shown().front();
            QCOMPARE(alert.title, u"Quillory is already running"_s);
            QVERIFY2(alert.message.contains(m_data->databaseFolder()), qPrintable(alert.message));
        }
    }

    // A "--database" without its folder is a typing slip, not a wish for the usual database.
    void databaseSwitchWithoutFolder_startsNothing()
    {
        QCOMPARE(runProgram({u"--database"_s}), 2);
        QVERIFY(!QFileInfo::exists(m_data->databaseFolder()));
    }

    void killedProgram_itsLockAndSocketAreTakenOver()
    {
        QProcess killed;
        startProgram(killed, {});
        QVERIFY(killed.waitForStarted());
        QVERIFY2(waitUntilHeldBy(killed), "the program never took the database");
        killed.kill();
        QVERIFY(killed.waitForFinished());

        InstanceGuard next(m_data->databaseFolder());
        QCOMPARE(next.claim(), InstanceGuard::Claim::acquired);
        QVERIFY(next.listen());
        QSignalSpy activated(&next, &InstanceGuard::activationRequested);
        QProcess program;
        startProgram(program, {});
        QVERIFY(program.waitForStarted());
        QVERIFY(activated.wait(30000));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
    }

    void activation_bringsTheMinimizedWindowBack()
    {
        FakePlatform platform;
        App program({u"quillory"_s});
        program.start();
        QMainWindow *window = program.mainWindow();
        QVERIFY(window);
        window->showMinimized();
        QVERIFY(window->isMinimized());
        program.bringToFront();
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestInstanceGuard)
#include "tst_instance_guard.moc"
