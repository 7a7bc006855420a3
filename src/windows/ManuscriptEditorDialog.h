#pragma once

#include "model/Manuscript.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;

namespace quillory {

class DatePicker;
struct EditorEntries;

// The form in which one submission record is created or edited. It works on its own copy of
// the record and never touches the store: a valid save hands the copy to the completion.
class ManuscriptEditorDialog final : public QDialog
{
    Q_OBJECT

public:
    using Completion = std::function<void(const Manuscript &manuscript, bool isNew)>;

    // No manuscript: a fresh record with the new-record values.
    ManuscriptEditorDialog(std::optional<Manuscript> manuscript, bool isNew,
                           QStringList previousJournals, Completion completion,
                           QWidget *parent = nullptr);
    ~ManuscriptEditorDialog() override;
    ManuscriptEditorDialog(const ManuscriptEditorDialog &) = delete;
    ManuscriptEditorDialog &operator=(const ManuscriptEditorDialog &) = delete;

    const Manuscript &manuscript() const { return m_manuscript; }
    bool isNew() const { return m_isNew; }
    const QStringList &previousJournals() const { return m_previousJournals; }

    // True when a control holds something other than what the form opened with.
    bool hasChanges() const;

    // A paper already kept that a new paper's title names, with the journals its work went to.
    struct ExistingPaper
    {
        Manuscript current;
        QStringList journals;
    };
    using PaperLookup = std::function<std::optional<ExistingPaper>(const QString &title)>;
    // Saves a new paper the user chose to record as a resubmission of an existing one, with
    // the submission to withdraw first when its journal had not decided yet.
    using ResubmitCompletion = std::function<void(const Manuscript &resubmission,
                                                  const std::optional<QUuid> &withdrawing)>;
    // Before a new paper is saved, a paper of the same title is offered as the one it resubmits.
    void offerResubmission(PaperLookup lookup, ResubmitCompletion completion)
    {
        m_findPaper = std::move(lookup);
        m_resubmitCompletion = std::move(completion);
    }

public Q_SLOTS:
    void saveAction();
    void cancelAction();
    // Escape and the close button: asks before changes are lost.
    void reject() override;

private:
    // How a save goes on once the user answered the editor's questions.
    struct SaveChoice
    {
        QStringList journals;
        std::optional<Manuscript> existingPaper;
        std::optional<QUuid> withdrawing;
        bool sameJournal = false;
    };
    std::optional<SaveChoice> chooseHowToSave(const EditorEntries &entries);
    bool askAboutExistingPaper(const QString &title, SaveChoice &choice);
    bool mayUseJournal(const EditorEntries &entries, SaveChoice &choice);
    void applyChoice(const SaveChoice &choice);
    void build();
    QGridLayout *buildForm();
    QWidget *noticeLabel(const QString &text, const QColor &color);
    void fillForm();
    EditorEntries readEntries() const;

    Manuscript m_manuscript;
    const bool m_isNew;
    const QStringList m_previousJournals;
    const Completion m_completion;
    QLineEdit *m_titleField;
    QLineEdit *m_groupField;
    QLineEdit *m_journalField;
    QLineEdit *m_authorField;
    QLineEdit *m_idField;
    QLineEdit *m_urlField;
    QLineEdit *m_doiField;
    QLineEdit *m_reminderField;
    QComboBox *m_statusPopup;
    DatePicker *m_submitted;
    QCheckBox *m_revisionToggle;
    DatePicker *m_revisionDate;
    QPlainTextEdit *m_notes;
    QCheckBox *m_privateToggle;
    std::unique_ptr<EditorEntries> m_opened;
    PaperLookup m_findPaper;
    ResubmitCompletion m_resubmitCompletion;
};

} // namespace quillory
