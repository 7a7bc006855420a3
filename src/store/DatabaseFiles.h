#pragma once

#include <QString>

namespace quillory {

// The names of a database folder's parts, which every program that opens the folder relies on.
QString recordFileName();        // "manuscripts.json"
QString preferencesFileName();   // "preferences.json"
QString attachmentsFolderName(); // "Attachments"

} // namespace quillory
