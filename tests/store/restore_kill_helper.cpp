// Restores a full backup through the real store and stops for good just before it writes
// PAUSE-AT (a file name in the database folder), saying "paused": the test kills it there,
// half-way through the restore, and looks at what the next start makes of the database.

#include "HelperProgram.h"
#include "backup/BackupArchive.h"
#include "model/Clock.h"
#include "model/FileIO.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <cstdio>

using namespace quillory;
using namespace quillory::test;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: restore_kill_helper DATABASE-FOLDER ARCHIVE PAUSE-AT\n");
        return 2;
    }
    FailingErrorReporter errors;
    NoReminders reminders;
    ManuscriptStore store(arguments.at(1), &errors, &reminders);
    const QString pauseAt = QDir(arguments.at(1)).filePath(arguments.at(3));
    setWriteFaultHookForTesting([&pauseAt](const QString &path) -> std::optional<QString> {
        if (path != pauseAt)
            return std::nullopt;
        say("paused");
        for (;;)
            QThread::sleep(60);
    });
    const Expected<ArchiveRestore> restored =
        BackupArchive::restore(store, arguments.at(2), Clock::now());
    say(restored ? "restored" : restored.errorMessage().toUtf8());
    return 0;
}
