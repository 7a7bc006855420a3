#pragma once

#include "ExportError.h"
#include "model/Manuscript.h"
#include "model/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Turns a list of records, in the order given, into a CSV file or an XLSX workbook with the
// same sixteen columns and cell texts. Holds no state.
namespace quillory::ExcelExporter {

// A column put before the sixteen: its header, and one cell for each record in their order.
struct LeadingColumn
{
    QString header;
    QStringList cells;
};

// UTF-8 without byte-order mark, every field quoted, lines joined by a line feed with none
// after the last. The file is replaced whole or not at all.
Outcome exportCSV(const QList<Manuscript> &manuscripts, const QString &to);
Outcome exportCSV(const QList<Manuscript> &manuscripts, const QString &to,
                  const LeadingColumn &leading);

// One CSV line of the fields, each quoted and guarded against formulas as exportCSV writes it,
// with no line feed.
QString csvLine(const QStringList &fields);

// Writes the six package parts into a fresh temporary folder and packs it with zip. The
// destination is removed before packing; the temporary folder is removed whatever happens.
Outcome exportXLSX(const QList<Manuscript> &manuscripts, const QString &to);
Outcome exportXLSX(const QList<Manuscript> &manuscripts, const QString &to,
                   const LeadingColumn &leading);

// The worksheet part: a header row, one row per record. Texts are inline strings, dates are
// serial numbers under the date style of stylesXML, and the day count is a number.
QString sheetXML(const QList<Manuscript> &manuscripts,
                 const std::optional<LeadingColumn> &leading = std::nullopt);

// The styles part: its cell style 1 shows a number as a "yyyy-mm-dd" date.
QString stylesXML();

// Spreadsheet column letters of a 1-based column number: 1 is A, 26 is Z, 27 is AA.
QString columnName(qint64 n);

// The zip program exportXLSX runs; "/usr/bin/zip" unless a test replaced it. An empty path
// restores the default.
QString zipProgram();
void setZipProgramForTesting(const QString &path);

} // namespace quillory::ExcelExporter
