/*
 * Plays the part of the desktop's notification daemon on the session bus: it answers capability
 * questions and keeps what it is told to show. Calls from clients arrive as slots while the Qt
 * event loop runs, so a test has to let that loop run, as waitForCount does, before it reads the
 * list. Capability answers can be held back and sent later, which lets a test act while its client
 * is still waiting.
 */
#include "RecordingNotificationServer.h"

#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace quillory::test {

namespace {
const QString serviceName = u"org.freedesktop.Notifications"_s;
const QString objectPath = u"/org/freedesktop/Notifications"_s;
const QString connectionName = u"recording-notification-server"_s;
} // namespace

RecordingNotificationServer::RecordingNotificationServer(QStringList capabilities)
    : m_capabilities(std::move(capabilities))
    , m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
{}

RecordingNotificationServer::~RecordingNotificationServer()
{
    stop();
    QDBusConnection::disconnectFromBus(connectionName);
}

bool RecordingNotificationServer::start()
{
    // The object goes up before the name is taken, so a client that sees the name appear finds
    // something to call. Without a connection nothing is registered.
    return m_connection.isConnected() &&
           m_connection.registerObject(objectPath, this, QDBusConnection::ExportAllSlots) &&
           m_connection.registerService(serviceName);
}

void RecordingNotificationServer::stop()
{
    m_connection.unregisterService(serviceName);
    m_connection.unregisterObject(objectPath);
}

bool RecordingNotificationServer::waitForCount(qsizetype count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return m_received.size() >= count; }, timeoutMs);
}

QStringList RecordingNotificationServer::GetCapabilities()
{
    ++m_capabilityQuestions;
    if (m_holding) {
        // Qt then sends no reply of its own for this call and ignores the returned list; the
        // stored message is what the later reply is built from.
        setDelayedReply(true);
        m_held.append(message());
    }
    return m_capabilities;
}

void RecordingNotificationServer::answerHeldQuestions()
{
    // The list is emptied as it is taken, so a question is answered once and a second call finds
    // nothing left to send.
    for (const QDBusMessage &question : std::exchange(m_held, {}))
        m_connection.send(question.createReply(QVariant(m_capabilities)));
}

void RecordingNotificationServer::invokeAction(uint id, const QString &action)
{
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, serviceName, u"ActionInvoked"_s);
    signal << id << action;
    m_connection.send(signal);
}

// New notices count up from 1, while one that replaces another keeps its number: after 1 and 2, a
// notice replacing 1 is answered with 1 and the next new one with 3.
uint RecordingNotificationServer::Notify(const QString &appName, uint replacesId,
                                         const QString &appIcon, const QString &summary,
                                         const QString &body, const QStringList &actions,
                                         const QVariantMap &hints, int expireTimeout)
{
    Q_UNUSED(appIcon)
    Q_UNUSED(expireTimeout)
    const uint id = replacesId != 0 ? replacesId : ++m_lastId;
    m_received.append({appName, replacesId, summary, body, hints, id, actions});
    return id;
}

void RecordingNotificationServer::CloseNotification(uint id)
{
    Q_UNUSED(id)
}

QString RecordingNotificationServer::GetServerInformation(QString &vendor, QString &version,
                                                          QString &specVersion)
{
    vendor = u"Quillory tests"_s;
    version = u"1"_s;
    specVersion = u"1.2"_s;
    return u"recording"_s;
}

} // namespace quillory::test
