#pragma once

#include "model/Manuscript.h"
#include "model/Result.h"
#include "reminders/ReminderManager.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace quillory {

// The dates a researcher plans around, as an iCalendar file: one all-day event per revision
// deadline and one per paper's next follow-up. Each event's UID is made of the record's id and
// its kind, so a calendar importing the file again updates the events instead of doubling them.
class CalendarExport
{
    Q_DECLARE_TR_FUNCTIONS(CalendarExport)

public:
    static constexpr auto fileName = "Quillory.ics";

    struct Event
    {
        QString uid;
        QDate day;
        QString summary;
        QString description;

        bool operator==(const Event &) const = default;
    };

    // `papers`: the current paper of each work. Only active papers have dates to keep.
    static QList<Event> events(const QList<Manuscript> &papers, const AppPreferences &preferences,
                               const QDateTime &now);
    // The whole file, stamped with `now`.
    static QByteArray calendarText(const QList<Event> &events, const QDateTime &now);
    static QByteArray calendarText(const QList<Manuscript> &papers,
                                   const AppPreferences &preferences, const QDateTime &now);

    // A property value with , ; \ and line breaks escaped.
    static QString escapedText(const QString &text);
    // One content line, folded at 75 octets without splitting a character, ending in CRLF.
    static QByteArray foldedLine(const QString &line);

    // Writes the file atomically.
    [[nodiscard]] static Outcome write(const QString &path, const QList<Manuscript> &papers,
                                       const AppPreferences &preferences, const QDateTime &now);
};

// Keeps "Quillory.ics" in the database folder up to date while the preference asks for it,
// from the records the reminders are built from (it listens where they do). The write waits for
// the next turn of the event loop, so a burst of changes writes once; a file that differs only
// in its time stamp is left alone, so a folder synced elsewhere does not see a change that is
// none.
class CalendarFileKeeper final : public QObject
{
    Q_OBJECT

public:
    explicit CalendarFileKeeper(QObject *parent = nullptr) : QObject(parent) {}
    // Writes what is still waiting.
    ~CalendarFileKeeper() override;

    void update(const QList<Manuscript> &manuscripts, const AppPreferences &preferences);
    void setDatabaseFolder(const QString &folder);

    QString filePath() const;
    // Writes the file now if a change is waiting.
    void flush();

private:
    QString m_folder;
    std::optional<QList<Manuscript>> m_waiting;
    AppPreferences m_preferences;
    bool m_flushQueued = false;
};

} // namespace quillory
