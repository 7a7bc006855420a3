#include "LocalWebServer.h"
#include "MonitorFixture.h"
#include "monitor_window/CheckBrowserWindow.h"
#include "monitor_window/WebCheckLoader.h"

#include <QDirIterator>
#include <QLabel>
#include <QStandardPaths>
#include <QtTest>

using namespace Qt::StringLiterals;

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

// Whether a cookie store of a profile named "Quillory" under `dataHome` holds `name`.
bool cookieStoreHas(const QString &dataHome, const QByteArray &name)
{
    QDirIterator files(dataHome, {u"Cookies"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (path.contains(u"/QtWebEngine/Quillory/"_s) && file.open(QIODevice::ReadOnly) &&
            file.readAll().contains(name))
            return true;
    }
    return false;
}

QByteArray statusTable(const QString &status)
{
    return htmlPage(u"Author Dashboard"_s,
                    u"<h1>My submissions</h1><table><tr><th>Manuscript</th>"
                    "<th>Status</th></tr><tr><td>QJ-2026-0147</td><td>%1</td></tr>"
                    "</table><p>Contact the editorial office with questions.</p>"_s.arg(status));
}

} // namespace

class TestStatusMonitorWeb : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        // No shared GL context before the application object, as in the program: the plugin has
        // the engine make it before its first page.

        // The engine wants a private runtime folder of its own.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The engine comes from the plugin, loaded after the application object as in the
        // program; this test does not link it.
        WebCheckLoader::setSearchFoldersForTesting(
            {QString::fromUtf8(QUILLORY_WEBCHECK_BUILD_DIR)});
        QVERIFY(m_server.start());
        m_server.setPage(u"/same"_s, statusTable(u"Under Review"_s));
        m_server.setPage(u"/changed"_s, statusTable(u"Decision: Accepted"_s));
        m_server.setPage(u"/signin"_s,
                         htmlPage(u"Journal"_s, u"<form><label>Email <input name=email></label>"
                                                "<input type=password name=pw>"
                                                "<button>Continue</button></form>"_s),
                         200, "Set-Cookie: journal-session=42; Max-Age=86400; Path=/\r\n");
        m_server.setPage(u"/unknown"_s,
                         htmlPage(u"Welcome"_s, u"<p>Welcome to the journal's home page.</p>"_s));
        m_server.setSilent(u"/silent"_s);
    }

    // One hidden run over every kind of page: each record holds its outcome afterwards, the
    // notices went out, and the run ended once.
    void hiddenRun_recordsEveryOutcome()
    {
        WebMonitor t;
        const QUuid refused = t.add(u"Refused"_s, LocalWebServer::refusedUrl().toString());
        const QUuid silent = t.add(u"Silent"_s, m_server.url(u"/silent"_s).toString());
        const QUuid unknown = t.add(u"Unknown"_s, m_server.url(u"/unknown"_s).toString());
        const QUuid changed = t.add(u"Changed"_s, m_server.url(u"/changed"_s).toString());
        const QUuid same = t.add(u"Same"_s, m_server.url(u"/same"_s).toString());
        const QUuid signIn = t.add(u"Sign In"_s, m_server.url(u"/signin"_s).toString(),
                                   ManuscriptStatus::withEditor, u"Quantum Journal"_s);
        const QDateTime now = Clock::now();
        QHash<QUuid, QDateTime> stampedBefore;
        for (const Manuscript &record : t.store->manuscripts())
            stampedBefore.insert(record.id, record.updatedAt);

        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QCOMPARE(t.monitor->webView()->metaObject()->className(), "quillory::WebEnginePageDriver");
        QTRY_COMPARE_WITH_TIMEOUT(completions, 1, 30000);
        QVERIFY(!t.monitor->current());
        QVERIFY(!t.monitor->browserWindow());

        const auto messageOf = [&](const QUuid &id) {
            return *t.record(id).lastWebCheckMessage;
        };
        QCOMPARE(messageOf(signIn), u"Login required — open Check Status and sign in."_s);
        QCOMPARE(messageOf(same), u"Checked — still Under Review."_s);
        QCOMPARE(messageOf(changed), u"Status changed automatically to Accepted."_s);
        QCOMPARE(messageOf(unknown),
                 u"Checked, but Quillory could not recognize the status on this page."_s);
        QCOMPARE(messageOf(silent), u"Load failed: The page did not load within 1.5 seconds."_s);
        QCOMPARE(messageOf(refused),
                 u"Load failed: Could not connect to the server: it refused the "
                 "connection."_s);

        for (const QUuid &id : {signIn, same, changed, unknown, silent, refused}) {
            QCOMPARE(t.record(id).lastWebCheck, std::optional<QDateTime>(now));
            // Later than the version it was made on, whatever the fixed clock says.
            QVERIFY(t.record(id).updatedAt > stampedBefore.value(id));
            if (id != changed)
                QCOMPARE(t.record(id).history.size(), 1);
        }
        QCOMPARE(t.record(signIn).currentStatus, ManuscriptStatus::withEditor);
        const Manuscript &accepted = t.record(changed);
        QCOMPARE(accepted.currentStatus, ManuscriptStatus::accepted);
        QCOMPARE(accepted.history.size(), 2);
        QCOMPARE(accepted.history.last().note, u"Automatically detected from journal website"_s);
        QCOMPARE(accepted.history.last().date, now);
        QCOMPARE(accepted.decisionDate, std::optional<QDateTime>(now));

        const QList<NotificationRequest> posted = t.notices.deliveredRequests();
        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted[0].title, u"Quillory needs login"_s);
        QCOMPARE(posted[0].body, u"Sign in again to check Sign In at Quantum Journal."_s);
        QCOMPARE(posted[1].title, u"Quillory status changed"_s);
        QCOMPARE(posted[1].body, u"\"Changed\" is now Accepted."_s);

        // The sign-in page's cookie went with the later requests, and the profile, named
        // "Quillory" and kept in the data folder, has it on disk for later launches.
        QVERIFY(m_server.requestHeads().last().contains("journal-session=42"));
        t.monitor.reset();
        QTRY_VERIFY_WITH_TIMEOUT(cookieStoreHas(t.data.path(), "journal-session"), 10000);
    }

    void interactiveRun_stopsOnItsLastRecordWithTheBrowserOpen()
    {
        WebMonitor t;
        t.add(u"Second"_s, m_server.url(u"/changed"_s).toString());
        t.add(u"First"_s, m_server.url(u"/same"_s).toString());
        int completions = 0;
        t.monitor->checkAll(*t.store, true, [&] { ++completions; });
        QVERIFY(t.monitor->browserWindow()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(t.monitor->statusLabel()->text(),
                                  u"Status changed: Under Review → Accepted"_s, 15000);
        QTest::qWait(50);
        QVERIFY(t.monitor->browserWindow()->isVisible());
        QCOMPARE(t.monitor->current()->title, u"Second"_s);
        QCOMPARE(completions, 0);
        QCOMPARE(t.monitor->webView()->view()->window(), t.monitor->browserWindow());
    }

private:
    LocalWebServer m_server;
};

QTEST_MAIN(TestStatusMonitorWeb)
#include "tst_status_monitor_web.moc"
