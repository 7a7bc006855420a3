#pragma once

#include "NotificationCenter.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include <functional>

namespace quillory {

// A notification center that keeps everything in memory: what is pending, what was delivered
// and the authorization the user is taken to have given. It stands in for the desktop's center
// until one is installed, and lets tests see exactly what was asked of a center.
class InMemoryNotificationCenter final : public NotificationCenter
{
public:
    explicit InMemoryNotificationCenter(
        AuthorizationStatus status = AuthorizationStatus::notDetermined);
    ~InMemoryNotificationCenter() override;
    InMemoryNotificationCenter(const InMemoryNotificationCenter &) = delete;
    InMemoryNotificationCenter &operator=(const InMemoryNotificationCenter &) = delete;

    void removeAllPendingRequests() override;
    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> callback) override;
    // Requests without a trigger are delivered at once; the others wait, in the order added,
    // until deliverDue() is told their moment has come.
    void addRequest(const NotificationRequest &request) override;
    // An undetermined status becomes authorized or denied by the answer set for the user.
    void requestAuthorization(std::function<void(bool granted)> callback) override;

    AuthorizationStatus authorizationStatus() const;
    void setAuthorizationStatus(AuthorizationStatus status);
    void setAnswerToAuthorizationRequest(bool grant);

    // Held back callbacks let a test act between the question and the answer, as a center
    // answering later on its own thread would.
    void setDeferCallbacks(bool defer);
    // Runs the held back callbacks in the order they were asked for.
    void runDeferredCallbacks();

    // Delivers, in the order added, the pending requests whose local moment is not after `now`,
    // as the desktop's center does from its timer; answers how many.
    qsizetype deliverDue(const QDateTime &now);

    QList<NotificationRequest> pendingRequests() const;
    QList<NotificationRequest> deliveredRequests() const;
    int removeAllCount() const;
    int authorizationRequestCount() const;

private:
    void answer(std::function<void()> callback);

    mutable QMutex m_mutex;
    AuthorizationStatus m_status;
    bool m_grantOnRequest = true;
    bool m_deferCallbacks = false;
    QList<std::function<void()>> m_deferred;
    QList<NotificationRequest> m_pending;
    // Where each identifier stands in m_pending: a reschedule adds one request per active
    // record, and a search through the list for each would grow with the square of them.
    QHash<QString, qsizetype> m_pendingIndex;
    QList<NotificationRequest> m_delivered;
    int m_removeAllCount = 0;
    int m_authorizationRequestCount = 0;
};

} // namespace quillory
