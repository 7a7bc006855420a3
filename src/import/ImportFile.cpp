/*
 * Opens a file chosen for import and reads a table from it, in two steps. openImportFile checks
 * the file and answers an ImportSource, which readImportTable then uses to pick the workbook or
 * the CSV reader. Both word their refusals through refused, except for a cancelled read.
 */
#include "ImportFile.h"

#include "CsvReader.h"
#include "ImportLimits.h"
#include "XlsxReader.h"
#include "model/FileIO.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

Error refused(const QString &path, const QString &why)
{
    // Both values go in with one arg call, so a "%2" inside the path is not taken for a
    // placeholder.
    return Error{
        QCoreApplication::translate("ImportFile", "“%1” can't be imported. %2 Nothing was changed.")
            .arg(nativePath(path), why)};
}

// Goes by the first four bytes, not by the file's extension. A file that is shorter or can't be
// opened counts as no zip.
bool startsAsZip(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("PK\x03\x04", 4);
}

} // namespace

Expected<ImportSource> openImportFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        return refused(path,
                       QCoreApplication::translate("ImportFile", "The file can't be opened."));
    }
    // Tested before any content is read; a file of exactly the limit passes.
    if (info.size() > importSizeLimit) {
        const QLocale locale;
        return refused(path, QCoreApplication::translate(
                                 "ImportFile", "It is %1, larger than the %2 an import reads.")
                                 .arg(locale.formattedDataSize(info.size()),
                                      locale.formattedDataSize(importSizeLimit)));
    }
    ImportSource source{path, startsAsZip(path), {}};
    if (!source.workbook)
        return source;
    Expected<QStringList> sheets = XlsxReader::sheetNames(path);
    if (!sheets)
        return refused(path, sheets.errorMessage());
    source.sheets = std::move(sheets).value();
    return source;
}

Expected<ImportTable> readImportTable(const ImportSource &source, qsizetype sheet,
                                      ImportProgress *progress)
{
    // Gathers the errors of both readers in one place, so the checks below serve workbooks and CSV
    // alike.
    Expected<ImportTable> table = [&]() -> Expected<ImportTable> {
        if (source.workbook)
            return XlsxReader::readSheet(source.path, sheet, progress);
        const Expected<QByteArray> bytes = readWholeFile(source.path);
        if (!bytes)
            return bytes.error();
        return CsvReader::read(*bytes, progress);
    }();
    // Asked before the table's own error, so a stopped read answers the plain cancelled message
    // and not one that says the file can't be imported.
    if (stopRequested(progress))
        return ImportLimits::cancelled();
    if (!table)
        return refused(source.path, table.errorMessage());
    return table;
}

} // namespace quillory
