#include "ManuscriptStore.h"

#include "DatabaseFiles.h"
#include "DatabaseWatcher.h"
#include "DuplicateRecords.h"
#include "EditMerge.h"
#include "ErrorReporter.h"
#include "FilesAside.h"
#include "KeptAside.h"
#include "MergeKeeping.h"
#include "RecordMerge.h"
#include "RestoreJournal.h"
#include "Snapshots.h"
#include "model/ChangeTime.h"
#include "model/Clock.h"
#include "model/Collation.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "reminders/ReminderManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

constexpr int maxKeptAsideNames = 1000;

// The version an editor's save overrides field by field goes where other overridden versions
// go, and the notice says where, or, failing that, what it held.
QString keepOtherVersion(const QString &folder, const Manuscript &other, const Manuscript &saved,
                         const QList<EditConflict> &conflicts)
{
    const Expected<QString> kept =
        Snapshots(folder).takeOverridden(encodeRecordFile({other}), Clock::now());
    return kept ? editConflictNotice(saved.title, conflicts, nativePath(*kept))
                : editConflictNotice(saved.title, conflicts, {}, kept.errorMessage());
}

// Keeps a second program on this computer (or on a network folder whose server honours such
// locks) from writing between this one's check of the file and its write. The lock is on the
// folder itself, so no file is left for a sync tool to carry to another computer. Best effort:
// a save that waited long enough goes on without it, and its next check merges what it missed.
class FolderWriteLock final
{
public:
    explicit FolderWriteLock(const QString &folder)
    {
#ifdef Q_OS_UNIX
        constexpr int attempts = 500; // of 10 ms each
        m_handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
        for (int attempt = 0; m_handle >= 0 && attempt < attempts; ++attempt) {
            if (::flock(m_handle, LOCK_EX | LOCK_NB) == 0)
                return;
            QThread::msleep(10);
        }
#else
        Q_UNUSED(folder);
#endif
    }
    ~FolderWriteLock()
    {
#ifdef Q_OS_UNIX
        if (m_handle >= 0)
            ::close(m_handle); // also lets go of the lock
#endif
    }
    FolderWriteLock(const FolderWriteLock &) = delete;
    FolderWriteLock &operator=(const FolderWriteLock &) = delete;

private:
    int m_handle = -1;
};

// Counts a save in progress for as long as it lives.
class SavingScope final
{
public:
    explicit SavingScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~SavingScope() { --m_depth; }
    SavingScope(const SavingScope &) = delete;
    SavingScope &operator=(const SavingScope &) = delete;

private:
    int &m_depth;
};

// The one way a record enters a status: the status, its dated history entry, and the decision
// or publication date that status stands for.
void enterStatus(Manuscript &record, ManuscriptStatus to, const QDateTime &date,
                 const QString &note)
{
    record.currentStatus = to;
    record.history.append(StatusHistoryEntry(to, date, note));
    if (to == ManuscriptStatus::accepted || to == ManuscriptStatus::rejected)
        record.decisionDate = date;
    else if (to == ManuscriptStatus::published)
        record.publicationDate = date;
}

// Where a record goes in the store's order: its change time, latest first, as a number.
struct SortKey
{
    qint64 updated;
    qsizetype index;
};

qint64 orderingTime(const QDateTime &moment)
{
    // An invalid time compares below every valid one, as QDateTime orders them.
    return moment.isValid() ? moment.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// Orders one run of keys that share a change time by title. Collation keys are built once per
// record, so a long run of equal times costs one collation per title, not one per comparison.
void sortRunByTitle(const QList<Manuscript> &records, std::vector<SortKey>::iterator first,
                    std::vector<SortKey>::iterator last)
{
    if (last - first < 2)
        return;
    const QCollator &collator = caseInsensitiveCollator();
    std::vector<std::pair<QCollatorSortKey, SortKey>> keyed;
    keyed.reserve(std::size_t(last - first));
    for (auto it = first; it != last; ++it)
        keyed.emplace_back(collator.sortKey(records.at(it->index).title), *it);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    for (const auto &entry : keyed)
        *first++ = entry.second;
}

// The records of a file as the store holds them: every record with an identifier of its own.
Expected<QList<Manuscript>> decodeRecords(const QByteArray &bytes, QList<Manuscript> *renamed)
{
    Expected<QList<Manuscript>> records = decodeRecordFile(bytes);
    if (records) {
        QList<Manuscript> separated = separateDuplicateIDs(records.value());
        if (renamed)
            *renamed = std::move(separated);
    }
    return records;
}

} // namespace

