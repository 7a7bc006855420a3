#pragma once

#include "model/Manuscript.h"

namespace quillory {

// What an editor's save makes of the record as it is now. The editor worked on a copy taken
// when it opened (`opened`), and a status check or another window may have changed the record
// since (`current`): the fields the user changed in the form (`edited` differs from `opened`)
// win, and everything else keeps its present value, the history and the last check included.
Manuscript mergeEditorChanges(const Manuscript &opened, const Manuscript &edited,
                              Manuscript current);

// The status a status dialog records: the one chosen, or the record's present status when the
// user left the pop-up at the status it showed on opening.
ManuscriptStatus statusToRecord(ManuscriptStatus opened, ManuscriptStatus chosen,
                                ManuscriptStatus current);

} // namespace quillory
