#pragma once

#include <QList>
#include <QString>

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

} // namespace quillory
