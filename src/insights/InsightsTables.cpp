/*
 * Turns manuscript records into the journal, work and year figures of an Insights. computeInsights
 * first pairs each non-draft record of the group with its submission figures, then hands the
 * entries submitted in the chosen years to the journal and work tables. The year table gets the
 * entries of the group whatever their submission year, because it files each event under its own
 * year. The steps share the entries by pointer, so the entry list and the caller's records must
 * stay in place until the tables are built.
 */
#include "Insights.h"

#include "model/JournalNames.h"
#include "model/LocalDates.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <map>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Borrows its record from the list passed to computeInsights, so an Entry must not outlive that
// list.
struct Entry
{
    const Manuscript *record = nullptr;
    SubmissionFigures figures;
};

// Raw values of one journal while its submissions are counted; finish turns the lists into medians
// and sample sizes.
struct JournalTally
{
    JournalFigures figures;
    QDateTime earliest;
    QList<qint64> firstDecisionDays;
    QList<qint64> deskRejectionDays;
    QList<qint64> acceptanceDays;
    QList<qint64> rounds;
    QList<qint64> revisionDays;
};

// A record without a group compares as empty text, so a filter holding blank text picks the
// ungrouped records, while an unset filter picks all.
bool inGroup(const Manuscript &record, const InsightsFilter &filter)
{
    return !filter.group || QString::compare(trimmed(record.group.value_or(QString())),
                                             trimmed(*filter.group), Qt::CaseInsensitive) == 0;
}

// Both bounds are inclusive, and an unset one leaves its side open.
bool inYears(int year, const InsightsFilter &filter)
{
    return (!filter.fromYear || year >= *filter.fromYear) &&
           (!filter.toYear || year <= *filter.toYear);
}

void count(JournalTally &tally, const SubmissionFigures &figures)
{
    JournalFigures &journal = tally.figures;
    ++journal.total;
    switch (figures.outcome) {
    case SubmissionOutcome::open:
        ++journal.open;
        break;
    case SubmissionOutcome::accepted:
        ++journal.accepted;
        break;
    case SubmissionOutcome::rejected:
        ++(figures.deskRejection ? journal.deskRejected : journal.rejectedAfterReview);
        break;
    case SubmissionOutcome::withdrawn:
        ++journal.withdrawn;
        break;
    }
    // Taken whatever the outcome, so an open submission that already had a first decision counts
    // here too.
    if (figures.daysToFirstDecision)
        tally.firstDecisionDays.append(*figures.daysToFirstDecision);
    // Relies on submissionFigures giving daysToFirstDecision whenever it marks a desk rejection.
    if (figures.deskRejection && figures.outcome == SubmissionOutcome::rejected)
        tally.deskRejectionDays.append(*figures.daysToFirstDecision);
    if (figures.daysToAcceptance)
        tally.acceptanceDays.append(*figures.daysToAcceptance);
    // The journal's median runs over single revision requests, not over submissions: 10 and 20
    // days from one submission and 60 from another give 20.
    tally.revisionDays.append(figures.revisionDays);
    // Open and withdrawn submissions stay out, which keeps this sample equal to decided(). A
    // decision without revisions adds a 0.
    if (figures.outcome == SubmissionOutcome::accepted ||
        figures.outcome == SubmissionOutcome::rejected)
        tally.rounds.append(figures.revisionRounds);
}

