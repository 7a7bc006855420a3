#include "ManuscriptStore.h"

#include "EditMerge.h"
#include "ErrorReporter.h"
#include "Snapshots.h"
#include "model/Clock.h"
#include "model/Collation.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "reminders/ReminderManager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString recordFileName = u"manuscripts.json"_s;
const QString preferencesFileName = u"preferences.json"_s;
const QString attachmentsFolderName = u"Attachments"_s;
constexpr int maxKeptAsideNames = 1000;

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

} // namespace

ManuscriptStore::ManuscriptStore(QString databaseFolder, ErrorReporter *errors,
                                 ReminderScheduling *reminders)
    : m_folder(std::move(databaseFolder))
    , m_errors(errors)
    , m_reminders(reminders ? reminders : &ReminderManager::shared())
{
    // A folder that cannot be made shows up later, when a read or a write fails.
    QDir().mkpath(QDir(m_folder).filePath(attachmentsFolderName));
    m_reminders->setDatabaseFolder(m_folder);
    loadPreferences();
    load();
    reschedule();
}

ManuscriptStore::~ManuscriptStore() = default;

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
    return QDir(m_folder).filePath(recordFileName);
}

QString ManuscriptStore::preferencesFilePath() const
{
    return QDir(m_folder).filePath(preferencesFileName);
}

// --- Loading -------------------------------------------------------------------------------

void ManuscriptStore::loadPreferences()
{
    const QString path = preferencesFilePath();
    if (!QFileInfo::exists(path))
        return;
    const Expected<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return;
    const Expected<AppPreferences> decoded = decodePreferences(*bytes);
    if (!decoded)
        return;
    m_preferences = *decoded;
    // Only a rewrite in the current form: the file already holds these preferences, so a
    // failure leaves nothing unsaved.
    static_cast<void>(writePreferencesFile());
    reschedule();
}

void ManuscriptStore::load()
{
    const QString path = recordFilePath();
    if (!QFileInfo::exists(path))
        return;
    const Expected<QByteArray> bytes = readWholeFile(path);
    if (!bytes) {
        setAsideUnreadableFile(bytes, bytes.errorMessage());
        return;
    }
    Expected<QList<Manuscript>> decoded = decodeRecordFile(*bytes);
    if (!decoded) {
        setAsideUnreadableFile(bytes, decoded.errorMessage());
        return;
    }
    m_manuscripts = std::move(decoded).value();
    sort();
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

Expected<QString> ManuscriptStore::keepUnreadableFileAside(const QByteArray &bytes) const
{
    // Every start with the same unreadable file would otherwise add one more copy of it.
    if (const std::optional<QString> kept = identicalKeptCopy(bytes))
        return *kept;
    const QString stamp = Clock::now().toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    const QString stem = u"manuscripts.unreadable-"_s + stamp;
    for (int attempt = 1; attempt <= maxKeptAsideNames; ++attempt) {
        const QString name = attempt == 1 ? stem + u".json"_s : stem + u"-%1.json"_s.arg(attempt);
        const QString path = QDir(m_folder).filePath(name);
        // An earlier kept file is someone's only copy of their records: never replace it.
        if (QFileInfo::exists(path))
            continue;
        const Outcome written = writeFileAtomically(path, bytes);
        if (!written)
            return written.error();
        return path;
    }
    return Error{tr("There is no free name for a copy in “%1”.").arg(nativePath(m_folder))};
}

std::optional<QString> ManuscriptStore::identicalKeptCopy(const QByteArray &bytes) const
{
    const QFileInfoList copies = QDir(m_folder).entryInfoList(
        {u"manuscripts.unreadable-*.json"_s}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &copy : copies) {
        if (copy.size() != bytes.size())
            continue;
        const Expected<QByteArray> kept = readWholeFile(copy.filePath());
        if (kept && *kept == bytes)
            return copy.filePath();
    }
    return std::nullopt;
}

// --- Saving --------------------------------------------------------------------------------

bool ManuscriptStore::mayOverwriteRecordFile()
{
    if (!m_saveRefusal)
        return true;
    // The file may have become readable (or the disk writable) since start: try once more.
    if (!QFileInfo::exists(recordFilePath())) {
        m_saveRefusal.reset();
        return true;
    }
    const Expected<QByteArray> bytes = readWholeFile(recordFilePath());
    if (!bytes)
        return false;
    const Expected<QString> kept = keepUnreadableFileAside(*bytes);
    if (!kept)
        return false;
    m_keptAside = *kept;
    m_saveRefusal.reset();
    return true;
}

void ManuscriptStore::save()
{
    if (!mayOverwriteRecordFile()) {
        setSaveState(m_recordsUnsaved, *m_saveRefusal);
        return;
    }
    const Outcome written = writeRecordFile(recordFilePath());
    setSaveState(m_recordsUnsaved,
                 written ? std::nullopt : std::optional<QString>(written.errorMessage()));
}

Outcome ManuscriptStore::writePreferencesFile() const
{
    return writeFileAtomically(preferencesFilePath(), encodePreferences(m_preferences));
}

void ManuscriptStore::savePreferences()
{
    const Outcome written = writePreferencesFile();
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
    if (m_onSaveStateChange)
        m_onSaveStateChange();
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
    replaceAll(std::move(decoded).value());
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
    m_reminders->reschedule(currentPapers(), m_preferences);
}

void ManuscriptStore::snapshotFirstChangeOfDay()
{
    const QDateTime now = Clock::now();
    const QDate today = now.toLocalTime().date();
    if (m_snapshotDay == today)
        return;
    // Best effort: a snapshot that can't be written must not stop the change it precedes; the
    // next change tries again. Nothing on disk yet means nothing to keep.
    if (QFileInfo::exists(recordFilePath())) {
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
    save();
    reschedule();
    if (m_onChange)
        m_onChange();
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

void ManuscriptStore::update(Manuscript manuscript)
{
    Manuscript *stored = findMutable(manuscript.id);
    if (!stored)
        return;
    const QDateTime now = Clock::now();
    if (manuscript.currentStatus != stored->currentStatus)
        enterStatus(manuscript, manuscript.currentStatus, now, changedInEditorNote());
    manuscript.updatedAt = now;
    *stored = std::move(manuscript);
    changed();
}

bool ManuscriptStore::applyEdit(const Manuscript &opened, const Manuscript &edited)
{
    const Manuscript *current = find(edited.id);
    if (!current)
        return false;
    update(mergeEditorChanges(opened, edited, *current));
    return true;
}

void ManuscriptStore::remove(const QUuid &id)
{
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
    record->updatedAt = Clock::now();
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
    record->updatedAt = checkedAt;
    changed();
}

void ManuscriptStore::replaceAll(QList<Manuscript> manuscripts)
{
    m_manuscripts = std::move(manuscripts);
    changed();
}

} // namespace quillory