ManuscriptStore::ManuscriptStore(QString databaseFolder, ErrorReporter *errors,
                                 ReminderScheduling *reminders, RecordFileReadAhead readAhead)
    : m_folder(std::move(databaseFolder)), m_errors(errors)
{
    // A folder that cannot be made shows up later, when a read or a write fails.
    QDir().mkpath(QDir(m_folder).filePath(attachmentsFolderName()));
    finishInterruptedRestores(m_folder);
    FilesAside(m_folder).prune(Clock::now());
    listenFromTheStart(errors, reminders ? reminders : &ReminderManager::shared());
    loadPreferences();
    loadDeletions();
    load(readAhead);
    settleLoadedRecords();
    reschedule();
    startWatching();
}

ManuscriptStore::~ManuscriptStore() = default;

void ManuscriptStore::listenFromTheStart(ErrorReporter *errors, ReminderScheduling *reminders)
{
    reminders->setDatabaseFolder(m_folder);
    connect(this, &ManuscriptStore::remindersInputChanged, this,
            [reminders](const QList<Manuscript> &papers, const AppPreferences &preferences) {
                reminders->reschedule(papers, preferences);
            });
    if (errors) {
        connect(this, &ManuscriptStore::mergeNotice, this,
                [errors](const QString &notice) { errors->showMergeNotice(notice); });
    }
}

QString ManuscriptStore::defaultDatabaseFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           u"/QuilloryZaveve"_s;
}

void ManuscriptStore::setPreferences(const AppPreferences &preferences)
{
    m_preferences = preferences;
    savePreferences();
    reschedule();
}

const Manuscript *ManuscriptStore::find(const QUuid &id) const
{
    const auto it = std::find_if(m_manuscripts.cbegin(), m_manuscripts.cend(),
                                 [&id](const Manuscript &m) { return m.id == id; });
    return it == m_manuscripts.cend() ? nullptr : &*it;
}

Manuscript *ManuscriptStore::findMutable(const QUuid &id)
{
    const auto it = std::find_if(m_manuscripts.begin(), m_manuscripts.end(),
                                 [&id](const Manuscript &m) { return m.id == id; });
    return it == m_manuscripts.end() ? nullptr : &*it;
}

QString ManuscriptStore::recordFilePath() const
{
    return QDir(m_folder).filePath(recordFileName());
}

QString ManuscriptStore::preferencesFilePath() const
{
    return QDir(m_folder).filePath(preferencesFileName());
}

// --- Loading -------------------------------------------------------------------------------

void ManuscriptStore::loadPreferences()
{
    const QString path = preferencesFilePath();
    if (isLink(path)) {
        setAsideLinkedFile(path);
        return;
    }
    if (!QFileInfo::exists(path))
        return;
    const Expected<QByteArray> bytes = readWholeFile(path);
    const Expected<AppPreferences> decoded =
        bytes ? decodePreferences(*bytes) : Expected<AppPreferences>(bytes.error());
    if (!decoded) {
        keepUnreadablePreferencesAside(bytes ? *bytes : QByteArray(), decoded.errorMessage(),
                                       bytes.ok());
        return;
    }
    m_preferences = *decoded;
    m_preferencesFileKnown = *bytes;
    // Only a rewrite in the current form: the file already holds these preferences, so a
    // failure leaves nothing unsaved.
    if (writePreferencesFile())
        m_preferencesFileKnown = encodePreferences(m_preferences);
    reschedule();
}

void ManuscriptStore::loadDeletions()
{
    const Outcome read = DeletionsFile(m_folder).readInto(m_deletions);
    if (!read && m_errors)
        m_errors->showError(read.errorMessage());
}

// What the records just read need before the store goes on with them.
void ManuscriptStore::settleLoadedRecords()
{
    tellMergeNotice(duplicatesNotice(separateDuplicateIDs(m_manuscripts)));
    removeDeleted(m_manuscripts, m_deletions);
}

