#pragma once

#include "reminders/ReminderManager.h"
#include "store/ErrorReporter.h"
#include "store/ManuscriptStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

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

// What a store test starts from: a data folder of its own, the clock stopped at a moment, and
// the recording doubles a store reports to. Stores opened here must go before the fixture.
struct StoreFixture
{
    explicit StoreFixture(const QDateTime &now) : clock(now) {}

    std::unique_ptr<ManuscriptStore> openStore(RecordFileReadAhead readAhead = {})
    {
        return std::make_unique<ManuscriptStore>(data.databaseFolder(), &errors, &reminders,
                                                 std::move(readAhead));
    }
    QString inDatabase(const QString &name) const
    {
        return QDir(data.databaseFolder()).filePath(name);
    }
    QString recordFile() const { return inDatabase(u"manuscripts.json"_s); }

    TestDataFolder data;
    FixedClock clock;
    RecordingErrorReporter errors;
    RecordingReminders reminders;
};

} // namespace quillory::test
