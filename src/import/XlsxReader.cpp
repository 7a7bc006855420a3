#include "XlsxReader.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace quillory::XlsxReader {

namespace {

QString translate(const char *text)
{
    return QCoreApplication::translate("XlsxReader", text);
}

// A sheet of papers unpacks to a few megabytes; a part far larger is a damaged or hostile file
// that would fill the memory.
constexpr qint64 partSizeLimit = 200 * 1024 * 1024;

Expected<QByteArray> readPart(QuaZip &zip, const QString &name)
{
    if (!zip.setCurrentFile(name))
        return Error{translate("It is not a workbook: it holds no “%1”.").arg(name)};
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(partSizeLimit))
        return Error{translate("Its part “%1” is too large to be read.").arg(name)};
    QuaZipFile part(&zip);
    if (!part.open(QIODevice::ReadOnly))
        return Error{translate("Its part “%1” can't be read.").arg(name)};
    QByteArray bytes = part.readAll();
    part.close();
    if (part.getZipError() != UNZ_OK)
        return Error{translate("Its part “%1” is damaged.").arg(name)};
    return bytes;
}

Error damaged(const QString &part)
{
    return Error{translate("Its part “%1” is not well-formed XML.").arg(part)};
}

// Decodes the "_xHHHH_" escapes a workbook spells characters with that XML cannot hold.
QString unescaped(const QString &text)
{
    if (!text.contains(u"_x"))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Every text run of each <si>, joined; phonetic hints (<rPh>) are left out.
Expected<QStringList> sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    int phonetic = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == "si"_L1)
            strings.append(QString());
        else if (reader.isStartElement() && reader.name() == "rPh"_L1)
            ++phonetic;
        else if (reader.isEndElement() && reader.name() == "rPh"_L1)
            --phonetic;
        else if (reader.isStartElement() && reader.name() == "t"_L1 && !phonetic &&
                 !strings.isEmpty())
            strings.last() += unescaped(reader.readElementText());
    }
    if (reader.hasError())
        return damaged(u"xl/sharedStrings.xml"_s);
    return strings;
}

// For each cell style (<cellXfs>), whether it shows a date.
Expected<QList<bool>> dateStyles(const QByteArray &xml)
{
    QHash<int, QString> codes;
    QList<bool> styles;
    QXmlStreamReader reader(xml);
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == "numFmt"_L1) {
            const auto a = reader.attributes();
            codes.insert(a.value("numFmtId"_L1).toInt(), a.value("formatCode"_L1).toString());
        } else if (reader.name() == "cellXfs"_L1) {
            inCellXfs = reader.isStartElement();
        } else if (inCellXfs && reader.isStartElement() && reader.name() == "xf"_L1) {
            const int id = reader.attributes().value("numFmtId"_L1).toInt();
            styles.append(isDateFormat(id, codes.value(id)));
        }
    }
    if (reader.hasError())
        return damaged(u"xl/styles.xml"_s);
    return styles;
}

struct SheetEntry
{
    QString name;
    QString relationship;
};

struct WorkbookParts
{
    QList<SheetEntry> sheets;
    bool from1904 = false;
};

Expected<WorkbookParts> workbookParts(const QByteArray &xml)
{
    WorkbookParts parts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto a = reader.attributes();
        if (reader.name() == "sheet"_L1) {
            QString id;
            for (const QXmlStreamAttribute &attribute : a) {
                if (attribute.name() == "id"_L1)
                    id = attribute.value().toString();
            }
            parts.sheets.append({a.value("name"_L1).toString(), id});
        } else if (reader.name() == "workbookPr"_L1) {
            const auto date1904 = a.value("date1904"_L1);
            parts.from1904 = date1904 == "1"_L1 || date1904 == "true"_L1;
        }
    }
    if (reader.hasError())
        return damaged(u"xl/workbook.xml"_s);
    return parts;
}