void ManuscriptStore::load(RecordFileReadAhead &readAhead)
{
    std::optional<RecordFileRead> file = readAhead.take(m_folder);
    if (isLink(recordFilePath())) {
        setAsideLinkedFile(recordFilePath());
        return;
    }
    if (!file)
        file = readRecordFile(recordFilePath());
    if (!file->bytes)
        return;
    const Expected<QByteArray> &bytes = *file->bytes;
    if (!bytes) {
        setAsideUnreadableFile(bytes, bytes.errorMessage());
        return;
    }
    Expected<QList<Manuscript>> &decoded = *file->records;
    if (!decoded) {
        setAsideUnreadableFile(bytes, decoded.errorMessage());
        // Kept aside, the unreadable bytes may be replaced: they count as the file last read.
        if (m_keptAside)
            noteRecordFile(*bytes);
        return;
    }
    m_manuscripts = std::move(decoded).value();
    noteRecordFile(*bytes);
    sort();
}

// The defaults apply, and the next change of a preference would replace the file: so its bytes
// are copied beside it first, and while that is impossible no preference is saved over it.
void ManuscriptStore::keepUnreadablePreferencesAside(const QByteArray &bytes, const QString &fault,
                                                     bool wasRead)
{
    const QString path = nativePath(preferencesFilePath());
    const Expected<QString> kept = wasRead ? keepUnreadableCopy(m_folder, u"preferences"_s, bytes)
                                           : Expected<QString>(Error{});
    QString told = tr("The preferences file “%1” could not be read. %2").arg(path, fault);
    if (kept) {
        told += tr("\n\nIt was kept unchanged as “%1”; Quillory uses the default preferences.")
                    .arg(nativePath(*kept));
    } else {
        m_preferencesRefusal = tr("Preferences cannot be saved: the preferences file “%1” could "
                                  "not be read and could not be kept aside. %2")
                                   .arg(path, kept.errorMessage())
                                   .trimmed();
        told += u"\n\n"_s + *m_preferencesRefusal;
    }
    if (m_errors)
        m_errors->showError(told);
}

// The store goes on with an empty list, and its first save would replace the file: so the
// unreadable bytes are copied beside it first, and if that is impossible nothing may be saved.
void ManuscriptStore::setAsideUnreadableFile(const Expected<QByteArray> &bytes,
                                             const QString &fault)
{
    const QString opening =
        tr("The database file “%1” could not be read. %2").arg(nativePath(recordFilePath()), fault);
    Expected<QString> kept = bytes ? keepUnreadableFileAside(*bytes) : Expected<QString>(Error{});
    if (kept) {
        m_keptAside = *kept;
        if (m_errors) {
            m_errors->showUnreadableDatabase(
                opening + tr("\n\nThe unreadable file was kept unchanged as “%1”. Quillory "
                             "starts with an empty list; your records are still in that file.")
                              .arg(nativePath(*kept)));
        }
        return;
    }
    const QString why = bytes ? kept.errorMessage() : QString();
    m_saveRefusal = tr("Changes cannot be saved: the database file “%1” could not be read and "
                       "could not be kept aside, and saving would replace it. %2")
                        .arg(nativePath(recordFilePath()), why)
                        .trimmed();
    if (m_errors) {
        m_errors->showUnreadableDatabase(
            opening + tr("\n\nThe file could not be kept aside, so Quillory will not save over "
                         "it: changes made now are not saved. %1")
                          .arg(why)
                          .trimmed());
    }
}

// A record or preferences file that is a link may have been made on purpose, or by a crafted
// synced folder to point at any file of the user's, which saves would then overwrite and
// snapshots copy. Neither read nor written: the link itself moves aside, its target untouched.
void ManuscriptStore::setAsideLinkedFile(const QString &path)
{
    const bool records = path == recordFilePath();
    const QString target = nativePath(QFileInfo(path).symLinkTarget());
    QString text = (records ? tr("The database file “%1” is a symbolic link to “%2”.")
                            : tr("The preferences file “%1” is a symbolic link to “%2”."))
                       .arg(nativePath(path), target) +
                   tr(" Quillory neither reads nor writes its files through a link.");
    if (const std::optional<QString> aside = moveLinkAside(path)) {
        text += (records ? tr("\n\nThe link was moved aside, unchanged, as “%1”. Quillory starts "
                              "with an empty list.")
                         : tr("\n\nThe link was moved aside, unchanged, as “%1”. Quillory starts "
                              "with the default preferences."))
                    .arg(nativePath(*aside));
    } else {
        text += tr("\n\nThe link could not be moved aside, so Quillory will not save over it: "
                   "changes made now are not saved.");
    }
    text += tr(" To use the database it points to, choose its folder in Preferences ▸ "
               "“Database folder”.");
    if (m_errors)
        m_errors->showUnreadableDatabase(text);
}

