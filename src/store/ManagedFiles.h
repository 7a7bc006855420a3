#pragma once

#include <QString>
#include <QUuid>

namespace quillory {

// "Attachments/<record id>": the folder, relative to the database folder, that holds the
// files added to that record.
QString attachmentFolder(const QUuid &recordID);

// The managed copy's name: the file's own id, "_", and the picked name with "/" and "\\" made
// "-", so the name stays one path component here and in a backup restored on any system.
QString managedFileName(const QUuid &fileID, const QString &pickedName);

} // namespace quillory
