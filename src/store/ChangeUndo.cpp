/*
 * Records what an operation did to the manuscripts as a RecordChange, then takes it back or does
 * it again. Undo and redo share revert(), redo by handing it the reversed change. It reloads the
 * records, checks the whole change, and only then lets revertRecord() work on m_manuscripts.
 * Attachment files follow their record: set aside when it goes, brought back when it returns.
 */
#include "ErrorReporter.h"
#include "FilesAside.h"
#include "ManuscriptStore.h"
#include "model/ChangeTime.h"
#include "model/Clock.h"

#include <QSet>

#include <optional>
#include <utility>

namespace quillory {

RecordChange ManuscriptStore::track(ChangeKind kind, const std::function<void()> &operation)
{
    // What other programs wrote comes in first: it is theirs, and no undo of this may take it.
    if (reloadRecords())
        announceOutsideChange();
    const QList<Manuscript> before = m_manuscripts;
    m_tracking = true;
    m_trackedAfter.reset();
    operation();
    m_tracking = false;
    // Emptied as it is read. An operation that never led to it being filled yields a change with
    // no records.
    const std::optional<QList<Manuscript>> after = std::exchange(m_trackedAfter, std::nullopt);
    return after ? recordChange(kind, before, *after) : RecordChange{kind, {}};
}

Outcome ManuscriptStore::undo(const RecordChange &change)
{
    return revert(change, false);
}

Outcome ManuscriptStore::redo(const RecordChange &change)
{
    return revert(change.reversed(), true);
}

// All or nothing: every record is checked before any is touched.
Outcome ManuscriptStore::revert(const RecordChange &change, bool redoing)
{
    if (reloadRecords())
        announceOutsideChange();
    // Gathered over the whole change, so one refusal can give the reason for each record that
    // stands in the way.
    QStringList reasons;
    for (const TouchedRecord &touched : change.records) {
        if (const std::optional<QString> why = whyNotRevertible(touched, find(touched.id)))
            reasons.append(*why);
    }
    if (!reasons.isEmpty())
        return Error{revertRefusal(reasons, redoing)};
    for (const TouchedRecord &touched : change.records)
        revertRecord(touched);
    changed();
    return Outcome::success();
}

void ManuscriptStore::revertRecord(const TouchedRecord &touched)
{
    // No state before means the change added the record, so reverting removes it. `made` has to be
    // used before removeIf() takes the record out of the list.
    if (!touched.before) {
        const Manuscript *made = find(touched.id);
        recordDeletion(*made);
        setFilesAside(*made);
        m_manuscripts.removeIf([&touched](const Manuscript &m) { return m.id == touched.id; });
        return;
    }
    if (!touched.after) {
        Manuscript back = *touched.before;
        // Later than its deletion, here and on every computer that learnt of it.
        back.updatedAt = restoreTime(back);
        bringFilesBack(back);
        m_manuscripts.append(std::move(back));
        return;
    }
    Manuscript *stored = findMutable(touched.id);
    // Read before the record is moved from, so the new time follows the stored version's and not
    // one that revertedOnto() brings.
    const QDateTime seen = stored->updatedAt;
    *stored = revertedOnto(touched, std::move(*stored));
    stored->updatedAt = changeTimeAfter(seen);
}

void ManuscriptStore::setFilesAside(const Manuscript &record)
{
    // Other submissions of the work may share an entry: their files stay.
    QSet<QString> shared;
    // The record itself is still in the list here and is skipped by identifier; otherwise all its
    // own files would count as shared.
    for (const Manuscript &other : std::as_const(m_manuscripts)) {
        if (other.id == record.id)
            continue;
        for (const ManuscriptAttachment &attachment : other.attachmentList())
            shared.insert(attachment.relativePath);
    }
    QStringList own;
    for (const ManuscriptAttachment &attachment : record.attachmentList()) {
        if (!shared.contains(attachment.relativePath))
            own.append(attachment.relativePath);
    }
    const Outcome moved = FilesAside(m_folder).setAside(record.id, own, Clock::now());
    if (!moved && m_errors)
        m_errors->showError(moved.errorMessage());
}

void ManuscriptStore::bringFilesBack(const Manuscript &record)
{
    QStringList paths;
    for (const ManuscriptAttachment &attachment : record.attachmentList())
        paths.append(attachment.relativePath);
    // A failure is dropped: the record returns even when its files do not.
    static_cast<void>(FilesAside(m_folder).bringBack(record.id, paths));
}

} // namespace quillory
