#pragma once

#include "mail/MailMessage.h"
#include "mail/MailProposal.h"

#include <QList>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <optional>

class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace quillory {

class ManuscriptStore;
class UndoHistory;

// The status changes decision letters propose, one row each, until the user applies or ignores
// them. Nothing changes in the records before a row's Apply (or Apply All). The rows follow the
// records: a letter applied meanwhile leaves, a letter whose paper went is matched again.
class DecisionsWindow final : public QWidget
{
    Q_OBJECT

public:
    // Each Apply, and each Apply All, is one step of `undoHistory` when one is given.
    explicit DecisionsWindow(ManuscriptStore &store, UndoHistory *undoHistory = nullptr,
                             QWidget *parent = nullptr);
    DecisionsWindow(const DecisionsWindow &) = delete;
    DecisionsWindow &operator=(const DecisionsWindow &) = delete;

    // Lists what `letters` propose about the records as they are now, leaving out letters
    // already listed and letters that decide nothing; answers how many rows it added.
    int addLetters(const QList<MailMessage> &letters);
    QList<MailProposal> proposals() const;
    // Whether the letter known by `key` (see messageKey) has a row.
    bool lists(const QString &key) const;
    // The row of the letter known by `key`, or null.
    QWidget *rowFor(const QString &key) const;
    // What the last Apply or Apply All did, in a sentence.
    QLabel *outcomeLine() const { return m_outcome; }
    QPushButton *applyAllButton() const { return m_applyAll; }

public Q_SLOTS:
    void applyAll();
    // Each row proposed again against the records as they are now.
    void followRecords();

private:
    struct Row
    {
        MailMessage letter;
        MailProposal proposal;
        std::optional<QUuid> chosenPaper;
    };

    void buildUI();
    void fillRows();
    // Apply All is there for the rows it would apply: with a paper, and no final decision.
    void enableApplyAll();
    QWidget *buildRow(const Row &row);
    QLayout *buildDetails(const Row &row, QPushButton *apply);
    QWidget *buildPaperChoice(const Row &row, QPushButton *apply);
    void apply(const QString &key);
    void ignore(const QString &key);
    // Applies a row; answers the sentence saying what happened.
    QString applyRow(const Row &row);
    qsizetype indexOf(const QString &key) const;
    void showOutcome(const QString &sentence);

    QTimer m_followRecords;
    ManuscriptStore &m_store;
    UndoHistory *m_undoHistory = nullptr;
    QList<Row> m_rows;
    QVBoxLayout *m_rowList = nullptr;
    QLabel *m_emptyLine = nullptr;
    QLabel *m_outcome = nullptr;
    QPushButton *m_applyAll = nullptr;
};

// The deciding sentence as rich text, the decision phrase in bold and the rest escaped.
QString highlightedSentence(const QString &sentence, const QString &phrase);

} // namespace quillory
