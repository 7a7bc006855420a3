#include "ImportPreviewWindow.h"

#include "ImportProgressPanel.h"
#include "ImportWorker.h"

#include "model/Clock.h"
#include "platform/AlertPresenter.h"
#include "platform/DateFormat.h"
#include "store/ManuscriptStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// A missing date is shown as an empty cell.
QString optionalDate(const std::optional<QDateTime> &moment)
{
    return moment ? mediumDate(*moment) : QString();
}

// A field of a record as the main list and the editor show it.
QString fieldText(const Manuscript &record, ImportField field)
{
    switch (field) {
    case ImportField::ignore:
        return {};
    case ImportField::title:
        return record.title;
    case ImportField::group:
        return record.group.value_or(QString());
    case ImportField::journal:
        return record.journal;
    case ImportField::correspondingAuthor:
        return record.correspondingAuthor;
    case ImportField::manuscriptID:
        return record.manuscriptID;
    case ImportField::status:
        return displayName(record.currentStatus);
    case ImportField::submissionDate:
        return mediumDate(record.submissionDate);
    case ImportField::lastUpdate:
        return mediumDate(record.lastStatusDate());
    case ImportField::revisionDeadline:
        return optionalDate(record.revisionDeadline);
    case ImportField::decisionDate:
        return optionalDate(record.decisionDate);
    case ImportField::publicationDate:
        return optionalDate(record.publicationDate);
    case ImportField::journalURL:
        return record.journalURL;
    case ImportField::doi:
        return record.doi;
    case ImportField::notes:
        return record.notes;
    }
    // The switch has no default, so a compiler can point out a field added to the enum but not
    // handled here; this return is for values outside it.
    return {};
}

QString actionText(RowAction action)
{
    switch (action) {
    case RowAction::add:
        return ImportPreviewWindow::tr("Add");
    case RowAction::update:
        return ImportPreviewWindow::tr("Update");
    case RowAction::duplicate:
        return ImportPreviewWindow::tr("Already there");
    case RowAction::skip:
        return ImportPreviewWindow::tr("Skip");
    }
    return {};
}

// The problem list stops after a few hundred lines: nobody reads further, and a file of many
// bad rows must not keep the window busy filling it. The rest are counted.
constexpr int listedProblemCount = 500;
// Each unknown status gets a pop-up of its own. A sheet of papers uses a handful of status
// words; past a screenful of questions the file wants mending, not answering.
constexpr int statusQuestionCount = 20;

// Asks for the room its contents need now: a plain scroll area keeps the size they asked for
// when it was given them, before any question or problem was there. Bounded, so that a long
// list of questions scrolls instead of crowding the table out.
class OptionsPane final : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        const QSize wanted = widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return QSize(wanted.width() + frame, wanted.height() + frame)
            .boundedTo(QSize(fontMetrics().height() * 40, fontMetrics().height() * 22));
    }
};

// As narrow as a short field name, yet wide enough for the one chosen, whose name in some
// languages is longer than the column's bound.
class FieldPopup final : public QComboBox
{
public:
    QSize sizeHint() const override
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QSize chosen(fontMetrics().horizontalAdvance(currentText()), fontMetrics().height());
        return QComboBox::sizeHint().expandedTo(
            style()->sizeFromContents(QStyle::CT_ComboBox, &option, chosen, this));
    }
};

QComboBox *fieldPopup(ImportField selected)
{
    auto *popup = new FieldPopup;
    // The column's bound, not the longest name, sets its width.
    popup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popup->setMinimumContentsLength(8);
    for (ImportField field : allImportFields)
        popup->addItem(importFieldName(field), int(field));
    popup->setCurrentIndex(popup->findData(int(selected)));
    return popup;
}

