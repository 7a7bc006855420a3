#pragma once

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
// quote left open at the end is refused: the file was cut off.
Expected<ImportTable> parse(const QString &text, QChar separator);

// decode, sniffSeparator and parse together.
Expected<ImportTable> read(const QByteArray &bytes);

} // namespace quillory::CsvReader
