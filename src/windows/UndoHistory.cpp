/*
 * Keeps changes of the store as steps on a QUndoStack and offers actions whose texts name the next
 * step. A change is made first and pushed afterwards; undoing or redoing it goes back to the
 * store. If the store refuses, the command drops off the stack and leaves the reason in m_refusal,
 * which undo() or redo() reads straight after the step and shows as an alert.
 */
#include "UndoHistory.h"

#include "platform/AlertPresenter.h"
#include "store/ManuscriptStore.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace quillory {

namespace {

// One change of the records, already made when it joins the stack.
class StoreChangeCommand final : public QUndoCommand
{
public:
    StoreChangeCommand(ManuscriptStore &store, RecordChange change, std::optional<QString> &refusal)
        : QUndoCommand(UndoHistory::title(change.kind))
        , m_store(store)
        , m_change(std::move(change))
        , m_refusal(refusal)
    {}

    void undo() override { settle(m_store.undo(m_change)); }
    void redo() override
    {
        // The stack redoes what it is given; this change happened before it was given.
        if (m_done) {
            // QUndoStack::push() calls redo() at once; only that first call is skipped, and later
            // ones reach the store.
            m_done = false;
            return;
        }
        settle(m_store.redo(m_change));
    }

private:
    void settle(const Outcome &outcome)
    {
        if (outcome)
            return;
        // An obsolete command leaves the stack: a step refused once would be refused again.
        setObsolete(true);
        // Kept outside the command, since the stack deletes an obsolete one as the step ends.
        m_refusal = outcome.errorMessage();
    }

    ManuscriptStore &m_store;
    RecordChange m_change;
    std::optional<QString> &m_refusal;
    bool m_done = true;
};

QList<QKeySequence> redoKeys()
{
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
#ifdef Q_OS_WIN
    keys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
#endif
    return keys;
}

} // namespace

UndoHistory::UndoHistory(ManuscriptStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_steps(new QUndoStack(this))
    , m_undoAction(new QAction(this))
    , m_redoAction(new QAction(this))
{
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction->setShortcuts(redoKeys());
    connect(m_steps, &QUndoStack::indexChanged, this, &UndoHistory::refreshActions);
    connect(m_steps, &QUndoStack::canUndoChanged, this, &UndoHistory::refreshActions);
    connect(m_steps, &QUndoStack::canRedoChanged, this, &UndoHistory::refreshActions);
    // No signal has come yet, so the first texts are set here.
    refreshActions();
}

UndoHistory::~UndoHistory() = default;

QString UndoHistory::title(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::newPaper:
        return tr("New Paper");
    case ChangeKind::statusChange:
        return tr("Status Change");
    case ChangeKind::edit:
        return tr("Edit");
    case ChangeKind::resubmission:
        return tr("Resubmission");
    case ChangeKind::deletion:
        return tr("Delete");
    case ChangeKind::import:
        return tr("Import");
    case ChangeKind::restore:
        return tr("Restore");
    case ChangeKind::decisionFromMail:
        return tr("Decision from E-mail");
    }
    return {};
}

void UndoHistory::track(ChangeKind kind, const std::function<void()> &operation)
{
    keep(m_store.track(kind, operation));
}

void UndoHistory::keep(RecordChange change)
{
    // An empty change would add a step that does nothing, and pushing it would also discard the
    // steps waiting to be redone.
    if (!change.isEmpty())
        m_steps->push(new StoreChangeCommand(m_store, std::move(change), m_refusal));
}

void UndoHistory::track(UndoHistory *history, ChangeKind kind,
                        const std::function<void()> &operation)
{
    // Without a history the operation still runs, but leaves no step to undo.
    if (history)
        history->track(kind, operation);
    else
        operation();
}

void UndoHistory::undo()
{
    // Read before the step, as afterwards the stack no longer names this one as next to undo.
    const QString what = m_steps->undoText();
    if (!m_steps->canUndo())
        return;
    m_steps->undo();
    if (m_refusal)
        showRefusal(false, what);
}

void UndoHistory::redo()
{
    const QString what = m_steps->redoText();
    if (!m_steps->canRedo())
        return;
    m_steps->redo();
    if (m_refusal)
        showRefusal(true, what);
}

// Call this only while m_refusal holds a reason, since it is dereferenced unchecked; both callers
// test it first.
void UndoHistory::showRefusal(bool redoing, const QString &what)
{
    // Emptied here, so that a later step that succeeds is not reported as refused.
    const QString why = *std::exchange(m_refusal, std::nullopt);
    // The refused step has left the stack, so the actions must stop naming it before the alert
    // opens.
    refreshActions();
    runAlert(redoing ? tr("Can't Redo %1").arg(what) : tr("Can't Undo %1").arg(what), why,
             {okButtonTitle()}, AlertStyle::warning);
}

// With an edit as the next step to undo, the text is "&Undo Edit"; with no step it is plain
// "&Undo".
void UndoHistory::refreshActions()
{
    // Always enabled: a text field may have typing to take back when the papers have no step.
    m_undoAction->setText(m_steps->canUndo() ? tr("&Undo %1").arg(m_steps->undoText())
                                             : tr("&Undo"));
    m_redoAction->setText(m_steps->canRedo() ? tr("&Redo %1").arg(m_steps->redoText())
                                             : tr("&Redo"));
}

} // namespace quillory
