// A workbook is a zip of XML from anywhere: no bytes may crash or overflow the reader, and
// what it reads stays within a sheet's limits.

#include "FuzzCheck.h"
#include "import/ImportLimits.h"
#include "import/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace quillory;
using namespace Qt::StringLiterals;

namespace {

void checkTable(const ImportTable &table)
{
    QUILLORY_FUZZ_CHECK(table.rows.size() < ImportLimits::maxRows, "more rows than a sheet");
    QUILLORY_FUZZ_CHECK(table.headers.size() <= ImportLimits::maxColumns,
                        "more columns than a sheet");
    for (const QString &cell : table.headers)
        QUILLORY_FUZZ_CHECK(cell.size() <= ImportLimits::maxCellLength, "a header too long");
    for (const QStringList &row : table.rows) {
        QUILLORY_FUZZ_CHECK(row.size() <= ImportLimits::maxColumns, "more columns than a sheet");
        for (const QString &cell : row)
            QUILLORY_FUZZ_CHECK(cell.size() <= ImportLimits::maxCellLength, "a cell too long");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // QuaZip reads a path; one file, rewritten for each input.
    static QTemporaryDir folder;
    const QString path = folder.filePath(u"in.xlsx"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    const Expected<QStringList> names = XlsxReader::sheetNames(path);
    if (!names) {
        QUILLORY_FUZZ_CHECK(!names.errorMessage().isEmpty(), "a refusal without a message");
        return 0;
    }
    for (qsizetype sheet = 0; sheet < std::min<qsizetype>(names->size(), 2); ++sheet) {
        const Expected<ImportTable> table = XlsxReader::readSheet(path, sheet);
        if (table)
            checkTable(*table);
        else
            QUILLORY_FUZZ_CHECK(!table.errorMessage().isEmpty(), "a refusal without a message");
    }
    return 0;
}
