#include "LocalDates.h"

#include <limits>

namespace quillory {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
constexpr qint64 unixEpochJulianDay = 2'440'588;
// No zone's offset has changed by more than a day at once; a local time this far from both ends
// of its span can only belong to that span.
constexpr qint64 clearOfTransitions = 2 * msecsPerDay;
// Where the C library's local time, which QDateTime::toLocalTime() follows, and the zone's
// table of transitions surely agree: from 1970 up to the end of 32-bit time. Outside it the
// callers fall back to QDateTime.
constexpr qint64 firstTabledMSecs = 0;
constexpr qint64 endOfTabledMSecs = 2'147'483'648LL * 1000;

qint64 floorDivide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

void putDigits(char16_t *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

} // namespace

LocalDates::LocalDates() : m_zone(QTimeZone::systemTimeZone()) {}

const LocalDates::Span *LocalDates::spanFor(qint64 msecs)
{
    if (msecs < firstTabledMSecs || msecs >= endOfTabledMSecs)
        return nullptr;
    // Records cluster in time: the span that answered last most often answers again.
    if (m_lastHit < m_spans.size()) {
        const Span &last = m_spans.at(m_lastHit);
        if (msecs >= last.from && msecs < last.to)
            return &last;
    }
    for (qsizetype i = 0; i < m_spans.size(); ++i) {
        const Span &span = m_spans.at(i);
        if (msecs >= span.from && msecs < span.to) {
            m_lastHit = i;
            return &span;
        }
    }
    if (!m_zone.isValid())
        return nullptr;
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    if (!m_zone.hasTransitions()) {
        constexpr qint64 always = std::numeric_limits<qint64>::max();
        m_spans.append(Span{-always - 1, always, m_zone.offsetFromUtc(moment)});
        m_lastHit = m_spans.size() - 1;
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
    if (msecs < span.from || msecs >= span.to)
        return nullptr;
    m_spans.append(span);
    m_lastHit = m_spans.size() - 1;
    return &m_spans.last();
}

std::optional<qint64> LocalDates::localMSecs(const QDateTime &moment)
{
    if (!moment.isValid())
        return std::nullopt;
    const qint64 msecs = moment.toMSecsSinceEpoch();
    if (const Span *span = spanFor(msecs))
        return msecs + qint64(span->offsetSeconds) * 1000;
    return std::nullopt;
}

std::optional<QDateTime> LocalDates::utcOfLocal(qint64 localMSecs)
{
    const Span *guess = spanFor(localMSecs);
    if (!guess)
        return std::nullopt;
    const qint64 utc = localMSecs - qint64(guess->offsetSeconds) * 1000;
    const Span *span = spanFor(utc);
    // Written without subtraction: the first and last spans reach the ends of the qint64 range.
    if (!span || span->offsetSeconds != guess->offsetSeconds ||
        utc < span->from + clearOfTransitions || utc + clearOfTransitions >= span->to)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC);
}

QDate LocalDates::dateOf(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    if (const std::optional<qint64> local = localMSecs(moment))
        return QDate::fromJulianDay(floorDivide(*local, msecsPerDay) + unixEpochJulianDay);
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
