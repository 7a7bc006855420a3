/*
 * Turns the deadlines and next follow-ups of active papers into all-day iCalendar events, and
 * keeps a calendar file of them in the database folder. Records become events, events become
 * escaped and folded lines, and the bytes go to disk in one atomic write. The keeper holds the
 * latest records until a flush builds the text from them and compares it with the file already
 * there, ignoring time stamps.
 */
#include "CalendarExport.h"

#include "model/Clock.h"
#include "model/FileIO.h"
#include "model/LocalDates.h"
#include "model/ManuscriptStatus.h"
#include "reminders/DeadlineReminders.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

constexpr qsizetype maxLineOctets = 75;

QString dateValue(const QDate &day)
{
    return day.toString(u"yyyyMMdd"_s);
}

QString utcStamp(const QDateTime &moment)
{
    // Converted first, because the quoted Z in the pattern is a plain letter that converts
    // nothing: 14:30 at UTC+2 on 5 March 2024 gives 20240305T123000Z.
    return moment.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
}

QDateTime wholeSeconds(const QDateTime &moment)
{
    return QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch(), Qt::UTC);
}

// The first follow-up due after `now`, as if every earlier one had been shown.
std::optional<QDate> nextFollowUpDay(const Manuscript &paper, qint64 defaultReminderDays,
                                     const QDateTime &now, LocalDates &dates)
{
    const ShownReminder upToNow{wholeSeconds(paper.lastStatusDate()), now};
    const std::optional<ReminderManager::FollowUp> next =
        ReminderManager::nextFollowUp(paper, defaultReminderDays, now, upToNow, dates);
    if (!next)
        return std::nullopt;
    // The local day can differ from the UTC one: 23:30 UTC is already the next day at UTC+2.
    return next->shows.due.toLocalTime().date();
}

// Without a manuscript ID the separator goes too; with no journal either the line is empty, and
// calendarText then writes no DESCRIPTION.
QString paperLine(const Manuscript &paper)
{
    return paper.manuscriptID.isEmpty() ? paper.journal
                                        : paper.journal + u" · "_s + paper.manuscriptID;
}

// Everything in a calendar text but its time stamp, which changes at every write.
QByteArray withoutStamp(const QByteArray &text)
{
    // Each carriage return stays on its line, so joining restores the rest unchanged. No title can
    // pass for a stamp line: escapedText removes its line breaks, and a folded continuation begins
    // with a space.
    QList<QByteArray> lines = text.split('\n');
    lines.removeIf([](const QByteArray &line) { return line.startsWith("DTSTAMP:"); });
    return lines.join('\n');
}

} // namespace

QList<CalendarExport::Event> CalendarExport::events(const QList<Manuscript> &papers,
                                                    const AppPreferences &preferences,
                                                    const QDateTime &now)
{
    QList<Event> events;
    LocalDates dates;
    for (const Manuscript &paper : papers) {
        if (!isActive(paper.currentStatus))
            continue;
        const QString id = uuidText(paper.id);
        if (const std::optional<QDate> deadline = DeadlineReminders::deadlineDay(paper, dates)) {
            // The suffix keeps a paper's two events apart; with another one, a calendar importing
            // the file again would take the event for a new one.
            events.append({id + u"-revision@quillory"_s, *deadline,
                           tr("Revision due: %1").arg(paper.title), paperLine(paper)});
        }
        if (const std::optional<QDate> followUp =
                nextFollowUpDay(paper, preferences.defaultReminderDays, now, dates)) {
            events.append({id + u"-follow-up@quillory"_s, *followUp,
                           tr("Follow up: %1").arg(paper.title), paperLine(paper)});
        }
    }
    return events;
}

QString CalendarExport::escapedText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r') {
            // A CR LF pair becomes one escaped break, so the LF is skipped.
            escaped += u"\\n"_s;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            escaped += u"\\n"_s;
        } else if (c.unicode() >= 0x20 && c.unicode() != 0x7f) {
            // Other control characters are not allowed in a text value.
            escaped += c;
        }
    }
    return escaped;
}

QByteArray CalendarExport::foldedLine(const QString &line)
{
    // Lengths are counted in UTF-8 octets, not characters. A line of 200 ASCII characters is cut
    // into 75, 74 and 51, the last two each after a space.
    const QByteArray octets = line.toUtf8();
    QByteArray folded;
    qsizetype start = 0;
    qsizetype room = maxLineOctets;
    while (octets.size() - start > room) {
        // The loop condition keeps end inside the array. A UTF-8 character has at most four
        // octets, so backing up takes at most three steps and every round moves on.
        qsizetype end = start + room;
        // Never between the octets of one character: back up to its first octet.
        while (end > start && (quint8(octets.at(end)) & 0xC0) == 0x80)
            --end;
        folded += octets.mid(start, end - start) + "\r\n ";
        start = end;
        room = maxLineOctets - 1; // the leading space counts
    }
    folded += octets.mid(start) + "\r\n";
    return folded;
}

