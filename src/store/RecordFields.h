#pragma once

#include "model/Manuscript.h"

#include <QtGlobal>

namespace quillory {

// Exactly the fields the editor's form shows, with the names it shows them under (translated in
// the "EditMerge" context).
template<typename Visit>
void forEachFormField(Visit visit)
{
    visit(&Manuscript::title, QT_TRANSLATE_NOOP("EditMerge", "Paper title"));
    visit(&Manuscript::group, QT_TRANSLATE_NOOP("EditMerge", "Group / Label"));
    visit(&Manuscript::journal, QT_TRANSLATE_NOOP("EditMerge", "Journal"));
    visit(&Manuscript::correspondingAuthor, QT_TRANSLATE_NOOP("EditMerge", "Corresponding author"));
    visit(&Manuscript::manuscriptID, QT_TRANSLATE_NOOP("EditMerge", "Manuscript ID"));
    visit(&Manuscript::currentStatus, QT_TRANSLATE_NOOP("EditMerge", "Status"));
    visit(&Manuscript::submissionDate, QT_TRANSLATE_NOOP("EditMerge", "Submission date"));
    visit(&Manuscript::journalURL, QT_TRANSLATE_NOOP("EditMerge", "Journal URL"));
    visit(&Manuscript::doi, QT_TRANSLATE_NOOP("EditMerge", "DOI"));
    visit(&Manuscript::reminderDays, QT_TRANSLATE_NOOP("EditMerge", "Reminder after days"));
    visit(&Manuscript::revisionDeadline, QT_TRANSLATE_NOOP("EditMerge", "Revision deadline"));
    visit(&Manuscript::notes, QT_TRANSLATE_NOOP("EditMerge", "Notes"));
    visit(&Manuscript::isPrivate, QT_TRANSLATE_NOOP("EditMerge", "Private"));
}

// The form's fields and those the store's commands set beside them: every field a change of the
// records can be undone in, but the history, which is undone entry by entry, and the change
// time, which an undo sets anew. Their names translate in the same context.
template<typename Visit>
void forEachChangeableField(Visit visit)
{
    forEachFormField(visit);
    visit(&Manuscript::decisionDate, QT_TRANSLATE_NOOP("EditMerge", "Decision date"));
    visit(&Manuscript::publicationDate, QT_TRANSLATE_NOOP("EditMerge", "Publication date"));
    visit(&Manuscript::attachments, QT_TRANSLATE_NOOP("EditMerge", "Files"));
    visit(&Manuscript::lastWebCheck, QT_TRANSLATE_NOOP("EditMerge", "Last status check"));
    visit(&Manuscript::lastWebCheckMessage, QT_TRANSLATE_NOOP("EditMerge", "Last status check"));
    visit(&Manuscript::autoCheckEnabled, QT_TRANSLATE_NOOP("EditMerge", "Automatic check"));
}

} // namespace quillory
