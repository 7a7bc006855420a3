/*
 * Keeps requests in lists under one mutex and answers questions either on the spot or when told
 * to. A request with a trigger waits in m_pending until deliverDue() moves it to m_delivered; one
 * without goes there directly, and both paths then report to the delivery handler. Authorization
 * questions pass through answer(), which runs them at once or queues them for
 * runDeferredCallbacks(). The mutex is not recursive, so handlers and callbacks run after it is
 * released.
 */
#include "InMemoryNotificationCenter.h"

#include <QMutexLocker>

namespace quillory {

InMemoryNotificationCenter::InMemoryNotificationCenter(AuthorizationStatus status)
    : m_status(status)
{}

InMemoryNotificationCenter::~InMemoryNotificationCenter() = default;

void InMemoryNotificationCenter::removeAllPendingRequests()
{
    QMutexLocker lock(&m_mutex);
    m_pending.clear();
    m_pendingIndex.clear();
    ++m_removeAllCount;
}

void InMemoryNotificationCenter::getAuthorizationStatus(
    std::function<void(AuthorizationStatus)> callback)
{
    // The status is read when the callback runs, so a deferred question sees a status set after it
    // was asked.
    answer([this, callback = std::move(callback)] { callback(authorizationStatus()); });
}

void InMemoryNotificationCenter::addRequest(const NotificationRequest &request)
{
    if (!request.trigger) {
        {
            QMutexLocker lock(&m_mutex);
            m_delivered.append(request);
        }
        // Without the lock: the owner told of the delivery may come back into this center.
        reportDelivered(request);
        return;
    }
    QMutexLocker lock(&m_mutex);
    const auto same = m_pendingIndex.constFind(request.identifier);
    if (same != m_pendingIndex.cend()) {
        // Replacing in place keeps the first position: adding A, B and A again leaves the new A at
        // 0 and B at 1.
        m_pending[*same] = request;
        return;
    }
    // The size before the append is the new entry's position, so this line must come first.
    m_pendingIndex.insert(request.identifier, m_pending.size());
    m_pending.append(request);
}

void InMemoryNotificationCenter::requestAuthorization(std::function<void(bool granted)> callback)
{
    answer([this, callback = std::move(callback)] {
        bool granted = false;
        {
            QMutexLocker lock(&m_mutex);
            ++m_authorizationRequestCount;
            // Only an undetermined status changes; a denied one stays denied however often
            // permission is requested.
            if (m_status == AuthorizationStatus::notDetermined) {
                m_status = m_grantOnRequest ? AuthorizationStatus::authorized
                                            : AuthorizationStatus::denied;
            }
            granted = m_status == AuthorizationStatus::authorized ||
                      m_status == AuthorizationStatus::provisional;
        }
        callback(granted);
    });
}

AuthorizationStatus InMemoryNotificationCenter::authorizationStatus() const
{
    QMutexLocker lock(&m_mutex);
    return m_status;
}

void InMemoryNotificationCenter::setAuthorizationStatus(AuthorizationStatus status)
{
    QMutexLocker lock(&m_mutex);
    m_status = status;
}

void InMemoryNotificationCenter::setAnswerToAuthorizationRequest(bool grant)
{
    QMutexLocker lock(&m_mutex);
    m_grantOnRequest = grant;
}

void InMemoryNotificationCenter::setDeferCallbacks(bool defer)
{
    QMutexLocker lock(&m_mutex);
    // Switching this off leaves callbacks already held back in the queue until
    // runDeferredCallbacks().
    m_deferCallbacks = defer;
}

void InMemoryNotificationCenter::runDeferredCallbacks()
{
    QList<std::function<void()>> callbacks;
    {
        QMutexLocker lock(&m_mutex);
        // Emptying the queue first means a callback that asks again while deferring is on waits
        // for the next run.
        callbacks.swap(m_deferred);
    }
    for (const auto &callback : callbacks)
        callback();
}

qsizetype InMemoryNotificationCenter::deliverDue(const QDateTime &now)
{
    QList<NotificationRequest> due;
    {
        QMutexLocker lock(&m_mutex);
        m_pending.removeIf([&](const NotificationRequest &pending) {
            const QDateTime moment = triggerMoment(*pending.trigger);
            // An invalid moment counts as due; otherwise a clock time the zone skips would stay
            // pending forever.
            if (moment.isValid() && moment > now)
                return false;
            due.append(pending);
            return true;
        });
        // Removal shifts the positions: with A due, A, B, C becomes B at 0 and C at 1, and a stale
        // index would make addRequest() replace the wrong entry.
        m_pendingIndex.clear();
        for (qsizetype i = 0; i < m_pending.size(); ++i)
            m_pendingIndex.insert(m_pending.at(i).identifier, i);
        m_delivered.append(due);
    }
    for (const NotificationRequest &request : std::as_const(due))
        reportDelivered(request);
    return due.size();
}

QList<NotificationRequest> InMemoryNotificationCenter::pendingRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_pending;
}

QList<NotificationRequest> InMemoryNotificationCenter::deliveredRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_delivered;
}

int InMemoryNotificationCenter::removeAllCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_removeAllCount;
}

int InMemoryNotificationCenter::authorizationRequestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_authorizationRequestCount;
}

void InMemoryNotificationCenter::answer(std::function<void()> callback)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_deferCallbacks) {
            m_deferred.append(std::move(callback));
            return;
        }
    }
    // Called without the lock held: the callback may come back into this center.
    callback();
}

} // namespace quillory
