#include "LocalDates.h"

#include "Clock.h"

#include <algorithm>
#include <array>
#include <cstdlib>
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

bool isDateSeparator(QChar character)
{
    return character == u'/' || character == u'.' || character == u'-' || character.isSpace();
}

// The runs of digits between separators; none when anything else is in the text or it starts
// or ends with a separator.
std::optional<QList<QStringView>> digitGroups(QStringView text)
{
    QList<QStringView> groups;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype start = at;
        while (at < text.size() && text[at].isDigit() && text[at].unicode() < 0x80)
            ++at;
        if (at == start)
            return std::nullopt;
        groups.append(text.sliced(start, at - start));
        const qsizetype digitsEnd = at;
        while (at < text.size() && isDateSeparator(text[at]))
            ++at;
        if (at == text.size() && at != digitsEnd)
            return std::nullopt;
    }
    return groups;
}

// Day, month and year from three groups of digits in `order`; the year's width says whether it
// is to be placed in a century.
std::optional<QDate> dateOfGroups(const std::array<QStringView, 3> &groups,
                                  const DatePartOrder &order, const QDate &today)
{
    int day = 0;
    int month = 0;
    QStringView year;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const QStringView group = groups[i];
        if (order[i] == DatePart::year) {
            if (group.size() != 2 && group.size() != 4)
                return std::nullopt;
            year = group;
        } else if (group.size() > 2) {
            return std::nullopt;
        } else {
            (order[i] == DatePart::day ? day : month) = group.toInt();
        }
    }
    if (year.size() == 2) {
        const QDate reference = today.isValid() ? today : Clock::now().toLocalTime().date();
        return dateInNearestCentury(year.toInt(), month, day, reference);
    }
    const QDate date(year.toInt(), month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// "ddMMyyyy", "MMddyy" and the like: the digits cut into the widths the order and length imply.
std::optional<QDate> dateOfDigits(QStringView digits, const DatePartOrder &order,
                                  const QDate &today)
{
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    const qsizetype yearWidth = digits.size() - 4;
    std::array<QStringView, 3> groups;
    qsizetype at = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const qsizetype width = order[i] == DatePart::year ? yearWidth : 2;
        groups[i] = digits.sliced(at, width);
        at += width;
    }
    return dateOfGroups(groups, order, today);
}

} // namespace

std::optional<QDate> dateInNearestCentury(int twoDigitYear, int month, int day, const QDate &today)
{
    std::optional<QDate> nearest;
    const int century = today.year() / 100 * 100;
    for (const int year :
         {century - 100 + twoDigitYear, century + twoDigitYear, century + 100 + twoDigitYear}) {
        const QDate date(year, month, day);
        if (!date.isValid())
            continue;
        if (!nearest || std::abs(today.daysTo(date)) < std::abs(today.daysTo(*nearest)))
            nearest = date;
    }
    return nearest;
}

DatePartOrder shortDateOrder(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    std::array<std::pair<qsizetype, DatePart>, 3> found{{{format.indexOf(u'd'), DatePart::day},
                                                         {format.indexOf(u'M'), DatePart::month},
                                                         {format.indexOf(u'y'), DatePart::year}}};
    if (std::any_of(found.begin(), found.end(), [](const auto &part) { return part.first < 0; }))
        return {DatePart::year, DatePart::month, DatePart::day};
    std::sort(found.begin(), found.end());
    return {found[0].second, found[1].second, found[2].second};
}

std::optional<QDate> parseTypedDate(QStringView input, const QLocale &locale, const QDate &today)
{
    // The longest date read ("2026 - 09 - 01") is far shorter; a longer text is no date.
    constexpr qsizetype longestDate = 32;
    const QStringView text = input.trimmed();
    if (text.isEmpty() || text.size() > longestDate)
        return std::nullopt;
    const std::optional<QList<QStringView>> groups = digitGroups(text);
    if (!groups)
        return std::nullopt;
    const DatePartOrder order = shortDateOrder(locale);
    if (groups->size() == 1)
        return dateOfDigits(groups->first(), order, today);
    if (groups->size() != 3)
        return std::nullopt;
    // A four-digit number first can only be a year: "2026-09-01" reads the same everywhere.
    const DatePartOrder typed = groups->first().size() == 4
                                    ? DatePartOrder{DatePart::year, DatePart::month, DatePart::day}
                                    : order;
    return dateOfGroups({groups->at(0), groups->at(1), groups->at(2)}, typed, today);
}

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
