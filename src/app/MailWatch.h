#pragma once

#include "mail/MailMessage.h"
#include "mail/MailProposal.h"
#include "windows/PreferencesWindow.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

namespace quillory {

class MailFolderWatcher;
class NotificationCenter;

// Watches the mail folder chosen in Preferences for decision letters while the choice is on,
// and tells of each letter that proposes something once: one notification for what arrived
// together, and lettersArrived for the window that lists them. The folder is only ever read.
// What was read is remembered in a file of this computer's own (another computer sharing the
// database recognises an applied letter by its paper's history), so that a restart tells of
// nothing twice.
class MailWatch final : public QObject, public MailWatchSetting
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MailWatch)

public:
    using RecordsSource = std::function<QList<Manuscript>()>;
    using SettingsSource = std::function<std::unique_ptr<QSettings>()>;

    // `records` gives the records letters are matched against at the moment they arrive, so
    // that the watch follows whichever database is open. The watch starts once the event loop
    // runs, so that letters found at the start reach whoever connected by then.
    MailWatch(NotificationCenter &center, RecordsSource records, SettingsSource settings,
              QString stateFile = defaultStateFile(), QObject *parent = nullptr);
    ~MailWatch() override;

    // In the user's local data folder, never in the database folder.
    static QString defaultStateFile();
    // The identifiers of this watch's notifications begin with it.
    static QString notificationPrefix();

    MailWatchChoice choice() const override;
    QString choose(const MailWatchChoice &choice) override;
    QString problemWith(const QString &path) const override;
    QString readProblem() const override { return m_readProblem; }

    bool isWatching() const { return m_watcher != nullptr; }

public Q_SLOTS:
    // A click on a notification (the desktop's center tells which); one of this watch's own
    // asks for the letters to be shown.
    void notificationActivated(const QString &identifier);

Q_SIGNALS:
    // The letters that propose something, in the order they arrived.
    void lettersArrived(const QList<quillory::MailMessage> &letters);
    void openRequested();

private:
    void follow();
    void startWatching(const QString &path);
    void stopWatching();
    void arrived(const QList<MailMessage> &messages);
    void notify(const QList<MailProposal> &proposals, const QList<Manuscript> &records);
    void saveState() const;
    void setReadProblem(const QString &problem);
    static QString readProblemText(const QStringList &unreadable);

    NotificationCenter &m_center;
    RecordsSource m_records;
    SettingsSource m_settings;
    QString m_stateFile;
    std::unique_ptr<MailFolderWatcher> m_watcher;
    QString m_watchedPath;
    // While a newly chosen folder is read for the first time: what it already holds is taken
    // as read, not told of.
    bool m_priming = false;
    QString m_readProblem;
};

} // namespace quillory
