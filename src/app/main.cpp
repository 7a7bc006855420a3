#include "AppDelegate.h"
#include "DailyCheckScheduler.h"
#include "InstanceGuard.h"
#include "NotifyDue.h"
#include "store/ManuscriptStore.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using quillory::InstanceGuard;

// Another start already has the database open. Like every start this one removes the legacy
// agent; the daily check then quits, any other start hands over to the running program, which
// shows its window. Returns the exit code, or none when the folder has become free since.
std::optional<int> handOver(InstanceGuard &guard, const QStringList &arguments)
{
    quillory::DailyCheckScheduler::shared().uninstall();
    if (arguments.contains(u"--daily-check"_s))
        return 0;
    if (guard.activateRunningInstance())
        return 0;
    // No answer: the holder may have been a daily check that has quit meanwhile.
    if (guard.claim() != InstanceGuard::Claim::heldElsewhere)
        return std::nullopt;
    QTextStream(stderr) << "Quillory is already running with this database, but did not answer."
                        << Qt::endl;
    return 1;
}

// Started by the user's service manager, with no display to open a window on: only the core
// application runs, and nothing of the windows.
bool notifyDueRequested(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--notify-due") == 0)
            return true;
    }
    return false;
}

int runNotifyDue(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"Quillory"_s);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(QUILLORY_VERSION));
    return quillory::notifyDue(quillory::ManuscriptStore::defaultDatabaseFolder());
}

} // namespace

int main(int argc, char *argv[])
{
    if (notifyDueRequested(argc, argv))
        return runNotifyDue(argc, argv);
    // The journal status monitor's web engine shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quillory"_s);
    QApplication::setApplicationVersion(QString::fromUtf8(QUILLORY_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(QUILLORY_APP_ID));
    QApplication::setWindowIcon(QIcon(u":/icons/quillory.svg"_s));

    InstanceGuard guard(quillory::ManuscriptStore::defaultDatabaseFolder());
    if (guard.claim() == InstanceGuard::Claim::heldElsewhere) {
        if (const std::optional<int> exitCode = handOver(guard, QApplication::arguments()))
            return *exitCode;
    }
    // Unguarded (a folder where no lock can be made) the program still starts: its saves
    // will fail and say so.
    if (guard.isHeld())
        guard.listen();

    // The delegate loads the database now, before the event loop and before any window.
    quillory::AppDelegate delegate(QApplication::arguments());
    QObject::connect(&guard, &InstanceGuard::activationRequested, &delegate,
                     &quillory::AppDelegate::bringToFront);
    QTimer::singleShot(0, &delegate, &quillory::AppDelegate::applicationDidFinishLaunching);
    return QApplication::exec();
}
