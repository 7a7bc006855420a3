/*
 * Converts UTC moments to local calendar days by arithmetic on a cached zone offset. A date
 * request first finds the span of time with a constant offset that holds the moment, adds that
 * offset, and divides down to a day number. Where no span can be had, Qt's own conversion answers
 * instead. The cache grows as dates are asked for, so the methods are not const.
 */
#include "LocalDates.h"

#include <limits>

namespace quillory {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
constexpr qint64 unixEpochJulianDay = 2'440'588;

// Plain division rounds towards zero, which would put moments before 1970 on the wrong day: -1 ms
// must give day -1, not day 0.
qint64 floorDivide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Fills from the right and pads with zeros: 7 in width 2 gives "07".
void putDigits(char16_t *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

} // namespace

LocalDates::LocalDates() : m_zone(QTimeZone::systemTimeZone()) {}

// The pointer leads into m_spans, and a later append may move the elements, so it must be used
// before the next call.
const LocalDates::Span *LocalDates::spanFor(const QDateTime &moment)
{
    const qint64 msecs = moment.toMSecsSinceEpoch();
    for (const Span &span : m_spans) {
        if (msecs >= span.from && msecs < span.to)
            return &span;
    }
    if (!m_zone.isValid())
        return nullptr;
    if (!m_zone.hasTransitions()) {
        constexpr qint64 always = std::numeric_limits<qint64>::max();
        m_spans.append(Span{-always - 1, always, m_zone.offsetFromUtc(moment)});
        return &m_spans.last();
    }
    // The transition at or before the moment starts its span; the one after ends it.
    const QTimeZone::OffsetData before = m_zone.previousTransition(moment.addMSecs(1));
    const QTimeZone::OffsetData after = m_zone.nextTransition(moment);
    const Span span{before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch()
                                           : std::numeric_limits<qint64>::min(),
                    after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch()
                                          : std::numeric_limits<qint64>::max(),
                    m_zone.offsetFromUtc(moment)};
    // A span that does not hold its own moment is not cached, and dateOf falls back to Qt.
    if (msecs < span.from || msecs >= span.to)
        return nullptr;
    m_spans.append(span);
    return &m_spans.last();
}

QDate LocalDates::dateOf(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    if (const Span *span = spanFor(moment)) {
        // With an offset of 3600 seconds, 23:30 UTC becomes 00:30 and falls on the next day.
        const qint64 local = moment.toMSecsSinceEpoch() + qint64(span->offsetSeconds) * 1000;
        return QDate::fromJulianDay(floorDivide(local, msecsPerDay) + unixEpochJulianDay);
    }
    return moment.toLocalTime().date();
}

QString LocalDates::textOf(const QDateTime &moment)
{
    const QDate date = dateOf(moment);
    if (!date.isValid())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // The buffer below has room for exactly four year digits, so other years go through Qt's
    // formatting.
    if (year < 0 || year > 9999)
        return date.toString(u"yyyy-MM-dd");
    // Formatting by hand: parsing the pattern for every cell costs more than the whole row.
    char16_t text[10] = {};
    putDigits(text, year, 4);
    text[4] = u'-';
    putDigits(text + 5, month, 2);
    text[7] = u'-';
    putDigits(text + 8, day, 2);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

} // namespace quillory
