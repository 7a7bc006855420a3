#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QMenuBar;
class QPushButton;

namespace quillory::test {

// Window tests reach widgets by their object names and titles; a missing one ends the test run
// at once, since every later step would only fail less clearly.
template<typename T>
T *child(QWidget *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

QPushButton *buttonTitled(QWidget *parent, const QString &title);

// The item titled `item` in the menu titled `menu` as they read on screen (without the
// mnemonic marks), or null.
QAction *menuItem(const QMenuBar *bar, const QString &menu, const QString &item);

} // namespace quillory::test
