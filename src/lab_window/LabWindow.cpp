/*
 * Shows a lab's members and their papers in one window, where the user chooses folders, renames
 * members, filters, sorts and opens the insights. A change of folders goes into m_choice, is
 * written by keepChoice and handed to m_reader by openChoice. When m_reader signals a change,
 * readersChanged brings the member table, the list, the summary and the pop-ups up to date.
 * Filtering and sorting concern m_model alone and start no new reading.
 */
#include "LabWindow.h"

#include "LabListModel.h"
#include "insights_ui/InsightsWindow.h"
#include "model/Clock.h"
#include "platform/Appearance.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/WindowPlace.h"
#include "rules/GroupTitles.h"
#include "store/Lineage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

const QString geometryKey = u"labWindow/geometry"_s;
constexpr QSize defaultWindowSize(1180, 720);

// The last entry is no column but their number, 3, with which the table is created.
enum MemberColumn { nameColumn, papersColumn, stateColumn, memberColumns };

QStringList chosenFolders(bool multiple, const QString &title, const QString &message)
{
    OpenPanelOptions options;
    options.canChooseFiles = false;
    options.canChooseDirectories = true;
    options.allowsMultipleSelection = multiple;
    options.title = title;
    options.message = message;
    return Platform::panels().runOpenPanel(options);
}

// The item selected before stays selected when it is still there, else the first.
void refill(QComboBox *popup, const QStringList &items)
{
    // The text has to be taken before clear() empties the pop-up.
    const QString selected = popup->currentText();
    popup->clear();
    popup->addItems(items);
    // indexOf gives -1 for an item that is gone, which max turns into 0, the entry for all members
    // or all groups at the head of the list. When two items read the same, the first of them is
    // selected.
    popup->setCurrentIndex(std::max(0, int(items.indexOf(selected))));
}

QString memberToolTip(const QString &folder, bool removable)
{
    const QString path = QDir::toNativeSeparators(folder);
    return removable ? path
                     : LabWindow::tr("%1\nFound in the lab folder: it can’t be removed from "
                                     "this view on its own.")
                           .arg(path);
}

} // namespace

