#pragma once

#include "NotificationCenter.h"
#include "ShownReminders.h"
#include "model/Manuscript.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include <memory>
#include <optional>

namespace quillory {

class LocalDates;

// What the store needs of the reminders: rebuild every pending reminder from these values.
class ReminderScheduling
{
public:
    virtual ~ReminderScheduling() = default;
    // `manuscripts`: the records that may remind, one per work (earlier submissions of a work
    // are not shown in the main list and must not remind either).
    virtual void reschedule(const QList<Manuscript> &manuscripts,
                            const AppPreferences &preferences) = 0;
    // The database folder the records come from, where the scheduler may keep what it has
    // shown. Schedulers that remember nothing ignore it.
    virtual void setDatabaseFolder(const QString &folder) { Q_UNUSED(folder) }
};

// Keeps one pending follow-up for every active record, shown once for each time its interval
// runs out with the status unchanged. The center's pending requests are rebuilt whole at every
// reschedule; what was already shown is remembered in the database folder across starts, so a
// rebuild or a start does not show it again. Reminders falling due together beyond a few come
// as one summary, so a long-neglected database does not flood the desktop.
class ReminderManager final : public ReminderScheduling
{
public:
    // More reminders than this due at one moment come as one summary.
    static constexpr qsizetype maxSingleReminders = 3;

    // The process-wide instance; until the application installs the desktop's center it posts
    // into an in-memory one.
    static ReminderManager &shared();

    explicit ReminderManager(NotificationCenter *center);
    ~ReminderManager() override;
    ReminderManager(const ReminderManager &) = delete;
    ReminderManager &operator=(const ReminderManager &) = delete;

    NotificationCenter *center() const { return m_center; }
    // Takes over the center's delivery reports; a center left behind reports to nobody.
    void setCenter(NotificationCenter *center);

    void reschedule(const QList<Manuscript> &manuscripts,
                    const AppPreferences &preferences) override;
    // Reads what was shown from the folder's state file; a missing or unreadable one is
    // "nothing shown yet".
    void setDatabaseFolder(const QString &folder) override;

    // What has been shown, per record.
    ShownReminders shownReminders() const;

    // The request for one active record with nothing of it shown yet, as of `now`; pure, so
    // it can be checked directly.
    static NotificationRequest reminderRequest(const Manuscript &manuscript,
                                               qint64 defaultReminderDays, const QDateTime &now);
    // The same, with the local dates of one pass over many records.
    static NotificationRequest reminderRequest(const Manuscript &manuscript,
                                               qint64 defaultReminderDays, const QDateTime &now,
                                               LocalDates &dates);

    // One reminder to come, with what it stands for once it is shown.
    struct FollowUp
    {
        QUuid id;
        QString title;
        ShownReminder shows;
        NotificationRequest request;
    };
    // The next reminder of an active record: the latest due moment that has come and was not
    // shown (`lastShown`, of the same status date, is the latest that was), otherwise the next
    // one to come; none when the calendar reaches no further.
    static std::optional<FollowUp> nextFollowUp(const Manuscript &manuscript,
                                                qint64 defaultReminderDays, const QDateTime &now,
                                                const std::optional<ShownReminder> &lastShown,
                                                LocalDates &dates);

    // Whether a follow-up of the record has come due as of `now`: it is active and its status
    // has stood for a whole reminder interval, whether or not the reminder was shown.
    static bool followUpDue(const Manuscript &manuscript, qint64 defaultReminderDays,
                            const QDateTime &now, LocalDates &dates);

private:
    struct Posting
    {
        NotificationRequest request;
        QList<FollowUp> covers;
    };
    static QList<Posting> grouped(const QList<FollowUp> &followUps);
    static NotificationRequest summaryRequest(const QList<FollowUp> &followUps);

    void post(const QList<Manuscript> &manuscripts, qint64 defaultReminderDays);
    void rememberSeries(const QList<Manuscript> &manuscripts);
    void delivered(const NotificationRequest &request);
    void installDeliveryHandler();

    NotificationCenter *m_center = nullptr;
    // Callbacks from the center hold this weakly: a scheduler gone by then adds nothing.
    std::shared_ptr<ReminderManager *> m_self;
    // Guards what follows: the center may answer and deliver on its own thread.
    mutable QMutex m_mutex;
    QString m_statePath;
    ShownReminders m_shown;
    // The status date of every active record of the last reschedule, by identifier.
    QHash<QUuid, QDateTime> m_series;
    // What each pending request stands for, by identifier, until it is delivered.
    QHash<QString, QList<FollowUp>> m_pendingCovers;
};

} // namespace quillory
