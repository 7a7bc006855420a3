#include "MainMenu.h"

#include "AppDelegate.h"
#include "CalendarCommand.h"
#include "windows/MainView.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QShortcut>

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
QAction *addCommandItem(QMenu *menu, AppDelegate &delegate, const QString &title,
                        void (MainView::*command)())
{
    QAction *item = addItem(menu, title);
    QObject::connect(item, &QAction::triggered, &delegate, [&delegate, command] {
        if (MainView *controller = delegate.controller())
            (controller->*command)();
    });
    return item;
}

void addApplicationMenu(QMenuBar *bar, AppDelegate &delegate)
{
#ifdef Q_OS_MACOS
    // The roles move these items into the application menu, which has no title of its own.
    QMenu *menu = bar->addMenu(QString());
#else
    QMenu *menu = bar->addMenu(Texts::tr("&Quillory"));
#endif
    QAction *about = addItem(menu, Texts::tr("&About Quillory"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, &delegate, &AppDelegate::showAbout);
    menu->addSeparator();
    QAction *quit =
        addApplicationWideItem(menu, Texts::tr("&Quit Quillory"), commandKey(Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, &delegate, &AppDelegate::quit,
                     Qt::QueuedConnection);
}

// The whole folder in one archive, and the way back to a snapshot.
void addFileBackupItems(QMenu *menu, AppDelegate &delegate)
{
    addCommandItem(menu, delegate, Texts::tr("Back Up &Everything\u2026"),
                   &MainView::backupEverything);
    addCommandItem(menu, delegate, Texts::tr("Restore from Sna&pshot\u2026"),
                   &MainView::restoreFromSnapshot);
}

void addFileMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(Texts::tr("&File"));
    QObject::connect(
        addApplicationWideItem(menu, Texts::tr("&New Manuscript\u2026"), commandKey(Qt::Key_N)),
        &QAction::triggered, &delegate, &AppDelegate::newManuscript);
    menu->addSeparator();
    QObject::connect(addItem(menu, Texts::tr("Check &All Status Pages")), &QAction::triggered,
                     &delegate, &AppDelegate::checkAllStatusPages);
    menu->addSeparator();
    addCommandItem(menu, delegate, Texts::tr("&Import\u2026"), &MainView::importSpreadsheet);
    QObject::connect(addItem(menu, Texts::tr("E&xport Excel\u2026")), &QAction::triggered,
                     &delegate, &AppDelegate::exportExcel);
    QObject::connect(addItem(menu, Texts::tr("Export &CSV\u2026")), &QAction::triggered, &delegate,
                     &AppDelegate::exportCSV);
    QObject::connect(addItem(menu, Texts::tr("In&sights"), commandKey(Qt::Key_I)),
                     &QAction::triggered, &delegate, &AppDelegate::showInsights);
    QObject::connect(addItem(menu, Texts::tr("Export Ca&lendar\u2026")), &QAction::triggered,
                     &delegate, [&delegate] { exportCalendar(delegate.store()); });
    menu->addSeparator();
    QObject::connect(addItem(menu, Texts::tr("&Back Up Records Only (JSON)\u2026")),
                     &QAction::triggered, &delegate, &AppDelegate::backup);
    QObject::connect(addItem(menu, Texts::tr("&Restore Database\u2026")), &QAction::triggered,
                     &delegate, &AppDelegate::restore);
    addFileBackupItems(menu, delegate);
}

void addEditMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(Texts::tr("&Edit"));
    const struct
    {
        const char *title;
        Qt::Key key;
        const char *command;
    } items[] = {{QT_TRANSLATE_NOOP("MainMenu", "&Undo"), Qt::Key_Z, "undo"},
                 {QT_TRANSLATE_NOOP("MainMenu", "Cu&t"), Qt::Key_X, "cut"},
                 {QT_TRANSLATE_NOOP("MainMenu", "&Copy"), Qt::Key_C, "copy"},
                 {QT_TRANSLATE_NOOP("MainMenu", "&Paste"), Qt::Key_V, "paste"},
                 {QT_TRANSLATE_NOOP("MainMenu", "Select &All"), Qt::Key_A, "selectAll"}};
    for (const auto &item : items) {
        QAction *action = addItem(menu, Texts::tr(item.title), commandKey(item.key));
        const char *command = item.command;
        QObject::connect(action, &QAction::triggered, action,
                         [command] { sendEditCommand(command); });
    }
    menu->addSeparator();
    // On macOS the role moves the item into the application menu, where settings belong.
    QAction *preferences =
        addApplicationWideItem(menu, Texts::tr("Pr&eferences\u2026"), commandKey(Qt::Key_Comma));
    preferences->setMenuRole(QAction::PreferencesRole);
    QObject::connect(preferences, &QAction::triggered, &delegate, &AppDelegate::showPreferences);
}

// Every command of the main window's command row, for the selected paper. The list's own keys
// (Return, Delete) stay on the list, where they cannot reach a text field.
void addPaperMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(Texts::tr("&Paper"));
    const struct
    {
        QString title;
        MainCommand rule;
        void (MainView::*command)();
        bool separatorAfter;
    } items[] = {
        {Texts::tr("&Edit\u2026"), MainCommand::edit, &MainView::editPaper, false},
        {Texts::tr("&Update Status\u2026"), MainCommand::updateStatus, &MainView::updateStatus,
         false},
        {Texts::tr("&Open Journal"), MainCommand::openJournal, &MainView::openJournal, false},
        {Texts::tr("&Check Status"), MainCommand::checkStatus, &MainView::checkStatus, true},
        {Texts::tr("&Resubmit\u2026"), MainCommand::resubmit, &MainView::resubmitPaper, false},
        {Texts::tr("&Files\u2026"), MainCommand::files, &MainView::manageFiles, false},
        {Texts::tr("Submission &History"), MainCommand::history, &MainView::showHistory, true},
        {Texts::tr("&Delete\u2026"), MainCommand::remove, &MainView::deletePaper, false},
    };
    QList<std::pair<QAction *, MainCommand>> rules;
    for (const auto &item : items) {
        rules.append({addCommandItem(menu, delegate, item.title, item.command), item.rule});
        if (item.separatorAfter)
            menu->addSeparator();
    }
    // The items follow the same rules as the buttons of the command row.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&delegate, rules] {
        const MainView *controller = delegate.controller();
        for (const auto &[action, rule] : rules)
            action->setEnabled(controller && controller->canRun(rule));
    });
}

// F10 opens the first menu, as on the other desktops' menu bars.
void addMenuBarKey(QMenuBar *bar)
{
#ifndef Q_OS_MACOS
    auto *key = new QShortcut(QKeySequence(Qt::Key_F10), bar);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().front());
    });
#else
    Q_UNUSED(bar);
#endif
}

} // namespace

QMenuBar *buildMainMenu(AppDelegate &delegate, QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    addApplicationMenu(bar, delegate);
    addFileMenu(bar, delegate);
    addEditMenu(bar, delegate);
    addPaperMenu(bar, delegate);
    addMenuBarKey(bar);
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
