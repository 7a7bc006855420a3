#include "RecordingNotificationServer.h"
#include "platform/DesktopNotificationCenter.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <optional>

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;

namespace {

std::optional<AuthorizationStatus> authorizationOf(DesktopNotificationCenter &center)
{
    std::optional<AuthorizationStatus> answer;
    center.getAuthorizationStatus([&](AuthorizationStatus status) { answer = status; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
    return answer;
}

std::optional<bool> grantOf(DesktopNotificationCenter &center)
{
    std::optional<bool> answer;
    center.requestAuthorization([&](bool granted) { answer = granted; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
    return answer;
}

NotificationRequest request(const QString &identifier, const QString &body,
                            std::optional<DateComponents> trigger = std::nullopt)
{
    return {identifier, QStringLiteral("Quillory follow-up"), body, true, trigger};
}

DateComponents componentsOf(const QDateTime &utc, bool withSeconds)
{
    const QDateTime local = utc.toLocalTime();
    DateComponents c{local.date().year(), local.date().month(),  local.date().day(),
                     local.time().hour(), local.time().minute(), std::nullopt};
    if (withSeconds)
        c.second = local.time().second();
    return c;
}

} // namespace

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutServer_deniedAndNothingBreaks()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        DesktopNotificationCenter center;
        QCOMPARE(authorizationOf(center), AuthorizationStatus::denied);
        QCOMPARE(grantOf(center), false);
        center.addRequest(request(QStringLiteral("quillory-1"), QStringLiteral("now")));
        QTest::qWait(50);
    }

    void withoutBus_denied()
    {
        DesktopNotificationCenter center(QDBusConnection(QStringLiteral("not-connected")));
        QCOMPARE(authorizationOf(center), AuthorizationStatus::denied);
        center.addRequest(request(QStringLiteral("quillory-1"), QStringLiteral("now")));
    }

    void immediateRequest_isShownWithTitleBodyAndSound()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        DesktopNotificationCenter center;
        QCOMPARE(authorizationOf(center), AuthorizationStatus::authorized);
        QCOMPARE(grantOf(center), true);

        const QString body = QStringLiteral("\"A & B <draft>\" has been Submitted for 3 days.");
        center.addRequest(request(QStringLiteral("quillory-1"), body));
        QVERIFY(server.waitForCount(1));
        const auto &shown = server.received().front();
        QCOMPARE(shown.appName, QStringLiteral("Quillory"));
        QCOMPARE(shown.summary, QStringLiteral("Quillory follow-up"));
        QCOMPARE(shown.body, body);
        QCOMPARE(shown.hints.value(QStringLiteral("sound-name")).toString(),
                 QStringLiteral("message-new-instant"));
        QVERIFY(center.pendingRequests().isEmpty());
    }

    void markupServer_getsBodyWithTitleEscaped()
    {
        RecordingNotificationServer server({QStringLiteral("body"), QStringLiteral("body-markup")});
        QVERIFY(server.start());
        DesktopNotificationCenter center;
        center.addRequest(request(QStringLiteral("x"), QStringLiteral("\"A & B <i>\" is now.")));
        QVERIFY(server.waitForCount(1));
        QCOMPARE(server.received().front().body, QStringLiteral("\"A &amp; B &lt;i&gt;\" is now."));
    }

    void sameIdentifierShownAgain_replacesItOnScreen()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        DesktopNotificationCenter center;
        center.addRequest(request(QStringLiteral("quillory-1"), QStringLiteral("first")));
        QVERIFY(server.waitForCount(1));
        center.addRequest(request(QStringLiteral("quillory-2"), QStringLiteral("other")));
        QVERIFY(server.waitForCount(2));
        center.addRequest(request(QStringLiteral("quillory-1"), QStringLiteral("again")));
        QVERIFY(server.waitForCount(3));
        QCOMPARE(server.received().at(0).replacesId, 0u);
        QCOMPARE(server.received().at(1).replacesId, 0u);
        QCOMPARE(server.received().at(2).replacesId, server.received().at(0).id);
    }