LabWindow::LabWindow(SettingsSource settings, QWidget *parent)
    : QWidget(parent, Qt::Window), m_settings(std::move(settings)), m_model(new LabListModel(this))
{
    setWindowTitle(tr("Lab View"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(10);
    // The parts are made without a parent. Adding them to the layout makes them children of this
    // window, which then deletes them.
    stack->addWidget(buildChoiceRow());
    buildMemberTable();
    stack->addWidget(m_memberTable);
    m_summary = new QLabel;
    m_summary->setObjectName(u"summary"_s);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setFont(systemFont(13, QFont::Medium));
    setTextColor(m_summary, secondaryLabelColor());
    stack->addWidget(m_summary);
    stack->addWidget(buildFilterRow());
    buildTable();
    stack->addWidget(m_table, 1);
    stack->addWidget(buildExportRow());
    // readersChanged uses the tables, the summary and the pop-ups, so the signal is connected only
    // once they are built. openChoice comes last because it gives the reader the members whose
    // reading leads to that signal.
    connect(&m_reader, &LabReader::changed, this, &LabWindow::readersChanged);
    placeWindow();
    openChoice();
}

LabWindow::~LabWindow()
{
    // A window destroyed while still visible is hidden only in the base class's destructor, when
    // this class's hideEvent can no longer be reached. Its place is therefore noted here.
    if (isVisible())
        rememberPlace();
}

QWidget *LabWindow::buildChoiceRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(tr("Lab View"));
    heading->setFont(systemFont(20, QFont::Bold));
    auto *note = new QLabel(tr("Read only: nothing is written into members’ folders."));
    note->setFont(systemFont(12));
    setTextColor(note, secondaryLabelColor());
    auto *chooseLab = new QPushButton(tr("Choose Lab Folder\u2026"));
    connect(chooseLab, &QPushButton::clicked, this, &LabWindow::chooseLabFolder);
    auto *addFolder = new QPushButton(tr("Add Database Folder\u2026"));
    connect(addFolder, &QPushButton::clicked, this, &LabWindow::addDatabaseFolders);
    m_remove = new QPushButton(tr("Remove"));
    m_remove->setObjectName(u"removeMember"_s);
    // Nothing is selected at the start; selectionChanged enables the button once the selection
    // allows it.
    m_remove->setEnabled(false);
    connect(m_remove, &QPushButton::clicked, this, &LabWindow::removeSelectedMembers);
    layout->addWidget(heading);
    layout->addSpacing(12);
    layout->addWidget(note, 1);
    layout->addWidget(chooseLab);
    layout->addWidget(addFolder);
    layout->addWidget(m_remove);
    return row;
}

void LabWindow::buildMemberTable()
{
    m_memberTable = new QTableWidget(0, memberColumns);
    m_memberTable->setObjectName(u"members"_s);
    m_memberTable->setHorizontalHeaderLabels({tr("Member"), tr("Papers"), tr("State")});
    m_memberTable->verticalHeader()->hide();
    m_memberTable->horizontalHeader()->setStretchLastSection(true);
    m_memberTable->horizontalHeader()->resizeSection(nameColumn, 200);
    m_memberTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This opens editing for the table as a whole. fillMemberTable takes the editable flag from
    // the papers and state cells, which leaves only the names.
    m_memberTable->setEditTriggers(QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed);
    // A member that could not be read says why in full.
    m_memberTable->setWordWrap(true);
    m_memberTable->verticalHeader()->setDefaultSectionSize(m_memberTable->fontMetrics().height() +
                                                           8);
    m_memberTable->setToolTip(tr("Double-click a name to rename the member in this view."));
    // cellChanged also comes when the program itself sets an item, so fillMemberTable raises
    // m_fillingMembers to tell the two apart.
    connect(m_memberTable, &QTableWidget::cellChanged, this, &LabWindow::memberRenamed);
    connect(m_memberTable, &QTableWidget::itemSelectionChanged, this, &LabWindow::selectionChanged);
}

QWidget *LabWindow::buildFilterRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_search = new QLineEdit;
    m_search->setPlaceholderText(tr("Search title, journal, group, manuscript ID\u2026"));
    m_search->setMinimumWidth(220);
    m_search->setClearButtonEnabled(true);
    m_memberPopup = new QComboBox;
    m_memberPopup->setObjectName(u"memberPopup"_s);
    // The entry for all has to stay at index 0: the model restricts by member only from index 1
    // up, and the status pop-up follows the same rule.
    m_memberPopup->addItem(allMembersTitle());
    m_statusPopup = new QComboBox;
    m_statusPopup->setObjectName(u"statusPopup"_s);
    m_statusPopup->addItem(tr("All Statuses"));
    for (ManuscriptStatus status : allStatuses)
        m_statusPopup->addItem(displayName(status));
    m_groupPopup = new QComboBox;
    m_groupPopup->setObjectName(u"groupPopup"_s);
    m_groupPopup->addItem(allGroupsTitle());
    m_attentionToggle = new QCheckBox(tr("Needs attention"));
    m_attentionToggle->setToolTip(
        tr("Follow-ups due, revision deadlines within a week or passed, and submissions waiting "
           "longer than the journal’s median time to a first decision in this lab"));
    for (QComboBox *popup : {m_memberPopup, m_statusPopup, m_groupPopup}) {
        popup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // activated comes only from the user's own choice, not from setCurrentIndex. So refill can
        // rebuild a pop-up without setting off a filter run halfway through.
        connect(popup, &QComboBox::activated, this, &LabWindow::applyFilter);
    }
    connect(m_search, &QLineEdit::textChanged, this, &LabWindow::applyFilter);
    connect(m_attentionToggle, &QCheckBox::toggled, this, &LabWindow::applyFilter);
    layout->addWidget(m_search, 1);
    layout->addWidget(m_memberPopup);
    layout->addWidget(m_statusPopup);
    layout->addWidget(m_groupPopup);
    layout->addWidget(m_attentionToggle);
    return row;
}

