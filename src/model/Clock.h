#pragma once

#include <QDateTime>

#include <optional>

namespace quillory {

// The one source of "now" for the core, so tests can pin time instead of racing the wall clock.
class Clock
{
public:
    // The present moment, in UTC.
    static QDateTime now();

    // Tests only: freeze "now" at the given moment, or let it follow the system clock again.
    static void setFixedNow(std::optional<QDateTime> moment);
    // Tests only: move a frozen clock forward.
    static void advance(qint64 milliseconds);
    // Tests only: a system clock that runs this far ahead (or, below zero, behind).
    static void setOffset(qint64 milliseconds);
};

} // namespace quillory
