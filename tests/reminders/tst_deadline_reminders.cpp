/*
 * Tests the two reminders sent ahead of a revision deadline, a week before and the day before,
 * both at nine local time. A test sets a fixed clock, builds a record with withDeadline, passes it
 * to a ReminderManager on an in-memory center and reads the requests back. Two tests read what is
 * pending; the last one delivers what is due and starts new managers, so only the database folder
 * and the center carry over. The clock has to be set before reschedule, which takes the current
 * moment from it.
 */
#include "reminders/DeadlineReminders.h"
#include "reminders/InMemoryNotificationCenter.h"
#include "reminders/ReminderManager.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(quillory::ManuscriptStatus)

namespace {

// The single history entry dates the current status. The default status is one that gets deadline
// reminders, so a test passes its own only when the status matters.
Manuscript withDeadline(const QDateTime &deadline,
                        ManuscriptStatus status = ManuscriptStatus::majorRevision)
{
    Manuscript m;
    m.title = u"Halo shapes"_s;
    m.journal = u"Astro Letters"_s;
    m.currentStatus = status;
    const QDateTime changed = localMoment(2026, 12, 1, 10);
    m.submissionDate = changed.addDays(-3);
    m.history = {StatusHistoryEntry(status, changed, QString())};
    // A long interval keeps the follow-up out of the way.
    m.reminderDays = 3000;
    m.revisionDeadline = deadline;
    return m;
}

// Selects by identifier prefix and keeps the center's order. Follow-ups share the shorter prefix
// "quillory-", so testing for that alone would let them through.
QList<NotificationRequest> deadlineRequests(const QList<NotificationRequest> &requests)
{
    QList<NotificationRequest> found;
    for (const NotificationRequest &request : requests) {
        if (request.identifier.startsWith(u"quillory-revision-"_s))
            found.append(request);
    }
    return found;
}

QStringList titles(const QList<NotificationRequest> &requests)
{
    QStringList result;
    for (const NotificationRequest &request : requests)
        result.append(request.title);
    return result;
}

} // namespace

