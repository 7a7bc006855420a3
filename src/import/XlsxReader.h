#pragma once

#include "ImportProgress.h"
#include "ImportTable.h"
#include "model/Result.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Reads the cells of an XLSX workbook as text, through QuaZip and QXmlStreamReader. Formula
// cells give the value the spreadsheet program stored with them; nothing is evaluated.
namespace quillory::XlsxReader {

// The names of the workbook's sheets, in the order the workbook lists them.
Expected<QStringList> sheetNames(const QString &path);

// The sheet at `index` of sheetNames: its first row is the header. Shared and inline strings,
// numbers and booleans as text; numbers under a date format as "yyyy-MM-dd". Within a sheet's
// limits (see ImportLimits): a cell beyond them is refused, a longer text is cut and named in
// the table's notices, and all parts together unpack to no more than the import's budget.
// `progress`, when given, hears how far the sheet is read and may stop the read.
Expected<ImportTable> readSheet(const QString &path, qsizetype index,
                                ImportProgress *progress = nullptr);

// The day a date serial number stands for (days since 1899-12-30, or since 1904-01-01 in a
// workbook that counts from 1904); invalid outside the years 1900 to 9999.
QDate dateOfSerial(double serial, bool from1904 = false);

// Whether a number format shows a date: built-in ids 14 to 22 and 45 to 47, or a format code
// with a day, month or year outside its quoted and bracketed parts.
bool isDateFormat(int id, const QString &code);

} // namespace quillory::XlsxReader
