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
        // For a file of that name that is another plugin: "%1" takes its path.
        QString misfit;
    };

    // The folders looked in, in order.
    [[nodiscard]] static QStringList searchFolders();
    // The first copy in `folders` that loads and implements `Interface` (told by the interface
    // its metadata declares, which tells one of ours from any other library); when none does,
    // why: the fault of the last copy found, or that no folder holds the file.
    template<typename Interface>
    [[nodiscard]] static Expected<Interface *> loadFirst(const Wanted &wanted,
                                                         const QStringList &folders)
    {
        const Expected<QObject *> instance = loadInstance(
            wanted, QString::fromLatin1(qobject_interface_iid<Interface *>()), folders);
        if (!instance)
            return instance.error();
        if (auto *plugin = qobject_cast<Interface *>(*instance))
            return plugin;
        return Error{wanted.misfit.arg(wanted.fileName)};
    }

private:
    static Expected<QObject *> loadInstance(const Wanted &wanted, const QString &interfaceId,
                                            const QStringList &folders);
};

} // namespace quillory
