#include "PluginFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QPluginLoader>

#include <memory>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Kept, never deleted, and the list with them: a list destroyed at exit would leave the loaders
// unreachable, which a leak checker rightly reports.
void keepLoaded(std::unique_ptr<QPluginLoader> loader)
{
    static QMutex mutex;
    static auto *const loaded = new QList<QPluginLoader *>;
    const QMutexLocker lock(&mutex);
    loaded->append(loader.release());
}

Expected<QObject *> loadFrom(const QString &path, const PluginFolders::Wanted &wanted,
                             const QString &interfaceId)
{
    auto loader = std::make_unique<QPluginLoader>(path);
    // Told by the file's metadata, before any code of it runs.
    const QString declared = loader->metaData().value(u"IID"_s).toString();
    if (!loader->metaData().isEmpty() && declared != interfaceId)
        return Error{wanted.misfit.arg(path)};
    QObject *instance = loader->instance();
    if (!instance)
        return Error{loader->errorString()};
    keepLoaded(std::move(loader));
    return instance;
}

} // namespace

QStringList PluginFolders::searchFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.path(),
            QDir::cleanPath(programFolder.filePath(QString::fromUtf8(QUILLORY_PLUGIN_DIR)))};
}

Expected<QObject *> PluginFolders::loadInstance(const Wanted &wanted, const QString &interfaceId,
                                                const QStringList &folders)
{
    QString failure;
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(wanted.fileName);
        if (!QFileInfo::exists(path))
            continue;
        Expected<QObject *> instance = loadFrom(path, wanted, interfaceId);
        if (instance)
            return instance;
        // A broken copy is reported unless a later folder has one that works.
        failure = instance.errorMessage();
    }
    if (failure.isEmpty()) {
        QStringList shown;
        for (const QString &folder : folders)
            shown << QDir::toNativeSeparators(folder);
        failure = tr("The file %1 was not found in %2.")
                      .arg(wanted.fileName, QLocale().createSeparatedList(shown));
    }
    return Error{failure};
}

} // namespace quillory
