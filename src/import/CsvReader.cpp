#include "CsvReader.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <array>

using namespace Qt::StringLiterals;

namespace quillory::CsvReader {

namespace {

bool isBlankRow(const QStringList &row)
{
    return row.size() == 1 && row.constFirst().trimmed().isEmpty();
}

// Walks the text once, field by field; `fields` collects the current row.
class Parser
{
public:
    Parser(QStringView text, QChar separator) : m_text(text), m_separator(separator) {}

    bool run()
    {
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            const QChar c = m_text[i];
            if (m_quoted)
                i = quotedCharacter(i);
            else if (c == u'"' && m_field.isEmpty())
                m_quoted = true;
            else if (c == m_separator)
                endField();
            else if (c == u'\r' || c == u'\n')
                i = endLine(i);
            else
                m_field += c; // a quote inside an unquoted field (12" record) is kept as text
        }
        if (m_quoted)
            return false;
        if (!m_field.isEmpty() || !m_row.isEmpty())
            endRow();
        return true;
    }

    QList<QStringList> rows;

private:
    // Answers the index of the last character used.
    qsizetype quotedCharacter(qsizetype i)
    {
        if (m_text[i] != u'"')
            m_field += m_text[i];
        else if (i + 1 < m_text.size() && m_text[i + 1] == u'"')
            m_field += m_text[++i];
        else
            m_quoted = false;
        return i;
    }
    qsizetype endLine(qsizetype i)
    {
        if (m_text[i] == u'\r' && i + 1 < m_text.size() && m_text[i + 1] == u'\n')
            ++i;
        endRow();
        return i;
    }
    void endField()
    {
        m_row.append(m_field);
        m_field.clear();
    }
    void endRow()
    {
        endField();
        if (!isBlankRow(m_row))
            rows.append(m_row);
        m_row.clear();
    }

    QStringView m_text;
    QChar m_separator;
    QString m_field;
    QStringList m_row;
    bool m_quoted = false;
};

} // namespace

QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        QStringDecoder windows("windows-1252");
        text = windows.isValid() ? windows(bytes) : QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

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

Expected<ImportTable> parse(const QString &text, QChar separator)
{
    Parser parser(text, separator);
    if (!parser.run()) {
        return Error{QCoreApplication::translate(
            "CsvReader", "The file ends inside a quoted field: it was probably cut off.")};
    }
    ImportTable table;
    if (parser.rows.isEmpty())
        return Error{QCoreApplication::translate("CsvReader", "The file holds no rows.")};
    table.headers = parser.rows.takeFirst();
    table.rows = std::move(parser.rows);
    return table;
}

Expected<ImportTable> read(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    return parse(text, sniffSeparator(text));
}

} // namespace quillory::CsvReader
