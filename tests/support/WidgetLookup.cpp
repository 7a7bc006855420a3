/*
 * Finds buttons and menu items by their exact text: a missing button ends the run through
 * qFatal(), a missing menu item comes back as null for the caller to check.
 */
#include "WidgetLookup.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace quillory::test {

QPushButton *buttonTitled(QWidget *parent, const QString &title)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>()) {
        if (button->text() == title)
            return button;
    }
    qFatal("no button %s", qPrintable(title));
}

QAction *menuItem(const QMenuBar *bar, const QString &menu, const QString &item)
{
    for (QAction *top : bar->actions()) {
        // A bar entry can be a plain action without a menu.
        if (top->text() != menu || !top->menu())
            continue;
        for (QAction *action : top->menu()->actions()) {
            if (action->text() == item)
                return action;
        }
    }
    return nullptr;
}

} // namespace quillory::test
