#pragma once

#include <QString>

#include <optional>

namespace quillory {

// A group label made fit for a file name: each of / \ : ? % * | " < > becomes "-", and white
// space at both ends goes.
QString safeFilename(const QString &text);

// "Quillory.csv", or "Quillory-<group>.xlsx" for one group's records; `extension` without dot.
QString exportFileName(const std::optional<QString> &group, const QString &extension);

// The name the backup save panel proposes.
QString backupFileName();

} // namespace quillory
