#pragma once

// What the store's helper programs share: they run a store in a child process of a test and
// report on standard output, line by line.

#include "reminders/ReminderManager.h"
#include "store/ErrorReporter.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace quillory::test {

inline void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Any alert means the store could not read or write: the test must see that, so stop at once.
class FailingErrorReporter : public ErrorReporter
{
public:
    void showError(const QString &description) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(description));
        std::fflush(stderr);
        std::_Exit(3);
    }
};

class NoReminders final : public ReminderScheduling
{
public:
    void reschedule(const QList<Manuscript> &, const AppPreferences &) override {}
};

} // namespace quillory::test
