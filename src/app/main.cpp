#include "AppDelegate.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    // The journal status monitor's web engine shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLORY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLORY_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillory.svg")));

    // The delegate loads the database now, before the event loop and before any window.
    quillory::AppDelegate delegate(QApplication::arguments());
    QTimer::singleShot(0, &delegate, &quillory::AppDelegate::applicationDidFinishLaunching);
    return QApplication::exec();
}