    void pendingRequests_replacedByIdentifierAndDroppedByRemoveAll()
    {
        FixedClock clock(localMoment(2026, 3, 10, 8, 0));
        DesktopNotificationCenter center;
        const DateComponents nine{2026, 3, 10, 9, 0, std::nullopt};
        center.addRequest(request(QStringLiteral("quillory-A"), QStringLiteral("a1"), nine));
        center.addRequest(request(QStringLiteral("quillory-B"), QStringLiteral("b"), nine));
        center.addRequest(request(QStringLiteral("quillory-A"), QStringLiteral("a2"), nine));
        QCOMPARE(center.pendingRequests().size(), 2);
        QCOMPARE(center.pendingRequests().at(0).body, QStringLiteral("b"));
        QCOMPARE(center.pendingRequests().at(1).body, QStringLiteral("a2"));

        center.removeAllPendingRequests();
        QVERIFY(center.pendingRequests().isEmpty());
    }

    // The timer counts elapsed time; a wall clock that jumps (a suspend, a clock change) must
    // still bring the request out once its local moment has come.
    void calendarTrigger_isShownWhenItsLocalMomentComes_evenAfterAClockJump()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        FixedClock clock(localMoment(2026, 3, 10, 8, 59, 50));
        DesktopNotificationCenter center;
        center.setWallClockCheckInterval(10ms);
        const DateComponents nine{2026, 3, 10, 9, 0, std::nullopt};
        center.addRequest(request(QStringLiteral("quillory-A"), QStringLiteral("due"), nine));
        QTest::qWait(100);
        QCOMPARE(server.received().size(), 0);
        QCOMPARE(center.pendingRequests().size(), 1);

        clock.advance(10'000);
        QVERIFY(server.waitForCount(1));
        QCOMPARE(server.received().front().body, QStringLiteral("due"));
        QVERIFY(center.pendingRequests().isEmpty());
    }

    void calendarTrigger_fifteenSecondsAhead_isShownAfterThem()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        FixedClock clock(localMoment(2026, 3, 10, 14, 20, 5));
        DesktopNotificationCenter center;
        center.setWallClockCheckInterval(10ms);
        const auto trigger = componentsOf(Clock::now().addSecs(15), true);
        center.addRequest(request(QStringLiteral("quillory-A"), QStringLiteral("soon"), trigger));
        clock.advance(14'000);
        QTest::qWait(50);
        QCOMPARE(server.received().size(), 0);
        clock.advance(1'000);
        QVERIFY(server.waitForCount(1));
    }

    // The reminders count a request as seen only once it has gone to the server.
    void delivery_isReportedWhenShownAndNeverForARemovedRequest()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        FixedClock clock(localMoment(2026, 3, 10, 8, 0));
        DesktopNotificationCenter center;
        center.setWallClockCheckInterval(10ms);
        QStringList delivered;
        center.setDeliveryHandler(
            [&](const NotificationRequest &shown) { delivered.append(shown.identifier); });
        const DateComponents nine{2026, 3, 10, 9, 0, std::nullopt};
        center.addRequest(request(QStringLiteral("quillory-gone"), QStringLiteral("x"), nine));
        center.removeAllPendingRequests();
        center.addRequest(request(QStringLiteral("quillory-A"), QStringLiteral("a"), nine));
        QTest::qWait(50);
        QVERIFY(delivered.isEmpty());

        clock.advance(3'600'000);
        QVERIFY(server.waitForCount(1));
        QTRY_COMPARE(delivered, QStringList{QStringLiteral("quillory-A")});
        QCOMPARE(server.received().size(), 1);
    }

    void pastMoment_isShownAtOnce()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        FixedClock clock(localMoment(2026, 3, 10, 14, 0));
        DesktopNotificationCenter center;
        const DateComponents nine{2026, 3, 10, 9, 0, std::nullopt};
        center.addRequest(request(QStringLiteral("quillory-A"), QStringLiteral("late"), nine));
        QVERIFY(center.pendingRequests().isEmpty());
        QVERIFY(server.waitForCount(1));
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"
