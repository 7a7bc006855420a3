#pragma once

#include "model/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillory {

// One file a restore puts in place, every path relative to the database folder: whatever was at
// `target` first moves to `aside` (when `aside` is not empty and something was there), then
// `staged` moves to `target`.
struct RestoreMove
{
    QString staged;
    QString target;
    QString aside;
};

// What a restore is about to do to the database folder, written into its staging folder
// (".restore-…" inside the database folder) before the first move, so that a restore that fails
// or is killed half-way can be undone, then or at the next start.
//
// The record file is the point of no return: it is written last, whole or not at all. Until it
// differs from the copy of itself kept in the staging folder, the restore has not happened and is
// undone; once it differs, every file before it is already in place and the staging folder only
// has to go. Undoing rather than completing, because the user was never told that the restore
// had worked, and undoing gives back exactly the database they had.
struct RestoreJournal
{
    QList<RestoreMove> moves;
    // Folders the moves make, relative to the database folder, outermost first.
    QStringList madeFolders;
    bool hadRecordFile = false;
    bool hadPreferencesFile = false;
    bool hadDeletionsFile = false;
    // Who restores (set when the journal is read back; written as this computer and process).
    QString host;
    qint64 process = 0;

    // Writes the journal and copies of "manuscripts.json", "preferences.json" and the deletions
    // file as they are
    // into `staging`, each atomically.
    Outcome begin(const QString &databaseFolder, const QString &staging) const;
    // Makes the folders and does the moves, in order; stops at the first that fails.
    Outcome applyMoves(const QString &databaseFolder) const;
};

// Undoes what the journal in `staging` says was done, as far as it was done: files go back to
// the staging folder, what was set aside goes back, "preferences.json" and the deletions file
// get their old content.
// Safe to repeat after it was itself interrupted.
Outcome rollBackRestore(const QString &databaseFolder, const QString &staging);

// At start: finishes every restore that was interrupted in `databaseFolder` (undone, or only
// tidied away when its record file was already written), then removes the staging folders. A
// staging folder without a journal holds only unpacked copies and goes; one whose journal names
// another computer, or a process still running, is left alone.
void finishInterruptedRestores(const QString &databaseFolder);

// The name every restore's staging folder starts with.
QString restoreStagingPrefix(); // ".restore-"

} // namespace quillory
