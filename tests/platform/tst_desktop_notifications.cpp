/*
 * Exercises DesktopNotificationCenter over a real session bus, against a
 * RecordingNotificationServer in the same process or with no server there at all. Requests go in
 * through addRequest and are checked where they come out: in the server's list, in the center's
 * pending list, or through the delivery handler and the activated signal. Tests with a calendar
 * trigger set a FixedClock before they create the center and then move it by hand, so that hours
 * pass in milliseconds. Where a server is used, it is started before the center is given anything
 * to do.
 */
#include "RecordingNotificationServer.h"
#include "notifications/DesktopNotificationCenter.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;

namespace {

// Turns the center's callback into a return value by running the event loop for up to 5 seconds.
// An answer that does not come leaves the optional empty, which compares unequal to every service
// value and so fails the caller's check.
std::optional<NotificationService> serviceOf(DesktopNotificationCenter &center)
{
    std::optional<NotificationService> answer;
    center.checkService([&](NotificationService service) { answer = service; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
    return answer;
}

// Without a trigger the request is to be shown at once; with one it waits for that local moment.
NotificationRequest request(const QString &identifier, const QString &body,
                            std::optional<DateComponents> trigger = std::nullopt)
{
    return {identifier, u"Quillory follow-up"_s, body, true, trigger};
}

// Triggers are written in local time, so the UTC moment is converted before it is taken apart.
// With the seconds left out, 14:20:20 becomes plain 14:20, which a clock at 14:20:05 has already
// passed.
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
    void withoutServer_noServiceAndNothingBreaks()
    {
        // The bus itself has to be there, or this would repeat the case without a bus instead of
        // showing a bus on which nobody owns the notification name.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        DesktopNotificationCenter center;
        QCOMPARE(serviceOf(center), NotificationService::missing);
        center.addRequest(request(u"quillory-1"_s, u"now"_s));
        // Gives late bus replies time to reach the center while it still exists.
        QTest::qWait(50);
    }

    void withoutBus_noService()
    {
        // No connection was ever opened under this name, so Qt hands back one that is not
        // connected.
        DesktopNotificationCenter center(QDBusConnection(u"not-connected"_s));
        QCOMPARE(serviceOf(center), NotificationService::missing);
        center.addRequest(request(u"quillory-1"_s, u"now"_s));
    }

    void immediateRequest_isShownWithTitleBodyAndSound()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        DesktopNotificationCenter center;
        QCOMPARE(serviceOf(center), NotificationService::available);

        const QString body = u"\"A & B <draft>\" has been Submitted for 3 days."_s;
        center.addRequest(request(u"quillory-1"_s, body));
        QVERIFY(server.waitForCount(1));
        const auto &shown = server.received().front();
        QCOMPARE(shown.appName, u"Quillory"_s);
        QCOMPARE(shown.summary, u"Quillory follow-up"_s);
        // The server offered no capabilities, so the quotes, ampersand and angle brackets have to
        // arrive exactly as written; markupServer_getsBodyWithTitleEscaped covers the other case.
        QCOMPARE(shown.body, body);
        QCOMPARE(shown.hints.value(u"sound-name"_s).toString(), u"message-new-instant"_s);
        QVERIFY(center.pendingRequests().isEmpty());
    }

    // A server slow to answer holds nothing up (start-up posts through here before the first
    // window): the caller goes on at once and the notice waits for the answer, not lost.
    void slowServer_holdsUpNothingAndTheNoticeWaitsForIt()
    {
        RecordingNotificationServer server;
        // Holding starts before the server takes its name, so not even the first question can slip
        // through with an answer.
        server.setHoldingAnswers(true);
        QVERIFY(server.start());
        DesktopNotificationCenter center;
        center.addRequest(request(u"now"_s, u"Waiting Paper"_s));
        QTRY_COMPARE(server.capabilityQuestions(), 1);
        // A notice sent without waiting for the answer would arrive within this time and fail the
        // next check.
        QTest::qWait(100);
        QVERIFY(server.received().isEmpty());
        server.answerHeldQuestions();
        QVERIFY(server.waitForCount(1));
        QCOMPARE(server.received().front().body, u"Waiting Paper"_s);
        // Still one question: the late answer was enough, and the center did not ask again in
        // order to send the notice.
        QCOMPARE(server.capabilityQuestions(), 1);
    }

    void markupServer_getsBodyWithTitleEscaped()
    {
        RecordingNotificationServer server({u"body"_s, u"body-markup"_s});
        QVERIFY(server.start());
        DesktopNotificationCenter center;
        center.addRequest(request(u"x"_s, u"\"A & B <i>\" is now."_s));
        QVERIFY(server.waitForCount(1));
        // With body-markup on offer the text is read as markup, so & and < must become entities to
        // be seen as typed; the double quotes stay as they are.
        QCOMPARE(server.received().front().body, u"\"A &amp; B &lt;i&gt;\" is now."_s);
    }

    void sameIdentifierShownAgain_replacesItOnScreen()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        DesktopNotificationCenter center;
        center.addRequest(request(u"quillory-1"_s, u"first"_s));
        // Waiting for each arrival before sending the next fixes the order of the list, which the
        // checks below read by position.
        QVERIFY(server.waitForCount(1));
        center.addRequest(request(u"quillory-2"_s, u"other"_s));
        QVERIFY(server.waitForCount(2));
        center.addRequest(request(u"quillory-1"_s, u"again"_s));
        QVERIFY(server.waitForCount(3));
        QCOMPARE(server.received().at(0).replacesId, 0u);
        QCOMPARE(server.received().at(1).replacesId, 0u);
        // The server answers the first two with ids 1 and 2, so the third must ask to replace 1. A
        // replacesId of 0, as in the first two, asks for a new notice.
        QCOMPARE(server.received().at(2).replacesId, server.received().at(0).id);
    }

