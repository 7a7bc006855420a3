#include "App.h"
#include "CommandLine.h"
#include "FirstFrameReport.h"
#include "InstanceGuard.h"
#include "NotifyDue.h"
#include "Translations.h"
#include "mail/ReadMailCommand.h"
#include "platform/FirstPaint.h"
#include "platform/Platform.h"
#include "platform/StandardErrorAlertPresenter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QMainWindow>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

using quillory::CommandLine;
using quillory::InstanceGuard;

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// "--help" and "--version" are answered before the application object exists, so they need no
// display and touch neither the lock nor the database folder.
std::optional<int> answerWithoutStarting(const QStringList &arguments)
{
    switch (CommandLine::requestFor(arguments)) {
    case CommandLine::Request::help:
        QTextStream(stdout) << CommandLine::helpText() << Qt::flush;
        return 0;
    case CommandLine::Request::version:
        QTextStream(stdout) << CommandLine::versionText() << Qt::flush;
        return 0;
    case CommandLine::Request::run:
    case CommandLine::Request::usageError:
        // A usage error is told once the toolkit has taken its own switches ("-platform").
        break;
    }
    return std::nullopt;
}

// Every run names itself so that its settings and folders are found, and speaks the user's
// language from its first message on, a usage error included, with or without windows.
void prepareApplication()
{
    QCoreApplication::setApplicationName(u"Quillory"_s);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(QUILLORY_VERSION));
    quillory::installTranslations(QLocale::system(), quillory::translationFolders());
}

bool refuseUnknownSwitches(const QStringList &arguments)
{
    if (CommandLine::requestFor(arguments) != CommandLine::Request::usageError)
        return false;
    QTextStream(stderr) << CommandLine::usageText() << Qt::flush;
    return true;
}

// Started by the user's service manager, with no display to open a window on: only the core
// application runs, and nothing of the windows.
int runNotifyDue(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    prepareApplication();
    if (refuseUnknownSwitches(QCoreApplication::arguments()))
        return 2;
    const QString folder = quillory::App::databaseFolderFor(QCoreApplication::arguments());
    if (folder.isEmpty())
        return 2;
    return quillory::notifyDue(folder);
}

// For scripts: reads letters and prints proposals on the core application alone, without the
// instance lock, so that a running program neither blocks it nor is disturbed.
int runReadMail(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    prepareApplication();
    if (refuseUnknownSwitches(QCoreApplication::arguments()))
        return 2;
    const QString folder = quillory::App::databaseFolderFor(QCoreApplication::arguments());
    if (folder.isEmpty())
        return 2;
    QTextStream out(stdout);
    QTextStream errors(stderr);
    return quillory::readMailCommand(CommandLine::readMailPaths(QCoreApplication::arguments()),
                                     folder, out, errors);
}

// Every window measures text before its first frame, and the toolkit reads the font
// configuration at exit even in a start that drew none. Filled here, the font database takes
// time the start would otherwise spend waiting for the record file.
void fillFontDatabase()
{
    static_cast<void>(QFontDatabase::families());
}

// Whether the window toolkit has a display to open: one named in the environment, or a
// platform chosen by hand, which is taken as it is. Without either (a start by a service
// manager, or over a plain remote shell) the toolkit would abort the program at once.
bool displayNamed(const QStringList &arguments)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || arguments.contains(u"-platform"_s);
#else
    Q_UNUSED(arguments);
    return true;
#endif
}

// A daily check shows no window: without a display it runs on the core application alone.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[], bool windowless)
{
    if (windowless)
        return std::make_unique<QCoreApplication>(argc, argv);
    auto app = std::make_unique<QApplication>(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(QUILLORY_APP_ID));
    return app;
}

// Taken by the store only if the folder is the one the application's own arguments name, once
// the toolkit has taken its switches.
quillory::RecordFileReadAhead readRecordsAhead(const QStringList &arguments)
{
    const QString folder = quillory::App::databaseFolderFor(arguments);
    return folder.isEmpty() ? quillory::RecordFileReadAhead()
                            : quillory::RecordFileReadAhead(folder);
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = argumentsOf(argc, argv);
    if (const std::optional<int> exitCode = answerWithoutStarting(arguments))
        return *exitCode;
    if (arguments.contains(CommandLine::notifyDueSwitch()))
        return runNotifyDue(argc, argv);
    if (arguments.contains(CommandLine::readMailSwitch()))
        return runReadMail(argc, argv);
    const bool windowless =
        arguments.contains(CommandLine::dailyCheckSwitch()) && !displayNamed(arguments);
    // No Qt::AA_ShareOpenGLContexts: with it the application object makes a GL context at once,
    // which on X11 loads Mesa and LLVM and costs more than the whole window. The web checker (a
    // plugin, loaded on the first check) has the engine make its shared context then.
    // The record file is read on a thread of its own meanwhile: the application object takes
    // some 50 ms to connect to the display and load its platform plug-in.
    quillory::RecordFileReadAhead readAhead = readRecordsAhead(arguments);
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv, windowless);
    prepareApplication();
    // What a windowless run would show in an alert, such as a database it could not read.
    quillory::StandardErrorAlertPresenter alertsOnStandardError;
    if (windowless)
        quillory::Platform::setAlerts(&alertsOnStandardError);

    if (refuseUnknownSwitches(QCoreApplication::arguments()))
        return 2;
    const QString folder = quillory::App::databaseFolderFor(QCoreApplication::arguments());
    if (folder.isEmpty())
        return 2;
    auto guard = std::make_unique<InstanceGuard>(folder);
    if (guard->claim() == InstanceGuard::Claim::heldElsewhere) {
        const std::optional<int> exitCode =
            quillory::handOverToRunningProgram(*guard, QCoreApplication::arguments());
        if (exitCode)
            return *exitCode;
    }
    // Unguarded (no runtime folder where a lock can be made) the program still starts.
    if (guard->isHeld())
        guard->listen();

    if (!windowless)
        fillFontDatabase();
    // The program loads the database now, before the event loop and before any window.
    quillory::App program(QCoreApplication::arguments(), nullptr, nullptr, std::move(readAhead));
    program.adoptInstanceGuard(std::move(guard));
    QTimer::singleShot(0, &program, [&program] {
        program.start();
        // Drawing the icon loads the SVG engine; the window manager takes it just as well a
        // moment after the window is on screen.
        quillory::afterFirstPaint(program.mainWindow(), [] {
            QApplication::setWindowIcon(QIcon(u":/icons/quillory.svg"_s));
        });
        quillory::reportFirstFrameIfAsked(program.mainWindow());
    });
    return QCoreApplication::exec();
}