// The part each relationship of the workbook names, as a path inside the package.
QHash<QString, QString> relationshipTargets(const QByteArray &xml)
{
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == "Relationship"_L1) {
            const auto a = reader.attributes();
            QString target = a.value("Target"_L1).toString();
            target = target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target;
            targets.insert(a.value("Id"_L1).toString(), target);
        }
    }
    return targets;
}

// Zero-based column of a cell reference such as "AB12"; none without letters.
std::optional<qsizetype> columnOf(QStringView reference)
{
    qsizetype column = 0;
    qsizetype letters = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        ++letters;
    }
    if (!letters)
        return std::nullopt;
    return column - 1;
}

QString numberText(const QString &raw)
{
    bool ok = false;
    const double value = raw.toDouble(&ok);
    if (!ok)
        return raw;
    if (std::floor(value) == value && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace

QDate dateOfSerial(double serial, bool from1904)
{
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465)
        return {};
    const QDate base = from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    return base.addDays(qint64(std::floor(serial)));
}

bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    bool quoted = false;
    int bracket = 0;
    bool sawMonth = false;
    bool sawTime = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown as it is
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            bracket = std::max(0, bracket - 1);
        } else if (!bracket) {
            if (c == u'd' || c == u'y')
                return true;
            sawMonth |= c == u'm';
            sawTime |= c == u'h' || c == u's';
        }
    }
    return sawMonth && !sawTime;
}

namespace {

// What the cell texts of one sheet need from the rest of the workbook.
struct CellContext
{
    QStringList shared;
    QList<bool> dateStyles;
    bool from1904 = false;
};

struct RawCell
{
    QString type;
    int style = 0;
    QString value;   // <v>: the value, or a formula's cached result
    QString inline_; // <is>: an inline string's runs
};

QString cellText(const RawCell &cell, const CellContext &context)
{
    if (cell.type == "s"_L1) {
        const qsizetype index = cell.value.toLongLong();
        return index >= 0 && index < context.shared.size() ? context.shared.at(index) : QString();
    }
    if (cell.type == "inlineStr"_L1)
        return cell.inline_;
    if (cell.type == "b"_L1)
        return cell.value == "1"_L1 ? u"TRUE"_s : u"FALSE"_s;
    if (cell.type == "str"_L1 || cell.type == "e"_L1 || cell.type == "d"_L1)
        return unescaped(cell.value);
    const bool date = cell.style >= 0 && cell.style < context.dateStyles.size() &&
                      context.dateStyles.at(cell.style);
    if (date) {
        bool ok = false;
        const QDate day = dateOfSerial(cell.value.toDouble(&ok), context.from1904);
        if (ok && day.isValid())
            return day.toString(Qt::ISODate);
    }
    return numberText(cell.value);
}

// Reads one <c> element, the reader on its start; leaves it on its end.
RawCell readCell(QXmlStreamReader &reader, const QXmlStreamAttributes &attributes)
{
    RawCell cell;
    cell.type = attributes.value("t"_L1).toString();
    cell.style = attributes.value("s"_L1).toInt();
    // <f> (the formula) is passed over: its cached result is in <v>.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == "c"_L1)
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == "v"_L1)
            cell.value = reader.readElementText();
        else if (reader.name() == "t"_L1)
            cell.inline_ += unescaped(reader.readElementText());
        else if (reader.name() == "rPh"_L1)
            reader.skipCurrentElement();
    }
    return cell;
}

void putCell(QStringList &row, QStringView reference, QString text)
{
    const qsizetype column = columnOf(reference).value_or(row.size());
    while (row.size() <= column)
        row.append(QString());
    row[column] = std::move(text);
}

bool isBlank(const QStringList &row)
{
    return std::all_of(row.cbegin(), row.cend(),
                       [](const QString &cell) { return cell.trimmed().isEmpty(); });
}

