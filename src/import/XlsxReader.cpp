#include "XlsxReader.h"

#include "ImportLimits.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace quillory::XlsxReader {

namespace {

// The texts of this file the user reads, under the context they are looked up in.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(XlsxReader)
};

// The workbook's package, opened, and what every read of it shares.
struct Package
{
    Package(const QString &path, ImportProgress *progress) : zip(path), progress(progress) {}
    QuaZip zip;
    ImportProgress *progress;
    qint64 unpacked = 0; // bytes inflated so far, of all parts together
};

Error tooLarge()
{
    return Error{Texts::tr("It unpacks to more than %1, too large to be a list of papers.")
                     .arg(QLocale().formattedDataSize(ImportLimits::unpackBudget))};
}

// The part's bytes as they are inflated, counted against the package's budget: the sizes the
// archive declares are not trusted.
Expected<QByteArray> readPart(Package &package, const QString &name)
{
    if (!package.zip.setCurrentFile(name))
        return Error{Texts::tr("It is not a workbook: it holds no “%1”.").arg(name)};
    QuaZipFile part(&package.zip);
    if (!part.open(QIODevice::ReadOnly))
        return Error{Texts::tr("Its part “%1” can't be read.").arg(name)};
    QByteArray bytes;
    std::array<char, std::size_t{64} * 1024> chunk;
    qint64 got = 0;
    while ((got = part.read(chunk.data(), qint64(chunk.size()))) > 0) {
        package.unpacked += got;
        if (package.unpacked > ImportLimits::unpackBudget)
            return tooLarge();
        if (stopRequested(package.progress))
            return ImportLimits::cancelled();
        bytes.append(chunk.data(), got);
    }
    part.close();
    if (got < 0 || part.getZipError() != UNZ_OK)
        return Error{Texts::tr("Its part “%1” is damaged.").arg(name)};
    return bytes;
}

Error damaged(const QString &part)
{
    return Error{Texts::tr("Its part “%1” is not well-formed XML.").arg(part)};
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

// `part` after `into`, as far as one character past a cell's limit: enough to tell a text that
// is too long, never a copy of all of it.
void appendLimited(QString &into, QStringView part)
{
    const qsizetype room = ImportLimits::maxCellLength + 1 - into.size();
    if (room > 0)
        into += part.left(room);
}

// The text of the element the reader is on, unescaped, no longer than appendLimited lets it
// be; leaves the reader on the element's end. Read piece by piece: readElementText would copy
// a text of any size once more.
QString elementText(QXmlStreamReader &reader)
{
    // Each "_xHHHH_" escape of seven characters stands for one.
    constexpr qsizetype rawLimit = 7 * (ImportLimits::maxCellLength + 1);
    QString raw;
    for (int depth = 1; depth > 0 && !reader.atEnd();) {
        reader.readNext();
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
        else if (reader.isCharacters() && raw.size() < rawLimit)
            raw += reader.text().left(rawLimit - raw.size());
    }
    QString text;
    appendLimited(text, unescaped(raw));
    return text;
}

// The shared strings, each cut to a cell's limit, and which of them were cut.
struct SharedStrings
{
    QStringList texts;
    QList<bool> cut;
};

void endSharedString(SharedStrings &strings)
{
    bool cut = false;
    strings.texts.last() = ImportLimits::limitedCell(strings.texts.last(), &cut);
    strings.cut.append(cut);
}

// Every text run of each <si>, joined; phonetic hints (<rPh>) are left out.
Expected<SharedStrings> sharedStrings(const QByteArray &xml, const ImportProgress *progress)
{
    SharedStrings strings;
    QXmlStreamReader reader(xml);
    int phonetic = 0;
    bool open = false; // an <si> within another is taken for the end of the outer one
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == "si"_L1 && !open) {
            if (strings.texts.size() % ImportLimits::progressInterval == 0 &&
                stopRequested(progress))
                return ImportLimits::cancelled();
            if (strings.texts.size() == ImportLimits::maxCells)
                return ImportLimits::tooManyCells();
            strings.texts.append(QString());
            open = true;
        } else if (reader.isEndElement() && reader.name() == "si"_L1 && open) {
            endSharedString(strings);
            open = false;
        } else if (reader.isStartElement() && reader.name() == "rPh"_L1) {
            ++phonetic;
        } else if (reader.isEndElement() && reader.name() == "rPh"_L1) {
            --phonetic;
        } else if (reader.isStartElement() && reader.name() == "t"_L1 && !phonetic && open) {
            appendLimited(strings.texts.last(), elementText(reader));
        }
    }
    if (reader.hasError() || open)
        return damaged(u"xl/sharedStrings.xml"_s);
    return strings;
}

