#pragma once

#include "store/RecordChange.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QUndoStack;

namespace quillory {

class ManuscriptStore;

// The steps of the main window's Edit ▸ Undo and Redo, for the database it shows: each a change
// of the records (see ManuscriptStore::track), undone and redone through the store as changes
// made now. Changes that came from elsewhere are never among them. A step the store refuses
// leaves the history, and an alert says why.
class UndoHistory final : public QObject
{
    Q_OBJECT

public:
    explicit UndoHistory(ManuscriptStore &store, QObject *parent = nullptr);
    ~UndoHistory() override;
    UndoHistory(const UndoHistory &) = delete;
    UndoHistory &operator=(const UndoHistory &) = delete;

    // Runs `operation` through the store and keeps what it changed as one step; a run that
    // changed nothing (cancelled, refused) adds none.
    void track(ChangeKind kind, const std::function<void()> &operation);
    // Keeps a change tracked by the caller, when it is one to undo.
    void keep(RecordChange change);
    // The same where a window may have no history to keep the step in.
    static void track(UndoHistory *history, ChangeKind kind,
                      const std::function<void()> &operation);

    void undo();
    void redo();
    // "Undo <what>" and "Redo <what>" while there is such a step, "Undo" and "Redo" without one;
    // their keys are the platform's. What they run is their owner's to connect.
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    const QUndoStack &steps() const { return *m_steps; }

    // What the Edit menu calls each kind of step ("Undo " and this).
    static QString title(ChangeKind kind);

private:
    void refreshActions();
    void showRefusal(bool redoing, const QString &what);

    ManuscriptStore &m_store;
    QUndoStack *m_steps = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    // Why the store refused the step just tried; the alert waits until the stack is settled.
    std::optional<QString> m_refusal;
};

} // namespace quillory
