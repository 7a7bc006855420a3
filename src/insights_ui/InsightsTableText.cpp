/*
 * Turns computed insights into table texts: column headers, header tooltips and rows for the
 * journal, work and year tables, and the same rows once more as CSV. A table's headers, tips and
 * rows are matched by position only, and for journals so are the sort keys and the figure lookup,
 * so a column added, dropped or moved in one list has to change in the others too. No state is
 * kept between calls. A missing figure becomes an empty text for the reader and -1 for sorting.
 */
#include "InsightsTableText.h"

#include "export/ExcelExporter.h"

#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// A whole value is written without decimals and any other with one, so a median of 12.0 reads “12”
// and one of 12.5 reads “12.5”. A missing value gives an empty cell, which keeps it apart from a
// real 0.
QString days(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', std::floor(*value) == *value ? 0 : 1) : QString();
}

QString days(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

// A missing figure sorts as -1, which puts it below a real 0 instead of level with it.
double key(const std::optional<double> &value)
{
    return value.value_or(-1.0);
}

} // namespace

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

QStringList InsightsTableText::journalHeaderTips()
{
    // Joined to the tip of each column from firstFigureColumn on, since those are the cells the
    // window greys and marks with their sample size.
    const QString few = tr("Greyed when fewer than three submissions were decided, with the number "
                           "of values the figure was drawn from beside it.");
    const auto figure = [&](const QString &text) {
        return text + u' ' + few;
    };
    return {tr("The journal, spelled as in its earliest submission; other spellings of the same "
               "name count here too."),
            tr("Submissions to the journal made in the chosen years."),
            tr("Submissions still waiting for their outcome."),
            tr("Submissions accepted, published ones included."),
            tr("Submissions rejected without going out for review."),
            tr("Submissions rejected after review."),
            tr("Submissions withdrawn."),
            tr("Submissions accepted or rejected: the ones the journal decided."),
            figure(tr("The share of the decided submissions that were accepted.")),
            figure(tr("Half the first decisions came sooner, half later. A first decision is the "
                      "first acceptance, rejection or request for a revision.")),
            figure(tr("The shortest and the longest wait for a first decision, in days.")),
            figure(tr("The median wait for a rejection without review, in days from the "
                      "submission.")),
            figure(tr("The median wait for an acceptance, in days from the submission.")),
            figure(tr("The median number of revisions asked for, among the decided "
                      "submissions.")),
            figure(tr("The median number of days taken to send a revision, over every revision "
                      "asked for and sent."))};
}

QStringList InsightsTableText::journalRow(const JournalFigures &journal)
{
    // The rate is a fraction, shown as a rounded percentage: 2 of 3 gives 0.667, times 100 is
    // 66.7, and lround makes it “67%”.
    const QString rate = journal.acceptanceRate
                             ? QString::number(std::lround(*journal.acceptanceRate * 100)) + u"%"_s
                             : QString();
    // Only the shortest wait is tested before both are read, so the longest has to be set whenever
    // the shortest is. Waits of 5 and 120 days read “5–120”.
    const QString range = journal.minDaysToFirstDecision
                              ? u"%1\u2013%2"_s.arg(*journal.minDaysToFirstDecision)
                                    .arg(*journal.maxDaysToFirstDecision)
                              : QString();
    return {journal.journal,
            QString::number(journal.total),
            QString::number(journal.open),
            QString::number(journal.accepted),
            QString::number(journal.deskRejected),
            QString::number(journal.rejectedAfterReview),
            QString::number(journal.withdrawn),
            QString::number(journal.decided()),
            rate,
            days(journal.medianDaysToFirstDecision),
            range,
            days(journal.medianDaysToDeskRejection),
            days(journal.medianDaysToAcceptance),
            days(journal.medianRevisionRounds),
            days(journal.medianAuthorRevisionDays)};
}

