#pragma once

#include <QDateTime>

#include <optional>

namespace quillory {

// How close a revision deadline is, counted in local days: a deadline today is not yet passed,
// and next week's same weekday is near.
enum class DeadlineNearness { none, withinAWeek, passed };

DeadlineNearness deadlineNearness(const std::optional<QDateTime> &deadline, const QDateTime &now);

} // namespace quillory
