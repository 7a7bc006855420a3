#pragma once

#include "model/Result.h"
#include "monitor/WebCheckPlugin.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

class QProcessEnvironment;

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

    // Why the engine would refuse to start in a process like this one, or nothing. As root it
    // runs only with its sandbox turned off on purpose, and otherwise ends the whole program
    // while making its first page; turning the sandbox off is the user's decision, never ours.
    static std::optional<QString> engineRefusal(bool runsAsRoot,
                                                const QProcessEnvironment &environment,
                                                const QStringList &arguments);
    // For tests: whether this process counts as running as root; none restores the real answer.
    static void setRunsAsRootForTesting(std::optional<bool> root);
};

} // namespace quillory
