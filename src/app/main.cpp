#include "AppDelegate.h"
#include "FirstFrameReport.h"
#include "InstanceGuard.h"
#include "NotifyDue.h"
#include "platform/FirstPaint.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QTextStream>
#include <QTimer>

#include <cstring>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

using quillory::InstanceGuard;

namespace {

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
    const QString folder = quillory::AppDelegate::databaseFolderFor(QCoreApplication::arguments());
    if (folder.isEmpty())
        return 2;
    return quillory::notifyDue(folder);
}

} // namespace

int main(int argc, char *argv[])
{
    if (notifyDueRequested(argc, argv))
        return runNotifyDue(argc, argv);
    // No Qt::AA_ShareOpenGLContexts: with it the application object makes a GL context at once,
    // which on X11 loads Mesa and LLVM and costs more than the whole window. The web checker
    // (a plugin, loaded on the first check) composites its pages in software instead, which is
    // plenty for reading a journal's status page or signing in to it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quillory"_s);
    QApplication::setApplicationVersion(QString::fromUtf8(QUILLORY_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(QUILLORY_APP_ID));

    const QString folder = quillory::AppDelegate::databaseFolderFor(QApplication::arguments());
    if (folder.isEmpty()) {
        QTextStream(stderr) << "Usage: quillory [--database FOLDER] [--daily-check]" << Qt::endl;
        return 2;
    }
    auto guard = std::make_unique<InstanceGuard>(folder);
    if (guard->claim() == InstanceGuard::Claim::heldElsewhere) {
        const std::optional<int> exitCode =
            quillory::handOverToRunningProgram(*guard, QApplication::arguments());
        if (exitCode)
            return *exitCode;
    }
    // Unguarded (no runtime folder where a lock can be made) the program still starts.
    if (guard->isHeld())
        guard->listen();

    // The delegate loads the database now, before the event loop and before any window.
    quillory::AppDelegate delegate(QApplication::arguments());
    delegate.adoptInstanceGuard(std::move(guard));
    QTimer::singleShot(0, &delegate, [&delegate] {
        delegate.applicationDidFinishLaunching();
        // Drawing the icon loads the SVG engine; the window manager takes it just as well a
        // moment after the window is on screen.
        quillory::afterFirstPaint(delegate.mainWindow(), [] {
            QApplication::setWindowIcon(QIcon(u":/icons/quillory.svg"_s));
        });
        quillory::reportFirstFrameIfAsked(delegate.mainWindow());
    });
    return QApplication::exec();
}
