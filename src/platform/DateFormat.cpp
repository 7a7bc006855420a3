/*
 * Formats a date with ICU's medium style, using a formatter cached by locale name, and falls back
 * to Qt's short format when ICU cannot open a formatter or fill the buffer.
 */
#include "DateFormat.h"

#include "model/Collation.h"

#include <QHash>

#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <memory>

namespace quillory {

namespace {

struct FormatCloser
{
    void operator()(UDateFormat *format) const { udat_close(format); }
};

// Opening an ICU formatter costs far more than formatting, and a list reload formats two
// dates per row; one formatter per locale serves the whole run (main thread only).
UDateFormat *formatterFor(const QLocale &locale)
{
    // The cache owns the formatters; callers get a borrowed pointer and must not close it.
    static QHash<QString, std::shared_ptr<UDateFormat>> formatters;
    const QString name = locale.name();
    auto found = formatters.constFind(name);
    if (found != formatters.constEnd()) {
        return found->get();
    }
    UErrorCode status = U_ZERO_ERROR;
    // The time style comes first, the date style second; a null zone means ICU's default time
    // zone.
    UDateFormat *format = udat_open(UDAT_NONE, UDAT_MEDIUM, name.toUtf8().constData(), nullptr, -1,
                                    nullptr, -1, &status);
    if (U_FAILURE(status)) {
        if (format) {
            udat_close(format);
        }
        // A failure is not cached, so the next call for this locale tries again.
        return nullptr;
    }
    formatters.insert(name, std::shared_ptr<UDateFormat>(format, FormatCloser()));
    return format;
}

} // namespace

QString mediumDate(const QDateTime &moment)
{
    return mediumDate(moment, userLocale());
}

QString mediumDate(const QDateTime &moment, const QLocale &locale)
{
    if (!moment.isValid()) {
        return {};
    }
    UDateFormat *format = formatterFor(locale);
    if (!format) {
        return locale.toString(moment.toLocalTime().date(), QLocale::ShortFormat);
    }
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        udat_format(format, UDate(moment.toMSecsSinceEpoch()), buffer, 128, nullptr, &status);
    // ICU returns the full length needed even when the text did not fit. Exactly 128 characters
    // are fine without a terminator, because the length is passed on explicitly.
    if (U_FAILURE(status) || length > 128) {
        return locale.toString(moment.toLocalTime().date(), QLocale::ShortFormat);
    }
    return QString(reinterpret_cast<const QChar *>(buffer), length);
}

} // namespace quillory
