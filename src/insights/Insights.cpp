/*
 * Turns one submission's status history into its figures. submissionFigures sorts the history by
 * date once and hands that list to the helpers, which read the first decision, the revision
 * rounds, the outcome and the end day from it. Moments become local days through the caller's
 * LocalDates before days are counted, so the figures are differences between calendar days and not
 * elapsed hours. The outcome has to be settled before the end, because it decides which entry
 * counts as the end. The median and the outcome names serve the tables built on these figures.
 */
#include "Insights.h"

#include "model/LocalDates.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Withdrawn and published are no decisions here, so a history holding just those leaves the first
// decision unset.
bool isDecision(ManuscriptStatus status)
{
    return status == ManuscriptStatus::accepted || status == ManuscriptStatus::rejected ||
           status == ManuscriptStatus::minorRevision || status == ManuscriptStatus::majorRevision;
}

bool isRevisionRequest(ManuscriptStatus status)
{
    return status == ManuscriptStatus::minorRevision || status == ManuscriptStatus::majorRevision;
}

// Entries may have been recorded out of date order (a status entered late with its real date).
QList<StatusHistoryEntry> byDate(const QList<StatusHistoryEntry> &history)
{
    QList<StatusHistoryEntry> sorted = history;
    // Stable, so entries with the same moment keep the order they were recorded in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a.date < b.date; });
    return sorted;
}

// Expects a list sorted by byDate, so the first match is the earliest. The pointer leads into that
// list and lasts no longer than it does; null when the status never occurs.
const StatusHistoryEntry *first(const QList<StatusHistoryEntry> &sorted, ManuscriptStatus status)
{
    for (const StatusHistoryEntry &entry : sorted) {
        if (entry.status == status)
            return &entry;
    }
    return nullptr;
}

const StatusHistoryEntry *last(const QList<StatusHistoryEntry> &sorted, ManuscriptStatus status)
{
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        if (it->status == status)
            return &*it;
    }
    return nullptr;
}

// An acceptance or publication anywhere in the history outweighs the current status: accepted and
// later withdrawn still counts as accepted. Rejection and withdrawal are taken from the current
// status alone, so a rejected record that went back under review is open again.
SubmissionOutcome outcomeOf(const Manuscript &record, const QList<StatusHistoryEntry> &sorted)
{
    const ManuscriptStatus now = record.currentStatus;
    if (now == ManuscriptStatus::accepted || now == ManuscriptStatus::published ||
        first(sorted, ManuscriptStatus::accepted) || first(sorted, ManuscriptStatus::published))
        return SubmissionOutcome::accepted;
    if (now == ManuscriptStatus::rejected)
        return SubmissionOutcome::rejected;
    if (now == ManuscriptStatus::withdrawn)
        return SubmissionOutcome::withdrawn;
    return SubmissionOutcome::open;
}

// The moment a finished submission ended: its deciding entry, else the store's own dates.
std::optional<QDateTime> endMoment(const Manuscript &record,
                                   const QList<StatusHistoryEntry> &sorted,
                                   SubmissionOutcome outcome)
{
    const StatusHistoryEntry *entry = nullptr;
    switch (outcome) {
    case SubmissionOutcome::open:
        return std::nullopt;
    case SubmissionOutcome::accepted:
        // The earliest acceptance ends the submission; publication stands in when no acceptance
        // was recorded.
        entry = first(sorted, ManuscriptStatus::accepted);
        if (!entry)
            entry = first(sorted, ManuscriptStatus::published);
        break;
    case SubmissionOutcome::rejected:
        // The latest rejection counts, so a submission rejected, reconsidered and rejected again
        // runs to the second one.
        entry = last(sorted, ManuscriptStatus::rejected);
        break;
    case SubmissionOutcome::withdrawn:
        entry = last(sorted, ManuscriptStatus::withdrawn);
        break;
    }
    if (entry)
        return entry->date;
    if (record.decisionDate)
        return record.decisionDate;
    return record.lastStatusDate();
}

