#include "FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif
#include <limits>

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(FileIO)
};
WriteFaultHook &writeFaultHook()
{
    static WriteFaultHook hook;
    return hook;
}

FolderSyncHook &folderSyncHook()
{
    static FolderSyncHook hook;
    return hook;
}

// Why the written bytes could not be made durable, if they could not.
std::optional<QString> syncToDisk(QSaveFile &file)
{
#if defined(Q_OS_LINUX)
    if (::fdatasync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#elif defined(Q_OS_UNIX)
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(file);
#endif
    return std::nullopt;
}

// The file's bytes read straight into one buffer of the size it has, with a little room past
// the end, where a JSON parser that reads in blocks may read instead of copying the whole file;
// anything the file gained meanwhile is read after them.
QByteArray readAllInto(QFile &file)
{
    constexpr qsizetype roomPastEnd = 64;
    const qint64 size = file.size();
    if (size <= 0 || size >= std::numeric_limits<qsizetype>::max() / 2)
        return file.readAll();
    QByteArray bytes;
    bytes.reserve(qsizetype(size) + roomPastEnd);
    bytes.resize(qsizetype(size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const qint64 read = file.read(bytes.data() + got, bytes.size() - got);
        if (read <= 0)
            break;
        got += qsizetype(read);
    }
    bytes.truncate(got);
    if (got == size && file.error() == QFileDevice::NoError)
        bytes += file.readAll();
    return bytes;
}
} // namespace

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void setWriteFaultHookForTesting(WriteFaultHook hook)
{
    writeFaultHook() = std::move(hook);
}

void setFolderSyncHookForTesting(FolderSyncHook hook)
{
    folderSyncHook() = std::move(hook);
}

std::optional<QString> syncFileContents(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced)
        return QString::fromLocal8Bit(std::strerror(error));
#else
    Q_UNUSED(path);
#endif
    return std::nullopt;
}

void syncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (folderSyncHook())
        folderSyncHook()(folder);
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
#endif
}

namespace {

QString failureText(const QString &path, const QString &reason)
{
    return Texts::tr("The file “%1” could not be saved: %2").arg(nativePath(path), reason);
}

// Written pieces are handed to the disk once this much has gathered.
constexpr qint64 writeOutStep = qint64{1024} * 1024;

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString &path) : m_path(path), m_file(path)
{
    if (writeFaultHook()) {
        if (const std::optional<QString> fault = writeFaultHook()(path)) {
            fail(*fault);
            return;
        }
    }
    // Unbuffered: QSaveFile::commit() does not notice when flushing its own buffer fails, and
    // would then rename a cut-short file over the destination (a full disk, seen for real).
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            fail(Texts::tr("the folder does not exist."));
        else
            fail(m_file.errorString());
    }
}

void AtomicFileWriter::fail(const QString &reason)
{
    if (!m_failure)
        m_failure = Error{failureText(m_path, reason)};
    m_file.cancelWriting();
}

bool AtomicFileWriter::write(QByteArrayView piece)
{
    if (m_failure)
        return false;
    if (m_file.write(piece.data(), piece.size()) != piece.size()) {
        fail(m_file.errorString());
        return false;
    }
    m_written += piece.size();
    startWritingOut();
    return true;
}

// Only a head start for the final sync, which still waits for every byte and reports what
// failed; so whatever this call says is left to it.
void AtomicFileWriter::startWritingOut()
{
#if defined(Q_OS_LINUX)
    if (m_written - m_startedToDisk < writeOutStep)
        return;
    static_cast<void>(::sync_file_range(m_file.handle(), m_startedToDisk,
                                        m_written - m_startedToDisk, SYNC_FILE_RANGE_WRITE));
    m_startedToDisk = m_written;
#endif
}

Outcome AtomicFileWriter::commit()
{
    if (m_failure)
        return *m_failure;
    // commit() ignores a failed sync too; some filesystems only report lost bytes there.
    if (const std::optional<QString> reason = syncToDisk(m_file)) {
        fail(*reason);
        return *m_failure;
    }
    if (!m_file.commit()) {
        m_failure = Error{failureText(m_path, m_file.errorString())};
        return *m_failure;
    }
    syncFolderOf(m_path);
    return Outcome::success();
}

Outcome writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicFileWriter file(path);
    static_cast<void>(file.write(bytes)); // a failure is reported by commit()
    return file.commit();
}

bool isLink(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.isJunction();
}

Outcome checkNoLinkBelow(const QString &folder, const QString &relativePath)
{
    QString path = QDir::cleanPath(folder);
    const QStringList parts = relativePath.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        path += u'/' + part;
        if (isLink(path)) {
            return Error{Texts::tr("“%1” is a symbolic link. Quillory does not write through "
                                   "links inside the database folder.")
                             .arg(nativePath(path))};
        }
        if (!QFileInfo::exists(path))
            break; // nothing further down exists yet either
    }
    return Outcome::success();
}

Expected<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (!file.exists())
            return Error{Texts::tr("The file “%1” does not exist.").arg(nativePath(path))};
        return Error{Texts::tr("The file “%1” could not be read: %2")
                         .arg(nativePath(path), file.errorString())};
    }
    QByteArray bytes = readAllInto(file);
    if (file.error() != QFileDevice::NoError) {
        return Error{Texts::tr("The file “%1” could not be read: %2")
                         .arg(nativePath(path), file.errorString())};
    }
    return bytes;
}

} // namespace quillory
