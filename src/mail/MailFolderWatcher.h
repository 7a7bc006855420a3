#pragma once

#include "MailFolderReader.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace quillory {

// Watches mail folders and hands on each letter that arrives, once. Event-driven: the system
// tells of a change to a watched file or folder, and only then is the folder read (a moment
// later, so that a mail program's burst of writes is read as one). While nothing changes,
// nothing runs.
class MailFolderWatcher final : public QObject
{
    Q_OBJECT

public:
    // The pause after a change before the folder is read.
    static constexpr int settleMs = 300;

    explicit MailFolderWatcher(MailReadState state = {}, QObject *parent = nullptr);

    // Reads what is new in `paths` at once (messagesArrived), then watches them.
    void watch(const QStringList &paths);
    const MailReadState &state() const { return m_reader.state(); }

Q_SIGNALS:
    void messagesArrived(const QList<quillory::MailMessage> &messages);
    void unreadable(const QStringList &paths);
    // No letter can be read at all (the letter reader is missing): `why`, for the user.
    // Nothing is remembered as read, so the letters are read once the reader is back.
    void readerUnavailable(const QString &why);
    // After a look at which every path could be read: whatever was unreadable is no longer.
    void readable();

private:
    void readAll();
    void rewatch();

    MailFolderReader m_reader;
    QStringList m_paths;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};

} // namespace quillory
