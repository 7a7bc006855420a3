#pragma once

#include <QString>

// Spreadsheet programs evaluate a CSV field that begins like a formula ("=HYPERLINK(…)",
// "+1+1", "@SUM(1,1)"): the CSV writers put an apostrophe before such a field, which the
// programs show as text, and the CSV import takes it off again.
namespace quillory::CsvFormulaGuard {

// The field with an apostrophe before it when it begins with "=", "+", "-", "@", a tab or a
// carriage return, after any apostrophes: a field that already begins "'=" gets a second one,
// so that unguarded(guarded(field)) is always the field.
QString guarded(const QString &field);

// The field without the apostrophe guarded put before it.
QString unguarded(const QString &field);

} // namespace quillory::CsvFormulaGuard