Expected<QString> ManuscriptStore::keepUnreadableFileAside(const QByteArray &bytes) const
{
    // Every start with the same unreadable file would otherwise add one more copy of it.
    if (const std::optional<QString> kept = identicalKeptCopy(m_folder, u"manuscripts"_s, bytes))
        return *kept;
    const QString stamp = Clock::now().toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    const QString stem = u"manuscripts.unreadable-"_s + stamp;
    for (int attempt = 1; attempt <= maxKeptAsideNames; ++attempt) {
        const QString name = attempt == 1 ? stem + u".json"_s : stem + u"-%1.json"_s.arg(attempt);
        const QString path = QDir(m_folder).filePath(name);
        // An earlier kept file is someone's only copy of their records: never replace it, nor
        // write through a link of that name.
        if (QFileInfo::exists(path) || isLink(path))
            continue;
        const Outcome written = writeFileAtomically(path, bytes);
        if (!written)
            return written.error();
        return path;
    }
    return Error{tr("There is no free name for a copy in “%1”.").arg(nativePath(m_folder))};
}

// --- Saving --------------------------------------------------------------------------------

bool ManuscriptStore::mayOverwriteRecordFile()
{
    if (!m_saveRefusal)
        return true;
    // The file may have become readable (or the disk writable) since start: try once more.
    if (!QFileInfo::exists(recordFilePath())) {
        m_saveRefusal.reset();
        noteRecordFile(std::nullopt);
        return true;
    }
    const Expected<QByteArray> bytes = readWholeFile(recordFilePath());
    if (!bytes)
        return false;
    // Readable now (a sync tool finished writing it): the merge before the write takes it in.
    if (decodeRecordFile(*bytes)) {
        m_saveRefusal.reset();
        return true;
    }
    const Expected<QString> kept = keepUnreadableFileAside(*bytes);
    if (!kept)
        return false;
    m_keptAside = *kept;
    m_saveRefusal.reset();
    noteRecordFile(*bytes);
    return true;
}

void ManuscriptStore::save()
{
    if (saveRecords())
        announceOutsideChange();
}

// True when records that another program wrote came in.
bool ManuscriptStore::saveRecords()
{
    if (!mayOverwriteRecordFile()) {
        setSaveState(m_recordsUnsaved, m_saveRefusal);
        return false;
    }
    const SavingScope saving(m_saving);
    DiskCheck check;
    {
        const FolderWriteLock lock(m_folder);
        // Checked again here: a link may have appeared since the start.
        if (const Outcome direct = checkNoLinkBelow(m_folder, recordFileName()); !direct)
            check.refusal = tr("Changes cannot be saved: %1").arg(direct.errorMessage());
        else
            check = mergeChangesOnDisk();
        if (!check.refusal)
            check.refusal = writeRecords();
    }
    // Alerts wait until the lock is gone: another program must not wait for someone to read.
    setSaveState(m_recordsUnsaved, check.refusal);
    tellMergeNotice(check.notice);
    return check.merged;
}

// The deletions go first: a stop between the two writes leaves a deletion whose paper is still
// in the file, which the next read removes, never a paper gone without a record of why.
std::optional<QString> ManuscriptStore::writeRecords()
{
    if (const Outcome deletions = DeletionsFile(m_folder).update(m_deletions); !deletions)
        return deletions.errorMessage();
    removeDeleted(m_manuscripts, m_deletions);
    const QByteArray bytes = encodeRecordFile(m_manuscripts);
    if (m_recordFileKnown && bytes == *m_recordFileKnown)
        return std::nullopt; // the file holds these records already
    if (const Outcome written = writeFileAtomically(recordFilePath(), bytes); !written)
        return written.errorMessage();
    noteRecordFile(bytes);
    return std::nullopt;
}

