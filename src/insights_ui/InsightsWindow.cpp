/*
 * Shows the insights in a window: filters on top, the journal table below them, then tabs with
 * three charts and two more tables. Showing the window calls refresh, which does nothing unless
 * the source's change count has moved; otherwise the filters are rebuilt from the records and
 * recompute fills m_insights, from which the tables, charts, summary and export are drawn. A
 * filter the user changes goes straight to recompute. m_filling mutes the filters while code sets
 * them, and m_computedAt both marks that figures exist and tells which change count they belong
 * to.
 */
#include "InsightsWindow.h"

#include "InsightsCharts.h"
#include "InsightsTableText.h"
#include "model/Clock.h"
#include "model/FileIO.h"
#include "model/LocalDates.h"
#include "platform/AlertPresenter.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/WindowPlace.h"
#include "platform/Workspace.h"
#include "rules/GroupTitles.h"
#include "store/Lineage.h"
#include "store/ManuscriptStore.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Cells keep a sort value under this role, apart from the text they show, so that 9 comes before
// 10 and a note added to the text leaves the order alone.
constexpr int sortRole = Qt::UserRole + 1;
const QString geometryKey = u"insightsWindow/geometry"_s;
// Room for fifteen journals on the first decision chart, each label whole, and for titles.
constexpr QSize defaultWindowSize(1280, 880);
// A route of many journals gives way to the title; the cell's tooltip holds it whole.
constexpr int routeColumnCharacters = 48;

void setHeaders(QStandardItemModel *model, const QStringList &headers, const QStringList &tips)
{
    model->clear();
    model->setColumnCount(int(headers.size()));
    model->setHorizontalHeaderLabels(headers);
    for (int column = 0; column < int(tips.size()); ++column)
        model->setHeaderData(column, Qt::Horizontal, tips.at(column), Qt::ToolTipRole);
}

QList<QStandardItem *> items(const QStringList &texts)
{
    QList<QStandardItem *> row;
    row.reserve(texts.size());
    for (const QString &text : texts) {
        auto *item = new QStandardItem(text);
        item->setEditable(false);
        bool number = false;
        const double value = text.toDouble(&number);
        // Text that reads as a number in full sorts by its value: “12.5” as 12.5. “67%” or “5–120”
        // doesn't parse and stays text, which is why fillJournals puts its own keys over these.
        item->setData(number ? QVariant(value) : QVariant(text), sortRole);
        row.append(item);
    }
    return row;
}

QString fewDecidedNote(qint64 decided)
{
    if (decided == 0)
        return InsightsWindow::tr("No submission decided yet: too few to read a trend into.");
    return InsightsWindow::tr("Only %n decided submissions: too few to read a trend into.", nullptr,
                              int(decided));
}

// Alerts and panels come up over the main window; while this lives they come up over `window`
// instead, so that exporting does not raise the main window over the one exporting.
class AlertsOver final
{
public:
    explicit AlertsOver(QWidget *window) : m_previous(Platform::mainWindow())
    {
        Platform::setMainWindow(window);
    }
    // Runs on every way out of the scope, early returns included, so the former main window comes
    // back whether the export was cancelled, failed or done.
    ~AlertsOver() { Platform::setMainWindow(m_previous); }
    AlertsOver(const AlertsOver &) = delete;
    AlertsOver &operator=(const AlertsOver &) = delete;

private:
    // Should the former window be destroyed while a panel or alert is up, this turns null instead
    // of dangling.
    QPointer<QWidget> m_previous;
};

} // namespace

namespace {

InsightsWindow::RecordSource storeSource(const ManuscriptStore &store)
{
    // The store is captured by reference and must outlive the window. The member argument is
    // ignored, and the two functions left empty hide the member pop-up and skip the check before
    // an export.
    return {[&store](const std::optional<QString> &) { return store.manuscripts(); },
            [&store] { return store.changeCount(); },
            {},
            {}};
}

} // namespace

InsightsWindow::InsightsWindow(ManuscriptStore &store, SettingsSource settings, QWidget *parent)
    : InsightsWindow(storeSource(store), std::move(settings), parent)
{}

