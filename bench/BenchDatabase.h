#pragma once

#include "model/Manuscript.h"
#include "reminders/InMemoryNotificationCenter.h"
#include "reminders/ReminderManager.h"
#include "store/ErrorReporter.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace quillory::bench {

// The generated records of one size, made once per process.
const QList<Manuscript> &recordsOfSize(int count);

// A database folder holding "manuscripts.json" of `count` generated records, written once per
// process into a temporary folder removed at exit.
QString databaseOfSize(int count);

// "Now" for every benchmark: the generated records are all dated before it.
QDateTime benchNow();

// Collects what the store would show, so a failed save ends the benchmark instead of passing
// unnoticed.
class CollectingErrors final : public ErrorReporter
{
public:
    void showError(const QString &description) override { last = description; }
    QString last;
};

// Reschedules nothing: for measuring the store without its reminders.
class NoReminders final : public ReminderScheduling
{
public:
    void reschedule(const QList<Manuscript> &, const AppPreferences &) override {}
};

// The reminders as the program runs them, into an in-memory center the user has allowed.
class InMemoryReminders
{
public:
    InMemoryReminders() : m_center(NotificationService::available), m_manager(&m_center) {}
    ReminderScheduling *scheduling() { return &m_manager; }
    InMemoryNotificationCenter &center() { return m_center; }

private:
    InMemoryNotificationCenter m_center;
    ReminderManager m_manager;
};

} // namespace quillory::bench
