/*
 * Builds the two questions asked around a resubmission and returns them as alerts; showing them
 * and acting on the chosen button is left to the caller.
 */
#include "ResubmissionQuestions.h"

#include <QCoreApplication>

namespace quillory {

namespace {

// Under the editor rules' translation context, where these texts have always been filed.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(EditorRules)
};

} // namespace

Alert withdrawalQuestion(const Manuscript &undecided)
{
    // A journal that is blank after trimming counts as not entered and gets the general wording.
    const QString journal = trimmed(undecided.journal);
    const QString message =
        journal.isEmpty()
            ? Texts::tr("The journal has not decided yet. Withdraw it and resubmit?")
            : Texts::tr("%1 has not decided yet. Withdraw it and resubmit?").arg(journal);
    Alert question{Texts::tr("Withdraw “%1”?").arg(undecided.title),
                   message,
                   {Texts::tr("Withdraw and Resubmit"), cancelButtonTitle()},
                   AlertStyle::warning};
    // Counts from 0 in the button list above, so 1 is Cancel; adding or reordering buttons means
    // changing this number too.
    question.defaultButton = 1;
    return question;
}

Alert existingPaperQuestion(const Manuscript &paper)
{
    Alert question{Texts::tr("“%1” is already in Quillory").arg(trimmed(paper.title)),
                   Texts::tr("Record this as a resubmission of that paper, or add it as a new, "
                             "unrelated paper?"),
                   {Texts::tr("Resubmit"), Texts::tr("Add as New Paper"), cancelButtonTitle()},
                   AlertStyle::plain};
    question.defaultButton = 2;
    return question;
}

} // namespace quillory
