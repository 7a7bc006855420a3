#include "ReminderManager.h"

#include "InMemoryNotificationCenter.h"
#include "model/CivilTime.h"
#include "model/Clock.h"
#include "model/LocalDates.h"

#include <QCoreApplication>
#include <QThread>

namespace quillory {

namespace {

constexpr qint64 secondsAfterPastDue = 15;
constexpr qint64 exactTriggerWindowMs = 60 * 1000;
constexpr int reminderHour = 9;

bool allowsNotifications(AuthorizationStatus status)
{
    return status == AuthorizationStatus::authorized || status == AuthorizationStatus::provisional;
}

constexpr qint64 msecsPerDay = 86'400'000;

// The same clock time `days` calendar days later in the local calendar, or now when the
// calendar cannot reach that day (Qt wraps such sums instead of refusing them).
QDateTime baseDate(const QDateTime &lastStatusDate, qint64 days, const QDateTime &now,
                   LocalDates &dates)
{
    // Away from the zone's transitions the local clock time maps to one moment, which the
    // span table finds without QDateTime's local time machinery.
    if (const std::optional<qint64> local = dates.localMSecs(lastStatusDate);
        local && days < 100'000) {
        if (const std::optional<QDateTime> base = dates.utcOfLocal(*local + days * msecsPerDay))
            return *base;
    }
    const QDateTime local = lastStatusDate.toLocalTime();
    const QDate targetDay = local.date().addDays(days);
    const QDateTime base = local.addDays(days);
    if (!targetDay.isValid() || !base.isValid() || base.date() != targetDay)
        return now;
    return base.toUTC();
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

} // namespace

ReminderManager &ReminderManager::shared()
{
    static InMemoryNotificationCenter fallbackCenter;
    static ReminderManager instance(&fallbackCenter);
    return instance;
}

ReminderManager::ReminderManager(NotificationCenter *center)
    : m_center(center), m_self(std::make_shared<ReminderManager *>(this))
{}

ReminderManager::~ReminderManager() = default;

void ReminderManager::setCenter(NotificationCenter *center)
{
    m_center = center;
}

void ReminderManager::reschedule(const QList<Manuscript> &manuscripts,
                                 const AppPreferences &preferences)
{
    if (!m_center)
        return;
    m_center->removeAllPendingRequests();
    if (!preferences.notificationsEnabled)
        return;
    const std::weak_ptr<ReminderManager *> weakSelf = m_self;
    const qint64 defaultReminderDays = preferences.defaultReminderDays;
    // The center may answer on its own thread: the callback owns its copy of the records and
    // reaches the scheduler only through the weak handle.
    m_center->getAuthorizationStatus(
        [weakSelf, manuscripts, defaultReminderDays](AuthorizationStatus status) {
            if (!allowsNotifications(status))
                return;
            const QDateTime now = Clock::now();
            LocalDates dates;
            for (const Manuscript &manuscript : manuscripts) {
                if (!isActive(manuscript.currentStatus))
                    continue;
                const NotificationRequest request =
                    reminderRequest(manuscript, defaultReminderDays, now, dates);
                const std::shared_ptr<ReminderManager *> self = weakSelf.lock();
                if (self && (*self)->m_center)
                    (*self)->m_center->addRequest(request);
            }
        });
}

void ReminderManager::requestPermission(std::function<void(bool granted)> completion)
{
    if (!m_center)
        return;
    m_center->requestAuthorization([completion = std::move(completion)](bool granted) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread()) {
            completion(granted);
            return;
        }
        QMetaObject::invokeMethod(
            app, [completion, granted] { completion(granted); }, Qt::QueuedConnection);
    });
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
    const qint64 interval =
        std::max<qint64>(1, manuscript.reminderDays.value_or(defaultReminderDays));
    const QDateTime lastStatusDate = manuscript.lastStatusDate();
    const QDateTime base = baseDate(lastStatusDate, interval, now, dates);
    const QDateTime fireDate = base > now ? base : now.addSecs(secondsAfterPastDue);

    NotificationRequest request;
    request.identifier = QStringLiteral("quillory-") + uuidText(manuscript.id);
    request.title = QStringLiteral("Quillory follow-up");
    request.body = QStringLiteral("\"%1\" has been %2 for %3 days.")
                       .arg(manuscript.title, displayName(manuscript.currentStatus),
                            QString::number(manuscript.daysInCurrentStatus(now, dates)));
    request.defaultSound = true;
    request.trigger = triggerComponents(fireDate, now, dates);
    return request;
}

} // namespace quillory
