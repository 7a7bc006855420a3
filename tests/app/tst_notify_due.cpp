#include "RecordingNotificationServer.h"
#include "app/InstanceGuard.h"
#include "model/Clock.h"
#include "model/ManuscriptJson.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// One paper overdue for a follow-up and one whose revision is due in three days: both are due
// now, with the program closed.
QList<Manuscript> duePapers()
{
    const QDateTime now = Clock::now();
    Manuscript overdue;
    overdue.title = u"Halo shapes"_s;
    overdue.journal = u"Astro Letters"_s;
    overdue.currentStatus = ManuscriptStatus::underReview;
    overdue.submissionDate = now.addDays(-40);
    overdue.history = {StatusHistoryEntry(overdue.currentStatus, now.addDays(-30), QString())};
    overdue.reminderDays = 14;
    Manuscript revising = overdue;
    revising.id = QUuid::createUuid();
    revising.workID = QUuid::createUuid();
    revising.title = u"Cold streams"_s;
    revising.currentStatus = ManuscriptStatus::majorRevision;
    revising.history = {StatusHistoryEntry(revising.currentStatus, now.addDays(-2), QString())};
    revising.revisionDeadline = now.addDays(3);
    return {overdue, revising};
}

} // namespace

// "quillory --notify-due" as the user's service manager starts it, on a private session bus
// with a notification server that records what arrives.
class TestNotifyDue : public QObject
{
    Q_OBJECT

private:
    RecordingNotificationServer m_server;
    std::unique_ptr<TestDataFolder> m_data;
    QString m_records;

    // Runs the program without a display: a window, or the window toolkit, would fail it. The
    // server answers from this test's event loop while the program waits for it.
    int runNotifyDue()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, m_data->path());
        environment.insert(u"HOME"_s, m_data->path());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        const ProgramRun run =
            runToEnd(QString::fromUtf8(QUILLORY_EXECUTABLE), {u"--notify-due"_s}, environment);
        if (!run.errorOutput.isEmpty())
            qWarning("%s", run.errorOutput.constData());
        return run.exitCode;
    }

    QStringList receivedTitles() const
    {
        QStringList titles;
        for (const RecordingNotificationServer::Received &received : m_server.received())
            titles.append(received.summary);
        titles.sort();
        return titles;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The program and the guard below find each other through the runtime folder.
        static QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QVERIFY(m_server.start());
    }

    void init()
    {
        m_server.clear();
        m_data = std::make_unique<TestDataFolder>();
        QDir().mkpath(m_data->databaseFolder());
        m_records = QDir(m_data->databaseFolder()).filePath(u"manuscripts.json"_s);
        QVERIFY(writeAll(m_records, encodeRecordFile(duePapers())));
    }

    void dueReminders_arriveOnce_andTheRecordsStayAsTheyWere()
    {
        const QByteArray before = readAll(m_records);
        QCOMPARE(runNotifyDue(), 0);
        QCOMPARE(receivedTitles(),
                 (QStringList{u"Quillory follow-up"_s, u"Revision due in 3 days"_s}));
        QVERIFY(m_server.received().front().body.contains(u"\"Halo shapes\""_s) ||
                m_server.received().back().body.contains(u"\"Halo shapes\""_s));

        QCOMPARE(runNotifyDue(), 0);
        QCOMPARE(m_server.received().size(), 2);
        QCOMPARE(readAll(m_records), before);
        QVERIFY(!QFileInfo::exists(QDir(m_data->databaseFolder()).filePath(u"Quillory.ics"_s)));
    }

    void programRunning_postsNothing()
    {
        {
            InstanceGuard running(m_data->databaseFolder());
            QCOMPARE(running.claim(), InstanceGuard::Claim::acquired);
            QCOMPARE(runNotifyDue(), 0);
            QCOMPARE(m_server.received().size(), 0);
        }
        // Once it has quit, the reminders it would have shown come.
        QCOMPARE(runNotifyDue(), 0);
        QCOMPARE(m_server.received().size(), 2);
    }

    void notificationsOff_orNoDatabase_postNothing()
    {
        const QString preferences = QDir(m_data->databaseFolder()).filePath(u"preferences.json"_s);
        QVERIFY(writeAll(preferences, encodePreferences(AppPreferences{45, false})));
        QCOMPARE(runNotifyDue(), 0);
        QVERIFY(QFile::remove(preferences));
        QVERIFY(QFile::remove(m_records));
        QCOMPARE(runNotifyDue(), 0);
        QCOMPARE(m_server.received().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNotifyDue)
#include "tst_notify_due.moc"
