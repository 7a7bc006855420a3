/*
 * Drives the main list window through its real widgets and checks what the table, pop-ups, summary
 * line and selection show. A test normally calls start(), which fills the store, then builds and
 * shows the view on top of it. It then clicks headers, types in the search field, picks from
 * pop-ups or changes the store, and reads the result back from the table's model. The tests share
 * the fixture members but not their state, because init() makes a new folder and store before each
 * one and cleanup() destroys them afterwards. Store changes reach the view only once the event
 * loop runs, so checks after them have to wait.
 */
#include "MainListFixture.h"
#include "store/ManuscriptStore.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/MainListModel.h"
#include "windows/MainView.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;

namespace {

QStringList items(const QComboBox *popup)
{
    QStringList result;
    for (int i = 0; i < popup->count(); ++i) {
        result << popup->itemText(i);
    }
    return result;
}

// What a user's choice in a pop-up does: select the item and send the action.
void choose(QComboBox *popup, const QString &title)
{
    // The match is exact, so a title that is only part of another entry cannot pick the wrong one.
    const int index = popup->findText(title, Qt::MatchExactly);
    // A failed check returns from this helper only. The test is marked as failed, but its next
    // statement still runs.
    QVERIFY2(index >= 0, qPrintable(title));
    popup->setCurrentIndex(index);
    // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the signal
    // is emitted by hand.
    Q_EMIT popup->activated(index);
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each. The
// helpers sit in the plain private section so that they are not run as tests themselves.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<FakePlatform> m_platform;
    // The store is given the addresses of this object and of m_reminders, so both are plain
    // members declared before m_store and outlive it.
    SilentErrors m_errors;
    NoReminders m_reminders;
    std::unique_ptr<ManuscriptStore> m_store;
    // Null until start() runs, so the helpers below may be called only after it. The view has no
    // parent widget and is owned here.
    std::unique_ptr<MainView> m_controller;

    QStringList shownTitles() const
    {
        QStringList result;
        const QAbstractItemModel *model = m_controller->table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Column 0 holds the title. Rows are read in model order, so the result reflects the
            // current sort and filters.
            result << model->index(row, 0).data().toString();
        }
        return result;
    }

    QString selectedTitle() const
    {
        const int row = m_controller->selectedRow();
        // A row of -1 means no selection and gives a null string. Otherwise the table row is used
        // directly as an index into filtered(), so the two must stay in the same order.
        return row < 0 ? QString() : m_controller->filtered().at(row).title;
    }

