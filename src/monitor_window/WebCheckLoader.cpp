/*
 * Obtains the web checker plugin and keeps it for the rest of the process. plugin() returns the
 * stored pointer if there is one; otherwise it asks engineRefusal() whether the engine can start
 * here, and only then loads from searchFolders(). A refusal or a failed load stores nothing, so
 * the next call tries again.
 */
#include "WebCheckLoader.h"

#include "plugin_loader/PluginFolders.h"

#include <QProcessEnvironment>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QStringList &testFolders()
{
    static QStringList folders;
    return folders;
}

// Unset means the system is asked; a set value, true or false, takes its place in runsAsRoot().
std::optional<bool> &rootForTesting()
{
    static std::optional<bool> root;
    return root;
}

bool runsAsRoot()
{
    if (rootForTesting())
        return *rootForTesting();
#ifdef Q_OS_UNIX
    // The effective user id decides, so a program started by a normal user but running with root's
    // rights counts as root.
    return geteuid() == 0;
#else
    return false;
#endif
}

// Returns a reference to the pointer, so plugin() can both read it and fill it in.
WebCheckPlugin *&loadedPlugin()
{
    // Never unloaded: pages and the engine's threads hold code of the plugin until exit.
    static WebCheckPlugin *plugin = nullptr;
    return plugin;
}

Expected<WebCheckPlugin *> load(const QStringList &folders)
{
    return PluginFolders::loadFirst<WebCheckPlugin>(
        {WebCheckLoader::fileName(), WebCheckLoader::tr("%1 is not a Quillory web checker.")},
        folders);
}

} // namespace

QString WebCheckLoader::fileName()
{
    return QString::fromUtf8(QUILLORY_WEBCHECK_FILE);
}

QStringList WebCheckLoader::searchFolders()
{
    return testFolders().isEmpty() ? PluginFolders::searchFolders() : testFolders();
}

void WebCheckLoader::setSearchFoldersForTesting(const QStringList &folders)
{
    testFolders() = folders;
}

void WebCheckLoader::setRunsAsRootForTesting(std::optional<bool> root)
{
    rootForTesting() = root;
}

std::optional<QString> WebCheckLoader::engineRefusal(bool runsAsRoot,
                                                     const QProcessEnvironment &environment,
                                                     const QStringList &arguments)
{
    if (!runsAsRoot)
        return std::nullopt;
    const QString disabled = environment.value(u"QTWEBENGINE_DISABLE_SANDBOX"_s);
    // Any value except empty and "0" counts as off, so "1" and "false" both do. The flags are
    // split at spaces and compared whole: "--foo --no-sandbox" matches, "--no-sandbox=1" does not.
    const bool sandboxOff = (!disabled.isEmpty() && disabled != u"0"_s) ||
                            environment.value(u"QTWEBENGINE_CHROMIUM_FLAGS"_s)
                                .split(u' ')
                                .contains(u"--no-sandbox"_s) ||
                            arguments.contains(u"--no-sandbox"_s);
    if (sandboxOff)
        return std::nullopt;
    return tr("Quillory is running as the administrator (root). The web engine that reads journal "
              "pages does not run as root with its protective sandbox, so status pages can't be "
              "checked. Start Quillory as your own user to check them.");
}

Expected<WebCheckPlugin *> WebCheckLoader::plugin()
{
    // This comes before the root test, so once a plugin is loaded the test overrides no longer
    // affect the result.
    if (WebCheckPlugin *plugin = loadedPlugin())
        return plugin;
    // Before the engine is loaded at all: once it makes a page as root, it ends the process.
    if (const std::optional<QString> refusal = engineRefusal(
            runsAsRoot(), QProcessEnvironment::systemEnvironment(), QCoreApplication::arguments()))
        return Error{*refusal};
    Expected<WebCheckPlugin *> plugin = load(searchFolders());
    if (!plugin)
        return Error{tr("Quillory could not load its web page checker, so journal pages cannot be "
                        "checked. Reinstalling Quillory should restore it.\n\n%1")
                         .arg(plugin.errorMessage())};
    loadedPlugin() = *plugin;
    return plugin;
}

} // namespace quillory
