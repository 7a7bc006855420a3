#pragma once

#include "model/Manuscript.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace quillory {

class LocalDates;

// How a submission ended, or that it has not.
enum class SubmissionOutcome { open, accepted, rejected, withdrawn };

// The figures of one submission (one record). Days are whole local calendar days.
struct SubmissionFigures
{
    QDate submitted;
    std::optional<ManuscriptStatus> firstDecision;
    std::optional<qint64> daysToFirstDecision;
    bool deskRejection = false;
    SubmissionOutcome outcome = SubmissionOutcome::open;
    std::optional<qint64> daysToAcceptance;
    qint64 revisionRounds = 0;
    // From each revision request to the next "Revision Submitted" after it, in date order.
    QList<qint64> revisionDays;
    // The day the submission ended (accepted, rejected, withdrawn); none while open.
    std::optional<QDate> ended;
    std::optional<QDate> accepted;
    std::optional<QDate> published;

    bool operator==(const SubmissionFigures &) const = default;
};

SubmissionFigures submissionFigures(const Manuscript &record, LocalDates &dates);

// The figures of a journal drawn from a sample of its submissions, each from its own sample.
enum class JournalFigure {
    acceptanceRate,
    daysToFirstDecision, // the median and the range alike
    daysToDeskRejection,
    daysToAcceptance,
    revisionRounds,
    authorRevisionDays,
};

struct JournalFigures
{
    QString journal; // spelled as in its earliest submission
    qint64 total = 0;
    qint64 open = 0;
    qint64 accepted = 0;
    qint64 deskRejected = 0;
    qint64 rejectedAfterReview = 0;
    qint64 withdrawn = 0;
    std::optional<double> acceptanceRate; // among the accepted and rejected, 0..1
    std::optional<double> medianDaysToFirstDecision;
    std::optional<qint64> minDaysToFirstDecision;
    std::optional<qint64> maxDaysToFirstDecision;
    std::optional<double> medianDaysToDeskRejection;
    std::optional<double> medianDaysToAcceptance;
    std::optional<double> medianRevisionRounds; // among the decided
    // Over every revision request answered, of every submission.
    std::optional<double> medianAuthorRevisionDays;
    // How many values each median was drawn from: submissions with a first decision, desk
    // rejections, acceptances, decided submissions, answered revision requests.
    qint64 firstDecisionSample = 0;
    qint64 deskRejectionSample = 0;
    qint64 acceptanceSample = 0;
    qint64 revisionRoundsSample = 0;
    qint64 authorRevisionSample = 0;

    qint64 decided() const { return accepted + deskRejected + rejectedAfterReview; }
    // Too few decisions to read a trend into.
    bool fewDecided() const { return decided() < 3; }
    bool operator==(const JournalFigures &) const = default;
};

// How many values `figure` was computed from: a figure read from two values is no trend.
qint64 sampleSize(const JournalFigures &journal, JournalFigure figure);

struct RouteStop
{
    QString journal;
    QDate submitted;
    SubmissionOutcome outcome = SubmissionOutcome::open;
    // Up to the day it ended, or up to `today` while open.
    qint64 days = 0;

    bool operator==(const RouteStop &) const = default;
};

struct WorkFigures
{
    QUuid workID;
    QString title; // of the latest submission
    QList<RouteStop> route;
    std::optional<qint64> daysToAcceptance; // from the first submission

    bool operator==(const WorkFigures &) const = default;
};

struct YearFigures
{
    int year = 0;
    qint64 submitted = 0;
    qint64 accepted = 0;
    qint64 rejected = 0;
    qint64 published = 0;

    bool operator==(const YearFigures &) const = default;
};

// Which records the figures are drawn from. Journals and works count the submissions made in
// the chosen years; each year counts what happened in it.
struct InsightsFilter
{
    std::optional<QString> group; // compared without regard to case; none for every group
    std::optional<int> fromYear;
    std::optional<int> toYear;
};

struct Insights
{
    QList<JournalFigures> journals; // most submissions first, then by name
    QList<WorkFigures> works;       // latest first submission first
    QList<YearFigures> years;       // earliest first, every year in between included
    // The submission years present in the group, for the filter's bounds.
    std::optional<int> firstYear;
    std::optional<int> lastYear;
};

// Drafts are not submissions and take no part. `today` ends the days of open submissions.
Insights computeInsights(const QList<Manuscript> &records, const InsightsFilter &filter,
                         const QDate &today);

// The median of the values (the mean of the middle two for an even count); none when empty.
std::optional<double> median(QList<qint64> values);

QString outcomeName(SubmissionOutcome outcome);

} // namespace quillory
