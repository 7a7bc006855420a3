// Saves through the real store in a loop until it is killed: save number `first`, then
// first + 1, and so on, each a different set of records. After each save has returned it prints
// "saved N", so the test that kills it knows which saves were complete.

#include "SaveStates.h"
#include "reminders/ReminderManager.h"
#include "store/ErrorReporter.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Any alert means the store could not read or write: the test must see that, so stop at once.
class FailingErrorReporter final : public quillory::ErrorReporter
{
public:
    void showError(const QString &description) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(description));
        std::fflush(stderr);
        std::_Exit(3);
    }
};

class NoReminders final : public quillory::ReminderScheduling
{
public:
    void reschedule(const QList<quillory::Manuscript> &, const quillory::AppPreferences &) override
    {}
};

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: save_loop_helper DATABASE-FOLDER FIRST-SAVE-NUMBER\n");
        return 2;
    }
    FailingErrorReporter errors;
    NoReminders reminders;
    quillory::ManuscriptStore store(arguments.at(1), &errors, &reminders);
    say("ready");
    for (qint64 number = arguments.at(2).toLongLong();; ++number) {
        store.replaceAll(quillory::test::savedState(number));
        say("saved " + QByteArray::number(number));
    }
}
