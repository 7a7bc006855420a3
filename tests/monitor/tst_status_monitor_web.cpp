#include "LocalWebServer.h"
#include "MonitorFixture.h"
#include "monitor/CheckBrowserWindow.h"
#include "monitor/WebEnginePageDriver.h"

#include <QLabel>
#include <QStandardPaths>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;

namespace {

// Checks against real pages in QtWebEngine, offscreen, with pauses short enough for tests.
struct WebMonitor : MonitorFixture
{
    WebMonitor() : MonitorFixture({}) { monitor->setTiming({50ms, 10ms, 1500ms}); }

    ~WebMonitor()
    {
        // The engine writes the profile's last state while it shuts the profile down; let it
        // finish before the data folder is removed.
        monitor.reset();
        QTest::qWait(200);
    }

    FixedClock clock{utcMoment(2026, 12, 15, 10, 0)};
};

QByteArray statusTable(const QString &status)
{
    return htmlPage(QStringLiteral("Author Dashboard"),
                    QStringLiteral("<h1>My submissions</h1><table><tr><th>Manuscript</th>"
                                   "<th>Status</th></tr><tr><td>QJ-2026-0147</td><td>%1</td></tr>"
                                   "</table><p>Contact the editorial office with questions.</p>")
                        .arg(status));
}

} // namespace

class TestStatusMonitorWeb : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // The engine wants a private runtime folder of its own.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_server.setPage(QStringLiteral("/same"), statusTable(QStringLiteral("Under Review")));
        m_server.setPage(QStringLiteral("/changed"),
                         statusTable(QStringLiteral("Decision: Accepted")));
        m_server.setPage(QStringLiteral("/signin"),
                         htmlPage(QStringLiteral("Journal"),
                                  QStringLiteral("<form><label>Email <input name=email></label>"
                                                 "<input type=password name=pw>"
                                                 "<button>Continue</button></form>")),
                         200, "Set-Cookie: journal-session=42; Max-Age=86400; Path=/\r\n");
        m_server.setPage(QStringLiteral("/unknown"),
                         htmlPage(QStringLiteral("Welcome"),
                                  QStringLiteral("<p>Welcome to the journal's home page.</p>")));
        m_server.setSilent(QStringLiteral("/silent"));
    }

    // One hidden run over every kind of page: each record holds its outcome afterwards, the
    // notices went out, and the run ended once.
    void hiddenRun_recordsEveryOutcome()
    {
        WebMonitor t;
        const QUuid refused =
            t.add(QStringLiteral("Refused"), LocalWebServer::refusedUrl().toString());
        const QUuid silent =
            t.add(QStringLiteral("Silent"), m_server.url(QStringLiteral("/silent")).toString());
        const QUuid unknown =
            t.add(QStringLiteral("Unknown"), m_server.url(QStringLiteral("/unknown")).toString());
        const QUuid changed =
            t.add(QStringLiteral("Changed"), m_server.url(QStringLiteral("/changed")).toString());
        const QUuid same =
            t.add(QStringLiteral("Same"), m_server.url(QStringLiteral("/same")).toString());
        const QUuid signIn =
            t.add(QStringLiteral("Sign In"), m_server.url(QStringLiteral("/signin")).toString(),
                  ManuscriptStatus::withEditor, QStringLiteral("Quantum Journal"));
        const QDateTime now = Clock::now();

        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QTRY_COMPARE_WITH_TIMEOUT(completions, 1, 30000);
        QVERIFY(!t.monitor->current());
        QVERIFY(!t.monitor->browserWindow());

        const auto messageOf = [&](const QUuid &id) {
            return *t.record(id).lastWebCheckMessage;
        };
        QCOMPARE(messageOf(signIn),
                 QStringLiteral("Login required — open Check Status and sign in."));
        QCOMPARE(messageOf(same), QStringLiteral("Checked — still Under Review."));
        QCOMPARE(messageOf(changed), QStringLiteral("Status changed automatically to Accepted."));
        QCOMPARE(
            messageOf(unknown),
            QStringLiteral("Checked, but Quillory could not recognize the status on this page."));
        QCOMPARE(messageOf(silent),
                 QStringLiteral("Load failed: The page did not load within 1.5 seconds."));
        QCOMPARE(messageOf(refused),
                 QStringLiteral("Load failed: Could not connect to the server: it refused the "
                                "connection."));

        for (const QUuid &id : {signIn, same, changed, unknown, silent, refused}) {
            QCOMPARE(t.record(id).lastWebCheck, std::optional<QDateTime>(now));
            QCOMPARE(t.record(id).updatedAt, now);
            if (id != changed)
                QCOMPARE(t.record(id).history.size(), 1);
        }
        QCOMPARE(t.record(signIn).currentStatus, ManuscriptStatus::withEditor);
        const Manuscript &accepted = t.record(changed);
        QCOMPARE(accepted.currentStatus, ManuscriptStatus::accepted);
        QCOMPARE(accepted.history.size(), 2);
        QCOMPARE(accepted.history.last().note,
                 QStringLiteral("Automatically detected from journal website"));
        QCOMPARE(accepted.history.last().date, now);
        QCOMPARE(accepted.decisionDate, std::optional<QDateTime>(now));

        const QList<NotificationRequest> posted = t.notices.deliveredRequests();
        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted[0].title, QStringLiteral("Quillory needs login"));
        QCOMPARE(posted[0].body,
                 QStringLiteral("Sign in again to check Sign In at Quantum Journal."));
        QCOMPARE(posted[1].title, QStringLiteral("Quillory status changed"));
        QCOMPARE(posted[1].body, QStringLiteral("\"Changed\" is now Accepted."));

        // The sign-in page's cookie went with the later requests.
        QVERIFY(m_server.requestHeads().last().contains("journal-session=42"));
        auto *view = qobject_cast<QWebEngineView *>(t.monitor->webView()->view());
        QVERIFY(view);
        const QWebEngineProfile *profile = view->page()->profile();
        QCOMPARE(profile->storageName(), QStringLiteral("Quillory"));
        QVERIFY(!profile->isOffTheRecord());
        QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::ForcePersistentCookies);
        QVERIFY(profile->persistentStoragePath().startsWith(t.data.path()));
    }

    void interactiveRun_stopsOnItsLastRecordWithTheBrowserOpen()
    {
        WebMonitor t;
        t.add(QStringLiteral("Second"), m_server.url(QStringLiteral("/changed")).toString());
        t.add(QStringLiteral("First"), m_server.url(QStringLiteral("/same")).toString());
        int completions = 0;
        t.monitor->checkAll(*t.store, true, [&] { ++completions; });
        QVERIFY(t.monitor->browserWindow()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(t.monitor->statusLabel()->text(),
                                  QStringLiteral("Status changed: Under Review → Accepted"), 15000);
        QTest::qWait(50);
        QVERIFY(t.monitor->browserWindow()->isVisible());
        QCOMPARE(t.monitor->current()->title, QStringLiteral("Second"));
        QCOMPARE(completions, 0);
        QCOMPARE(t.monitor->webView()->view()->window(), t.monitor->browserWindow());
    }

private:
    LocalWebServer m_server;
};

QTEST_MAIN(TestStatusMonitorWeb)
#include "tst_status_monitor_web.moc"
