#include "ManuscriptEditorDialog.h"

#include "DatePicker.h"
#include "DiscardChanges.h"
#include "ResubmissionQuestions.h"
#include "model/Clock.h"
#include "platform/AlertPresenter.h"
#include "platform/Appearance.h"
#include "platform/Platform.h"
#include "rules/EditorRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QLineEdit *makeField(const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    return field;
}

QLabel *rowLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A row's label is what a screen reader announces its control by. A date field takes the focus
// on its text part, which is named instead.
void nameFor(QWidget *label, QWidget *control)
{
    auto *text = qobject_cast<QLabel *>(label);
    const auto *toggle = qobject_cast<const QAbstractButton *>(label);
    const QString name = text ? text->text() : toggle ? toggle->text() : QString();
    if (auto *picker = qobject_cast<DatePicker *>(control))
        picker->lineEdit()->setAccessibleName(name);
    else if (text)
        text->setBuddy(control);
    else
        control->setAccessibleName(name);
}

// Appends a row: the label at the trailing edge of the first column, the control filling the
// second unless it asks for its own alignment.
void addRow(QGridLayout *form, QWidget *label, QWidget *control, Qt::Alignment alignment = {},
            Qt::Alignment labelAlignment = Qt::AlignVCenter)
{
    const int row = form->count() / 2;
    nameFor(label, control);
    form->addWidget(label, row, 0, Qt::AlignRight | labelAlignment);
    form->addWidget(control, row, 1, alignment);
}

// On a screen shorter than the form the fields scroll, and Save stays in sight below them.
// While the window has room it asks for the fields' whole height, so the buttons sit right
// under them as in a form that never scrolls.
class FieldsScroller final : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
    // Made as small as it goes, the window still shows a handful of fields at a time.
    QSize minimumSizeHint() const override
    {
        const QSize least = QScrollArea::minimumSizeHint();
        const int fewFields = std::min(sizeHint().height(), 10 * fontMetrics().height());
        return {least.width(), std::max(least.height(), fewFields)};
    }
};

// As wide as the fields need beside a scroll bar: the form never scrolls sideways.
QScrollArea *scrolling(QWidget *fields)
{
    auto *scroller = new FieldsScroller;
    scroller->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    scroller->setObjectName(u"fieldsScroller"_s);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from field to field, and the form scrolls to the one that has the focus.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(fields);
    scroller->setMinimumWidth(fields->minimumSizeHint().width() +
                              scroller->verticalScrollBar()->sizeHint().width());
    return scroller;
}

} // namespace

ManuscriptEditorDialog::ManuscriptEditorDialog(std::optional<Manuscript> manuscript, bool isNew,
                                               QStringList previousJournals, Completion completion,
                                               QWidget *parent)
    : QDialog(parent)
    , m_manuscript(manuscript ? std::move(*manuscript) : Manuscript())
    , m_isNew(isNew)
    , m_previousJournals(std::move(previousJournals))
    , m_completion(std::move(completion))
    , m_titleField(makeField(u"titleField"_s))
    , m_groupField(makeField(u"groupField"_s))
    , m_journalField(makeField(u"journalField"_s))
    , m_authorField(makeField(u"authorField"_s))
    , m_idField(makeField(u"idField"_s))
    , m_urlField(makeField(u"urlField"_s))
    , m_doiField(makeField(u"doiField"_s))
    , m_reminderField(makeField(u"reminderField"_s))
    , m_statusPopup(new QComboBox)
    , m_submitted(makeDatePicker(m_manuscript.submissionDate))
    , m_revisionToggle(new QCheckBox(tr("Has revision deadline")))
    , m_revisionDate(makeDatePicker(m_manuscript.revisionDeadline.value_or(Clock::now())))
    , m_notes(new QPlainTextEdit)
    , m_privateToggle(new QCheckBox(tr("Private (not shown in a lab view)")))
{
    m_privateToggle->setObjectName(u"privateToggle"_s);
    m_statusPopup->setObjectName(u"statusPopup"_s);
    m_submitted->setObjectName(u"submitted"_s);
    m_revisionToggle->setObjectName(u"revisionToggle"_s);
    m_revisionDate->setObjectName(u"revisionDate"_s);
    m_revisionDate->setAcceptsEmpty(true);
    m_notes->setObjectName(u"notes"_s);
    build();
}

ManuscriptEditorDialog::~ManuscriptEditorDialog() = default;

