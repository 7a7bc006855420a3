/*
 * Collects a status, a date, a note and, for a revision, a deadline, and passes them on as one
 * StatusUpdate. The constructor presets the controls, build() lays them out and connects them, and
 * only then is the snapshot taken that hasChanges() compares with. The pop-up and the deadline box
 * both drive showDeadlineForStatus(), and save() relies on the same asksForDeadline(), so the
 * deadline row shown and the deadline passed on follow one rule.
 */
#include "StatusUpdateDialog.h"

#include "DatePicker.h"
#include "DiscardChanges.h"
#include "model/Clock.h"
#include "platform/AlertPresenter.h"
#include "platform/Appearance.h"
#include "rules/EditorRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

StatusUpdateDialog::StatusUpdateDialog(const Manuscript &manuscript, Completion completion,
                                       QWidget *parent)
    : QDialog(parent)
    , m_completion(std::move(completion))
    , m_popup(new QComboBox)
    , m_date(makeDatePicker(Clock::now()))
    , m_note(new QLineEdit)
    , m_deadlineToggle(new QCheckBox)
    , m_deadline(makeDatePicker(manuscript.revisionDeadline.value_or(Clock::now())))
{
    m_popup->setObjectName(u"popup"_s);
    m_date->setObjectName(u"date"_s);
    m_note->setObjectName(u"note"_s);
    for (ManuscriptStatus status : allStatuses)
        m_popup->addItem(displayName(status));
    m_popup->setCurrentText(displayName(manuscript.currentStatus));
    m_deadlineToggle->setObjectName(u"deadlineToggle"_s);
    m_deadline->setObjectName(u"deadline"_s);
    m_deadline->setAcceptsEmpty(true);
    // The picker holds the current date when the record has no deadline, so this box, not the
    // date, tells whether there is one.
    m_deadlineToggle->setChecked(manuscript.revisionDeadline.has_value());
    build();
    // Taken last, after the presets and build(), so that an untouched dialog has no changes.
    m_opened = entries();
}

// The deadline controls are included even while hidden, so a deadline edited before switching to
// another status still counts as a change.
StatusUpdateDialog::Entries StatusUpdateDialog::entries() const
{
    return Entries{m_popup->currentIndex(), m_date->dateTime(), m_note->text(),
                   m_deadlineToggle->isChecked(), m_deadline->dateTime()};
}

bool StatusUpdateDialog::asksForDeadline() const
{
    const int index = m_popup->currentIndex();
    // Without a selection there is no title to look up, and no deadline is asked for.
    if (index < 0)
        return false;
    const ManuscriptStatus status = statusForPopupTitle(m_popup->currentText());
    return status == ManuscriptStatus::minorRevision || status == ManuscriptStatus::majorRevision;
}

// Runs when the pop-up or the box changes and reads both afresh, so it does not matter which of
// them sent the signal. It needs m_deadlineLabel, which is null until build() creates it.
void StatusUpdateDialog::showDeadlineForStatus()
{
    const bool shown = asksForDeadline();
    m_deadlineLabel->setVisible(shown);
    m_deadlineToggle->setVisible(shown);
    m_deadline->setVisible(shown);
    // Choosing a date is choosing to have a deadline.
    m_deadline->setEnabled(m_deadlineToggle->isChecked());
}

bool StatusUpdateDialog::hasChanges() const
{
    // Compares values, so a note typed and deleted again is no change.
    return entries() != m_opened;
}

StatusUpdateDialog::~StatusUpdateDialog() = default;

void StatusUpdateDialog::build()
{
    setWindowTitle(tr("Update Manuscript Status"));
    resize(480, 220);
    m_note->setPlaceholderText(tr("Optional note"));

    auto *heading = new QLabel(tr("Update Manuscript Status"));
    heading->setFont(systemFont(18, QFont::Bold));

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(12);
    grid->setColumnStretch(1, 1);
    // Linked, so that a screen reader names the pop-up by its label, not by its current item.
    auto *statusLabel = new QLabel(tr("New status"));
    statusLabel->setBuddy(m_popup);
    grid->addWidget(statusLabel, 0, 0);
    grid->addWidget(m_popup, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Date")), 1, 0);
    grid->addWidget(m_date, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Note")), 2, 0);
    grid->addWidget(m_note, 2, 1);
    m_deadlineLabel = new QLabel(tr("Revision deadline"));
    m_deadlineToggle->setAccessibleName(tr("Has revision deadline"));
    // The labels of the grid name its controls for screen readers; a date field is named on
    // its text part, which takes the focus.
    m_popup->setAccessibleName(tr("New status"));
    m_date->lineEdit()->setAccessibleName(tr("Date"));
    m_note->setAccessibleName(tr("Note"));
    m_deadline->lineEdit()->setAccessibleName(tr("Revision deadline"));
    auto *deadlineRow = new QHBoxLayout;
    deadlineRow->addWidget(m_deadlineToggle);
    deadlineRow->addWidget(m_deadline);
    deadlineRow->addStretch();
    grid->addWidget(m_deadlineLabel, 3, 0);
    grid->addLayout(deadlineRow, 3, 1);
    connect(m_popup, &QComboBox::currentIndexChanged, this,
            &StatusUpdateDialog::showDeadlineForStatus);
    connect(m_deadlineToggle, &QCheckBox::toggled, this,
            &StatusUpdateDialog::showDeadlineForStatus);
    // The presets were made before the connections, so the row is brought in line once by hand.
    showDeadlineForStatus();

    auto *cancelButton = new QPushButton(cancelButtonTitle());
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &StatusUpdateDialog::cancel);
    auto *saveButton = new QPushButton(tr("Save Update"));
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &StatusUpdateDialog::save);
    holdSaveForUnreadableDates(saveButton, {m_date, m_deadline});
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();

    // Installing this layout makes the dialog the parent, and so the owner, of the widgets created
    // without one.
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(16);
    stack->addWidget(heading);
    stack->addLayout(grid);
    stack->addLayout(buttons);
    stack->addStretch();
}

void StatusUpdateDialog::save()
{
    std::optional<QString> title;
    if (m_popup->currentIndex() >= 0)
        title = m_popup->currentText();
    // Nothing is validated: the same status again, a future date or no note are all fine.
    StatusUpdate update{statusForPopupTitle(title), pickedMoment(*m_date), m_note->text(), {}};
    // For other statuses the deadline keeps its initial empty value, whatever the hidden controls
    // hold.
    if (asksForDeadline()) {
        // An emptied date is no deadline, as a cleared box is.
        const QDateTime deadline = pickedMoment(*m_deadline);
        // Both conditions are needed: a ticked box with an emptied date gives nullopt, and so does
        // a cleared box with a date still in the field.
        update.deadline = m_deadlineToggle->isChecked() && deadline.isValid()
                              ? std::optional<QDateTime>(deadline)
                              : std::nullopt;
    }
    // Runs before accept(), so the opener's code works while the dialog is still open.
    if (m_completion)
        m_completion(update);
    accept();
}

// Goes straight to the base class, past the override below that may ask.
void StatusUpdateDialog::cancel()
{
    // "Cancel" says what it does: it discards without asking.
    QDialog::reject();
}

// When the answer is to keep the changes, the base class is not called and the dialog stays open.
void StatusUpdateDialog::reject()
{
    if (mayDiscardChanges(hasChanges()))
        QDialog::reject();
}

} // namespace quillory
