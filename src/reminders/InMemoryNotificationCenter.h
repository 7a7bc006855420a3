#pragma once

#include "NotificationCenter.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include <functional>

namespace quillory {

// A notification center that keeps everything in memory: what is pending, what was delivered
// and whether a service is taken to be there. It stands in for the desktop's center until one
// is installed (with no service, so that it shows nothing), and lets tests see exactly what was
// asked of a center.
class InMemoryNotificationCenter final : public NotificationCenter
{
public:
    explicit InMemoryNotificationCenter(NotificationService service = NotificationService::missing);
    ~InMemoryNotificationCenter() override;
    InMemoryNotificationCenter(const InMemoryNotificationCenter &) = delete;
    InMemoryNotificationCenter &operator=(const InMemoryNotificationCenter &) = delete;

    void removeAllPendingRequests() override;
    void checkService(std::function<void(NotificationService)> callback) override;
    // Requests without a trigger are delivered at once; the others wait, in the order added,
    // until deliverDue() is told their moment has come.
    void addRequest(const NotificationRequest &request) override;

    void setService(NotificationService service);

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

private:
    void answer(std::function<void()> callback);

    mutable QMutex m_mutex;
    NotificationService m_service;
    bool m_deferCallbacks = false;
    QList<std::function<void()>> m_deferred;
    QList<NotificationRequest> m_pending;
    // Where each identifier stands in m_pending: a reschedule adds one request per active
    // record, and a search through the list for each would grow with the square of them.
    QHash<QString, qsizetype> m_pendingIndex;
    QList<NotificationRequest> m_delivered;
    int m_removeAllCount = 0;
};

} // namespace quillory
