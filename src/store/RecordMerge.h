#pragma once

#include "DeletionRecords.h"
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
    // Versions the other side put back that are older than the one last read from the file
    // (a sync tool or a "restore previous version" brought back an older file): the newer
    // stays, and these go into the same snapshot as `overridden`.
    QList<Manuscript> olderNotTaken;
    // Records deleted on one side and changed later on the other: the change is kept, since a
    // deletion holds nothing that could be given back from a snapshot.
    QList<Manuscript> keptDespiteDeletion;
    // Records last read from the file that the other side lacks without having deleted them
    // (an older file put back): they stay.
    QList<Manuscript> keptThoughMissing;
    // True when `merged` differs from `theirs`: the result must be written back.
    bool differsFromTheirs = false;
    // True when a record of `ours` was replaced or removed: ours must be kept first.
    bool replacesOurs = false;
};

// Merges per record identifier the records in memory (`ours`) with the ones another program
// wrote (`theirs`); `base` is the file as last read or written, `deletions` those of both sides:
// - a version the deletions cover is gone; any later version stays;
// - on one side only, and not deleted: kept, whether added there or missing from an older file;
// - on both sides: the later `updatedAt` wins (ours when both are in the same second), since
//   every change is stamped later than the version it was made on (see changeTimeAfter). The
//   losing version is kept for the user unless it is the one last read (then it was merely
//   superseded).
// Records are compared as they are stored, so a time that differs only below the second, as a
// record in memory and the same record read back from the file do, is no change.
[[nodiscard]] RecordMergeResult mergeRecords(const QList<Manuscript> &base,
                                             const QList<Manuscript> &ours,
                                             const QList<Manuscript> &theirs,
                                             const Deletions &deletions = {});

// What the user is told about a merge, naming every paper whose other version went into the
// snapshot at `overriddenSnapshot`, kept despite a deletion or kept though missing; empty when
// there is nothing to tell (a merge without such papers loses nothing).
[[nodiscard]] QString mergeNotice(const RecordMergeResult &result,
                                  const QString &overriddenSnapshot);

// Whether two records would be written the same.
[[nodiscard]] bool sameAsStored(const Manuscript &a, const Manuscript &b);

} // namespace quillory