InsightsWindow::InsightsWindow(RecordSource source, SettingsSource settings, QWidget *parent)
    : QWidget(parent, Qt::Window), m_source(std::move(source)), m_settings(std::move(settings))
{
    setWindowTitle(tr("Insights"));
    m_journalModel = new QStandardItemModel(this);
    m_workModel = new QStandardItemModel(this);
    m_yearModel = new QStandardItemModel(this);
    auto *stack = new QVBoxLayout(this);
    stack->addWidget(buildFilterRow());
    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_journalTable = buildTable(m_journalModel, new QSortFilterProxyModel(this));
    splitter->addWidget(m_journalTable);
    m_tabs = new QTabWidget(splitter);
    const QStringList chartTitles{tr("First Decision"), tr("Routes"), tr("Years")};
    // The order fixes the chart indexes used from here on: 0 first decision, 1 routes, 2 years.
    // Each view starts with an empty chart, which fillChart replaces, and the filter installed on
    // it lets eventFilter see its resizes.
    for (const QString &title : chartTitles) {
        auto *view = new QChartView(new QChart, m_tabs);
        view->setRenderHint(QPainter::Antialiasing);
        view->setAccessibleName(tr("%1 chart").arg(title));
        view->installEventFilter(this);
        m_chartViews.append(view);
        m_tabs->addTab(view, title);
    }
    m_workTable = buildTable(m_workModel, new QSortFilterProxyModel(this));
    m_tabs->addTab(m_workTable, tr("Works"));
    m_journalTable->setAccessibleName(tr("Journals"));
    m_workTable->setAccessibleName(tr("Works"));
    m_tabs->setAccessibleName(tr("Charts and tables"));
    m_tabs->addTab(buildTable(m_yearModel, new QSortFilterProxyModel(this)), tr("Year Table"));
    m_tabs->widget(m_tabs->count() - 1)->setAccessibleName(tr("Year Table"));
    splitter->addWidget(m_tabs);
    // The charts get the room their labels need; the table scrolls.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    stack->addWidget(splitter, 1);
    // Room for the filters in one row, a few journals and a chart whose axes keep their
    // labels, in whatever font size the user reads.
    setMinimumSize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 28);
    placeWindow();
}

InsightsWindow::~InsightsWindow()
{
    // Once this destructor is done, QWidget's own can hide the window but no longer reaches this
    // class's hideEvent, so a window destroyed while shown saves its place here. One hidden
    // earlier has already done so.
    if (isVisible())
        rememberPlace();
}

void InsightsWindow::placeWindow()
{
    // The namespace is spelled out because the member of the same name hides the free function.
    quillory::placeWindow(*this, m_settings, geometryKey, defaultWindowSize);
}

void InsightsWindow::rememberPlace() const
{
    rememberWindowPlace(*this, m_settings, geometryKey);
}

QWidget *InsightsWindow::buildFilterRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_memberPopup = new QComboBox(row);
    m_memberPopup->setObjectName(u"memberPopup"_s);
    m_groupPopup = new QComboBox(row);
    m_groupPopup->setObjectName(u"groupPopup"_s);
    m_fromYear = new QSpinBox(row);
    m_toYear = new QSpinBox(row);
    m_summary = new QLabel(row);
    m_exportButton = new QPushButton(tr("Export\u2026"), row);
    m_groupPopup->setAccessibleName(tr("Group"));
    m_groupPopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_fromYear->setAccessibleName(tr("From year"));
    m_toYear->setAccessibleName(tr("To year"));
    if (m_source.members) {
        auto *memberLabel = new QLabel(tr("Member:"), row);
        memberLabel->setBuddy(m_memberPopup); // a screen reader names the pop-up by its label
        layout->addWidget(memberLabel);
        layout->addWidget(m_memberPopup);
        layout->addSpacing(12);
    } else {
        m_memberPopup->hide();
    }
    auto *groupLabel = new QLabel(tr("Group:"), row);
    groupLabel->setBuddy(m_groupPopup);
    layout->addWidget(groupLabel);
    layout->addWidget(m_groupPopup);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(tr("Years:"), row));
    layout->addWidget(m_fromYear);
    layout->addWidget(new QLabel(tr("to"), row));
    layout->addWidget(m_toYear);
    layout->addSpacing(12);
    layout->addWidget(m_summary, 1);
    layout->addWidget(m_exportButton);
    // rebuildFilters changes several of these controls in a row; without the test each change
    // could recompute from half-filled filters.
    const auto filterChanged = [this] {
        if (!m_filling)
            recompute();
    };
    connect(m_memberPopup, &QComboBox::currentIndexChanged, this, filterChanged);
    connect(m_groupPopup, &QComboBox::currentIndexChanged, this, filterChanged);
    connect(m_fromYear, &QSpinBox::valueChanged, this, filterChanged);
    connect(m_toYear, &QSpinBox::valueChanged, this, filterChanged);
    connect(m_exportButton, &QPushButton::clicked, this, &InsightsWindow::exportCSV);
    return row;
}