// For each cell style (<cellXfs>), whether it shows a date.
Expected<QList<bool>> dateStyles(const QByteArray &xml)
{
    // Whether each custom format shows a date, decided once: many styles may name one format.
    QHash<int, bool> customDates;
    QList<bool> styles;
    QXmlStreamReader reader(xml);
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == "numFmt"_L1) {
            const auto a = reader.attributes();
            const int id = a.value("numFmtId"_L1).toInt();
            customDates.insert(id, isDateFormat(id, a.value("formatCode"_L1).toString()));
        } else if (reader.name() == "cellXfs"_L1) {
            inCellXfs = reader.isStartElement();
        } else if (inCellXfs && reader.isStartElement() && reader.name() == "xf"_L1) {
            const int id = reader.attributes().value("numFmtId"_L1).toInt();
            styles.append(customDates.value(id, isDateFormat(id, QString())));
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
    SharedStrings shared;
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

// The cell's text, no longer than a cell's limit; `cut` says whether it was longer.
QString cellText(const RawCell &cell, const CellContext &context, bool *cut)
{
    *cut = false;
    if (cell.type == "s"_L1) {
        const qsizetype index = cell.value.toLongLong();
        if (index < 0 || index >= context.shared.texts.size())
            return QString();
        *cut = context.shared.cut.at(index);
        return context.shared.texts.at(index); // shared, never copied: a text may be huge
    }
    if (cell.type == "inlineStr"_L1)
        return ImportLimits::limitedCell(cell.inline_, cut);
    if (cell.type == "b"_L1)
        return cell.value == "1"_L1 ? u"TRUE"_s : u"FALSE"_s;
    if (cell.type == "str"_L1 || cell.type == "e"_L1 || cell.type == "d"_L1)
        return ImportLimits::limitedCell(cell.value, cut);
    const bool date = cell.style >= 0 && cell.style < context.dateStyles.size() &&
                      context.dateStyles.at(cell.style);
    if (date) {
        bool ok = false;
        const QDate day = dateOfSerial(cell.value.toDouble(&ok), context.from1904);
        if (ok && day.isValid())
            return day.toString(Qt::ISODate);
    }
    return ImportLimits::limitedCell(numberText(cell.value), cut);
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
            cell.value = elementText(reader);
        else if (reader.name() == "t"_L1)
            appendLimited(cell.inline_, elementText(reader));
        else if (reader.name() == "rPh"_L1)
            reader.skipCurrentElement();
    }
    return cell;
}

// Reads the <row> and <c> elements of a sheet into rows of text, within a sheet's limits.
class SheetParser
{
public:
    SheetParser(const QByteArray &xml, const CellContext &context, ImportProgress *progress)
        : m_reader(xml), m_size(xml.size()), m_context(context), m_progress(progress)
    {}

    // The rows, blank ones left out, or why the sheet can't be read.
    Expected<QList<QStringList>> run(const QString &part)
    {
        while (!m_reader.atEnd() && !m_failure) {
            m_reader.readNext();
            if (m_reader.isStartElement() && m_reader.name() == "row"_L1)
                startRow();
            else if (m_reader.isStartElement() && m_reader.name() == "c"_L1 && !m_rows.isEmpty())
                readCellInto(m_rows.last());
        }
        if (m_failure)
            return *m_failure;
        if (m_reader.hasError())
            return damaged(part);
        dropBlankRows();
        return std::move(m_rows);
    }

