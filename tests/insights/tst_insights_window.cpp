// The Insights window offscreen: on the demo database, with its tables checked against the
// records, and on small stores for the greyed figures, the filters, sorting and export.

#include "DemoDatabase.h"
#include "insights_ui/InsightsCharts.h"
#include "insights_ui/InsightsTableText.h"
#include "insights_ui/InsightsWindow.h"
#include "model/FileIO.h"
#include "model/JournalNames.h"
#include "platform/Platform.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLegend>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace quillory {
namespace {

// A fixed present for the stores and the demo database, so that results do not drift with the real
// date. The records made by decided() date from January 2025 and lie well before it.
const QDateTime now = QDateTime::fromString(u"2026-12-15T12:00:00Z"_s, Qt::ISODate);

// Finds a column by its header, so tests survive a change of column order but not of a title. An
// unknown title aborts the whole run through qFatal(), so callers need not check the result.
int column(const QStandardItemModel *model, const QString &title)
{
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->horizontalHeaderItem(c)->text() == title)
            return c;
    }
    qFatal("no column %s", qPrintable(title));
}

// Adds up a column of plain counts. toLongLong() turns text that is not a number, such as "33%" or
// an empty cell, into 0 without complaint, so it is of no use for rates or medians.
qint64 columnSum(const QStandardItemModel *model, const QString &title)
{
    qint64 sum = 0;
    const int c = column(model, title);
    for (int row = 0; row < model->rowCount(); ++row)
        sum += model->item(row, c)->text().toLongLong();
    return sum;
}

// Makes a submission of January 2025 with a single history entry 20 days later. The day has to lie
// between 1 and 31, or the date is invalid. Despite the name, a status such as underReview gives a
// submission that is still open.
Manuscript decided(const QString &journal, int day, ManuscriptStatus outcome,
                   const QString &group = u"Lab"_s)
{
    Manuscript m;
    m.title = u"Paper %1"_s.arg(day);
    m.journal = journal;
    m.group = group;
    m.submissionDate = QDateTime(QDate(2025, 1, day), QTime(10, 0), Qt::UTC);
    m.currentStatus = outcome;
    m.history.append(StatusHistoryEntry(outcome, m.submissionDate.addDays(20), QString()));
    return m;
}

// Moves the entry that decided() made. It relies on there being exactly one, the outcome itself:
// with 50 days and minorRevision the first decision falls on day 50.
Manuscript decidedAfter(const QString &journal, int day, ManuscriptStatus outcome, int days)
{
    Manuscript m = decided(journal, day, outcome);
    m.history.first().date = m.submissionDate.addDays(days);
    return m;
}

// The texts a chart shows: its axis labels and the labels written on its bars.
QStringList chartTexts(QChart *chart)
{
    QStringList texts;
    // The scene also lists hidden items, so these are skipped; a label the chart has hidden must
    // not count as shown. The chart has to be in a scene already, so callers show the window
    // first.
    for (QGraphicsItem *item : chart->scene()->items()) {
        if (!item->isVisible())
            continue;
        // The two text classes share no text interface in QGraphicsItem, so each is tried in turn.
        // dynamic_cast also accepts classes derived from them.
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
        else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            texts.append(simple->text());
    }
    return texts;
}

// Brings a tab to the front and lets its layout settle. Sizes and labels are read right after this
// call, so the wait for exposure and the run of pending events must both come before it returns.
void showTab(InsightsWindow &window, int tab)
{
    window.show();
    window.tabs()->setCurrentIndex(tab);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

// Notes which window the save panel came up over.
class WindowNotingPanels final : public FilePanels
{
public:
    explicit WindowNotingPanels(QString path) : m_path(std::move(path)) {}
    std::optional<QString> runSavePanel(const SavePanelOptions &) override
    {
        // Taken at the moment the panel runs, because the main window is changed only for the
        // length of the export and is back to the old one when click() returns.
        over = Platform::mainWindow();
        return m_path;
    }
    QStringList runOpenPanel(const OpenPanelOptions &) override { return {}; }

    // Not owned, and null until a save panel has run.
    QWidget *over = nullptr;

private:
    QString m_path;
};

} // namespace

