#pragma once

namespace quillory {

// Asked before a dialog closes by Escape or its close button: true when it may close. Nothing
// is asked when nothing changed.
bool mayDiscardChanges(bool changed);

} // namespace quillory