void LabWindow::buildTable()
{
    m_table = new QTableView;
    m_table->setObjectName(u"labList"_s);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setMinimumHeight(150);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(28);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 shows no arrow: until a heading is clicked the list follows the model's default
    // sort descriptors. Clicks go to sortByColumn, not to the view's own sorting.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    header->resizeSection(LabListModel::memberColumn, 140);
    const auto &columns = mainListColumns();
    // Main list column c is section c + 1 here, as the Member column takes section 0.
    for (int c = 0; c < mainListColumnCount; ++c)
        header->resizeSection(c + 1, qRound(columns[std::size_t(c)].width));
    // A status name is never cut, in whatever language or font size it is shown.
    const int status = 1 + mainListColumnIndex(u"status"_s);
    // The status column only ever grows here: with a set width of 110 and a widest name of 120 it
    // becomes 136, and with a widest name of 80 it stays at 110.
    header->resizeSection(status, std::max(header->sectionSize(status),
                                           widestStatusName(m_table->fontMetrics()) + 16));
    connect(header, &QHeaderView::sectionClicked, this, &LabWindow::sortByColumn);
}

QWidget *LabWindow::buildExportRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *insights = new QPushButton(tr("Insights"));
    connect(insights, &QPushButton::clicked, this, &LabWindow::showInsights);
    auto *excel = new QPushButton(tr("Export Excel\u2026"));
    excel->setObjectName(u"exportExcel"_s);
    connect(excel, &QPushButton::clicked, this, &LabWindow::exportXLSX);
    auto *csv = new QPushButton(tr("Export CSV\u2026"));
    csv->setObjectName(u"exportCSV"_s);
    connect(csv, &QPushButton::clicked, this, &LabWindow::exportCSV);
    layout->addWidget(insights);
    layout->addStretch(1);
    layout->addWidget(excel);
    layout->addWidget(csv);
    return row;
}

// The choice is read back from the settings, so a change made to m_choice has to go through
// keepChoice first or it is lost here. Without a settings source the choice in memory is used as
// it stands.
void LabWindow::openChoice()
{
    if (m_settings)
        m_choice = readLabChoice(*m_settings());
    m_reader.setMembers(labMembers(m_choice.labFolder, m_choice.addedFolders, m_choice.names));
}

// Without a settings source the choice lasts only as long as the window.
void LabWindow::keepChoice()
{
    if (m_settings)
        writeLabChoice(*m_settings(), m_choice);
}

void LabWindow::chooseLabFolder()
{
    const QStringList chosen =
        chosenFolders(false, tr("Choose Lab Folder"),
                      tr("Choose the folder whose sub-folders are the members’ database folders."));
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    // The new lab folder takes the place of the former one; the folders added by hand and the
    // names given stay.
    m_choice.labFolder = chosen.front();
    keepChoice();
    openChoice();
}

void LabWindow::addDatabaseFolders()
{
    const QStringList chosen = chosenFolders(true, tr("Add Database Folder"),
                                             tr("Choose members’ database folders to add."));
    if (chosen.isEmpty())
        return;
    for (const QString &folder : chosen) {
        // A folder already in the list is passed over, compared by the text of its path.
        if (!folder.isEmpty() && !m_choice.addedFolders.contains(folder))
            m_choice.addedFolders.append(folder);
    }
    keepChoice();
    openChoice();
}

void LabWindow::removeSelectedMembers()
{
    // One member found in the lab folder is enough to stop the removal of the whole selection. The
    // row numbers below serve as indexes into reads(), which holds because fillMemberTable fills
    // the table in that order and only m_choice changes during the loop.
    if (!isRemovable(selectedMemberRows()))
        return;
    // The name given stays in the settings: the folder added again comes back under it.
    for (int row : selectedMemberRows())
        m_choice.addedFolders =
            withoutFolder(m_choice.addedFolders, m_reader.reads().at(row).member.folder);
    keepChoice();
    openChoice();
}

