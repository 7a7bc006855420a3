#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QSettings;

namespace quillory {

// What the lab view shows, kept in the program's own settings and never in a database folder:
// the lab folder, the database folders added one by one, and the names given to members.
struct LabChoice
{
    QString labFolder;
    QStringList addedFolders;
    // By member folder.
    QHash<QString, QString> names;

    bool operator==(const LabChoice &) const = default;
};

LabChoice readLabChoice(const QSettings &settings);
void writeLabChoice(QSettings &settings, const LabChoice &choice);

} // namespace quillory
