/*
 * Finds the database folders that make up a lab and gives each a name to show. Folders found
 * inside the lab folder come first, sorted by name, and those added one by one follow in their
 * given order. Given names are put on last, so they don't affect the order. Folders are compared
 * through DatabaseFolder rather than as text, since the same one may be spelled in several ways.
 */
#include "LabMembers.h"

#include "model/Collation.h"
#include "store/DatabaseFiles.h"
#include "store/DatabaseFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quillory {

QList<LabMember> membersInLabFolder(const QString &labFolder)
{
    QList<LabMember> members;
    const QFileInfoList entries =
        QDir(labFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (QFileInfo::exists(QDir(entry.absoluteFilePath()).filePath(recordFileName())))
            members.append(memberForFolder(entry.absoluteFilePath()));
    }
    const QCollator &collator = caseInsensitiveCollator();
    std::sort(members.begin(), members.end(), [&collator](const LabMember &a, const LabMember &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return members;
}

LabMember memberForFolder(const QString &folder)
{
    // A trailing slash would leave the file name empty, so the path is cleaned first: "/lab/ann/"
    // becomes "/lab/ann", named "ann".
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return LabMember{QFileInfo(path).fileName(), path};
}

std::optional<LabMember> memberHolding(const QString &path, const QList<LabMember> &members)
{
    const QString folder = QFileInfo(path).absolutePath();
    for (const LabMember &member : members) {
        if (DatabaseFolder::isWithin(folder, member.folder))
            return member;
    }
    return std::nullopt;
}

QList<LabMember> labMembers(const QString &labFolder, const QStringList &addedFolders,
                            const QHash<QString, QString> &names)
{
    QList<LabMember> members =
        labFolder.isEmpty() ? QList<LabMember>() : membersInLabFolder(labFolder);
    for (const QString &folder : addedFolders) {
        const LabMember added = memberForFolder(folder);
        // Checked against the members gathered so far, so a folder listed twice is added once, as
        // is one the lab folder already holds.
        const bool known = std::any_of(members.cbegin(), members.cend(), [&](const auto &m) {
            return DatabaseFolder::isSameFolder(m.folder, added.folder);
        });
        if (!known)
            members.append(added);
    }
    for (LabMember &member : members) {
        // The lookup is by the exact cleaned, absolute path that memberForFolder made. A missing
        // or blank name leaves the folder's own.
        const QString name = names.value(member.folder).trimmed();
        if (!name.isEmpty())
            member.name = name;
    }
    return members;
}

QList<bool> addedByHand(const QList<LabMember> &members, const QString &labFolder,
                        const QStringList &addedFolders)
{
    const QList<LabMember> found =
        labFolder.isEmpty() ? QList<LabMember>() : membersInLabFolder(labFolder);
    QList<bool> flags;
    flags.reserve(members.size());
    for (const LabMember &member : members) {
        const auto isMember = [&member](const QString &folder) {
            return DatabaseFolder::isSameFolder(folder, member.folder);
        };
        // A folder both added by hand and found in the lab folder gives false: dropping it from
        // the added ones would still leave it in view.
        flags.append(std::any_of(addedFolders.cbegin(), addedFolders.cend(), isMember) &&
                     std::none_of(found.cbegin(), found.cend(),
                                  [&isMember](const LabMember &f) { return isMember(f.folder); }));
    }
    return flags;
}

QStringList withoutFolder(const QStringList &addedFolders, const QString &folder)
{
    QStringList kept;
    for (const QString &added : addedFolders) {
        if (!DatabaseFolder::isSameFolder(added, folder))
            kept.append(added);
    }
    return kept;
}

} // namespace quillory
