/*
 * Checks LocalDates, which converts between UTC and local time, against QDateTime, and then the
 * reading of typed dates by parseTypedDate and dateInNearestCentury. A shared sweep of moments
 * feeds the first three tests. The conversions to and from local milliseconds may give no value,
 * but one that they give has to equal Qt's. The typed dates come from a table of rows and are read
 * as if on 15 June 2026, so that two-digit years give the same result on any day. The expected
 * clock changes need a process that runs in a zone with Central European rules.
 */
#include "model/LocalDates.h"
#include "model/Manuscript.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace quillory;
using namespace quillory::test;

namespace {

// Moments every 17 minutes through a week around each change of the clocks in 2026, and a few
// far from 1970 to 2038, where the table leaves the answer to QDateTime.
QList<QDateTime> sweep()
{
    QList<QDateTime> moments;
    for (const QDate &change : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        // Each week starts three days before the change, so the change falls inside it. A step of
        // 17 minutes gives 593 moments a week and, as 17 shares no factor with 60, lands on every
        // minute of the hour.
        const QDateTime start(change.addDays(-3), QTime(0, 0), Qt::UTC);
        for (qint64 minutes = 0; minutes < qint64{7} * 24 * 60; minutes += 17)
            moments.append(start.addSecs(minutes * 60));
    }
    moments << utcMoment(1969, 12, 31, 23, 30) << utcMoment(1950, 7, 1) << utcMoment(2040, 7, 1)
            << utcMoment(2038, 1, 19, 3, 14);
    return moments;
}

// The wall-clock time of a local QDateTime, counted in milliseconds as if it were UTC.
qint64 wallMSecs(const QDateTime &local)
{
    // Labelling the result UTC keeps Qt from applying the local offset or moving a time that a
    // clock change skips: 09:00 on the wall counts as 09:00 UTC.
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
            // dateOf has to answer for every moment, even where localMSecs gives nothing, so only
            // the second comparison is conditional.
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
                // The wall time is built as UTC so that a time the clocks skip reaches utcOfLocal
                // unchanged. The comparison below lets Qt resolve the same date and time as local.
                const std::optional<QDateTime> utc =
                    dates.utcOfLocal(wallMSecs(QDateTime(local.date(), time, Qt::UTC)));
                if (!utc)
                    continue;
                // Counts the answers, because the loop passes over empty ones and a table that
                // gave none would otherwise pass. The sweep asks 2380 times, twice for each of its
                // 1190 moments.
                ++answered;
                QCOMPARE(*utc, QDateTime(local.date(), time, Qt::LocalTime).toUTC());
            }
        }
        // Away from the changes the table answers by itself.
        QVERIFY(answered > 1000);
        QCOMPARE(dates.utcOfLocal(wall(2026, 7, 1, 9, 0)), localMoment(2026, 7, 1, 9, 0));
        // Skipped by the spring change, and shown twice in the autumn.
        QVERIFY(!dates.utcOfLocal(wall(2026, 3, 29, 2, 30)));
        // Both checks of 2:30 fit clocks that go from 2:00 to 3:00 on 29 March and from 3:00 back
        // to 2:00 on 25 October. In another zone 2:30 could be an ordinary time with an answer.
        QVERIFY(!dates.utcOfLocal(wall(2026, 10, 25, 2, 30)));
    }

    void daysInCurrentStatus_sameWithTheTable()
    {
        LocalDates dates;
        const QList<QDateTime> moments = sweep();
        // Forty steps of 17 minutes put now 11 hours 20 minutes after the submission, so many
        // pairs straddle a local midnight. The last pair, 1148 with 1188, reaches from the autumn
        // week to 2040.
        for (qsizetype i = 0; i + 40 < moments.size(); i += 7) {
            Manuscript record;
            record.history = {StatusHistoryEntry(ManuscriptStatus::submitted, moments.at(i), {})};
            const QDateTime &now = moments.at(i + 40);
            QCOMPARE(record.daysInCurrentStatus(now, dates), record.daysInCurrentStatus(now));
        }
    }

    void typedDate_readsTheLocalesOrderAndISO_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected"); // invalid: refused
        const QDate sep1(2026, 9, 1);
        QTest::newRow("US, short") << u"en_US"_s << u"9/1/2026"_s << sep1;
        QTest::newRow("US, leading zeros") << u"en_US"_s << u"09/01/2026"_s << sep1;
        QTest::newRow("US, dots") << u"en_US"_s << u"9.1.2026"_s << sep1;
        QTest::newRow("US, dashes, short year") << u"en_US"_s << u"9-1-26"_s << sep1;
        QTest::newRow("US, spaces") << u"en_US"_s << u" 9 1  2026 "_s << sep1;
        QTest::newRow("US, eight digits") << u"en_US"_s << u"09012026"_s << sep1;
        // Digits without separators are split by the locale's order: 1 September 2026 is 090126
        // here, 010926 for GB and 260901 for JP.
        QTest::newRow("US, six digits") << u"en_US"_s << u"090126"_s << sep1;
        QTest::newRow("US, ISO") << u"en_US"_s << u"2026-09-01"_s << sep1;
        QTest::newRow("US, month first") << u"en_US"_s << u"1/15/2027"_s << QDate(2027, 1, 15);
        // A first number too large for a month is not taken as a day instead; the locale's order
        // is binding.
        QTest::newRow("US, day first refused") << u"en_US"_s << u"15/1/2027"_s << QDate();
        QTest::newRow("GB, short") << u"en_GB"_s << u"1/9/2026"_s << sep1;
        QTest::newRow("GB, leading zeros") << u"en_GB"_s << u"01/09/2026"_s << sep1;
        QTest::newRow("GB, eight digits") << u"en_GB"_s << u"01092026"_s << sep1;
        QTest::newRow("GB, six digits") << u"en_GB"_s << u"010926"_s << sep1;
        QTest::newRow("GB, ISO") << u"en_GB"_s << u"2026-09-01"_s << sep1;
        QTest::newRow("GB, ISO without zeros") << u"en_GB"_s << u"2026-9-1"_s << sep1;
        QTest::newRow("GB, month first refused") << u"en_GB"_s << u"1/15/2027"_s << QDate();
        QTest::newRow("GB, no 31 February") << u"en_GB"_s << u"31/02/2026"_s << QDate();
        QTest::newRow("GB, no 29 February 2027") << u"en_GB"_s << u"29/2/2027"_s << QDate();
        QTest::newRow("GB, 29 February 2028") << u"en_GB"_s << u"29/2/2028"_s << QDate(2028, 2, 29);
        QTest::newRow("DE, short") << u"de_DE"_s << u"1.9.2026"_s << sep1;
        QTest::newRow("DE, short year") << u"de_DE"_s << u"01.09.26"_s << sep1;
        QTest::newRow("DE, slashes") << u"de_DE"_s << u"1/9/2026"_s << sep1;
        QTest::newRow("DE, eight digits") << u"de_DE"_s << u"01092026"_s << sep1;
        QTest::newRow("DE, ISO") << u"de_DE"_s << u"2026-09-01"_s << sep1;
        QTest::newRow("DE, no 31 April") << u"de_DE"_s << u"31.04.2026"_s << QDate();
        QTest::newRow("JP, year first") << u"ja_JP"_s << u"26/9/1"_s << sep1;
        QTest::newRow("JP, six digits") << u"ja_JP"_s << u"260901"_s << sep1;
        // Two-digit years land in the century nearest the day the field is used (15 June 2026).
        QTest::newRow("next century is nearer") << u"en_US"_s << u"1/1/76"_s << QDate(2076, 1, 1);
        QTest::newRow("last century is nearer")
            << u"en_US"_s << u"12/31/76"_s << QDate(1976, 12, 31);
        // Back to 15 June 1976 is 18262 days and forward to 2076 is 18263, since the way forward
        // has 13 leap days and the way back 12.
        QTest::newRow("last century by a leap day")
            << u"en_US"_s << u"6/15/76"_s << QDate(1976, 6, 15);
        // Near misses under en_US: too few or too many parts, years of three or five digits,
        // zeros, stray separators, seven or nine digits in a row, digits that are not ASCII, and a
        // 40-digit year that would overflow an integer.
        for (const QString &refused : {u""_s,
                                       u"  "_s,
                                       u"9/1"_s,
                                       u"9/1/2026/1"_s,
                                       u"9/1/202"_s,
                                       u"9/1/20261"_s,
                                       u"123/1/2026"_s,
                                       u"9/123/2026"_s,
                                       u"0/1/2026"_s,
                                       u"9/0/2026"_s,
                                       u"13/1/2026"_s,
                                       u"/9/1/2026"_s,
                                       u"9/1/2026/"_s,
                                       u"9/1/2026."_s,
                                       u"Sep 1, 2026"_s,
                                       u"9/1/2026 x"_s,
                                       u"9:1:2026"_s,
                                       u"0901202"_s,
                                       u"090120261"_s,
                                       u"2026-13-01"_s,
                                       u"0000-01-01"_s,
                                       u"\u0669/\u0661/\u0662\u0660\u0662\u0666"_s,
                                       u"9/1/"_s + QString(40, u'2')}) {
            QTest::addRow("refused \"%s\"", qPrintable(refused.left(12)))
                << u"en_US"_s << refused << QDate();
        }
    }

    void twoDigitYear_aTieGoesToThePast()
    {
        // 1900 was no leap year: 1 January 1950 lies exactly midway between 1900 and 2000.
        QCOMPARE(dateInNearestCentury(0, 1, 1, QDate(1950, 1, 1)).value_or(QDate()),
                 QDate(1900, 1, 1));
        // One day later 2000 is closer: 18261 days against 18263.
        QCOMPARE(dateInNearestCentury(0, 1, 1, QDate(1950, 1, 2)).value_or(QDate()),
                 QDate(2000, 1, 1));
        // 29 February exists in 2000 but not in 1900, which leaves one candidate. 30 February
        // exists in neither century, so the last call gives nothing.
        QCOMPARE(dateInNearestCentury(0, 2, 29, QDate(1950, 1, 1)).value_or(QDate()),
                 QDate(2000, 2, 29));
        QVERIFY(!dateInNearestCentury(26, 2, 30, QDate(2026, 6, 15)));
    }

    void typedDate_readsTheLocalesOrderAndISO()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        const std::optional<QDate> read =
            parseTypedDate(typed, QLocale(locale), QDate(2026, 6, 15));
        QCOMPARE(read.value_or(QDate()), expected);
        // The comparison above would also accept a present but invalid QDate. This one demands
        // that a refusal be an empty optional.
        QCOMPARE(read.has_value(), expected.isValid());
    }
};

QTEST_GUILESS_MAIN(TestLocalDates)
#include "tst_local_dates.moc"