// The Tab order of a button box's buttons as they stand in its row: the platform's layout
// decides that order, not the order they were added in.
void tabInRowOrder(QDialogButtonBox *buttons)
{
    QWidget *previous = nullptr;
    for (int i = 0; buttons->layout() && i < buttons->layout()->count(); ++i) {
        QWidget *button = buttons->layout()->itemAt(i)->widget();
        if (!qobject_cast<QAbstractButton *>(button))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

} // namespace

ImportPreviewWindow::ImportPreviewWindow(ManuscriptStore &store, ImportSource source,
                                         ImportTable table, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_source(std::move(source))
    , m_table(std::move(table))
    , m_worker(new ImportWorker(this))
{
    setWindowTitle(tr("Import “%1”").arg(QFileInfo(m_source.path).fileName()));
    // Builds the widgets first, since resetTable() fills them and starts the first plan, whose
    // start signal already uses the Import button and the progress panel.
    buildUI();
    resetTable();
    // Return presses Import from the table; on Cancel it would throw the preview away.
    m_previewTable->setFocus();
}

void ImportPreviewWindow::buildUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildSheetRow());
    m_previewTable = new QTableWidget;
    m_previewTable->setObjectName(u"previewTable"_s);
    m_previewTable->setAccessibleName(tr("Rows as they would be imported"));
    // Tab goes from the table to its field pop-ups and on, not from cell to cell.
    m_previewTable->setTabKeyNavigation(false);
    m_previewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_previewTable->setMinimumSize(480, 160);
    layout->addWidget(m_previewTable, 1);
    layout->addWidget(buildOptions());
    m_progressPanel = new ImportProgressPanel;
    layout->addWidget(m_progressPanel);
    connect(m_worker, &ImportWorker::started, this, [this](const QString &text) {
        m_importButton->setEnabled(false);
        m_progressPanel->watch(text, m_worker->progress());
    });
    connect(m_worker, &ImportWorker::idle, m_progressPanel, &ImportProgressPanel::finish);
    buildButtons();
    resize(defaultSize());
}

QLayout *ImportPreviewWindow::buildSheetRow()
{
    auto *sheetRow = new QHBoxLayout;
    m_sheetPopup = new QComboBox;
    m_sheetPopup->setObjectName(u"sheetPopup"_s);
    m_sheetPopup->addItems(m_source.sheets);
    auto *sheetLabel = new QLabel(tr("Sheet:"));
    sheetLabel->setBuddy(m_sheetPopup);
    sheetRow->addWidget(sheetLabel);
    sheetRow->addWidget(m_sheetPopup, 1);
    const bool severalSheets = m_source.sheets.size() > 1;
    sheetLabel->setVisible(severalSheets);
    m_sheetPopup->setVisible(severalSheets);
    connect(m_sheetPopup, &QComboBox::currentIndexChanged, this, &ImportPreviewWindow::showSheet);
    return sheetRow;
}

// Wide enough for the main columns, within the screen it opens on.
QSize ImportPreviewWindow::defaultSize() const
{
    const QSize wanted(1000, 700);
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize room = shown ? shown->availableSize() * 9 / 10 : wanted;
    return wanted.boundedTo(room).expandedTo(minimumSizeHint());
}

// Questions, problems and the summary grow with the file; they scroll in a pane of their own
// so that at any size they keep clear of the table, whose rows they are about.
QWidget *ImportPreviewWindow::buildOptions()
{
    auto *options = new QWidget;
    auto *layout = new QVBoxLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);
    m_fileNotices = new QLabel;
    m_fileNotices->setObjectName(u"fileNotices"_s);
    m_fileNotices->setWordWrap(true);
    layout->addWidget(m_fileNotices);
    auto *questions = new QGroupBox(tr("Questions"));
    questions->setObjectName(u"questionsBox"_s);
    m_questions = new QFormLayout(questions);
    questions->hide();
    layout->addWidget(questions);
    layout->addWidget(new QLabel(tr("Problems:")));
    m_problemList = new QListWidget;
    m_problemList->setObjectName(u"problemList"_s);
    m_problemList->setAccessibleName(tr("Problems"));
    m_problemList->setMaximumHeight(120);
    layout->addWidget(m_problemList);
    m_updateExisting = new QCheckBox(tr("Update existing papers"));
    m_updateExisting->setObjectName(u"updateExistingBox"_s);
    m_updateExisting->setToolTip(tr("A row with the title and journal of a paper already in the "
                                    "database replaces that paper's values instead of being "
                                    "skipped."));
    connect(m_updateExisting, &QCheckBox::toggled, this, [this](bool on) {
        m_choices.updateExisting = on;
        replan();
    });
    layout->addWidget(m_updateExisting);
    m_summary = new QLabel;
    m_summary->setObjectName(u"summaryLabel"_s);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    layout->addStretch();
    auto *pane = new OptionsPane;
    pane->setObjectName(u"optionsPane"_s);
    pane->setAccessibleName(tr("Import choices"));
    pane->setFrameShape(QFrame::NoFrame);
    pane->setWidgetResizable(true);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    pane->setMinimumHeight(fontMetrics().height() * 8);
    pane->setWidget(options);
    m_optionsPane = pane;
    return pane;
}

