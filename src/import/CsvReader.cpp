/*
 * Turns the bytes of a CSV file into an ImportTable. read decodes the bytes, picks a separator
 * from the first line and passes both to parse, which runs a Parser over the text and splits the
 * first kept row off as the headers. The Parser goes through the characters once, holding the open
 * field, the open row and the quote state in members. Exceeding a limit on columns, rows or cells
 * is stored in m_failure, which stops the loop, while an overlong field is only cut and noted.
 */
#include "CsvReader.h"

#include "ImportLimits.h"
#include "export/CsvFormulaGuard.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace quillory::CsvReader {

namespace {

// A blank line, or a line of separators alone, as a spreadsheet program leaves an empty row.
bool isBlankRow(const QStringList &row)
{
    return std::all_of(row.cbegin(), row.cend(),
                       [](const QString &field) { return field.trimmed().isEmpty(); });
}

// Short texts a sheet repeats (statuses, journals, blanks) are kept once: ten million cells
// of "x" would otherwise be ten million allocations.
constexpr qsizetype sharedTextLength = 32;
constexpr qsizetype sharedTextCount = 1 << 16;

// Walks the text once, field by field; `fields` collects the current row.
class Parser
{
public:
    Parser(QStringView text, QChar separator, ImportProgress *progress)
        : m_text(text), m_separator(separator), m_progress(progress)
    {}

    // Inside quotes, separators and line breaks are plain text, so that state is tested first.
    // With a comma as separator, a,"b;""c""" gives the two fields a and b;"c".
    Outcome run()
    {
        for (qsizetype i = 0; i < m_text.size() && !m_failure; ++i) {
            // Also true at index 0, so a stop is noticed before any work. A doubled quote or CR LF
            // can step over a multiple of the interval; the check then waits for the next one.
            if (i % ImportLimits::progressInterval == 0 && !goOn(i))
                return ImportLimits::cancelled();
            const QChar c = m_text[i];
            if (m_quoted)
                i = quotedCharacter(i);
            else if (c == u'"' && m_field.isEmpty() && !m_fieldCut)
                m_quoted = true;
            else if (c == m_separator)
                endField();
            else if (c == u'\r' || c == u'\n')
                i = endLine(i);
            else
                addCharacter(c); // a quote inside an unquoted field (12" record) is kept as text
        }
        if (!m_failure && m_quoted)
            return Error{QCoreApplication::translate(
                "CsvReader", "The file ends inside a quoted field: it was probably cut off.")};
        // Ends a last line that has no line break. After a final line break all three are empty
        // and no extra row appears, while "c," still gets its empty second field.
        if (!m_failure && (!m_field.isEmpty() || m_fieldCut || !m_row.isEmpty()))
            endRow();
        return m_failure ? Outcome(*m_failure) : Outcome::success();
    }

