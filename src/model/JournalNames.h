#pragma once

#include <QString>

namespace quillory {

// A journal's name as the duplicate-journal guard compares it: letters and digits in one case,
// without diacritics, punctuation as white space, and every run of white space as one space.
// "Journal of Glaciology." and "journal  of glaciology" give the same key.
QString journalComparisonKey(const QString &journal);

// Whether two journal names name the same journal by their comparison keys.
bool sameJournal(const QString &a, const QString &b);

} // namespace quillory