// Uses the tally up: its lists are moved into median, so the range and the sample sizes have to be
// read before that.
JournalFigures finish(JournalTally &tally)
{
    JournalFigures figures = std::move(tally.figures);
    // Open and withdrawn submissions don't weigh on the rate: 2 accepted, 1 desk rejected and 1
    // rejected after review give 0.5. With nothing decided the rate stays unset instead of
    // dividing by zero.
    if (figures.decided() > 0)
        figures.acceptanceRate = double(figures.accepted) / double(figures.decided());
    if (!tally.firstDecisionDays.isEmpty()) {
        const auto [low, high] =
            std::minmax_element(tally.firstDecisionDays.cbegin(), tally.firstDecisionDays.cend());
        figures.minDaysToFirstDecision = *low;
        figures.maxDaysToFirstDecision = *high;
    }
    figures.firstDecisionSample = tally.firstDecisionDays.size();
    figures.deskRejectionSample = tally.deskRejectionDays.size();
    figures.acceptanceSample = tally.acceptanceDays.size();
    figures.revisionRoundsSample = tally.rounds.size();
    figures.authorRevisionSample = tally.revisionDays.size();
    figures.medianDaysToFirstDecision = median(std::move(tally.firstDecisionDays));
    figures.medianDaysToDeskRejection = median(std::move(tally.deskRejectionDays));
    figures.medianDaysToAcceptance = median(std::move(tally.acceptanceDays));
    figures.medianRevisionRounds = median(std::move(tally.rounds));
    figures.medianAuthorRevisionDays = median(std::move(tally.revisionDays));
    return figures;
}

QList<JournalFigures> journalFigures(const QList<const Entry *> &entries)
{
    // Keys are slow to make and most records name a journal that came before.
    QHash<QString, QString> keys;
    QHash<QString, JournalTally> tallies;
    for (const Entry *entry : entries) {
        const QString &name = entry->record->journal;
        auto key = keys.constFind(name);
        if (key == keys.cend())
            key = keys.insert(name, journalComparisonKey(name));
        // A name without a key belongs to no journal row; its submission still counts among the
        // works and years.
        if (key->isEmpty())
            continue;
        JournalTally &tally = tallies[*key];
        // A total of 0 marks a tally just created, whose earliest date isn't set yet. On equal
        // dates the spelling met first stays.
        if (tally.figures.total == 0 || entry->record->submissionDate < tally.earliest) {
            tally.earliest = entry->record->submissionDate;
            tally.figures.journal = trimmed(name);
        }
        count(tally, entry->figures);
    }
    QList<JournalFigures> result;
    result.reserve(tallies.size());
    for (JournalTally &tally : tallies)
        result.append(finish(tally));
    // The hash yields its tallies in no fixed order, so the name settles equal totals.
    std::sort(result.begin(), result.end(), [](const auto &a, const auto &b) {
        if (a.total != b.total)
            return a.total > b.total;
        return a.journal.compare(b.journal, Qt::CaseInsensitive) < 0;
    });
    return result;
}

// Needs at least one submission, as first() and last() are read unchecked. The stable sort keeps
// submissions with the same date in record order.
WorkFigures workFigures(QList<const Entry *> submissions, const QDate &today)
{
    std::stable_sort(submissions.begin(), submissions.end(), [](const auto *a, const auto *b) {
        return a->record->submissionDate < b->record->submissionDate;
    });
    WorkFigures work;
    work.workID = submissions.first()->record->workID;
    work.title = submissions.last()->record->title;
    const QDate start = submissions.first()->figures.submitted;
    for (const Entry *entry : submissions) {
        const SubmissionFigures &figures = entry->figures;
        const QDate end = figures.ended.value_or(today);
        // A submission dated after today would give negative days, so it counts as 0.
        work.route.append({trimmed(entry->record->journal), figures.submitted, figures.outcome,
                           std::max<qint64>(0, figures.submitted.daysTo(end))});
        // Counts from the work's first submission, not the accepted one: sent on 1 January 2023,
        // rejected, sent elsewhere on 1 March and accepted on 10 April gives 99 days.
        if (figures.accepted && !work.daysToAcceptance)
            work.daysToAcceptance = start.daysTo(*figures.accepted);
    }
    return work;
}

QList<WorkFigures> allWorkFigures(const QList<const Entry *> &entries, const QDate &today)
{
    QHash<QUuid, QList<const Entry *>> byWork;
    // Remembers the works as they first appear, since the hash has no order; the stable sort below
    // then keeps that order for works that started on the same day.
    QList<QUuid> order;
    for (const Entry *entry : entries) {
        auto &list = byWork[entry->record->workID];
        if (list.isEmpty())
            order.append(entry->record->workID);
        list.append(entry);
    }
    QList<WorkFigures> works;
    works.reserve(order.size());
    for (const QUuid &id : order)
        works.append(workFigures(byWork.value(id), today));
    std::stable_sort(works.begin(), works.end(), [](const auto &a, const auto &b) {
        return a.route.first().submitted > b.route.first().submitted;
    });
    return works;
}

