#pragma once

#include "reminders/NotificationCenter.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QString>

namespace quillory {

// A notification center for a run without an event loop: what is due by `now` goes to the
// desktop's notification service over a blocking call and counts as shown only once the
// service has accepted it; what is not due yet is left to a later run or to the program.
class DueNowNotificationCenter final : public NotificationCenter
{
public:
    // A request due within this of `now` is posted now: the run will not come back for it.
    static constexpr qint64 dueWindowSecs = 60;

    DueNowNotificationCenter(QDBusConnection bus, QDateTime now);

    void removeAllPendingRequests() override {}
    void checkService(std::function<void(NotificationService)> callback) override;
    void addRequest(const NotificationRequest &request) override;

    int postedCount() const { return m_posted; }

private:
    bool serverAvailable() const;
    bool notify(const NotificationRequest &request);

    QDBusConnection m_bus;
    QDateTime m_now;
    int m_posted = 0;
};

// "--notify-due": started by the user's service manager while the program may not be running.
// Reads the database in `folder` without writing the records, posts the reminders that are due
// and not yet shown by the program's own rules and once-only state, and returns the exit code.
// While the program runs with this database it posts nothing: the program reminds itself.
int notifyDue(const QString &folder, QDBusConnection bus = QDBusConnection::sessionBus());

} // namespace quillory