void ManuscriptEditorDialog::build()
{
    setWindowTitle(m_isNew ? tr("New Manuscript") : tr("Edit Manuscript"));
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    resize(shown ? QSize(720, 720).boundedTo(shown->availableSize()) : QSize(720, 720));

    auto *heading = new QLabel(windowTitle());
    heading->setObjectName(u"heading"_s);
    heading->setFont(systemFont(20, QFont::Bold));

    auto *cancel = new QPushButton(cancelButtonTitle());
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ManuscriptEditorDialog::cancelAction);
    auto *save = new QPushButton(tr("Save"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ManuscriptEditorDialog::saveAction);
    holdSaveForUnreadableDates(save, {m_submitted, m_revisionDate});
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(cancel, 0, Qt::AlignVCenter);
    buttons->addWidget(save, 0, Qt::AlignVCenter);
    buttons->addStretch();

    auto *fields = new QWidget;
    auto *fieldStack = new QVBoxLayout(fields);
    fieldStack->setContentsMargins(0, 0, 0, 0);
    fieldStack->setSpacing(16);
    fieldStack->addWidget(heading);
    fieldStack->addLayout(buildForm());
    fieldStack->addStretch();

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(16);
    stack->addWidget(scrolling(fields));
    stack->addLayout(buttons);
    stack->addStretch();
    fillForm();
    m_opened = std::make_unique<EditorEntries>(readEntries());
}

bool ManuscriptEditorDialog::hasChanges() const
{
    return !m_opened || readEntries() != *m_opened;
}

QGridLayout *ManuscriptEditorDialog::buildForm()
{
    auto *form = new QGridLayout;
    form->setObjectName(u"form"_s);
    form->setVerticalSpacing(10);
    form->setHorizontalSpacing(12);
    form->setColumnStretch(1, 1);
    m_titleField->setMinimumWidth(450);
    m_notes->setFixedHeight(100);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    addRow(form, rowLabel(tr("Paper title")), m_titleField);
    addRow(form, rowLabel(tr("Group / Label")), m_groupField);
    addRow(form, rowLabel(tr("Journal")), m_journalField);
    // Where the work went before and what the record already carries sit right under the
    // journal, where a resubmission's new journal is typed.
    if (!m_previousJournals.isEmpty()) {
        QWidget *notice = noticeLabel(previousJournalsNotice(m_previousJournals),
                                      systemColor(SystemColor::orange));
        notice->setObjectName(u"previousJournalsNotice"_s);
        notice->setToolTip(tr("Quillory checks this list to help prevent accidental resubmission "
                              "to a journal already used for this manuscript."));
        addRow(form, rowLabel(tr("Submission history")), notice);
    }
    // Only a resubmission takes files over from another record; an edited record just has them.
    const QList<ManuscriptAttachment> files = m_manuscript.attachmentList();
    if (m_isNew && !files.isEmpty()) {
        QWidget *notice = noticeLabel(carriedForwardNotice(files), systemColor(SystemColor::blue));
        notice->setObjectName(u"carriedForwardNotice"_s);
        addRow(form, rowLabel(tr("Reusable files")), notice);
    }
    addRow(form, rowLabel(tr("Corresponding author")), m_authorField);
    addRow(form, rowLabel(tr("Manuscript ID")), m_idField);
    addRow(form, rowLabel(tr("Status")), m_statusPopup, Qt::AlignLeft);
    addRow(form, rowLabel(tr("Submission date")), m_submitted, Qt::AlignLeft);
    addRow(form, rowLabel(tr("Journal URL")), m_urlField);
    addRow(form, rowLabel(tr("DOI")), m_doiField);
    addRow(form, rowLabel(tr("Reminder after days")), m_reminderField);
    addRow(form, m_revisionToggle, m_revisionDate, Qt::AlignLeft);
    // The label stays level with the first line of a notes box that is many lines high.
    addRow(form, rowLabel(tr("Notes")), m_notes, {}, Qt::AlignTop);
    addRow(form, new QWidget, m_privateToggle, Qt::AlignLeft);
    return form;
}

QWidget *ManuscriptEditorDialog::noticeLabel(const QString &text, const QColor &color)
{
    auto *label = new QLabel(text);
    // It lists journals as the user typed them.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(systemFont(12, QFont::Medium));
    setTextColor(label, color);
    return label;
}

void ManuscriptEditorDialog::fillForm()
{
    m_titleField->setText(m_manuscript.title);
    m_groupField->setText(m_manuscript.group.value_or(QString()));
    m_groupField->setPlaceholderText(tr("e.g. Tide Lab, Polar Ice Consortium, Personal"));
    m_journalField->setText(m_manuscript.journal);
    m_authorField->setText(m_manuscript.correspondingAuthor);
    m_idField->setText(m_manuscript.manuscriptID);
    m_urlField->setText(m_manuscript.journalURL);
    m_doiField->setText(m_manuscript.doi);
    m_reminderField->setText(m_manuscript.reminderDays ? QString::number(*m_manuscript.reminderDays)
                                                       : QString());
    m_notes->setFont(systemFont(13));
    m_notes->setPlainText(m_manuscript.notes);
    for (ManuscriptStatus status : allStatuses)
        m_statusPopup->addItem(displayName(status));
    m_statusPopup->setCurrentText(displayName(m_manuscript.currentStatus));
    // The check box only decides whether the picker's date is saved; it disables nothing.
    m_revisionToggle->setChecked(m_manuscript.revisionDeadline.has_value());
    m_privateToggle->setChecked(m_manuscript.isPrivate);
}