void addDecision(SubmissionFigures &figures, const QList<StatusHistoryEntry> &sorted,
                 LocalDates &dates)
{
    for (const StatusHistoryEntry &entry : sorted) {
        if (!isDecision(entry.status))
            continue;
        figures.firstDecision = entry.status;
        figures.daysToFirstDecision = figures.submitted.daysTo(dates.dateOf(entry.date));
        // The first decision is a desk rejection when it rejects and no review began strictly
        // before it. This describes the first decision and stays true even if the outcome later
        // turns out otherwise.
        figures.deskRejection =
            entry.status == ManuscriptStatus::rejected &&
            std::none_of(sorted.begin(), sorted.end(), [&](const auto &e) {
                return e.status == ManuscriptStatus::underReview && e.date < entry.date;
            });
        return;
    }
}

// A request without an answer still counts as a round but adds no days, so revisionDays can be
// shorter than revisionRounds. Two requests before one answer both run to it: requests on days 1
// and 5, answered on day 10, give 9 and 5.
void addRevisions(SubmissionFigures &figures, const QList<StatusHistoryEntry> &sorted,
                  LocalDates &dates)
{
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (!isRevisionRequest(sorted.at(i).status))
            continue;
        ++figures.revisionRounds;
        for (qsizetype j = i + 1; j < sorted.size(); ++j) {
            if (sorted.at(j).status == ManuscriptStatus::revisionSubmitted) {
                figures.revisionDays.append(
                    dates.dateOf(sorted.at(i).date).daysTo(dates.dateOf(sorted.at(j).date)));
                break;
            }
        }
    }
}

} // namespace

SubmissionFigures submissionFigures(const Manuscript &record, LocalDates &dates)
{
    SubmissionFigures figures;
    figures.submitted = dates.dateOf(record.submissionDate);
    const QList<StatusHistoryEntry> sorted = byDate(record.history);
    addDecision(figures, sorted, dates);
    addRevisions(figures, sorted, dates);
    // Needs the sorted history as well as the record, and must come before endMoment, which picks
    // its entry by this outcome.
    figures.outcome = outcomeOf(record, sorted);
    if (const auto end = endMoment(record, sorted, figures.outcome))
        figures.ended = dates.dateOf(*end);
    // Filled from the history alone: a record whose current status is accepted but has no such
    // entry gets the outcome without an acceptance day.
    if (const StatusHistoryEntry *accepted = first(sorted, ManuscriptStatus::accepted)) {
        figures.accepted = dates.dateOf(accepted->date);
        figures.daysToAcceptance = figures.submitted.daysTo(*figures.accepted);
    }
    if (const StatusHistoryEntry *published = first(sorted, ManuscriptStatus::published))
        figures.published = dates.dateOf(published->date);
    else if (record.publicationDate)
        figures.published = dates.dateOf(*record.publicationDate);
    return figures;
}

// Takes the list by value because it sorts it; callers may move theirs in.
std::optional<double> median(QList<qint64> values)
{
    if (values.isEmpty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return double(values.at(middle));
    // Converted before adding, so the sum cannot overflow qint64. For 3, 4, 7, 10 the middle is
    // index 2, giving (4 + 7) / 2 = 5.5.
    return (double(values.at(middle - 1)) + double(values.at(middle))) / 2.0;
}

QString outcomeName(SubmissionOutcome outcome)
{
    switch (outcome) {
    case SubmissionOutcome::open:
        return QCoreApplication::translate("Insights", "Open");
    case SubmissionOutcome::accepted:
        return QCoreApplication::translate("Insights", "Accepted");
    case SubmissionOutcome::rejected:
        return QCoreApplication::translate("Insights", "Rejected");
    case SubmissionOutcome::withdrawn:
        return QCoreApplication::translate("Insights", "Withdrawn");
    }
    // Reached just for a value outside the enumeration.
    return {};
}

} // namespace quillory
