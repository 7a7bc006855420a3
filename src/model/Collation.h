#pragma once

#include <QCollator>
#include <QLocale>

namespace quillory {

// The user's locale for collation and dates. Under the C or POSIX locale Qt's collator ignores
// numeric mode and ICU formats dates oddly, so those fall back to US English.
QLocale userLocale();

// Case-insensitive comparison in the user's locale (titles in store order, group labels).
const QCollator &caseInsensitiveCollator();

// How a file browser compares names: case-insensitive, runs of digits compared as numbers.
const QCollator &finderCollator();

} // namespace quillory