EditorEntries ManuscriptEditorDialog::readEntries() const
{
    EditorEntries entries;
    entries.title = m_titleField->text();
    entries.group = m_groupField->text();
    entries.journal = m_journalField->text();
    entries.correspondingAuthor = m_authorField->text();
    entries.manuscriptID = m_idField->text();
    entries.journalURL = m_urlField->text();
    entries.doi = m_doiField->text();
    entries.notes = m_notes->toPlainText();
    entries.reminderDays = m_reminderField->text();
    if (m_statusPopup->currentIndex() >= 0)
        entries.statusTitle = m_statusPopup->currentText();
    entries.submissionDate = pickedMoment(*m_submitted);
    entries.hasRevisionDeadline = m_revisionToggle->isChecked();
    entries.revisionDate = pickedMoment(*m_revisionDate);
    entries.isPrivate = m_privateToggle->isChecked();
    return entries;
}

void ManuscriptEditorDialog::saveAction()
{
    const EditorEntries entries = readEntries();
    const std::optional<SaveChoice> choice = chooseHowToSave(entries);
    if (!choice)
        return;
    m_manuscript = writeEditorEntries(m_manuscript, entries, m_isNew, Clock::now());
    applyChoice(*choice);
    if (choice->existingPaper && m_resubmitCompletion)
        m_resubmitCompletion(m_manuscript, choice->withdrawing);
    else if (m_completion)
        m_completion(m_manuscript, m_isNew);
    accept();
}

std::optional<ManuscriptEditorDialog::SaveChoice>
ManuscriptEditorDialog::chooseHowToSave(const EditorEntries &entries)
{
    SaveChoice choice{m_previousJournals, std::nullopt, std::nullopt, false};
    // A blank title is refused below before anything is asked about it.
    if (m_findPaper && !trimmed(entries.title).isEmpty() &&
        !askAboutExistingPaper(entries.title, choice))
        return std::nullopt;
    if (!mayUseJournal(entries, choice))
        return std::nullopt;
    return choice;
}

bool ManuscriptEditorDialog::askAboutExistingPaper(const QString &title, SaveChoice &choice)
{
    std::optional<ExistingPaper> paper = m_findPaper(title);
    if (!paper)
        return true;
    const int answer = Platform::alerts().run(existingPaperQuestion(paper->current));
    if (answer == firstButtonAnswer + 1)
        return true; // "Add as New Paper"
    if (answer != firstButtonAnswer)
        return false;
    if (isActive(paper->current.currentStatus)) {
        if (Platform::alerts().run(withdrawalQuestion(paper->current)) != firstButtonAnswer)
            return false;
        choice.withdrawing = paper->current.id;
    }
    choice.journals = std::move(paper->journals);
    choice.existingPaper = std::move(paper->current);
    return true;
}

bool ManuscriptEditorDialog::mayUseJournal(const EditorEntries &entries, SaveChoice &choice)
{
    const std::optional<QString> kept =
        m_isNew ? std::nullopt : std::optional<QString>(m_manuscript.journal);
    const std::optional<EditorRefusal> refusal = checkEditorEntries(entries, choice.journals, kept);
    if (!refusal)
        return true;
    const AlertStyle style = refusal->warningStyle ? AlertStyle::warning : AlertStyle::plain;
    if (!refusal->mayOverride) {
        runAlert(refusal->title, refusal->message, {okButtonTitle()}, style);
        return false;
    }
    Alert question{refusal->title,
                   refusal->message,
                   {m_isNew ? tr("Resubmit Anyway") : tr("Save Anyway"), cancelButtonTitle()},
                   style};
    // Return keeps the form open: going back to a journal is never an accident.
    question.defaultButton = 1;
    if (Platform::alerts().run(question) != firstButtonAnswer)
        return false;
    choice.sameJournal = true;
    return true;
}

void ManuscriptEditorDialog::applyChoice(const SaveChoice &choice)
{
    if (choice.sameJournal && m_isNew && !m_manuscript.history.isEmpty())
        m_manuscript.history.front().note = sameJournalResubmissionNote();
    if (!choice.existingPaper)
        return;
    // Joined to that paper's work, the new record carries its files forward as a resubmission.
    m_manuscript.workID = choice.existingPaper->workID;
    if (m_manuscript.attachmentList().isEmpty())
        m_manuscript.attachments = choice.existingPaper->attachments;
}

void ManuscriptEditorDialog::cancelAction()
{
    // "Cancel" says what it does: it discards without asking.
    QDialog::reject();
}

void ManuscriptEditorDialog::reject()
{
    if (mayDiscardChanges(hasChanges()))
        QDialog::reject();
}

} // namespace quillory
