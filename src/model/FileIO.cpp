#include "FileIO.h"

#include "LargeBuffers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif
#include <limits>

namespace quillory {

namespace {
WriteFaultHook &writeFaultHook()
{
    static WriteFaultHook hook;
    return hook;
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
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

// The file's bytes read straight into one buffer of the size it has, advised as large; anything
// it gained meanwhile is read after them.
QByteArray readAllInto(QFile &file)
{
    const qint64 size = file.size();
    if (size <= 0 || size >= std::numeric_limits<qsizetype>::max() / 2)
        return file.readAll();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    adviseLargeBuffer(bytes.data(), bytes.size());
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

void setWriteFaultHookForTesting(WriteFaultHook hook)
{
    writeFaultHook() = std::move(hook);
}

Outcome writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const auto failure = [&path](const QString &reason) {
        return Error{
            QStringLiteral("The file “%1” could not be saved: %2").arg(nativePath(path), reason)};
    };
    if (writeFaultHook()) {
        if (const std::optional<QString> fault = writeFaultHook()(path))
            return failure(*fault);
    }
    QSaveFile file(path);
    // Unbuffered: QSaveFile::commit() does not notice when flushing its own buffer fails, and
    // would then rename a cut-short file over the destination (a full disk, seen for real).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return failure(QStringLiteral("the folder does not exist."));
        return failure(file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(reason);
    }
    // commit() ignores a failed sync too; some filesystems only report lost bytes there.
    if (const std::optional<QString> reason = syncToDisk(file)) {
        file.cancelWriting();
        return failure(*reason);
    }
    if (!file.commit())
        return failure(file.errorString());
    return Outcome::success();
}

Expected<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (!file.exists())
            return Error{QStringLiteral("The file “%1” does not exist.").arg(nativePath(path))};
        return Error{QStringLiteral("The file “%1” could not be read: %2")
                         .arg(nativePath(path), file.errorString())};
    }
    QByteArray bytes = readAllInto(file);
    if (file.error() != QFileDevice::NoError) {
        return Error{QStringLiteral("The file “%1” could not be read: %2")
                         .arg(nativePath(path), file.errorString())};
    }
    return bytes;
}

} // namespace quillory