QList<double> InsightsTableText::journalSortKeys(const JournalFigures &journal)
{
    // The first entry only holds the name column's place, so that an index into this list is a
    // column of journalRow. The rate is kept unrounded here, so 66.6% and 67.4% sort apart though
    // both read “67%”, and the range sorts by its shortest wait.
    return {0.0,
            double(journal.total),
            double(journal.open),
            double(journal.accepted),
            double(journal.deskRejected),
            double(journal.rejectedAfterReview),
            double(journal.withdrawn),
            double(journal.decided()),
            key(journal.acceptanceRate),
            key(journal.medianDaysToFirstDecision),
            journal.minDaysToFirstDecision ? double(*journal.minDaysToFirstDecision) : -1.0,
            key(journal.medianDaysToDeskRejection),
            key(journal.medianDaysToAcceptance),
            key(journal.medianRevisionRounds),
            key(journal.medianAuthorRevisionDays)};
}

std::optional<JournalFigure> InsightsTableText::journalColumnFigure(int column)
{
    // Starts at firstFigureColumn: column 8 is entry 0 and column 14 is entry 6. The first
    // decision figure stands twice, for its median (column 9) and its range (column 10).
    static constexpr JournalFigure figures[] = {
        JournalFigure::acceptanceRate,      JournalFigure::daysToFirstDecision,
        JournalFigure::daysToFirstDecision, JournalFigure::daysToDeskRejection,
        JournalFigure::daysToAcceptance,    JournalFigure::revisionRounds,
        JournalFigure::authorRevisionDays};
    const int index = column - firstFigureColumn;
    // Column 7, the decided count, gives -1 and so no figure; a column past the last entry gives
    // none either.
    if (index < 0 || index >= int(std::size(figures)))
        return std::nullopt;
    return figures[index];
}

QStringList InsightsTableText::workHeaders()
{
    return {tr("Work"), tr("Route"), tr("Journals"),
            tr("Days from First Submission to Acceptance")};
}

QStringList InsightsTableText::workHeaderTips()
{
    return {tr("The title of the work's latest submission."),
            tr("Each journal the work went to, in order, with how the submission ended and how "
               "many days it took (up to today while it is open)."),
            tr("How many journals the work was submitted to."),
            tr("Days from the work's first submission, at any journal, to its acceptance.")};
}

QStringList InsightsTableText::workRow(const WorkFigures &work)
{
    QStringList stops;
    for (const RouteStop &stop : work.route)
        stops.append(routeStopText(stop));
    return {work.title, stops.join(u" \u2192 "_s), QString::number(work.route.size()),
            days(work.daysToAcceptance)};
}

QStringList InsightsTableText::yearHeaders()
{
    return {tr("Year"), tr("Submitted"), tr("Accepted"), tr("Rejected"), tr("Published")};
}

QString InsightsTableText::routeStopText(const RouteStop &stop)
{
    // tr fills in %n and picks the plural form by it. The two names then go in through one arg
    // call, so a journal name that itself holds “%2” is left as it is.
    return tr("%1 (%2, %n days)", nullptr, int(stop.days))
        .arg(stop.journal, outcomeName(stop.outcome));
}

QStringList InsightsTableText::yearHeaderTips()
{
    return {tr("The calendar year."), tr("Submissions made in the year."),
            tr("Acceptances received in the year."), tr("Rejections received in the year."),
            tr("Papers published in the year.")};
}

QStringList InsightsTableText::yearRow(const YearFigures &year)
{
    return {QString::number(year.year), QString::number(year.submitted),
            QString::number(year.accepted), QString::number(year.rejected),
            QString::number(year.published)};
}

QString InsightsTableText::csv(const Insights &insights)
{
    // Rows come in the order of the insights, whatever column the window is sorted by, and without
    // the “(n=…)” the window adds to small samples. An empty line parts the tables, which differ
    // in their number of columns; a table with no rows still gets its title and headers.
    QStringList lines{ExcelExporter::csvLine({tr("Journals")}),
                      ExcelExporter::csvLine(journalHeaders())};
    for (const JournalFigures &journal : insights.journals)
        lines.append(ExcelExporter::csvLine(journalRow(journal)));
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
