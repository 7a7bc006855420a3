#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace quillory {

// A wall-clock moment in the user's calendar and time zone; second is absent when the trigger
// only names a minute.
struct DateComponents
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    std::optional<int> second;

    bool operator==(const DateComponents &) const = default;
};

struct NotificationRequest
{
    QString identifier;
    QString title;
    QString body;
    bool defaultSound = true;
    // Absent: deliver at once. Present: deliver when the local date and time comes, once.
    std::optional<DateComponents> trigger;

    bool operator==(const NotificationRequest &) const = default;
};

// The local moment a trigger names; invalid when the zone skips that clock time.
inline QDateTime triggerMoment(const DateComponents &trigger)
{
    return QDateTime(QDate(trigger.year, trigger.month, trigger.day),
                     QTime(trigger.hour, trigger.minute, trigger.second.value_or(0)),
                     Qt::LocalTime);
}

// Whether the desktop has a notification service to show requests. Nobody is asked for
// permission: where a service is there, it shows what it is given.
enum class NotificationService { available, missing };

// The desktop's notification service, as the reminders and the status monitor need it.
// Requests with the identifier of a pending one replace it.
class NotificationCenter
{
public:
    virtual ~NotificationCenter() = default;

    virtual void removeAllPendingRequests() = 0;
    // The callback may run later and on another thread.
    virtual void checkService(std::function<void(NotificationService)> callback) = 0;
    virtual void addRequest(const NotificationRequest &request) = 0;

    // Called with each request once it is handed to the desktop, on the thread that hands it
    // over: only then has the user seen it, and a request removed before its trigger never is.
    // One owner listens; a later handler replaces the earlier one.
    using DeliveryHandler = std::function<void(const NotificationRequest &)>;
    void setDeliveryHandler(DeliveryHandler handler) { m_onDelivered = std::move(handler); }

protected:
    void reportDelivered(const NotificationRequest &request) const
    {
        if (m_onDelivered)
            m_onDelivered(request);
    }

private:
    DeliveryHandler m_onDelivered;
};

} // namespace quillory
