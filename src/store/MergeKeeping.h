#pragma once

#include "RecordMerge.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillory {

// Keep before you replace. Into the snapshots of `databaseFolder` go the records in memory
// (`ours`, encoded) when the merge replaces any of them, the file on disk when the merge result
// will be written over it, and every version the merge overrode or refused as older: those
// apart (see Snapshots::takeOverridden), as the only copy of a change the user is told about,
// whose path goes into `overriddenAt`. Answers why that failed: then nothing may be merged or
// written.
[[nodiscard]] std::optional<QString> keepBeforeMerge(const QString &databaseFolder,
                                                     const RecordMergeResult &result,
                                                     const QByteArray &ours, const QByteArray &disk,
                                                     QString &overriddenAt);

} // namespace quillory
