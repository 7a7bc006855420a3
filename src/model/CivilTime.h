/*
 * Converts between UTC calendar fields and seconds since 1970, at compile time too. Both
 * directions count in eras of 400 years, which are 146097 days long, and in years that begin on 1
 * March, so the leap day comes last and needs no special case. toSeconds doesn't check its input
 * and needs a valid date.
 */
#pragma once

#include <QtGlobal>

namespace quillory::civil {

// Proleptic Gregorian calendar arithmetic on UTC seconds, for the timestamps of the database
// files: converting by hand is much cheaper than going through QDateTime's time-zone machinery.

struct DateTime
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Rounds down, also below zero: floorDiv(-1, 86400) is -1, where plain division gives 0, so the
// second before 1970 falls on the day before.
constexpr qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int daysInMonth(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a valid date.
constexpr qint64 daysFromDate(qint64 year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = floorDiv(year, 400);
    const qint64 yearOfEra = year - era * 400;
    // Months count from March as 0, and the formula gives the days before them: 31 for April, 61
    // for May.
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr qint64 toSeconds(const DateTime &t)
{
    return daysFromDate(t.year, t.month, t.day) * 86400 + qint64{t.hour} * 3600 +
           qint64{t.minute} * 60 + t.second;
}

constexpr DateTime fromSeconds(qint64 seconds)
{
    const qint64 days = floorDiv(seconds, 86400);
    const qint64 secondOfDay = seconds - days * 86400;
    const qint64 shifted = days + 719468;
    const qint64 era = floorDiv(shifted, 146097);
    const qint64 dayOfEra = shifted - era * 146097;
    // Takes out the leap days before dividing: day 1460 is the 29 February that ends year 3, and
    // 1459 / 365 gives 3, where 1460 / 365 would give 4.
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthIndex = (5 * dayOfYear + 2) / 153;
    DateTime t;
    t.day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    t.month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    t.year = int(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = int(secondOfDay / 3600);
    t.minute = int(secondOfDay / 60 % 60);
    t.second = int(secondOfDay % 60);
    return t;
}

// The range a four-digit year can write.
inline constexpr qint64 firstWritableSecond = toSeconds({0, 1, 1, 0, 0, 0});
inline constexpr qint64 lastWritableSecond = toSeconds({9999, 12, 31, 23, 59, 59});

static_assert(toSeconds({1970, 1, 1, 0, 0, 0}) == 0);
static_assert(toSeconds({2000, 3, 1, 0, 0, 0}) == 951868800);
// One second before 1 March 2000, in a century year that has a leap day.
static_assert(fromSeconds(951868799).day == 29);

} // namespace quillory::civil