void ImportPreviewWindow::buildButtons()
{
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(cancelButtonTitle(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"cancelButton"_s);
    // Focus on Cancel must not make Return throw the preview away.
    cancel->setAutoDefault(false);
    m_importButton = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    m_importButton->setObjectName(u"importButton"_s);
    m_importButton->setDefault(true);
    // Cancel and Escape stop a read or plan at once; the window goes with it.
    connect(this, &QDialog::rejected, m_worker, &ImportWorker::stop);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_importButton, &QPushButton::clicked, this, &ImportPreviewWindow::runImport);
    layout()->addWidget(buttons);
    tabInRowOrder(buttons);
}

bool ImportPreviewWindow::isBusy() const
{
    return m_worker->isRunning();
}

// Lets ImportLoading show the progress of the first plan in its own sheet while this window is
// still hidden.
std::shared_ptr<const ImportProgress> ImportPreviewWindow::workProgress() const
{
    return m_worker->progress();
}

void ImportPreviewWindow::showSheet(int index)
{
    // An import waiting for a new plan belonged to the sheet the user is leaving and must not run
    // on the next one.
    m_importWhenPlanned = false;
    // Filled by the read and emptied by the callback; both lambdas share ownership, so it outlives
    // this call. The optional is empty until the read has produced a table or an error.
    auto table = std::make_shared<std::optional<Expected<ImportTable>>>();
    const ImportSource source = m_source;
    m_worker->start(
        tr("Reading “%1”…").arg(m_source.sheets.value(index)),
        [source, index, table](ImportProgress &progress) {
            table->emplace(readImportTable(source, index, &progress));
        },
        [this, table] {
            // The first star reaches the optional, the second the result in it, and the test is
            // for a failed read. m_table, m_choices and m_plan are untouched then, but the start
            // of the read switched Import off, so the button has to be set again.
            if (!**table) {
                // The last sheet's plan still stands.
                updateImportButton();
                showErrorAlert(tr("The sheet couldn't be read"), (*table)->errorMessage());
                return;
            }
            m_table = std::move(**table).value();
            resetTable();
        });
}

