/*
 * Builds the XML text of a worksheet: a header row, then one row per manuscript, with each cell
 * written as an inline string. sheetXML opens the document and hands each row's cells to
 * appendRow, which passes their text through appendEscaped. The helpers append to one shared
 * output string instead of returning pieces, so the order of calls is the order of the document.
 */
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

const ExportRow &columnLetters()
{
    // Worked out on the first call and kept, since the letters are the same for every row.
    // columnName counts columns from 1.
    static const ExportRow letters = [] {
        ExportRow names;
        for (int column = 0; column < exportColumnCount; ++column)
            names[column] = columnName(column + 1);
        return names;
    }();
    return letters;
}

void appendRow(QString &out, const QString &rowNumber, const ExportRow &cells)
{
    const ExportRow &letters = columnLetters();
    out += u"<row r=\"";
    out += rowNumber;
    out += u"\">";
    for (int column = 0; column < exportColumnCount; ++column) {
        out += u"<c r=\"";
        out += letters[column];
        out += rowNumber;
        out += u"\" t=\"inlineStr\"><is><t>";
        appendEscaped(out, cells[column]);
        out += u"</t></is></c>";
    }
    out += u"</row>";
}

} // namespace

QString sheetXML(const QList<Manuscript> &manuscripts)
{
    LocalDates dates;
    // Taken once, so that all rows are worked out for the same day even if midnight passes
    // meanwhile.
    const QDate today = dates.dateOf(Clock::now());
    QString xml;
    // An estimate of 1400 characters a row, the header included, to spare repeated growth; a
    // longer text still fits.
    xml.reserve((manuscripts.size() + 1) * 1400);
    xml += u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           u"<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           u"<sheetData>";
    appendRow(xml, u"1"_s, exportHeaders());
    // The number of the last row written. The header is row 1, so three manuscripts end at 4,
    // which the filter's range then uses.
    qint64 row = 1;
    for (const Manuscript &manuscript : manuscripts)
        appendRow(xml, QString::number(++row), exportCells(manuscript, today, dates));
    xml += u"</sheetData><autoFilter ref=\"A1:O";
    xml += QString::number(row);
    xml += u"\"/></worksheet>";
    return xml;
}

} // namespace quillory::ExcelExporter
