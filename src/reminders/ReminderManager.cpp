#include "ReminderManager.h"

#include "DeadlineReminders.h"
#include "InMemoryNotificationCenter.h"
#include "model/CivilTime.h"
#include "model/Clock.h"
#include "model/LocalDates.h"

#include <QCoreApplication>

#include <limits>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ReminderManager)
};

constexpr qint64 secondsAfterPastDue = 15;
constexpr qint64 exactTriggerWindowMs = qint64{60} * 1000;
constexpr int reminderHour = 9;

constexpr qint64 msecsPerDay = 86'400'000;

// The same clock time `days` calendar days later in the local calendar; none when the
// calendar cannot reach that day (Qt wraps such sums instead of refusing them).
std::optional<QDateTime> laterByDays(const QDateTime &lastStatusDate, qint64 days,
                                     LocalDates &dates)
{
    // Away from the zone's transitions the local clock time maps to one moment, which the
    // span table finds without QDateTime's local time machinery.
    if (const std::optional<qint64> local = dates.localMSecs(lastStatusDate);
        local && days < 100'000) {
        if (const std::optional<QDateTime> base = dates.utcOfLocal(*local + days * msecsPerDay))
            return base;
    }
    const QDateTime local = lastStatusDate.toLocalTime();
    const QDate targetDay = local.date().addDays(days);
    const QDateTime base = local.addDays(days);
    if (!targetDay.isValid() || !base.isValid() || base.date() != targetDay)
        return std::nullopt;
    return base.toUTC();
}

// The k-th due moment of a series: k intervals after the status date. A first one beyond the
// calendar is taken as due at the status date, so it comes once instead of never.
std::optional<QDateTime> dueMoment(const QDateTime &statusDate, qint64 interval, qint64 k,
                                   LocalDates &dates)
{
    if (k > std::numeric_limits<qint64>::max() / interval)
        return k == 1 ? std::optional(statusDate) : std::nullopt;
    std::optional<QDateTime> due = laterByDays(statusDate, k * interval, dates);
    if (!due && k == 1)
        return statusDate;
    return due;
}

// How many due moments of the series have come by `now`.
qint64 dueCount(const QDateTime &statusDate, qint64 interval, const QDateTime &now,
                LocalDates &dates)
{
    const auto hasCome = [&](qint64 k) {
        const std::optional<QDateTime> due = dueMoment(statusDate, interval, k, dates);
        return due && *due <= now;
    };
    // Whole days of elapsed time land within a daylight-saving hour of the calendar count, so
    // a step either way settles it.
    qint64 k = std::max<qint64>(0, statusDate.msecsTo(now) / msecsPerDay / interval);
    while (k > 0 && !hasCome(k))
        --k;
    while (hasCome(k + 1))
        ++k;
    return k;
}

QDateTime wholeSeconds(const QDateTime &moment)
{
    return QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch(), Qt::UTC);
}

// The local calendar date and clock time of a moment.
civil::DateTime localTime(const QDateTime &moment, LocalDates &dates)
{
    if (const std::optional<qint64> local = dates.localMSecs(moment))
        return civil::fromSeconds(civil::floorDiv(*local, 1000));
    const QDateTime local = moment.toLocalTime();
    return {local.date().year(), local.date().month(),  local.date().day(),
            local.time().hour(), local.time().minute(), local.time().second()};
}