bool LabWindow::isRemovable(const QList<int> &rows) const
{
    // all_of is true for an empty range, so an empty selection has to be ruled out first. A row
    // beyond the end of m_removable counts as not removable.
    return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [this](int row) {
        return m_removable.value(row, false);
    });
}

QList<int> LabWindow::selectedMemberRows() const
{
    QList<int> rows;
    // With whole rows selected, selectedRows gives each row once, where selectedIndexes would give
    // it once for each column.
    for (const QModelIndex &index : m_memberTable->selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

// Runs on a new selection and also at the end of fillMemberTable, since the same row may hold
// another member after a refill, or one that can now be removed.
void LabWindow::selectionChanged()
{
    const QList<int> rows = selectedMemberRows();
    const bool removable = isRemovable(rows);
    m_remove->setEnabled(removable);
    if (removable)
        m_remove->setToolTip(tr("Take the selected members out of this view. Nothing in their "
                                "folders changes."));
    else if (rows.isEmpty())
        m_remove->setToolTip(tr("Select a member added by hand to take it out of this view."));
    else
        m_remove->setToolTip(tr("A member found in the lab folder can’t be removed on its own: "
                                "it is shown for as long as the lab folder is chosen."));
}

// The order of the steps counts. setPapers leaves the list empty until applyFilter runs;
// applyFilter takes its values from the pop-ups, so these are rebuilt before it; and fitColumns
// measures the rows shown, so it comes after.
void LabWindow::readersChanged()
{
    fillMemberTable();
    m_model->setPapers(m_reader.papers(),
                       firstDecisionMedians(m_reader.records(), Clock::now().date()));
    // What is asked is whether there are members, not papers: a lab whose members have no papers
    // yet still gets the model's summary.
    m_summary->setText(m_reader.reads().isEmpty()
                           ? tr("No members yet: choose a lab folder, or add members’ database "
                                "folders one by one.")
                           : m_model->summary());
    rebuildPopups();
    applyFilter();
    fitColumns();
    // The insights window exists only once showInsights has been called.
    if (m_insights)
        m_insights->refresh();
}

void LabWindow::fillMemberTable()
{
    // Each setItem below makes the table emit cellChanged. Without this flag memberRenamed would
    // take the names filled in for names typed by the user and store them in the settings.
    m_fillingMembers = true;
    const QList<MemberRead> &reads = m_reader.reads();
    QList<LabMember> members;
    for (const MemberRead &read : reads)
        members.append(read.member);
    // One entry for each member, in the order of reads(), so that a row number means the same
    // member in the table, in m_removable and in the reader.
    m_removable = addedByHand(members, m_choice.labFolder, m_choice.addedFolders);
    m_memberTable->setRowCount(int(reads.size()));
    for (int row = 0; row < int(reads.size()); ++row) {
        const MemberRead &read = reads.at(row);
        auto *name = new QTableWidgetItem(read.member.name);
        name->setToolTip(memberToolTip(read.member.folder, m_removable.at(row)));
        // The table takes over the item and deletes the one it replaces, so nothing has to be
        // cleared before a refill.
        m_memberTable->setItem(row, nameColumn, name);
        // A failed read leaves the cell blank, as a 0 would look like a member who has no papers.
        auto *papers = new QTableWidgetItem(
            read.failure ? QString() : QString::number(currentPapersOf(read.records).size()));
        papers->setFlags(papers->flags() & ~Qt::ItemIsEditable);
        m_memberTable->setItem(row, papersColumn, papers);
        const QString state = read.failure ? MemberReading::failureText(*read.failure) : tr("read");
        auto *stateItem = new QTableWidgetItem(state);
        stateItem->setToolTip(plainToolTip(state));
        stateItem->setFlags(stateItem->flags() & ~Qt::ItemIsEditable);
        if (read.failure)
            stateItem->setForeground(tintColor(StatusTint::red));
        m_memberTable->setItem(row, stateColumn, stateItem);
    }
    m_fillingMembers = false;
    // The rows get their heights first, since a wrapped failure text may need several lines and
    // fitMemberTable adds these heights up. selectionChanged comes last, once m_removable and the
    // rows agree again.
    m_memberTable->resizeRowsToContents();
    fitMemberTable();
    selectionChanged();
}

// Every member in view up to a handful; a larger lab scrolls within the table.
void LabWindow::fitMemberTable()
{
    constexpr int rowsShownWhole = 5;
    // The frame counts twice, for its upper and its lower edge.
    int height =
        m_memberTable->horizontalHeader()->sizeHint().height() + 2 * m_memberTable->frameWidth();
    // With eight members the heights of the first five rows are added and the other three are
    // reached by scrolling; with two members both are added.
    const int rows = std::min(m_memberTable->rowCount(), rowsShownWhole);
    for (int row = 0; row < rows; ++row)
        height += m_memberTable->rowHeight(row);
    // A table without members keeps room for one row of the default height instead of shrinking to
    // its heading.
    if (rows == 0)
        height += m_memberTable->verticalHeader()->defaultSectionSize();
    m_memberTable->setFixedHeight(height);
}

// The Member column as wide as its longest cell within bounds, and the title column takes the
// width the window has to spare, as the main list's does.
void LabWindow::fitColumns()
{
    QHeaderView *header = m_table->horizontalHeader();
    const QFontMetrics metrics = m_table->fontMetrics();
    // The heading is the starting value, so the column fits it even when no row is shown.
    int widest = metrics.horizontalAdvance(
        m_model->headerData(LabListModel::memberColumn, Qt::Horizontal, Qt::DisplayRole)
            .toString());
    for (int row = 0; row < m_model->rowCount(); ++row)
        widest = std::max(widest,
                          metrics.horizontalAdvance(
                              m_model->index(row, LabListModel::memberColumn).data().toString()));
    // A widest text of 60 gives 76, which is raised to 100; one of 300 gives 316, which is cut to
    // 280. This has to come before the sum below, which counts the new width.
    header->resizeSection(LabListModel::memberColumn, std::clamp(widest + 16, 100, 280));
    const int title = 1 + mainListColumnIndex(u"title"_s);
    const int titleWidth = qRound(mainListColumns()[std::size_t(title - 1)].width);
    int others = 0;
    for (int c = 0; c < LabListModel::columnTotal; ++c)
        others += c == title ? 0 : header->sectionSize(c);
    // In a viewport of 1100 with 700 taken by the other columns, the title gets 400, unless its
    // main list width is greater. That width is the lower bound, so in a narrow window the columns
    // may exceed the viewport and the table scrolls sideways.
    header->resizeSection(title, std::max(titleWidth, m_table->viewport()->width() - others));
}

void LabWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A reason wraps to other lines at another width.
    m_memberTable->resizeRowsToContents();
    fitMemberTable();
    fitColumns();
}

// A name emptied goes back to the folder's own.
void LabWindow::memberRenamed(int row, int column)
{
    // Leaves out changes made by fillMemberTable itself, columns other than the name, and rows for
    // which the reader has no member.
    if (m_fillingMembers || column != nameColumn || row >= m_reader.reads().size())
        return;
    const LabMember &member = m_reader.reads().at(row).member;
    // Blanks around the name are cut off, so a name made only of blanks counts as emptied.
    const QString name = trimmed(m_memberTable->item(row, column)->text());
    if (name.isEmpty())
        m_choice.names.remove(member.folder);
    else
        m_choice.names.insert(member.folder, name);
    // The settings are written at once; only the renaming in the reader waits for the event loop.
    keepChoice();
    // The member table is filled again from the new name: not while its edited cell is still
    // handing its text over.
    const QString shown = name.isEmpty() ? memberForFolder(member.folder).name : name;
    // The folder is copied, because member refers into the reader's list, which may have changed
    // by the time this runs. For the same reason the member is looked up again by folder and not
    // by row; if it is gone, nothing happens. With this window as the timer's context, the call is
    // dropped when the window is destroyed first.
    QTimer::singleShot(0, this, [this, folder = member.folder, shown] {
        const QList<MemberRead> &reads = m_reader.reads();
        for (qsizetype i = 0; i < reads.size(); ++i) {
            if (reads.at(i).member.folder == folder)
                m_reader.renameMember(i, shown);
        }
    });
}

void LabWindow::rebuildPopups()
{
    // The names keep the order of the reads, after the entry for all members.
    QStringList members{allMembersTitle()};
    for (const MemberRead &read : m_reader.reads())
        members.append(read.member.name);
    refill(m_memberPopup, members);
    // The groups come from all papers read, not from those shown, so a filter in force does not
    // narrow the choice of groups. The status pop-up has a fixed list and needs no rebuilding.
    QList<Manuscript> papers;
    for (const LabPaper &paper : m_reader.papers())
        papers.append(paper.paper);
    refill(m_groupPopup, QStringList{allGroupsTitle()} + groupsOf(papers));
}

// Reads each control anew instead of using what the signal carries, so the pop-ups, the search
// field and the checkbox can share this one slot. Index and text go along together: for members
// and statuses the index says whether to restrict at all, the text to what.
void LabWindow::applyFilter()
{
    LabFilter filter;
    filter.list.searchText = m_search->text();
    filter.list.statusIndex = m_statusPopup->currentIndex();
    filter.list.statusTitle = m_statusPopup->currentText();
    filter.list.groupIndex = m_groupPopup->currentIndex();
    filter.list.groupTitle = m_groupPopup->currentText();
    filter.memberIndex = m_memberPopup->currentIndex();
    filter.memberTitle = m_memberPopup->currentText();
    filter.needsAttention = m_attentionToggle->isChecked();
    m_model->applyFilter(filter);
}

void LabWindow::sortByColumn(int column)
{
    // Undoes the shift by one made in buildTable: section 3 stands for main list column 2.
    const QString key = column == LabListModel::memberColumn
                            ? LabListModel::memberKey()
                            : mainListColumns()[std::size_t(column - 1)].identifier;
    m_model->setSortDescriptors(sortDescriptorsAfterHeaderClick(m_model->sortDescriptors(), key));
    // front() needs a list that is not empty, and the arrow is right only if the descriptor of the
    // clicked column comes first. sortDescriptorsAfterHeaderClick has to keep to both.
    const SortDescriptor &first = m_model->sortDescriptors().front();
    m_table->horizontalHeader()->setSortIndicator(column, first.ascending ? Qt::AscendingOrder
                                                                          : Qt::DescendingOrder);
}

void LabWindow::showInsights()
{
    // Made on the first call and kept, so later calls bring the same window back to the front.
    if (!m_insights) {
        // The insights window is given functions, not a copy of the data, so each call answers
        // from the reader's state at that moment. The functions hold a pointer to this window, so
        // the insights window, which m_insights owns, must not outlive it.
        InsightsWindow::RecordSource source{
            [this](const std::optional<QString> &member) { return m_reader.records(member); },
            [this] { return m_reader.changeCount(); },
            [this] {
                QStringList names;
                for (const MemberRead &read : m_reader.reads())
                    names.append(read.member.name);
                return names;
            },
            [this](const QString &path) {
                return refusalToWrite(path);
            }};
        m_insights = std::make_unique<InsightsWindow>(std::move(source), m_settings);
        m_insights->setWindowTitle(tr("Lab Insights"));
    }
    m_insights->show();
    m_insights->raise();
    m_insights->activateWindow();
}

void LabWindow::placeWindow()
{
    // The namespace has to be written out: the plain name would find this method first, which
    // hides the free function of the same name.
    quillory::placeWindow(*this, m_settings, geometryKey, defaultWindowSize);
}

void LabWindow::rememberPlace() const
{
    rememberWindowPlace(*this, m_settings, geometryKey);
}

void LabWindow::hideEvent(QHideEvent *event)
{
    // Closing a window hides it as well, so its place is kept in both cases.
    QWidget::hideEvent(event);
    rememberPlace();
}

} // namespace quillory
