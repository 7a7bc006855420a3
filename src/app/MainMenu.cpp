#include "MainMenu.h"

#include "AppDelegate.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>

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
    QMenu *menu = bar->addMenu(QStringLiteral("Quillory"));
#endif
    QAction *about = addItem(menu, QStringLiteral("About Quillory"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, &delegate, &AppDelegate::showAbout);
    menu->addSeparator();
    QAction *quit = addItem(menu, QStringLiteral("Quit Quillory"), commandKey(Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, &delegate, &AppDelegate::quit,
                     Qt::QueuedConnection);
}

void addFileMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(QStringLiteral("File"));
    QObject::connect(addItem(menu, QStringLiteral("New Manuscript\u2026"), commandKey(Qt::Key_N)),
                     &QAction::triggered, &delegate, &AppDelegate::newManuscript);
    menu->addSeparator();
    QObject::connect(addItem(menu, QStringLiteral("Check All Status Pages")), &QAction::triggered,
                     &delegate, &AppDelegate::checkAllStatusPages);
    menu->addSeparator();
    QObject::connect(addItem(menu, QStringLiteral("Export Excel\u2026")), &QAction::triggered,
                     &delegate, &AppDelegate::exportExcel);
    QObject::connect(addItem(menu, QStringLiteral("Export CSV\u2026")), &QAction::triggered,
                     &delegate, &AppDelegate::exportCSV);
    menu->addSeparator();
    QObject::connect(addItem(menu, QStringLiteral("Backup Database\u2026")), &QAction::triggered,
                     &delegate, &AppDelegate::backup);
    QObject::connect(addItem(menu, QStringLiteral("Restore Database\u2026")), &QAction::triggered,
                     &delegate, &AppDelegate::restore);
}

void addEditMenu(QMenuBar *bar, AppDelegate &delegate)
{
    QMenu *menu = bar->addMenu(QStringLiteral("Edit"));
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
        addItem(menu, QStringLiteral("Preferences\u2026"), commandKey(Qt::Key_Comma));
    preferences->setMenuRole(QAction::PreferencesRole);
    QObject::connect(preferences, &QAction::triggered, &delegate, &AppDelegate::showPreferences);
}

} // namespace

QMenuBar *buildMainMenu(AppDelegate &delegate, QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    addApplicationMenu(bar, delegate);
    addFileMenu(bar, delegate);
    addEditMenu(bar, delegate);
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