    QList<QStringList> rows;
    QList<qsizetype> rowNumbers; // each row's record number, blank records counted, from 1
    ImportLimits::CutCells cutCells;

private:
    bool goOn(qsizetype i)
    {
        if (m_progress)
            m_progress->report(i, m_text.size());
        return !stopRequested(m_progress);
    }
    // The limit counts UTF-16 units, so the cut can split a surrogate pair; endField repairs that.
    void addCharacter(QChar c)
    {
        if (m_field.size() < ImportLimits::maxCellLength)
            m_field += c;
        else
            m_fieldCut = true;
    }
    // Answers the index of the last character used.
    qsizetype quotedCharacter(qsizetype i)
    {
        if (m_text[i] != u'"')
            addCharacter(m_text[i]);
        else if (i + 1 < m_text.size() && m_text[i + 1] == u'"')
            addCharacter(m_text[++i]);
        else
            m_quoted = false;
        return i;
    }
    // CR LF is one line end. Taken as two, it would add a blank record after each line and shift
    // the record numbers.
    qsizetype endLine(qsizetype i)
    {
        if (m_text[i] == u'\r' && i + 1 < m_text.size() && m_text[i + 1] == u'\n')
            ++i;
        endRow();
        return i;
    }
    void endField()
    {
        // Tested before the field is appended, so a row may hold exactly maxColumns fields. Cells
        // of blank rows count towards maxCells too, since a row is only known to be blank at its
        // end.
        if (m_row.size() == ImportLimits::maxColumns)
            m_failure = ImportLimits::tooManyColumns();
        else if (++m_cells > ImportLimits::maxCells)
            m_failure = ImportLimits::tooManyCells();
        if (m_failure)
            return;
        if (m_fieldCut) {
            // Half a surrogate pair is no character: the cut falls before it.
            if (m_field.back().isHighSurrogate())
                m_field.chop(1);
            // Both numbers count from 0 here: the current record and field are not yet added.
            cutCells.add(m_records, m_row.size());
        }
        m_row.append(shared(CsvFormulaGuard::unguarded(m_field)));
        m_field.clear();
        m_fieldCut = false;
    }
    void endRow()
    {
        endField();
        // Counted before blank rows are dropped: with record 2 blank, the kept rows are numbered 1
        // and 3.
        ++m_records;
        if (m_failure || isBlankRow(m_row)) {
            m_row.clear();
            return;
        }
        if (rows.size() == ImportLimits::maxRows) {
            m_failure = ImportLimits::tooManyRows();
        } else {
            rows.append(m_row);
            rowNumbers.append(m_records);
        }
        m_row.clear();
    }
    // QString copies share their data, so returning the stored text lets equal cells use one
    // allocation. Once the set is full, known texts are still shared but new ones are not added.
    QString shared(const QString &field)
    {
        if (field.size() > sharedTextLength)
            return field;
        if (const auto known = m_texts.constFind(field); known != m_texts.cend())
            return *known;
        if (m_texts.size() < sharedTextCount)
            m_texts.insert(field);
        return field;
    }

    // Only a view: the text must outlive the parser.
    QStringView m_text;
    QChar m_separator;
    ImportProgress *m_progress;
    QString m_field;
    bool m_fieldCut = false;
    QStringList m_row;
    bool m_quoted = false;
    qsizetype m_records = 0; // ended so far, blank ones included: a spreadsheet shows them
    qsizetype m_cells = 0;
    QSet<QString> m_texts;
    std::optional<Error> m_failure;
};

} // namespace

QString decode(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error, where a
    // stateful decoder would wait for more.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // Qt knows this encoding by name only in some builds. Latin-1 stands in otherwise; it
        // differs only in bytes 0x80 to 0x9F.
        QStringDecoder windows("windows-1252");
        text = windows.isValid() ? windows(bytes) : QString::fromLatin1(bytes);
    }
    // Left in, the mark would join the first header and keep a quote behind it from opening a
    // field.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Title;"Smith, A";Status counts two semicolons and no comma. A doubled quote flips the state
// twice and so changes nothing. On a tie the earlier candidate wins, so a line without separators
// gives a comma.
QChar sniffSeparator(QStringView text)
{
    static constexpr std::array<char16_t, 3> candidates = {u',', u';', u'\t'};
    std::array<int, 3> counts = {};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            counts[i] += !quoted && c == candidates[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return QChar(candidates[best]);
}

Expected<ImportTable> parse(const QString &text, QChar separator, ImportProgress *progress)
{
    Parser parser(text, separator, progress);
    if (const Outcome parsed = parser.run(); !parsed)
        return parsed.error();
    ImportTable table;
    if (parser.rows.isEmpty())
        return Error{QCoreApplication::translate("CsvReader", "The file holds no rows.")};
    table.headers = parser.rows.takeFirst();
    table.rows = std::move(parser.rows);
    table.rowNumbers = std::move(parser.rowNumbers);
    // The header's number goes as well, so that rowNumbers[i] belongs to rows[i].
    table.rowNumbers.removeFirst();
    table.notices = parser.cutCells.notices();
    return table;
}

Expected<ImportTable> read(const QByteArray &bytes, ImportProgress *progress)
{
    const QString text = decode(bytes);
    return parse(text, sniffSeparator(text), progress);
}

} // namespace quillory::CsvReader
