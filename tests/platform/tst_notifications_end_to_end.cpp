#include "RecordingNotificationServer.h"
#include "monitor/ScriptedPageDriver.h"
#include "monitor/StatusMonitor.h"
#include "platform/DesktopNotificationCenter.h"
#include "reminders/ReminderManager.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;

// The application's wiring, from a check or a reminder to what a notification server on the
// session bus receives.
class TestNotificationsEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusChangeSignInAndPastDueReminder_reachTheServer()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        TestDataFolder data;
        FixedClock clock(localMoment(2026, 12, 15, 14, 20, 5));
        FakePlatform platform;
        RecordingErrorReporter errors;

        DesktopNotificationCenter center;
        center.setWallClockCheckInterval(10ms);
        NotificationCenter *previous = ReminderManager::shared().center();
        ReminderManager::shared().setCenter(&center);
        const auto restore = qScopeGuard([&] { ReminderManager::shared().setCenter(previous); });

        ManuscriptStore store(data.databaseFolder(), &errors);
        Manuscript waiting;
        waiting.title = QStringLiteral("Old Paper");
        waiting.currentStatus = ManuscriptStatus::underReview;
        waiting.submissionDate = Clock::now().addDays(-30);
        waiting.reminderDays = 14;
        store.add(waiting);
        const QString reminderId = QStringLiteral("quillory-") + uuidText(waiting.id);
        QTRY_VERIFY(!center.pendingRequests().isEmpty());
        QCOMPARE(center.pendingRequests().front().identifier, reminderId);

        auto driver = std::make_unique<ScriptedPageDriver>();
        const QUrl changedPage(QStringLiteral("https://journal.example/changed"));
        const QUrl signInPage(QStringLiteral("https://journal.example/login"));
        driver->setPage(changedPage, reportValue(QStringLiteral("Status"), changedPage.toString(),
                                                 QStringLiteral("Status: Minor revision")));
        driver->setPage(signInPage, reportValue(QStringLiteral("Sign in"), signInPage.toString(),
                                                QString(), QString(), true));
        StatusMonitor monitor([&driver] { return std::move(driver); });
        monitor.setTiming({1ms, 1ms, 45s});

        Clock::advance(1000);
        Manuscript changing;
        changing.title = QStringLiteral("Graphene & <Friends>");
        changing.journal = QStringLiteral("Nano Letters");
        changing.currentStatus = ManuscriptStatus::underReview;
        changing.journalURL = changedPage.toString();
        store.add(changing);
        Clock::advance(1000);
        Manuscript guarded;
        guarded.title = QStringLiteral("Locked Out");
        guarded.journal = QStringLiteral("Physical Review");
        guarded.journalURL = signInPage.toString();
        store.add(guarded);

        int completions = 0;
        monitor.checkAll(store, false, [&] { ++completions; });
        QTRY_COMPARE(completions, 1);
        QVERIFY(server.waitForCount(2));
        QCOMPARE(server.received().at(0).summary, QStringLiteral("Quillory needs login"));
        QCOMPARE(server.received().at(0).body,
                 QStringLiteral("Sign in again to check Locked Out at Physical Review."));
        QCOMPARE(server.received().at(1).summary, QStringLiteral("Quillory status changed"));
        QCOMPARE(server.received().at(1).body,
                 QStringLiteral("\"Graphene & <Friends>\" is now Minor Revision."));

        // The reminder fell due 15 seconds after it was scheduled.
        QCOMPARE(server.received().size(), 2);
        clock.advance(15'000);
        QVERIFY(server.waitForCount(3));
        const auto &reminder = server.received().at(2);
        QCOMPARE(reminder.summary, QStringLiteral("Quillory follow-up"));
        QCOMPARE(reminder.body, QStringLiteral("\"Old Paper\" has been Under Review for 30 days."));
        QCOMPARE(reminder.hints.value(QStringLiteral("sound-name")).toString(),
                 QStringLiteral("message-new-instant"));
        for (const auto &shown : server.received())
            QCOMPARE(shown.appName, QStringLiteral("Quillory"));
    }
};

QTEST_MAIN(TestNotificationsEndToEnd)
#include "tst_notifications_end_to_end.moc"
