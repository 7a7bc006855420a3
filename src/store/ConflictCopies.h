#pragma once

#include "model/Manuscript.h"
#include "model/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

class ManuscriptStore;

// What merging a sync tool's copy into the records gave.
struct ConflictMerge
{
    QList<Manuscript> records;
    // Records only the copy had, and records whose copy was the later one.
    int added = 0;
    int replaced = 0;
};

// How merging copies went: which ones went into the snapshots folder (and where), which could
// not be read (left in place, with the reason), and the snapshot of the records before.
struct ConflictMergeReport
{
    QStringList keptAt;
    QStringList unreadable;
    int added = 0;
    int replaced = 0;
    std::optional<QString> snapshot;
    std::optional<Error> failure;
};

// The copies of "manuscripts.json" that sync tools leave beside it when two computers changed
// it at once ("manuscripts.sync-conflict-….json", "manuscripts (… conflicted copy ….json",
// "manuscripts (1).json" and the like). There is no common version to compare them against,
// so a merge keeps every record and, per identifier, the later change.
class ConflictCopies final
{
public:
    explicit ConflictCopies(QString databaseFolder);

    static bool isConflictCopyName(const QString &fileName);
    // The copies in the database folder, by name.
    QStringList find() const;

    // Union by identifier; where both hold a record, the later `updatedAt` wins (a tie keeps
    // `current`'s).
    static ConflictMerge mergeByLaterUpdate(QList<Manuscript> current,
                                            const QList<Manuscript> &copy);

    // Merges the readable `copies` into the store, after a snapshot of its records, and moves
    // them into the snapshots folder; unreadable ones stay where they are. Nothing changes when
    // the snapshot can't be taken.
    ConflictMergeReport mergeInto(ManuscriptStore &store, const QStringList &copies,
                                  const QDateTime &now) const;

private:
    QString m_databaseFolder;
};

} // namespace quillory
