/*
 * Builds CSV text from records and hands it to an atomic file write. Headers and cells come from
 * the shared export columns, and every field passes through the same guarding and quoting, with or
 * without a leading column.
 */
#include "ExcelExporter.h"

#include "CsvFormulaGuard.h"
#include "ExportColumns.h"
#include "model/Clock.h"
#include "model/FileIO.h"

namespace quillory::ExcelExporter {

namespace {

void appendQuoted(QString &out, const QString &text)
{
    // The guard looks at the bare text, so it must run before the quotes go on: =A"1 is written as
    // "'=A""1".
    const QString field = CsvFormulaGuard::guarded(text);
    out += u'"';
    if (!field.contains(u'"')) {
        out += field;
    } else {
        for (const QChar c : field) {
            if (c == u'"')
                out += u'"';
            out += c;
        }
    }
    out += u'"';
}

void appendLine(QString &out, const QString *leading, const ExportRow &fields)
{
    if (leading) {
        appendQuoted(out, *leading);
        out += u',';
    }
    for (std::size_t column = 0; column < fields.size(); ++column) {
        if (column > 0)
            out += u',';
        appendQuoted(out, fields[column]);
    }
}

QByteArray csvBytes(const QList<Manuscript> &manuscripts,
                    const std::optional<LeadingColumn> &leading)
{
    LocalDates dates;
    // Read once, so that a run past midnight counts every row against one day.
    const QDate today = dates.dateOf(Clock::now());
    QString text;
    text.reserve((manuscripts.size() + 1) * 320);
    appendLine(text, leading ? &leading->header : nullptr, exportHeaders());
    for (qsizetype i = 0; i < manuscripts.size(); ++i) {
        // Put before each record, not after, so the last line ends without a line feed; an empty
        // list gives the header alone.
        text += u'\n';
        // A list of cells shorter than the records gives empty cells for the rest.
        const QString lead = leading ? leading->cells.value(i) : QString();
        appendLine(text, leading ? &lead : nullptr, exportCells(manuscripts.at(i), today, dates));
    }
    return text.toUtf8();
}

} // namespace

QString csvLine(const QStringList &fields)
{
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        appendQuoted(out, fields.at(i));
    }
    return out;
}

Outcome exportCSV(const QList<Manuscript> &manuscripts, const QString &to)
{
    return writeFileAtomically(to, csvBytes(manuscripts, std::nullopt));
}

Outcome exportCSV(const QList<Manuscript> &manuscripts, const QString &to,
                  const LeadingColumn &leading)
{
    return writeFileAtomically(to, csvBytes(manuscripts, leading));
}

QString columnName(qint64 n)
{
    QString name;
    // There is no zero digit, hence n - 1: 28 gives 27 % 26 = 1, B, then 27 / 26 = 1, A, so AB.
    // Zero or less gives an empty name.
    while (n > 0) {
        name.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
        n = (n - 1) / 26;
    }
    return name;
}

} // namespace quillory::ExcelExporter
