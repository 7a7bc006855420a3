// A CSV file is whatever the user picks: no bytes may crash the reader, and what it reads stays
// within a sheet's limits.

#include "FuzzCheck.h"
#include "import/CsvReader.h"
#include "import/ImportLimits.h"

#include <cstddef>
#include <cstdint>

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Expected<ImportTable> table = CsvReader::read(bytes);
    if (!table) {
        QUILLORY_FUZZ_CHECK(!table.errorMessage().isEmpty(), "a refusal without a message");
        return 0;
    }
    QUILLORY_FUZZ_CHECK(table->rows.size() < ImportLimits::maxRows, "more rows than a sheet");
    QUILLORY_FUZZ_CHECK(table->headers.size() <= ImportLimits::maxColumns,
                        "more columns than a sheet");
    for (const QStringList &row : table->rows) {
        QUILLORY_FUZZ_CHECK(row.size() <= ImportLimits::maxColumns, "more columns than a sheet");
        for (const QString &cell : row)
            QUILLORY_FUZZ_CHECK(cell.size() <= ImportLimits::maxCellLength, "a cell too long");
    }
    return 0;
}
