#pragma once

#include "model/Result.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QObject;

namespace quillory {

// Where the program's plugins are looked for, and how one is loaded: beside the program (a
// build tree), then in the program's own plugin folder under its installed library folder.
// Both are fixed when the program is built; nothing outside it names a folder to load code
// from. A plugin once loaded is never unloaded: objects it made and threads it started may
// hold its code until the process ends.
class PluginFolders
{
    Q_DECLARE_TR_FUNCTIONS(PluginFolders)

public:
    // What a loader looks for.
    struct Wanted
    {
        QString fileName;
        // The interface the plugin declares, which tells one of ours from any other library.
        QString interfaceId;
        // For a file of that name that is another plugin: "%1" takes its path.
        QString misfit;
    };

    // The folders looked in, in order.
    [[nodiscard]] static QStringList searchFolders();
    // The instance of the first copy in `folders` that loads and is the plugin wanted; when
    // none is, why: the fault of the last copy found, or that no folder holds the file.
    [[nodiscard]] static Expected<QObject *> loadFirst(const Wanted &wanted,
                                                       const QStringList &folders);
};

} // namespace quillory
