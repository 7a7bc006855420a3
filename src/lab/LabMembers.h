#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

// One member of a lab: a database folder of someone else's, and the name the view gives it.
struct LabMember
{
    QString name;
    QString folder;

    bool operator==(const LabMember &) const = default;
};

// The members of a lab folder: each sub-folder holding a record file, named for the folder, in
// collation order. Hidden folders and loose files are no members.
QList<LabMember> membersInLabFolder(const QString &labFolder);

// A member for a database folder added on its own, named for the folder.
LabMember memberForFolder(const QString &folder);

// The member whose folder holds the file at `path` (however either is spelled), if any: the
// view writes nothing there, an export included.
std::optional<LabMember> memberHolding(const QString &path, const QList<LabMember> &members);

// The members a lab folder and the database folders added one by one make, each folder once,
// named as `names` (by folder) says where it says anything.
QList<LabMember> labMembers(const QString &labFolder, const QStringList &addedFolders,
                            const QHash<QString, QString> &names);

// For each member, whether it is in the view only because its folder was added by hand: such a
// member can be taken out again, while one found in the lab folder comes with the lab folder.
QList<bool> addedByHand(const QList<LabMember> &members, const QString &labFolder,
                        const QStringList &addedFolders);

// The folders added by hand without `folder`, however either is spelled.
QStringList withoutFolder(const QStringList &addedFolders, const QString &folder);

} // namespace quillory
