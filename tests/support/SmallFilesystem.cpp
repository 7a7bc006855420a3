/*
 * Mounts a size-limited tmpfs on a folder so that tests can meet a full or read-only disk without
 * touching the real one. The constructor mounts it, which needs Linux and root; on failure it
 * leaves m_mounted false and the reason in m_whyNot, and setReadOnly and fill then return false.
 * The destructor unmounts it.
 */
#include "SmallFilesystem.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
#endif

namespace quillory::test {

SmallFilesystem::SmallFilesystem(QString folder, qint64 bytes)
    : m_folder(std::move(folder)), m_options("size=" + QByteArray::number(bytes))
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0) {
        m_whyNot = u"mounting a filesystem of the test's own needs root"_s;
        return;
    }
    QDir().mkpath(m_folder);
    const QByteArray target = QFile::encodeName(m_folder);
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                m_options.constData()) != 0) {
        m_whyNot = u"this machine refused to mount a tmpfs: "_s +
                   QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
#else
    Q_UNUSED(bytes);
    m_whyNot = u"a filesystem of the test's own is only made on Linux"_s;
#endif
}

SmallFilesystem::~SmallFilesystem()
{
#ifdef Q_OS_LINUX
    // Detached, so a file some code still holds open cannot leave the mount behind.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
}

bool SmallFilesystem::setReadOnly(bool readOnly)
{
#ifdef Q_OS_LINUX
    if (!m_mounted)
        return false;
    // A remount sets the flags anew, so nosuid and nodev are repeated to keep them.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", flags,
                   m_options.constData()) == 0;
#else
    Q_UNUSED(readOnly);
    return false;
#endif
}

QString SmallFilesystem::fillerPath() const
{
    return QDir(m_folder).filePath(u".filler"_s);
}

bool SmallFilesystem::fill()
{
    // Without the mount the folder lies on the machine's own disk, which the loops below would
    // fill up.
    if (!m_mounted)
        return false;
    QFile filler(fillerPath());
    // Unbuffered, so that write reports a full disk at the call that meets it, which is what ends
    // the loops.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Pages first, then single bytes for the last partly used page.
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    while (filler.write("f", 1) == 1) {
    }
    return true;
}

void SmallFilesystem::unfill()
{
    QFile::remove(fillerPath());
}

} // namespace quillory::test
