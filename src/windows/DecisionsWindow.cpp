/*
 * Shows letters with the status change proposed for each, and writes to the store only when the
 * user applies one. m_rows is the list's state: adding, applying, ignoring and following the store
 * change it and then call fillRows, which builds all row widgets afresh. Since rows come and go,
 * buttons and paper choices hold a letter's key and look the row up when used. Applying goes
 * through applyRow inside a tracked change, so that it can be undone. A change in the store starts
 * a timer, and followRecords then judges the remaining letters again against the current records.
 */
#include "DecisionsWindow.h"

#include "UndoHistory.h"
#include "model/Collation.h"
#include "platform/Appearance.h"
#include "platform/DateFormat.h"
#include "store/ManuscriptStore.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QLabel *plainLabel(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    // Titles, journals and subjects come from the user and from letters: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Gives null both for an absent id and for a record the store no longer has, so callers handle the
// two alike.
const Manuscript *recordOf(const ManuscriptStore &store, const std::optional<QUuid> &id)
{
    return id ? store.find(*id) : nullptr;
}

QString changeText(const MailProposal &proposal)
{
    const QString status = displayName(proposal.status);
    if (proposal.historyOnly)
        return DecisionsWindow::tr("%1, added to the history: the letter is older than the "
                                   "paper’s last status, which stays as it is.")
            .arg(status);
    return DecisionsWindow::tr("New status: %1").arg(status);
}

QString paperText(const Manuscript &record)
{
    // Both texts go into one arg call, which fills the places in a single pass: a title that
    // contains %2 stays as it is.
    return DecisionsWindow::tr("%1 — %2").arg(record.title, record.journal);
}

// The papers an unmatched letter may be about: its candidates, else every paper; by title.
QList<const Manuscript *> paperChoices(const ManuscriptStore &store, const MailProposal &proposal)
{
    // The list holds pointers, not copies, so it is for use at once, before the store changes.
    QList<const Manuscript *> papers;
    for (const Manuscript &record : store.manuscripts()) {
        if (proposal.candidates.isEmpty() || proposal.candidates.contains(record.id))
            papers.append(&record);
    }
    const QCollator &collator = caseInsensitiveCollator();
    // Papers with equal titles keep the store's order.
    std::stable_sort(papers.begin(), papers.end(), [&](const Manuscript *a, const Manuscript *b) {
        return collator.compare(a->title, b->title) < 0;
    });
    return papers;
}

bool isMatched(const MailProposal &proposal, const std::optional<QUuid> &chosen)
{
    // Either the proposal names the paper or the user has picked one; applyRow prefers the user's
    // pick.
    return proposal.paper || chosen;
}

