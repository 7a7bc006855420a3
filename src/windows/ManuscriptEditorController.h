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
class ManuscriptEditorController final : public QDialog
{
    Q_OBJECT

public:
    using Completion = std::function<void(const Manuscript &manuscript, bool isNew)>;

    // No manuscript: a fresh record with the new-record values.
    ManuscriptEditorController(std::optional<Manuscript> manuscript, bool isNew,
                               QStringList previousJournals, Completion completion,
                               QWidget *parent = nullptr);
    ~ManuscriptEditorController() override;
    ManuscriptEditorController(const ManuscriptEditorController &) = delete;
    ManuscriptEditorController &operator=(const ManuscriptEditorController &) = delete;

    const Manuscript &manuscript() const { return m_manuscript; }
    bool isNew() const { return m_isNew; }
    const QStringList &previousJournals() const { return m_previousJournals; }

    // True when a control holds something other than what the form opened with.
    bool hasChanges() const;

public Q_SLOTS:
    void saveAction();
    void cancelAction();
    // Escape and the close button: asks before changes are lost.
    void reject() override;

private:
    void loadView();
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
    std::unique_ptr<EditorEntries> m_opened;
};

} // namespace quillory
