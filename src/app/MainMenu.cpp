#include "MainMenu.h"

#include "App.h"
#include "CalendarCommand.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QShortcut>

#include <algorithm>
#include <functional>
#include <utility>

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

// An item that runs a command of the main view, when there is one.
QAction *addCommandItem(QMenu *menu, App &app, const QString &title, void (MainView::*command)())
{
    QAction *item = addItem(menu, title);
    QObject::connect(item, &QAction::triggered, &app, [&app, command] {
        if (MainView *view = app.mainView())
            (view->*command)();
    });
    return item;
}

void addApplicationMenu(QMenuBar *bar, App &app)
{
#ifdef Q_OS_MACOS
    // The roles move these items into the application menu, which has no title of its own.
    QMenu *menu = bar->addMenu(QString());
#else
    QMenu *menu = bar->addMenu(Texts::tr("&Quillory"));
#endif
    QAction *about = addItem(menu, Texts::tr("&About Quillory"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, &app, &App::showAbout);
    menu->addSeparator();
    QAction *quit =
        addApplicationWideItem(menu, Texts::tr("&Quit Quillory"), commandKey(Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, &app, &App::quit, Qt::QueuedConnection);
}

// The whole folder in one archive, and the way back to a snapshot.
void addFileBackupItems(QMenu *menu, App &app)
{
    addCommandItem(menu, app, Texts::tr("Back Up &Everything\u2026"), &MainView::backupEverything);
    addCommandItem(menu, app, Texts::tr("Restore from Sna&pshot\u2026"),
                   &MainView::restoreFromSnapshot);
}

// The main view's own action with its rule. The view is replaced with the database folder, so
// the item asks the present one as the menu opens.
void addReadMailItem(QMenu *menu, App &app)
{
    QAction *item = addItem(menu, MainActions::readDecisionMailTitle());
    QObject::connect(menu, &QMenu::aboutToShow, item, [item, &app] {
        const MainView *view = app.mainView();
        item->setEnabled(view && view->commands().readDecisionMail()->isEnabled());
    });
    QObject::connect(item, &QAction::triggered, &app, [&app] {
        if (MainView *view = app.mainView())
            view->commands().readDecisionMail()->trigger();
    });
}

void addFileMenu(QMenuBar *bar, App &app)
{
    QMenu *menu = bar->addMenu(Texts::tr("&File"));
    QObject::connect(
        addApplicationWideItem(menu, Texts::tr("&New Manuscript\u2026"), commandKey(Qt::Key_N)),
        &QAction::triggered, &app, &App::newManuscript);
    menu->addSeparator();
    QObject::connect(addItem(menu, Texts::tr("Check &All Status Pages")), &QAction::triggered, &app,
                     &App::checkAllStatusPages);
    menu->addSeparator();
    addCommandItem(menu, app, Texts::tr("&Import\u2026"), &MainView::importSpreadsheet);
    addReadMailItem(menu, app);
    QObject::connect(addItem(menu, Texts::tr("E&xport Excel\u2026")), &QAction::triggered, &app,
                     &App::exportExcel);
    QObject::connect(addItem(menu, Texts::tr("Export &CSV\u2026")), &QAction::triggered, &app,
                     &App::exportCSV);
    QObject::connect(addItem(menu, Texts::tr("In&sights"), commandKey(Qt::Key_I)),
                     &QAction::triggered, &app, &App::showInsights);
    QObject::connect(addItem(menu, Texts::tr("Export Ca&lendar\u2026")), &QAction::triggered, &app,
                     [&app] { exportCalendar(app.store()); });
    QObject::connect(addItem(menu, Texts::tr("Open Lab &View\u2026")), &QAction::triggered, &app,
                     &App::showLabView);
    menu->addSeparator();
    QObject::connect(addItem(menu, Texts::tr("&Back Up Records Only (JSON)\u2026")),
                     &QAction::triggered, &app, &App::backup);
    QObject::connect(addItem(menu, Texts::tr("&Restore Database\u2026")), &QAction::triggered, &app,
                     &App::restore);
    addFileBackupItems(menu, app);
}

// Follows the menu bar into its window, where the main view is by then, and shows that view's
// actions in `menu` there.
class BarPlacement final : public QObject
{
public:
    BarPlacement(QMenu *menu, std::function<void()> showViewItems)
        : QObject(menu), m_showViewItems(std::move(showViewItems))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange)
            m_showViewItems();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_showViewItems;
};

// The main view's Undo and Redo lead the Edit menu, above the first separator. Each view has
// the steps of its own database, so the items are the present view's.
void showViewUndoItems(QMenu *menu, const App &app)
{
    const MainView *view = app.mainView();
    const QList<QAction *> items = view ? view->commands().editMenuItems() : QList<QAction *>();
    const QList<QAction *> actions = menu->actions();
    const auto separator = std::find_if(actions.cbegin(), actions.cend(),
                                        [](const QAction *item) { return item->isSeparator(); });
    const QList<QAction *> shown(actions.cbegin(), separator);
    if (shown == items)
        return;
    for (QAction *item : shown)
        menu->removeAction(item);
    menu->insertActions(separator == actions.cend() ? nullptr : *separator, items);
}

void addEditMenu(QMenuBar *bar, App &app)
{
    QMenu *menu = bar->addMenu(Texts::tr("&Edit"));
    menu->addSeparator();
    showViewUndoItems(menu, app);
    bar->installEventFilter(new BarPlacement(menu, [menu, &app] { showViewUndoItems(menu, app); }));
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, &app] { showViewUndoItems(menu, app); });
    const struct
    {
        const char *title;
        Qt::Key key;
        const char *command;
    } items[] = {{QT_TRANSLATE_NOOP("MainMenu", "Cu&t"), Qt::Key_X, "cut"},
                 {QT_TRANSLATE_NOOP("MainMenu", "&Copy"), Qt::Key_C, "copy"},
                 {QT_TRANSLATE_NOOP("MainMenu", "&Paste"), Qt::Key_V, "paste"},
                 {QT_TRANSLATE_NOOP("MainMenu", "Select &All"), Qt::Key_A, "selectAll"}};
    for (const auto &item : items) {
        QAction *action = addItem(menu, Texts::tr(item.title), commandKey(item.key));
        const char *command = item.command;
        QObject::connect(action, &QAction::triggered, action,
                         [command] { sendEditCommand(command); });
    }
    // A letter on the clipboard, for the decision it holds; Shift keeps it apart from Paste.
    addCommandItem(menu, app, Texts::tr("Paste E-&mail"), &MainView::pasteDecisionMail)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    menu->addSeparator();
    // On macOS the role moves the item into the application menu, where settings belong.
    QAction *preferences =
        addApplicationWideItem(menu, Texts::tr("Pr&eferences\u2026"), commandKey(Qt::Key_Comma));
    preferences->setMenuRole(QAction::PreferencesRole);
    QObject::connect(preferences, &QAction::triggered, &app, &App::showPreferences);
}

