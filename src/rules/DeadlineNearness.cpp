/*
 * Sorts a revision deadline by calendar days rather than hours: from 23:00 to 01:00 the next day
 * is 1 day; 7 days are near, 8 are not.
 */
#include "DeadlineNearness.h"

namespace quillory {

DeadlineNearness deadlineNearness(const std::optional<QDateTime> &deadline, const QDateTime &now)
{
    if (!deadline || !deadline->isValid())
        return DeadlineNearness::none;
    const qint64 daysLeft = now.toLocalTime().date().daysTo(deadline->toLocalTime().date());
    if (daysLeft < 0)
        return DeadlineNearness::passed;
    return daysLeft <= 7 ? DeadlineNearness::withinAWeek : DeadlineNearness::none;
}

} // namespace quillory
