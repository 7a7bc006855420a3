#include "DesktopWorkspace.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusMessage>

using namespace Qt::StringLiterals;
#endif

namespace quillory {

bool DesktopWorkspace::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopWorkspace::revealFile(const QString &path)
{
    if (showInFileManager(path)) {
        return true;
    }
    // No file manager that can select a file: at least show the folder holding it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

bool DesktopWorkspace::showInFileManager(const QString &path)
{
#if defined(Q_OS_MACOS)
    return QProcess::startDetached(u"/usr/bin/open"_s, {u"-R"_s, path});
#elif defined(Q_OS_LINUX)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
        u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    call << QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()}
         << QString();
    // A short wait: without a file manager on the bus the call fails at once, and a file
    // manager that answers does so quickly.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace quillory