QTableView *InsightsWindow::buildTable(QStandardItemModel *model, QSortFilterProxyModel *proxy)
{
    proxy->setSourceModel(model);
    proxy->setSortRole(sortRole);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    auto *table = new QTableView(this);
    table->setModel(proxy);
    table->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's column; -1 puts the rows back in the order of
    // the source model until the user clicks a header.
    table->sortByColumn(-1, Qt::AscendingOrder);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    // The arrow keys move through a table; Tab goes on to the next control.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    return table;
}

QChart *InsightsWindow::chart(int index) const
{
    // The pointer is good only until that chart is drawn again, as fillChart deletes the one it
    // replaces.
    return m_chartViews.at(index)->chart();
}

void InsightsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

void InsightsWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    rememberPlace();
}

void InsightsWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Before the first computation there is nothing to recolour. The charts take new colours in
    // place, but the greyed text colour is stored in the journal items, so that table is filled
    // again.
    if (event->type() == QEvent::PaletteChange && m_computedAt) {
        for (QChartView *view : std::as_const(m_chartViews))
            applyPalette(view->chart(), palette());
        fillJournals();
    }
}

void InsightsWindow::refresh()
{
    // A hidden window is left as it is; showEvent calls this again and catches up with the changes
    // made meanwhile.
    if (!isVisible() || m_computedAt == m_source.changeCount())
        return;
    // The filters come first because recompute reads them, and because their own signals are muted
    // while they are rebuilt.
    rebuildFilters();
    recompute();
}

void InsightsWindow::rebuildFilters()
{
    m_filling = true;
    const QString selected = m_groupPopup->currentText();
    m_groupPopup->clear();
    // Read with no member chosen, so the groups and year bounds on offer don't shrink with the
    // member.
    const QList<Manuscript> records = m_source.records(std::nullopt);
    m_groupPopup->addItems(QStringList{allGroupsTitle()} + groupsOf(records));
    // The choice is kept by its text. If that group is gone, findText gives -1 and the pop-up
    // falls back to entry 0, all groups; the member pop-up does the same.
    m_groupPopup->setCurrentIndex(std::max(0, m_groupPopup->findText(selected)));
    if (m_source.members) {
        const QString member = m_memberPopup->currentText();
        m_memberPopup->clear();
        m_memberPopup->addItems(QStringList{allMembersTitle()} + m_source.members());
        m_memberPopup->setCurrentIndex(std::max(0, m_memberPopup->findText(member)));
    }
    LocalDates dates;
    std::optional<int> first, last;
    for (const Manuscript &record : records) {
        const QDate day = dates.dateOf(record.submissionDate);
        if (!day.isValid() || record.currentStatus == ManuscriptStatus::draft)
            continue;
        const int year = day.year();
        first = std::min(first.value_or(year), year);
        last = std::max(last.value_or(year), year);
    }
    // A bound the user left at the edge follows the edge when a new year appears.
    const bool fromAtEdge = !m_computedAt || m_fromYear->value() == m_fromYear->minimum();
    const bool toAtEdge = !m_computedAt || m_toYear->value() == m_toYear->maximum();
    for (QSpinBox *box : {m_fromYear, m_toYear})
        box->setRange(first.value_or(Clock::now().date().year()), last.value_or(first.value_or(0)));
    // With no year to offer, both boxes are pinned to the current year.
    if (!first)
        m_toYear->setRange(m_fromYear->minimum(), m_fromYear->minimum());
    if (fromAtEdge)
        m_fromYear->setValue(m_fromYear->minimum());
    if (toAtEdge)
        m_toYear->setValue(m_toYear->maximum());
    m_filling = false;
}

