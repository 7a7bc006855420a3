#include "InstanceGuard.h"

#include "CommandLine.h"
#include "DailyCheckScheduler.h"
#include "model/FileIO.h"
#include "platform/AlertPresenter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QByteArray activationRequest = QByteArrayLiteral("activate\n");

// The per-user runtime folder (mode 0700, on this computer only, emptied at log-out): no
// other user can answer, block or take the lock, and no sync tool carries what lies there.
QString runtimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

InstanceGuard::InstanceGuard(QString databaseFolder, QObject *parent)
    : QObject(parent), m_folder(std::move(databaseFolder))
{}

InstanceGuard::~InstanceGuard() = default;

InstanceGuard::Claim InstanceGuard::claim()
{
    QDir().mkpath(m_folder);
    // The lock's name is taken from the folder's real path, which exists only once the folder
    // does; a lock made before that would name another file than the next start's.
    if (isHeld())
        return Claim::acquired;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a lock whose program is gone is stale: a run may last for weeks.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Claim::acquired;
    // tryLock has already removed a lock whose process is gone; what remains is held.
    return m_lock->error() == QLockFile::LockFailedError ? Claim::heldElsewhere : Claim::unguarded;
}

QString InstanceGuard::folderKey() const
{
    // Stands for the folder itself, however the path to it is spelled.
    const QString folder = QFileInfo(m_folder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((folder.isEmpty() ? m_folder : folder).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    return QDir(runtimeFolder()).filePath(u"quillory-"_s + QString::fromLatin1(hash));
}

QString InstanceGuard::serverName() const
{
    return folderKey();
}

QString InstanceGuard::lockFilePath() const
{
    return folderKey() + u".lock"_s;
}

bool InstanceGuard::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
    if (m_server->listen(serverName()))
        return true;
    // We hold the lock, so a socket file left there is from a program that crashed.
    QLocalServer::removeServer(serverName());
    return m_server->listen(serverName());
}

void InstanceGuard::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    if (socket->readLine(64) == activationRequest)
        Q_EMIT activationRequested();
    socket->disconnectFromServer();
}

bool InstanceGuard::activateRunningInstance(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (socket.waitForConnected(500)) {
            socket.write(activationRequest);
            if (socket.waitForBytesWritten(1000)) {
                socket.waitForDisconnected(1000);
                return true;
            }
        }
        // The running program may hold the lock but not listen yet: it is still starting.
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

std::optional<int> handOverToRunningProgram(InstanceGuard &guard, const QStringList &arguments,
                                            int answerTimeoutMs)
{
    // Like every start this one removes the legacy agent.
    DailyCheckScheduler::shared().uninstall();
    if (arguments.contains(CommandLine::dailyCheckSwitch()))
        return 0;
    if (guard.activateRunningInstance(answerTimeoutMs))
        return 0;
    // No answer: the holder may have been a daily check that has quit meanwhile.
    if (guard.claim() != InstanceGuard::Claim::heldElsewhere)
        return std::nullopt;
    QTextStream(stderr) << QCoreApplication::translate(
                               "InstanceGuard",
                               "Quillory is already running with this database, but did not "
                               "answer.")
                        << Qt::endl;
    showErrorAlert(
        QCoreApplication::translate("InstanceGuard", "Quillory is already running"),
        QCoreApplication::translate(
            "InstanceGuard",
            "Another Quillory on this computer has the database folder “%1” open, but it did "
            "not answer. Switch to it, or quit it and start Quillory again.")
            .arg(nativePath(guard.databaseFolder())));
    return 1;
}

} // namespace quillory
