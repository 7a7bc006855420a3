/*
 * Keeps notification requests in memory behind one mutex and delivers them when told to. A request
 * without a trigger is delivered at once; others wait in m_pending, with m_pendingIndex mapping
 * each identifier to its position, until deliverDue() is given a time that reaches them. Service
 * checks go through answer(), which runs them at once or queues them for runDeferredCallbacks().
 * Callbacks and delivery reports run with the mutex released.
 */
#include "InMemoryNotificationCenter.h"

#include <QMutexLocker>

namespace quillory {

InMemoryNotificationCenter::InMemoryNotificationCenter(NotificationService service)
    : m_service(service)
{}

InMemoryNotificationCenter::~InMemoryNotificationCenter() = default;

void InMemoryNotificationCenter::removeAllPendingRequests()
{
    QMutexLocker lock(&m_mutex);
    m_pending.clear();
    m_pendingIndex.clear();
    ++m_removeAllCount;
}

void InMemoryNotificationCenter::checkService(std::function<void(NotificationService)> callback)
{
    // The service is read when the callback runs, so a queued check sees a setService() made after
    // it was asked. The center has to outlive the queue's use, as the callback holds a pointer to
    // it.
    answer([this, callback = std::move(callback)] {
        NotificationService service = NotificationService::missing;
        {
            QMutexLocker lock(&m_mutex);
            service = m_service;
        }
        callback(service);
    });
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
        // Replaced in place, so the positions held in the index stay right.
        m_pending[*same] = request;
        return;
    }
    m_pendingIndex.insert(request.identifier, m_pending.size());
    m_pending.append(request);
}

void InMemoryNotificationCenter::setService(NotificationService service)
{
    QMutexLocker lock(&m_mutex);
    m_service = service;
}

void InMemoryNotificationCenter::setDeferCallbacks(bool defer)
{
    QMutexLocker lock(&m_mutex);
    m_deferCallbacks = defer;
}

void InMemoryNotificationCenter::runDeferredCallbacks()
{
    QList<std::function<void()>> callbacks;
    {
        QMutexLocker lock(&m_mutex);
        // Swapped out first: a callback queued during the loop joins the emptied list and waits
        // for the next call.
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
            // A moment equal to now is due, and so is an invalid one, which would otherwise stay
            // pending.
            if (moment.isValid() && moment > now)
                return false;
            due.append(pending);
            return true;
        });
        // Removal shifts positions: with A, B and C pending and B delivered, C moves from 2 to 1,
        // so the index is built anew.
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
