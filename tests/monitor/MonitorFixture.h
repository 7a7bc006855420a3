#pragma once

#include "monitor_window/StatusMonitor.h"
#include "reminders/InMemoryNotificationCenter.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace quillory::test {

// One test's world around a status monitor: its own data folder and store, scripted alerts,
// and a notification center that keeps what was posted.
struct MonitorFixture
{
    explicit MonitorFixture(StatusMonitor::DriverFactory makeDriver)
        : store(std::make_unique<ManuscriptStore>(data.databaseFolder(), &errors, &reminders))
        , monitor(std::make_unique<StatusMonitor>(std::move(makeDriver)))
    {
        monitor->setNotificationCenter(&notices);
    }

    // Adds an active record and answers its id; the record added last is checked first.
    QUuid add(const QString &title, const QString &journalURL,
              ManuscriptStatus status = ManuscriptStatus::underReview,
              const QString &journal = u"Journal of Tests"_s)
    {
        Manuscript m;
        m.title = title;
        m.journal = journal;
        m.journalURL = journalURL;
        m.currentStatus = status;
        // A pinned clock would give every record the same change time.
        Clock::advance(1000);
        store->add(m);
        return m.id;
    }

    const Manuscript &record(const QUuid &id) const { return *store->find(id); }

    TestDataFolder data;
    RecordingErrorReporter errors;
    RecordingReminders reminders;
    std::unique_ptr<ManuscriptStore> store;
    InMemoryNotificationCenter notices{NotificationService::available};
    FakePlatform platform;
    std::unique_ptr<StatusMonitor> monitor;
};

} // namespace quillory::test