std::optional<QString> InsightsWindow::chosenMember() const
{
    // Entry 0 stands for all members and -1 for an empty pop-up; neither names a member.
    if (!m_source.members || m_memberPopup->currentIndex() < 1)
        return std::nullopt;
    return m_memberPopup->currentText();
}

InsightsFilter InsightsWindow::currentFilter() const
{
    InsightsFilter filter;
    if (m_groupPopup->currentIndex() > 0)
        filter.group = m_groupPopup->currentText();
    filter.fromYear = m_fromYear->value();
    filter.toYear = m_toYear->value();
    return filter;
}

void InsightsWindow::recompute()
{
    LocalDates dates;
    // The member goes to the source, the group and years to computeInsights. Today's date is
    // passed in because an open submission's days run up to today.
    m_insights = computeInsights(m_source.records(chosenMember()), currentFilter(),
                                 dates.dateOf(Clock::now()));
    m_computedAt = m_source.changeCount();
    fillJournals();
    fillWorks();
    fillYears();
    fillCharts();
    qint64 submissions = 0;
    for (const JournalFigures &journal : std::as_const(m_insights.journals))
        submissions += journal.total;
    const int journals = int(m_insights.journals.size());
    const int works = int(m_insights.works.size());
    m_summary->setText(tr("%n submissions", nullptr, int(submissions)) + u" \u00b7 "_s +
                       tr("%n journals", nullptr, journals) + u" \u00b7 "_s +
                       tr("%n works", nullptr, works));
}

void InsightsWindow::fillJournals()
{
    setHeaders(m_journalModel, InsightsTableText::journalHeaders(),
               InsightsTableText::journalHeaderTips());
    const QColor greyed = greyedTextColor(palette());
    for (const JournalFigures &journal : std::as_const(m_insights.journals)) {
        QList<QStandardItem *> row = items(InsightsTableText::journalRow(journal));
        const QList<double> keys = InsightsTableText::journalSortKeys(journal);
        // Starts at 1 so that the journal name keeps its text as sort key; the other columns get
        // their numbers in place of what items() stored.
        for (qsizetype column = 1; column < row.size(); ++column)
            row.at(column)->setData(keys.at(column), sortRole);
        if (journal.fewDecided()) {
            const QString note = fewDecidedNote(journal.decided());
            for (int column = InsightsTableText::firstFigureColumn; column < row.size(); ++column) {
                QStandardItem *item = row.at(column);
                item->setForeground(greyed);
                item->setToolTip(note);
                const auto figure = InsightsTableText::journalColumnFigure(column);
                // Only filled cells get the count, so a rate drawn from two submissions reads “50%
                // (n=2)” and an empty cell stays empty. The sort keys lie under another role and
                // don't change.
                if (!item->text().isEmpty() && figure)
                    item->setText(
                        tr("%1 (n=%2)").arg(item->text()).arg(sampleSize(journal, *figure)));
            }
        }
        m_journalModel->appendRow(row);
    }
    m_journalTable->resizeColumnsToContents();
}

void InsightsWindow::fillWorks()
{
    setHeaders(m_workModel, InsightsTableText::workHeaders(), InsightsTableText::workHeaderTips());
    for (const WorkFigures &work : std::as_const(m_insights.works)) {
        const QList<QStandardItem *> row = items(InsightsTableText::workRow(work));
        // Title and route are cut short when the window is small.
        for (QStandardItem *item : {row.at(0), row.at(1)})
            item->setToolTip(item->text());
        m_workModel->appendRow(row);
    }
    fitWorkColumns();
}

void InsightsWindow::fitWorkColumns()
{
    QHeaderView *header = m_workTable->horizontalHeader();
    // The last column stops stretching; the title, column 0, takes the spare width instead once
    // the columns have been sized to their contents.
    header->setStretchLastSection(false);
    m_workTable->resizeColumnsToContents();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // A limit and not a fixed width: at 7 pixels a character the route gets at most 336, and a
    // shorter one keeps its own width.
    const int routeWidth = m_workTable->fontMetrics().averageCharWidth() * routeColumnCharacters;
    if (header->sectionSize(1) > routeWidth)
        header->resizeSection(1, routeWidth);
}

