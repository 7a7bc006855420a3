/*
 * Shows notifications through the desktop's D-Bus notification service, at once or when a trigger
 * moment comes. addRequest() passes a request without a trigger straight to show() and keeps the
 * others in m_pending, from which deliverDue() takes those that are due, woken by a single-shot
 * timer that armTimer() sets again. show() holds requests until the server's capabilities are
 * known; sendNotify() then posts them and stores the ids the server returns. Those ids tie later
 * close and click signals to request identifiers, and are dropped when the service changes owner.
 */
#include "DesktopNotificationCenter.h"

#include "model/Clock.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString serviceName = u"org.freedesktop.Notifications"_s;
const QString objectPath = u"/org/freedesktop/Notifications"_s;
const QString busService = u"org.freedesktop.DBus"_s;
const QString busPath = u"/org/freedesktop/DBus"_s;
// What a server invokes when the notification itself is clicked.
const QString defaultAction = u"default"_s;

QDBusMessage notificationsCall(const QString &method)
{
    return QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, method);
}

QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(busService, busPath, busService, method);
}

// Markup servers would take a "<" or "&" in a record's title for a tag or an entity.
QString escapedForMarkup(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        // Each character of the original is looked at once, so the ampersand of an inserted entity
        // is not escaped again; "a<b" grows from 3 to 6 characters.
        if (c == u'&')
            escaped += u"&amp;";
        else if (c == u'<')
            escaped += u"&lt;";
        else if (c == u'>')
            escaped += u"&gt;";
        else
            escaped += c;
    }
    return escaped;
}

// Runs `handler` with the reply once it arrives; the watcher goes with the receiver.
template<typename Handler>
void whenAnswered(const QDBusPendingCall &call, QObject *receiver, Handler handler)
{
    auto *watcher = new QDBusPendingCallWatcher(call, receiver);
    // With the receiver as context, a reply that comes after its destruction runs no handler, so
    // handlers may capture the receiver's pointer.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver,
                     [watcher, handler = std::move(handler)] {
                         // Deletion is deferred because the watcher is still emitting and the
                         // handler reads from it next.
                         watcher->deleteLater();
                         handler(*watcher);
                     });
}

} // namespace

DesktopNotificationCenter::DesktopNotificationCenter(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
    m_timer.setSingleShot(true);
    // A coarse timer may be off by 5 percent, which is 3 seconds on a one-minute wait.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DesktopNotificationCenter::deliverDue);
}

DesktopNotificationCenter::~DesktopNotificationCenter() = default;

void DesktopNotificationCenter::removeAllPendingRequests()
{
    // Requests already waiting for the server's capabilities are in another list and are still
    // sent.
    m_pending.clear();
    m_timer.stop();
}

// Without a bus the callback runs before this returns, otherwise later from the event loop, so
// callers must cope with both. A server counts as available if it is running or if the bus can
// start it on demand. An error in the first reply only leads to the second question; an error in
// the second counts as missing.
void DesktopNotificationCenter::checkService(std::function<void(NotificationService)> callback)
{
    if (!m_bus.isConnected()) {
        callback(NotificationService::missing);
        return;
    }
    QDBusMessage hasOwner = busCall(u"NameHasOwner"_s);
    hasOwner << serviceName;
    whenAnswered(m_bus.asyncCall(hasOwner), this, [this, callback](const QDBusPendingCall &answer) {
        const QDBusPendingReply<bool> owned = answer;
        if (owned.isValid() && owned.value()) {
            callback(NotificationService::available);
            return;
        }
        whenAnswered(
            m_bus.asyncCall(busCall(u"ListActivatableNames"_s)), this,
            [callback](const QDBusPendingCall &names) {
                const QDBusPendingReply<QStringList> list = names;
                const bool startable = list.isValid() && list.value().contains(serviceName);
                callback(startable ? NotificationService::available : NotificationService::missing);
            });
    });
}

void DesktopNotificationCenter::addRequest(const NotificationRequest &request)
{
    // A request replaces a pending one with the same identifier, even when the new one is shown at
    // once.
    m_pending.removeIf([&](const NotificationRequest &pending) {
        return pending.identifier == request.identifier;
    });
    if (!request.trigger) {
        show(request);
        reportDelivered(request);
        // The request removed above may have been the one the timer was set for.
        armTimer();
        return;
    }
    m_pending.append(request);
    // A moment already past is handled within this call; for a later one this sets the timer.
    deliverDue();
}

void DesktopNotificationCenter::setWallClockCheckInterval(std::chrono::milliseconds interval)
{
    // An interval of 0 would make the timer fire without pause while anything is pending.
    m_wallClockCheck = std::max(interval, std::chrono::milliseconds(1));
    armTimer();
}

void DesktopNotificationCenter::deliverDue()
{
    const QDateTime now = Clock::now();
    QList<NotificationRequest> due;
    m_pending.removeIf([&](const NotificationRequest &pending) {
        // The dereference relies on addRequest() putting only requests with a trigger in
        // m_pending; armTimer() relies on it too.
        const QDateTime moment = triggerMoment(*pending.trigger);
        // A moment that does not exist in this time zone is taken as come.
        if (moment.isValid() && moment > now)
            return false;
        due.append(pending);
        return true;
    });
    for (const NotificationRequest &request : std::as_const(due))
        show(request);
    armTimer();
    // Told last: the owner may add or remove requests in answer.
    for (const NotificationRequest &request : std::as_const(due))
        reportDelivered(request);
}

