#pragma once

#include "ImportProgress.h"
#include "ImportTable.h"
#include "model/Result.h"

#include <QString>
#include <QStringList>

namespace quillory {

// A file chosen for import, looked at but not yet read: a workbook lists its sheets.
struct ImportSource
{
    QString path;
    bool workbook = false;
    QStringList sheets; // a workbook's sheet names; empty for CSV
    // What the preview tells about how the file was taken: a name that said otherwise.
    QStringList notices;
};

// Larger files are refused before they are read: a sheet of papers is a few hundred kilobytes.
inline constexpr qint64 importSizeLimit = qint64{20} * 1024 * 1024;

// Checks the file's size and kind, judged by what it holds rather than by its name: a zip is
// taken for a workbook, text for CSV; an old binary workbook, other binary data and a web page
// or XML are refused, and so is text named as a workbook that has no separator in its first
// line. Every error names the file and says nothing was changed.
Expected<ImportSource> openImportFile(const QString &path);

// The table of a CSV file, or of the sheet at `sheet` of a workbook. `progress`, when given,
// hears how far the read is and may stop it, which answers an error.
Expected<ImportTable> readImportTable(const ImportSource &source, qsizetype sheet = 0,
                                      ImportProgress *progress = nullptr);

} // namespace quillory
