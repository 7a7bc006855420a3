#include "ImportValues.h"

#include "ImportColumns.h"
#include "XlsxReader.h"
#include "model/Clock.h"
#include "model/LocalDates.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

std::optional<QDate> valid(const QDate &date)
{
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QDate> numericDate(QStringView text, DayMonthOrder order, const QDate &today)
{
    static const QRegularExpression pattern(u"^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4}|\\d{2})$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.capturedView(1).toInt();
    const int second = match.capturedView(3).toInt();
    const int day = order == DayMonthOrder::dayFirst ? first : second;
    const int month = order == DayMonthOrder::dayFirst ? second : first;
    const QStringView year = match.capturedView(4);
    if (year.size() == 2) {
        // Asked only here: the local day costs a look at the time zone.
        const QDate reference = today.isValid() ? today : Clock::now().toLocalTime().date();
        return dateInNearestCentury(year.toInt(), month, day, reference);
    }
    return valid(QDate(year.toInt(), month, day));
}

// 1 to 12 for an English month name or a shortening of it of three letters or more ("Sept").
int monthNumber(QStringView name)
{
    const QString lower = name.toString().toLower();
    if (lower.size() < 3)
        return 0;
    for (int month = 1; month <= 12; ++month) {
        if (QLocale::c().monthName(month).toLower().startsWith(lower))
            return month;
    }
    return 0;
}

std::optional<QDate> namedMonthDate(QStringView text)
{
    static const QRegularExpression dayFirst(
        u"^(\\d{1,2})\\.?\\s+([A-Za-z]+)\\.?,?\\s+(\\d{4})$"_s);
    static const QRegularExpression monthFirst(u"^([A-Za-z]+)\\.?\\s+(\\d{1,2}),?\\s+(\\d{4})$"_s);
    if (const auto match = dayFirst.match(text); match.hasMatch()) {
        return valid(QDate(match.capturedView(3).toInt(), monthNumber(match.capturedView(2)),
                           match.capturedView(1).toInt()));
    }
    if (const auto match = monthFirst.match(text); match.hasMatch()) {
        return valid(QDate(match.capturedView(3).toInt(), monthNumber(match.capturedView(1)),
                           match.capturedView(2).toInt()));
    }
    return std::nullopt;
}

std::optional<QDate> serialDate(QStringView text)
{
    static const QRegularExpression number(u"^\\d+(\\.\\d+)?$"_s);
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // Below 3000 (early 1908) a plain number is more likely a year or a count than a date.
    const double serial = text.toDouble();
    if (serial < 3000)
        return std::nullopt;
    return valid(XlsxReader::dateOfSerial(serial));
}

// "yyyy-MM-dd", alone or before a time. Checked by hand: an export's date columns hold nothing
// else, and a pattern match for each of their cells costs more than the rest of the reading.
bool looksISO(QStringView text)
{
    if (text.size() < 10 || (text.size() > 10 && text[10] != u'T' && text[10] != u' '))
        return false;
    for (qsizetype i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text[i] != u'-' : !text[i].isDigit())
            return false;
    }
    return true;
}

} // namespace

std::optional<QDate> parseImportDate(QStringView input, DayMonthOrder order, const QDate &today)
{
    // The longest date read ("September 30, 2026 12:00:00 Central European Summer Time") is
    // far shorter: a longer text is no date, and is not handed to the parsers.
    constexpr qsizetype longestDate = 64;
    const QStringView trimmedInput = input.trimmed();
    if (trimmedInput.isEmpty() || trimmedInput.size() > longestDate)
        return std::nullopt;
    const QString text = trimmedInput.toString();
    if (looksISO(text))
        return valid(QDate::fromString(text.left(10), Qt::ISODate));
    if (const auto date = numericDate(text, order, today))
        return date;
    if (const auto date = namedMonthDate(text))
        return date;
    if (const auto date = serialDate(text))
        return date;
    return valid(QLocale().toDate(text, QLocale::ShortFormat));
}

ColumnDateOrder decideDateOrder(const QStringList &values, const QDate &today)
{
    int onlyDayFirst = 0;
    int onlyMonthFirst = 0;
    bool differ = false;
    for (const QString &value : values) {
        const auto day = parseImportDate(value, DayMonthOrder::dayFirst, today);
        const auto month = parseImportDate(value, DayMonthOrder::monthFirst, today);
        onlyDayFirst += day && !month;
        onlyMonthFirst += month && !day;
        differ |= day && month && *day != *month;
    }
    if (onlyDayFirst != onlyMonthFirst)
        return onlyDayFirst > onlyMonthFirst ? ColumnDateOrder::dayFirst
                                             : ColumnDateOrder::monthFirst;
    return differ ? ColumnDateOrder::ambiguous : ColumnDateOrder::dayFirst;
}

QString statusKey(QStringView text)
{
    return headerKey(text);
}

std::optional<ManuscriptStatus> parseImportStatus(QStringView text)
{
    const QString key = statusKey(text);
    static const QHash<QString, ManuscriptStatus> synonyms = {
        {u"rr"_s, ManuscriptStatus::majorRevision},
        {u"reviseandresubmit"_s, ManuscriptStatus::majorRevision},
        {u"deskreject"_s, ManuscriptStatus::rejected},
        {u"deskrejected"_s, ManuscriptStatus::rejected},
        {u"inreview"_s, ManuscriptStatus::underReview},
    };
    if (const auto synonym = synonyms.constFind(key); synonym != synonyms.cend())
        return *synonym;
    for (ManuscriptStatus status : allStatuses) {
        if (key == statusKey(storedName(status)) || key == statusKey(displayName(status)))
            return status;
    }
    return std::nullopt;
}

} // namespace quillory
