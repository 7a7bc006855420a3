/*
 * Takes up to three snapshots in turn and stops at the first that fails, handing its message back;
 * copies already written stay.
 */
#include "MergeKeeping.h"

#include "Snapshots.h"
#include "model/Clock.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"

namespace quillory {

std::optional<QString> keepBeforeMerge(const QString &databaseFolder,
                                       const RecordMergeResult &result, const QByteArray &ours,
                                       const QByteArray &disk, QString &overriddenAt)
{
    // Read once, so that all copies of one merge carry the same time.
    const QDateTime now = Clock::now();
    const Snapshots snapshots(databaseFolder);
    if (result.replacesOurs) {
        if (const Expected<QString> kept = snapshots.take(ours, now); !kept)
            return kept.errorMessage();
    }
    if (result.differsFromTheirs) {
        if (const Expected<QString> kept = snapshots.take(disk, now); !kept)
            return kept.errorMessage();
    }
    // Two overridden versions and one refused as older make one file of three records.
    const QList<Manuscript> lost = result.overridden + result.olderNotTaken;
    // Here, as on every failure, overriddenAt stays as the caller passed it.
    if (lost.isEmpty())
        return std::nullopt;
    const Expected<QString> kept = snapshots.takeOverridden(encodeRecordFile(lost), now);
    if (!kept)
        return kept.errorMessage();
    overriddenAt = nativePath(*kept);
    return std::nullopt;
}

} // namespace quillory
