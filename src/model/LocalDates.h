#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <array>
#include <optional>

namespace quillory {

// Local calendar dates and clock times of UTC moments, for one pass over many records (a list
// reload, an export, a reschedule). Asking the C library for every moment re-reads the zone
// file each time, which costs more than the rest of the work on a record; the offset only
// changes at the zone's transitions, so each span between two transitions is looked up once.
class LocalDates
{
public:
    LocalDates();

    // The local calendar day that holds `moment`; invalid for an invalid moment.
    QDate dateOf(const QDateTime &moment);
    // "yyyy-MM-dd" of dateOf(moment), or the empty text for an invalid moment.
    QString textOf(const QDateTime &moment);
    // The local wall-clock time of `moment`, counted in milliseconds from 1970-01-01 00:00 local
    // time; none for an invalid moment or where the zone cannot say.
    std::optional<qint64> localMSecs(const QDateTime &moment);
    // The one UTC moment showing the wall-clock time `localMSecs` (counted as above), when that
    // time lies well inside a span of the zone; none near a transition, where a time can be
    // skipped or shown twice and the caller must let QDateTime decide.
    std::optional<QDateTime> utcOfLocal(qint64 localMSecs);

private:
    struct Span
    {
        qint64 from; // first UTC millisecond of the span
        qint64 to;   // first UTC millisecond after it
        int offsetSeconds;
    };

    const Span *spanFor(qint64 msecs);

    QTimeZone m_zone;
    QList<Span> m_spans;
    qsizetype m_lastHit = 0;
};

// The day `month`/`day` in a year written with two digits: of the centuries that year could be
// in, the one that puts the day nearest to `today`; on a tie, the earlier. None when no
// century has that day.
std::optional<QDate> dateInNearestCentury(int twoDigitYear, int month, int day, const QDate &today);

enum class DatePart { day, month, year };
using DatePartOrder = std::array<DatePart, 3>;

// The order of day, month and year in the locale's short date format ("M/d/yy" gives month,
// day, year); year, month, day for a format that lacks one of them.
DatePartOrder shortDateOrder(const QLocale &locale);

// A whole date as people type one into a field in `locale`: day, month and year in the
// order of the locale's short date format, separated by any of "/", ".", "-" or spaces, one or
// two digits for day and month and two or four for the year ("9/1/26", "09-01-2026"); the
// same digits without separators ("09012026", "090126"); and "yyyy-MM-dd" in every locale. A
// two-digit year is taken as dateInNearestCentury() takes it (`today` invalid: the local day of
// Clock::now()). None for anything else, for a day the calendar does not have ("31/02/2026")
// and for blank text.
std::optional<QDate> parseTypedDate(QStringView input, const QLocale &locale,
                                    const QDate &today = {});

} // namespace quillory
