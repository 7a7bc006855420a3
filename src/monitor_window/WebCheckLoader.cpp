#include "WebCheckLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QProcessEnvironment>

#include <memory>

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
    return geteuid() == 0;
#else
    return false;
#endif
}

QPluginLoader *&loadedPlugin()
{
    // Never unloaded: pages and the engine's threads hold code of the plugin until exit.
    static QPluginLoader *loader = nullptr;
    return loader;
}

Expected<WebCheckPlugin *> loadFrom(const QString &path)
{
    auto loader = std::make_unique<QPluginLoader>(path);
    QObject *instance = loader->instance();
    if (!instance)
        return Error{loader->errorString()};
    auto *plugin = qobject_cast<WebCheckPlugin *>(instance);
    if (!plugin)
        return Error{WebCheckLoader::tr("%1 is not a Quillory web checker.").arg(path)};
    loadedPlugin() = loader.release();
    return plugin;
}

} // namespace

QString WebCheckLoader::fileName()
{
    return QString::fromUtf8(QUILLORY_WEBCHECK_FILE);
}

QStringList WebCheckLoader::searchFolders()
{
    if (!testFolders().isEmpty())
        return testFolders();
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // Both parts are fixed when the program is built; nothing outside it names a folder.
    return {programFolder.path(),
            QDir::cleanPath(programFolder.filePath(QString::fromUtf8(QUILLORY_WEBCHECK_DIR)))};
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
    if (QPluginLoader *loader = loadedPlugin())
        return qobject_cast<WebCheckPlugin *>(loader->instance());
    // Before the engine is loaded at all: once it makes a page as root, it ends the process.
    if (const std::optional<QString> refusal = engineRefusal(
            runsAsRoot(), QProcessEnvironment::systemEnvironment(), QCoreApplication::arguments()))
        return Error{*refusal};
    QString failure;
    for (const QString &folder : searchFolders()) {
        const QString path = QDir(folder).filePath(fileName());
        if (!QFileInfo::exists(path))
            continue;
        Expected<WebCheckPlugin *> plugin = loadFrom(path);
        if (plugin)
            return plugin;
        // A broken copy is reported unless a later folder has one that works.
        failure = plugin.errorMessage();
    }
    if (failure.isEmpty())
        failure = tr("The file %1 was not found.").arg(fileName());
    return Error{tr("Quillory could not load its web page checker, so journal pages cannot be "
                    "checked. Reinstalling Quillory should restore it.\n\n%1")
                     .arg(failure)};
}

} // namespace quillory
