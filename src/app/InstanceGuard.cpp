#include "InstanceGuard.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString lockFileName = u".quillory.lock"_s;
const QByteArray activationRequest = QByteArrayLiteral("activate\n");

} // namespace

InstanceGuard::InstanceGuard(QString databaseFolder, QObject *parent)
    : QObject(parent), m_folder(std::move(databaseFolder)), m_lock(lockFilePath())
{
    // Only a lock whose program is gone is stale: a run may last for weeks.
    m_lock.setStaleLockTime(0);
}

InstanceGuard::~InstanceGuard() = default;

InstanceGuard::Claim InstanceGuard::claim()
{
    QDir().mkpath(m_folder);
    if (m_lock.tryLock(0))
        return Claim::acquired;
    // tryLock has already removed a lock whose process is gone; what remains is held.
    return m_lock.error() == QLockFile::LockFailedError ? Claim::heldElsewhere : Claim::unguarded;
}

QString InstanceGuard::serverName() const
{
    // The per-user runtime folder (mode 0700): no other user can answer or block the socket.
    // The name stands for the folder itself, however the path to it is spelled.
    const QString folder = QFileInfo(m_folder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((folder.isEmpty() ? m_folder : folder).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(u"quillory-"_s + QString::fromLatin1(hash));
}

QString InstanceGuard::lockFilePath() const
{
    return QDir(m_folder).filePath(lockFileName);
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

} // namespace quillory
