#include "RecordMerge.h"

#include "model/ManuscriptJson.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <limits>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Each identifier's first record, as find() answers it.
QHash<QUuid, const Manuscript *> byID(const QList<Manuscript> &records)
{
    QHash<QUuid, const Manuscript *> index;
    index.reserve(records.size());
    for (const Manuscript &record : records)
        if (!index.contains(record.id))
            index.insert(record.id, &record);
    return index;
}

qint64 storedSeconds(const QDateTime &moment)
{
    return moment.isValid() ? moment.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// Where the version that lost goes: nowhere when it is the one last read and the winner was
// made on it (a change is always stamped later than the version it was made on), else to the
// versions kept for the user.
void keepLoser(const Manuscript &loser, const Manuscript &winner, bool loserIsTheirs,
               const Manuscript *before, RecordMergeResult &result)
{
    if (before && sameAsStored(loser, *before) &&
        storedSeconds(winner.updatedAt) > storedSeconds(before->updatedAt))
        return;
    const bool olderThanLastRead =
        before && storedSeconds(loser.updatedAt) < storedSeconds(before->updatedAt);
    (loserIsTheirs && olderThanLastRead ? result.olderNotTaken : result.overridden).append(loser);
}

// The merge of a record that only our side has; null when it goes.
const Manuscript *mergeOursOnly(const Manuscript &mine, const Manuscript *before,
                                const Deletions &deletions, RecordMergeResult &result)
{
    if (isDeleted(deletions, mine)) {
        result.replacesOurs = true;
        return nullptr; // deleted there
    }
    if (deletions.contains(mine.id))
        result.keptDespiteDeletion.append(mine); // changed here after the deletion there
    else if (before)
        result.keptThoughMissing.append(mine);
    return &mine;
}

// The merge of one record that is on our side; null when it goes.
const Manuscript *mergeOne(const Manuscript &mine, const Manuscript *before,
                           const Manuscript *other, const Deletions &deletions,
                           RecordMergeResult &result)
{
    if (!other)
        return mergeOursOnly(mine, before, deletions, result);
    if (sameAsStored(mine, *other))
        return isDeleted(deletions, *other) ? nullptr : other;
    // Changed there only (by a program that did not stamp it later, too) unless it went back.
    const bool changedThereOnly =
        before && sameAsStored(mine, *before) &&
        storedSeconds(other->updatedAt) >= storedSeconds(before->updatedAt);
    const bool theirsWins =
        changedThereOnly || storedSeconds(other->updatedAt) > storedSeconds(mine.updatedAt);
    const Manuscript &winner = theirsWins ? *other : mine;
    if (theirsWins)
        result.replacesOurs = true;
    keepLoser(theirsWins ? mine : *other, winner, !theirsWins, before, result);
    if (isDeleted(deletions, winner)) {
        result.replacesOurs = true;
        return nullptr; // both versions are older than the deletion
    }
    return &winner;
}

QString quotedTitles(const QList<Manuscript> &records)
{
    QStringList titles;
    for (const Manuscript &record : records)
        titles.append(QCoreApplication::translate("RecordMerge", "“%1”").arg(record.title));
    return titles.join(QCoreApplication::translate("RecordMerge", ", "));
}

} // namespace

QString mergeNotice(const RecordMergeResult &result, const QString &overriddenSnapshot)
{
    if (result.overridden.isEmpty() && result.olderNotTaken.isEmpty() &&
        result.keptDespiteDeletion.isEmpty() && result.keptThoughMissing.isEmpty())
        return {};
    QString notice = QCoreApplication::translate(
        "RecordMerge", "Changes made elsewhere: another program changed the database while "
                       "Quillory had it open, and the two were merged.");
    // One paragraph for each kind of paper there is: `text` names them as %1, the snapshot as %2.
    const auto tell = [&notice, &overriddenSnapshot](const QList<Manuscript> &records,
                                                     const char *text) {
        if (records.isEmpty())
            return;
        QString paragraph = QCoreApplication::translate("RecordMerge", text);
        paragraph = paragraph.contains(u"%2"_s)
                        ? paragraph.arg(quotedTitles(records), overriddenSnapshot)
                        : paragraph.arg(quotedTitles(records));
        notice += u"\n\n"_s + paragraph;
    };
    tell(result.overridden,
         QT_TRANSLATE_NOOP("RecordMerge", "Changed in both places: %1. The later change was "
                                          "kept; the other version is in the snapshot “%2”."));
    tell(result.olderNotTaken,
         QT_TRANSLATE_NOOP("RecordMerge", "An older version came back: %1. The newer one was "
                                          "kept; the older version is in the snapshot “%2”."));
    tell(result.keptThoughMissing,
         QT_TRANSLATE_NOOP("RecordMerge", "Missing from the other version without having been "
                                          "deleted, and so kept: %1."));
    tell(result.keptDespiteDeletion,
         QT_TRANSLATE_NOOP("RecordMerge", "Deleted in one place and changed in the other, and so "
                                          "kept: %1."));
    return notice;
}

bool sameAsStored(const Manuscript &a, const Manuscript &b)
{
    if (a == b)
        return true;
    return a.id == b.id && encodeRecordFile({a}) == encodeRecordFile({b});
}

RecordMergeResult mergeRecords(const QList<Manuscript> &base, const QList<Manuscript> &ours,
                               const QList<Manuscript> &theirs, const Deletions &deletions)
{
    const QHash<QUuid, const Manuscript *> baseIndex = byID(base);
    const QHash<QUuid, const Manuscript *> theirIndex = byID(theirs);
    RecordMergeResult result;
    QSet<QUuid> seen;
    for (const Manuscript &mine : ours) {
        if (seen.contains(mine.id))
            continue;
        seen.insert(mine.id);
        const Manuscript *other = theirIndex.value(mine.id);
        const Manuscript *kept = mergeOne(mine, baseIndex.value(mine.id), other, deletions, result);
        if (kept)
            result.merged.append(*kept);
        if (kept != other)
            result.differsFromTheirs = true;
    }
    for (const Manuscript &other : theirs) {
        if (seen.contains(other.id))
            continue;
        seen.insert(other.id);
        if (isDeleted(deletions, other)) {
            result.differsFromTheirs = true; // deleted here, or an older copy of a deleted one
            continue;
        }
        if (deletions.contains(other.id)) // deleted here, changed there later
            result.keptDespiteDeletion.append(other);
        result.merged.append(other);
    }
    return result;
}

} // namespace quillory