// Drives the real window through its models, tables and charts. Tests with a store open it before
// the window, so the window goes first when the test ends, and they show the window before reading
// its tables, since it reads nothing while hidden. The expected headers and notes are the English
// ones.
class InsightsWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demoDatabase_tablesMatchRecords();
    void sorting_byNumberNotText_data();
    void sorting_byNumberNotText();
    void fewDecided_greyedWithCount_data();
    void fewDecided_greyedWithCount();
    void fewDecided_countIsEachFiguresSample_data();
    void fewDecided_countIsEachFiguresSample();
    void headers_explainedInTooltips_data();
    void headers_explainedInTooltips();
    void defaultSize_firstDecisionLabelsReadWhole();
    void defaultSize_workTitlesReadWhole();
    void smallestSize_largeFont_everyRowShownIsNamed();
    void routes_barsNameTheirJournals();
    void geometry_rememberedAcrossWindows();
    void export_overThisWindow_saysWhere_data();
    void export_overThisWindow_saysWhere();
    void filters_groupAndYears();
    void followsChanges_whileShown();
    void givenRecords_filteredByMember();
    void export_writesTheThreeTables();
    void darkPalette_chartsFollowIt();
    void firstDecisionTip_countsEachFigure_data();
    void firstDecisionTip_countsEachFigure();
};

void InsightsWindowTest::demoDatabase_tablesMatchRecords()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    QVERIFY(fillDemoDatabase(*store, now).ok());
    InsightsWindow window(*store);
    window.show();
    QSet<QString> journals;
    qint64 submissions = 0;
    QSet<int> years;
    // Counts the records a second time, independently of the window, to have something to compare
    // the tables with. Drafts are no submissions and are left out.
    for (const Manuscript &m : store->manuscripts()) {
        if (m.currentStatus == ManuscriptStatus::draft)
            continue;
        // The year is that of the local day, so a submission around midnight at New Year falls
        // into the same year as in local time.
        years.insert(m.submissionDate.toLocalTime().date().year());
        // A submission whose journal name comes to an empty key belongs to no journal row, so it
        // is not counted. The key merges different spellings of one journal.
        if (!journalComparisonKey(m.journal).isEmpty()) {
            journals.insert(journalComparisonKey(m.journal));
            ++submissions;
        }
    }
    // Guards against a demo database so small that the comparisons below would prove little. It
    // also makes sure that years is not empty before its minimum is read.
    QVERIFY(journals.size() >= 3);
    QCOMPARE(window.journalModel()->rowCount(), journals.size());
    QCOMPARE(columnSum(window.journalModel(), u"Submissions"_s), submissions);
    // Every submission is open or ended in exactly one way.
    QCOMPARE(columnSum(window.journalModel(), u"Open"_s) +
                 columnSum(window.journalModel(), u"Accepted"_s) +
                 columnSum(window.journalModel(), u"Desk Rejected"_s) +
                 columnSum(window.journalModel(), u"Rejected After Review"_s) +
                 columnSum(window.journalModel(), u"Withdrawn"_s),
             submissions);
    QCOMPARE(columnSum(window.yearModel(), u"Submitted"_s), submissions);
    QCOMPARE(window.workModel()->rowCount(), window.insights().works.size());
    const int firstYear = *std::min_element(years.begin(), years.end());
    QCOMPARE(window.yearModel()->item(0, 0)->text(), QString::number(firstYear));
    // The year chart has a bar per year for each of its four sets.
    auto *bars = qobject_cast<QBarSeries *>(window.chart(2)->series().value(0));
    // value(0) gives a null pointer when the chart has no series, and the cast gives null for a
    // series of another kind; both stop here.
    QVERIFY(bars);
    QCOMPARE(bars->barSets().size(), 4);
    QCOMPARE(bars->barSets().first()->count(), window.yearModel()->rowCount());
    QVERIFY(!window.chart(0)->series().isEmpty());
    QVERIFY(!window.chart(1)->series().isEmpty());
}

void InsightsWindowTest::sorting_byNumberNotText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("expected");
    // As text "100%" would sort before "33%"; as text "9" after "10".
    QTest::newRow("rate ascending")
        << u"Acceptance Rate"_s << Qt::AscendingOrder << QStringList{u"33%"_s, u"100%"_s};
    QTest::newRow("submissions descending")
        << u"Submissions"_s << Qt::DescendingOrder << QStringList{u"10"_s, u"9"_s};
}

