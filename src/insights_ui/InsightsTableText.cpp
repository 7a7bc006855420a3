/*
 * Turns journal, work and year figures into rows of cell texts, with matching headers. Headers,
 * rows and sort keys are tied together by column position alone, so a column added, moved or
 * removed in one has to change in the others. csv strings the same rows together into one text,
 * which keeps the wording of the export and the window in one place.
 */
#include "InsightsTableText.h"

#include "export/ExcelExporter.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Shows a decimal only when there is one: 12.0 gives "12" and 12.5 gives "12.5". A missing value
// gives an empty text, which sets it apart from a real 0.
QString days(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', std::floor(*value) == *value ? 0 : 1) : QString();
}

QString days(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

// A missing value becomes -1, so in ascending order it comes before a real 0 instead of mixing
// with it.
double key(const std::optional<double> &value)
{
    return value.value_or(-1.0);
}

} // namespace

// Column 8, the acceptance rate, is where firstFigureColumn points; inserting a column before it
// means changing that constant too.
QStringList InsightsTableText::journalHeaders()
{
    return {tr("Journal"),
            tr("Submissions"),
            tr("Open"),
            tr("Accepted"),
            tr("Desk Rejected"),
            tr("Rejected After Review"),
            tr("Withdrawn"),
            tr("Decided"),
            tr("Acceptance Rate"),
            tr("Median Days to First Decision"),
            tr("Days to First Decision (Range)"),
            tr("Median Days to Desk Rejection"),
            tr("Median Days to Acceptance"),
            tr("Median Revision Rounds"),
            tr("Median Days to Revise")};
}

QStringList InsightsTableText::journalRow(const JournalFigures &j)
{
    // The rate is a fraction, rounded to a whole percentage: 0.666 gives "67%".
    const QString rate = j.acceptanceRate
                             ? QString::number(std::lround(*j.acceptanceRate * 100)) + u"%"_s
                             : QString();
    // Only the shortest is tested, so the longest must be set whenever it is. Figures of 12 and 40
    // give "12–40".
    const QString range =
        j.minDaysToFirstDecision
            ? u"%1\u2013%2"_s.arg(*j.minDaysToFirstDecision).arg(*j.maxDaysToFirstDecision)
            : QString();
    return {j.journal,
            QString::number(j.total),
            QString::number(j.open),
            QString::number(j.accepted),
            QString::number(j.deskRejected),
            QString::number(j.rejectedAfterReview),
            QString::number(j.withdrawn),
            QString::number(j.decided()),
            rate,
            days(j.medianDaysToFirstDecision),
            range,
            days(j.medianDaysToDeskRejection),
            days(j.medianDaysToAcceptance),
            days(j.medianRevisionRounds),
            days(j.medianAuthorRevisionDays)};
}

// One number for each column of journalRow, needed because the texts sort wrongly: as text, "67%"
// comes before "7%". The first entry only holds the place of the name column, and the range column
// sorts by its lower end.
QList<double> InsightsTableText::journalSortKeys(const JournalFigures &j)
{
    return {0.0,
            double(j.total),
            double(j.open),
            double(j.accepted),
            double(j.deskRejected),
            double(j.rejectedAfterReview),
            double(j.withdrawn),
            double(j.decided()),
            key(j.acceptanceRate),
            key(j.medianDaysToFirstDecision),
            j.minDaysToFirstDecision ? double(*j.minDaysToFirstDecision) : -1.0,
            key(j.medianDaysToDeskRejection),
            key(j.medianDaysToAcceptance),
            key(j.medianRevisionRounds),
            key(j.medianAuthorRevisionDays)};
}

QStringList InsightsTableText::workHeaders()
{
    return {tr("Work"), tr("Route"), tr("Journals"),
            tr("Days from First Submission to Acceptance")};
}

QStringList InsightsTableText::workRow(const WorkFigures &work)
{
    QStringList stops;
    // tr fills in %n and picks the plural form, leaving %1 and %2 for arg. Passing both texts to
    // one arg call replaces them together, so a journal name that contains "%2" is not itself
    // filled in.
    for (const RouteStop &stop : work.route)
        stops.append(tr("%1 (%2, %n days)", nullptr, int(stop.days))
                         .arg(stop.journal, outcomeName(stop.outcome)));
    return {work.title, stops.join(u" \u2192 "_s), QString::number(work.route.size()),
            days(work.daysToAcceptance)};
}

QStringList InsightsTableText::yearHeaders()
{
    return {tr("Year"), tr("Submitted"), tr("Accepted"), tr("Rejected"), tr("Published")};
}

QStringList InsightsTableText::yearRow(const YearFigures &year)
{
    return {QString::number(year.year), QString::number(year.submitted),
            QString::number(year.accepted), QString::number(year.rejected),
            QString::number(year.published)};
}

// Rows come in the order of the Insights lists, whatever sorting the window's tables have, and
// without the "(n=…)" notes that the window adds to its cells.
QString InsightsTableText::csv(const Insights &insights)
{
    QStringList lines{ExcelExporter::csvLine({tr("Journals")}),
                      ExcelExporter::csvLine(journalHeaders())};
    for (const JournalFigures &journal : insights.journals)
        lines.append(ExcelExporter::csvLine(journalRow(journal)));
    // The empty string becomes a blank line between two tables once the lines are joined.
    lines << QString() << ExcelExporter::csvLine({tr("Works")})
          << ExcelExporter::csvLine(workHeaders());
    for (const WorkFigures &work : insights.works)
        lines.append(ExcelExporter::csvLine(workRow(work)));
    lines << QString() << ExcelExporter::csvLine({tr("Years")})
          << ExcelExporter::csvLine(yearHeaders());
    for (const YearFigures &year : insights.years)
        lines.append(ExcelExporter::csvLine(yearRow(year)));
    return lines.join(u'\n');
}

} // namespace quillory
