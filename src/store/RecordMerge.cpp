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

// Which version of a record changed on both sides stays; the other is overridden.
const Manuscript &laterOf(const Manuscript &ours, const Manuscript &theirs)
{
    return storedSeconds(theirs.updatedAt) > storedSeconds(ours.updatedAt) ? theirs : ours;
}

// The merge of one record that is on our side; null when it goes.
const Manuscript *mergeOne(const Manuscript &mine, const Manuscript *before,
                           const Manuscript *other, RecordMergeResult &result)
{
    if (!other) {
        if (!before)
            return &mine; // added here
        if (sameAsStored(mine, *before))
            return nullptr; // deleted there, unchanged here
        result.keptDespiteDeletion.append(mine);
        return &mine;
    }
    if (sameAsStored(mine, *other))
        return other;
    if (before && sameAsStored(mine, *before))
        return other; // changed there only
    if (before && sameAsStored(*other, *before))
        return &mine; // changed here only
    const Manuscript &winner = laterOf(mine, *other);
    result.overridden.append(&winner == &mine ? *other : mine);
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
    if (result.overridden.isEmpty() && result.keptDespiteDeletion.isEmpty())
        return {};
    QString notice = QCoreApplication::translate(
        "RecordMerge", "Changes made elsewhere: another program changed the database while "
                       "Quillory had it open, and the two were merged.");
    if (!result.overridden.isEmpty()) {
        notice += u"\n\n"_s + QCoreApplication::translate(
                                  "RecordMerge",
                                  "Changed in both places: %1. The later change was kept; the "
                                  "other version is in the snapshot “%2”.")
                                  .arg(quotedTitles(result.overridden), overriddenSnapshot);
    }
    if (!result.keptDespiteDeletion.isEmpty()) {
        notice += u"\n\n"_s + QCoreApplication::translate(
                                  "RecordMerge",
                                  "Deleted in one place and changed in the other, and so kept: "
                                  "%1.")
                                  .arg(quotedTitles(result.keptDespiteDeletion));
    }
    return notice;
}

bool sameAsStored(const Manuscript &a, const Manuscript &b)
{
    if (a == b)
        return true;
    return a.id == b.id && encodeRecordFile({a}) == encodeRecordFile({b});
}

RecordMergeResult mergeRecords(const QList<Manuscript> &base, const QList<Manuscript> &ours,
                               const QList<Manuscript> &theirs)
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
        const Manuscript *kept = mergeOne(mine, baseIndex.value(mine.id), other, result);
        if (kept)
            result.merged.append(*kept);
        if (kept != other)
            result.differsFromTheirs = true;
    }
    for (const Manuscript &other : theirs) {
        if (seen.contains(other.id))
            continue;
        seen.insert(other.id);
        const Manuscript *before = baseIndex.value(other.id);
        if (before && sameAsStored(other, *before)) {
            result.differsFromTheirs = true; // deleted here, unchanged there
            continue;
        }
        if (before) // deleted here, changed there
            result.keptDespiteDeletion.append(other);
        result.merged.append(other);
    }
    return result;
}

} // namespace quillory
