#pragma once

#include "NotificationCenter.h"
#include "model/Manuscript.h"

#include <QList>

#include <memory>

namespace quillory {

class LocalDates;

// What the store needs of the reminders: rebuild every pending reminder from these values.
class ReminderScheduling
{
public:
    virtual ~ReminderScheduling() = default;
    virtual void reschedule(const QList<Manuscript> &manuscripts,
                            const AppPreferences &preferences) = 0;
};

// Keeps exactly one pending follow-up notification per active record. It holds no schedule of
// its own: the center's pending requests are the state, and each reschedule replaces them all.
class ReminderManager final : public ReminderScheduling
{
public:
    // The process-wide instance; until the application installs the desktop's center it posts
    // into an in-memory one.
    static ReminderManager &shared();

    explicit ReminderManager(NotificationCenter *center);
    ~ReminderManager() override;
    ReminderManager(const ReminderManager &) = delete;
    ReminderManager &operator=(const ReminderManager &) = delete;

    NotificationCenter *center() const { return m_center; }
    void setCenter(NotificationCenter *center);

    void reschedule(const QList<Manuscript> &manuscripts,
                    const AppPreferences &preferences) override;
    void requestPermission(std::function<void(bool granted)> completion);

    // The request for one active record as of `now`; pure, so it can be checked directly.
    static NotificationRequest reminderRequest(const Manuscript &manuscript,
                                               qint64 defaultReminderDays, const QDateTime &now);
    // The same, with the local dates of one pass over many records.
    static NotificationRequest reminderRequest(const Manuscript &manuscript,
                                               qint64 defaultReminderDays, const QDateTime &now,
                                               LocalDates &dates);

private:
    NotificationCenter *m_center = nullptr;
    // Callbacks from the center hold this weakly: a scheduler gone by then adds nothing.
    std::shared_ptr<ReminderManager *> m_self;
};

} // namespace quillory
