#include "app/AppDelegate.h"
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

    QString recordFile() const
    {
        return QDir(m_data->databaseFolder()).filePath(u"manuscripts.json"_s);
    }
    QStringList keptAside() const
    {
        return QDir(m_data->databaseFolder())
            .entryList({u"manuscripts.unreadable-*"_s}, QDir::Files);
    }

    // The real program, with this test's data, home and runtime folders.
    void startProgram(QProcess &program, const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, m_data->path());
        environment.insert(u"HOME"_s, m_home->path());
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
    bool waitUntilHeldBy(const QProcess &program) const
    {
        const QLockFile lock(InstanceGuard(m_data->databaseFolder()).lockFilePath());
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

        first.reset();
        QCOMPARE(second.claim(), InstanceGuard::Claim::acquired);
    }

    void secondStart_handsOverAndLeavesTheDatabaseAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("activations");
        QTest::newRow("plain start") << QStringList() << 1;
        QTest::newRow("daily check") << QStringList{u"--daily-check"_s} << 0;
    }
    void secondStart_handsOverAndLeavesTheDatabaseAlone()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, activations);
        InstanceGuard running(m_data->databaseFolder());
        QCOMPARE(running.claim(), InstanceGuard::Claim::acquired);
        QVERIFY(running.listen());
        QSignalSpy activated(&running, &InstanceGuard::activationRequested);
        // A store opened on this would keep the file aside and save over it.
        QVERIFY(writeAll(recordFile(), "[{\"title\": 7}]"));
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
        QCOMPARE(readAll(recordFile()), QByteArray("[{\"title\": 7}]"));
        QVERIFY(keptAside().isEmpty());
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
        AppDelegate delegate({u"quillory"_s});
        delegate.applicationDidFinishLaunching();
        QMainWindow *window = delegate.mainWindow();
        QVERIFY(window);
        window->showMinimized();
        QVERIFY(window->isMinimized());
        delegate.bringToFront();
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestInstanceGuard)
#include "tst_instance_guard.moc"