void InsightsWindowTest::sorting_byNumberNotText()
{
    QFETCH(QString, title);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, expected);
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    QList<Manuscript> records;
    for (int day = 1; day <= 9; ++day)
        records.append(decided(u"Nine"_s, day, ManuscriptStatus::accepted));
    // Days 3, 6 and 9 are accepted and the other seven rejected. Day 10 is then replaced by a
    // withdrawal, which counts as a submission but not as decided: 10 submissions, 9 decided, a
    // rate of 3 / 9.
    for (int day = 1; day <= 10; ++day)
        records.append(decided(
            u"Ten"_s, day, day % 3 == 0 ? ManuscriptStatus::accepted : ManuscriptStatus::rejected));
    // 3, 6, 9 accepted out of 9 decided: 33%.
    records.removeLast();
    records.append(decided(u"Ten"_s, 11, ManuscriptStatus::withdrawn));
    store->replaceAll(records);
    InsightsWindow window(*store);
    window.show();
    // Read through the model the table itself shows, because that is what sortByColumn() acts on.
    // The column number comes from journalModel(), so both need the same column order.
    QAbstractItemModel *shown = window.journalTable()->model();
    const int c = column(window.journalModel(), title);
    window.journalTable()->sortByColumn(c, order);
    QCOMPARE(
        (QStringList{shown->index(0, c).data().toString(), shown->index(1, c).data().toString()}),
        expected);
}

void InsightsWindowTest::fewDecided_greyedWithCount_data()
{
    QTest::addColumn<int>("decidedCount");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("greyed");
    QTest::addColumn<QString>("note");
    const QString trend = u": too few to read a trend into."_s;
    // With nothing decided there is no rate to write and no count either, but the cell is still
    // greyed and explains itself in the tooltip.
    QTest::newRow("none decided") << 0 << QString() << true
                                  << u"No submission decided yet"_s + trend;
    QTest::newRow("one decided") << 1 << u"100% (n=1)"_s << true
                                 << u"Only one decided submission"_s + trend;
    QTest::newRow("two decided") << 2 << u"100% (n=2)"_s << true
                                 << u"Only 2 decided submissions"_s + trend;
    // Three is the first number that counts as enough: the "(n=...)" suffix, the grey and the note
    // all go at once.
    QTest::newRow("three decided") << 3 << u"100%"_s << false << QString();
}

void InsightsWindowTest::fewDecided_greyedWithCount()
{
    QFETCH(int, decidedCount);
    QFETCH(QString, rate);
    QFETCH(bool, greyed);
    QFETCH(QString, note);
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    QList<Manuscript> records;
    // Runs no times for a count of 0, which leaves just the open submission below and still gives
    // the journal a row.
    for (int day = 1; day <= decidedCount; ++day)
        records.append(decided(u"Ice Letters"_s, day, ManuscriptStatus::accepted));
    // Open submissions do not count towards a trend.
    records.append(decided(u"Ice Letters"_s, 20, ManuscriptStatus::underReview));
    store->replaceAll(records);
    InsightsWindow window(*store);
    window.show();
    const QStandardItemModel *model = window.journalModel();
    QCOMPARE(model->rowCount(), 1);
    QStandardItem *rateItem = model->item(0, column(model, u"Acceptance Rate"_s));
    QCOMPARE(rateItem->text(), rate);
    // The two checks together leave no third state: the cell has either the grey derived from the
    // window's palette or no brush of its own, so that the view picks the normal text colour.
    QCOMPARE(rateItem->foreground() == QBrush(greyedTextColor(window.palette())), greyed);
    QCOMPARE(rateItem->foreground() == QBrush(), !greyed);
    QCOMPARE(rateItem->toolTip(), note);
    // Counts are facts, not trends: never greyed.
    QCOMPARE(model->item(0, column(model, u"Submissions"_s))->foreground(), QBrush());
}

void InsightsWindowTest::fewDecided_countIsEachFiguresSample_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    // One accepted after 20 days; two still open with revisions asked for after 50 and 60.
    QTest::newRow("rate: the decided") << u"Acceptance Rate"_s << u"100% (n=1)"_s;
    // The first decisions came after 20, 50 and 60 days. The revision requests count although
    // their submissions are open, so n is 3 here while the rate has n=1.
    QTest::newRow("median: every first decision")
        << u"Median Days to First Decision"_s << u"50 (n=3)"_s;
    QTest::newRow("range: every first decision")
        << u"Days to First Decision (Range)"_s << u"20\u201360 (n=3)"_s;
    QTest::newRow("acceptance: the accepted") << u"Median Days to Acceptance"_s << u"20 (n=1)"_s;
    // Only the accepted submission counts, and it had no round. With the two open ones included,
    // the rounds would be 0, 1 and 1 and the median 1.
    QTest::newRow("rounds: the decided") << u"Median Revision Rounds"_s << u"0 (n=1)"_s;
    // Both revision requests are unanswered, so there is nothing to measure and the cell stays
    // empty, without "(n=0)".
    QTest::newRow("no sample, no figure") << u"Median Days to Revise"_s << QString();
}

