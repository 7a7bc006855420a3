#include "LabMembers.h"

#include "model/Collation.h"
#include "store/DatabaseFiles.h"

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
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return LabMember{QFileInfo(path).fileName(), path};
}

} // namespace quillory