// Rows made after the window's buttons would come after them in the Tab order: they go where
// they are shown, between the list's frame and the buttons under it.
void tabThroughRowsAfter(QWidget *previous, const QList<QWidget *> &rows)
{
    // Each control is placed right after the one before it, so previous moves along from row to
    // row and the chain ends ahead of the window's buttons.
    for (QWidget *row : rows) {
        for (QWidget *control : row->findChildren<QWidget *>()) {
            // A pop-up's list is a window of its own, outside this order.
            if (!previous || !(control->focusPolicy() & Qt::TabFocus) ||
                control->window() != row->window())
                continue;
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

} // namespace

QString highlightedSentence(const QString &sentence, const QString &phrase)
{
    // An empty phrase would be found at position 0, so it is treated as not found and nothing is
    // made bold.
    const qsizetype at = phrase.isEmpty() ? -1 : sentence.indexOf(phrase, 0, Qt::CaseInsensitive);
    if (at < 0)
        return sentence.toHtmlEscaped();
    // The sentence is cut first and each piece escaped afterwards, because escaping shifts
    // positions. With the phrase "accept", "We accept A&B" is cut at 3 and becomes "We
    // <b>accept</b> A&amp;B". The letter's own capitals are kept.
    return sentence.left(at).toHtmlEscaped() + u"<b>"_s +
           sentence.mid(at, phrase.size()).toHtmlEscaped() + u"</b>"_s +
           sentence.mid(at + phrase.size()).toHtmlEscaped();
}

DecisionsWindow::DecisionsWindow(ManuscriptStore &store, UndoHistory *undoHistory, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store), m_undoHistory(undoHistory)
{
    setWindowTitle(tr("Decisions from E-mail"));
    buildUI();
    // Never in place: the change may come from this window's own Apply, still on the stack. One
    // timer, so that the changes of an Apply All are followed once, not once each.
    m_followRecords.setSingleShot(true);
    m_followRecords.setInterval(0);
    connect(&m_followRecords, &QTimer::timeout, this, &DecisionsWindow::followRecords);
    // Calling start() on a running timer begins it again, so several signals in a row still give
    // one timeout.
    connect(&m_store, &ManuscriptStore::recordsChanged, &m_followRecords,
            qOverload<>(&QTimer::start));
}

void DecisionsWindow::buildUI()
{
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Nothing changes until you apply a letter. Final decisions "
                                "(accepted, rejected, withdrawn) are applied one by one."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *list = new QWidget;
    m_rowList = new QVBoxLayout(list);
    m_emptyLine = new QLabel(tr("No letters are waiting."));
    m_emptyLine->setObjectName(u"emptyLine"_s);
    // The empty line and the stretch stay at the end of this layout; fillRows inserts the rows
    // ahead of them, counting from 0.
    m_rowList->addWidget(m_emptyLine);
    m_rowList->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setAccessibleName(tr("Letters"));
    // The list takes the width of the view, so long lines wrap; with the horizontal bar off, text
    // that did not wrap could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    m_outcome = new QLabel;
    m_outcome->setObjectName(u"outcomeLine"_s);
    // The sentences shown here contain titles and subjects, which must not be taken as markup.
    m_outcome->setTextFormat(Qt::PlainText);
    m_outcome->setWordWrap(true);
    m_outcome->hide();
    layout->addWidget(m_outcome);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_applyAll = new QPushButton(tr("Apply All"));
    m_applyAll->setObjectName(u"applyAllButton"_s);
    m_applyAll->setToolTip(tr("Applies every row with a paper, except final decisions."));
    connect(m_applyAll, &QPushButton::clicked, this, &DecisionsWindow::applyAll);
    buttons->addWidget(m_applyAll);
    auto *close = new QPushButton(tr("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize wanted(900, 560);
    // At most nine tenths of the free screen in each direction: with 960 by 600 available, the
    // window opens at 864 by 540.
    resize(shown ? wanted.boundedTo(shown->availableSize() * 9 / 10) : wanted);
    // Comes last, as it uses the scroll area, the empty line and the Apply All button made above.
    fillRows();
}

int DecisionsWindow::addLetters(const QList<MailMessage> &letters)
{
    // The proposer is made afresh from the records as they are now, for this batch of letters.
    const MailProposer proposer(m_store.manuscripts());
    int added = 0;
    for (const MailMessage &letter : letters) {
        // Rows are appended within this loop, so a letter that occurs twice in the batch is also
        // caught here. The test relies on a proposal's messageID being the messageKey of its
        // letter.
        if (lists(messageKey(letter)))
            continue;
        // A letter without a proposal gets no row and is not counted in the result.
        if (std::optional<MailProposal> proposal = proposer.proposalFor(letter)) {
            m_rows.append({letter, std::move(*proposal), std::nullopt});
            ++added;
        }
    }
    if (added > 0)
        fillRows();
    return added;
}

QList<MailProposal> DecisionsWindow::proposals() const
{
    QList<MailProposal> result;
    for (const Row &row : m_rows)
        result.append(row.proposal);
    return result;
}

qsizetype DecisionsWindow::indexOf(const QString &key) const
{
    for (qsizetype at = 0; at < m_rows.size(); ++at) {
        if (m_rows.at(at).proposal.messageID == key)
            return at;
    }
    return -1;
}

bool DecisionsWindow::lists(const QString &key) const
{
    return indexOf(key) >= 0;
}

QWidget *DecisionsWindow::rowFor(const QString &key) const
{
    // Replaced rows remain children until the event loop deletes them, so for a while two widgets
    // can carry the same key; the "gone" mark tells the old one apart.
    for (QWidget *row : findChildren<QWidget *>(u"decisionRow"_s)) {
        if (row->property("messageKey").toString() == key && !row->property("gone").toBool())
            return row;
    }
    return nullptr;
}

void DecisionsWindow::followRecords()
{
    const MailProposer proposer(m_store.manuscripts());
    QList<Row> kept;
    for (Row &row : m_rows) {
        // The row keeps the whole letter for this purpose: a changed record can lead to another
        // paper, status or set of candidates.
        std::optional<MailProposal> again = proposer.proposalFor(row.letter);
        // None: the letter was applied meanwhile, here or on another computer.
        if (!again)
            continue;
        // A pick made by the user survives the new proposal unless its paper has been deleted.
        if (row.chosenPaper && !m_store.find(*row.chosenPaper))
            row.chosenPaper.reset();
        kept.append({row.letter, std::move(*again), row.chosenPaper});
    }
    m_rows = std::move(kept);
    fillRows();
}

void DecisionsWindow::fillRows()
{
    // Rows go later: this may run from a click on one of their buttons.
    for (QWidget *old : findChildren<QWidget *>(u"decisionRow"_s)) {
        // Marked and hidden now, because the widget exists until control returns to the event
        // loop. A second rebuild before then meets it again, which does no harm.
        old->setProperty("gone", true);
        old->hide();
        old->deleteLater();
    }
    QList<QWidget *> built;
    for (qsizetype at = 0; at < m_rows.size(); ++at) {
        built.append(buildRow(m_rows.at(at)));
        // New rows go to the front in the order of m_rows, pushing any replaced, hidden rows
        // behind them.
        m_rowList->insertWidget(int(at), built.last());
    }
    tabThroughRowsAfter(findChild<QScrollArea *>(), built);
    m_emptyLine->setVisible(m_rows.isEmpty());
    enableApplyAll();
}

void DecisionsWindow::enableApplyAll()
{
    // The same test decides in applyAll which rows are applied. The two must stay alike, or the
    // button would be enabled with nothing to do or disabled with work left.
    m_applyAll->setEnabled(std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row &row) {
        return !row.proposal.needsOwnApply && isMatched(row.proposal, row.chosenPaper);
    }));
}

QWidget *DecisionsWindow::buildRow(const Row &row)
{
    auto *frame = new QFrame;
    frame->setObjectName(u"decisionRow"_s);
    frame->setProperty("messageKey", row.proposal.messageID);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(frame);
    auto *apply = new QPushButton(tr("Apply"));
    apply->setObjectName(u"applyButton"_s);
    auto *ignoreButton = new QPushButton(tr("Ignore"));
    ignoreButton->setObjectName(u"ignoreButton"_s);
    // The key is copied into the handlers, since a reference to the row or its index would be out
    // of date after the next change to m_rows.
    const QString key = row.proposal.messageID;
    // The local button has the same name as the method, hence this->apply.
    connect(apply, &QPushButton::clicked, this, [this, key] { this->apply(key); });
    connect(ignoreButton, &QPushButton::clicked, this, [this, key] { ignore(key); });
    if (row.proposal.needsOwnApply)
        apply->setToolTip(tr("Apply All skips final decisions: apply this one here."));
    // The button is passed along because a row without a paper must keep it disabled until one is
    // chosen.
    layout->addLayout(buildDetails(row, apply), 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(apply);
    buttons->addWidget(ignoreButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return frame;
}

QLayout *DecisionsWindow::buildDetails(const Row &row, QPushButton *apply)
{
    const MailProposal &proposal = row.proposal;
    auto *details = new QVBoxLayout;
    details->setSpacing(4);
    // A proposal whose paper is no longer in the store is shown like one without a paper, with a
    // choice.
    if (const Manuscript *record = recordOf(m_store, proposal.paper)) {
        QLabel *paper = plainLabel(paperText(*record), u"paperLine"_s);
        paper->setFont(systemFont(13, QFont::DemiBold));
        details->addWidget(paper);
    } else {
        details->addWidget(buildPaperChoice(row, apply), 0, Qt::AlignLeft);
    }
    QLabel *letter = plainLabel(
        tr("“%1”, %2").arg(proposal.subject, mediumDate(proposal.letterDate)), u"letterLine"_s);
    setTextColor(letter, secondaryLabelColor());
    details->addWidget(letter);
    details->addWidget(plainLabel(changeText(proposal), u"changeLine"_s));
    if (proposal.deadline)
        details->addWidget(plainLabel(
            tr("Revision deadline: %1").arg(mediumDate(*proposal.deadline)), u"deadlineLine"_s));
    auto *sentence = new QLabel(highlightedSentence(proposal.sentence, proposal.phrase));
    sentence->setObjectName(u"sentenceLine"_s);
    // The one label in a row that takes markup, so its text must come from highlightedSentence,
    // which escapes everything except its own bold tags.
    sentence->setTextFormat(Qt::RichText);
    sentence->setWordWrap(true);
    sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->addWidget(sentence);
    if (proposal.needsOwnApply) {
        QLabel *own = plainLabel(tr("A final decision: Apply All leaves it for you to apply."),
                                 u"ownApplyLine"_s);
        setTextColor(own, secondaryLabelColor());
        details->addWidget(own);
    }
    return details;
}

QWidget *DecisionsWindow::buildPaperChoice(const Row &row, QPushButton *apply)
{
    auto *choice = new QComboBox;
    choice->setObjectName(u"paperChoice"_s);
    // The width follows the 30 characters set below instead of the longest entry, so a long title
    // does not widen the row.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(30);
    // Entry 0 is the prompt and carries no data; an index above 0 therefore means a real paper.
    choice->addItem(row.proposal.candidates.isEmpty() ? tr("No paper fits: choose one\u2026")
                                                      : tr("Several papers fit: choose one\u2026"));
    for (const Manuscript *record : paperChoices(m_store, row.proposal))
        choice->addItem(paperText(*record), record->id);
    // findData gives -1 for a paper that is not in the list, and the maximum turns that into 0,
    // the prompt.
    if (row.chosenPaper)
        choice->setCurrentIndex(std::max(0, choice->findData(*row.chosenPaper)));
    apply->setEnabled(choice->currentIndex() > 0);
    const QString key = row.proposal.messageID;
    // Connected after the earlier pick is restored, so that restoring it does not run the handler.
    connect(choice, &QComboBox::currentIndexChanged, this, [this, key, choice, apply](int index) {
        const qsizetype at = indexOf(key);
        if (at < 0)
            return;
        const QVariant data = choice->itemData(index);
        // Going back to the prompt clears the pick, as its data is invalid.
        m_rows[at].chosenPaper = data.isValid() ? std::optional(data.toUuid()) : std::nullopt;
        apply->setEnabled(index > 0);
        // Only the buttons are updated; calling fillRows here would replace the very combo box
        // whose signal is being handled.
        enableApplyAll();
    });
    return choice;
}

QString DecisionsWindow::applyRow(const Row &row)
{
    // The user's pick wins over the proposal's paper; with neither, the id passed on is empty.
    const std::optional<QUuid> paper = row.chosenPaper ? row.chosenPaper : row.proposal.paper;
    const Manuscript *record = recordOf(m_store, paper);
    // The title is copied before the proposal is applied, because applying changes the store and
    // the record pointer may not outlast that.
    const QString title = record ? record->title : QString();
    switch (applyProposal(m_store, row.proposal, paper)) {
    case ApplyOutcome::statusChanged:
        return tr("“%1” is now %2.").arg(title, displayName(row.proposal.status));
    case ApplyOutcome::addedToHistory:
        return tr("“%1”: %2 was added to its history.")
            .arg(title, displayName(row.proposal.status));
    case ApplyOutcome::alreadyApplied:
        return tr("The letter “%1” was already applied; nothing changed.")
            .arg(row.proposal.subject);
    case ApplyOutcome::noPaper:
        return tr("The paper of the letter “%1” is gone; nothing changed.")
            .arg(row.proposal.subject);
    }
    // Reached only by a value outside the cases above; the empty sentence adds nothing to the
    // outcome line.
    return {};
}

void DecisionsWindow::apply(const QString &key)
{
    const qsizetype at = indexOf(key);
    if (at < 0)
        return;
    // The row leaves the list whatever the outcome, so a letter already applied or without its
    // paper does not stay behind. The copy keeps the proposal usable after the removal.
    const Row row = m_rows.takeAt(at);
    QString outcome;
    // The sentence is filled in by reference while the change is being tracked and is read right
    // after, so the function must run before track returns.
    UndoHistory::track(m_undoHistory, ChangeKind::decisionFromMail,
                       [&] { outcome = applyRow(row); });
    showOutcome(outcome);
    fillRows();
}

void DecisionsWindow::applyAll()
{
    QStringList sentences;
    QList<Row> left;
    // Each letter is a change of its own to the store; together they are one step to undo.
    RecordChange step{ChangeKind::decisionFromMail, {}};
    // The store changes during this loop, but m_rows does not: followRecords waits for the timer
    // and so runs after the loop is done.
    for (const Row &row : std::as_const(m_rows)) {
        if (row.proposal.needsOwnApply || !isMatched(row.proposal, row.chosenPaper))
            left.append(row);
        else
            step = step.followedBy(m_store.track(ChangeKind::decisionFromMail,
                                                 [&] { sentences.append(applyRow(row)); }));
    }
    // Without a history the letters are still applied; there is just no step to undo.
    if (m_undoHistory)
        m_undoHistory->keep(std::move(step));
    // Final decisions and letters without a paper remain, in their earlier order.
    m_rows = std::move(left);
    showOutcome(sentences.join(u' '));
    fillRows();
}

void DecisionsWindow::ignore(const QString &key)
{
    const qsizetype at = indexOf(key);
    if (at < 0)
        return;
    // The store is not touched and the key is not remembered, so addLetters can list the same
    // letter again.
    m_rows.removeAt(at);
    fillRows();
}

void DecisionsWindow::showOutcome(const QString &sentence)
{
    QString text = sentence;
    // The store has told why in its own alert; the line keeps it in view.
    if (m_store.unsavedChanges())
        text += u' ' + tr("The change is not saved yet: see the main window.");
    m_outcome->setText(text);
    // An empty text hides the line, so it takes no room in the layout.
    m_outcome->setVisible(!text.isEmpty());
}

} // namespace quillory
