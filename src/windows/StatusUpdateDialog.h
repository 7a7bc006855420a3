#pragma once

#include "model/Manuscript.h"
#include "store/ManuscriptStore.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quillory {

class DatePicker;

// The small dialog that records a move to a new status on a date, with an optional note and,
// for a revision, its deadline. It only collects the values; the opener records them through
// the store.
class StatusUpdateDialog final : public QDialog
{
    Q_OBJECT

public:
    // The deadline is set only when the chosen status asks for a revision: the date chosen, or
    // none when the box is cleared.
    using Completion = std::function<void(const StatusUpdate &update)>;

    // The record only preselects its current status; it is not kept.
    StatusUpdateDialog(const Manuscript &manuscript, Completion completion,
                       QWidget *parent = nullptr);
    ~StatusUpdateDialog() override;
    StatusUpdateDialog(const StatusUpdateDialog &) = delete;
    StatusUpdateDialog &operator=(const StatusUpdateDialog &) = delete;

    // True when a control holds something other than what the dialog opened with.
    bool hasChanges() const;

    QCheckBox *deadlineToggle() const { return m_deadlineToggle; }
    DatePicker *deadlinePicker() const { return m_deadline; }

public Q_SLOTS:
    void save();
    void cancel();
    // Escape and the close button: asks before changes are lost.
    void reject() override;

private:
    struct Entries
    {
        int statusIndex = -1;
        QDateTime date;
        QString note;
        bool hasDeadline = false;
        QDateTime deadline;
        bool operator==(const Entries &) const = default;
    };
    void build();
    Entries entries() const;
    bool asksForDeadline() const;
    void showDeadlineForStatus();

    const Completion m_completion;
    QComboBox *m_popup;
    DatePicker *m_date;
    QLineEdit *m_note;
    QCheckBox *m_deadlineToggle;
    DatePicker *m_deadline;
    QWidget *m_deadlineLabel = nullptr;
    Entries m_opened;
};

} // namespace quillory
