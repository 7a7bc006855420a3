#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace quillory {

// The medium date style without time in the local time zone: "Dec 15, 2026" in US English,
// "15 Dec 2026" in British English. Empty for an invalid moment.
QString mediumDate(const QDateTime &moment);
QString mediumDate(const QDateTime &moment, const QLocale &locale);

} // namespace quillory
