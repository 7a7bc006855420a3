/*
 * Asks for a new status, a date and a note, and hands them to the completion given by the opener.
 * The constructor fills the controls, lays them out and then takes a snapshot, with which
 * hasChanges() compares the current entries. Saving runs the completion and accepts; the Cancel
 * button discards directly, while reject() goes through mayDiscardChanges() first. No record is
 * altered here.
 */
#include "StatusUpdateController.h"

#include "DatePicker.h"
#include "DiscardChanges.h"
#include "EditorRules.h"
#include "model/Clock.h"
#include "platform/AlertPresenter.h"
#include "platform/Appearance.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

StatusUpdateController::StatusUpdateController(const Manuscript &manuscript, Completion completion,
                                               QWidget *parent)
    : QDialog(parent)
    , m_completion(std::move(completion))
    , m_popup(new QComboBox)
    , m_date(makeDatePicker(Clock::now()))
    , m_note(new QLineEdit)
{
    m_popup->setObjectName(u"popup"_s);
    m_date->setObjectName(u"date"_s);
    m_note->setObjectName(u"note"_s);
    for (ManuscriptStatus status : allStatuses)
        m_popup->addItem(displayName(status));
    // The status is preselected by its display name, so this has to come after the items are
    // added.
    m_popup->setCurrentText(displayName(manuscript.currentStatus));
    loadView();
    // Taken last: a snapshot from before the preselection could make an untouched dialog look
    // changed.
    m_opened = entries();
}

StatusUpdateController::Entries StatusUpdateController::entries() const
{
    return Entries{m_popup->currentIndex(), m_date->dateTime(), m_note->text()};
}

bool StatusUpdateController::hasChanges() const
{
    return entries() != m_opened;
}

StatusUpdateController::~StatusUpdateController() = default;

void StatusUpdateController::loadView()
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
    grid->addWidget(new QLabel(tr("New status")), 0, 0);
    grid->addWidget(m_popup, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Date")), 1, 0);
    grid->addWidget(m_date, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Note")), 2, 0);
    grid->addWidget(m_note, 2, 1);

    auto *cancelButton = new QPushButton(cancelButtonTitle());
    // Without this, Cancel would become the default button while it has the focus, and Enter would
    // discard instead of save.
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &StatusUpdateController::cancel);
    auto *saveButton = new QPushButton(tr("Save Update"));
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &StatusUpdateController::save);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(16);
    stack->addWidget(heading);
    stack->addLayout(grid);
    stack->addLayout(buttons);
    stack->addStretch();
}

void StatusUpdateController::save()
{
    // Stays empty when no item is selected, so that statusForPopupTitle() can tell this from a
    // title.
    std::optional<QString> title;
    if (m_popup->currentIndex() >= 0)
        title = m_popup->currentText();
    // Nothing is validated: the same status again, a future date or no note are all fine.
    if (m_completion)
        m_completion(statusForPopupTitle(title), pickedMoment(*m_date), m_note->text());
    accept();
}

// Names the base class on purpose: a plain reject() would reach the override below and its
// question.
void StatusUpdateController::cancel()
{
    // "Cancel" says what it does: it discards without asking.
    QDialog::reject();
}

void StatusUpdateController::reject()
{
    // Without the base call the dialog stays open with its entries intact.
    if (mayDiscardChanges(hasChanges()))
        QDialog::reject();
}

} // namespace quillory
