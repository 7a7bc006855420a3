#pragma once

#include "model/Manuscript.h"
#include "store/ManuscriptStore.h"

#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>

// What the main window's commands do to the records once their windows were answered.

namespace quillory {

// Stores what the editor saved: a new paper, or the user's changes applied to the record as it
// is by now (a status check may have changed it since `opened`). False when the record was
// deleted while the editor was open, and nothing was stored.
[[nodiscard]] bool saveEditedPaper(ManuscriptStore &store, const Manuscript &opened,
                                   const Manuscript &saved, bool isNew);

// Records the update of a dialog opened while the record had the status `opened`: a status the
// record got since then stays unless the user chose another. False when the record is gone.
[[nodiscard]] bool recordStatusUpdate(ManuscriptStore &store, const QUuid &id,
                                      ManuscriptStatus opened, StatusUpdate update);

// A resubmission of a stored paper, not stored itself until its editor is saved.
struct ResubmissionPlan
{
    Manuscript next;
    // Every journal the paper went to, the old submission's among them.
    QStringList journals;
    // The old submission is still weighed by its journal: sent elsewhere it is withdrawn, so
    // that it does not linger unseen behind the new one.
    bool withdrawsOld = false;
    // The files the new submission starts with.
    QList<ManuscriptAttachment> carriedFiles;
};
std::optional<ResubmissionPlan> planResubmission(const ManuscriptStore &store, const QUuid &from);

} // namespace quillory