class TestDeadlineReminders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Nine o'clock local time on both sides of a change of daylight-saving time.
    void reminders_acrossDaylightSaving_data()
    {
        QTest::addColumn<QDateTime>("deadline");
        QTest::addColumn<QDateTime>("weekBefore");
        QTest::addColumn<QDateTime>("dayBefore");
        // Summer time starts on 2027-03-28 and ends on 2027-10-31 in Berlin.
        QTest::newRow("spring") << localMoment(2027, 3, 30, 17) << utcMoment(2027, 3, 23, 8, 0)
                                << utcMoment(2027, 3, 29, 7, 0);
        // The deadline is half past midnight on 2 November, yet the last reminder comes at nine on
        // the 1st, 15.5 hours ahead: dates are counted, not spans of 24 hours. Nine o'clock is
        // 07:00 UTC before the change and 08:00 UTC after it.
        QTest::newRow("autumn") << localMoment(2027, 11, 2, 0, 30) << utcMoment(2027, 10, 26, 7, 0)
                                << utcMoment(2027, 11, 1, 8, 0);
    }
    void reminders_acrossDaylightSaving()
    {
        QFETCH(QDateTime, deadline);
        QFETCH(QDateTime, weekBefore);
        QFETCH(QDateTime, dayBefore);
        FixedClock clock(localMoment(2027, 3, 1, 14));
        InMemoryNotificationCenter center(NotificationService::available);
        ReminderManager manager(&center);
        manager.reschedule({withDeadline(deadline)}, {});

        const QList<NotificationRequest> requests = deadlineRequests(center.pendingRequests());
        QCOMPARE(titles(requests),
                 (QStringList{u"Revision due in 7 days"_s, u"Revision due tomorrow"_s}));
        QCOMPARE(triggerMoment(*requests.at(0).trigger).toUTC(), weekBefore);
        QCOMPARE(triggerMoment(*requests.at(1).trigger).toUTC(), dayBefore);
        QCOMPARE(requests.at(0).trigger->hour, 9);
        QVERIFY(!requests.at(0).trigger->second);
        QVERIFY(requests.at(0).body.contains(u"\"Halo shapes\""_s));
        QVERIFY(requests.at(0).body.contains(u"Astro Letters"_s));
    }

    // Which reminders a record gets, as of 2027-03-20 14:00.
    void reminders_whichOnes_data()
    {
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<QDateTime>("deadline");
        QTest::addColumn<QStringList>("expected");
        const QStringList both{u"Revision due in 7 days"_s, u"Revision due tomorrow"_s};
        QTest::newRow("weeks ahead")
            << ManuscriptStatus::minorRevision << localMoment(2027, 4, 20) << both;
        // The week's moment was 17 March at nine. The reminder goes out late with the days really
        // left, 24 minus 20, and the one for 23 March stays as planned.
        QTest::newRow("week's moment passed: days left, then the day before")
            << ManuscriptStatus::majorRevision << localMoment(2027, 3, 24)
            << QStringList{u"Revision due in 4 days"_s, u"Revision due tomorrow"_s};
        // Both moments have passed, 14 March and today at nine, but only one reminder comes,
        // titled by the day that is left.
        QTest::newRow("due tomorrow, after nine: at once")
            << ManuscriptStatus::majorRevision << localMoment(2027, 3, 21, 8)
            << QStringList{u"Revision due tomorrow"_s};
        // Nine hours are left, but the deadline falls on today's date, so no reminder is made.
        QTest::newRow("due today")
            << ManuscriptStatus::majorRevision << localMoment(2027, 3, 20, 23) << QStringList();
        QTest::newRow("passed") << ManuscriptStatus::majorRevision << localMoment(2027, 3, 1)
                                << QStringList();
        QTest::newRow("status not active")
            << ManuscriptStatus::accepted << localMoment(2027, 4, 20) << QStringList();
        QTest::newRow("no deadline")
            << ManuscriptStatus::majorRevision << QDateTime() << QStringList();
    }
    void reminders_whichOnes()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(QDateTime, deadline);
        QFETCH(QStringList, expected);
        const QDateTime now = localMoment(2027, 3, 20, 14);
        FixedClock clock(now);
        Manuscript record = withDeadline(deadline, status);
        // The table marks a missing deadline with an invalid date. Without the reset the field
        // would hold a value, and the row would test an invalid deadline instead of none.
        if (!deadline.isValid())
            record.revisionDeadline.reset();
        InMemoryNotificationCenter center(NotificationService::available);
        ReminderManager manager(&center);
        manager.reschedule({record}, {});
        const QList<NotificationRequest> requests = deadlineRequests(center.pendingRequests());
        QCOMPARE(titles(requests), expected);
        // One that is late comes at once, to the second, like a late follow-up.
        for (const NotificationRequest &request : requests)
            QVERIFY(triggerMoment(*request.trigger) > now);
    }

    // Each comes once, across restarts; a moved deadline starts again.
    void reminders_shownOnce_andAgainForAMovedDeadline()
    {
        TestDataFolder data;
        const QString folder = data.databaseFolder();
        QDir().mkpath(folder);
        FixedClock clock(localMoment(2027, 3, 22, 10));
        Manuscript record = withDeadline(localMoment(2027, 3, 25));
        InMemoryNotificationCenter center(NotificationService::available);
        // Plays one start of the application: a new manager reads from the folder what was shown,
        // schedules, and is gone on return. The record is captured by reference, so a deadline
        // changed between calls counts.
        const auto shownAfterStart = [&] {
            ReminderManager manager(&center);
            manager.setDatabaseFolder(folder);
            const qsizetype before = center.deliveredRequests().size();
            manager.reschedule({record}, {});
            // A late reminder gets a moment slightly ahead of now, so delivery runs to 15 seconds
            // past the clock, which itself stands still.
            center.deliverDue(Clock::now().addSecs(15));
            return titles(deadlineRequests(center.deliveredRequests().mid(before)));
        };
        QCOMPARE(shownAfterStart(), QStringList{u"Revision due in 3 days"_s});
        QCOMPARE(shownAfterStart(), QStringList());
        clock.set(localMoment(2027, 3, 24, 9, 30));
        QCOMPARE(shownAfterStart(), QStringList{u"Revision due tomorrow"_s});
        QCOMPARE(shownAfterStart(), QStringList());
        // The date stays 25 March and only the time moves, yet the reminder just shown comes
        // again: what is remembered holds for the exact deadline, not for its day.
        record.revisionDeadline = localMoment(2027, 3, 25, 18);
        QCOMPARE(shownAfterStart(), QStringList{u"Revision due tomorrow"_s});
    }
};

QTEST_GUILESS_MAIN(TestDeadlineReminders)
#include "tst_deadline_reminders.moc"
