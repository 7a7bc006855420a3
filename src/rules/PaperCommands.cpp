/*
 * Carries out the main window's commands against the store. Since a record can change or vanish
 * while its window is open, edits and status updates pass on the state seen at opening along with
 * the user's choice.
 */
#include "PaperCommands.h"

#include "store/EditMerge.h"

namespace quillory {

bool saveEditedPaper(ManuscriptStore &store, const Manuscript &opened, const Manuscript &saved,
                     bool isNew)
{
    if (!isNew)
        return store.applyEdit(opened, saved);
    store.add(saved);
    return true;
}

bool recordStatusUpdate(ManuscriptStore &store, const QUuid &id, ManuscriptStatus opened,
                        StatusUpdate update)
{
    const Manuscript *current = store.find(id);
    if (!current)
        return false;
    update.status = statusToRecord(opened, update.status, current->currentStatus);
    store.recordStatusUpdate(id, update);
    return true;
}

std::optional<ResubmissionPlan> planResubmission(const ManuscriptStore &store, const QUuid &from)
{
    const Manuscript *old = store.find(from);
    std::optional<Manuscript> next = store.resubmission(from);
    // Both lookups must succeed: the withdrawal and the carried files are read from the old
    // record, the rest from the new one.
    if (!old || !next)
        return std::nullopt;
    ResubmissionPlan plan;
    plan.withdrawsOld = isActive(old->currentStatus);
    plan.carriedFiles = old->attachmentList();
    plan.journals = store.previousJournals(next->workID);
    // Moved last, because the line above still reads next->workID.
    plan.next = std::move(*next);
    return plan;
}

} // namespace quillory
