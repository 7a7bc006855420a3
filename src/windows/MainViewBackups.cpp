#include "MainActions.h"
#include "MainView.h"
#include "UndoHistory.h"

#include "backup/BackupArchive.h"
#include "model/Clock.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "platform/AlertPresenter.h"
#include "platform/DateFormat.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "store/ManuscriptStore.h"
#include "store/Snapshots.h"

#include <QComboBox>
#include <QLocale>

#include <vector>

// The full backup, the restore of either kind of backup, and going back to a snapshot. Every
// restore keeps the records as they were in a snapshot first, and reads all of what it restores
// before it changes anything.

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QString papersText(int count)
{
    return MainView::tr("%n papers", nullptr, count);
}

QString filesText(int count)
{
    return MainView::tr("%n files", nullptr, count);
}

QString takenWhen(const SnapshotEntry &entry)
{
    // The time is converted to local before formatting, so a moment held in UTC still reads as the
    // user's clock; it also tells apart snapshots of one day.
    return mediumDate(entry.takenAt) + u' ' +
           QLocale().toString(entry.takenAt.toLocalTime().time(), QLocale::ShortFormat);
}

QString snapshotLabel(const SnapshotEntry &entry, const Expected<QList<Manuscript>> &records)
{
    const QString when = takenWhen(entry);
    if (!records)
        return MainView::tr("%1 — can't be read").arg(when);
    return MainView::tr("%1 — %2").arg(when, papersText(Snapshots::paperCount(*records)));
}

// Asks before a restore; true on "Restore".
bool confirmRestore(const QString &what)
{
    const int answer =
        runAlert(MainView::tr("Restore backup?"),
                 MainView::tr("This will replace the current Quillory "
                              "database with %1.")
                     .arg(what),
                 {MainView::tr("Restore"), cancelButtonTitle()}, AlertStyle::warning);
    return answer == firstButtonAnswer;
}

// A restore changes the whole list at once: it says what came back and that the records as they
// were are not lost.
void tellRestored(const QString &what)
{
    runAlert(MainView::tr("Backup restored"),
             MainView::tr("Quillory now holds %1. The database as it was is kept as a "
                          "snapshot: File \u25b8 Restore from Snapshot\u2026 brings it "
                          "back.")
                 .arg(what),
             {okButtonTitle()});
}

// One line of the snapshot list: a whole snapshot, or one paper of the overridden versions.
struct SnapshotChoice
{
    // Keeps the read error as well as the records, so an unreadable file can be listed and
    // explained once chosen.
    Expected<QList<Manuscript>> records;
    // When set, this is what gets restored; `records` is then an empty but valid list.
    std::optional<Manuscript> onePaper;
};

// The versions merges overrode come after the daily snapshots, apart, one line per paper, so
// that each can be brought back alone.
void addOverriddenVersions(const Snapshots &snapshots, QComboBox &list,
                           std::vector<SnapshotChoice> &choices)
{
    const QList<SnapshotEntry> overridden = snapshots.listOverridden();
    if (overridden.isEmpty())
        return;
    list.insertSeparator(list.count());
    choices.push_back({QList<Manuscript>(), std::nullopt}); // the separator's place
    for (const SnapshotEntry &entry : overridden) {
        const Expected<QList<Manuscript>> records = Snapshots::read(entry.path);
        if (!records) {
            list.addItem(snapshotLabel(entry, records));
            choices.push_back({records, std::nullopt});
            continue;
        }
        for (const Manuscript &record : *records) {
            list.addItem(MainView::tr("%1 — overridden version of “%2”")
                             .arg(takenWhen(entry), record.title));
            choices.push_back({QList<Manuscript>(), record});
        }
    }
}

// The path of the new snapshot is dropped: callers only need to know whether the present records
// were kept, and they stop if they were not.
Outcome snapshotPresentState(const ManuscriptStore &store)
{
    const Expected<QString> taken =
        Snapshots(store.databaseFolder()).take(encodeRecordFile(store.manuscripts()), Clock::now());
    if (!taken)
        return taken.error();
    return Outcome::success();
}

void restoreChoice(ManuscriptStore &store, UndoHistory &history, const SnapshotChoice &chosen)
{
    if (!chosen.records) {
        showErrorAlert(MainView::tr("The snapshot couldn't be restored"),
                       chosen.records.errorMessage());
        return;
    }
    if (const Outcome kept = snapshotPresentState(store); !kept) {
        showErrorAlert(MainView::tr("The snapshot couldn't be restored"), kept.errorMessage());
        return;
    }
    history.track(ChangeKind::restore, [&] {
        if (chosen.onePaper)
            store.restoreRecord(*chosen.onePaper);
        else
            store.restoreRecords(*chosen.records);
    });
}

} // namespace