    void clickHeader(const QString &title)
    {
        QHeaderView *header = m_controller->table()->horizontalHeader();
        int section = -1;
        for (int i = 0; i < header->count(); ++i) {
            if (header->model()->headerData(i, Qt::Horizontal).toString() == title) {
                section = i;
            }
        }
        QVERIFY2(section >= 0, qPrintable(title));
        // Section positions are in viewport coordinates, which is why the click goes to
        // header->viewport() and not to the header itself.
        const QPoint centre(header->sectionViewportPosition(section) +
                                header->sectionSize(section) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    void selectTitle(const QString &title)
    {
        const int row = int(shownTitles().indexOf(title));
        QVERIFY(row >= 0);
        m_controller->table()->selectRow(row);
        // Compares the title read through the table's model with the one found through filtered(),
        // so a mismatch between the two shows up here.
        QCOMPARE(selectedTitle(), title);
    }

    void start(const QList<Manuscript> &records)
    {
        // The records go in before the view exists, so the first load already has them and no
        // later reload has to be waited for.
        m_store->replaceAll(records);
        m_controller = std::make_unique<MainView>(*m_store);
        m_controller->build();
        m_controller->resize(1280, 720);
        m_controller->show();
        // Clicks and section positions need a window that is laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_controller.get()));
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        m_clock = std::make_unique<FixedClock>(listTestNow());
        m_platform = std::make_unique<FakePlatform>();
        m_store =
            std::make_unique<ManuscriptStore>(m_folder->databaseFolder(), &m_errors, &m_reminders);
    }

    void cleanup()
    {
        // Teardown runs in reverse order of use: the view refers to the store, and the store works
        // in the folder, so each goes before what it depends on.
        m_controller.reset();
        m_store.reset();
        m_platform.reset();
        m_clock.reset();
        m_folder.reset();
    }

    // The longest status name is never cut in the list, even in a large font (or in a language
    // whose names are longer).
    void statusColumn_fitsEveryStatusName()
    {
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSize(18);
        QApplication::setFont(large);
        // A failing check returns early, so a guard puts the font back; otherwise the large font
        // would leak into later tests.
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        start(listFixture());
        QTableView *table = m_controller->table();
        const int width = table->horizontalHeader()->sectionSize(mainListColumnIndex(u"status"_s));
        for (ManuscriptStatus status : allStatuses)
            QVERIFY2(table->fontMetrics().horizontalAdvance(displayName(status)) < width,
                     qPrintable(displayName(status)));
    }

    void build_makesEveryControl()
    {
        start(listFixture());
        QCOMPARE(m_controller->search()->placeholderText(),
                 u"Search title, journal, group, manuscript ID\u2026"_s);
        QVERIFY(m_controller->search()->minimumWidth() >= 300);
        QStringList statuses{u"All Statuses"_s};
        for (ManuscriptStatus status : allStatuses) {
            statuses << displayName(status);
        }
        QCOMPARE(items(m_controller->statusPopup()), statuses);
        QCOMPARE(items(m_controller->groupPopup()),
                 (QStringList{u"All Groups"_s, u"Collab X"_s, u"Field"_s, u"Lab"_s}));
        const QStringList buttons{u"+ New Paper"_s,        u"Edit"_s,     u"Update Status"_s,
                                  u"Open Journal"_s,       u"Resubmit"_s, u"Files"_s,
                                  u"Submission History"_s, u"Delete"_s};
        QPushButton *previous = nullptr;
        for (const QString &title : buttons) {
            QPushButton *button = test::buttonTitled(m_controller.get(), title);
            QVERIFY2(button && button->isVisible(), qPrintable(title));
            if (previous) {
                // Each button must lie to the right of the one before it, so this checks the order
                // on screen as well as the presence.
                QVERIFY(button->x() > previous->x());
            }
            previous = button;
        }
        const QTableView *table = m_controller->table();
        QStringList headers;
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            headers << table->model()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(headers, (QStringList{u"Manuscript"_s, u"Group"_s, u"Journal"_s, u"Status"_s,
                                       u"Submitted"_s, u"Last Update"_s, u"Files"_s, u"Days"_s,
                                       u"Deadline"_s, u"Manuscript ID"_s}));
        // The title column is 290 wide, or more where the window has width to spare.
        QVERIFY(table->horizontalHeader()->sectionSize(0) >= 290);
        QCOMPARE(table->horizontalHeader()->sectionSize(2), 180);
        // 55 wide, or as wide as its heading with the sort mark where that needs more.
        QCOMPARE(table->horizontalHeader()->sectionSize(6),
                 std::max(55, table->horizontalHeader()->sectionSizeHint(6)));
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 30);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(table->alternatingRowColors());
        QVERIFY(table->height() >= 390);
        QCOMPARE(shownTitles(), listFixtureTitlesByLastUpdate());
        // Sorted by the latest status change, newest first, and the header says so.
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(),
                 mainListColumnIndex(u"updated"_s));
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The counts need not add up to the total: 2 active, 2 accepted or published and 1
        // rejected make 5 of the 6 papers. The 3 groups are those in the group pop-up.
        QCOMPARE(m_controller->summary()->text(),
                 u"6 papers   \u2022   2 active   \u2022   2 accepted/published   "
                 "\u2022   1 rejected   \u2022   3 groups"_s);
    }

    void columnMinimumWidths_hold()
    {
        start(listFixture());
        // Narrow enough that the title column has no spare width to take.
        m_controller->resize(900, 720);
        QHeaderView *header = m_controller->table()->horizontalHeader();
        // Asks for less than the minimum on purpose: 20 must come out as 80 here, and as 60 for
        // the Days column below.
        header->resizeSection(0, 20);
        QCOMPARE(header->sectionSize(0), 80);
        header->resizeSection(7, 20);
        QCOMPARE(header->sectionSize(7), 60);
    }

    void emptyDatabase_showsNothingAndZeroSummary()
    {
        start({});
        QCOMPARE(m_controller->table()->model()->rowCount(), 0);
        QCOMPARE(items(m_controller->groupPopup()), QStringList{u"All Groups"_s});
        QCOMPARE(m_controller->summary()->text(),
                 u"0 papers   \u2022   0 active   \u2022   0 accepted/published   "
                 "\u2022   0 rejected   \u2022   0 groups"_s);
    }