// Waits for the earliest moment but at most m_wallClockCheck, since the timer measures elapsed
// time and would not notice the system clock being changed. With a check interval of 60000 ms and
// one moment 90000 ms away, it wakes after 60000, finds nothing due and is set again for 30000.
void DesktopNotificationCenter::armTimer()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QDateTime now = Clock::now();
    qint64 wait = m_wallClockCheck.count();
    for (const NotificationRequest &pending : std::as_const(m_pending))
        wait = std::min(wait, now.msecsTo(triggerMoment(*pending.trigger)));
    // A moment that passed since deliverDue() read the clock gives a negative wait, which becomes
    // 0: delivery on the next turn of the event loop.
    m_timer.start(std::chrono::milliseconds(std::max<qint64>(wait, 0)));
}

void DesktopNotificationCenter::show(const NotificationRequest &request)
{
    if (!m_bus.isConnected())
        return;
    // The signals are subscribed to before anything is sent, so an early click or close is not
    // missed.
    followServer();
    // This tests whether the answer is known, not what it is: unset means the server has not
    // answered yet, while false is an answer too.
    if (m_bodyMarkup) {
        sendNotify(request);
        return;
    }
    m_waitingForServer.append(request);
    askCapabilities();
}

// What the server says of notifications concerns only those this center showed, and a new
// server only what it learnt of the old one: both are followed from the first one shown on, so
// that a start that shows none spends no time on the bus for them.
void DesktopNotificationCenter::followServer()
{
    if (m_watcher)
        return;
    m_watcher =
        new QDBusServiceWatcher(serviceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &DesktopNotificationCenter::forgetServer);
    // These slots are found at run time by name and argument types, so renaming one or changing
    // its parameters breaks the link without a compile error.
    m_bus.connect(serviceName, objectPath, serviceName, u"NotificationClosed"_s, this,
                  SLOT(notificationClosed(uint, uint)));
    m_bus.connect(serviceName, objectPath, serviceName, u"ActionInvoked"_s, this,
                  SLOT(actionInvoked(uint, QString)));
}

void DesktopNotificationCenter::askCapabilities()
{
    // One question serves all the requests that queue up before its answer.
    if (m_askingCapabilities)
        return;
    m_askingCapabilities = true;
    whenAnswered(m_bus.asyncCall(notificationsCall(u"GetCapabilities"_s)), this,
                 [this](const QDBusPendingCall &answer) {
                     const QDBusPendingReply<QStringList> capabilities = answer;
                     m_askingCapabilities = false;
                     // An error reply is stored as false, so bodies go out unescaped and the
                     // question is not repeated until the server changes.
                     m_bodyMarkup =
                         capabilities.isValid() && capabilities.value().contains(u"body-markup"_s);
                     const QList<NotificationRequest> waiting =
                         std::exchange(m_waitingForServer, {});
                     for (const NotificationRequest &request : waiting)
                         sendNotify(request);
                 });
}

void DesktopNotificationCenter::sendNotify(const NotificationRequest &request)
{
    QVariantMap hints;
    if (request.defaultSound)
        hints.insert(u"sound-name"_s, u"message-new-instant"_s);
    QDBusMessage notify = notificationsCall(u"Notify"_s);
    // A stored id makes the server replace the earlier notification with this identifier; 0 asks
    // for a new one. D-Bus matches argument types exactly, hence 0u and qint32. The -1 leaves the
    // display time to the server.
    notify << u"Quillory"_s << m_shownIds.value(request.identifier, 0u) << QString()
           << request.title
           << (m_bodyMarkup.value_or(false) ? escapedForMarkup(request.body) : request.body)
           << QStringList{defaultAction, tr("Show")} << hints << qint32(-1);
    // Copied because the reply may come after the request itself is gone.
    const QString identifier = request.identifier;
    whenAnswered(m_bus.asyncCall(notify), this, [this, identifier](const QDBusPendingCall &answer) {
        const QDBusPendingReply<quint32> shownId = answer;
        if (shownId.isValid())
            m_shownIds.insert(identifier, shownId.value());
    });
}

// Drops the id whatever the reason, so the next request with that identifier opens a new
// notification.
void DesktopNotificationCenter::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    m_shownIds.removeIf([id](const auto &shown) { return shown.value() == id; });
}

void DesktopNotificationCenter::actionInvoked(uint id, const QString &action)
{
    if (action != defaultAction)
        return;
    for (auto shown = m_shownIds.cbegin(); shown != m_shownIds.cend(); ++shown) {
        if (shown.value() == id) {
            // Nothing touches the iterator after this, so a receiver may add requests or otherwise
            // cause m_shownIds to change.
            Q_EMIT activated(shown.key());
            return;
        }
    }
}

void DesktopNotificationCenter::forgetServer()
{
    // Another server knows neither the old ids nor needs to share the old one's capabilities.
    m_bodyMarkup.reset();
    // The next request with any identifier therefore goes out with id 0, after show() has asked
    // for capabilities again.
    m_shownIds.clear();
}

} // namespace quillory
