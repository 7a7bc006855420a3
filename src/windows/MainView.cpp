#include "MainView.h"

#include "AttachmentManagerWindow.h"
#include "MainActions.h"
#include "MainListModel.h"
#include "StatusCheckRun.h"
#include "platform/Appearance.h"
#include "platform/FirstPaint.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "platform/WrappingRowLayout.h"
#include "rules/GroupTitles.h"
#include "store/ManuscriptStore.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QLabel *label(const QString &text, const QFont &font, const QColor &color)
{
    auto *result = new QLabel(text);
    // Titles, journals and paths end up in these lines: never read as markup.
    result->setTextFormat(Qt::PlainText);
    result->setFont(font);
    setTextColor(result, color);
    return result;
}

} // namespace

MainView::MainView(ManuscriptStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_search(new QLineEdit)
    , m_statusPopup(new QComboBox)
    , m_groupPopup(new QComboBox)
    , m_table(new QTableView)
    , m_summary(new QLabel)
    , m_model(new MainListModel(store, this))
    , m_commands(new MainActions(*this))
    , m_statusCheckRun(new StatusCheckRun(store, this))
{
    m_model->setSortDescriptors(defaultSortDescriptors());
    setAcceptDrops(true);
    connect(m_statusCheckRun, &StatusCheckRun::checkingAllChanged, m_commands,
            &MainActions::refresh);
}

MainView::~MainView() = default;

const QList<Manuscript> &MainView::filtered() const
{
    return m_model->filtered();
}

namespace {

// A change may come from elsewhere (another program, a status check) and concern the paper an
// open files window shows.
void refreshFileWindows()
{
    for (QWidget *sheet : Platform::sheets().presented()) {
        if (auto *files = qobject_cast<AttachmentManagerWindow *>(sheet))
            files->reload();
    }
}

} // namespace

void MainView::build()
{
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    buildUI();
    routeLetterDrops();
    connect(&m_store, &ManuscriptStore::saveStateChanged, this, &MainView::refreshNotices);
    connect(&m_store, &ManuscriptStore::recordsChanged, this, [this] {
        // Never in place: the change may come from inside a command still on the stack.
        QTimer::singleShot(0, this, [this] {
            reload();
            refreshFileWindows();
            Q_EMIT recordsChanged();
        });
    });
    // The focus goes back to the list as the last window shown on the main window goes.
    connect(&Platform::sheets(), &SheetPresenter::dismissed, this, [this](QWidget *sheetWindow) {
        if (sheetWindow == window() && !hasSheetOpen())
            focusList();
    });
    reload();
}

void MainView::buildUI()
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(12);
    stack->addWidget(buildHeading());
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setFont(systemFont(13, QFont::Medium));
    setTextColor(m_summary, secondaryLabelColor());
    stack->addWidget(m_summary);
    buildNoticeLines(stack);
    stack->addWidget(buildFilterRow());
    stack->addWidget(buildCommandRow());
    // How a check of all status pages goes; only there once one has run.
    m_statusCheckLine = label(QString(), systemFont(12), secondaryLabelColor());
    m_statusCheckLine->setWordWrap(true);
    m_statusCheckLine->hide();
    connect(m_statusCheckRun, &StatusCheckRun::progressChanged, m_statusCheckLine,
            [line = m_statusCheckLine](const QString &text) {
                line->setText(text);
                line->show();
            });
    stack->addWidget(m_statusCheckLine);
    buildTable();
    m_table->setAccessibleName(tr("Manuscripts"));
    // The arrow keys move through the list; Tab leaves it, as from any other control.
    m_table->setTabKeyNavigation(false);
    stack->addWidget(m_table, 1);
    const QString credit =
        tr("Quillory \u00b7 Created by %1 \u00b7 %2")
            .arg(QString::fromUtf8(QUILLORY_AUTHOR_NAME), QString::fromUtf8(QUILLORY_WEBSITE_HOST));
    m_creditLine = label(credit, systemFont(11), tertiaryLabelColor());
    stack->addWidget(m_creditLine);
    installKeys();
    installContextMenu();
}

QWidget *MainView::buildHeading()
{
    auto *heading = new QWidget;
    auto *layout = new QVBoxLayout(heading);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label(tr("Quillory"), systemFont(24, QFont::Bold), labelColor()));
    layout->addWidget(label(tr("Track journal submissions, decisions, revisions, "
                               "collaborations, and follow-ups"),
                            systemFont(13), secondaryLabelColor()));
    return heading;
}

