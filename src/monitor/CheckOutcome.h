#pragma once

namespace quillory {

// What the check of one record came to, as a run's end report counts it. A page read without
// a recognisable status changed nothing, so it counts as unchanged.
enum class CheckOutcome {
    unchanged,
    changed,
    signInNeeded,
    failed,
};

} // namespace quillory
