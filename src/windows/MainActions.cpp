#include "MainActions.h"

#include "MainCommandHandlers.h"
#include "MainView.h"
#include "store/ManuscriptStore.h"

#include <QAction>
#include <QPushButton>

namespace quillory {

namespace {

struct CommandEntry
{
    MainCommand command;
    QString menuTitle;
    QString rowTitle;
    void (*handler)(MainView &);
    bool separatorAfter;
};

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

} // namespace

MainActions::MainActions(MainView &view) : QObject(&view), m_view(view)
{
    for (const CommandEntry &entry : commandEntries()) {
        auto *action = new QAction(entry.menuTitle, this);
        action->setIconText(entry.rowTitle);
        const MainCommand command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
        m_actions[size_t(command)] = action;
        m_handlers[size_t(command)] = entry.handler;
    }
    m_readDecisionMail = new QAction(readDecisionMailTitle(), this);
    connect(m_readDecisionMail, &QAction::triggered, &m_view, &MainView::readDecisionMail);
}

QString MainActions::readDecisionMailTitle()
{
    return tr("Read &Decision E-mails\u2026");
}

QList<MainCommand> MainActions::rowCommands()
{
    QList<MainCommand> commands;
    for (int command = 0; command < mainCommandCount; ++command)
        commands.append(MainCommand(command));
    return commands;
}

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

void MainActions::run(MainCommand command)
{
    m_handlers[size_t(command)](m_view);
}

void MainActions::refresh()
{
    const qsizetype selected = m_view.selectedRecord() ? 1 : 0;
    const bool checkingAll = m_view.isCheckingAllStatusPages();
    for (int command = 0; command < mainCommandCount; ++command)
        m_actions[size_t(command)]->setEnabled(
            commandEnabled(MainCommand(command), selected, checkingAll));
    // With no paper yet there is nothing a letter could be applied to.
    m_readDecisionMail->setEnabled(!m_view.store().manuscripts().isEmpty());
}

QPushButton *buttonFor(QAction *action)
{
    auto *button = new QPushButton(action->iconText());
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->iconText());
        button->setEnabled(action->isEnabled());
    });
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace quillory