Expected<QList<QStringList>> sheetRows(const QByteArray &xml, const CellContext &context,
                                       const QString &part)
{
    QList<QStringList> rows;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == "row"_L1) {
            rows.append(QStringList());
        } else if (reader.isStartElement() && reader.name() == "c"_L1 && !rows.isEmpty()) {
            // Copied once: each call of attributes() copies them all.
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString reference = attributes.value("r"_L1).toString();
            putCell(rows.last(), reference, cellText(readCell(reader, attributes), context));
        }
    }
    if (reader.hasError())
        return damaged(part);
    rows.removeIf(isBlank);
    return rows;
}

// The workbook's package, opened, and the parts every sheet needs.
struct Package
{
    explicit Package(const QString &path) : zip(path) {}
    QuaZip zip;
    WorkbookParts workbook;
    QHash<QString, QString> targets;
};

Outcome openPackage(Package &package)
{
    if (!package.zip.open(QuaZip::mdUnzip))
        return Error{translate("It is damaged or not a zip archive.")};
    Expected<QByteArray> workbook = readPart(package.zip, u"xl/workbook.xml"_s);
    if (!workbook)
        return workbook.error();
    Expected<WorkbookParts> parts = workbookParts(*workbook);
    if (!parts)
        return parts.error();
    if (parts->sheets.isEmpty())
        return Error{translate("The workbook holds no sheet.")};
    package.workbook = std::move(parts).value();
    const Expected<QByteArray> rels = readPart(package.zip, u"xl/_rels/workbook.xml.rels"_s);
    if (!rels)
        return rels.error();
    package.targets = relationshipTargets(*rels);
    return Outcome::success();
}

Expected<CellContext> cellContext(Package &package)
{
    CellContext context;
    context.from1904 = package.workbook.from1904;
    // Both parts are optional: a workbook of inline strings and plain numbers needs neither.
    if (package.zip.setCurrentFile(u"xl/sharedStrings.xml"_s)) {
        const Expected<QByteArray> xml = readPart(package.zip, u"xl/sharedStrings.xml"_s);
        Expected<QStringList> strings = xml ? sharedStrings(*xml) : xml.error();
        if (!strings)
            return strings.error();
        context.shared = std::move(strings).value();
    }
    if (package.zip.setCurrentFile(u"xl/styles.xml"_s)) {
        const Expected<QByteArray> xml = readPart(package.zip, u"xl/styles.xml"_s);
        Expected<QList<bool>> styles = xml ? dateStyles(*xml) : xml.error();
        if (!styles)
            return styles.error();
        context.dateStyles = std::move(styles).value();
    }
    return context;
}

} // namespace

Expected<QStringList> sheetNames(const QString &path)
{
    Package package(path);
    if (const Outcome opened = openPackage(package); !opened)
        return opened.error();
    QStringList names;
    for (const SheetEntry &sheet : std::as_const(package.workbook.sheets))
        names.append(sheet.name);
    return names;
}

Expected<ImportTable> readSheet(const QString &path, qsizetype index)
{
    Package package(path);
    if (const Outcome opened = openPackage(package); !opened)
        return opened.error();
    if (index < 0 || index >= package.workbook.sheets.size())
        return Error{translate("The workbook has no such sheet.")};
    const QString part = package.targets.value(package.workbook.sheets.at(index).relationship);
    if (part.isEmpty())
        return Error{translate("The workbook does not say where its sheet is.")};
    Expected<CellContext> context = cellContext(package);
    if (!context)
        return context.error();
    const Expected<QByteArray> xml = readPart(package.zip, part);
    if (!xml)
        return xml.error();
    Expected<QList<QStringList>> rows = sheetRows(*xml, *context, part);
    if (!rows)
        return rows.error();
    if (rows->isEmpty())
        return Error{translate("The sheet holds no rows.")};
    ImportTable table;
    table.rows = std::move(rows).value();
    table.headers = table.rows.takeFirst();
    return table;
}

} // namespace quillory::XlsxReader
