/*
 * Finds buttons and menu items by their titles for window tests. A missing button ends the run,
 * while a missing menu item gives null, which the caller must check.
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
        // Compares the raw text, so a mnemonic mark must be part of the title.
        if (button->text() == title)
            return button;
    }
    qFatal("no button %s", qPrintable(title));
}

namespace {

// A title as it reads on screen: "&File" is "File", "R&&D" is "R&D".
QString withoutMnemonic(const QString &title)
{
    QString plain;
    for (qsizetype i = 0; i < title.size(); ++i) {
        // An ampersand at the very end has nothing to mark and is kept.
        if (title.at(i) == u'&' && i + 1 < title.size())
            ++i;
        plain.append(title.at(i));
    }
    return plain;
}

} // namespace

QAction *menuItem(const QMenuBar *bar, const QString &menu, const QString &item)
{
    for (QAction *top : bar->actions()) {
        if (withoutMnemonic(top->text()) != menu || !top->menu())
            continue;
        for (QAction *action : top->menu()->actions()) {
            if (withoutMnemonic(action->text()) == item)
                return action;
        }
    }
    return nullptr;
}

} // namespace quillory::test
