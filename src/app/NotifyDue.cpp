#include "NotifyDue.h"

#include "InstanceGuard.h"
#include "model/Clock.h"
#include "reminders/ReminderManager.h"
#include "store/DatabaseFiles.h"
#include "store/ManuscriptStore.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString serviceName = u"org.freedesktop.Notifications"_s;
const QString objectPath = u"/org/freedesktop/Notifications"_s;
constexpr int callTimeoutMs = 10'000;

QDBusMessage notificationsCall(const QString &method)
{
    return QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, method);
}

QString escapedForMarkup(QString text)
{
    // The ampersand goes first: replaced last, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    return text.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
}

// The store reads the database; the reminders of this run are made apart from it.
class NoReminders final : public ReminderScheduling
{
public:
    void reschedule(const QList<Manuscript> &, const AppPreferences &) override {}
};

bool programRunsWith(const QString &folder)
{
    // Taken and let go at once: a program starting meanwhile must not find it held.
    InstanceGuard guard(folder);
    // An unguarded claim counts as not running, so reminders still go out where no lock can be
    // made.
    return guard.claim() == InstanceGuard::Claim::heldElsewhere;
}

} // namespace

DueNowNotificationCenter::DueNowNotificationCenter(QDBusConnection bus, QDateTime now)
    : m_bus(std::move(bus)), m_now(std::move(now))
{}

bool DueNowNotificationCenter::serverAvailable() const
{
    if (!m_bus.isConnected())
        return false;
    const QDBusReply<bool> owned = m_bus.interface()->call(u"NameHasOwner"_s, serviceName);
    if (owned.isValid() && owned.value())
        return true;
    // A service that is not running yet still counts when the bus can start it, which the first
    // call to it then does.
    const QDBusReply<QStringList> startable = m_bus.interface()->call(u"ListActivatableNames"_s);
    return startable.isValid() && startable.value().contains(serviceName);
}

void DueNowNotificationCenter::checkService(std::function<void(NotificationService)> callback)
{
    callback(serverAvailable() ? NotificationService::available : NotificationService::missing);
}

void DueNowNotificationCenter::addRequest(const NotificationRequest &request)
{
    if (request.trigger) {
        // With now at 08:59:30, a trigger at 09:00:00 is 30 seconds off and is posted, one at
        // 09:01:00 is 90 off and is left. A past moment gives a negative distance and is posted
        // too.
        const QDateTime moment = triggerMoment(*request.trigger);
        // A moment the zone skips is taken as come, as the program does.
        if (moment.isValid() && m_now.secsTo(moment) > dueWindowSecs)
            return;
    }
    // Delivery is reported only after the service has replied without an error, so a failed call
    // is neither counted nor reported.
    if (notify(request)) {
        ++m_posted;
        reportDelivered(request);
    }
}

bool DueNowNotificationCenter::notify(const NotificationRequest &request)
{
    // Without a valid answer the body goes out as plain text, unescaped. This call and Notify each
    // wait up to 10 seconds, so one request can take 20.
    const QDBusReply<QStringList> capabilities =
        m_bus.call(notificationsCall(u"GetCapabilities"_s), QDBus::Block, callTimeoutMs);
    const bool markup = capabilities.isValid() && capabilities.value().contains(u"body-markup"_s);
    QVariantMap hints;
    if (request.defaultSound)
        hints.insert(u"sound-name"_s, u"message-new-instant"_s);
    QDBusMessage message = notificationsCall(u"Notify"_s);
    // The order and integer types must match Notify's signature: 0u replaces no earlier
    // notification, and -1 leaves the expiry to the service.
    message << u"Quillory"_s << 0u << QString() << request.title
            << (markup ? escapedForMarkup(request.body) : request.body) << QStringList() << hints
            << qint32(-1);
    const QDBusReply<quint32> shown = m_bus.call(message, QDBus::Block, callTimeoutMs);
    return shown.isValid();
}

int notifyDue(const QString &folder, QDBusConnection bus)
{
    // No database yet: nothing to remind of, and nothing is created for it.
    if (!QFileInfo::exists(QDir(folder).filePath(recordFileName())))
        return 0;
    if (programRunsWith(folder))
        return 0;
    // Declared before the store, which is given its address, so that it is destroyed after it.
    NoReminders none;
    const ManuscriptStore store(folder, nullptr, &none);
    if (!store.preferences().notificationsEnabled)
        return 0;
    DueNowNotificationCenter center(std::move(bus), Clock::now());
    ReminderManager reminders(&center);
    reminders.setDatabaseFolder(folder);
    // The center answers at once, so every due reminder is posted and recorded by now.
    reminders.reschedule(store.currentPapers(), store.preferences());
    return 0;
}

} // namespace quillory