void InsightsWindow::fillYears()
{
    setHeaders(m_yearModel, InsightsTableText::yearHeaders(), InsightsTableText::yearHeaderTips());
    for (const YearFigures &year : std::as_const(m_insights.years))
        m_yearModel->appendRow(items(InsightsTableText::yearRow(year)));
}

void InsightsWindow::fillCharts()
{
    for (int i = 0; i < 3; ++i)
        fillChart(i);
}

void InsightsWindow::fillChart(int index)
{
    QChart *chart = nullptr;
    QString description;
    if (index == 2) {
        chart = yearChart(m_insights.years);
        description = yearChartText(m_insights.years);
    } else {
        // The fit is kept so that eventFilter can tell whether a resize changes it. Chart and
        // description get the same number of rows, so the words cover the bars that are drawn.
        const ChartFit fit = m_chartFits[std::size_t(index)] = chartFit(index);
        chart = index == 0 ? firstDecisionChart(m_insights.journals, fit.rows, fit.labelLength)
                           : routeChart(m_insights.works, fit.rows, fit.labelLength);
        description = index == 0 ? firstDecisionChartText(m_insights.journals, fit.rows)
                                 : routeChartText(m_insights.works, fit.rows);
    }
    applyPalette(chart, palette());
    // setChart gives the former chart back to the caller, so it has to be deleted here, after the
    // view has let go of it.
    QChart *old = m_chartViews.at(index)->chart();
    m_chartViews.at(index)->setChart(chart);
    m_chartViews.at(index)->setAccessibleDescription(description);
    delete old;
}

InsightsWindow::ChartFit InsightsWindow::chartFit(int index) const
{
    const QChartView *view = m_chartViews.at(index);
    const QFontMetrics metrics = view->fontMetrics();
    const int line = metrics.height();
    // Above and below the rows: the title, the value axis with its title, the legend, margins.
    const int around = 8 * line;
    const int rows = (view->height() - around) / (line + line / 5);
    const int longest = index == 0 ? journalLabelLength : workLabelLength;
    // Labels may take three tenths of the width: 900 pixels give 270, and at 7 pixels a character
    // that is 38, cut to 32 on the route chart. The max prevents a division by zero.
    const int characters = view->width() * 3 / 10 / std::max(1, metrics.averageCharWidth());
    return {std::clamp(rows, fewestChartRows, chartLimit),
            std::clamp(characters, fewestLabelCharacters, longest)};
}

// A chart that got shorter or taller is drawn again with the rows that now fit.
bool InsightsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && m_computedAt) {
        // Only charts 0 and 1 depend on the size. Comparing fits avoids a redraw at each step of a
        // drag; a chart is built anew only when its fit changes.
        for (int i = 0; i < 2; ++i) {
            if (watched == m_chartViews.at(i) && chartFit(i) != m_chartFits[std::size_t(i)])
                fillChart(i);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InsightsWindow::exportCSV()
{
    // Lives to the end of the function, so it covers the save panel, the error alerts and the
    // closing report.
    const AlertsOver over(this);
    const std::optional<QString> path =
        Platform::panels().runSavePanel({tr("Export Insights"), tr("Insights.csv"), {u"csv"_s}});
    if (!path)
        return;
    if (m_source.refusesExportTo) {
        if (const std::optional<QString> refusal = m_source.refusesExportTo(*path)) {
            showErrorAlert(tr("The insights couldn't be exported"), *refusal);
            return;
        }
    }
    // Writes m_insights as last computed, so the file follows the filters but not the order the
    // tables are sorted in.
    const Outcome written = writeFileAtomically(*path, InsightsTableText::csv(m_insights).toUtf8());
    if (!written) {
        showErrorAlert(tr("The insights couldn't be exported"), written.errorMessage());
        return;
    }
    reportExport(*path);
}

void InsightsWindow::reportExport(const QString &path)
{
    Alert done;
    done.title = tr("The insights were exported");
    done.message = tr("They are in “%1”.").arg(nativePath(path));
    done.buttons = {okButtonTitle(), tr("Show in Folder")};
    // The second button is “Show in Folder”, hence + 1; changing the order of the buttons means
    // changing this test.
    if (Platform::alerts().run(done) == firstButtonAnswer + 1)
        revealOrExplain(path);
}

} // namespace quillory
