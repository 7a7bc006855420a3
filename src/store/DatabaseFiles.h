#pragma once

#include <QString>

#include <optional>

namespace quillory {

// The names of a database folder's parts, which every program that opens the folder relies on.
QString recordFileName();        // "manuscripts.json"
QString preferencesFileName();   // "preferences.json"
QString attachmentsFolderName(); // "Attachments"

// Renames the symbolic link at `path` (not what it points to) beside itself as
// "<name>.unreadable-<UTC time>.json", the name an unreadable file is kept under; answers the
// new path, or none when that failed.
std::optional<QString> moveLinkAside(const QString &path);

} // namespace quillory
