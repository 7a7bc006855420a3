#pragma once

#include "DeletionRecords.h"
#include "RecordChange.h"
#include "RecordFileRead.h"
#include "model/Manuscript.h"
#include "model/Result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace quillory {

class DatabaseWatcher;
class ErrorReporter;
class ReminderScheduling;

// What the status dialog's save asks for: a move to `status` on `date` with `note`, and a new
// revision deadline when the dialog offered one (set to none: the deadline is cleared).
struct StatusUpdate
{
    ManuscriptStatus status = ManuscriptStatus::submitted;
    QDateTime date;
    QString note;
    std::optional<std::optional<QDateTime>> deadline;
};

// The one owner of every record and of the preferences. Every change goes through one
// operation and ends in changed(): sort, save "manuscripts.json", then the signals, in the
// order remindersInputChanged, recordsChanged, so that reminders are rebuilt from what is saved
// before any window shows it.
class ManuscriptStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManuscriptStore)

public:
    // Loads the database in `databaseFolder` (created when missing), taking the record file from
    // `readAhead` when that read was begun for this folder. `reminders` (by default
    // ReminderManager::shared()) and `errors` listen from the start, so that what the load
    // finds reaches them; other listeners connect once the store is made.
    ManuscriptStore(QString databaseFolder, ErrorReporter *errors,
                    ReminderScheduling *reminders = nullptr, RecordFileReadAhead readAhead = {});
    ~ManuscriptStore() override;

    // The per-user folder of this platform's convention with "QuilloryZaveve" inside it.
    static QString defaultDatabaseFolder();

    const QString &databaseFolder() const { return m_folder; }
    const QList<Manuscript> &manuscripts() const { return m_manuscripts; }
    // How many changes the records have been through since the store was made. What a caller
    // derived from manuscripts() is still current while this number stays the same.
    quint64 changeCount() const { return m_changeCount; }
    const AppPreferences &preferences() const { return m_preferences; }
    // Writes "preferences.json" and reschedules; records are neither sorted nor saved.
    void setPreferences(const AppPreferences &preferences);

    // Where an unreadable "manuscripts.json" was kept aside at start, if that happened.
    const std::optional<QString> &unreadableFileKeptAt() const { return m_keptAside; }

    // Why what is in memory is not on disk ("manuscripts.json" or "preferences.json" could not
    // be written), or none while both files hold it.
    std::optional<QString> unsavedChanges() const;
    // Writes again whatever is not saved; unsavedChanges() tells how it went.
    void retrySave();

    // Record changes; an unknown identifier does nothing.
    void add(Manuscript manuscript);
    void update(Manuscript manuscript);
    // An editor's save of an existing record, applied onto the record as it is now, with what
    // another program wrote meanwhile taken in first (see mergeEditorChanges). A field changed
    // both in the form and elsewhere keeps the form's value; the other version goes to the
    // overridden snapshots and the user is told (see editConflicts). False, and nothing changes,
    // when the record is gone meanwhile.
    [[nodiscard]] bool applyEdit(const Manuscript &opened, const Manuscript &edited);
    // Its managed files that no other record names are set aside for a while (see FilesAside).
    void remove(const QUuid &id); // "delete" is a C++ keyword
    void changeStatus(const QUuid &id, ManuscriptStatus to, const QDateTime &date,
                      const QString &note);
    // The status dialog's save as one change. The record's own status again with no note and a
    // new deadline is no move: only the deadline changes, and the history and the days in the
    // status stay as they were.
    // `messageID` names the letter the update came from, kept on its history entry.
    void recordStatusUpdate(const QUuid &id, const StatusUpdate &update,
                            const QString &messageID = {});
    // A dated entry in the history (a letter older than the last status) that leaves the
    // current status and its dates as they are.
    void addPastStatus(const QUuid &id, StatusHistoryEntry entry);
    void recordWebCheck(const QUuid &id, const QString &message,
                        std::optional<ManuscriptStatus> detectedStatus);
    // Every record is replaced; a record the new list lacks counts as deleted.
    void replaceAll(QList<Manuscript> manuscripts);
    // A restore of a snapshot or backup: replaceAll, each record stamped as a change made now
    // (see restoreTime), so that it spreads to the other computers sharing the database.
    void restoreRecords(QList<Manuscript> manuscripts);
    // The records with the deletions recorded so far: what a change that fails half-way (a
    // restore) gives back through putBack, so that no deletion it recorded outlives it.
    struct RecordsState
    {
        QList<Manuscript> records;
        Deletions deletions;
        bool operator==(const RecordsState &) const = default;
    };
    RecordsState recordsState() const { return {m_manuscripts, m_deletions}; }
    void putBack(RecordsState state);
    // The same for one record (e.g. an overridden version): it replaces the record of its id,
    // or comes back if that is gone.
    void restoreRecord(Manuscript manuscript);
    // An import as one change with one save: `added` joins the records and each of `updated`
    // replaces the record of its id. The records as they were go into a snapshot first; when
    // that can't be written nothing changes. Answers the snapshot's path.
    Expected<QString> applyImport(QList<Manuscript> added, QList<Manuscript> updated);

    // Undo and redo. `track` runs `operation` (one or more of the commands above) and answers
    // what its first change of the records did, taken after what other programs wrote before
    // it, so that none of their changes counts as this one. An undo or a redo is a change made now:
    // it sets only the fields and history entries the change touched, onto each record as it is
    // now, and is refused, changing nothing, when one of them was changed since (see
    // whyNotRevertible). A record it takes away has its files set aside as a deletion's are, and
    // one it brings back has them back.
    RecordChange track(ChangeKind kind, const std::function<void()> &operation);
    Outcome undo(const RecordChange &change);
    Outcome redo(const RecordChange &change);

    // Persistence. A save first checks that "manuscripts.json" is still what the store last
    // read or wrote; when another program changed it, the two are merged (see mergeRecords),
    // the file as it was goes into a snapshot first, and the file is never written while it
    // cannot be read.
    void save();
    // Takes in what another program changed in "manuscripts.json" and "preferences.json" (the
    // store's own writes are recognised by their content): changedElsewhere, then the signals of
    // a change. The store calls this itself while an event loop runs, once the files have been
    // quiet briefly.
    void reloadChangedFiles();
    Outcome exportBackup(const QString &path) const;
    Outcome importBackup(const QString &path);

    // Lineage.
    std::optional<Manuscript> resubmission(const QUuid &from) const;
    // A resubmission saved from the editor, as one change: it joins the store, and the
    // submission `withdrawing` names, when its journal has still not decided, is withdrawn on
    // the resubmission's submission date with a note naming the new journal.
    void addResubmission(Manuscript resubmission, const std::optional<QUuid> &withdrawing);
    // The current paper (see currentPapers) of a work with this title, compared as the
    // duplicate-journal guard compares journals; none when no work has it.
    std::optional<Manuscript> paperTitled(const QString &title) const;
    QStringList previousJournals(const QUuid &workID,
                                 const std::optional<QUuid> &excluding = std::nullopt) const;
    QList<Manuscript> submissions(const QUuid &workID) const;
    QList<Manuscript> currentPapers() const;
    QStringList groups() const;

    // Managed submission files.
    Outcome addAttachment(const QUuid &to, AttachmentType type, const QString &sourcePath);
    void removeAttachment(const QUuid &from, const QUuid &attachmentID);
    QString attachmentURL(const ManuscriptAttachment &attachment) const;
    // The managed file's real path (links resolved) when it is an existing file inside the
    // database folder; none for a path that is absolute, leads out through ".." or a symbolic
    // link, or names nothing. What is opened or revealed for the user goes through this.
    std::optional<QString> managedFilePath(const ManuscriptAttachment &attachment) const;

    // First record with this id, or null.
    const Manuscript *find(const QUuid &id) const;

