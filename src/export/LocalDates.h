#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace quillory {

// Calendar dates of UTC moments in the local time zone, for one export. Asking the C library
// for every date re-reads the zone file each time, which costs more than writing the whole
// row; the offset only changes at the zone's transitions, so each span between two
// transitions is looked up once.
class LocalDates
{
public:
    LocalDates();

    // The local calendar day that holds `moment`; invalid for an invalid moment.
    QDate dateOf(const QDateTime &moment);
    // "yyyy-MM-dd" of dateOf(moment), or the empty text for an invalid moment.
    QString textOf(const QDateTime &moment);

private:
    struct Span
    {
        qint64 from; // first UTC millisecond of the span
        qint64 to;   // first UTC millisecond after it
        int offsetSeconds;
    };

    const Span *spanFor(const QDateTime &moment);

    QTimeZone m_zone;
    QList<Span> m_spans;
};

} // namespace quillory
