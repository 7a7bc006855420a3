#pragma once

#include <QDateTime>

namespace quillory {

// The time stamp of a change made to the version of a record stamped `seen` (invalid when there
// was none): now, or one stored second after `seen` when this computer's clock is behind the one
// that stamped it. So a change is always later than what it was made on, whatever the clocks
// of the computers that share the database say, and wins against it in every merge.
[[nodiscard]] QDateTime changeTimeAfter(const QDateTime &seen);

} // namespace quillory
