/*
 * Decides for each paper which of three independent reasons ask for attention: a follow-up due, a
 * revision deadline near, or an unusually long wait. The medians come first, computed from a set
 * of records and keyed by journal. Each paper's check then looks its journal up under the same
 * kind of key. No state is kept here, so the results depend on the medians, the time and the dates
 * helper passed in.
 */
#include "LabAttention.h"

#include "insights/Insights.h"
#include "model/JournalNames.h"
#include "model/LocalDates.h"
#include "reminders/ReminderManager.h"
#include "rules/DeadlineNearness.h"

namespace quillory {

QHash<QString, double> firstDecisionMedians(const QList<Manuscript> &records, const QDate &today)
{
    QHash<QString, double> medians;
    for (const JournalFigures &journal : computeInsights(records, {}, today).journals) {
        if (journal.medianDaysToFirstDecision)
            medians.insert(journalComparisonKey(journal.journal),
                           *journal.medianDaysToFirstDecision);
    }
    return medians;
}

namespace {

bool waitsLongerThanItsJournal(const Manuscript &paper, const QHash<QString, double> &medians,
                               const QDate &today, LocalDates &dates)
{
    if (!isActive(paper.currentStatus))
        return false;
    // A journal without a median gives nothing to compare with, so its papers never count as
    // waiting long.
    const auto median = medians.constFind(journalComparisonKey(paper.journal));
    if (median == medians.cend())
        return false;
    const SubmissionFigures figures = submissionFigures(paper, dates);
    if (figures.firstDecision || figures.outcome != SubmissionOutcome::open ||
        !figures.submitted.isValid())
        return false;
    // Strictly longer: with a median of 30 days, day 30 is not yet long and day 31 is.
    return double(figures.submitted.daysTo(today)) > *median;
}

} // namespace

Attention attentionFor(const LabPaper &paper, const QHash<QString, double> &medians,
                       const QDateTime &now, LocalDates &dates)
{
    const Manuscript &record = paper.paper;
    Attention attention;
    attention.followUpDue =
        ReminderManager::followUpDue(record, paper.defaultReminderDays, now, dates);
    attention.revisionDeadline =
        deadlineNearness(record.standingRevisionDeadline(), now) != DeadlineNearness::none;
    attention.waitingLong = waitsLongerThanItsJournal(record, medians, dates.dateOf(now), dates);
    return attention;
}

} // namespace quillory
