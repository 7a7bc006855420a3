#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace quillory {

// Keeps one program at a time on a database folder: two stores on the same files would each
// overwrite the other's changes. The first start holds a lock file in the folder and listens;
// a later start finds the lock held, asks the first to come to the front and quits.
class InstanceGuard final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanceGuard)

public:
    enum class Claim {
        acquired,      // this process is the one writer
        heldElsewhere, // a running program holds the folder
        unguarded,     // no lock could be made (an unwritable folder): nothing to protect
    };

    explicit InstanceGuard(QString databaseFolder, QObject *parent = nullptr);
    ~InstanceGuard() override;

    // Takes the folder's lock. A lock left by a program that no longer runs is taken over.
    Claim claim();
    bool isHeld() const { return m_lock.isLocked(); }
    // After a successful claim: answers later starts on this folder.
    bool listen();
    // For a later start: asks the running program to bring its window to the front, trying
    // for up to `timeoutMs` while it may still be starting. False when it never answered.
    bool activateRunningInstance(int timeoutMs = 5000) const;

    // The local socket the running program listens on, private to this user and folder.
    QString serverName() const;
    // The lock file in the database folder (it names the process that holds it).
    QString lockFilePath() const;

Q_SIGNALS:
    // A later start on the same folder asked for the window.
    void activationRequested();

private:
    void readRequest(QLocalSocket *socket);

    QString m_folder;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace quillory
