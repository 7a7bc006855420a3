#pragma once

#include "reminders/NotificationCenter.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

class QDBusServiceWatcher;

namespace quillory {

// The desktop's notification service (org.freedesktop.Notifications on the session bus).
// The server has no notion of a delivery time, so requests with a calendar trigger are kept
// here and handed over when their local date and time has come. Without a server nothing is
// shown and nothing fails. A click on a notification is told (activated) where the server
// supports actions.
class DesktopNotificationCenter final : public QObject, public NotificationCenter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopNotificationCenter)

public:
    static constexpr auto defaultWallClockCheck = std::chrono::seconds(30);

    explicit DesktopNotificationCenter(QDBusConnection bus = QDBusConnection::sessionBus(),
                                       QObject *parent = nullptr);
    ~DesktopNotificationCenter() override;

    void removeAllPendingRequests() override;
    // Available while a server owns the service name or the bus can start one on demand.
    void checkService(std::function<void(NotificationService)> callback) override;
    void addRequest(const NotificationRequest &request) override;

    // Requests waiting for their trigger, in the order they were added.
    const QList<NotificationRequest> &pendingRequests() const { return m_pending; }

    // A timer counts elapsed time, which stops during a suspend and ignores clock changes; the
    // wall clock is looked at at least this often while requests are pending.
    void setWallClockCheckInterval(std::chrono::milliseconds interval);

Q_SIGNALS:
    // The user clicked a notification shown for the request with this identifier.
    void activated(const QString &identifier);

private Q_SLOTS:
    void notificationClosed(uint id, uint reason);
    void actionInvoked(uint id, const QString &action);

private:
    void deliverDue();
    void armTimer();
    void show(const NotificationRequest &request);
    void followServer();
    void askCapabilities();
    void sendNotify(const NotificationRequest &request);
    void forgetServer();

    QDBusConnection m_bus;
    QList<NotificationRequest> m_pending;
    QTimer m_timer;
    std::chrono::milliseconds m_wallClockCheck = defaultWallClockCheck;
    QDBusServiceWatcher *m_watcher = nullptr;
    // Whether the server reads the body as markup; unknown until it has answered.
    std::optional<bool> m_bodyMarkup;
    bool m_askingCapabilities = false;
    QList<NotificationRequest> m_waitingForServer;
    // The server's id of what was last shown for an identifier, so a request with the same
    // identifier replaces it on screen instead of piling up.
    QHash<QString, quint32> m_shownIds;
};

} // namespace quillory