void InsightsWindowTest::fewDecided_countIsEachFiguresSample()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    store->replaceAll({decidedAfter(u"Ice Letters"_s, 1, ManuscriptStatus::accepted, 20),
                       decidedAfter(u"Ice Letters"_s, 2, ManuscriptStatus::minorRevision, 50),
                       decidedAfter(u"Ice Letters"_s, 3, ManuscriptStatus::majorRevision, 60)});
    InsightsWindow window(*store);
    window.show();
    const QStandardItemModel *model = window.journalModel();
    QCOMPARE(model->item(0, column(model, title))->text(), expected);
}

void InsightsWindowTest::headers_explainedInTooltips_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("journals") << 0;
    QTest::newRow("works") << 1;
    QTest::newRow("years") << 2;
}

void InsightsWindowTest::headers_explainedInTooltips()
{
    QFETCH(int, table);
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    store->replaceAll({decided(u"Ice Letters"_s, 1, ManuscriptStatus::accepted)});
    InsightsWindow window(*store);
    window.show();
    // The order has to match the table numbers in headers_explainedInTooltips_data().
    const QStandardItemModel *models[] = {window.journalModel(), window.workModel(),
                                          window.yearModel()};
    const QStandardItemModel *model = models[table];
    QVERIFY(model->columnCount() > 0);
    QSet<QString> tips;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString tip = model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        // A column without a tooltip gives an empty text and fails here; the header is printed to
        // show which one.
        QVERIFY2(tip.size() > 10, qPrintable(model->horizontalHeaderItem(c)->text()));
        tips.insert(tip);
    }
    // The set drops repeated texts, so the sizes agree only if no two columns share a tooltip.
    QCOMPARE(tips.size(), model->columnCount());
}

void InsightsWindowTest::defaultSize_firstDecisionLabelsReadWhole()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    QList<Manuscript> records;
    QStringList journals;
    // Fills the chart to its limit. The names differ only in their last letter, and i + 1 is used
    // as a day of January, so a limit above 26 would run out of letters and soon after of days.
    for (int i = 0; i < InsightsWindow::chartLimit; ++i) {
        journals.append(u"Journal of Combinatorial Letters, Series %1"_s.arg(QChar(u'A' + i)));
        records.append(decided(journals.last(), i + 1, ManuscriptStatus::rejected));
    }
    store->replaceAll(records);
    InsightsWindow window(*store);
    showTab(window, 0);
    // contains() compares whole entries, so a name cut short does not match.
    const QStringList shown = chartTexts(window.chart(0));
    for (const QString &journal : std::as_const(journals))
        QVERIFY2(shown.contains(journal), qPrintable(journal));
}

void InsightsWindowTest::defaultSize_workTitlesReadWhole()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    Manuscript first =
        decided(u"Journal of Combinatorial Theory, Series B"_s, 1, ManuscriptStatus::rejected);
    first.title = u"Machine-learned priors for binary neutron star parameter estimation"_s;
    Manuscript second =
        decided(u"Investigative Ophthalmology & Visual Science"_s, 2, ManuscriptStatus::rejected);
    // The shared work ID joins the three submissions into one row, whose route names three long
    // journals and so cannot fit beside the title.
    second.workID = first.workID;
    second.title = first.title;
    Manuscript third = decided(u"Physical Review Letters"_s, 3, ManuscriptStatus::underReview);
    third.workID = first.workID;
    third.title = first.title;
    store->replaceAll({first, second, third});
    InsightsWindow window(*store);
    showTab(window, 3);
    const QTableView *table = window.workTable();
    // Wider than the bare text, as the cell also needs its margins.
    QVERIFY(table->columnWidth(0) > table->fontMetrics().horizontalAdvance(first.title));
    // The route gives way, and its tooltip holds it whole.
    QVERIFY(table->columnWidth(1) <
            table->fontMetrics().horizontalAdvance(window.workModel()->item(0, 1)->text()));
    QCOMPARE(window.workModel()->item(0, 1)->toolTip(), window.workModel()->item(0, 1)->text());
    // Made small, the title gives way so that every column stays in view.
    window.resize(800, 500);
    QCoreApplication::processEvents();
    // A maximum of 0 means that there is nothing to scroll to: all columns fit the width.
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    QVERIFY(table->columnWidth(0) < table->fontMetrics().horizontalAdvance(first.title));
}