ManuscriptStore::DiskCheck ManuscriptStore::mergeChangesOnDisk()
{
    const QString path = recordFilePath();
    // A file removed meanwhile takes nothing with it that is not in memory: it is written anew.
    if (!QFileInfo::exists(path)) {
        noteRecordFile(std::nullopt);
        return {};
    }
    const Expected<QByteArray> disk = readWholeFile(path);
    // The bytes last read or written are kept as the base of a merge anyway; comparing them
    // whole is exact and cheaper than hashing both.
    if (disk && m_recordFileKnown && *disk == *m_recordFileKnown)
        return {};
    QList<Manuscript> renamed;
    Expected<QList<Manuscript>> theirs =
        disk ? decodeRecords(*disk, &renamed) : Expected<QList<Manuscript>>(disk.error());
    if (!theirs) {
        return {QCoreApplication::translate(
                    "ManuscriptStore",
                    "Changes cannot be saved: another program changed the database file “%1”, "
                    "and it cannot be read. Quillory will not save over it, and tries again "
                    "when the file changes. %2")
                    .arg(nativePath(path), theirs.errorMessage())
                    .trimmed(),
                false,
                {}};
    }
    // One that can't be read is kept aside when the deletions are written.
    static_cast<void>(DeletionsFile(m_folder).readInto(m_deletions));
    return mergeIn(*disk, *theirs, duplicatesNotice(renamed));
}

// Nothing newer is replaced by something older, and what the merge replaces is kept first.
ManuscriptStore::DiskCheck ManuscriptStore::mergeIn(const QByteArray &disk,
                                                    const QList<Manuscript> &theirs,
                                                    const QString &duplicatesNotice)
{
    RecordMergeResult result = mergeRecords(lastKnownRecords(), m_manuscripts, theirs, m_deletions);
    QString overriddenAt;
    const QByteArray ours = result.replacesOurs ? encodeRecordFile(m_manuscripts) : QByteArray();
    if (const std::optional<QString> failed =
            keepBeforeMerge(m_folder, result, ours, disk, overriddenAt))
        return {failed, false, {}};
    m_manuscripts = std::move(result.merged);
    noteRecordFile(disk);
    sort();
    QStringList notice{quillory::mergeNotice(result, overriddenAt), duplicatesNotice};
    notice.removeAll(QString());
    return {std::nullopt, true, notice.join(u"\n\n"_s)};
}

QList<Manuscript> ManuscriptStore::lastKnownRecords() const
{
    if (!m_recordFileKnown)
        return {};
    // Bytes that could not be read (kept aside at start) are a base without records.
    Expected<QList<Manuscript>> known = decodeRecords(*m_recordFileKnown, nullptr);
    return known ? std::move(known).value() : QList<Manuscript>();
}

void ManuscriptStore::noteRecordFile(std::optional<QByteArray> bytes)
{
    m_recordFileKnown = std::move(bytes);
}

// --- Changes made elsewhere ----------------------------------------------------------------

void ManuscriptStore::startWatching()
{
    // Tools and benchmarks that open a store without an application have no events to watch by.
    if (!QCoreApplication::instance())
        return;
    m_watcher = std::make_unique<DatabaseWatcher>(
        m_folder, QStringList{recordFileName(), preferencesFileName()}, [this] {
            if (m_saving > 0)
                return false;
            reloadChangedFiles();
            return true;
        });
}

void ManuscriptStore::reloadChangedFiles()
{
    const bool preferences = reloadPreferences();
    const bool records = reloadRecords();
    if (preferences || records)
        announceOutsideChange();
}

// True when the records changed. A file that cannot be read is left alone: it is neither
// merged nor written over, and the next save says so while it stays that way.
bool ManuscriptStore::reloadRecords()
{
    const QString path = recordFilePath();
    if (!QFileInfo::exists(path) || isLink(path))
        return false;
    const Expected<QByteArray> disk = readWholeFile(path);
    if (!disk)
        return false;
    // Put back byte for byte after being unreadable for a while, the file brings nothing new,
    // but a save refused meanwhile was promised for when it changes.
    if (m_recordFileKnown && *disk == *m_recordFileKnown)
        return m_recordsUnsaved && saveRecords();
    if (!decodeRecordFile(*disk))
        return false;
    // The file that could not be read at start was replaced by one that can.
    m_saveRefusal.reset();
    // Taken in through the merge of a save, never whole: an older file put back must not
    // replace newer records, and what the merge replaces is kept first.
    return saveRecords();
}

// True when the preferences changed. Preferences not yet on disk are the user's latest choice
// and stay; they are written again instead.
bool ManuscriptStore::reloadPreferences()
{
    const QString path = preferencesFilePath();
    if (!QFileInfo::exists(path) || isLink(path))
        return false;
    const Expected<QByteArray> bytes = readWholeFile(path);
    if (!bytes || *bytes == m_preferencesFileKnown)
        return false;
    const Expected<AppPreferences> decoded = decodePreferences(*bytes);
    if (!decoded)
        return false;
    m_preferencesRefusal.reset(); // the unreadable file was replaced by one that can be read
    if (m_preferencesUnsaved) {
        savePreferences();
        return false;
    }
    m_preferencesFileKnown = *bytes;
    if (*decoded == m_preferences)
        return false;
    m_preferences = *decoded;
    return true;
}

