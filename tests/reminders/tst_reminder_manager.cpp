#include "reminders/InMemoryNotificationCenter.h"
#include "reminders/ReminderManager.h"
#include "support/TestSupport.h"

#include <QThread>
#include <QtTest>

#include <limits>
#include <thread>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(quillory::AuthorizationStatus)
Q_DECLARE_METATYPE(quillory::ManuscriptStatus)
Q_DECLARE_METATYPE(quillory::DateComponents)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

Manuscript recordInStatus(ManuscriptStatus status, const QDateTime &lastChange,
                          std::optional<qint64> reminderDays = std::nullopt)
{
    Manuscript m;
    m.title = u"Halo shapes"_s;
    m.currentStatus = status;
    m.submissionDate = lastChange.addDays(-3);
    m.history = {StatusHistoryEntry(status, lastChange, QString())};
    m.reminderDays = reminderDays;
    return m;
}

DateComponents atNine(int year, int month, int day)
{
    return DateComponents{year, month, day, 9, 0, std::nullopt};
}

DateComponents exactly(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    return DateComponents{local.date().year(), local.date().month(),  local.date().day(),
                          local.time().hour(), local.time().minute(), local.time().second()};
}

// A center that answers from a thread of its own, as the desktop's may.
class OtherThreadCenter final : public NotificationCenter
{
public:
    void removeAllPendingRequests() override {}
    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> callback) override
    {
        std::thread([callback] { callback(AuthorizationStatus::authorized); }).join();
    }
    void addRequest(const NotificationRequest &) override {}
    void requestAuthorization(std::function<void(bool)> callback) override
    {
        std::thread([callback] { callback(true); }).join();
    }
};

} // namespace

class TestReminderManager : public QObject
{
    Q_OBJECT

private:
    const QDateTime m_now = localMoment(2026, 12, 15, 14, 7, 0);

