/*
 * Finds the variants of the record file in a database folder and folds them into the store. find()
 * lists the files whose names pass isConflictCopyName(). mergeInto() takes such paths, folds each
 * readable file into a running list through mergeByLaterUpdate(), snapshots the store's own
 * records, replaces them with the merged list, and hands the used copies to the snapshots folder
 * last. The store is left alone until that snapshot has succeeded.
 */
#include "ConflictCopies.h"

#include "ManuscriptStore.h"
#include "Snapshots.h"
#include "model/ManuscriptJson.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace quillory {

ConflictCopies::ConflictCopies(QString databaseFolder) : m_databaseFolder(std::move(databaseFolder))
{}

bool ConflictCopies::isConflictCopyName(const QString &fileName)
{
    // Syncthing-like ".sync-conflict-…", a parenthesised remark naming a conflict (in any
    // letter case, as tools word it differently), a bare number in parentheses, and the
    // "-conflict…" / "_conflict…" / " conflict…" suffixes some tools append.
    static const QRegularExpression pattern(u"^manuscripts(?:\\.sync-conflict-[^/]*"
                                            "| \\([^()/]*conflict[^()/]*\\)"
                                            "| ?\\(\\d+\\)"
                                            "|[ _.-]conflict[^/]*)\\.json$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    // One of the endings is required, so "manuscripts.json" itself never matches, while
    // "manuscripts (2).json" and "manuscripts(2).json" both do.
    return pattern.match(fileName).hasMatch();
}

QStringList ConflictCopies::find() const
{
    QStringList found;
    const QDir folder(m_databaseFolder);
    for (const QString &name :
         folder.entryList({u"manuscripts*.json"_s}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (isConflictCopyName(name))
            found.append(folder.filePath(name));
    }
    return found;
}

ConflictMerge ConflictCopies::mergeByLaterUpdate(QList<Manuscript> current,
                                                 const QList<Manuscript> &copy)
{
    ConflictMerge merge;
    QHash<QUuid, qsizetype> index;
    for (qsizetype i = 0; i < current.size(); ++i)
        index.insert(current.at(i).id, i);
    for (const Manuscript &theirs : copy) {
        const auto found = index.constFind(theirs.id);
        if (found == index.cend()) {
            // Indexed under the position it is about to take, so a second record with this
            // identifier further on in `copy` is compared with this one instead of being appended
            // too.
            index.insert(theirs.id, current.size());
            current.append(theirs);
            ++merge.added;
        } else if (theirs.updatedAt > current.at(*found).updatedAt) {
            current[*found] = theirs;
            ++merge.replaced;
        }
    }
    merge.records = std::move(current);
    return merge;
}

ConflictMergeReport ConflictCopies::mergeInto(ManuscriptStore &store, const QStringList &copies,
                                              const QDateTime &now) const
{
    ConflictMergeReport report;
    ConflictMerge merge{store.manuscripts()};
    QStringList readable;
    for (const QString &path : copies) {
        Expected<QList<Manuscript>> records = Snapshots::read(path);
        if (!records) {
            report.unreadable.append(records.errorMessage());
            continue;
        }
        // Each copy is merged into the result of those before it, so a record that one copy adds
        // and the next one updates counts once as added and once as replaced.
        ConflictMerge step = mergeByLaterUpdate(std::move(merge.records), *records);
        merge.records = std::move(step.records);
        merge.added += step.added;
        merge.replaced += step.replaced;
        readable.append(path);
    }
    if (readable.isEmpty())
        return report;
    const Snapshots snapshots(m_databaseFolder);
    Expected<QString> before = snapshots.take(encodeRecordFile(store.manuscripts()), now);
    if (!before) {
        report.failure = before.error();
        return report;
    }
    report.snapshot = *before;
    report.added = merge.added;
    report.replaced = merge.replaced;
    if (merge.added + merge.replaced > 0)
        store.replaceAll(std::move(merge.records));
    // Copies leave the folder only once their records are in the store. A failure here does not
    // undo the merge, and the last error is the one reported.
    for (const QString &path : std::as_const(readable)) {
        Expected<QString> kept = snapshots.keep(path);
        if (kept)
            report.keptAt.append(*kept);
        else
            report.failure = kept.error();
    }
    return report;
}

} // namespace quillory
