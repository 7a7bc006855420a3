/*
 * Turns one table of commands into the actions that menus, buttons and keys share. A triggered
 * action passes its command to run(), which finds the handler by the command's number and calls it
 * on the view. Enabled states change only when refresh() is called, which asks the command rule
 * about the selection and a running status check. Undo and Redo are actions of the undo history,
 * connected here so that a focused text field gets the first chance to answer them.
 */
#include "MainActions.h"

#include "MainCommandHandlers.h"
#include "MainView.h"
#include "UndoHistory.h"
#include "store/ManuscriptStore.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace quillory {

namespace {

// The command's number is also its index in m_actions and m_handlers. A command without an entry
// would leave null pointers there, which refresh() and run() use unchecked.
struct CommandEntry
{
    MainCommand command;
    QString menuTitle;
    QString rowTitle;
    void (*handler)(MainView &);
    bool separatorAfter;
};

// The order here is the order of the Paper menu; the command row follows the numbers of
// MainCommand instead. The list is built anew, and its titles translated, on each call.
QList<CommandEntry> commandEntries()
{
    return {
        {MainCommand::newPaper, MainActions::tr("+ New Paper"), MainActions::tr("+ New Paper"),
         &addPaper, false},
        {MainCommand::edit, MainActions::tr("&Edit\u2026"), MainActions::tr("Edit"), &editPaper,
         false},
        {MainCommand::updateStatus, MainActions::tr("&Update Status\u2026"),
         MainActions::tr("Update Status"), &updatePaperStatus, false},
        {MainCommand::openJournal, MainActions::tr("&Open Journal"),
         MainActions::tr("Open Journal"), &openPaperJournal, false},
        {MainCommand::checkStatus, MainActions::tr("&Check Status"),
         MainActions::tr("Check Status"), &checkPaperStatus, true},
        {MainCommand::resubmit, MainActions::tr("&Resubmit\u2026"), MainActions::tr("Resubmit"),
         &resubmitPaper, false},
        {MainCommand::files, MainActions::tr("&Files\u2026"), MainActions::tr("Files"),
         &managePaperFiles, false},
        {MainCommand::history, MainActions::tr("Submission &History"),
         MainActions::tr("Submission History"), &showPaperHistory, true},
        {MainCommand::remove, MainActions::tr("&Delete\u2026"), MainActions::tr("Delete"),
         &deletePaper, false},
    };
}

// The document behind an editable multi-line field, or null for any other widget. The two editor
// classes don't derive from each other, so each needs its own cast; a null focus fails both and
// gives null too.
QTextDocument *focusedDocument(QWidget *focus)
{
    if (auto *text = qobject_cast<QPlainTextEdit *>(focus); text && !text->isReadOnly())
        return text->document();
    if (auto *text = qobject_cast<QTextEdit *>(focus); text && !text->isReadOnly())
        return text->document();
    return nullptr;
}

// Typing in the focused text field is taken back first, as the toolkit's own Undo does; the
// steps of the papers come when it has none. True when the field took it.
bool undoTyping(bool redoing)
{
    QWidget *focus = QApplication::focusWidget();
    // Date and number fields keep their text in an inner line edit.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus))
        focus = spin->findChild<QLineEdit *>();
    if (auto *line = qobject_cast<QLineEdit *>(focus); line && !line->isReadOnly()) {
        // A line edit with nothing left to take back answers false, which lets the caller go on to
        // the steps of the papers.
        if (!(redoing ? line->isRedoAvailable() : line->isUndoAvailable()))
            return false;
        redoing ? line->redo() : line->undo();
        return true;
    }
    QTextDocument *document = focusedDocument(focus);
    if (!document || !(redoing ? document->isRedoAvailable() : document->isUndoAvailable()))
        return false;
    redoing ? document->redo() : document->undo();
    return true;
}

} // namespace

// The view owns this object, and its store is handed to the undo history at once, so the view must
// have its store ready before it creates its actions.
MainActions::MainActions(MainView &view)
    : QObject(&view), m_view(view), m_undoHistory(new UndoHistory(view.store(), this))
{
    for (const CommandEntry &entry : commandEntries()) {
        auto *action = new QAction(entry.menuTitle, this);
        action->setIconText(entry.rowTitle);
        // The lambda outlives the table, which is gone after the loop, so it captures a copy of
        // the command and not the entry.
        const MainCommand command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
        m_actions[size_t(command)] = action;
        m_handlers[size_t(command)] = entry.handler;
    }
    // Kept out of the table because its rule looks at whether there are papers, not at the
    // selection.
    m_readDecisionMail = new QAction(readDecisionMailTitle(), this);
    connect(m_readDecisionMail, &QAction::triggered, &m_view, &MainView::readDecisionMail);
    connect(m_undoHistory->undoAction(), &QAction::triggered, this, [this] {
        if (!undoTyping(false))
            m_undoHistory->undo();
    });
    connect(m_undoHistory->redoAction(), &QAction::triggered, this, [this] {
        if (!undoTyping(true))
            m_undoHistory->redo();
    });
}

QString MainActions::readDecisionMailTitle()
{
    return tr("Read &Decision E-mails\u2026");
}

// Counts from 0 to mainCommandCount - 1, so the numbers of MainCommand must have no gaps and their
// order is the order of the row.
QList<MainCommand> MainActions::rowCommands()
{
    QList<MainCommand> commands;
    for (int command = 0; command < mainCommandCount; ++command)
        commands.append(MainCommand(command));
    return commands;
}

// The table gives ten items: four actions up to Check Status, a null, three up to Submission
// History, a null, and Delete. The last entry asks for no separator, so the menu doesn't end in
// one.
QList<QAction *> MainActions::paperMenuItems() const
{
    QList<QAction *> items;
    for (const CommandEntry &entry : commandEntries()) {
        // A new paper is File ▸ New Manuscript, which answers from every window.
        if (entry.command == MainCommand::newPaper)
            continue;
        items.append(action(entry.command));
        if (entry.separatorAfter)
            items.append(nullptr);
    }
    return items;
}

QList<QAction *> MainActions::editMenuItems() const
{
    return {m_undoHistory->undoAction(), m_undoHistory->redoAction()};
}

void MainActions::run(MainCommand command)
{
    m_handlers[size_t(command)](m_view);
}

// The constructor doesn't call this, so the actions start out enabled, as a new QAction is, until
// the first call.
void MainActions::refresh()
{
    // The rule takes a number of selected papers; this view gives one record or none, hence 1 or
    // 0.
    const qsizetype selected = m_view.selectedRecord() ? 1 : 0;
    const bool checkingAll = m_view.isCheckingAllStatusPages();
    for (int command = 0; command < mainCommandCount; ++command)
        m_actions[size_t(command)]->setEnabled(
            commandEnabled(MainCommand(command), selected, checkingAll));
    // With no paper yet there is nothing a letter could be applied to.
    m_readDecisionMail->setEnabled(!m_view.store().manuscripts().isEmpty());
}

// The button has no parent yet, so the caller must put it in a layout or delete it.
QPushButton *buttonFor(QAction *action)
{
    auto *button = new QPushButton(action->iconText());
    button->setEnabled(action->isEnabled());
    // With the button as context the connection ends when the button is deleted, so the lambda
    // never touches a dead one.
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->iconText());
        button->setEnabled(action->isEnabled());
    });
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace quillory
