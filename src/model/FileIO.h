#pragma once

#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace quillory {

// Replaces the file at `path` whole or not at all: the bytes go to a temporary file beside it,
// which is flushed and then renamed over the destination, and the folder is synced so that the
// rename itself survives a power cut. A missing folder is an error.
Outcome writeFileAtomically(const QString &path, const QByteArray &bytes);

// The same atomic write for bytes handed over piece by piece as they are made: each piece goes
// to the temporary file at once and the system starts writing it out to the disk, so that
// making the next piece overlaps with the disk and little is left to wait for at the end.
class AtomicFileWriter final
{
public:
    explicit AtomicFileWriter(const QString &path);
    // An uncommitted write is cancelled: its temporary file goes, the destination stays as it was.
    ~AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // False once anything failed; commit() then says what.
    bool write(QByteArrayView piece);
    // Flushes the file to the disk and renames it over the destination.
    Outcome commit();

private:
    void fail(const QString &reason);
    void startWritingOut();

    QString m_path;
    QSaveFile m_file;
    qint64 m_written = 0;
    qint64 m_startedToDisk = 0;
    std::optional<Error> m_failure;
};

// Flushes a finished file that another program wrote (zip) to the disk, before it is renamed
// into place; none, or why it failed.
std::optional<QString> syncFileContents(const QString &path);

// Makes a rename or a new file in the folder of `path` durable (a no-op where the system has no
// such call). Best effort: the file is already in place, and a folder that cannot be synced
// leaves only the older state's durability in doubt, so nothing is reported.
void syncFolderOf(const QString &path);

// A path as this system writes it, for messages the user reads.
QString nativePath(const QString &path);

// Whether writing `relativePath` below `folder` stays inside it: every part of the path that
// exists (the folders on the way and the file itself) must be a real folder or file, not a
// symbolic link or junction, since a write through one lands wherever it points. `folder`
// itself may be a link (the user's choice of where the database lives). A clear error naming
// the link otherwise.
Outcome checkNoLinkBelow(const QString &folder, const QString &relativePath);

// True for a symbolic link or junction, whether or not what it points to exists.
bool isLink(const QString &path);

// The whole content of a file, or an error that says why it could not be read.
Expected<QByteArray> readWholeFile(const QString &path);

// Tests only: a hook consulted before every atomic write; a returned text makes that write fail
// with it, as a full disk or a refused folder would (file modes do not stop root).
using WriteFaultHook = std::function<std::optional<QString>(const QString &path)>;
void setWriteFaultHookForTesting(WriteFaultHook hook);

// Tests only: told the folder of every sync of a folder.
using FolderSyncHook = std::function<void(const QString &folder)>;
void setFolderSyncHookForTesting(FolderSyncHook hook);

} // namespace quillory
