/*
 * Runs the store, the reminder manager, the status monitor and the desktop center together and
 * checks the texts that arrive at a notification server on the session bus. Papers enter through
 * the store or a database file; reminders for them are scheduled with the center and come out when
 * the fixed clock is moved on, while status checks send their notices as they finish. The first
 * test goes through the process-wide reminder manager and has to put its old center back; the
 * second gives each run a manager of its own, so that it can close one and start another on the
 * same folder.
 */
#include "RecordingNotificationServer.h"
#include "model/ManuscriptJson.h"
#include "monitor/ScriptedPageDriver.h"
#include "monitor_window/StatusMonitor.h"
#include "notifications/DesktopNotificationCenter.h"
#include "reminders/ReminderManager.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;

namespace {

// One run of the program as far as reminders go: the desktop's center on the bus, the
// reminders and the store on one database folder.
struct ReminderRun
{
    explicit ReminderRun(const QString &folder)
        : reminders(&center), store(folder, &errors, &reminders)
    {
        center.setWallClockCheckInterval(10ms);
    }

    // The order of these members matters: the manager holds a pointer to the center, and the store
    // holds pointers to the manager and the error reporter. Being last, the store is built after
    // them and destroyed before them.
    DesktopNotificationCenter center;
    ReminderManager reminders;
    RecordingErrorReporter errors;
    ManuscriptStore store;
};

// Papers under review since a morning 31 to 80 days ago, with a fortnight's reminder: every
// one is overdue, and none falls due again today.
QList<Manuscript> longOverduePapers(int count)
{
    const QDate today = Clock::now().toLocalTime().date();
    QList<Manuscript> papers;
    for (int i = 1; i <= count; ++i) {
        Manuscript paper;
        paper.title = u"Paper %1"_s.arg(i);
        paper.currentStatus = ManuscriptStatus::underReview;
        // Ten in the morning local time, stored as UTC: paper 1 dates from 31 days ago and paper
        // 50 from 80 days ago.
        paper.submissionDate =
            QDateTime(today.addDays(-30 - i), QTime(10, 0), Qt::LocalTime).toUTC();
        // The history opens with the current status on the submission day, so the record agrees
        // with itself when it is loaded from the file.
        paper.history = {StatusHistoryEntry(paper.currentStatus, paper.submissionDate, QString())};
        // Even the youngest paper, at 31 days, is 17 days past its first reminder.
        paper.reminderDays = 14;
        // The list, and so the summary, names the latest changed first.
        paper.updatedAt = Clock::now().addSecs(-i);
        papers.append(paper);
    }
    return papers;
}

} // namespace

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
        // The shared manager outlives this test while the center is a local. The guard is declared
        // after the center and so runs before the center is destroyed, also when a failed check
        // returns early; otherwise the manager would keep a dangling pointer.
        NotificationCenter *previous = ReminderManager::shared().center();
        ReminderManager::shared().setCenter(&center);
        const auto restore = qScopeGuard([&] { ReminderManager::shared().setCenter(previous); });

        // No reminder manager is passed here, unlike in ReminderRun. That the reminder turns up in
        // the center set above shows that the store uses the shared one.
        ManuscriptStore store(data.databaseFolder(), &errors);
        Manuscript waiting;
        waiting.title = u"Old Paper"_s;
        waiting.currentStatus = ManuscriptStatus::underReview;
        // Thirty days under review against a reminder of 14 makes this paper overdue from the
        // moment it is added.
        waiting.submissionDate = Clock::now().addDays(-30);
        waiting.reminderDays = 14;
        store.add(waiting);
        const QString reminderId = u"quillory-"_s + uuidText(waiting.id);
        // Scheduling is not finished when add returns, so the pending list is polled.
        QTRY_VERIFY(!center.pendingRequests().isEmpty());
        QCOMPARE(center.pendingRequests().front().identifier, reminderId);

        auto driver = std::make_unique<ScriptedPageDriver>();
        const QUrl changedPage(u"https://journal.example/changed"_s);
        const QUrl signInPage(u"https://journal.example/login"_s);
        driver->setPage(changedPage, reportValue(u"Status"_s, changedPage.toString(),
                                                 u"Status: Minor revision"_s));
        driver->setPage(signInPage, reportValue(u"Sign in"_s, signInPage.toString(), QString(),
                                                QString(), true));
        // The factory gives its one driver away, so the pages have to be set up before this, and a
        // second call would return a null pointer.
        StatusMonitor monitor([&driver] { return std::move(driver); });
        monitor.setTiming({1ms, 1ms, 45s});

        // A second between the papers gives them distinct times. Locked Out, added last, counts as
        // the latest changed and is checked first, which is why its sign-in notice is expected
        // ahead of the status change.
        Clock::advance(1000);
        Manuscript changing;
        changing.title = u"Graphene & <Friends>"_s;
        changing.journal = u"Nano Letters"_s;
        changing.currentStatus = ManuscriptStatus::underReview;
        changing.journalURL = changedPage.toString();
        store.add(changing);
        Clock::advance(1000);
        Manuscript guarded;
        guarded.title = u"Locked Out"_s;
        guarded.journal = u"Physical Review"_s;
        guarded.journalURL = signInPage.toString();
        store.add(guarded);

        int completions = 0;
        // The check runs on through the event loop and reports its end through the callback, so
        // the count is waited for.
        monitor.checkAll(store, false, [&] { ++completions; });
        QTRY_COMPARE(completions, 1);
        QVERIFY(server.waitForCount(2));
        QCOMPARE(server.received().at(0).summary, u"Quillory needs login"_s);
        QCOMPARE(server.received().at(0).body,
                 u"Sign in again to check Locked Out at Physical Review."_s);
        QCOMPARE(server.received().at(1).summary, u"Quillory status changed"_s);
        // The title keeps its & and angle brackets because this server did not offer body-markup.
        QCOMPARE(server.received().at(1).body,
                 u"\"Graphene & <Friends>\" is now Minor Revision."_s);

        // The reminder fell due 15 seconds after it was scheduled.
        QCOMPARE(server.received().size(), 2);
        // Two one-second steps have brought the clock to 14:20:07, so this makes it 14:20:22, late
        // enough for a reminder set 15 seconds ahead at any point so far.
        clock.advance(15'000);
        QVERIFY(server.waitForCount(3));
        const auto &reminder = server.received().at(2);
        QCOMPARE(reminder.summary, u"Quillory follow-up"_s);
        QCOMPARE(reminder.body, u"\"Old Paper\" has been Under Review for 30 days."_s);
        QCOMPARE(reminder.hints.value(u"sound-name"_s).toString(), u"message-new-instant"_s);
        for (const auto &shown : server.received())
            QCOMPARE(shown.appName, u"Quillory"_s);
    }

    // A database left alone for months: its overdue reminders come as one notice, and neither
    // an edit nor the next start brings any of them back.
    void fiftyOverduePapers_oneSummary_thenNothingAfterAnEditOrARestart()
    {
        RecordingNotificationServer server;
        QVERIFY(server.start());
        TestDataFolder data;
        FixedClock clock(localMoment(2026, 12, 15, 14, 20, 5));
        QVERIFY(QDir().mkpath(data.databaseFolder()));
        const QDir folder(data.databaseFolder());
        // The files are written before a store opens the folder, so the papers are met as an
        // existing database at start-up and not as fifty additions.
        QVERIFY(writeAll(folder.filePath(u"manuscripts.json"_s),
                         encodeRecordFile(longOverduePapers(50))));
        // The default of 45 days would leave the papers of 31 to 44 days not yet due. A summary
        // that counts 50 therefore also shows that a paper's own 14 days take precedence.
        QVERIFY(writeAll(folder.filePath(u"preferences.json"_s),
                         R"({"defaultReminderDays":45,"notificationsEnabled":true})"));

        auto run = std::make_unique<ReminderRun>(data.databaseFolder());
        QTRY_COMPARE(run->center.pendingRequests().size(), 1);
        clock.advance(15'000);
        QVERIFY(server.waitForCount(1));
        QCOMPARE(server.received().front().summary, u"Quillory follow-up"_s);
        // Three papers are named and the rest counted, 3 + 47 = 50. Paper 1 leads because its
        // change time is the latest, one second before now.
        QCOMPARE(server.received().front().body,
                 u"50 papers need a follow-up: \"Paper 1\", \"Paper 2\", "
                 "\"Paper 3\" and 47 more."_s);

        Manuscript edited = run->store.manuscripts().front();
        edited.notes = u"Wrote to the editor"_s;
        run->store.update(edited);
        // The edited database has reminders pending again, so the silence checked below is not due
        // to an empty list.
        QTRY_VERIFY(!run->center.pendingRequests().isEmpty());
        // The same 15 seconds that brought out the first summary; a repeated one would come out
        // now.
        clock.advance(15'000);
        QTest::qWait(200);

        // The first run is closed before the second is built. Assigning the new run directly would
        // construct it while the old store still had the folder open.
        run.reset();
        run = std::make_unique<ReminderRun>(data.databaseFolder());
        QTRY_VERIFY(!run->center.pendingRequests().isEmpty());
        clock.advance(15'000);
        QTest::qWait(200);
        // The count covers both steps at once: a notice after the edit or after the restart would
        // have made it 2.
        QCOMPARE(server.received().size(), 1);
        QVERIFY(run->errors.shown.isEmpty());
    }
};

QTEST_MAIN(TestNotificationsEndToEnd)
#include "tst_notifications_end_to_end.moc"
