#include "ChangeTime.h"

#include "Clock.h"

namespace quillory {

QDateTime changeTimeAfter(const QDateTime &seen)
{
    QDateTime now = Clock::now();
    if (!seen.isValid())
        return now;
    // Stored times are whole seconds: a change within the second of `seen` would not be later.
    const qint64 firstLaterSecond = seen.toSecsSinceEpoch() + 1;
    if (now.toSecsSinceEpoch() >= firstLaterSecond)
        return now;
    return QDateTime::fromSecsSinceEpoch(firstLaterSecond, Qt::UTC);
}

} // namespace quillory
