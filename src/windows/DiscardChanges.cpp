#include "DiscardChanges.h"

#include "platform/AlertPresenter.h"
#include "platform/Platform.h"

#include <QCoreApplication>

namespace quillory {

bool mayDiscardChanges(bool changed)
{
    if (!changed)
        return true;
    Alert question{QCoreApplication::translate("DiscardChanges", "Discard changes?"),
                   QCoreApplication::translate("DiscardChanges",
                                               "What you changed in this window will be lost."),
                   {QCoreApplication::translate("DiscardChanges", "Discard"), cancelButtonTitle()},
                   AlertStyle::warning};
    // An Escape pressed once too often, or a stray Return, keeps the changes.
    question.defaultButton = 1;
    return Platform::alerts().run(question) == firstButtonAnswer;
}

} // namespace quillory
