#include "ExcelExporter.h"

#include "ExportColumns.h"
#include "model/Clock.h"

using namespace Qt::StringLiterals;

namespace quillory::ExcelExporter {

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

// "_x" + four hex digits + "_" is how a workbook spells a character it cannot hold, so a
// reader would decode such text unless its underscore is escaped.
bool startsEscapeSequence(QStringView text, qsizetype at)
{
    // The sequence takes seven characters, from at to at + 6. The length test has to come first,
    // because the two tests after it index that far.
    if (at + 7 > text.size() || text[at + 1] != u'x' || text[at + 6] != u'_')
        return false;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        if (!isHexDigit(text[i]))
            return false;
    }
    return true;
}

// Characters XML 1.0 does not allow in a document at all; a workbook holding one is refused
// by spreadsheet programs.
bool isForbiddenInXml(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// Writes a character as "_xHHHH_": 0x0B becomes "_x000B_". An underscore is 0x5F, so a literal
// "_x0041_" goes out as "_x005F_x0041_" and is read back as the text it was.
void appendCodeEscape(QString &out, char16_t c)
{
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    const char16_t text[7] = {
        u'_',         u'x', hex[(c >> 12) & 0xF], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF],
        hex[c & 0xF], u'_'};
    // The array has no terminating zero, so the length is given.
    out.append(reinterpret_cast<const QChar *>(text), 7);
}

bool needsEscape(QStringView text, qsizetype at)
{
    const char16_t c = text[at].unicode();
    switch (c) {
    case u'&':
    case u'<':
    case u'>':
    case u'"':
    case u'\'':
        return true;
    case u'_':
        return startsEscapeSequence(text, at);
    default:
        return isForbiddenInXml(c);
    }
}

void appendEscape(QString &out, char16_t c)
{
    switch (c) {
    case u'&':
        out += u"&amp;";
        break;
    case u'<':
        out += u"&lt;";
        break;
    case u'>':
        out += u"&gt;";
        break;
    case u'"':
        out += u"&quot;";
        break;
    case u'\'':
        out += u"&apos;";
        break;
    // needsEscape lets two kinds through to here: an underscore that starts a sequence, and a
    // character XML forbids.
    default:
        appendCodeEscape(out, c);
        break;
    }
}

// Each character is replaced at most once, so the entities that "&" starts are never escaped
// a second time.
void appendEscaped(QString &out, QStringView text)
{
    // Everything before this index is already written. Plain runs are copied in one piece: for
    // "a<b" the loop appends "a" and "&lt;", and the "b" follows after it.
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!needsEscape(text, i))
            continue;
        out += text.sliced(copied, i - copied);
        appendEscape(out, text[i].unicode());
        copied = i + 1;
    }
    out += text.sliced(copied);
}

// One more than the sixteen, for a leading column.
using ColumnLetters = std::array<QString, exportColumnCount + 1>;

const ColumnLetters &columnLetters()
{
    static const ColumnLetters letters = [] {
        ColumnLetters names;
        for (std::size_t column = 0; column < names.size(); ++column)
            names[column] = columnName(int(column) + 1);
        return names;
    }();
    return letters;
}

// A cell's reference, such as B7.
struct CellReference
{
    QStringView column;
    QStringView row;
};

void appendStart(QString &out, CellReference reference)
{
    out += u"<c r=\"";
    out += reference.column;
    out += reference.row;
}

void appendInlineString(QString &out, CellReference reference, QStringView text)
{
    appendStart(out, reference);
    out += u"\" t=\"inlineStr\"><is><t>";
    appendEscaped(out, text);
    out += u"</t></is></c>";
}

// The cell style of stylesXML that shows a number as a date.
constexpr QStringView dateStyle = u"1";

void appendNumber(QString &out, CellReference reference, bool dated, qint64 number)
{
    appendStart(out, reference);
    if (dated) {
        out += u"\" s=\"";
        out += dateStyle;
    }
    out += u"\"><v>";
    out += QString::number(number);
    out += u"</v></c>";
}

// Day 0 of a workbook's calendar; serial numbers before 1900-03-01 count a leap day 1900 never
// had, so earlier days stay text.
const QDate serialBase(1899, 12, 30);
const QDate firstExactSerialDay(1900, 3, 1);

// A cell as its column's kind asks; a cell that is not what its kind expects stays text, and a
// blank date or count is left out, as a spreadsheet program leaves an empty cell.
void appendCell(QString &out, CellReference reference, ExportCellKind kind, const QString &text)
{
    if (kind != ExportCellKind::text && text.isEmpty())
        return;
    if (kind == ExportCellKind::date) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid() && day >= firstExactSerialDay)
            return appendNumber(out, reference, true, serialBase.daysTo(day));
    } else if (kind == ExportCellKind::count) {
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        if (ok)
            return appendNumber(out, reference, false, number);
    }
    appendInlineString(out, reference, text);
}

// A row of the sixteen cells, after the leading column's cell when there is one.
void appendRow(QString &out, const QString &rowNumber, const QString *leading,
               const ExportRow &cells, bool header)
{
    const ColumnLetters &letters = columnLetters();
    const auto &kinds = exportColumnKinds();
    out += u"<row r=\"";
    out += rowNumber;
    out += u"\">";
    const std::size_t first = leading ? 1 : 0;
    if (leading)
        appendCell(out, {letters[0], rowNumber}, ExportCellKind::text, *leading);
    for (std::size_t column = 0; column < cells.size(); ++column) {
        appendCell(out, {letters[first + column], rowNumber},
                   header ? ExportCellKind::text : kinds[column], cells[column]);
    }
    out += u"</row>";
}

} // namespace

QString stylesXML()
{
    // The least a spreadsheet program asks of a stylesheet: one font, the two fills it
    // reserves, one border, and the plain style before the date style.
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           u"<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           u"<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
           u"</numFmts>"
           u"<fonts count=\"1\"><font><sz val=\"11\"/></font></fonts>"
           u"<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           u"<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           u"<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/>"
           u"</border></borders>"
           u"<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           u"borderId=\"0\"/></cellStyleXfs>"
           u"<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           u"borderId=\"0\" xfId=\"0\"/>"
           u"<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           u"applyNumberFormat=\"1\"/></cellXfs>"
           u"<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
           u"builtinId=\"0\"/></cellStyles>"
           u"</styleSheet>"_s;
}

QString sheetXML(const QList<Manuscript> &manuscripts, const std::optional<LeadingColumn> &leading)
{
    LocalDates dates;
    const QDate today = dates.dateOf(Clock::now());
    QString xml;
    xml.reserve((manuscripts.size() + 1) * 1400);
    xml += u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           u"<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           u"<sheetData>";
    appendRow(xml, u"1"_s, leading ? &leading->header : nullptr, exportHeaders(), true);
    qint64 row = 1;
    for (qsizetype i = 0; i < manuscripts.size(); ++i) {
        const QString lead = leading ? leading->cells.value(i) : QString();
        appendRow(xml, QString::number(++row), leading ? &lead : nullptr,
                  exportCells(manuscripts.at(i), today, dates), false);
    }
    // The filter has always stopped one column short of the last; a leading column moves it
    // along with the rest, so that both workbooks filter the same columns of records.
    xml += u"</sheetData><autoFilter ref=\"A1:"_s;
    xml += leading ? u"P"_s : u"O"_s;
    xml += QString::number(row);
    xml += u"\"/></worksheet>";
    return xml;
}

} // namespace quillory::ExcelExporter
