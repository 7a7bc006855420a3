#pragma once

#include <QDBusConnection>

#include <future>

namespace quillory {

// The session bus, connected on a thread of its own while the start does other work: making
// the connection waits for the bus's answers, a millisecond or so that would otherwise hold up
// every start before its window.
class SessionBusAhead
{
public:
    // Nothing begun: take() connects there and then.
    SessionBusAhead() = default;
    // Needs the application object, as every connection does.
    static SessionBusAhead begin();

    // The connection, once it is made.
    QDBusConnection take();

private:
    std::future<QDBusConnection> m_connection;
};

} // namespace quillory
