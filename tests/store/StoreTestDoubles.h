#pragma once

#include "reminders/ReminderManager.h"
#include "store/ErrorReporter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillory::test {

// Keeps every alert the store showed, in order.
class RecordingErrorReporter final : public ErrorReporter
{
public:
    void showError(const QString &description) override { shown.append(description); }
    QStringList shown;
};

// Keeps every reschedule the store asked for, with the values it was given.
class RecordingReminders final : public ReminderScheduling
{
public:
    struct Call
    {
        QList<Manuscript> manuscripts;
        AppPreferences preferences;
    };

    void reschedule(const QList<Manuscript> &manuscripts,
                    const AppPreferences &preferences) override
    {
        calls.append({manuscripts, preferences});
        if (onReschedule)
            onReschedule();
    }

    QList<Call> calls;
    std::function<void()> onReschedule;
};

// The titles of the records, in their order: order checks read better as a list of names.
inline QStringList titles(const QList<Manuscript> &records)
{
    QStringList result;
    for (const Manuscript &m : records)
        result.append(m.title);
    return result;
}

} // namespace quillory::test
