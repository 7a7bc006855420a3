#include "SessionBusAhead.h"

namespace quillory {

SessionBusAhead SessionBusAhead::begin()
{
    SessionBusAhead ahead;
    // The bus's own thread makes the connection; this one only waits for it, away from the
    // thread that starts the program.
    ahead.m_connection =
        std::async(std::launch::async, [] { return QDBusConnection::sessionBus(); });
    return ahead;
}

QDBusConnection SessionBusAhead::take()
{
    return m_connection.valid() ? m_connection.get() : QDBusConnection::sessionBus();
}

} // namespace quillory
