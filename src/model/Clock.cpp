#include "Clock.h"

namespace quillory {

namespace {
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime Clock::now()
{
    if (fixedNow())
        return *fixedNow();
    return QDateTime::currentDateTimeUtc();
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

} // namespace quillory