// A new table: its headers decide the fields again, and the questions of the last one go.
void ImportPreviewWindow::resetTable()
{
    // Columns past the shown ones have no field: what is imported is what the preview shows.
    const qsizetype shownColumns = std::min<qsizetype>(m_table.headers.size(), previewColumnCount);
    const QStringList shownHeaders = m_table.headers.first(shownColumns);
    m_choices.mapping = matchHeaders(shownHeaders);
    m_choices.dateOrders.clear();
    m_choices.statusMap.clear();
    while (m_questions->rowCount() > 0)
        m_questions->removeRow(0);
    m_dateQuestions.clear();
    m_statusQuestions.clear();
    m_unaskedStatuses = nullptr;
    const int columns = int(shownColumns);
    const int rows = int(std::min<qsizetype>(m_table.rows.size(), previewRowCount));
    // Counts of zero drop the pop-ups of the last table along with its cells.
    m_previewTable->setRowCount(0);
    m_previewTable->setColumnCount(0);
    m_previewTable->setColumnCount(columns + 1);
    m_previewTable->setRowCount(rows + 1);
    m_previewTable->setHorizontalHeaderLabels(QStringList{tr("Import As")} + shownHeaders);
    QStringList rowLabels{tr("Field")};
    for (int row = 0; row < rows; ++row)
        rowLabels.append(QString::number(m_table.sheetRowNumber(row)));
    m_previewTable->setVerticalHeaderLabels(rowLabels);
    auto *corner = new QTableWidgetItem;
    corner->setFlags(Qt::NoItemFlags);
    m_previewTable->setItem(0, 0, corner);
    for (int column = 0; column < columns; ++column) {
        QComboBox *popup = fieldPopup(m_choices.mapping.at(column));
        popup->setObjectName(u"fieldPopup%1"_s.arg(column));
        popup->setAccessibleName(tr("Import “%1” as").arg(shownHeaders.value(column)));
        connect(popup, &QComboBox::currentIndexChanged, this,
                [this, column](int index) { fieldChosen(column, index); });
        m_previewTable->setCellWidget(0, column + 1, popup);
        // Made after the buttons, the pop-ups would be reached after them.
        QWidget::setTabOrder(column == 0 ? static_cast<QWidget *>(m_previewTable)
                                         : m_previewTable->cellWidget(0, column),
                             popup);
    }
    showFileNotices();
    m_hasPlan = false;
    m_columnsFitted = false;
    replan();
}

// Each column as wide as what it shows, up to a bound: a long title or note must not push
// the journal, dates and status out of sight. Done for a table's first plan only, so that
// the columns stay put while the user answers questions.
void ImportPreviewWindow::fitColumns()
{
    m_columnsFitted = true;
    m_previewTable->resizeColumnsToContents();
    const int widest = fontMetrics().averageCharWidth() * 24;
    for (int column = 0; column < m_previewTable->columnCount(); ++column) {
        m_previewTable->setColumnWidth(column,
                                       std::min(m_previewTable->columnWidth(column), widest));
        fitFieldPopup(column);
    }
}

// The chosen field's name is never cut: its column widens for it, and never narrows.
void ImportPreviewWindow::fitFieldPopup(int column)
{
    if (const QWidget *popup = m_previewTable->cellWidget(0, column)) {
        m_previewTable->setColumnWidth(
            column, std::max(m_previewTable->columnWidth(column), popup->sizeHint().width()));
    }
}

// What the preview leaves out and what the reader changed (cells cut to a cell's limit): one
// line each, above the rows' problems.
void ImportPreviewWindow::showFileNotices()
{
    QStringList lines;
    const qsizetype columns = m_table.headers.size();
    if (columns > previewColumnCount) {
        lines.append(tr("This file has %L1 columns. Only the first %L2 are shown, "
                        "and only they can be imported.")
                         .arg(columns)
                         .arg(previewColumnCount));
    }
    lines += m_table.notices;
    // Hidden when there is nothing to say, so the empty label takes no room above the table.
    m_fileNotices->setVisible(!lines.isEmpty());
    m_fileNotices->setText(lines.join(u'\n'));
}

void ImportPreviewWindow::fieldChosen(int column, int index)
{
    const auto *popup = qobject_cast<QComboBox *>(m_previewTable->cellWidget(0, column + 1));
    m_choices.mapping[column] = ImportField(popup->itemData(index).toInt());
    fitFieldPopup(column + 1);
    replan();
}

// Plans on the thread pool from copies (lists share their data until written): the store
// and the window are never touched there.
void ImportPreviewWindow::replan()
{
    // A changed choice calls off an import that was waiting. runImport() relies on this order and
    // sets the flag after calling here.
    m_importWhenPlanned = false;
    auto plan = std::make_shared<ImportPlan>();
    // Taken together with the copy of the records below, so it names the state the plan is made
    // from; runImport() compares it with the store's count at that time.
    const quint64 storeChange = m_store.changeCount();
    m_worker->start(
        tr("Preparing the preview…"),
        [plan, table = m_table, choices = m_choices, records = m_store.manuscripts(),
         now = Clock::now()](ImportProgress &progress) {
            *plan = ImportPlanner::plan(table, choices, records, now, &progress);
        },
        [this, plan, storeChange] { planFinished(std::move(*plan), storeChange); });
}

