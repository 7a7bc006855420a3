#pragma once

#include "ImportProgress.h"
#include "ImportTable.h"
#include "model/Result.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace quillory::CsvReader {

// Text of a CSV file's bytes: UTF-8 with or without a byte-order mark; bytes that are not
// UTF-8 are read as Windows-1252, as spreadsheet programs on Windows write them.
QString decode(const QByteArray &bytes);

// The separator the first line uses most outside quotes: comma, semicolon or tab.
QChar sniffSeparator(QStringView text);

// Fields as RFC 4180 quotes them; blank lines are dropped, the first row is the header. A
// quote left open at the end is refused: the file was cut off. A field the CSV export guarded
// against formulas loses its apostrophe. Within a sheet's limits (see ImportLimits): more
// columns, rows or cells are refused, a longer field is cut and named in the table's notices.
// `progress`, when given, hears how many characters are read and may stop the read.
Expected<ImportTable> parse(const QString &text, QChar separator,
                            ImportProgress *progress = nullptr);

// decode, sniffSeparator and parse together.
Expected<ImportTable> read(const QByteArray &bytes, ImportProgress *progress = nullptr);

} // namespace quillory::CsvReader
