/*
 * Gives the present moment from a pinned time if one is set, otherwise from the system clock plus
 * an offset. Both live in function-local statics shared by the whole process, without a lock.
 */
#include "Clock.h"

namespace quillory {

namespace {
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> moment;
    return moment;
}

qint64 &offset()
{
    static qint64 milliseconds = 0;
    return milliseconds;
}
} // namespace

QDateTime Clock::now()
{
    // The offset does not apply to a pinned time.
    if (fixedNow())
        return *fixedNow();
    return QDateTime::currentDateTimeUtc().addMSecs(offset());
}

void Clock::setFixedNow(std::optional<QDateTime> moment)
{
    if (moment)
        moment = moment->toUTC();
    fixedNow() = std::move(moment);
}

void Clock::advance(qint64 milliseconds)
{
    if (fixedNow())
        fixedNow() = fixedNow()->addMSecs(milliseconds);
}

void Clock::setOffset(qint64 milliseconds)
{
    offset() = milliseconds;
}

} // namespace quillory
