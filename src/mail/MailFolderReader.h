#pragma once

#include "MailMessage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quillory {

// What the reader remembers between looks, so that each letter is read once: every message by
// its Message-ID, and for each mbox file where the last read stopped. Kept by its owner (as
// JSON) across runs; the mail folders themselves are only ever read.
struct MailReadState
{
    struct MboxPosition
    {
        qint64 offset = 0;
        // The bytes just before `offset`: when they are different, the file was rewritten
        // (compacted) and is read again from its start.
        QByteArray tail;
        bool operator==(const MboxPosition &) const = default;
    };

    QSet<QString> knownMessages;
    QHash<QString, MboxPosition> mboxes;

    bool operator==(const MailReadState &) const = default;

    QByteArray toJson() const;
    // An unreadable text gives an empty state: at worst letters are proposed once more, and a
    // letter already applied is recognised by its history entry.
    static MailReadState fromJson(const QByteArray &json);
};

// Reads what is new in a mail folder: a Maildir (new/ and cur/), an mbox file, a folder of
// mbox files (a mail program's profile folder, with its INBOX), or a file of one message. Messages
// deleted but not yet compacted out are skipped.
class MailFolderReader
{
public:
    struct Batch
    {
        QList<MailMessage> messages;
        QStringList unreadable; // paths that could not be read
        // Why no letter at all can be read (the letter reader is missing), for the user; then
        // nothing was read and nothing is remembered as read.
        QString failure;
    };

    explicit MailFolderReader(MailReadState state = {}) : m_state(std::move(state)) {}

    // Every message of `path` not read before; what it reads is remembered.
    Batch readNew(const QString &path);
    // The paths a watcher of `path` must watch to learn of new messages there: a folder's own
    // watch tells of files added or removed, not of a letter appended to one, so each mailbox
    // in a folder of them is named as well. The answer changes as mailboxes come and go.
    static QStringList pathsToWatch(const QString &path);
    // A Maildir has a new/ or a cur/ folder.
    static bool isMaildir(const QString &folder);
    // The mailboxes of a folder of them (a mail program's, with its INBOX): files without a
    // suffix, in mbox form or still empty; beside them lie the program's index files.
    static QStringList mailboxesIn(const QString &folder);
    // Whether the file at `path` begins as an mbox does.
    static bool startsAsMbox(const QString &path);

    const MailReadState &state() const { return m_state; }

private:
    void readMessageFile(const QString &path, Batch &batch);
    void readMaildir(const QString &folder, Batch &batch);
    void readMboxFile(const QString &path, Batch &batch);
    void readMboxFolder(const QString &folder, Batch &batch);
    void take(MailMessage message, Batch &batch);

    MailReadState m_state;
};

} // namespace quillory