void ManuscriptStore::announceOutsideChange()
{
    ++m_changeCount;
    Q_EMIT changedElsewhere();
    reschedule();
    Q_EMIT recordsChanged();
}

Outcome ManuscriptStore::writePreferencesFile() const
{
    if (Outcome direct = checkNoLinkBelow(m_folder, preferencesFileName()); !direct)
        return direct;
    return writeFileAtomically(preferencesFilePath(), encodePreferences(m_preferences));
}

void ManuscriptStore::savePreferences()
{
    if (m_preferencesRefusal) {
        setSaveState(m_preferencesUnsaved, m_preferencesRefusal);
        return;
    }
    const SavingScope saving(m_saving);
    const Outcome written = writePreferencesFile();
    if (written)
        m_preferencesFileKnown = encodePreferences(m_preferences);
    setSaveState(m_preferencesUnsaved,
                 written ? std::nullopt : std::optional<QString>(written.errorMessage()));
}

// The alert comes with the first failure only: while the main window's line says that changes
// are not saved, each further change that fails to save would otherwise raise one more.
void ManuscriptStore::setSaveState(std::optional<QString> &state, std::optional<QString> reason)
{
    if (reason && !state && m_errors)
        m_errors->showError(*reason);
    if (state == reason)
        return;
    state = std::move(reason);
    Q_EMIT saveStateChanged(unsavedChanges());
}

void ManuscriptStore::tellMergeNotice(const QString &notice)
{
    if (!notice.isEmpty())
        Q_EMIT mergeNotice(notice);
}

std::optional<QString> ManuscriptStore::unsavedChanges() const
{
    if (m_recordsUnsaved && m_preferencesUnsaved)
        return *m_recordsUnsaved + u' ' + *m_preferencesUnsaved;
    return m_recordsUnsaved ? m_recordsUnsaved : m_preferencesUnsaved;
}

void ManuscriptStore::retrySave()
{
    if (m_recordsUnsaved)
        save();
    if (m_preferencesUnsaved)
        savePreferences();
}

Outcome ManuscriptStore::exportBackup(const QString &path) const
{
    return writeRecordFile(path);
}

Outcome ManuscriptStore::writeRecordFile(const QString &path) const
{
    return writeFileAtomically(path, encodeRecordFile(m_manuscripts));
}

Outcome ManuscriptStore::importBackup(const QString &path)
{
    const Expected<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    Expected<QList<Manuscript>> decoded = decodeRecordFile(*bytes);
    if (!decoded) {
        return Error{tr("The backup “%1” could not be restored. %2")
                         .arg(nativePath(path), decoded.errorMessage())};
    }
    const Expected<QString> kept =
        Snapshots(m_folder).take(encodeRecordFile(m_manuscripts), Clock::now());
    if (!kept)
        return kept.error();
    restoreRecords(std::move(decoded).value());
    return Outcome::success();
}

// --- Change handling -----------------------------------------------------------------------

void ManuscriptStore::sort()
{
    // Sorting the records themselves would move each of them many times: a table of numeric
    // keys is sorted instead, the collator is asked only about records that share a change
    // time, and the records move once, and only when their order changed.
    std::vector<SortKey> keys;
    keys.reserve(std::size_t(m_manuscripts.size()));
    for (qsizetype i = 0; i < m_manuscripts.size(); ++i)
        keys.push_back({orderingTime(m_manuscripts.at(i).updatedAt), i});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SortKey &a, const SortKey &b) { return a.updated > b.updated; });
    for (auto runStart = keys.begin(); runStart != keys.end();) {
        const auto runEnd = std::find_if(runStart + 1, keys.end(), [&](const SortKey &key) {
            return key.updated != runStart->updated;
        });
        sortRunByTitle(m_manuscripts, runStart, runEnd);
        runStart = runEnd;
    }
    const bool unchanged = std::all_of(keys.begin(), keys.end(), [&keys](const SortKey &key) {
        return key.index == &key - keys.data();
    });
    if (unchanged)
        return;
    QList<Manuscript> sorted;
    sorted.reserve(m_manuscripts.size());
    for (const SortKey &key : keys)
        sorted.append(std::move(m_manuscripts[key.index]));
    m_manuscripts = std::move(sorted);
}

