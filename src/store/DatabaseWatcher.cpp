#include "DatabaseWatcher.h"

#include <QDir>
#include <QFileInfo>

namespace quillory {

namespace {
// Long enough for a sync tool's temporary file, write and rename to count as one change.
constexpr int calmMilliseconds = 200;
} // namespace

DatabaseWatcher::DatabaseWatcher(const QString &folder, const QStringList &fileNames,
                                 std::function<bool()> onChange)
    : m_onChange(std::move(onChange))
{
    for (const QString &name : fileNames)
        m_paths.append(QDir(folder).filePath(name));
    m_calm.setSingleShot(true);
    m_calm.setInterval(calmMilliseconds);
    QObject::connect(&m_calm, &QTimer::timeout, &m_calm, [this] { settled(); });
    const auto changed = [this] {
        m_calm.start();
    };
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_calm, changed);
    // A file replaced by a rename is a new file the watch on the old one never hears of; the
    // folder's own watch sees it arrive.
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_calm, changed);
    m_watcher.addPath(folder);
    watchFiles();
}

void DatabaseWatcher::watchFiles()
{
    const QStringList watched = m_watcher.files();
    for (const QString &path : m_paths) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            m_watcher.addPath(path);
    }
}

void DatabaseWatcher::settled()
{
    // The watch of a replaced file follows the old file, which is gone: watch the new one.
    for (const QString &path : m_paths) {
        if (m_watcher.files().contains(path))
            m_watcher.removePath(path);
    }
    watchFiles();
    if (m_onChange && !m_onChange())
        m_calm.start();
}

} // namespace quillory