QWidget *MainView::buildFilterRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_search->setPlaceholderText(tr("Search title, journal, group, manuscript ID\u2026"));
    m_search->setMinimumWidth(qRound(300 * textScale()));
    // The placeholder goes once there is text; the name and what it searches stay.
    m_search->setAccessibleName(tr("Search"));
    m_search->setAccessibleDescription(m_search->placeholderText());
    // A pop-up is read by its current item where the name comes from a label (Linux); what
    // it chooses is in its description there.
    m_statusPopup->setAccessibleName(tr("Show status"));
    m_statusPopup->setAccessibleDescription(tr("Shows only the papers of one status"));
    m_groupPopup->setAccessibleName(tr("Show group"));
    m_groupPopup->setAccessibleDescription(tr("Shows only the papers of one group"));
    // The clear button shows only once there is text, so the first frame never shows it; made
    // now it would look up the icon theme on the way to that frame.
    afterFirstPaint(m_search, [search = m_search] {
        search->setClearButtonEnabled(true);
        // The clear button is an icon alone: its action's text is what a screen reader says.
        if (auto *clear = search->findChild<QAction *>(u"_q_qlineeditclearaction"_s))
            clear->setText(tr("Clear Search"));
    });
    connect(m_search, &QLineEdit::textChanged, this, &MainView::searchTextChanged);
    connect(m_search, &QLineEdit::returnPressed, this, &MainView::filterChanged);

    m_statusPopup->addItem(tr("All Statuses"));
    for (ManuscriptStatus status : allStatuses) {
        m_statusPopup->addItem(displayName(status));
    }
    m_groupPopup->addItem(allGroupsTitle());
    m_groupPopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QComboBox *popup : {m_statusPopup, m_groupPopup}) {
        connect(popup, &QComboBox::activated, this, &MainView::filterChanged);
    }
    layout->addWidget(m_search);
    layout->addWidget(m_statusPopup);
    layout->addWidget(m_groupPopup);
    layout->addStretch(1);
    return row;
}

QWidget *MainView::buildCommandRow()
{
    auto *row = new QWidget;
    row->setObjectName(u"commandRow"_s);
    // Wraps rather than widening the window where the buttons' texts are longer than English.
    auto *layout = new WrappingRowLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (MainCommand command : MainActions::rowCommands()) {
        QPushButton *button = buttonFor(m_commands->action(command));
        button->setAutoDefault(false);
        // A click leaves the focus on the list, where the command's paper is, and where it is
        // again once the command's window closes.
        button->setFocusPolicy(Qt::TabFocus);
        // A command reached by Tab that ended in an alert leaves the focus on the list too.
        connect(button, &QPushButton::clicked, this, [this] {
            if (!hasSheetOpen())
                focusList();
        });
        layout->addWidget(button);
    }
    return row;
}

bool MainView::hasSheetOpen() const
{
    const QList<QWidget *> open = Platform::sheets().presented();
    return std::any_of(open.cbegin(), open.cend(),
                       [this](const QWidget *sheet) { return sheet->parentWidget() == window(); });
}

void MainView::focusList()
{
    m_table->setFocus(Qt::OtherFocusReason);
}

int MainView::widestStatusName() const
{
    return quillory::widestStatusName(m_table->fontMetrics());
}

void MainView::buildTable()
{
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setSortingEnabled(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tall enough for a few rows: the window's minimum height follows from it, and a taller
    // table would push the credit line over it in a small window.
    m_table->setMinimumHeight(150);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(30);

    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(55);
    // The title and journal columns take the spare width instead (fitStretchingColumns), so the
    // others keep theirs and the table scrolls sideways when the window is narrow.
    header->setStretchLastSection(false);
    const auto &columns = mainListColumns();
    // A column is never narrower than its heading, which in some languages is longer than the
    // width English needs.
    for (int c = 0; c < mainListColumnCount; ++c) {
        header->resizeSection(c, std::max(qRound(columns[size_t(c)].width * textScale()),
                                          header->sectionSizeHint(c)));
        m_ownWidths[size_t(c)] = header->sectionSize(c);
    }
    // A status name is never cut, in whatever language or font size it is shown.
    const int status = mainListColumnIndex(u"status"_s);
    header->resizeSection(status, std::max(header->sectionSize(status), widestStatusName() + 16));
    m_ownWidths[size_t(status)] = header->sectionSize(status);
    connect(header, &QHeaderView::sectionClicked, this, &MainView::sortByColumn);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { columnResized(column, size); });
    connect(m_table, &QTableView::doubleClicked, m_commands,
            [this] { m_commands->run(MainCommand::edit); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, m_commands,
            &MainActions::refresh);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_table->hasFocus())
            selectFocusedRow();
    });
    m_emptyState = new QLabel(m_table->viewport());
    m_emptyState->setObjectName(u"emptyState"_s);
    m_emptyState->setTextFormat(Qt::PlainText);
    m_emptyState->setAlignment(Qt::AlignCenter);
    m_emptyState->setWordWrap(true);
    setTextColor(m_emptyState, secondaryLabelColor());
    m_emptyState->hide();
    m_table->viewport()->installEventFilter(this);
    m_table->installEventFilter(this);
}

void MainView::addPaper()
{
    m_commands->run(MainCommand::newPaper);
}

void MainView::setStatusMonitor(StatusMonitor *monitor)
{
    m_statusCheckRun->setMonitor(monitor);
}

void MainView::checkAllStatusPages()
{
    m_statusCheckRun->checkAll();
}

bool MainView::isCheckingAllStatusPages() const
{
    return m_statusCheckRun->isCheckingAll();
}

} // namespace quillory
