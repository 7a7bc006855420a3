#pragma once

#include "rules/CommandRules.h"

#include <QList>
#include <QObject>

#include <array>

class QAction;
class QPushButton;

namespace quillory {

class MainView;
class UndoHistory;

// The commands of the main window, one action each: its titles, its rule and what it does,
// shared by the command row, the Paper menu and the list's keys. An action's text is its menu
// title; its icon text the command row's shorter one.
class MainActions final : public QObject
{
    Q_OBJECT

public:
    explicit MainActions(MainView &view);

    QAction *action(MainCommand command) const { return m_actions[size_t(command)]; }
    // File ▸ Read Decision E-mails: needs no selection, only papers the letters can be about.
    QAction *readDecisionMail() const { return m_readDecisionMail; }
    static QString readDecisionMailTitle();
    // The commands of the row under the filters, in its order.
    static QList<MainCommand> rowCommands();
    // The Paper menu's items in order, a null where a separator goes.
    QList<QAction *> paperMenuItems() const;
    // The steps Edit ▸ Undo and Redo take back and bring again, for this view's database.
    UndoHistory &undoHistory() const { return *m_undoHistory; }
    // The items at the top of the Edit menu: "Undo <what>", "Redo <what>". In a text field
    // with typing to take back they act on that first.
    QList<QAction *> editMenuItems() const;
    // Runs the command whatever its action's state: a key that reaches it without a selection
    // gets the alert that asks for one.
    void run(MainCommand command);
    // Enables each action as its rule says for the present selection and status check.
    void refresh();

private:
    MainView &m_view;
    UndoHistory *m_undoHistory = nullptr;
    std::array<QAction *, mainCommandCount> m_actions{};
    std::array<void (*)(MainView &), mainCommandCount> m_handlers{};
    QAction *m_readDecisionMail = nullptr;
};

// A push button bound to `action`: it shows the action's icon text, is enabled while the action
// is, and triggers it when clicked.
QPushButton *buttonFor(QAction *action);

} // namespace quillory