void ImportPreviewWindow::planFinished(ImportPlan plan, quint64 storeChange)
{
    m_plan = std::move(plan);
    m_hasPlan = true;
    m_planStoreChange = storeChange;
    fillTable();
    if (!m_columnsFitted)
        fitColumns();
    fillProblems();
    askDateOrders();
    askStatuses();
    m_optionsPane->updateGeometry();
    updateImportButton();
    m_summary->setText(m_plan.ambiguousDateColumns.isEmpty()
                           ? tr("On Import: %1").arg(m_plan.summary())
                           : tr("Say which comes first, day or month, to import."));
    Q_EMIT planShown();
    if (std::exchange(m_importWhenPlanned, false))
        runImport();
}

void ImportPreviewWindow::updateImportButton()
{
    const int changes = m_plan.count(RowAction::add) + m_plan.count(RowAction::update);
    // Called from the worker's callbacks, so the button comes back only if the worker no longer
    // counts as running there. A plan with 3 rows already there and 2 skipped has 0 changes and
    // leaves Import off, as does a date column whose order is open.
    m_importButton->setEnabled(!isBusy() && m_hasPlan && m_plan.ambiguousDateColumns.isEmpty() &&
                               changes > 0);
}

void ImportPreviewWindow::fillTable()
{
    // Starts at 1: row 0 holds the field pop-ups, which stay in place from one plan to the next.
    for (int row = 1; row < m_previewTable->rowCount(); ++row)
        fillRow(row);
}

void ImportPreviewWindow::fillRow(int row)
{
    const PlannedRow &planned = m_plan.rows.at(row - 1);
    auto *action = new QTableWidgetItem(actionText(planned.action));
    action->setToolTip(planned.problems.join(u'\n'));
    m_previewTable->setItem(row, 0, action);
    for (int column = 0; column < m_choices.mapping.size(); ++column) {
        const ImportField field = m_choices.mapping.at(column);
        // An ignored column shows what it holds, greyed: the user may still want it. So does a
        // status not understood, which no status stands for until the user answers for it.
        const bool unknownStatus = field == ImportField::status && !planned.unknownStatus.isEmpty();
        auto *item = new QTableWidgetItem(
            field == ImportField::ignore ? m_table.cell(row - 1, column)
            : unknownStatus              ? tr("%1 (not understood)").arg(planned.unknownStatus)
                                         : fieldText(planned.record, field));
        if (field == ImportField::ignore || unknownStatus)
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        m_previewTable->setItem(row, column + 1, item);
    }
}

void ImportPreviewWindow::fillProblems()
{
    m_problemList->clear();
    qsizetype unlisted = 0;
    for (qsizetype row = 0; row < m_plan.rows.size(); ++row) {
        for (const QString &problem : m_plan.rows.at(row).problems) {
            if (m_problemList->count() < listedProblemCount)
                m_problemList->addItem(
                    tr("Row %1: %2").arg(m_table.sheetRowNumber(row)).arg(problem));
            else
                ++unlisted;
        }
    }
    if (unlisted > 0)
        m_problemList->addItem(tr("%Ln more problems are not listed.", nullptr, int(unlisted)));
    if (m_problemList->count() == 0)
        m_problemList->addItem(tr("No problems."));
}

QComboBox *ImportPreviewWindow::addQuestion(const QString &label, const QString &name)
{
    auto *popup = new QComboBox;
    popup->setObjectName(name);
    // The value -1 stands for no answer. Being the first item, it becomes the selection at once;
    // the callers add the real answers and connect after that, so building a question starts no
    // plan.
    popup->addItem(tr("Choose\u2026"), -1);
    m_questions->addRow(label, popup);
    m_questions->parentWidget()->show();
    return popup;
}

