#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quillory {

// Keeps one program at a time on a database folder on this computer: two stores on the same
// files would each overwrite the other's changes. The first start holds a lock file and listens
// on a local socket, both in the per-user runtime folder and named after the database folder's
// real path; a later start finds the lock held, asks the first to come to the front and quits.
// Nothing is written into the database folder, which a sync tool may carry to another
// computer: a lock arriving from there would otherwise keep this one from starting.
class InstanceGuard final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanceGuard)

public:
    enum class Claim {
        acquired,      // this process is the one writer
        heldElsewhere, // a running program holds the folder
        unguarded,     // no lock could be made (no writable runtime folder)
    };

    explicit InstanceGuard(QString databaseFolder, QObject *parent = nullptr);
    ~InstanceGuard() override;

    // Takes the folder's lock. A lock left by a program that no longer runs is taken over.
    Claim claim();
    bool isHeld() const { return m_lock && m_lock->isLocked(); }
    const QString &databaseFolder() const { return m_folder; }
    // After a successful claim: answers later starts on this folder.
    bool listen();
    // For a later start: asks the running program to bring its window to the front, trying
    // for up to `timeoutMs` while it may still be starting. False when it never answered.
    bool activateRunningInstance(int timeoutMs = 5000) const;

    // The local socket the running program listens on, private to this user and folder.
    QString serverName() const;
    // The lock file in the runtime folder (it names the process that holds it).
    QString lockFilePath() const;

Q_SIGNALS:
    // A later start on the same folder asked for the window.
    void activationRequested();

private:
    void readRequest(QLocalSocket *socket);
    // The runtime folder's path for this database folder, without an extension.
    QString folderKey() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

// A start that found the database in use: a daily check quits, any other start asks the
// running program to come to the front. When that program does not answer within
// `answerTimeoutMs` and still holds the folder, the user is told in an alert (and on standard
// error). Returns the exit code, or none when the folder has become free since and the start
// goes on.
std::optional<int> handOverToRunningProgram(InstanceGuard &guard, const QStringList &arguments,
                                            int answerTimeoutMs = 5000);

} // namespace quillory