void ManuscriptStore::reschedule()
{
    // An earlier submission of a resubmitted work is out of the main list and reminds no more.
    Q_EMIT remindersInputChanged(currentPapers(), m_preferences);
}

void ManuscriptStore::snapshotFirstChangeOfDay()
{
    const QDateTime now = Clock::now();
    const QDate today = now.toLocalTime().date();
    if (m_snapshotDay == today)
        return;
    // Best effort: a snapshot that can't be written must not stop the change it precedes; the
    // next change tries again. Nothing on disk yet means nothing to keep.
    if (QFileInfo::exists(recordFilePath()) && !isLink(recordFilePath())) {
        const Expected<QByteArray> before = readWholeFile(recordFilePath());
        if (!before)
            return;
        const Snapshots snapshots(m_folder);
        if (!snapshots.takeFirstOfDay(*before, now))
            return;
        snapshots.prune(now);
    }
    m_snapshotDay = today;
}

void ManuscriptStore::changed()
{
    ++m_changeCount;
    snapshotFirstChangeOfDay();
    sort();
    if (m_tracking && !m_trackedAfter)
        m_trackedAfter = m_manuscripts;
    static_cast<void>(saveRecords()); // what a merge brought in is announced right below
    reschedule();
    Q_EMIT recordsChanged();
}

// --- Record changes ------------------------------------------------------------------------

void ManuscriptStore::add(Manuscript manuscript)
{
    if (manuscript.history.isEmpty()) {
        manuscript.history = {StatusHistoryEntry(manuscript.currentStatus,
                                                 manuscript.submissionDate, initialStatusNote())};
    }
    manuscript.updatedAt = Clock::now();
    m_manuscripts.append(std::move(manuscript));
    changed();
}

void ManuscriptStore::addResubmission(Manuscript resubmission,
                                      const std::optional<QUuid> &withdrawing)
{
    // Decided by the time the resubmission is saved (a status check came in meanwhile), the
    // earlier submission keeps its decision.
    Manuscript *earlier = withdrawing ? findMutable(*withdrawing) : nullptr;
    if (earlier && isActive(earlier->currentStatus)) {
        const QString journal = trimmed(resubmission.journal);
        const QString note = journal.isEmpty() ? tr("Withdrawn to resubmit elsewhere")
                                               : tr("Withdrawn to resubmit to %1").arg(journal);
        enterStatus(*earlier, ManuscriptStatus::withdrawn, resubmission.submissionDate, note);
        earlier->updatedAt = changeTimeAfter(earlier->updatedAt);
    }
    add(std::move(resubmission));
}

void ManuscriptStore::update(Manuscript manuscript)
{
    Manuscript *stored = findMutable(manuscript.id);
    if (!stored)
        return;
    const QDateTime now = changeTimeAfter(stored->updatedAt);
    if (manuscript.currentStatus != stored->currentStatus)
        enterStatus(manuscript, manuscript.currentStatus, now, changedInEditorNote());
    manuscript.updatedAt = now;
    *stored = std::move(manuscript);
    changed();
}

bool ManuscriptStore::applyEdit(const Manuscript &opened, const Manuscript &edited)
{
    // What another program wrote meanwhile comes in first, so that the form's changes meet it
    // field by field; the save's merge would weigh only whole records.
    if (reloadRecords())
        announceOutsideChange();
    const Manuscript *current = find(edited.id);
    if (!current)
        return false;
    const QList<EditConflict> conflicts = editConflicts(opened, edited, *current);
    Manuscript merged = mergeEditorChanges(opened, edited, *current);
    const QString notice =
        conflicts.isEmpty() ? QString() : keepOtherVersion(m_folder, *current, merged, conflicts);
    update(std::move(merged));
    tellMergeNotice(notice);
    return true;
}

void ManuscriptStore::recordDeletion(const Manuscript &record)
{
    uniteDeletions(m_deletions, {{record.id, changeTimeAfter(record.updatedAt)}});
}

void ManuscriptStore::remove(const QUuid &id)
{
    for (const Manuscript &record : std::as_const(m_manuscripts)) {
        if (record.id == id) {
            recordDeletion(record);
            setFilesAside(record);
        }
    }
    m_manuscripts.removeIf([&id](const Manuscript &m) { return m.id == id; });
    changed();
}

