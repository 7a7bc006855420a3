#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace quillory::test {

// A notification server for a private session bus: it owns org.freedesktop.Notifications on a
// connection of its own and records every notification it is sent.
class RecordingNotificationServer final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Received
    {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QVariantMap hints;
        uint id = 0;
        QStringList actions;
    };

    explicit RecordingNotificationServer(QStringList capabilities = {});
    ~RecordingNotificationServer() override;

    // Takes the service name; false when the bus refused it.
    bool start();
    void stop();

    const QList<Received> &received() const { return m_received; }
    void clear() { m_received.clear(); }
    // Waits until `count` notifications have arrived.
    bool waitForCount(qsizetype count, int timeoutMs = 5000) const;

    // A server that is slow to answer: questions for its capabilities get no answer until
    // answerHeldQuestions().
    void setHoldingAnswers(bool holding) { m_holding = holding; }
    int capabilityQuestions() const { return m_capabilityQuestions; }
    void answerHeldQuestions();
    // The user clicks `action` of the notification shown as `id` ("default": the notification).
    void invokeAction(uint id, const QString &action);

public Q_SLOTS:
    QStringList GetCapabilities();
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion);

private:
    QStringList m_capabilities;
    QDBusConnection m_connection;
    QList<Received> m_received;
    uint m_lastId = 0;
    bool m_holding = false;
    int m_capabilityQuestions = 0;
    QList<QDBusMessage> m_held;
};

} // namespace quillory::test
