#include "ImportFile.h"

#include "CsvReader.h"
#include "ImportLimits.h"
#include "XlsxReader.h"
#include "model/FileIO.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportFile)
};

Error refused(const QString &path, const QString &why)
{
    return Error{
        Texts::tr("“%1” can't be imported. %2 Nothing was changed.").arg(nativePath(path), why)};
}

// What a file holds, told by its first bytes.
enum class FileContent { workbook, oldWorkbook, markup, binary, text };

// Enough to tell text from binary data; a sheet's first line is far shorter.
constexpr qint64 sniffedBytes = qint64{64} * 1024;

bool isBinary(const QByteArray &head)
{
    // Text has no NUL and next to no control characters; Windows-1252 letters are above them.
    qsizetype controls = 0;
    for (const char c : head) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            return true;
        controls += (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
                    byte == 0x7F;
    }
    return controls * 100 > head.size();
}

// A web page or an XML document, as some programs write under a workbook's name.
bool isMarkup(const QByteArray &head)
{
    const QByteArray start = head.first(std::min<qsizetype>(head.size(), 256)).trimmed().toLower();
    const QByteArray text = start.startsWith("\xEF\xBB\xBF") ? start.mid(3).trimmed() : start;
    return text.startsWith("<?xml") || text.startsWith("<!doctype") || text.startsWith("<html") ||
           text.startsWith("<table");
}

FileContent contentOf(const QByteArray &head)
{
    if (head.startsWith(QByteArray("PK\x03\x04", 4)))
        return FileContent::workbook;
    if (head.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return FileContent::oldWorkbook;
    if (isBinary(head))
        return FileContent::binary;
    return isMarkup(head) ? FileContent::markup : FileContent::text;
}

bool isNamedAsWorkbook(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix.startsWith("xl"_L1);
}

// Text under a workbook's name is read as CSV only when its first line parts fields.
bool looksLikeCsv(const QByteArray &head)
{
    const qsizetype end = head.indexOf('\n');
    const QByteArray line = end < 0 ? head : head.first(end);
    return line.contains(',') || line.contains(';') || line.contains('\t');
}

QString notReadHere()
{
    return Texts::tr("It is not a format Quillory reads: save it from the spreadsheet program "
                     "as .xlsx or .csv, and import that.");
}

// Why the file is refused by its content, or none when it is read.
std::optional<QString> refusalOf(FileContent content, const QString &path, const QByteArray &head)
{
    switch (content) {
    case FileContent::oldWorkbook:
        return Texts::tr("It is a workbook in the old .xls format, which Quillory does not "
                         "read: save it from the spreadsheet program as .xlsx or .csv, and "
                         "import that.");
    case FileContent::markup:
    case FileContent::binary:
        return notReadHere();
    case FileContent::text:
        if (isNamedAsWorkbook(path) && !looksLikeCsv(head))
            return notReadHere();
        return std::nullopt;
    case FileContent::workbook:
        return std::nullopt;
    }
    return std::nullopt;
}

// The preview says how a file was taken when its name says otherwise.
QStringList nameNotices(FileContent content, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (content == FileContent::text && isNamedAsWorkbook(path))
        return {Texts::tr("“%1” holds text, not a workbook: it was read as CSV.").arg(name)};
    if (content == FileContent::workbook && !isNamedAsWorkbook(path))
        return {Texts::tr("“%1” is a workbook: it was read as one.").arg(name)};
    return {};
}

} // namespace

Expected<ImportSource> openImportFile(const QString &path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return refused(path, Texts::tr("The file can't be opened."));
    if (info.size() > importSizeLimit) {
        const QLocale locale;
        return refused(path, Texts::tr("It is %1, larger than the %2 an import reads.")
                                 .arg(locale.formattedDataSize(info.size()),
                                      locale.formattedDataSize(importSizeLimit)));
    }
    const QByteArray head = file.read(sniffedBytes);
    const FileContent content = contentOf(head);
    if (const std::optional<QString> refusal = refusalOf(content, path, head))
        return refused(path, *refusal);
    ImportSource source{path, content == FileContent::workbook, {}, nameNotices(content, path)};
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
    Expected<ImportTable> table = [&]() -> Expected<ImportTable> {
        if (source.workbook)
            return XlsxReader::readSheet(source.path, sheet, progress);
        const Expected<QByteArray> bytes = readWholeFile(source.path);
        if (!bytes)
            return bytes.error();
        return CsvReader::read(*bytes, progress);
    }();
    if (stopRequested(progress))
        return ImportLimits::cancelled();
    if (!table)
        return refused(source.path, table.errorMessage());
    table.value().notices = source.notices + table->notices;
    return table;
}

} // namespace quillory