QByteArray CalendarExport::calendarText(const QList<Event> &events, const QDateTime &now)
{
    QByteArray text = foldedLine(u"BEGIN:VCALENDAR"_s) + foldedLine(u"VERSION:2.0"_s) +
                      foldedLine(u"PRODID:-//Quillory//Deadlines and follow-ups//EN"_s) +
                      foldedLine(u"CALSCALE:GREGORIAN"_s) +
                      foldedLine(u"X-WR-CALNAME:"_s + escapedText(tr("Quillory")));
    const QString stamp = utcStamp(now);
    for (const Event &event : events) {
        text += foldedLine(u"BEGIN:VEVENT"_s);
        text += foldedLine(u"UID:"_s + escapedText(event.uid));
        text += foldedLine(u"DTSTAMP:"_s + stamp);
        text += foldedLine(u"DTSTART;VALUE=DATE:"_s + dateValue(event.day));
        // DTEND is the first day after the event: one on 5 March ends on 6 March.
        text += foldedLine(u"DTEND;VALUE=DATE:"_s + dateValue(event.day.addDays(1)));
        text += foldedLine(u"SUMMARY:"_s + escapedText(event.summary));
        if (!event.description.isEmpty())
            text += foldedLine(u"DESCRIPTION:"_s + escapedText(event.description));
        // An all-day reminder of a date, not time taken out of the day.
        text += foldedLine(u"TRANSP:TRANSPARENT"_s);
        text += foldedLine(u"END:VEVENT"_s);
    }
    text += foldedLine(u"END:VCALENDAR"_s);
    return text;
}

QByteArray CalendarExport::calendarText(const QList<Manuscript> &papers,
                                        const AppPreferences &preferences, const QDateTime &now)
{
    return calendarText(events(papers, preferences, now), now);
}

Outcome CalendarExport::write(const QString &path, const QList<Manuscript> &papers,
                              const AppPreferences &preferences, const QDateTime &now)
{
    return writeFileAtomically(path, calendarText(papers, preferences, now));
}

void CalendarFileKeeper::setDatabaseFolder(const QString &folder)
{
    m_folder = folder;
}

QString CalendarFileKeeper::filePath() const
{
    return m_folder.isEmpty()
               ? QString()
               : QDir(m_folder).filePath(QString::fromLatin1(CalendarExport::fileName));
}

CalendarFileKeeper::~CalendarFileKeeper()
{
    // A queued call is dropped once its object is gone, so waiting records are written here.
    flush();
}

void CalendarFileKeeper::update(const QList<Manuscript> &manuscripts,
                                const AppPreferences &preferences)
{
    if (!preferences.keepCalendarFile || m_folder.isEmpty()) {
        // A flush already queued then finds nothing to write; an existing file stays as it is.
        m_waiting.reset();
        return;
    }
    m_waiting = manuscripts;
    m_preferences = preferences;
    // With no application object there is no event loop to deliver a queued call.
    if (!QCoreApplication::instance()) {
        flush();
        return;
    }
    // Only the first change queues a call; later ones just replace m_waiting, so ten changes
    // before the flush give one write, of the tenth.
    if (!std::exchange(m_flushQueued, true))
        QMetaObject::invokeMethod(this, &CalendarFileKeeper::flush, Qt::QueuedConnection);
}

void CalendarFileKeeper::flush()
{
    // Cleared before any return, so that the next update can queue a call again.
    m_flushQueued = false;
    if (!m_waiting)
        return;
    const QList<Manuscript> papers = *std::exchange(m_waiting, std::nullopt);
    const QString path = filePath();
    // A link in a synced database folder could lead anywhere: never read or written through.
    if (isLink(path))
        return;
    const QByteArray text = CalendarExport::calendarText(papers, m_preferences, Clock::now());
    if (QFileInfo::exists(path)) {
        // If the old file cannot be read, the comparison is skipped and the new text is written.
        const Expected<QByteArray> old = readWholeFile(path);
        if (old && withoutStamp(*old) == withoutStamp(text))
            return;
    }
    // A calendar that cannot be written now is written at the next change; nothing is lost.
    (void)writeFileAtomically(path, text);
}

} // namespace quillory