    void search_narrowsKeyByKey()
    {
        start(listFixture());
        QLineEdit *search = m_controller->search();
        search->setFocus();
        // Expected rows after "p", "ph", "phy" and "phys", one count per typed letter. The two
        // backspaces further down return to "ph", hence 3 rows again.
        const QList<int> counts{4, 3, 1, 1};
        const QString typed = u"phys"_s;
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(search, typed.at(i).toLatin1());
            QCOMPARE(m_controller->table()->model()->rowCount(), counts.at(i));
        }
        QCOMPARE(shownTitles(), QStringList{u"Dark Matter Halo Survey"_s});
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(m_controller->table()->model()->rowCount(), 3);
        search->clear();
        QCOMPARE(shownTitles(), listFixtureTitlesByLastUpdate());
        QCOMPARE(m_controller->summary()->text().left(8), u"6 papers"_s);
    }

    void filters_narrowAndCombine()
    {
        start(listFixture());
        choose(m_controller->statusPopup(), u"Rejected"_s);
        QCOMPARE(shownTitles(), QStringList{u"Soil Microbiome Dynamics"_s});
        // The status filter has to be lifted first. The one rejected paper belongs to Field, so
        // Rejected together with Lab would leave no rows.
        choose(m_controller->statusPopup(), u"All Statuses"_s);
        choose(m_controller->groupPopup(), u"Lab"_s);
        QCOMPARE(shownTitles(), (QStringList{u"Protein Folding with Graph Networks 10"_s,
                                             u"Protein Folding with Graph Networks 2"_s}));
        // The group filter still shows only 2 rows here, so the summary counts the whole list and
        // not the filtered one.
        QVERIFY(m_controller->summary()->text().startsWith(u"6 papers"_s));
    }

    void headerClicks_sortAndReverse()
    {
        start(listFixture());
        QHeaderView *header = m_controller->table()->horizontalHeader();
        clickHeader(u"Status"_s);
        QCOMPARE(shownTitles().first(), u"Dark Matter Halo Survey"_s); // Accepted
        QCOMPARE(shownTitles().at(1), u"Protein Folding with Graph Networks 10"_s);
        QCOMPARE(header->sortIndicatorSection(), 3);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        clickHeader(u"Status"_s);
        QCOMPARE(shownTitles().first(), u"Quantum Error Correction Codes"_s);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        clickHeader(u"Files"_s);
        QCOMPARE(shownTitles().mid(4), (QStringList{u"Protein Folding with Graph Networks 2"_s,
                                                    u"Protein Folding with Graph Networks 10"_s}));
        // A clicked column moves to the front and older ones stay behind it as tie-breakers. It
        // starts as updated descending; two clicks on Status put status descending before it, and
        // one on Files puts files ascending first.
        QCOMPARE(m_controller->listModel().sortDescriptors(),
                 (QList<SortDescriptor>{
                     {u"files"_s, true}, {u"status"_s, false}, {u"updated"_s, false}}));
    }

    void selection_followsTheRecordAcrossReloads()
    {
        start(listFixture());
        selectTitle(u"Coral Reef Decline"_s);
        clickHeader(u"Manuscript"_s);
        // The titles now run alphabetically, which brings Coral Reef Decline to row 0. The
        // selection has to follow the record, not the row number.
        QCOMPARE(m_controller->selectedRow(), 0);
        QCOMPARE(selectedTitle(), u"Coral Reef Decline"_s);

        // A copy of a fixture record keeps its id, which is how the update finds the stored one.
        // This relies on listFixture() giving the same ids on every call.
        Manuscript changed = listFixture().at(1);
        changed.title = u"Quantum Codes, Revised"_s;
        m_store->update(changed);
        QTRY_VERIFY(shownTitles().contains(u"Quantum Codes, Revised"_s));
        QCOMPARE(selectedTitle(), u"Coral Reef Decline"_s);

        QTest::keyClicks(m_controller->search(), u"protein"_s);
        // Filtering out the selected record drops the selection, and clearing the search does not
        // bring it back.
        QCOMPARE(m_controller->selectedRow(), -1);
        m_controller->search()->clear();
        QCOMPARE(m_controller->selectedRow(), -1);
    }

    void storeChange_reloadsOnALaterTurn()
    {
        start(listFixture());
        Manuscript changed = listFixture().at(1);
        changed.title = u"Renamed"_s;
        m_store->update(changed);
        // Must come straight after the update: anything that runs the event loop in between could
        // let the reload happen and fail this check.
        QVERIFY(!shownTitles().contains(u"Renamed"_s));
        QTRY_COMPARE(shownTitles().first(), u"Renamed"_s);
    }

    void groupFilter_fallsBackWhenItsLastRecordGoes()
    {
        start(listFixture());
        choose(m_controller->groupPopup(), u"Field"_s);
        QCOMPARE(shownTitles(),
                 (QStringList{u"Soil Microbiome Dynamics"_s, u"Coral Reef Decline"_s}));
        // Indexes into listFixture() are not table rows. The fixture reaches at least index 6,
        // seven records, while the list shows 6.
        m_store->remove(listFixture().at(5).id);
        QTRY_COMPARE(shownTitles(), QStringList{u"Coral Reef Decline"_s});
        QCOMPARE(m_controller->groupPopup()->currentText(), u"Field"_s);

        // This is the last Field paper. Moving it to Lab empties the chosen group, so the entry
        // disappears and the filter falls back to All Groups, showing the 5 papers left after the
        // removal.
        Manuscript moved = listFixture().at(6);
        moved.group = u"Lab"_s;
        m_store->update(moved);
        QTRY_COMPARE(m_controller->groupPopup()->currentText(), u"All Groups"_s);
        QCOMPARE(items(m_controller->groupPopup()),
                 (QStringList{u"All Groups"_s, u"Collab X"_s, u"Lab"_s}));
        QCOMPARE(shownTitles().size(), 5);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