    ImportLimits::CutCells cutCells;
    QList<qsizetype> rowNumbers; // the sheet's number of each row, from 1

private:
    static bool isBlank(const QStringList &row)
    {
        return std::all_of(row.cbegin(), row.cend(),
                           [](const QString &cell) { return cell.trimmed().isEmpty(); });
    }

    // In one pass, the numbers of the rows kept alongside them: a sheet may hold a million
    // blank rows.
    void dropBlankRows()
    {
        qsizetype kept = 0;
        for (qsizetype row = 0; row < m_rows.size(); ++row) {
            if (isBlank(m_rows.at(row)))
                continue;
            if (kept != row) {
                m_rows[kept] = std::move(m_rows[row]);
                rowNumbers[kept] = rowNumbers.at(row);
            }
            ++kept;
        }
        m_rows.resize(kept);
        rowNumbers.resize(kept);
    }

    void startRow()
    {
        const auto number = m_reader.attributes().value("r"_L1);
        if (m_rows.size() == ImportLimits::maxRows || number.size() > 7 ||
            number.toLongLong() > ImportLimits::maxRows) {
            m_failure = ImportLimits::tooManyRows();
            return;
        }
        // Rows left empty are not written at all: the next row says its number. One without
        // it, or out of order, follows the last.
        const qsizetype last = rowNumbers.isEmpty() ? 0 : rowNumbers.last();
        const qsizetype given = number.toLongLong();
        rowNumbers.append(given > last ? given : last + 1);
        m_rows.append(QStringList());
    }

    void readCellInto(QStringList &row)
    {
        if (++m_cellsRead % ImportLimits::progressInterval == 0 && !goOn())
            return;
        // Copied once: each call of attributes() copies them all.
        const QXmlStreamAttributes attributes = m_reader.attributes();
        const std::optional<qsizetype> column = columnOf(attributes.value("r"_L1), row.size());
        if (!column)
            return;
        bool cut = false;
        QString text = cellText(readCell(m_reader, attributes), m_context, &cut);
        if (cut)
            cutCells.add(rowNumbers.last() - 1, *column);
        putCell(row, *column, std::move(text));
    }

    // The zero-based column of a reference such as "AB12", checked against the sheet's limits;
    // `next` where it names none.
    std::optional<qsizetype> columnOf(QStringView reference, qsizetype next)
    {
        qsizetype letters = 0;
        while (letters < reference.size() && reference[letters] >= u'A' &&
               reference[letters] <= u'Z')
            ++letters;
        const QStringView digits = reference.mid(letters);
        if (letters > 3) {
            m_failure = Error{Texts::tr("It names a cell “%1”, which no sheet has: the workbook "
                                        "is damaged.")
                                  .arg(reference.left(20))};
        } else if (digits.size() > 7 || digits.toLongLong() > ImportLimits::maxRows) {
            m_failure = ImportLimits::tooManyRows();
        } else {
            const qsizetype column =
                letters ? *ImportLimits::columnOfLetters(reference.left(letters)) : next;
            if (column < ImportLimits::maxColumns)
                return column;
            m_failure = ImportLimits::tooManyColumns();
        }
        return std::nullopt;
    }

    // A blank cell past the row's end adds nothing; a cell further on pads the row to it.
    void putCell(QStringList &row, qsizetype column, QString text)
    {
        if (column >= row.size() && text.isEmpty())
            return;
        if (column >= row.size()) {
            m_cells += column + 1 - row.size();
            if (m_cells > ImportLimits::maxCells) {
                m_failure = ImportLimits::tooManyCells();
                return;
            }
            row.resize(column + 1);
        }
        row[column] = std::move(text);
    }

    bool goOn()
    {
        if (m_progress)
            m_progress->report(m_reader.characterOffset(), m_size);
        if (stopRequested(m_progress))
            m_failure = ImportLimits::cancelled();
        return !m_failure;
    }

