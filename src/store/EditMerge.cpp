/*
 * Settles three versions of a record or a status: as first shown, as the user left it, and as
 * stored now. The first two are compared, and the third stands wherever they agree.
 */
#include "EditMerge.h"

namespace quillory {

namespace {

template<typename... Fields>
void takeEditedFields(const Manuscript &opened, const Manuscript &edited, Manuscript &current,
                      Fields... fields)
{
    const auto take = [&](auto field) {
        // Compared with `opened`, not `current`: a field left alone must not undo a newer stored
        // value.
        if (!(edited.*field == opened.*field))
            current.*field = edited.*field;
    };
    (take(fields), ...);
}

} // namespace

Manuscript mergeEditorChanges(const Manuscript &opened, const Manuscript &edited,
                              Manuscript current)
{
    // Exactly the fields the editor's form shows.
    takeEditedFields(opened, edited, current, &Manuscript::title, &Manuscript::group,
                     &Manuscript::journal, &Manuscript::correspondingAuthor,
                     &Manuscript::manuscriptID, &Manuscript::currentStatus,
                     &Manuscript::submissionDate, &Manuscript::journalURL, &Manuscript::doi,
                     &Manuscript::reminderDays, &Manuscript::revisionDeadline, &Manuscript::notes);
    return current;
}

ManuscriptStatus statusToRecord(ManuscriptStatus opened, ManuscriptStatus chosen,
                                ManuscriptStatus current)
{
    // Opened and left at accepted while the record became published, this gives published;
    // choosing rejected gives rejected.
    return chosen == opened ? current : chosen;
}

} // namespace quillory