Q_SIGNALS:
    // What the reminders are built from changed: at the load, after every change of the records
    // or the preferences, and after one another program made. `currentPapers` are those of
    // currentPapers(): an earlier submission of a resubmitted work reminds no more.
    void remindersInputChanged(const QList<Manuscript> &currentPapers,
                               const AppPreferences &preferences);
    // At the end of every change, the store's own or another program's; manuscripts() and
    // preferences() hold the outcome. Listeners may be inside the command that made it.
    void recordsChanged();
    // What another program wrote was taken in; the signals of the change follow.
    void changedElsewhere();
    // unsavedChanges() changed: now this reason, or none once both files hold what is in memory.
    void saveStateChanged(const std::optional<QString> &unsavedChanges);
    // What a merge with the changes of another program (or an editor's save over them) decided:
    // nothing failed, nothing was lost, but the user should know.
    void mergeNotice(const QString &description);

private:
    Manuscript *findMutable(const QUuid &id);
    QString recordFilePath() const;
    QString preferencesFilePath() const;
    void load(RecordFileReadAhead &readAhead);
    void setAsideUnreadableFile(const Expected<QByteArray> &bytes, const QString &fault);
    void setAsideLinkedFile(const QString &path);
    Expected<QString> keepUnreadableFileAside(const QByteArray &bytes) const;
    bool mayOverwriteRecordFile();
    bool saveRecords();
    std::optional<QString> writeRecords();
    // What the check of the file on disk before a save found.
    struct DiskCheck
    {
        std::optional<QString> refusal; // why the file must not be written now
        bool merged = false;            // records of another program came in
        QString notice;                 // what the user is told about the merge
    };
    DiskCheck mergeChangesOnDisk();
    DiskCheck mergeIn(const QByteArray &disk, const QList<Manuscript> &theirs,
                      const QString &duplicatesNotice);
    void recordDeletion(const Manuscript &record);
    QDateTime restoreTime(const Manuscript &restored) const;
    Outcome revert(const RecordChange &change, bool redoing);
    void revertRecord(const TouchedRecord &touched);
    // A deleted paper's managed files that no other record names go aside (see FilesAside).
    void setFilesAside(const Manuscript &record);
    void bringFilesBack(const Manuscript &record);
    void loadDeletions();
    void settleLoadedRecords();
    QList<Manuscript> lastKnownRecords() const;
    void noteRecordFile(std::optional<QByteArray> bytes);
    bool reloadRecords();
    bool reloadPreferences();
    void announceOutsideChange();
    void startWatching();
    Outcome writeRecordFile(const QString &path) const;
    void loadPreferences();
    void keepUnreadablePreferencesAside(const QByteArray &bytes, const QString &fault,
                                        bool wasRead);
    Outcome writePreferencesFile() const;
    void savePreferences();
    void setSaveState(std::optional<QString> &state, std::optional<QString> reason);
    void tellMergeNotice(const QString &notice);
    void listenFromTheStart(ErrorReporter *errors, ReminderScheduling *reminders);
    void sort();
    void changed();
    void reschedule();
    // Keeps the record file as it was before the day's first change (see Snapshots).
    void snapshotFirstChangeOfDay();

    QString m_folder;
    ErrorReporter *m_errors = nullptr;
    QList<Manuscript> m_manuscripts;
    AppPreferences m_preferences;
    quint64 m_changeCount = 0;
    std::optional<QString> m_keptAside;
    // Set while "manuscripts.json" holds bytes that could not be read and could not be kept
    // aside either: saving would destroy them, so every save shows this instead.
    std::optional<QString> m_saveRefusal;
    // Why the records or the preferences in memory are not on disk; none once a save worked.
    std::optional<QString> m_recordsUnsaved;
    std::optional<QString> m_preferencesUnsaved;
    // The local day whose first change was already kept in the snapshots.
    QDate m_snapshotDay;
    // "manuscripts.json" as last read or written (none: there was no file): the base of a
    // merge, and what tells whether the file on disk is still that one. The same for
    // "preferences.json", which is taken in whole.
    std::optional<QByteArray> m_recordFileKnown;
    QByteArray m_preferencesFileKnown;
    // Set while "preferences.json" holds bytes that could not be read nor kept aside.
    std::optional<QString> m_preferencesRefusal;
    // Every deletion this store made or learnt of (see DeletionRecords).
    Deletions m_deletions;
    // Above zero while a save runs: its alerts may run an event loop, and a reload must wait.
    int m_saving = 0;
    std::unique_ptr<DatabaseWatcher> m_watcher;
    // While track() runs: the records as its first change left them, before the save merged in
    // what other programs wrote. A change made while an alert of that save waits for the user
    // (a status check ending) is not the tracked one.
    bool m_tracking = false;
    std::optional<QList<Manuscript>> m_trackedAfter;
};

} // namespace quillory
