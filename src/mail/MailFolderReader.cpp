/*
 * Finds the messages not yet seen in a mail folder or file and keeps the state that makes the next
 * look short. The kind of path picks one of four readers, and messages from all of them pass
 * through one filter that drops deleted and known ones. Mbox files also resume at a stored offset,
 * trusted only while the bytes before it are unchanged. The state can go to JSON and back, so its
 * owner can carry it from one run to the next.
 */
#include "MailFolderReader.h"

#include "MimeAdapter.h"
#include "MimeLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// A message file larger than this is no letter from a journal (a mail with large files
// attached); it is named as unreadable instead of being read into memory.
constexpr qint64 largestMessageFile = qint64{32} * 1024 * 1024;
// How much of an mbox before the offset is compared. Changing it makes longer stored tails differ
// in length, so those files are read once more from the start.
constexpr qint64 tailBytes = 256;

// A Maildir file name's flags come after ":2,"; "T" marks a message trashed.
bool trashedInMaildir(const QString &fileName)
{
    // Only letters after the last ":2," are flags: "17.host:2,ST" is trashed, while a "T" in the
    // name before it means nothing.
    const qsizetype flags = fileName.lastIndexOf(u":2,"_s);
    return flags >= 0 && fileName.indexOf(u'T', flags + 3) >= 0;
}

QByteArray bytesBefore(const QString &path, qint64 offset)
{
    QFile file(path);
    // Near the start there are fewer bytes to take: offset 100 gives 100, and offset 0 gives none,
    // which equals the empty tail of a mailbox not read before.
    const qint64 from = std::max<qint64>(0, offset - tailBytes);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return {};
    return file.read(offset - from);
}

} // namespace

bool MailFolderReader::isMaildir(const QString &folder)
{
    return QFileInfo(folder + u"/new"_s).isDir() || QFileInfo(folder + u"/cur"_s).isDir();
}

bool MailFolderReader::startsAsMbox(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "From ";
}

QStringList MailFolderReader::mailboxesIn(const QString &folder)
{
    QStringList mailboxes;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        // A mailbox a program has just made holds nothing yet; its first letter is appended.
        if (file.suffix().isEmpty() && (file.size() == 0 || startsAsMbox(file.filePath())))
            mailboxes << file.filePath();
    }
    return mailboxes;
}

MailFolderReader::Batch MailFolderReader::readNew(const QString &path)
{
    Batch batch;
    if (const Expected<const MimeReader *> reader = MimeLoader::reader(); !reader) {
        batch.failure = reader.errorMessage();
        return batch;
    }
    const QFileInfo info(path);
    // A Maildir is a folder too, so it has to be tested before the plain folder of mailboxes.
    if (info.isDir() && isMaildir(path))
        readMaildir(path, batch);
    else if (info.isDir())
        readMboxFolder(path, batch);
    else if (!info.isFile() || startsAsMbox(path))
        readMboxFile(path, batch);
    else
        readMessageFile(path, batch);
    return batch;
}

QStringList MailFolderReader::pathsToWatch(const QString &path)
{
    const QFileInfo info(path);
    QStringList paths;
    if (info.isDir() && isMaildir(path))
        paths << path + u"/new"_s << path + u"/cur"_s;
    else if (info.isDir())
        paths << path << mailboxesIn(path);
    else // the folder too: compaction replaces the file, and the file's own watch goes with it
        paths << path << info.absolutePath();
    return paths;
}

void MailFolderReader::take(MailMessage message, Batch &batch)
{
    // Left before its key is remembered, so a message whose deletion is taken back can still be
    // read later.
    if (message.markedDeleted)
        return;
    const QString key = messageKey(message);
    if (m_state.knownMessages.contains(key))
        return;
    m_state.knownMessages.insert(key);
    batch.messages << std::move(message);
}

void MailFolderReader::readMessageFile(const QString &path, Batch &batch)
{
    QFile file(path);
    if (file.size() > largestMessageFile || !file.open(QIODevice::ReadOnly)) {
        batch.unreadable << path;
        return;
    }
    if (std::optional<MailMessage> read = messageFromBytes(file.readAll()))
        take(std::move(*read), batch);
}

void MailFolderReader::readMaildir(const QString &folder, Batch &batch)
{
    // A letter that moves from new/ to cur/ changes its path, not its key, so take() lets it
    // through once.
    for (const QString &dir : {folder + u"/new"_s, folder + u"/cur"_s}) {
        const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            if (!trashedInMaildir(file.fileName()))
                readMessageFile(file.filePath(), batch);
        }
    }
}

void MailFolderReader::readMboxFile(const QString &path, Batch &batch)
{
    const QFileInfo info(path);
    // A reference into the hash, held during the read: the callback may add to the known messages
    // but must not touch this hash, as an insertion could move the entry. A file that shrank from
    // 5000 bytes to 3000 restarts at 0, and the known keys hold back the letters already taken.
    MailReadState::MboxPosition &position = m_state.mboxes[info.absoluteFilePath()];
    // Shorter than where the last read stopped, or other bytes there: compacted, read anew.
    if (info.size() < position.offset || bytesBefore(path, position.offset) != position.tail)
        position = {};
    const std::optional<qint64> stoppedAt =
        readMbox(path, position.offset, [&](MailMessage message) {
            take(std::move(message), batch);
            return true;
        });
    if (!stoppedAt) {
        batch.unreadable << path;
        return;
    }
    // Offset and tail belong together; with only one updated, the next look would take the file
    // for rewritten.
    position.offset = *stoppedAt;
    position.tail = bytesBefore(path, *stoppedAt);
}

void MailFolderReader::readMboxFolder(const QString &folder, Batch &batch)
{
    // A folder that can't be read lists no files and would otherwise look like one without mail.
    if (!QFileInfo(folder).isReadable())
        batch.unreadable << folder;
    for (const QString &mailbox : mailboxesIn(folder))
        readMboxFile(mailbox, batch);
}

QByteArray MailReadState::toJson() const
{
    QJsonArray known;
    for (const QString &key : knownMessages)
        known.append(key);
    QJsonObject files;
    for (auto it = mboxes.begin(); it != mboxes.end(); ++it) {
        // JSON numbers are doubles, exact for whole numbers up to 2^53. The tail is raw bytes, so
        // it is stored as Base64.
        files.insert(it.key(), QJsonObject{{u"offset"_s, double(it->offset)},
                                           {u"tail"_s, QString::fromLatin1(it->tail.toBase64())}});
    }
    return QJsonDocument(QJsonObject{{u"known"_s, known}, {u"mboxes"_s, files}}).toJson();
}

MailReadState MailReadState::fromJson(const QByteArray &json)
{
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    MailReadState state;
    for (const QJsonValue key : object.value(u"known"_s).toArray())
        state.knownMessages.insert(key.toString());
    const QJsonObject files = object.value(u"mboxes"_s).toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QJsonObject file = it->toObject();
        // An entry that lacks its offset or its tail no longer fits the file, so readMboxFile()
        // reads that mailbox from the start.
        state.mboxes.insert(it.key(),
                            {qint64(file.value(u"offset"_s).toDouble()),
                             QByteArray::fromBase64(file.value(u"tail"_s).toString().toLatin1())});
    }
    return state;
}

} // namespace quillory