// With a large system font in the smallest window the charts show fewer journals and works,
// each with its name (cut short where long: names cut to the same text stay rows of their own),
// instead of every row without one.
void InsightsWindowTest::smallestSize_largeFont_everyRowShownIsNamed()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    QList<Manuscript> records;
    for (int i = 0; i < InsightsWindow::chartLimit; ++i) {
        const QChar letter(u'A' + i);
        Manuscript paper = decided(u"Journal of Combinatorial Letters, Series %1"_s.arg(letter),
                                   i + 1, ManuscriptStatus::rejected);
        paper.title = u"A working title long enough to be cut, number %1"_s.arg(letter);
        records.append(paper);
    }
    store->replaceAll(records);
    InsightsWindow window(*store);
    // The font is set before the window is first shown, so minimumSize() is read below with the
    // large font in place.
    QFont large = window.font();
    large.setPointSize(16);
    window.setFont(large);
    for (int tab : {0, 1}) {
        showTab(window, tab);
        // Resized only after the tab is shown, then events are run, so that the chart has laid
        // itself out again before its rows are read.
        window.resize(window.minimumSize());
        QCoreApplication::processEvents();
        const auto axes = window.chart(tab)->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 1);
        const QStringList rows = qobject_cast<QBarCategoryAxis *>(axes.front())->categories();
        // Fewer rows than records shows that the chart gave some up; the lower bound shows that it
        // did not give up too many.
        QVERIFY(rows.size() < InsightsWindow::chartLimit);
        QVERIFY(rows.size() >= InsightsWindow::fewestChartRows);
        const QStringList shown = chartTexts(window.chart(tab));
        // The categories are the names as cut by the window, so each must be found word for word
        // among the visible labels. An axis label shortened further or hidden would fail.
        for (const QString &row : rows)
            QVERIFY2(shown.contains(row), qPrintable(row));
    }
}

void InsightsWindowTest::routes_barsNameTheirJournals()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    const QString longName =
        u"Transactions of the Society for the Very Long Study of Ice, Snow and Frozen Ground"_s;
    // Rejected on 6 January after five days, while the second stop, submitted on 10 January, is
    // still open. The first bar is therefore a sliver beside the second.
    Manuscript quick = decidedAfter(longName, 1, ManuscriptStatus::rejected, 5);
    Manuscript waiting = decided(u"Ice Letters"_s, 10, ManuscriptStatus::underReview);
    waiting.workID = quick.workID;
    store->replaceAll({quick, waiting});
    InsightsWindow window(*store);
    showTab(window, 1);
    QGraphicsSimpleTextItem *shortLabel = nullptr, *longLabel = nullptr;
    for (QGraphicsItem *item : window.chart(1)->childItems()) {
        auto *label = dynamic_cast<QGraphicsSimpleTextItem *>(item);
        // Labels are looked up by tooltip, which holds the full journal name even where the text
        // on the bar is cut or empty.
        if (label && label->toolTip() == u"Ice Letters"_s)
            shortLabel = label;
        if (label && label->toolTip() == longName)
            longLabel = label;
    }
    QVERIFY(shortLabel && longLabel);
    QVERIFY(shortLabel->isVisible());
    QCOMPARE(shortLabel->text(), u"Ice Letters"_s);
    // Five days of a long route leave too little room for the name, never text past the bar.
    QVERIFY(longLabel->text() != longName);
}

void InsightsWindowTest::geometry_rememberedAcrossWindows()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    const QString file = fixture.data.filePath(u"settings.ini"_s);
    // Every call opens the same file anew, so a later window can read only what an earlier one
    // really wrote. The path is captured by value, and the INI format keeps the test out of the
    // user's own settings.
    const InsightsWindow::SettingsSource settings = [file] {
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    };
    {
        // The inner block ends this window before the second is made, so its size and settings are
        // written by then.
        InsightsWindow first(*store, settings);
        QCOMPARE(first.size(), QSize(1280, 880)); // nothing kept yet
        first.show();
        first.resize(1000, 640);
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.close();
    }
    InsightsWindow second(*store, settings);
    QCOMPARE(second.size(), QSize(1000, 640));
    // A window given nowhere to keep its place starts at the default and keeps nothing.
    InsightsWindow unkept(*store);
    // The file holds 1000 x 640 by now, so the default size shows that this window did not read
    // it.
    QCOMPARE(unkept.size(), QSize(1280, 880));
}

