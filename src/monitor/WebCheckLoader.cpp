#include "WebCheckLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <memory>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QStringList &testFolders()
{
    static QStringList folders;
    return folders;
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

Expected<WebCheckPlugin *> WebCheckLoader::plugin()
{
    if (QPluginLoader *loader = loadedPlugin())
        return qobject_cast<WebCheckPlugin *>(loader->instance());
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
