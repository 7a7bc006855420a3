#include "MainMenu.h"

#include "AppDelegate.h"
#include "CalendarCommand.h"
#include "windows/MainViewController.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QKeySequence commandKey(Qt::Key key)
{
    // Qt's Ctrl is the Command key on macOS.
    return QKeySequence(Qt::CTRL | key);
}

QAction *addItem(QMenu *menu, const QString &title, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(title);
    action->setShortcut(shortcut);
    return action;
}

// Quit, New and Preferences answer from every window of the program, not only from the main
// window that holds the menu bar; a sheet on the main window still blocks them.
QAction *addApplicationWideItem(QMenu *menu, const QString &title, const QKeySequence &shortcut)
{
    QAction *action = addItem(menu, title, shortcut);
    action->setShortcutContext(Qt::ApplicationShortcut);
    return action;
}

// Date and number fields keep their text in an inner line edit.
QObject *editTarget(QWidget *focus)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus)) {
        if (auto *inner = spin->findChild<QLineEdit *>()) {
            return inner;
        }
    }
    return focus;
}

void addApplicationMenu(QMenuBar *bar, AppDelegate &delegate)
{
#ifdef Q_OS_MACOS
    // The roles move these items into the application menu, which has no title of its own.
    QMenu *menu = bar->addMenu(QString());
#else
    QMenu *menu = bar->addMenu(u"Quillory"_s);
#endif
    QAction *about = addItem(menu, u"About Quillory"_s);
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, &delegate, &AppDelegate::showAbout);
    menu->addSeparator();
    QAction *quit = addApplicationWideItem(menu, u"Quit Quillory"_s, commandKey(Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, &delegate, &AppDelegate::quit,
                     Qt::QueuedConnection);
}

void addFileMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(u"File"_s);
    QObject::connect(addApplicationWideItem(menu, u"New Manuscript\u2026"_s, commandKey(Qt::Key_N)),
                     &QAction::triggered, &delegate, &AppDelegate::newManuscript);
    menu->addSeparator();
    QObject::connect(addItem(menu, u"Check All Status Pages"_s), &QAction::triggered, &delegate,
                     &AppDelegate::checkAllStatusPages);
    menu->addSeparator();
    QObject::connect(addItem(menu, u"Export Excel\u2026"_s), &QAction::triggered, &delegate,
                     &AppDelegate::exportExcel);
    QObject::connect(addItem(menu, u"Export CSV\u2026"_s), &QAction::triggered, &delegate,
                     &AppDelegate::exportCSV);
    QObject::connect(
        addItem(menu, QCoreApplication::translate("MainMenu", "Export Calendar\u2026")),
        &QAction::triggered, &delegate, [&delegate] { exportCalendar(delegate.store()); });
    menu->addSeparator();
    QObject::connect(addItem(menu, u"Backup Database\u2026"_s), &QAction::triggered, &delegate,
                     &AppDelegate::backup);
    QObject::connect(addItem(menu, u"Restore Database\u2026"_s), &QAction::triggered, &delegate,
                     &AppDelegate::restore);
}

void addEditMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(u"Edit"_s);
    const struct
    {
        const char *title;
        Qt::Key key;
        const char *command;
    } items[] = {{"Undo", Qt::Key_Z, "undo"},
                 {"Cut", Qt::Key_X, "cut"},
                 {"Copy", Qt::Key_C, "copy"},
                 {"Paste", Qt::Key_V, "paste"},
                 {"Select All", Qt::Key_A, "selectAll"}};
    for (const auto &item : items) {
        QAction *action = addItem(menu, QString::fromLatin1(item.title), commandKey(item.key));
        const char *command = item.command;
        QObject::connect(action, &QAction::triggered, action,
                         [command] { sendEditCommand(command); });
    }
    menu->addSeparator();
    // On macOS the role moves the item into the application menu, where settings belong.
    QAction *preferences =
        addApplicationWideItem(menu, u"Preferences\u2026"_s, commandKey(Qt::Key_Comma));
    preferences->setMenuRole(QAction::PreferencesRole);
    QObject::connect(preferences, &QAction::triggered, &delegate, &AppDelegate::showPreferences);
}

// Every command of the main window's command row, for the selected paper. The list's own keys
// (Return, Delete) stay on the list, where they cannot reach a text field.
void addPaperMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(u"Paper"_s);
    using Command = void (MainViewController::*)();
    const auto add = [menu, &delegate](const QString &title, Command command) {
        QObject::connect(addItem(menu, title), &QAction::triggered, &delegate,
                         [&delegate, command] {
                             if (MainViewController *controller = delegate.controller())
                                 (controller->*command)();
                         });
    };
    add(u"Edit\u2026"_s, &MainViewController::editPaper);
    add(u"Update Status\u2026"_s, &MainViewController::updateStatus);
    add(u"Open Journal"_s, &MainViewController::openJournal);
    add(u"Check Status"_s, &MainViewController::checkStatus);
    menu->addSeparator();
    add(u"Resubmit\u2026"_s, &MainViewController::resubmitPaper);
    add(u"Files\u2026"_s, &MainViewController::manageFiles);
    add(u"Submission History"_s, &MainViewController::showHistory);
    menu->addSeparator();
    add(u"Delete\u2026"_s, &MainViewController::deletePaper);
}

} // namespace

QMenuBar *buildMainMenu(AppDelegate &delegate, QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    addApplicationMenu(bar, delegate);
    addFileMenu(bar, delegate);
    addEditMenu(bar, delegate);
    addPaperMenu(bar, delegate);
    return bar;
}

bool sendEditCommand(const char *command)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        return false;
    }
    QObject *target = editTarget(focus);
    const QByteArray signature = QByteArray(command) + "()";
    if (target->metaObject()->indexOfMethod(signature.constData()) < 0) {
        return false;
    }
    return QMetaObject::invokeMethod(target, command);
}

} // namespace quillory
