#include "MainMenu.h"

#include "AppDelegate.h"
#include "CalendarCommand.h"
#include "windows/MainViewController.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(MainMenu)
};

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

// An item that runs a command of the main window's controller, when there is one.
void addCommandItem(QMenu *menu, AppDelegate &delegate, const QString &title,
                    void (MainViewController::*command)())
{
    QObject::connect(addItem(menu, title), &QAction::triggered, &delegate, [&delegate, command] {
        if (MainViewController *controller = delegate.controller())
            (controller->*command)();
    });
}

void addApplicationMenu(QMenuBar *bar, AppDelegate &delegate)
{
#ifdef Q_OS_MACOS
    // The roles move these items into the application menu, which has no title of its own.
    QMenu *menu = bar->addMenu(QString());
#else
    QMenu *menu = bar->addMenu(Texts::tr("Quillory"));
#endif
    QAction *about = addItem(menu, Texts::tr("About Quillory"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, &delegate, &AppDelegate::showAbout);
    menu->addSeparator();
    QAction *quit = addApplicationWideItem(menu, Texts::tr("Quit Quillory"), commandKey(Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, &delegate, &AppDelegate::quit,
                     Qt::QueuedConnection);
}

// The whole folder in one archive, and the way back to a snapshot.
void addFileBackupItems(QMenu *menu, AppDelegate &delegate)
{
    addCommandItem(menu, delegate, Texts::tr("Back Up Everything\u2026"),
                   &MainViewController::backupEverything);
    addCommandItem(menu, delegate, Texts::tr("Restore from Snapshot\u2026"),
                   &MainViewController::restoreFromSnapshot);
}

void addFileMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(Texts::tr("File"));
    QObject::connect(
        addApplicationWideItem(menu, Texts::tr("New Manuscript\u2026"), commandKey(Qt::Key_N)),
        &QAction::triggered, &delegate, &AppDelegate::newManuscript);
    menu->addSeparator();
    QObject::connect(addItem(menu, Texts::tr("Check All Status Pages")), &QAction::triggered,
                     &delegate, &AppDelegate::checkAllStatusPages);
    menu->addSeparator();
    addCommandItem(menu, delegate, Texts::tr("Import\u2026"),
                   &MainViewController::importSpreadsheet);
    QObject::connect(addItem(menu, Texts::tr("Export Excel\u2026")), &QAction::triggered, &delegate,
                     &AppDelegate::exportExcel);
    QObject::connect(addItem(menu, Texts::tr("Export CSV\u2026")), &QAction::triggered, &delegate,
                     &AppDelegate::exportCSV);
    QObject::connect(addItem(menu, Texts::tr("Insights"), commandKey(Qt::Key_I)),
                     &QAction::triggered, &delegate, &AppDelegate::showInsights);
    QObject::connect(addItem(menu, Texts::tr("Export Calendar\u2026")), &QAction::triggered,
                     &delegate, [&delegate] { exportCalendar(delegate.store()); });
    menu->addSeparator();
    QObject::connect(addItem(menu, Texts::tr("Backup Database\u2026")), &QAction::triggered,
                     &delegate, &AppDelegate::backup);
    QObject::connect(addItem(menu, Texts::tr("Restore Database\u2026")), &QAction::triggered,
                     &delegate, &AppDelegate::restore);
    addFileBackupItems(menu, delegate);
}

void addEditMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(Texts::tr("Edit"));
    const struct
    {
        const char *title;
        Qt::Key key;
        const char *command;
    } items[] = {{QT_TRANSLATE_NOOP("MainMenu", "Undo"), Qt::Key_Z, "undo"},
                 {QT_TRANSLATE_NOOP("MainMenu", "Cut"), Qt::Key_X, "cut"},
                 {QT_TRANSLATE_NOOP("MainMenu", "Copy"), Qt::Key_C, "copy"},
                 {QT_TRANSLATE_NOOP("MainMenu", "Paste"), Qt::Key_V, "paste"},
                 {QT_TRANSLATE_NOOP("MainMenu", "Select All"), Qt::Key_A, "selectAll"}};
    for (const auto &item : items) {
        QAction *action = addItem(menu, Texts::tr(item.title), commandKey(item.key));
        const char *command = item.command;
        QObject::connect(action, &QAction::triggered, action,
                         [command] { sendEditCommand(command); });
    }
    menu->addSeparator();
    // On macOS the role moves the item into the application menu, where settings belong.
    QAction *preferences =
        addApplicationWideItem(menu, Texts::tr("Preferences\u2026"), commandKey(Qt::Key_Comma));
    preferences->setMenuRole(QAction::PreferencesRole);
    QObject::connect(preferences, &QAction::triggered, &delegate, &AppDelegate::showPreferences);
}

// Every command of the main window's command row, for the selected paper. The list's own keys
// (Return, Delete) stay on the list, where they cannot reach a text field.
void addPaperMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(Texts::tr("Paper"));
    const auto add = [menu, &delegate](const QString &title, auto command) {
        addCommandItem(menu, delegate, title, command);
    };
    add(Texts::tr("Edit\u2026"), &MainViewController::editPaper);
    add(Texts::tr("Update Status\u2026"), &MainViewController::updateStatus);
    add(Texts::tr("Open Journal"), &MainViewController::openJournal);
    add(Texts::tr("Check Status"), &MainViewController::checkStatus);
    menu->addSeparator();
    add(Texts::tr("Resubmit\u2026"), &MainViewController::resubmitPaper);
    add(Texts::tr("Files\u2026"), &MainViewController::manageFiles);
    add(Texts::tr("Submission History"), &MainViewController::showHistory);
    menu->addSeparator();
    add(Texts::tr("Delete\u2026"), &MainViewController::deletePaper);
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
