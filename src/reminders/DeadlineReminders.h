#pragma once

#include "ReminderManager.h"
#include "model/LocalDates.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QUuid>

#include <array>
#include <optional>

namespace quillory {

// Two reminders ahead of a revision deadline, a week and a day before, at the same clock time
// as the follow-ups. Each is a series of its own in the once-only state, keyed by record and
// lead time and counted from the deadline, so a moved deadline reminds again.
class DeadlineReminders
{
    Q_DECLARE_TR_FUNCTIONS(DeadlineReminders)

public:
    static constexpr std::array<int, 2> leadDays{7, 1};

    // The key of one lead time of a record in the once-only state.
    static QUuid stateKey(const QUuid &record, int lead);
    // The local day the standing deadline falls on; none without one.
    static std::optional<QDate> deadlineDay(const Manuscript &manuscript, LocalDates &dates);
    // 09:00 local time `lead` days before the deadline's day.
    static QDateTime reminderMoment(const QDate &deadlineDay, int lead);
    // Whether the record reminds of its deadline at all as of `now`: active, with a deadline
    // on a later day.
    static bool reminds(const Manuscript &manuscript, const QDateTime &now, LocalDates &dates);

    // The series keys and their deadline for every record that may remind.
    static QHash<QUuid, QDateTime> series(const QList<Manuscript> &manuscripts);
    // The reminders of one record still to show: each lead time not shown for this deadline,
    // and the week's one only until the day's one has come.
    static QList<ReminderManager::FollowUp> pending(const Manuscript &manuscript,
                                                    const QDateTime &now,
                                                    const ShownReminders &shown, LocalDates &dates);
    static NotificationRequest request(const Manuscript &manuscript, int lead,
                                       const QDateTime &fireDate, const QDateTime &now,
                                       LocalDates &dates);
};

} // namespace quillory
