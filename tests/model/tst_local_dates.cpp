#include "model/LocalDates.h"
#include "model/Manuscript.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;

namespace {

// Moments every 17 minutes through a week around each change of the clocks in 2026, and a few
// far from 1970 to 2038, where the table leaves the answer to QDateTime.
QList<QDateTime> sweep()
{
    QList<QDateTime> moments;
    for (const QDate &change : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        const QDateTime start(change.addDays(-3), QTime(0, 0), Qt::UTC);
        for (qint64 minutes = 0; minutes < 7 * 24 * 60; minutes += 17)
            moments.append(start.addSecs(minutes * 60));
    }
    moments << utcMoment(1969, 12, 31, 23, 30) << utcMoment(1950, 7, 1) << utcMoment(2040, 7, 1)
            << utcMoment(2038, 1, 19, 3, 14);
    return moments;
}

// The wall-clock time of a local QDateTime, counted in milliseconds as if it were UTC.
qint64 wallMSecs(const QDateTime &local)
{
    return QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch();
}

// A wall-clock time in the same count.
qint64 wall(int year, int month, int day, int hour, int minute)
{
    return utcMoment(year, month, day, hour, minute).toMSecsSinceEpoch();
}

} // namespace

// The table of spans must give exactly what QDateTime's local time gives, or nothing.
class TestLocalDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localTimeOfMoments_matchesQDateTime()
    {
        LocalDates dates;
        for (const QDateTime &moment : sweep()) {
            const QDateTime local = moment.toLocalTime();
            QCOMPARE(dates.dateOf(moment), local.date());
            if (const std::optional<qint64> msecs = dates.localMSecs(moment))
                QCOMPARE(*msecs, wallMSecs(local));
        }
        QVERIFY(!dates.localMSecs(QDateTime()));
        QVERIFY(!dates.dateOf(QDateTime()).isValid());
    }

    void momentOfLocalTime_isTheOneQDateTimeFindsOrNone()
    {
        LocalDates dates;
        int answered = 0;
        for (const QDateTime &moment : sweep()) {
            const QDateTime local = moment.toLocalTime();
            // Whole hours too, so that the times the spring change skips are asked for.
            for (const QTime &time : {local.time(), QTime(local.time().hour(), 30)}) {
                const std::optional<QDateTime> utc =
                    dates.utcOfLocal(wallMSecs(QDateTime(local.date(), time, Qt::UTC)));
                if (!utc)
                    continue;
                ++answered;
                QCOMPARE(*utc, QDateTime(local.date(), time, Qt::LocalTime).toUTC());
            }
        }
        // Away from the changes the table answers by itself.
        QVERIFY(answered > 1000);
        QCOMPARE(dates.utcOfLocal(wall(2026, 7, 1, 9, 0)), localMoment(2026, 7, 1, 9, 0));
        // Skipped by the spring change, and shown twice in the autumn.
        QVERIFY(!dates.utcOfLocal(wall(2026, 3, 29, 2, 30)));
        QVERIFY(!dates.utcOfLocal(wall(2026, 10, 25, 2, 30)));
    }

    void daysInCurrentStatus_sameWithTheTable()
    {
        LocalDates dates;
        const QList<QDateTime> moments = sweep();
        for (qsizetype i = 0; i + 40 < moments.size(); i += 7) {
            Manuscript record;
            record.history = {StatusHistoryEntry(ManuscriptStatus::submitted, moments.at(i), {})};
            const QDateTime now = moments.at(i + 40);
            QCOMPARE(record.daysInCurrentStatus(now, dates), record.daysInCurrentStatus(now));
        }
    }
};

QTEST_GUILESS_MAIN(TestLocalDates)
#include "tst_local_dates.moc"
