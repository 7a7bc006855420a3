/*
 * Follows one chosen mail folder or mbox file and announces new letters that propose a status for
 * a paper. follow() compares the stored choice with what is being watched and starts or stops a
 * MailFolderWatcher; its messages come to arrived(), which turns them into proposals, posts one
 * notification and emits the letters. What was already read is kept in a small JSON file together
 * with the folder's path, and is saved before anything is announced. A folder other than the kept
 * one is read through once without telling of its letters.
 */
#include "MailWatch.h"

#include "mail/MailFolderWatcher.h"
#include "model/FileIO.h"
#include "model/ManuscriptStatus.h"
#include "reminders/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString onKey = u"mailWatch/on"_s;
const QString pathKey = u"mailWatch/path"_s;
const QString folderField = u"folder"_s;
const QString readField = u"read"_s;
const std::array maildirParts{u"/new"_s, u"/cur"_s};

// What was read, and the folder it was read in: a folder not read before is first taken in
// silently.
struct KeptState
{
    QString folder;
    MailReadState read;
};

// A file that can't be read or parsed gives an empty folder and an empty state. No watched path is
// empty, so the next start of watching then counts its folder as new.
KeptState loadState(const QString &file)
{
    const Expected<QByteArray> bytes = readWholeFile(file);
    if (!bytes)
        return {};
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    const QJsonObject read = object.value(readField).toObject();
    // The nested object is turned back into text because MailReadState parses JSON text itself.
    return {object.value(folderField).toString(),
            MailReadState::fromJson(QJsonDocument(read).toJson(QJsonDocument::Compact))};
}

bool canList(const QString &folder)
{
    const QFileInfo info(folder);
    // Listing a folder takes the read permission, reaching the files in it the execute permission.
    return info.isReadable() && info.isExecutable();
}

QString titleFor(const MailProposal &proposal, const QList<Manuscript> &records)
{
    for (const Manuscript &record : records) {
        if (proposal.paper && record.id == *proposal.paper)
            return record.title;
    }
    // Used when the proposal names no paper, or one that is not among the records.
    return proposal.subject;
}

} // namespace

MailWatch::MailWatch(NotificationCenter &center, RecordsSource records, SettingsSource settings,
                     QString stateFile, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_records(std::move(records))
    , m_settings(std::move(settings))
    , m_stateFile(std::move(stateFile))
{
    // Put off until the event loop runs, so the creator can connect to the signals before the
    // first letters are reported.
    QTimer::singleShot(0, this, &MailWatch::follow);
}

MailWatch::~MailWatch()
{
    stopWatching();
}

QString MailWatch::defaultStateFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           u"/mail-read.json"_s;
}

QString MailWatch::notificationPrefix()
{
    return u"quillory-mail-"_s;
}

MailWatchChoice MailWatch::choice() const
{
    const std::unique_ptr<QSettings> settings = m_settings();
    return {settings->value(onKey, false).toBool(), settings->value(pathKey).toString()};
}

QString MailWatch::choose(const MailWatchChoice &choice)
{
    {
        // The inner block ends the life of this settings object, which writes the choice out
        // before follow() reads it through another one.
        const std::unique_ptr<QSettings> settings = m_settings();
        settings->setValue(onKey, choice.on);
        settings->setValue(pathKey, choice.path);
    }
    follow();
    // The choice is kept even when it can't be followed; the text says why. Switched off, the path
    // is not judged.
    return choice.on ? problemWith(choice.path) : QString();
}

// An empty answer means the path can be watched. The checks go from the general to the particular,
// so the user gets the first reason that applies.
QString MailWatch::problemWith(const QString &path) const
{
    if (path.isEmpty())
        return tr("Choose a Maildir folder, an mbox file or a mail program’s folder of "
                  "mailboxes.");
    const QFileInfo info(path);
    if (!info.exists())
        return tr("“%1” was not found.").arg(nativePath(path));
    if (info.isDir() && MailFolderReader::isMaildir(path)) {
        const bool listable =
            std::all_of(maildirParts.begin(), maildirParts.end(), [&](const QString &part) {
                // A part that does not exist is no obstacle; one that exists but can't be listed
                // is.
                return !QFileInfo::exists(path + part) || canList(path + part);
            });
        return listable ? QString() : tr("The Maildir “%1” can’t be read.").arg(nativePath(path));
    }
    if (info.isDir()) {
        // Asked before looking for mailboxes, so a folder without permission is not reported as
        // one of the wrong kind.
        if (!canList(path))
            return tr("The folder “%1” can’t be read.").arg(nativePath(path));
        return !MailFolderReader::mailboxesIn(path).isEmpty()
                   ? QString()
                   : tr("“%1” is neither a Maildir (with “new” and “cur” "
                        "folders) nor a folder of mbox files.")
                         .arg(nativePath(path));
    }
    // Opening the file is the test for being readable, rather than trusting its permission bits.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("The file “%1” can’t be read.").arg(nativePath(path));
    // A mailbox nothing has arrived in yet is empty.
    return file.size() == 0 || MailFolderReader::startsAsMbox(path)
               ? QString()
               : tr("“%1” is not an mbox file.").arg(nativePath(path));
}

void MailWatch::follow()
{
    const MailWatchChoice wanted = choice();
    // Made absolute, since the path is compared with the watched one here and with the kept one in
    // startWatching().
    const QString path =
        wanted.path.isEmpty() ? QString() : QFileInfo(wanted.path).absoluteFilePath();
    if (!wanted.on || !problemWith(path).isEmpty()) {
        stopWatching();
        return;
    }
    // Choosing the same path again leaves the running watcher and what it has read alone.
    if (m_watcher && path == m_watchedPath)
        return;
    // When the path changes this saves the old folder's state first. Going from /a to /b, the file
    // still names /a when startWatching() loads it, and so /b is taken in silently.
    stopWatching();
    startWatching(path);
}