bool onSameDay(const civil::DateTime &a, const civil::DateTime &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// What a reminder stands for once shown: the k-th due moment (`due`), or the next one when that
// falls on the local day the reminder is shown. Shown late for an interval that ran out earlier,
// a reminder covers one running out later that day, whose trigger at nine has passed and would
// otherwise bring the same follow-up again within seconds. Due moments are whole calendar days
// apart, so no third one falls on that day.
QDateTime dueCoveredOnDayOf(const QDateTime &fireDate, const QDateTime &statusDate, qint64 interval,
                            qint64 k, const QDateTime &due, LocalDates &dates)
{
    const std::optional<QDateTime> next = dueMoment(statusDate, interval, k + 1, dates);
    return next && onSameDay(localTime(*next, dates), localTime(fireDate, dates)) ? *next : due;
}

DateComponents triggerComponents(const QDateTime &fireDate, const QDateTime &now, LocalDates &dates)
{
    const civil::DateTime local = localTime(fireDate, dates);
    DateComponents components;
    components.year = local.year;
    components.month = local.month;
    components.day = local.day;
    if (now.msecsTo(fireDate) < exactTriggerWindowMs) {
        components.hour = local.hour;
        components.minute = local.minute;
        components.second = local.second;
    } else {
        components.hour = reminderHour;
        components.minute = 0;
    }
    return components;
}

// The trigger as text, which names a summary.
QString triggerKey(const DateComponents &trigger)
{
    // Built apart from QDateTime, which has no text for a clock time the zone skips.
    const QTime time(trigger.hour, trigger.minute, trigger.second.value_or(0));
    return QDate(trigger.year, trigger.month, trigger.day).toString(Qt::ISODate) + u'T' +
           time.toString(trigger.second ? u"HH:mm:ss"_s : u"HH:mm"_s);
}

// The same trigger as one number, to group by without making a text per reminder. A trigger
// without seconds counts as second 60, which no trigger with seconds has.
qint64 triggerNumber(const DateComponents &trigger)
{
    const qint64 day = (qint64(trigger.year) * 13 + trigger.month) * 32 + trigger.day;
    return ((day * 24 + trigger.hour) * 60 + trigger.minute) * 61 + trigger.second.value_or(60);
}

QString quoted(const QString &title)
{
    return u'"' + title + u'"';
}

} // namespace

ReminderManager &ReminderManager::shared()
{
    static InMemoryNotificationCenter fallbackCenter;
    static ReminderManager instance(&fallbackCenter);
    return instance;
}

ReminderManager::ReminderManager(NotificationCenter *center)
    : m_center(center), m_self(std::make_shared<ReminderManager *>(this))
{
    installDeliveryHandler();
}

ReminderManager::~ReminderManager() = default;

void ReminderManager::setCenter(NotificationCenter *center)
{
    m_center = center;
    installDeliveryHandler();
}

void ReminderManager::installDeliveryHandler()
{
    if (!m_center)
        return;
    const std::weak_ptr<ReminderManager *> weakSelf = m_self;
    NotificationCenter *center = m_center;
    m_center->setDeliveryHandler([weakSelf, center](const NotificationRequest &request) {
        const std::shared_ptr<ReminderManager *> self = weakSelf.lock();
        if (self && (*self)->m_center == center)
            (*self)->delivered(request);
    });
}

void ReminderManager::setDatabaseFolder(const QString &folder)
{
    const QString path = ShownRemindersFile::pathIn(folder);
    ShownReminders shown = ShownRemindersFile::read(path);
    QMutexLocker lock(&m_mutex);
    m_statePath = path;
    m_shown = std::move(shown);
    m_pendingCovers.clear();
}

ShownReminders ReminderManager::shownReminders() const
{
    QMutexLocker lock(&m_mutex);
    return m_shown;
}

void ReminderManager::reschedule(const QList<Manuscript> &manuscripts,
                                 const AppPreferences &preferences)
{
    if (!m_center)
        return;
    rememberSeries(manuscripts);
    m_center->removeAllPendingRequests();
    {
        QMutexLocker lock(&m_mutex);
        m_pendingCovers.clear();
    }
    if (!preferences.notificationsEnabled)
        return;
    const std::weak_ptr<ReminderManager *> weakSelf = m_self;
    const qint64 defaultReminderDays = preferences.defaultReminderDays;
    // The center may answer on its own thread: the callback owns its copy of the records and
    // reaches the scheduler only through the weak handle.
    m_center->checkService(
        [weakSelf, manuscripts, defaultReminderDays](NotificationService service) {
            if (service != NotificationService::available)
                return;
            if (const std::shared_ptr<ReminderManager *> self = weakSelf.lock())
                (*self)->post(manuscripts, defaultReminderDays);
        });
}

