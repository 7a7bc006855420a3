/*
 * Reads and writes the lab view's choice of folders and member names under three fixed keys of the
 * program's settings.
 */
#include "LabSettings.h"

#include <QSettings>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString labFolderKey = u"labView/labFolder"_s;
const QString addedFoldersKey = u"labView/addedFolders"_s;
const QString namesKey = u"labView/memberNames"_s;

} // namespace

LabChoice readLabChoice(const QSettings &settings)
{
    // A key not stored yet gives an empty text, list or map, so a first start yields the same as a
    // default LabChoice.
    LabChoice choice;
    choice.labFolder = settings.value(labFolderKey).toString();
    choice.addedFolders = settings.value(addedFoldersKey).toStringList();
    const QVariantMap names = settings.value(namesKey).toMap();
    for (auto name = names.cbegin(); name != names.cend(); ++name)
        choice.names.insert(name.key(), name.value().toString());
    return choice;
}

void writeLabChoice(QSettings &settings, const LabChoice &choice)
{
    settings.setValue(labFolderKey, choice.labFolder);
    settings.setValue(addedFoldersKey, choice.addedFolders);
    // QSettings can store a QVariantMap as it is. The map replaces the stored one whole, so a
    // removed name disappears there too.
    QVariantMap names;
    for (auto name = choice.names.cbegin(); name != choice.names.cend(); ++name)
        names.insert(name.key(), name.value());
    settings.setValue(namesKey, names);
}

} // namespace quillory
