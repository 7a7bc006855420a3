#pragma once

#include "model/Manuscript.h"
#include "model/Result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace quillory {

class ErrorReporter;
class ReminderScheduling;

// The one owner of every record and of the preferences. Every change goes through one
// operation and ends in changed(): sort, save "manuscripts.json", reschedule, onChange.
class ManuscriptStore final
{
    Q_DECLARE_TR_FUNCTIONS(ManuscriptStore)

public:
    // Loads the database in `databaseFolder` (created when missing). `reminders` defaults to
    // ReminderManager::shared().
    ManuscriptStore(QString databaseFolder, ErrorReporter *errors,
                    ReminderScheduling *reminders = nullptr);
    ~ManuscriptStore();
    ManuscriptStore(const ManuscriptStore &) = delete;
    ManuscriptStore &operator=(const ManuscriptStore &) = delete;

    // Empty once the store is gone: for services that hold the store without keeping it alive.
    std::weak_ptr<ManuscriptStore *> weakReference() const { return m_self; }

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

    // Called at the end of every change; one callback, replacing any earlier one.
    void setOnChange(std::function<void()> callback) { m_onChange = std::move(callback); }

    // Where an unreadable "manuscripts.json" was kept aside at start, if that happened.
    const std::optional<QString> &unreadableFileKeptAt() const { return m_keptAside; }

    // Why what is in memory is not on disk ("manuscripts.json" or "preferences.json" could not
    // be written), or none while both files hold it.
    std::optional<QString> unsavedChanges() const;
    // Called whenever unsavedChanges() may have changed; one callback, replacing any earlier one.
    void setOnSaveStateChange(std::function<void()> callback)
    {
        m_onSaveStateChange = std::move(callback);
    }
    // Writes again whatever is not saved; unsavedChanges() tells how it went.
    void retrySave();

    // Record changes; an unknown identifier does nothing.
    void add(Manuscript manuscript);
    void update(Manuscript manuscript);
    // An editor's save of an existing record, applied onto the record as it is now (see
    // mergeEditorChanges). False, and nothing changes, when the record is gone meanwhile.
    [[nodiscard]] bool applyEdit(const Manuscript &opened, const Manuscript &edited);
    void remove(const QUuid &id); // "delete" is a C++ keyword
    void changeStatus(const QUuid &id, ManuscriptStatus to, const QDateTime &date,
                      const QString &note);
    void recordWebCheck(const QUuid &id, const QString &message,
                        std::optional<ManuscriptStatus> detectedStatus);
    void replaceAll(QList<Manuscript> manuscripts);

    // Persistence.
    void save();
    Outcome exportBackup(const QString &path) const;
    Outcome importBackup(const QString &path);

    // Lineage.
    std::optional<Manuscript> resubmission(const QUuid &from) const;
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

private:
    Manuscript *findMutable(const QUuid &id);
    QString recordFilePath() const;
    QString preferencesFilePath() const;
    void load();
    void setAsideUnreadableFile(const Expected<QByteArray> &bytes, const QString &fault);
    Expected<QString> keepUnreadableFileAside(const QByteArray &bytes) const;
    std::optional<QString> identicalKeptCopy(const QByteArray &bytes) const;
    bool mayOverwriteRecordFile();
    Outcome writeRecordFile(const QString &path) const;
    void loadPreferences();
    Outcome writePreferencesFile() const;
    void savePreferences();
    void setSaveState(std::optional<QString> &state, std::optional<QString> reason);
    void sort();
    void changed();
    void reschedule();
    // Keeps the record file as it was before the day's first change (see Snapshots).
    void snapshotFirstChangeOfDay();

    QString m_folder;
    ErrorReporter *m_errors = nullptr;
    ReminderScheduling *m_reminders = nullptr;
    QList<Manuscript> m_manuscripts;
    AppPreferences m_preferences;
    std::function<void()> m_onChange;
    quint64 m_changeCount = 0;
    std::optional<QString> m_keptAside;
    // Set while "manuscripts.json" holds bytes that could not be read and could not be kept
    // aside either: saving would destroy them, so every save shows this instead.
    std::optional<QString> m_saveRefusal;
    // Why the records or the preferences in memory are not on disk; none once a save worked.
    std::optional<QString> m_recordsUnsaved;
    std::optional<QString> m_preferencesUnsaved;
    std::function<void()> m_onSaveStateChange;
    // The local day whose first change was already kept in the snapshots.
    QDate m_snapshotDay;
    std::shared_ptr<ManuscriptStore *> m_self = std::make_shared<ManuscriptStore *>(this);
};

} // namespace quillory
