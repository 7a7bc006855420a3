#pragma once

#include "WebCheckPlugin.h"
#include "model/Result.h"

#include <QCoreApplication>
#include <QStringList>

namespace quillory {

// Finds and loads the web checker plugin the first time a page is to be checked: beside the
// program (a build tree), then in the program's installed library folder. A plugin once loaded
// stays loaded until the process ends, since the engine cannot be shut down and started again.
class WebCheckLoader
{
    Q_DECLARE_TR_FUNCTIONS(WebCheckLoader)

public:
    // The plugin, or a sentence for the user saying why page checks are not available.
    [[nodiscard]] static Expected<WebCheckPlugin *> plugin();
    // The folders looked in, in order.
    static QStringList searchFolders();
    // For tests: looks in `folders` instead; an empty list restores the program's own.
    static void setSearchFoldersForTesting(const QStringList &folders);
    // The plugin's file name inside those folders.
    static QString fileName();
};

} // namespace quillory
