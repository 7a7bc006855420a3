#pragma once

#include "model/Manuscript.h"
#include "reminders/NotificationCenter.h"

#include <QString>

namespace quillory {

// The desktop notifications a check posts. Identifiers carry their own prefixes and a time
// stamp, so they never replace a reminder nor each other.
NotificationRequest statusChangeNotice(const Manuscript &item, ManuscriptStatus newStatus,
                                       double timeStamp);
NotificationRequest loginRequiredNotice(const Manuscript &item, double timeStamp);

// Seconds since 1970 in the shortest decimal form that reads back to the same number, always
// with a fraction ("1765800000.0", "1765800000.25").
QString timeStampText(double secondsSinceEpoch);

} // namespace quillory
