#pragma once

#include "model/Manuscript.h"
#include "platform/AlertPresenter.h"

namespace quillory {

// Asked before a work still under consideration at its journal is resubmitted elsewhere;
// "Cancel" is the default.
Alert withdrawalQuestion(const Manuscript &undecided);
// Asked when a new paper has the title of a paper already kept: "Resubmit", "Add as New Paper"
// or "Cancel", the default.
Alert existingPaperQuestion(const Manuscript &paper);

} // namespace quillory
