// A workbook is a zip of XML from anywhere: no bytes may crash or overflow the reader, and
// what it reads stays within a sheet's limits. Input that is no zip is taken for a sheet's XML.

#include "FuzzCheck.h"
#include "import/ImportLimits.h"
#include "import/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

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

bool addPart(QuaZip &zip, const QString &name, const QByteArray &bytes)
{
    QuaZipFile part(&zip);
    return part.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) &&
           part.write(bytes) == bytes.size();
}

// The bytes as they are when they are a zip; anything else is taken for a sheet's XML and
// packed into a workbook around it, so that the fuzzer also reaches the XML readers, which the
// checksums of a mutated zip keep it from.
bool writeInput(const QString &path, const QByteArray &bytes)
{
    if (bytes.startsWith("PK")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }
    QuaZip zip(path);
    const bool written =
        zip.open(QuaZip::mdCreate) &&
        addPart(zip, u"xl/workbook.xml"_s,
                "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets>"
                "</workbook>") &&
        addPart(zip, u"xl/_rels/workbook.xml.rels"_s,
                "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                "</Relationships>") &&
        addPart(zip, u"xl/worksheets/sheet1.xml"_s, bytes);
    zip.close();
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // QuaZip reads a path; one file, rewritten for each input.
    static QTemporaryDir folder;
    const QString path = folder.filePath(u"in.xlsx"_s);
    QFile::remove(path);
    if (!writeInput(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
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
