#pragma once

#include "LabPapers.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace quillory {

class LocalDates;

// Per journal (by its comparison key), the lab's median days from submission to a first
// decision, over the journals that have one.
QHash<QString, double> firstDecisionMedians(const QList<Manuscript> &records, const QDate &today);

// Why a paper needs attention; a paper may need it for more than one reason.
struct Attention
{
    // A follow-up came due and the status has not moved since.
    bool followUpDue = false;
    // The revision deadline is within a week or has passed.
    bool revisionDeadline = false;
    // Still without a first decision, for longer than the journal's median for the lab.
    bool waitingLong = false;

    bool any() const { return followUpDue || revisionDeadline || waitingLong; }
    bool operator==(const Attention &) const = default;
};

Attention attentionFor(const LabPaper &paper, const QHash<QString, double> &medians,
                       const QDateTime &now, LocalDates &dates);

} // namespace quillory
