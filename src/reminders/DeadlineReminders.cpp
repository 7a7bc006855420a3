/*
 * Works out which deadline reminders a manuscript still owes and builds their notification
 * requests. pending() first asks reminds(), then for each lead time compares the shown state with
 * the current deadline, picks a fire time and calls request(). series() gives the same keys and
 * deadlines without looking at the clock, so both must derive them through stateKey() and
 * wholeSeconds(). Days are counted on local dates, deadlines compared in whole UTC seconds.
 */
#include "DeadlineReminders.h"

#include "model/ManuscriptStatus.h"

#include <QLocale>
#include <QTime>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

constexpr int reminderHour = 9;
constexpr qint64 secondsAfterPastDue = 15;
constexpr qint64 exactTriggerWindowSecs = 60;

// A namespace of our own for the derived keys, so they never meet a record's id.
const QUuid deadlineNamespace = QUuid::fromString(u"{6a0f1c2e-5b7d-4e8a-9c3f-2d1e0b4a7f96}"_s);

QDateTime wholeSeconds(const QDateTime &moment)
{
    // Fractions are dropped so that equality with a shown deadline does not hang on milliseconds:
    // 12:00:00.750 becomes 12:00:00.
    return QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch(), Qt::UTC);
}

DateComponents components(const QDateTime &fireDate, const QDateTime &now)
{
    const QDateTime local = fireDate.toLocalTime();
    DateComponents trigger{
        local.date().year(), local.date().month(), local.date().day(), reminderHour, 0,
        std::nullopt};
    // Within a minute of firing, the trigger takes the fire date's own time to the second. A late
    // reminder planned at 14:20:50 fires 15 seconds on, so its trigger reads 14:21:05; the usual
    // 09:00 would already have passed.
    if (now.secsTo(fireDate) < exactTriggerWindowSecs) {
        trigger.hour = local.time().hour();
        trigger.minute = local.time().minute();
        trigger.second = local.time().second();
    }
    return trigger;
}

} // namespace

QUuid DeadlineReminders::stateKey(const QUuid &record, int lead)
{
    // A version 5 UUID depends on its input alone, so the same record and lead time give the same
    // key in every run.
    return QUuid::createUuidV5(deadlineNamespace,
                               uuidText(record) + u"/revision-"_s + QString::number(lead));
}

std::optional<QDate> DeadlineReminders::deadlineDay(const Manuscript &manuscript, LocalDates &dates)
{
    const std::optional<QDateTime> deadline = manuscript.standingRevisionDeadline();
    if (!deadline)
        return std::nullopt;
    return dates.dateOf(*deadline);
}

QDateTime DeadlineReminders::reminderMoment(const QDate &deadlineDay, int lead)
{
    // A local clock time on a local day, so a week across a change of daylight-saving time
    // still lands at nine.
    return QDateTime(deadlineDay.addDays(-lead), QTime(reminderHour, 0), Qt::LocalTime);
}

bool DeadlineReminders::reminds(const Manuscript &manuscript, const QDateTime &now,
                                LocalDates &dates)
{
    const std::optional<QDate> day = deadlineDay(manuscript, dates);
    // Strictly earlier: on the deadline's own day, and after it, nothing reminds.
    return day && dates.dateOf(now) < *day;
}

QHash<QUuid, QDateTime> DeadlineReminders::series(const QList<Manuscript> &manuscripts)
{
    QHash<QUuid, QDateTime> series;
    LocalDates dates;
    for (const Manuscript &manuscript : manuscripts) {
        if (!deadlineDay(manuscript, dates))
            continue;
        // Relies on revisionDeadline being set whenever deadlineDay() gives a day.
        for (const int lead : leadDays)
            series.insert(stateKey(manuscript.id, lead),
                          wholeSeconds(*manuscript.revisionDeadline));
    }
    return series;
}

QList<ReminderManager::FollowUp> DeadlineReminders::pending(const Manuscript &manuscript,
                                                            const QDateTime &now,
                                                            const ShownReminders &shown,
                                                            LocalDates &dates)
{
    QList<ReminderManager::FollowUp> pending;
    if (!reminds(manuscript, now, dates))
        return pending;
    const QDate day = *deadlineDay(manuscript, dates);
    const QDateTime series = wholeSeconds(*manuscript.revisionDeadline);
    // On the last day the day's reminder says it all; the week's one, come late, is dropped.
    const bool lastDayCome = dates.dateOf(now) >= day.addDays(-leadDays.back());
    for (const int lead : leadDays) {
        const QUuid key = stateKey(manuscript.id, lead);
        const auto last = shown.constFind(key);
        if (last != shown.cend() && last->statusDate == series)
            continue;
        // leadDays must keep its shortest lead last, as back() stands for the final reminder here.
        if (lead != leadDays.back() && lastDayCome)
            continue;
        // For a deadline on 20 June the moments are 13 and 19 June at 09:00. On 15 June at 14:00
        // the first has passed and fires at 14:00:15, while the second waits for its hour.
        const QDateTime due = reminderMoment(day, lead);
        const QDateTime fireDate = due > now ? due : now.addSecs(secondsAfterPastDue);
        pending.append({key,
                        manuscript.title,
                        {series, wholeSeconds(due)},
                        request(manuscript, lead, fireDate, now, dates)});
    }
    return pending;
}

NotificationRequest DeadlineReminders::request(const Manuscript &manuscript, int lead,
                                               const QDateTime &fireDate, const QDateTime &now,
                                               LocalDates &dates)
{
    NotificationRequest request;
    // One identifier per record and lead time lets a center replace a pending request when the
    // reminder is planned again.
    request.identifier =
        u"quillory-revision-%1-%2"_s.arg(QString::number(lead), uuidText(manuscript.id));
    // A week's reminder shown late (the program was not running) says how long is really left.
    const QDate deadline = *deadlineDay(manuscript, dates);
    // Shown on 15 June for 20 June, the week's reminder takes the smaller of 7 and 5 and says 5
    // days.
    const qint64 left = std::min<qint64>(lead, dates.dateOf(fireDate).daysTo(deadline));
    request.title =
        left <= 1 ? tr("Revision due tomorrow") : tr("Revision due in %n days", nullptr, int(left));
    const QString day = QLocale::system().toString(deadline, QLocale::LongFormat);
    request.body = tr("The revision of \"%1\" for %2 is due on %3.")
                       .arg(manuscript.title, manuscript.journal, day);
    request.defaultSound = true;
    request.trigger = components(fireDate, now);
    return request;
}

} // namespace quillory
