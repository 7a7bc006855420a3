#pragma once

#include "model/Manuscript.h"

#include <QList>
#include <QString>

namespace quillory {

// What a three-way merge of record lists made.
struct RecordMergeResult
{
    // Every record that survives, ours first in our order, then the ones only the other side has.
    QList<Manuscript> merged;
    // Versions changed on both sides that lost to the later `updatedAt`: they are kept nowhere
    // else, so the caller writes them into a snapshot and names them to the user.
    QList<Manuscript> overridden;
    // Records deleted on one side and changed on the other: the change is kept, since a
    // deletion holds nothing that could be given back from a snapshot.
    QList<Manuscript> keptDespiteDeletion;
    // True when `merged` differs from `theirs`: the result must be written back.
    bool differsFromTheirs = false;
};

// Merges per record identifier the records in memory (`ours`) with the ones another program
// wrote (`theirs`), both descended from `base`, the version last read or written:
// - added on either side: kept;
// - deleted on one side and unchanged on the other: deleted;
// - changed on both sides: the later `updatedAt` wins (ours when both are in the same second).
// Records are compared as they are stored, so a time that differs only below the second, as a
// record in memory and the same record read back from the file do, is no change.
[[nodiscard]] RecordMergeResult mergeRecords(const QList<Manuscript> &base,
                                             const QList<Manuscript> &ours,
                                             const QList<Manuscript> &theirs);

// What the user is told about a merge, naming every paper whose other version went into the
// snapshot at `overriddenSnapshot`, or kept despite a deletion; empty when there is nothing to
// tell (a merge without such papers loses nothing).
[[nodiscard]] QString mergeNotice(const RecordMergeResult &result,
                                  const QString &overriddenSnapshot);

// Whether two records would be written the same.
[[nodiscard]] bool sameAsStored(const Manuscript &a, const Manuscript &b);

} // namespace quillory
