#include "InsightsTableText.h"

#include "export/ExcelExporter.h"

#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QString days(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', std::floor(*value) == *value ? 0 : 1) : QString();
}

QString days(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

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

QStringList InsightsTableText::journalRow(const JournalFigures &j)
{
    const QString rate = j.acceptanceRate
                             ? QString::number(std::lround(*j.acceptanceRate * 100)) + u"%"_s
                             : QString();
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

std::optional<JournalFigure> InsightsTableText::journalColumnFigure(int column)
{
    static constexpr JournalFigure figures[] = {
        JournalFigure::acceptanceRate,      JournalFigure::daysToFirstDecision,
        JournalFigure::daysToFirstDecision, JournalFigure::daysToDeskRejection,
        JournalFigure::daysToAcceptance,    JournalFigure::revisionRounds,
        JournalFigure::authorRevisionDays};
    const int index = column - firstFigureColumn;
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
    const QString text =
        stop.days == 1 ? tr("%1 (%2, 1 day)") : tr("%1 (%2, %n days)", nullptr, int(stop.days));
    return text.arg(stop.journal, outcomeName(stop.outcome));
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
