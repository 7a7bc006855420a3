#pragma once

#include "model/Manuscript.h"
#include "model/Result.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

// One snapshot file as listed: where it is and when it was taken (UTC, from its name).
struct SnapshotEntry
{
    QString path;
    QDateTime takenAt;
    bool operator==(const SnapshotEntry &) const = default;
};

// Copies of the record file kept in "Snapshots/" of the database folder, so that a restore, a
// merge or a day's first change can always be undone by hand. A snapshot is written atomically
// and never replaces another one.
class Snapshots final
{
public:
    explicit Snapshots(QString databaseFolder);

    // Writes `recordFile` as "Snapshots/manuscripts-<UTC time>.json" and answers its path.
    Expected<QString> take(const QByteArray &recordFile, const QDateTime &now) const;

    // The day's first snapshot: taken unless one was already taken on the local day of `now`.
    // Answers the new snapshot's path, or none when the day had one already.
    Expected<std::optional<QString>> takeFirstOfDay(const QByteArray &recordFile,
                                                    const QDateTime &now) const;

    QString folder() const;

    // The versions a merge overrode, each the only copy of a change the user was told about:
    // written as "Snapshots/Overridden/manuscripts-<UTC time>.json", listed apart, newest first,
    // and never pruned (they hold only the papers concerned, so they stay small).
    Expected<QString> takeOverridden(const QByteArray &recordFile, const QDateTime &now) const;
    QString overriddenFolder() const;
    QList<SnapshotEntry> listOverridden() const;

    // Every snapshot in the folder, newest first. Only complete files carry a snapshot's name:
    // an interrupted write leaves a temporary name, which is never listed.
    QList<SnapshotEntry> list() const;

    // Drops what the retention rule does not keep (see toDiscard); answers what was removed.
    QStringList prune(const QDateTime &now) const;

    // Every snapshot of the 14 days before `now` stays, and every one of the 14 latest days
    // (UTC) that have snapshots, and of older ones the newest of each calendar month (UTC): the
    // paths of the others. Counting days that have snapshots, not only ages, keeps a computer
    // whose clock runs ahead from discarding what the other computers took today.
    static QStringList toDiscard(const QList<SnapshotEntry> &snapshots, const QDateTime &now);

    // The records a snapshot holds; an error saying why when it can't be read.
    static Expected<QList<Manuscript>> read(const QString &path);

    // How many papers (works, whatever their number of submissions) the records hold.
    static int paperCount(const QList<Manuscript> &records);

    // Moves `path` (a file beside the database, e.g. a sync tool's copy) into the snapshots
    // folder under its own name, made unique; answers where it went.
    Expected<QString> keep(const QString &path) const;

    // The file name a snapshot taken at `now` gets, e.g. "manuscripts-2026-12-16T101500Z.json".
    static QString fileNameFor(const QDateTime &now);
    // When a snapshot with this file name was taken; none for any other name.
    static std::optional<QDateTime> takenAt(const QString &fileName);

private:
    Outcome makeFolder(const QString &path) const;
    QString uniquePath(const QString &name, const QString &inFolder) const;
    Expected<QString> write(const QByteArray &recordFile, const QDateTime &now,
                            const QString &inFolder) const;
    static QList<SnapshotEntry> listIn(const QString &folder);

    QString m_databaseFolder;
};

} // namespace quillory
