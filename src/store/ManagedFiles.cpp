#include "ManagedFiles.h"

#include "ManuscriptStore.h"
#include "model/Clock.h"
#include "model/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace quillory {

QString attachmentFolder(const QUuid &recordID)
{
    return u"Attachments/"_s + uuidText(recordID);
}

QString managedFileName(const QUuid &fileID, const QString &pickedName)
{
    QString name = pickedName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return uuidText(fileID) + QLatin1Char('_') + name;
}

Outcome ManuscriptStore::addAttachment(const QUuid &to, AttachmentType type,
                                       const QString &sourcePath)
{
    if (!find(to))
        return Outcome::success();
    const QString folder = attachmentFolder(to);
    const QString absoluteFolder = QDir(m_folder).filePath(folder);
    if (Outcome direct = checkNoLinkBelow(m_folder, folder); !direct)
        return direct;
    if (!QDir().mkpath(absoluteFolder)) {
        return Error{tr("The folder “%1” could not be created.")
                         .arg(QDir::toNativeSeparators(absoluteFolder))};
    }
    const QString pickedName = QFileInfo(sourcePath).fileName();
    const QString relativePath =
        folder + QLatin1Char('/') + managedFileName(QUuid::createUuid(), pickedName);
    // A copy, never a move: the user's own file stays where it was, untouched.
    QFile source(sourcePath);
    if (!source.copy(QDir(m_folder).filePath(relativePath))) {
        return Error{tr("The file “%1” could not be copied: %2")
                         .arg(QDir::toNativeSeparators(sourcePath), source.errorString())};
    }
    Manuscript *record = findMutable(to);
    QList<ManuscriptAttachment> attachments = record->attachmentList();
    attachments.append(ManuscriptAttachment(type, pickedName, relativePath, Clock::now()));
    record->attachments = std::move(attachments);
    record->updatedAt = Clock::now();
    changed();
    return Outcome::success();
}

void ManuscriptStore::removeAttachment(const QUuid &from, const QUuid &attachmentID)
{
    Manuscript *record = findMutable(from);
    if (!record)
        return;
    // The managed file stays on disk: other submissions of the work may share the entry.
    QList<ManuscriptAttachment> attachments = record->attachmentList();
    attachments.removeIf([&](const ManuscriptAttachment &a) { return a.id == attachmentID; });
    record->attachments = std::move(attachments);
    record->updatedAt = Clock::now();
    changed();
}

QString ManuscriptStore::attachmentURL(const ManuscriptAttachment &attachment) const
{
    // Appended as it stands: a path from a restored file must not lead out of the folder by
    // being absolute.
    return m_folder + QLatin1Char('/') + attachment.relativePath;
}

std::optional<QString>
ManuscriptStore::managedFilePath(const ManuscriptAttachment &attachment) const
{
    // The path comes from the record file, which may be a restored backup from anywhere: it
    // must not name a file outside the database, however it is spelled.
    if (attachment.relativePath.isEmpty() || QDir::isAbsolutePath(attachment.relativePath))
        return std::nullopt;
    const QString folder = QFileInfo(m_folder).canonicalFilePath();
    const QFileInfo file(QDir(m_folder).filePath(attachment.relativePath));
    QString resolved = file.canonicalFilePath();
    if (folder.isEmpty() || resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return std::nullopt;
    if (!resolved.startsWith(folder + QLatin1Char('/')))
        return std::nullopt;
    return resolved;
}

} // namespace quillory