    QList<NotificationRequest> scheduled(const QList<Manuscript> &records,
                                         AppPreferences preferences = {})
    {
        InMemoryNotificationCenter center(AuthorizationStatus::authorized);
        ReminderManager manager(&center);
        manager.reschedule(records, preferences);
        return center.pendingRequests();
    }

private Q_SLOTS:
    void reschedule_clearsPendingAndAddsOnlyWhenAllowed_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<AuthorizationStatus>("status");
        QTest::addColumn<int>("expectedPending");
        QTest::newRow("authorized") << true << AuthorizationStatus::authorized << 2;
        QTest::newRow("provisional") << true << AuthorizationStatus::provisional << 2;
        QTest::newRow("denied") << true << AuthorizationStatus::denied << 0;
        QTest::newRow("not determined") << true << AuthorizationStatus::notDetermined << 0;
        QTest::newRow("switched off") << false << AuthorizationStatus::authorized << 0;
    }
    void reschedule_clearsPendingAndAddsOnlyWhenAllowed()
    {
        QFETCH(bool, enabled);
        QFETCH(AuthorizationStatus, status);
        QFETCH(int, expectedPending);
        FixedClock clock(m_now);
        InMemoryNotificationCenter center(status);
        NotificationRequest foreign;
        foreign.identifier = u"something-else"_s;
        foreign.trigger = atNine(2027, 1, 1);
        center.addRequest(foreign);

        ReminderManager manager(&center);
        const QList<Manuscript> records = {
            recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-2)),
            recordInStatus(ManuscriptStatus::submitted, m_now.addDays(-50)),
        };
        manager.reschedule(records, AppPreferences{45, enabled});

        QCOMPARE(center.removeAllCount(), 1);
        QCOMPARE(center.pendingRequests().size(), expectedPending);
        for (const NotificationRequest &request : center.pendingRequests())
            QVERIFY(request.identifier.startsWith(u"quillory-"_s));
        QVERIFY(center.deliveredRequests().isEmpty());
    }

    void reschedule_onlyActiveRecordsGetOneReminderEach_data()
    {
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<bool>("expected");
        for (ManuscriptStatus status : allStatuses)
            QTest::newRow(qPrintable(displayName(status))) << status << isActive(status);
    }
    void reschedule_onlyActiveRecordsGetOneReminderEach()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(bool, expected);
        FixedClock clock(m_now);
        const Manuscript record = recordInStatus(status, m_now.addDays(-1));
        const QList<NotificationRequest> requests = scheduled({record});
        QCOMPARE(requests.size(), expected ? 1 : 0);
        if (expected)
            QCOMPARE(requests.front().identifier, u"quillory-"_s + uuidText(record.id));
    }

    void reschedule_again_replacesTheWholeSet()
    {
        FixedClock clock(m_now);
        InMemoryNotificationCenter center(AuthorizationStatus::authorized);
        ReminderManager manager(&center);
        QList<Manuscript> records = {
            recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-2)),
            recordInStatus(ManuscriptStatus::withEditor, m_now.addDays(-3)),
        };
        manager.reschedule(records, {});
        records.front().currentStatus = ManuscriptStatus::rejected;
        manager.reschedule(records, {});
        const QList<NotificationRequest> pending = center.pendingRequests();
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.front().identifier, u"quillory-"_s + uuidText(records.back().id));
    }

    void reminderRequest_hasExactTexts()
    {
        FixedClock clock(m_now);
        Manuscript record = recordInStatus(ManuscriptStatus::underReview, m_now.addDays(-21));
        record.title = u"Dark \"matter\" halos"_s;
        const NotificationRequest request = ReminderManager::reminderRequest(record, 45, m_now);
        QCOMPARE(request.identifier, u"quillory-"_s + uuidText(record.id));
        QVERIFY(request.identifier.mid(9) == request.identifier.mid(9).toUpper());
        QCOMPARE(request.title, u"Quillory follow-up"_s);
        QCOMPARE(request.body, u"\"Dark \"matter\" halos\" has been Under Review for 21 days."_s);
        QVERIFY(request.defaultSound);
    }

    void reminderRequest_trigger_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("lastChange");
        QTest::addColumn<std::optional<qint64>>("reminderDays");
        QTest::addColumn<qint64>("defaultDays");
        QTest::addColumn<DateComponents>("expected");

        const QDateTime now = localMoment(2026, 12, 15, 14, 7, 0);
        QTest::newRow("due in 3 days, changed late evening")
            << now << localMoment(2026, 12, 4, 23, 30) << std::optional<qint64>(14) << qint64(45)
            << atNine(2026, 12, 18);
        QTest::newRow("due in 3 days, changed early morning")
            << now << localMoment(2026, 12, 4, 6, 10) << std::optional<qint64>(14) << qint64(45)
            << atNine(2026, 12, 18);
        QTest::newRow("no own interval uses the default")
            << now << localMoment(2026, 12, 10, 8, 0) << std::optional<qint64>() << qint64(10)
            << atNine(2026, 12, 20);
        QTest::newRow("zero days counts as one")
            << now << localMoment(2026, 12, 15, 8, 0) << std::optional<qint64>(0) << qint64(45)
            << atNine(2026, 12, 16);
        QTest::newRow("negative days count as one")
            << now << localMoment(2026, 12, 15, 8, 0) << std::optional<qint64>(-7) << qint64(45)
            << atNine(2026, 12, 16);
        QTest::newRow("negative default counts as one")
            << now << localMoment(2026, 12, 15, 8, 0) << std::optional<qint64>() << qint64(-3)
            << atNine(2026, 12, 16);
        QTest::newRow("overdue fires 15 s from now, to the second")
            << now << now.addDays(-30) << std::optional<qint64>(14) << qint64(45)
            << exactly(now.addSecs(15));
        QTest::newRow("due later today after nine keeps nine o'clock")
            << now << localMoment(2026, 12, 5, 18, 0) << std::optional<qint64>(10) << qint64(45)
            << atNine(2026, 12, 15);
        QTest::newRow("due within a minute is exact")
            << now << localMoment(2026, 12, 14, 14, 7, 40) << std::optional<qint64>(1) << qint64(45)
            << exactly(localMoment(2026, 12, 15, 14, 7, 40));
        // Across the spring change a day is 23 hours long: a calendar day keeps the clock time.
        QTest::newRow("calendar days across daylight saving")
            << localMoment(2026, 3, 29, 23, 29, 30) << localMoment(2026, 3, 28, 23, 30)
            << std::optional<qint64>(1) << qint64(45)
            << exactly(localMoment(2026, 3, 29, 23, 30, 0));
        QTest::newRow("beyond any calendar fires 15 s from now")
            << now << now.addDays(-1) << std::optional<qint64>(std::numeric_limits<qint64>::max())
            << qint64(45) << exactly(now.addSecs(15));
        QTest::newRow("far beyond the date range fires 15 s from now")
            << now << now.addDays(-1) << std::optional<qint64>(qint64(1) << 39) << qint64(45)
            << exactly(now.addSecs(15));
    }
    void reminderRequest_trigger()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, lastChange);
        QFETCH(std::optional<qint64>, reminderDays);
        QFETCH(qint64, defaultDays);
        QFETCH(DateComponents, expected);
        const Manuscript record =
            recordInStatus(ManuscriptStatus::submitted, lastChange, reminderDays);
        const NotificationRequest request =
            ReminderManager::reminderRequest(record, defaultDays, now);
        QVERIFY(request.trigger.has_value());
        const DateComponents &actual = *request.trigger;
        QCOMPARE(QDate(actual.year, actual.month, actual.day),
                 QDate(expected.year, expected.month, expected.day));
        QCOMPARE(QTime(actual.hour, actual.minute, actual.second.value_or(0)),
                 QTime(expected.hour, expected.minute, expected.second.value_or(0)));
        QCOMPARE(actual.second.has_value(), expected.second.has_value());
    }

    // Reminders are computed from a table of the zone's offsets; around the changes of the
    // clocks they must still fall where QDateTime's calendar arithmetic puts them.
    void reminderRequest_aroundClockChanges_keepsTheClockTime()
    {
        for (const QDate &change : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
            const QDateTime start(change.addDays(-9), QTime(0, 0), Qt::UTC);
            for (qint64 minutes = 0; minutes < 10 * 24 * 60; minutes += 53) {
                const QDateTime lastChange = start.addSecs(minutes * 60);
                for (qint64 days : {1, 2, 8, 30}) {
                    const QDateTime base = lastChange.toLocalTime().addDays(days).toUTC();
                    const QDateTime now = base.addSecs(-30);
                    const Manuscript record =
                        recordInStatus(ManuscriptStatus::underReview, lastChange, days);
                    const NotificationRequest request =
                        ReminderManager::reminderRequest(record, 45, now);
                    QCOMPARE(request.trigger, std::optional(exactly(base)));
                }
            }
        }
    }

    void reschedule_usesTheClockAndTheDaysAtSchedulingTime()
    {
        FixedClock clock(m_now);
        const Manuscript record =
            recordInStatus(ManuscriptStatus::majorRevision, m_now.addDays(-30), 14);
        const QList<NotificationRequest> requests = scheduled({record});
        QCOMPARE(requests.size(), 1);
        QCOMPARE(*requests.front().trigger, exactly(m_now.addSecs(15)));
        QVERIFY(requests.front().body.endsWith(u" for 30 days."_s));
    }

    void reschedule_schedulerGoneBeforeAnswer_addsNothing()
    {
        FixedClock clock(m_now);
        InMemoryNotificationCenter center(AuthorizationStatus::authorized);
        center.setDeferCallbacks(true);
        {
            ReminderManager manager(&center);
            manager.reschedule({recordInStatus(ManuscriptStatus::submitted, m_now)}, {});
        }
        center.runDeferredCallbacks();
        QVERIFY(center.pendingRequests().isEmpty());
    }

    void reschedule_keepsTheRecordsAsPassed()
    {
        FixedClock clock(m_now);
        InMemoryNotificationCenter center(AuthorizationStatus::authorized);
        center.setDeferCallbacks(true);
        ReminderManager manager(&center);
        QList<Manuscript> records = {recordInStatus(ManuscriptStatus::submitted, m_now)};
        manager.reschedule(records, {});
        records.front().currentStatus = ManuscriptStatus::accepted;
        center.runDeferredCallbacks();
        QCOMPARE(center.pendingRequests().size(), 1);
    }

    void requestPermission_answersOnTheMainThread()
    {
        OtherThreadCenter center;
        ReminderManager manager(&center);
        std::optional<bool> answer;
        QThread *answeredOn = nullptr;
        manager.requestPermission([&](bool granted) {
            answer = granted;
            answeredOn = QThread::currentThread();
        });
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, true);
        QCOMPARE(answeredOn, QThread::currentThread());
    }

    void requestPermission_recordsTheUsersAnswer_data()
    {
        QTest::addColumn<bool>("grant");
        QTest::newRow("granted") << true;
        QTest::newRow("refused") << false;
    }
    void requestPermission_recordsTheUsersAnswer()
    {
        QFETCH(bool, grant);
        InMemoryNotificationCenter center;
        center.setAnswerToAuthorizationRequest(grant);
        ReminderManager manager(&center);
        std::optional<bool> answer;
        manager.requestPermission([&](bool granted) { answer = granted; });
        QCOMPARE(answer, std::optional<bool>(grant));
        QCOMPARE(center.authorizationStatus(),
                 grant ? AuthorizationStatus::authorized : AuthorizationStatus::denied);
    }

    void shared_postsToAnInMemoryCenterUntilOneIsInstalled()
    {
        QVERIFY(dynamic_cast<InMemoryNotificationCenter *>(ReminderManager::shared().center()));
        QCOMPARE(&ReminderManager::shared(), &ReminderManager::shared());
    }
};

QTEST_GUILESS_MAIN(TestReminderManager)
#include "tst_reminder_manager.moc"