void InsightsWindowTest::export_overThisWindow_saysWhere_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("revealed");
    // The row names the button that answers the message after the export, and whether the file is
    // then shown in its folder.
    QTest::newRow("OK") << okButtonTitle() << false;
    QTest::newRow("Show in Folder") << u"Show in Folder"_s << true;
}

void InsightsWindowTest::export_overThisWindow_saysWhere()
{
    QFETCH(QString, button);
    QFETCH(bool, revealed);
    test::StoreFixture fixture(now);
    test::FakePlatform platform;
    const QString path = fixture.data.filePath(u"insights.csv"_s);
    WindowNotingPanels panels(path);
    // Replaces the panels that the fake platform brings, so it has to come after platform is made.
    // They are put back below, before the local panels object goes out of scope.
    Platform::setPanels(&panels);
    QWidget mainWindow;
    Platform::setMainWindow(&mainWindow);
    auto store = fixture.openStore();
    store->replaceAll({decided(u"Ice Letters"_s, 1, ManuscriptStatus::accepted)});
    InsightsWindow window(*store);
    window.show();
    // Queued before the click, because the message appears and is answered while click() is still
    // running.
    platform.alerts.pressNext(button);
    window.exportButton()->click();
    // During the export this window stands in as the main window, so that the panel opens over it;
    // the next check sees the earlier main window restored.
    QCOMPARE(panels.over, &window);
    QCOMPARE(Platform::mainWindow(), &mainWindow);
    // mainWindow is a local object, so the platform must not keep a pointer to it after the test.
    Platform::setMainWindow(nullptr);
    Platform::setPanels(&platform.panels);
    QCOMPARE(platform.alerts.shown().size(), 1);
    QVERIFY(platform.alerts.shown().first().message.contains(nativePath(path)));
    QCOMPARE(platform.workspace.revealedFiles(), revealed ? QStringList{path} : QStringList());
}

void InsightsWindowTest::filters_groupAndYears()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    Manuscript old = decided(u"Ice Letters"_s, 1, ManuscriptStatus::rejected, u"Other"_s);
    // Moves only the submission, to 1 January 2023; the rejection stays in January 2025. The year
    // bounds go by the submission, which is why the range starts at 2023.
    old.submissionDate = old.submissionDate.addYears(-2);
    store->replaceAll({decided(u"Ice Letters"_s, 1, ManuscriptStatus::accepted),
                       decided(u"Polar Science"_s, 2, ManuscriptStatus::accepted, u"Other"_s),
                       old});
    InsightsWindow window(*store);
    window.show();
    QCOMPARE(window.groupPopup()->count(), 3); // All Groups, Lab, Other
    // Untouched, the bounds span the first to the last year with a submission.
    QCOMPARE(window.fromYear()->value(), 2023);
    QCOMPARE(window.toYear()->value(), 2025);
    QCOMPARE(columnSum(window.journalModel(), u"Submissions"_s), 3);
    window.groupPopup()->setCurrentText(u"Other"_s);
    // The submission of 2025 to Polar Science and the one of 2023 to Ice Letters; the next step
    // drops the older one.
    QCOMPARE(columnSum(window.journalModel(), u"Submissions"_s), 2);
    window.fromYear()->setValue(2024);
    QCOMPARE(window.journalModel()->rowCount(), 1);
    QCOMPARE(window.journalModel()->item(0, 0)->text(), u"Polar Science"_s);
    // Nothing was submitted in 2024, but a year inside the bounds keeps its row.
    QCOMPARE(window.yearModel()->rowCount(), 2); // 2024 and 2025, not 2023
}

