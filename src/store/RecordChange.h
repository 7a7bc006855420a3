#pragma once

#include "model/Manuscript.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace quillory {

// What the user did, as the Edit menu names its undo. A new kind of undoable change needs one
// value here and its title where the menu names them.
enum class ChangeKind {
    newPaper,
    statusChange,
    edit,
    resubmission,
    deletion,
    import,
    restore,
    decisionFromMail,
};

// One record as a change found it and left it, by identifier.
struct TouchedRecord
{
    QUuid id;
    std::optional<Manuscript> before; // none: the change made the record
    std::optional<Manuscript> after;  // none: the change removed it
    bool operator==(const TouchedRecord &) const = default;
};

// A change of the records, kept so that it can be undone and redone later onto the records as
// they are by then: only the records it touched, each before and after.
struct RecordChange
{
    ChangeKind kind = ChangeKind::edit;
    QList<TouchedRecord> records;

    bool isEmpty() const { return records.isEmpty(); }
    // The same change the other way round: what a redo applies.
    RecordChange reversed() const;
    // This change and then `later`, as one step: each record from how this one found it to how
    // `later` left it. A record made and removed again within the step is left out.
    RecordChange followedBy(const RecordChange &later) const;
    bool operator==(const RecordChange &) const = default;
};

// The records that differ between `before` and `after`, matched by identifier.
RecordChange recordChange(ChangeKind kind, const QList<Manuscript> &before,
                          const QList<Manuscript> &after);

// Why `touched` can't go back to its "before" onto `current` (null: no record of its id now): a
// field it would set no longer holds its "after", because it was changed since (on another
// computer, by a status check, from a letter). None when it can.
std::optional<QString> whyNotRevertible(const TouchedRecord &touched, const Manuscript *current);

// `current` with the fields and history entries `touched` changed set back to their "before";
// its other fields, and its change time, stay as they are.
Manuscript revertedOnto(const TouchedRecord &touched, Manuscript current);

// What the user is told when a step can't be undone (or redone), for the reasons found.
QString revertRefusal(const QStringList &reasons, bool redoing);

} // namespace quillory