// A submission of 2022 accepted in 2023 adds to both years; with fromYear 2023 only its acceptance
// is counted.
QList<YearFigures> yearFigures(const QList<Entry> &entries, const InsightsFilter &filter)
{
    std::map<int, YearFigures> years;
    const auto add = [&](const std::optional<QDate> &day, qint64 YearFigures::*field) {
        if (day && day->isValid() && inYears(day->year(), filter))
            ++(years[day->year()].*field);
    };
    for (const Entry &entry : entries) {
        const SubmissionFigures &figures = entry.figures;
        add(figures.submitted, &YearFigures::submitted);
        add(figures.accepted, &YearFigures::accepted);
        // The ending day is also set for acceptances and withdrawals, so the outcome decides
        // whether it is a rejection.
        if (figures.outcome == SubmissionOutcome::rejected)
            add(figures.ended, &YearFigures::rejected);
        add(figures.published, &YearFigures::published);
    }
    QList<YearFigures> result;
    // Without any event there are no rows, even for chosen years, and begin() and rbegin() below
    // need an element.
    if (years.empty())
        return result;
    // A chosen year in which nothing happened still has its row of zeros.
    const int first = std::min(years.begin()->first, filter.fromYear.value_or(INT_MAX));
    // An unset bound falls back to a value that never wins: events in 2021 and 2023 with only
    // fromYear 2020 give rows for 2020 to 2023.
    const int last = std::max(years.rbegin()->first, filter.toYear.value_or(INT_MIN));
    for (int year = first; year <= last; ++year) {
        // The lookup creates a zero row for a year without events; the year number is filled in
        // only here.
        YearFigures figures = years[year];
        figures.year = year;
        result.append(figures);
    }
    return result;
}

} // namespace

qint64 sampleSize(const JournalFigures &journal, JournalFigure figure)
{
    switch (figure) {
    case JournalFigure::acceptanceRate:
        return journal.decided();
    case JournalFigure::daysToFirstDecision:
        return journal.firstDecisionSample;
    case JournalFigure::daysToDeskRejection:
        return journal.deskRejectionSample;
    case JournalFigure::daysToAcceptance:
        return journal.acceptanceSample;
    case JournalFigure::revisionRounds:
        return journal.revisionRoundsSample;
    case JournalFigure::authorRevisionDays:
        return journal.authorRevisionSample;
    }
    // Reached only by a value outside the enum.
    return 0;
}

Insights computeInsights(const QList<Manuscript> &records, const InsightsFilter &filter,
                         const QDate &today)
{
    LocalDates dates;
    QList<Entry> entries;
    entries.reserve(records.size());
    Insights insights;
    for (const Manuscript &record : records) {
        if (record.currentStatus == ManuscriptStatus::draft || !inGroup(record, filter))
            continue;
        entries.append({&record, submissionFigures(record, dates)});
        // An entry without a valid submission day stays in the list but can't move the bounds.
        if (!entries.last().figures.submitted.isValid())
            continue;
        const int year = entries.last().figures.submitted.year();
        // Bounds are taken before the year filter applies, so narrowing the years doesn't shrink
        // the range on offer.
        insights.firstYear = std::min(insights.firstYear.value_or(year), year);
        insights.lastYear = std::max(insights.lastYear.value_or(year), year);
    }
    // Points into entries, so it is filled only once that list has stopped growing. A work's route
    // therefore starts at its first submission within the chosen years.
    QList<const Entry *> chosen;
    chosen.reserve(entries.size());
    for (const Entry &entry : entries) {
        if (inYears(entry.figures.submitted.year(), filter))
            chosen.append(&entry);
    }
    insights.journals = journalFigures(chosen);
    insights.works = allWorkFigures(chosen, today);
    insights.years = yearFigures(entries, filter);
    return insights;
}

} // namespace quillory
