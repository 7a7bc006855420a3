#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUuid>

namespace quillory {

// The follow-up last shown for a record: which series (the status date it counts from, to whole
// seconds as records are stored) and how far into it (the due moment it stood for).
struct ShownReminder
{
    QDateTime statusDate;
    QDateTime due;

    bool operator==(const ShownReminder &) const = default;
};

using ShownReminders = QHash<QUuid, ShownReminder>;

// What the last runs showed, kept beside the records so that a start does not show it again.
// Losing it costs at most one more round of reminders, so a missing or unreadable file is
// read as "nothing shown yet" and never stops anything.
class ShownRemindersFile
{
public:
    static constexpr auto fileName = "reminders.json";

    // The file in `folder`; an empty folder keeps the state in memory only.
    static QString pathIn(const QString &folder);

    static ShownReminders read(const QString &path);
    static QByteArray encode(const ShownReminders &shown);
    // Atomic, and silent on failure: the reminders only come once more.
    static void write(const QString &path, const ShownReminders &shown);
};

} // namespace quillory
