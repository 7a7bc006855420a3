/*
 * Turns notices of changed files and folders into signals about letters. Each notice starts the
 * settle timer; when it runs out, readAll asks the reader for what is new in each path, renews the
 * watches through rewatch and then emits what it found. watch takes the same route at once,
 * without the timer.
 */
#include "MailFolderWatcher.h"

#include <QFileInfo>

namespace quillory {

MailFolderWatcher::MailFolderWatcher(MailReadState state, QObject *parent)
    : QObject(parent), m_reader(std::move(state))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &MailFolderWatcher::readAll);
    const auto changed = [this] {
        // Starting a running timer begins its interval again, so changes less than 300 ms apart
        // keep putting the read off until they pause.
        m_settle.start();
    };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
}

void MailFolderWatcher::watch(const QStringList &paths)
{
    m_paths = paths;
    readAll();
}

void MailFolderWatcher::readAll()
{
    QList<MailMessage> arrived;
    QStringList failed;
    for (const QString &path : std::as_const(m_paths)) {
        MailFolderReader::Batch batch = m_reader.readNew(path);
        if (!batch.failure.isEmpty()) {
            rewatch();
            Q_EMIT readerUnavailable(batch.failure);
            return;
        }
        arrived += std::move(batch.messages);
        failed += std::move(batch.unreadable);
    }
    // A file replaced by its mail program (compaction) is watched again under its name.
    rewatch();
    if (!failed.isEmpty())
        Q_EMIT unreadable(failed);
    else
        Q_EMIT readable();
    if (!arrived.isEmpty())
        Q_EMIT messagesArrived(arrived);
}

void MailFolderWatcher::rewatch()
{
    QStringList wanted;
    for (const QString &path : std::as_const(m_paths)) {
        for (const QString &watched : MailFolderReader::pathsToWatch(path)) {
            if (QFileInfo::exists(watched))
                wanted << watched;
        }
    }
    QStringList missing;
    // QFileSystemWatcher drops a file that was removed or renamed, so a replaced file shows up
    // here as missing although its path is the same.
    const QStringList present = m_watcher.files() + m_watcher.directories();
    for (const QString &path : std::as_const(wanted)) {
        if (!present.contains(path))
            missing << path;
    }
    if (!missing.isEmpty())
        m_watcher.addPaths(missing);
}

} // namespace quillory
