// quillory-screenshot MAIN.png [ABOUT.png]: starts Quillory exactly as the application does,
// against the database of the current environment, and saves pictures of its main window (and
// of the About window) once the list is filled.

#include "app/AppDelegate.h"
#include "windows/AboutWindowController.h"
#include "windows/MainViewController.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

namespace {

bool save(QWidget *window, const QString &path)
{
    const bool saved = window->grab().save(path);
    if (!saved) {
        QTextStream(stderr) << "could not save " << path << Qt::endl;
    }
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillory.svg")));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        QTextStream(stderr) << "usage: quillory-screenshot MAIN.png [ABOUT.png]" << Qt::endl;
        return 2;
    }
    quillory::AppDelegate delegate({arguments.at(0)});
    int status = 1;
    QTimer::singleShot(0, &delegate, [&] {
        delegate.applicationDidFinishLaunching();
        // A selected row shows how the list looks in use.
        delegate.controller()->table()->selectRow(1);
        // Let the window lay out and paint before taking its picture.
        QTimer::singleShot(1500, &delegate, [&] {
            bool saved = save(delegate.mainWindow(), arguments.at(1));
            if (arguments.size() == 3) {
                delegate.showAbout();
                QApplication::processEvents();
                saved = save(delegate.aboutWindowController()->window(), arguments.at(2)) && saved;
            }
            status = saved ? 0 : 1;
            QApplication::quit();
        });
    });
    QApplication::exec();
    return status;
}