// Records handed in with their members, as a lab's are: every member's by default, one
// member's when chosen, and read again when their count moves.
void InsightsWindowTest::givenRecords_filteredByMember()
{
    const QList<Manuscript> anna{decided(u"Ice Letters"_s, 1, ManuscriptStatus::accepted),
                                 decided(u"Polar Science"_s, 2, ManuscriptStatus::rejected)};
    QList<Manuscript> ben{decided(u"Ice Letters"_s, 3, ManuscriptStatus::rejected, u"Ben's"_s)};
    quint64 changes = 1;
    // No member means everyone's records. The lambdas hold references to ben and changes, so
    // changes made later in the test are seen by the window, and the window must not outlive these
    // variables.
    InsightsWindow::RecordSource source{[&](const std::optional<QString> &member) {
                                            if (!member)
                                                return anna + ben;
                                            return *member == u"Anna"_s ? anna : ben;
                                        },
                                        [&changes] { return changes; },
                                        [] {
                                            return QStringList{u"Anna"_s, u"Ben"_s};
                                        },
                                        {}};
    InsightsWindow window(source, {});
    window.show();
    QVERIFY(window.memberPopup()->isVisibleTo(&window));
    QCOMPARE(window.memberPopup()->count(), 3); // All Members, Anna, Ben
    QCOMPARE(window.groupPopup()->count(), 3);  // All Groups, Ben's, Lab
    QCOMPARE(columnSum(window.journalModel(), u"Submissions"_s), 3);
    window.memberPopup()->setCurrentText(u"Ben"_s);
    QCOMPARE(columnSum(window.journalModel(), u"Submissions"_s), 1);
    QCOMPARE(window.journalModel()->item(0, 0)->text(), u"Ice Letters"_s);
    // The new record is in the list at once, but the count has not moved, so the refresh that
    // follows must not read again and still shows 1.
    ben.append(decided(u"Polar Science"_s, 4, ManuscriptStatus::accepted, u"Ben's"_s));
    window.refresh();
    QCOMPARE(columnSum(window.journalModel(), u"Submissions"_s), 1);
    // Now the refresh reads the records again. The chosen member has to survive it, or the sum
    // would be 4 and not 2.
    ++changes;
    window.refresh();
    QCOMPARE(window.memberPopup()->currentText(), u"Ben"_s);
    QCOMPARE(columnSum(window.journalModel(), u"Submissions"_s), 2);

    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    InsightsWindow single(*store);
    single.show();
    // A window on a single store has no members to choose from and hides the choice.
    QVERIFY(!single.memberPopup()->isVisibleTo(&single));
}

void InsightsWindowTest::followsChanges_whileShown()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    store->add(decided(u"Ice Letters"_s, 1, ManuscriptStatus::accepted));
    InsightsWindow window(*store);
    QCOMPARE(window.journalModel()->rowCount(), 0); // nothing is read while hidden
    window.show();
    QCOMPARE(window.journalModel()->rowCount(), 1);
    store->add(decided(u"Polar Science"_s, 2, ManuscriptStatus::rejected));
    // The test calls refresh() itself instead of waiting for the window to notice the change to
    // the store.
    window.refresh();
    QCOMPARE(window.journalModel()->rowCount(), 2);
    // A new year moves a bound left at the edge.
    Manuscript later = decided(u"Polar Science"_s, 3, ManuscriptStatus::submitted);
    later.submissionDate = later.submissionDate.addYears(1);
    store->add(later);
    window.refresh();
    // The upper bound stood at the last year, 2025, so it follows to 2026. If it stayed, the new
    // submission would be filtered out and the sum below would be 2.
    QCOMPARE(window.toYear()->value(), 2026);
    QCOMPARE(columnSum(window.journalModel(), u"Submissions"_s), 3);
}

void InsightsWindowTest::export_writesTheThreeTables()
{
    test::StoreFixture fixture(now);
    test::FakePlatform platform;
    auto store = fixture.openStore();
    // Quotes and a comma in one name test the CSV quoting: the field is put in quotes and each
    // inner quote is doubled.
    store->replaceAll({decided(u"Journal of \"Ice\", Snow"_s, 1, ManuscriptStatus::accepted)});
    InsightsWindow window(*store);
    window.show();
    const QString path = fixture.data.filePath(u"insights.csv"_s);
    // The path and the button are both queued before the click, since the export runs to its end
    // inside it.
    platform.panels.answerNextSave(path);
    platform.alerts.pressNext(okButtonTitle());
    window.exportButton()->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Splitting at the line feeds would add an empty twelfth entry if the file ended in one, so
    // this also fixes that the last row has no line end. Three lines and a blank for each table
    // put the titles at 0, 4 and 8.
    QCOMPARE(lines.size(), 11); // three titles, three headers, three rows, two blank lines
    QCOMPARE(lines.at(0), u"\"Journals\""_s);
    QVERIFY(lines.at(1).startsWith(u"\"Journal\",\"Submissions\",\"Open\""_s));
    QVERIFY(lines.at(2).startsWith(u"\"Journal of \"\"Ice\"\", Snow\",\"1\",\"0\",\"1\""_s));
    QCOMPARE(lines.at(3), QString());
    QCOMPARE(lines.at(4), u"\"Works\""_s);
    QCOMPARE(lines.at(8), u"\"Years\""_s);
    // One submitted and one accepted in 2025, none rejected or published.
    QCOMPARE(lines.at(10), u"\"2025\",\"1\",\"1\",\"0\",\"0\""_s);
    QCOMPARE(platform.panels.saveRequests().size(), 1);
}