void ReminderManager::rememberSeries(const QList<Manuscript> &manuscripts)
{
    QHash<QUuid, QDateTime> series;
    for (const Manuscript &manuscript : manuscripts) {
        if (isActive(manuscript.currentStatus))
            series.insert(manuscript.id, wholeSeconds(manuscript.lastStatusDate()));
    }
    series.insert(DeadlineReminders::series(manuscripts));
    QMutexLocker lock(&m_mutex);
    m_series = std::move(series);
}

void ReminderManager::post(const QList<Manuscript> &manuscripts, qint64 defaultReminderDays)
{
    const QDateTime now = Clock::now();
    const ShownReminders shown = shownReminders();
    LocalDates dates;
    QList<FollowUp> followUps;
    for (const Manuscript &manuscript : manuscripts) {
        if (!isActive(manuscript.currentStatus))
            continue;
        const auto last = shown.constFind(manuscript.id);
        const std::optional<ShownReminder> lastShown =
            last == shown.cend() ? std::nullopt : std::optional(*last);
        if (std::optional<FollowUp> next =
                nextFollowUp(manuscript, defaultReminderDays, now, lastShown, dates))
            followUps.append(std::move(*next));
    }
    QList<Posting> postings = grouped(followUps);
    // Deadlines are few and each one matters: never folded into a summary.
    for (const Manuscript &manuscript : manuscripts) {
        for (const FollowUp &deadline : DeadlineReminders::pending(manuscript, now, shown, dates))
            postings.append({deadline.request, {deadline}});
    }
    {
        // Known before the center hears of them: a request already due is delivered at once.
        QMutexLocker lock(&m_mutex);
        for (const Posting &posting : postings)
            m_pendingCovers.insert(posting.request.identifier, posting.covers);
    }
    for (const Posting &posting : postings) {
        if (m_center)
            m_center->addRequest(posting.request);
    }
}

void ReminderManager::delivered(const NotificationRequest &request)
{
    QMutexLocker lock(&m_mutex);
    const QList<FollowUp> covers = m_pendingCovers.take(request.identifier);
    if (covers.isEmpty())
        return;
    for (const FollowUp &followUp : covers)
        m_shown.insert(followUp.id, followUp.shows);
    // Records gone, no longer active or with a new status date can hold nothing back. Only
    // forgotten here: the store reschedules once before its records are read, and forgetting
    // everything then would bring every reminder back at each start.
    m_shown.removeIf([this](const auto &entry) {
        const auto series = m_series.constFind(entry.key());
        return series == m_series.cend() || *series != entry.value().statusDate;
    });
    ShownRemindersFile::write(m_statePath, m_shown);
}

// Reminders due at the same moment beyond a few are folded into one summary.
QList<ReminderManager::Posting> ReminderManager::grouped(const QList<FollowUp> &followUps)
{
    QList<qint64> order;
    QHash<qint64, QList<FollowUp>> byTrigger;
    for (const FollowUp &followUp : followUps) {
        const qint64 key = triggerNumber(*followUp.request.trigger);
        auto group = byTrigger.find(key);
        if (group == byTrigger.end()) {
            order.append(key);
            group = byTrigger.insert(key, {});
        }
        group->append(followUp);
    }
    QList<Posting> postings;
    for (const qint64 key : std::as_const(order)) {
        const QList<FollowUp> &group = byTrigger[key];
        if (group.size() > maxSingleReminders) {
            postings.append({summaryRequest(group), group});
            continue;
        }
        for (const FollowUp &followUp : group)
            postings.append({followUp.request, {followUp}});
    }
    return postings;
}