void ManuscriptStore::changeStatus(const QUuid &id, ManuscriptStatus to, const QDateTime &date,
                                   const QString &note)
{
    Manuscript *record = findMutable(id);
    if (!record)
        return;
    enterStatus(*record, to, date, note);
    record->updatedAt = changeTimeAfter(record->updatedAt);
    changed();
}

void ManuscriptStore::recordStatusUpdate(const QUuid &id, const StatusUpdate &update,
                                         const QString &messageID)
{
    Manuscript *record = findMutable(id);
    if (!record)
        return;
    const bool newDeadline = update.deadline && *update.deadline != record->revisionDeadline;
    const bool statusKept =
        update.status == record->currentStatus && trimmed(update.note).isEmpty();
    if (!(newDeadline && statusKept)) {
        enterStatus(*record, update.status, update.date, update.note);
        record->history.last().messageID = messageID;
    }
    if (update.deadline)
        record->revisionDeadline = *update.deadline;
    record->updatedAt = changeTimeAfter(record->updatedAt);
    changed();
}

void ManuscriptStore::addPastStatus(const QUuid &id, StatusHistoryEntry entry)
{
    Manuscript *record = findMutable(id);
    if (!record)
        return;
    record->history.append(std::move(entry));
    record->updatedAt = changeTimeAfter(record->updatedAt);
    changed();
}

void ManuscriptStore::recordWebCheck(const QUuid &id, const QString &message,
                                     std::optional<ManuscriptStatus> detectedStatus)
{
    Manuscript *record = findMutable(id);
    if (!record)
        return;
    const QDateTime checkedAt = Clock::now();
    record->lastWebCheck = checkedAt;
    record->lastWebCheckMessage = message;
    if (detectedStatus && *detectedStatus != record->currentStatus)
        enterStatus(*record, *detectedStatus, checkedAt, detectedOnWebsiteNote());
    record->updatedAt = changeTimeAfter(record->updatedAt);
    changed();
}

void ManuscriptStore::replaceAll(QList<Manuscript> manuscripts)
{
    // A record the new list lacks was removed on purpose: its deletion spreads like any other.
    QSet<QUuid> staying;
    for (const Manuscript &record : std::as_const(manuscripts))
        staying.insert(record.id);
    for (const Manuscript &record : std::as_const(m_manuscripts)) {
        if (!staying.contains(record.id))
            recordDeletion(record);
    }
    m_manuscripts = std::move(manuscripts);
    changed();
}

void ManuscriptStore::restoreRecords(QList<Manuscript> manuscripts)
{
    for (Manuscript &record : manuscripts)
        record.updatedAt = restoreTime(record);
    replaceAll(std::move(manuscripts));
}

void ManuscriptStore::putBack(RecordsState state)
{
    m_deletions = std::move(state.deletions);
    m_manuscripts = std::move(state.records);
    changed();
}

void ManuscriptStore::restoreRecord(Manuscript manuscript)
{
    manuscript.updatedAt = restoreTime(manuscript);
    if (Manuscript *stored = findMutable(manuscript.id))
        *stored = std::move(manuscript);
    else
        m_manuscripts.append(std::move(manuscript));
    changed();
}

// A restore is a change made now, later than every version of the record seen here: so it
// wins on every computer, and no deletion made before it covers it.
QDateTime ManuscriptStore::restoreTime(const Manuscript &restored) const
{
    QDateTime seen = restored.updatedAt;
    if (const Manuscript *stored = find(restored.id); stored && stored->updatedAt > seen)
        seen = stored->updatedAt;
    if (const auto deleted = m_deletions.constFind(restored.id);
        deleted != m_deletions.cend() && *deleted > seen)
        seen = *deleted;
    return changeTimeAfter(seen);
}

Expected<QString> ManuscriptStore::applyImport(QList<Manuscript> added, QList<Manuscript> updated)
{
    Expected<QString> snapshot =
        Snapshots(m_folder).take(encodeRecordFile(m_manuscripts), Clock::now());
    if (!snapshot) {
        return Error{tr("Nothing was imported: the records as they are couldn't be kept in a "
                        "snapshot first. %1")
                         .arg(snapshot.errorMessage())};
    }
    for (Manuscript &record : updated) {
        if (Manuscript *stored = findMutable(record.id)) {
            record.updatedAt = changeTimeAfter(std::max(record.updatedAt, stored->updatedAt));
            *stored = std::move(record);
        }
    }
    m_manuscripts.append(std::move(added));
    changed();
    return snapshot;
}

} // namespace quillory
