// Saves through the real store in a loop until it is killed: save number `first`, then
// first + 1, and so on, each a different set of records. After each save has returned it prints
// "saved N", so the test that kills it knows which saves were complete.

#include "HelperProgram.h"
#include "SaveStates.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace quillory::test;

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