    QXmlStreamReader m_reader;
    qint64 m_size;
    const CellContext &m_context;
    ImportProgress *m_progress;
    QList<QStringList> m_rows;
    qsizetype m_cells = 0;
    qsizetype m_cellsRead = 0;
    std::optional<Error> m_failure;
};

Outcome openPackage(Package &package, WorkbookParts &workbook, QHash<QString, QString> &targets)
{
    if (!package.zip.open(QuaZip::mdUnzip))
        return Error{Texts::tr("It is damaged or not a zip archive.")};
    // Other programs' documents are zip archives too: say what to do with one.
    if (!package.zip.setCurrentFile(u"xl/workbook.xml"_s)) {
        return Error{Texts::tr("It is a zip archive but not a workbook Quillory reads: save it "
                               "from the spreadsheet program as .xlsx or .csv, and import that.")};
    }
    Expected<QByteArray> xml = readPart(package, u"xl/workbook.xml"_s);
    if (!xml)
        return xml.error();
    Expected<WorkbookParts> parts = workbookParts(*xml);
    if (!parts)
        return parts.error();
    if (parts->sheets.isEmpty())
        return Error{Texts::tr("The workbook holds no sheet.")};
    workbook = std::move(parts).value();
    const Expected<QByteArray> rels = readPart(package, u"xl/_rels/workbook.xml.rels"_s);
    if (!rels)
        return rels.error();
    targets = relationshipTargets(*rels);
    return Outcome::success();
}

Expected<CellContext> cellContext(Package &package, const WorkbookParts &workbook)
{
    CellContext context;
    context.from1904 = workbook.from1904;
    // Both parts are optional: a workbook of inline strings and plain numbers needs neither.
    if (package.zip.setCurrentFile(u"xl/sharedStrings.xml"_s)) {
        const Expected<QByteArray> xml = readPart(package, u"xl/sharedStrings.xml"_s);
        Expected<SharedStrings> strings = xml ? sharedStrings(*xml, package.progress) : xml.error();
        if (!strings)
            return strings.error();
        context.shared = std::move(strings).value();
    }
    if (package.zip.setCurrentFile(u"xl/styles.xml"_s)) {
        const Expected<QByteArray> xml = readPart(package, u"xl/styles.xml"_s);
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
    Package package(path, nullptr);
    WorkbookParts workbook;
    QHash<QString, QString> targets;
    if (const Outcome opened = openPackage(package, workbook, targets); !opened)
        return opened.error();
    QStringList names;
    for (const SheetEntry &sheet : std::as_const(workbook.sheets))
        names.append(sheet.name);
    return names;
}

Expected<ImportTable> readSheet(const QString &path, qsizetype index, ImportProgress *progress)
{
    Package package(path, progress);
    WorkbookParts workbook;
    QHash<QString, QString> targets;
    if (const Outcome opened = openPackage(package, workbook, targets); !opened)
        return opened.error();
    if (index < 0 || index >= workbook.sheets.size())
        return Error{Texts::tr("The workbook has no such sheet.")};
    const QString part = targets.value(workbook.sheets.at(index).relationship);
    if (part.isEmpty())
        return Error{Texts::tr("The workbook does not say where its sheet is.")};
    Expected<CellContext> context = cellContext(package, workbook);
    if (!context)
        return context.error();
    const Expected<QByteArray> xml = readPart(package, part);
    if (!xml)
        return xml.error();
    SheetParser parser(*xml, *context, progress);
    Expected<QList<QStringList>> rows = parser.run(part);
    if (!rows)
        return rows.error();
    if (rows->isEmpty())
        return Error{Texts::tr("The sheet holds no rows.")};
    ImportTable table;
    table.rows = std::move(rows).value();
    table.headers = table.rows.takeFirst();
    table.rowNumbers = std::move(parser.rowNumbers);
    table.rowNumbers.removeFirst();
    table.notices = parser.cutCells.notices();
    return table;
}

} // namespace quillory::XlsxReader