// Shows the main view's own actions for the selected paper, with their state. The view comes
// after the menu bar and is replaced with the database folder, so the menu takes up the
// present view's actions once the bar is in its window and again each time it opens.
void showViewCommands(QMenu *menu, const App &app)
{
    const MainView *view = app.mainView();
    const QList<QAction *> items = view ? view->commands().paperMenuItems() : QList<QAction *>();
    QList<QAction *> commands = items;
    commands.removeAll(nullptr);
    QList<QAction *> shown = menu->actions();
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [](const QAction *item) { return item->isSeparator(); }),
                shown.end());
    if (shown == commands)
        return;
    menu->clear();
    for (QAction *item : items) {
        if (item)
            menu->addAction(item);
        else
            menu->addSeparator();
    }
}

// Every command of the main window's command row, for the selected paper. The list's own keys
// (Return, Delete) stay on the list, where they cannot reach a text field.
void addPaperMenu(QMenuBar *bar, App &app)
{
    QMenu *menu = bar->addMenu(Texts::tr("&Paper"));
    showViewCommands(menu, app);
    bar->installEventFilter(new BarPlacement(menu, [menu, &app] { showViewCommands(menu, app); }));
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, &app] { showViewCommands(menu, app); });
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

QMenuBar *buildMainMenu(App &app, QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    addApplicationMenu(bar, app);
    addFileMenu(bar, app);
    addEditMenu(bar, app);
    addPaperMenu(bar, app);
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