void MainView::backupEverything()
{
    const std::optional<QString> path = Platform::panels().runSavePanel(
        {tr("Back Up Everything"), u"Quillory-backup.zip"_s, {u"zip"_s}});
    if (!path || path->isEmpty())
        return;
    if (const Outcome written = BackupArchive::write(m_store, *path); !written)
        showErrorAlert(tr("The backup couldn't be saved"), written.errorMessage());
    else
        tellFileSaved(tr("Backup saved"), *path);
}

void MainView::restoreFrom(const QString &path)
{
    if (BackupArchive::isArchive(path)) {
        restoreArchive(path);
        return;
    }
    // Read first, so the question can say what comes back and a bad file changes nothing.
    const Expected<QList<Manuscript>> records = Snapshots::read(path);
    if (!records) {
        showErrorAlert(tr("The backup couldn't be restored"), records.errorMessage());
        return;
    }
    const QString what =
        tr("the %1 of this backup").arg(papersText(Snapshots::paperCount(*records)));
    if (!confirmRestore(what))
        return;
    if (const Outcome kept = snapshotPresentState(m_store); !kept) {
        showErrorAlert(tr("The backup couldn't be restored"), kept.errorMessage());
        return;
    }
    Outcome restored = Outcome::success();
    m_commands->undoHistory().track(ChangeKind::restore,
                                    [&] { restored = m_store.importBackup(path); });
    if (!restored)
        showErrorAlert(tr("The backup couldn't be restored"), restored.errorMessage());
    else
        tellRestored(what);
}

void MainView::restoreArchive(const QString &path)
{
    const Expected<ArchiveContents> contents = BackupArchive::inspect(path);
    if (!contents) {
        showErrorAlert(tr("The backup couldn't be restored"), contents.errorMessage());
        return;
    }
    const QString what =
        tr("the %1 and %2 of this archive")
            .arg(papersText(contents->paperCount()), filesText(int(contents->files.size())));
    if (!confirmRestore(what))
        return;
    // Undone, a restore takes back what it did to the records; the files it put in place stay.
    Expected<ArchiveRestore> restored = Error{};
    RecordChange change = m_store.track(ChangeKind::restore, [&] {
        restored = BackupArchive::restore(m_store, path, Clock::now());
    });
    // One that failed put the records back as they were: there is nothing to undo.
    if (restored)
        m_commands->undoHistory().keep(std::move(change));
    if (!restored) {
        showErrorAlert(tr("The backup couldn't be restored"), restored.errorMessage());
        return;
    }
    tellRestored(what);
    if (restored->replacedFilesKeptIn) {
        runAlert(tr("Some files were replaced"),
                 tr("Files of the archive replaced files of the same name with other content. "
                    "Those files were kept in “%1”.")
                     .arg(nativePath(*restored->replacedFilesKeptIn)),
                 {okButtonTitle()});
    }
}

void MainView::restoreFromSnapshot()
{
    const Snapshots snapshots(m_store.databaseFolder());
    QComboBox list;
    list.setObjectName(u"snapshotPopup"_s);
    std::vector<SnapshotChoice> choices;
    for (const SnapshotEntry &entry : snapshots.list()) {
        choices.push_back({Snapshots::read(entry.path), std::nullopt});
        list.addItem(snapshotLabel(entry, choices.back().records));
    }
    addOverriddenVersions(snapshots, list, choices);
    if (choices.empty()) {
        runAlert(tr("No snapshots"),
                 tr("Quillory keeps a snapshot of the database before a restore, before a merge "
                    "and at the first change of each day. There is none yet."),
                 {okButtonTitle()});
        return;
    }
    const int answer = runAlert(tr("Restore from Snapshot"),
                                tr("Choose the snapshot to go back to, or one overridden version "
                                   "of a paper to bring back. The database as it is now is kept "
                                   "as a snapshot first."),
                                {tr("Restore"), cancelButtonTitle()}, AlertStyle::warning, &list);
    if (answer != firstButtonAnswer || list.currentIndex() < 0)
        return;
    restoreChoice(m_store, m_commands->undoHistory(), choices.at(std::size_t(list.currentIndex())));
}

} // namespace quillory