NotificationRequest ReminderManager::summaryRequest(const QList<FollowUp> &followUps)
{
    NotificationRequest request = followUps.front().request;
    request.identifier = u"quillory-followups-"_s + triggerKey(*followUps.front().request.trigger);
    QStringList named;
    for (qsizetype i = 0; i < maxSingleReminders; ++i)
        named.append(quoted(followUps.at(i).title));
    request.body =
        Texts::tr("%n papers need a follow-up: %1 and %2 more.", nullptr, int(followUps.size()))
            .arg(named.join(u", "_s), QString::number(followUps.size() - maxSingleReminders));
    return request;
}

NotificationRequest ReminderManager::reminderRequest(const Manuscript &manuscript,
                                                     qint64 defaultReminderDays,
                                                     const QDateTime &now)
{
    LocalDates dates;
    return reminderRequest(manuscript, defaultReminderDays, now, dates);
}

NotificationRequest ReminderManager::reminderRequest(const Manuscript &manuscript,
                                                     qint64 defaultReminderDays,
                                                     const QDateTime &now, LocalDates &dates)
{
    // With nothing shown the first due moment always exists (see dueMoment).
    return nextFollowUp(manuscript, defaultReminderDays, now, std::nullopt, dates)->request;
}

bool ReminderManager::followUpDue(const Manuscript &manuscript, qint64 defaultReminderDays,
                                  const QDateTime &now, LocalDates &dates)
{
    if (!isActive(manuscript.currentStatus))
        return false;
    const qint64 interval =
        std::max<qint64>(1, manuscript.reminderDays.value_or(defaultReminderDays));
    return dueCount(manuscript.lastStatusDate(), interval, now, dates) > 0;
}

std::optional<ReminderManager::FollowUp>
ReminderManager::nextFollowUp(const Manuscript &manuscript, qint64 defaultReminderDays,
                              const QDateTime &now, const std::optional<ShownReminder> &lastShown,
                              LocalDates &dates)
{
    const qint64 interval =
        std::max<qint64>(1, manuscript.reminderDays.value_or(defaultReminderDays));
    const QDateTime statusDate = manuscript.lastStatusDate();
    const QDateTime series = wholeSeconds(statusDate);
    const std::optional<QDateTime> shownDue =
        lastShown && lastShown->statusDate == series ? std::optional(lastShown->due) : std::nullopt;
    qint64 k = dueCount(statusDate, interval, now, dates);
    std::optional<QDateTime> due = k > 0 ? dueMoment(statusDate, interval, k, dates) : std::nullopt;
    if (!due || (shownDue && *due <= *shownDue)) {
        // The next one to come, unless shown already: a day's reminder goes out at nine, ahead
        // of a moment later that day.
        k = std::max(k + 1, shownDue ? dueCount(statusDate, interval, *shownDue, dates) + 1 : 0);
        due = dueMoment(statusDate, interval, k, dates);
    }
    if (!due)
        return std::nullopt;
    const QDateTime fireDate = *due > now ? *due : now.addSecs(secondsAfterPastDue);
    const QDateTime standsFor = dueCoveredOnDayOf(fireDate, statusDate, interval, k, *due, dates);

    FollowUp followUp{manuscript.id, manuscript.title, {series, standsFor}, {}};
    NotificationRequest &request = followUp.request;
    request.identifier = u"quillory-"_s + uuidText(manuscript.id);
    request.title = Texts::tr("Quillory follow-up");
    request.body = Texts::tr("\"%1\" has been %2 for %n days.", nullptr,
                             int(manuscript.daysInCurrentStatus(now, dates)))
                       .arg(manuscript.title, displayName(manuscript.currentStatus));
    request.defaultSound = true;
    request.trigger = triggerComponents(fireDate, now, dates);
    return followUp;
}

} // namespace quillory