    // Only a click on the notification itself counts, and it names the request it was shown for.
    void clickOnNotification_isToldWithItsIdentifier()
    {
        RecordingNotificationServer server({u"body"_s, u"actions"_s});
        QVERIFY(server.start());
        DesktopNotificationCenter center;
        QSignalSpy activated(&center, &DesktopNotificationCenter::activated);
        center.addRequest(request(u"quillory-1"_s, u"first"_s));
        center.addRequest(request(u"quillory-2"_s, u"second"_s));
        QVERIFY(server.waitForCount(2));
        // The action list starts with the key of an action, and "default" is the key that stands
        // for a click on the notice itself.
        QCOMPARE(server.received().at(1).actions.value(0), u"default"_s);
        const uint second = server.received().at(1).id;
        server.invokeAction(second, u"other"_s);
        // The server has given out ids 1 and 2, so this names 102, which belongs to no request.
        // The signal before it has a known id but the wrong action; the one after it matches on
        // both.
        server.invokeAction(second + 100, u"default"_s);
        server.invokeAction(second, u"default"_s);
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated.front().front().toString(), u"quillory-2"_s);
    }

    void pendingRequests_replacedByIdentifierAndDroppedByRemoveAll()
    {
        // With the time held at 08:00, both nine o'clock requests stay pending for the whole test,
        // and no server is needed.
        FixedClock clock(localMoment(2026, 3, 10, 8, 0));
        DesktopNotificationCenter center;
        const DateComponents nine{2026, 3, 10, 9, 0, std::nullopt};
        center.addRequest(request(u"quillory-A"_s, u"a1"_s, nine));
        center.addRequest(request(u"quillory-B"_s, u"b"_s, nine));
        center.addRequest(request(u"quillory-A"_s, u"a2"_s, nine));
        QCOMPARE(center.pendingRequests().size(), 2);
        // A replaced request moves to the end and does not keep its old place: a1, b turns into b,
        // a2.
        QCOMPARE(center.pendingRequests().at(0).body, u"b"_s);
        QCOMPARE(center.pendingRequests().at(1).body, u"a2"_s);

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
        // The fixed clock jumps without real time passing. A timer set for the 10 seconds still to
        // go would outlast the 5 seconds that waitForCount allows, so the notice has to come from
        // this frequent look at the clock.
        center.setWallClockCheckInterval(10ms);
        const DateComponents nine{2026, 3, 10, 9, 0, std::nullopt};
        center.addRequest(request(u"quillory-A"_s, u"due"_s, nine));
        QTest::qWait(100);
        QCOMPARE(server.received().size(), 0);
        QCOMPARE(center.pendingRequests().size(), 1);

        // Milliseconds: 08:59:50 becomes 09:00:00, and reaching the moment exactly is enough to be
        // due.
        clock.advance(10'000);
        QVERIFY(server.waitForCount(1));
        QCOMPARE(server.received().front().body, u"due"_s);
        QVERIFY(center.pendingRequests().isEmpty());
    }

    void calendarTrigger_fifteenSecondsAhead_isShownAfterThem()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        FixedClock clock(localMoment(2026, 3, 10, 14, 20, 5));
        DesktopNotificationCenter center;
        center.setWallClockCheckInterval(10ms);
        // The clock reads 14:20:05, so the trigger is 14:20:20. Passing the seconds on matters
        // here, since the minute alone would already be past.
        const auto trigger = componentsOf(Clock::now().addSecs(15), true);
        center.addRequest(request(u"quillory-A"_s, u"soon"_s, trigger));
        // Now 14:20:19, one second short; the last step below reaches 14:20:20.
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
        center.addRequest(request(u"quillory-gone"_s, u"x"_s, nine));
        // Takes back quillory-gone before its time; the request added next has the same trigger,
        // so both would come out together if the removal had not worked.
        center.removeAllPendingRequests();
        center.addRequest(request(u"quillory-A"_s, u"a"_s, nine));
        QTest::qWait(50);
        QVERIFY(delivered.isEmpty());

        // One hour, from 08:00 to the trigger at 09:00.
        clock.advance(3'600'000);
        QVERIFY(server.waitForCount(1));
        // Polled and not read once, so the check does not depend on whether the server's record or
        // the handler's call comes first.
        QTRY_COMPARE(delivered, QStringList{u"quillory-A"_s});
        QCOMPARE(server.received().size(), 1);
    }

    void pastMoment_isShownAtOnce()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        FixedClock clock(localMoment(2026, 3, 10, 14, 0));
        DesktopNotificationCenter center;
        const DateComponents nine{2026, 3, 10, 9, 0, std::nullopt};
        center.addRequest(request(u"quillory-A"_s, u"late"_s, nine));
        // Checked before the event loop has run again: a trigger five hours in the past is never
        // left in the pending list.
        QVERIFY(center.pendingRequests().isEmpty());
        QVERIFY(server.waitForCount(1));
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"