void ImportPreviewWindow::askDateOrders()
{
    for (const qsizetype column : std::as_const(m_plan.ambiguousDateColumns)) {
        // Runs after each plan, so a column already asked about is passed over. Its pop-up stays
        // after the answer, and the user can still change it.
        if (m_dateQuestions.contains(column))
            continue;
        QComboBox *popup =
            addQuestion(tr("Which comes first in “%1”?").arg(m_table.headers.value(column)),
                        u"dateOrderPopup%1"_s.arg(column));
        popup->addItem(tr("The day, as in 15/03/2026"), int(DayMonthOrder::dayFirst));
        popup->addItem(tr("The month, as in 03/15/2026"), int(DayMonthOrder::monthFirst));
        connect(popup, &QComboBox::currentIndexChanged, this, [this, popup, column] {
            const int answer = popup->currentData().toInt();
            // Going back to "Choose…" takes the answer away, so the next plan is made as if the
            // question had not been answered.
            if (answer < 0)
                m_choices.dateOrders.remove(column);
            else
                m_choices.dateOrders.insert(column, DayMonthOrder(answer));
            replan();
        });
        m_dateQuestions.insert(column, popup);
    }
}

void ImportPreviewWindow::askStatuses()
{
    qsizetype unasked = 0;
    for (const QString &text : std::as_const(m_plan.unknownStatuses)) {
        // Spellings with the same key share one question, and its answer is stored under that key.
        const QString key = statusKey(text);
        if (m_statusQuestions.contains(key))
            continue;
        // Answered questions stay in the map and keep their place, so answering does not bring up
        // further ones. With 23 unknown statuses of different keys, 20 are asked and 3 counted.
        if (m_statusQuestions.size() >= statusQuestionCount) {
            ++unasked;
            continue;
        }
        QComboBox *popup =
            addQuestion(tr("What does the status “%1” mean?").arg(text), u"statusPopup:"_s + text);
        // The statuses' numbers must not be negative, as the handler below reads a negative one as
        // no answer.
        for (ManuscriptStatus status : allStatuses)
            popup->addItem(displayName(status), int(status));
        connect(popup, &QComboBox::currentIndexChanged, this, [this, popup, key] {
            const int answer = popup->currentData().toInt();
            if (answer < 0)
                m_choices.statusMap.remove(key);
            else
                m_choices.statusMap.insert(key, ManuscriptStatus(answer));
            replan();
        });
        m_statusQuestions.insert(key, popup);
    }
    showUnaskedStatuses(unasked);
}

void ImportPreviewWindow::showUnaskedStatuses(qsizetype unasked)
{
    if (!m_unaskedStatuses && unasked > 0) {
        m_unaskedStatuses = new QLabel;
        m_unaskedStatuses->setObjectName(u"unaskedStatuses"_s);
        m_unaskedStatuses->setWordWrap(true);
        m_questions->addRow(m_unaskedStatuses);
    }
    if (!m_unaskedStatuses)
        return;
    m_unaskedStatuses->setVisible(unasked > 0);
    m_unaskedStatuses->setText(
        tr("%Ln more statuses are unknown; their rows are skipped.", nullptr, int(unasked)));
}

void ImportPreviewWindow::runImport()
{
    // Needed for the call from planFinished(), which comes without a click: the new plan may have
    // nothing to import or a date order still open.
    if (!m_importButton->isEnabled())
        return;
    // The records changed since the plan was made (an edit, another computer's sync): it is
    // made again against them and applied when ready, never as it stands.
    if (m_store.changeCount() != m_planStoreChange) {
        replan();
        // Set after replan(), which clears it. planFinished() then calls runImport() again, and
        // the counts are compared anew.
        m_importWhenPlanned = true;
        return;
    }
    applyPlan();
}

void ImportPreviewWindow::applyPlan()
{
    Expected<QString> applied = Error{};
    UndoHistory::track(m_undoHistory, ChangeKind::import, [&] {
        applied = m_store.applyImport(m_plan.recordsToAdd(), m_plan.recordsToUpdate());
    });
    if (!applied) {
        showErrorAlert(tr("The papers couldn't be imported"), applied.errorMessage());
        return;
    }
    runAlert(tr("Import finished"), m_plan.summary(), {okButtonTitle()});
    accept();
}

} // namespace quillory