void MailWatch::startWatching(const QString &path)
{
    KeptState kept = loadState(m_stateFile);
    m_watchedPath = path;
    // Only the read state is moved out; the kept folder is still needed below. The signals are
    // connected before watch(), so that what the first pass reports is not lost.
    m_watcher = std::make_unique<MailFolderWatcher>(std::move(kept.read));
    connect(m_watcher.get(), &MailFolderWatcher::messagesArrived, this, &MailWatch::arrived);
    connect(m_watcher.get(), &MailFolderWatcher::unreadable, this,
            [this](const QStringList &paths) { setReadProblem(readProblemText(paths)); });
    connect(m_watcher.get(), &MailFolderWatcher::readerUnavailable, this,
            &MailWatch::setReadProblem);
    connect(m_watcher.get(), &MailFolderWatcher::readable, this,
            [this] { setReadProblem(QString()); });
    // True only during the watch() call below. For the folder already kept it stays false, so
    // letters reported by the first pass are announced as usual.
    m_priming = kept.folder != path;
    m_watcher->watch({path});
    m_priming = false;
    // arrived() saves nothing while priming, so the new folder and its state are written here; the
    // next start then knows the folder.
    saveState();
}

void MailWatch::stopWatching()
{
    if (!m_watcher)
        return;
    // Has to come before the two lines below, as the saved state is taken from the watcher and the
    // watched path.
    saveState();
    m_watcher.reset();
    m_watchedPath.clear();
    setReadProblem(QString());
}

void MailWatch::setReadProblem(const QString &problem)
{
    // The watcher may report the same condition again and again; listeners hear only of a change.
    // An empty text means there is no problem.
    if (problem == m_readProblem)
        return;
    m_readProblem = problem;
    readProblemChanged();
}

QString MailWatch::readProblemText(const QStringList &unreadable)
{
    // The list must not be empty. The first path is named and the rest are counted: three paths
    // give one name and "2 other files".
    const QString first = nativePath(unreadable.front());
    QString text = tr("Quillory can’t read “%1”: it is no longer there.").arg(first);
    // Decides between a file that has gone and one that is there but can't be used.
    if (QFileInfo::exists(unreadable.front()))
        text = tr("Quillory can’t read “%1”: it can’t be opened, or it is too large for a "
                  "letter.")
                   .arg(first);
    const auto others = int(unreadable.size() - 1);
    if (others > 0)
        text += u' ' + tr("%n other file(s) can’t be read either.", nullptr, others);
    return text;
}

void MailWatch::arrived(const QList<MailMessage> &messages)
{
    if (m_priming)
        return;
    // Kept before anyone is told, so that not even a crash tells of a letter twice.
    saveState();
    // Fetched once, so the proposals and the titles in the notification come from the same
    // records.
    const QList<Manuscript> records = m_records();
    const MailProposer proposer(records);
    QList<MailMessage> letters;
    QList<MailProposal> proposals;
    for (const MailMessage &message : messages) {
        // The two lists grow together, so each letter has its proposal at the same index. Messages
        // without a proposal are dropped here but already count as read.
        if (std::optional<MailProposal> proposal = proposer.proposalFor(message)) {
            letters << message;
            proposals << std::move(*proposal);
        }
    }
    if (letters.isEmpty())
        return;
    notify(proposals, records);
    Q_EMIT lettersArrived(letters);
}

void MailWatch::notify(const QList<MailProposal> &proposals, const QList<Manuscript> &records)
{
    // Needs at least one proposal, which arrived() makes sure of. A single one is described with
    // its status; three give a title with the count and a body of three lines, one per letter,
    // even when two concern the same paper.
    NotificationRequest request;
    // Each arrival its own: a later one must not take an unseen one off the screen.
    request.identifier = notificationPrefix() + proposals.front().messageID;
    if (proposals.size() == 1) {
        request.title = tr("Decision e-mail for “%1”").arg(titleFor(proposals.front(), records));
        request.body = tr("Proposed status: %1").arg(displayName(proposals.front().status));
    } else {
        request.title = tr("%n decision e-mails", nullptr, int(proposals.size()));
        QStringList titles;
        for (const MailProposal &proposal : proposals)
            titles << titleFor(proposal, records);
        request.body = titles.join(u'\n');
    }
    m_center.addRequest(request);
}

void MailWatch::notificationActivated(const QString &identifier)
{
    // Identifiers without the mail prefix belong to other notices and are passed over.
    if (identifier.startsWith(notificationPrefix()))
        Q_EMIT openRequested();
}

void MailWatch::saveState() const
{
    // Without a watcher there is no state to keep, and writing would replace the saved one with
    // nothing.
    if (!m_watcher)
        return;
    // Parsed again so that it is nested as an object beside the folder, the shape loadState()
    // expects, and not as a quoted string.
    const QJsonObject read = QJsonDocument::fromJson(m_watcher->state().toJson()).object();
    const QJsonObject kept{{folderField, m_watchedPath}, {readField, read}};
    // Best effort: at worst a letter is told of once more after the next start.
    QDir().mkpath(QFileInfo(m_stateFile).absolutePath());
    (void)writeFileAtomically(m_stateFile, QJsonDocument(kept).toJson(QJsonDocument::Compact));
}

} // namespace quillory