void InsightsWindowTest::darkPalette_chartsFollowIt()
{
    test::StoreFixture fixture(now);
    auto store = fixture.openStore();
    store->replaceAll({decided(u"Ice Letters"_s, 1, ManuscriptStatus::accepted)});
    InsightsWindow window(*store);
    window.show();
    QPalette dark = window.palette();
    // Base and Window get different colours, so that a chart painted with the wrong one of the two
    // is caught.
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    window.setPalette(dark);
    // The text colour changes in a second call of its own, so the greyed colour read below comes
    // from a window whose palette changed twice.
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    window.setPalette(dark);
    // Greyed figures stay set back from the text on the dark background too.
    const QColor greyed =
        window.journalModel()->item(0, InsightsTableText::firstFigureColumn)->foreground().color();
    // One decided submission is too few, so the cell is greyed. Its lightness has to lie between
    // the background, 0x1e, and the text, 0xe8.
    QVERIFY(greyed.lightness() < 0xe8 && greyed.lightness() > 0x1e);
    for (int i = 0; i < 3; ++i) {
        QChart *chart = window.chart(i);
        QCOMPARE(chart->backgroundBrush().color(), dark.color(QPalette::Base));
        QCOMPARE(chart->titleBrush().color(), dark.color(QPalette::WindowText));
        QCOMPARE(chart->legend()->labelColor(), dark.color(QPalette::WindowText));
        for (QAbstractAxis *axis : chart->axes())
            QCOMPARE(axis->labelsBrush().color(), dark.color(QPalette::WindowText));
    }
}

void InsightsWindowTest::firstDecisionTip_countsEachFigure_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("shortest");
    QTest::addColumn<double>("median");
    QTest::addColumn<qint64>("longest");
    QTest::addColumn<QString>("tip");
    QTest::newRow("one day") << u"en"_s << qint64(1) << 1.0 << qint64(1)
                             << u"Ice Letters: shortest 1 day, median 1 day, longest 1 day"_s;
    QTest::newRow("none and many")
        << u"en"_s << qint64(0) << 2.0 << qint64(40)
        << u"Ice Letters: shortest 0 days, median 2 days, longest 40 days"_s;
    // Each of the three numbers picks singular or plural for itself; 1.5 takes the plural.
    QTest::newRow("a half-day median")
        << u"en"_s << qint64(1) << 1.5 << qint64(2)
        << u"Ice Letters: shortest 1 day, median 1.5 days, longest 2 days"_s;
    QTest::newRow("German, one day")
        << u"de"_s << qint64(1) << 1.0 << qint64(21)
        << u"Ice Letters: kürzeste 1 Tag, Median 1 Tag, längste 21 Tage"_s;
    // 0 and 0.5 take the plural in German as well, and the decimal point stays a point.
    QTest::newRow("German, a half-day median")
        << u"de"_s << qint64(0) << 0.5 << qint64(1)
        << u"Ice Letters: kürzeste 0 Tage, Median 0.5 Tage, längste 1 Tag"_s;
}

void InsightsWindowTest::firstDecisionTip_countsEachFigure()
{
    QFETCH(QString, language);
    QFETCH(qint64, shortest);
    QFETCH(double, median);
    QFETCH(qint64, longest);
    QFETCH(QString, tip);
    // The translation lasts as long as this object, so it ends with the row and the next one
    // starts in English again. English rows install none.
    std::optional<test::ProgramTranslation> german;
    if (language != u"en"_s)
        german.emplace(language);
    // No window or store is needed: only the name and the three times are filled in, and the rest
    // keeps its defaults.
    JournalFigures journal;
    journal.journal = u"Ice Letters"_s;
    journal.minDaysToFirstDecision = shortest;
    journal.medianDaysToFirstDecision = median;
    journal.maxDaysToFirstDecision = longest;
    QCOMPARE(firstDecisionTip(journal), tip);
}

} // namespace quillory

// The full main is needed here, as widgets and charts require a QApplication.
QTEST_MAIN(quillory::InsightsWindowTest)
#include "tst_insights_window.moc"
