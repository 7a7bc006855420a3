#pragma once

#include "model/Manuscript.h"

#include <QList>
#include <QString>

namespace quillory {

// What an editor's save makes of the record as it is now. The editor worked on a copy taken
// when it opened (`opened`), and a status check or another window may have changed the record
// since (`current`): the fields the user changed in the form (`edited` differs from `opened`)
// win, and everything else keeps its present value, the history and the last check included.
Manuscript mergeEditorChanges(const Manuscript &opened, const Manuscript &edited,
                              Manuscript current);

// A field of the form the user changed while it was changed to another value elsewhere.
struct EditConflict
{
    QString field;      // as the form names it, translated
    QString otherValue; // the value the form's one replaces, as text
};

// The fields mergeEditorChanges gives the form's value over a different one made elsewhere; a
// change to the same value on both sides is no conflict. Times count to the second, as stored.
QList<EditConflict> editConflicts(const Manuscript &opened, const Manuscript &edited,
                                  const Manuscript &current);

// What the user is told about such a save: the paper, its fields, and the snapshot at `keptAt`
// holding the other version; when that could not be written (`keptAt` empty, `whyNotKept`
// saying why), the other values themselves, so none is dropped unseen.
QString editConflictNotice(const QString &title, const QList<EditConflict> &conflicts,
                           const QString &keptAt, const QString &whyNotKept = {});

// The status a status dialog records: the one chosen, or the record's present status when the
// user left the pop-up at the status it showed on opening.
ManuscriptStatus statusToRecord(ManuscriptStatus opened, ManuscriptStatus chosen,
                                ManuscriptStatus current);

} // namespace quillory
