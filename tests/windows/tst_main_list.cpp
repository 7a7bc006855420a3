/*
 * Tests the main paper list from the store down to the table cell. Qt Test calls the private slots
 * in turn, feeds a test with the rows of the slot that has its name plus _data, and runs init()
 * and cleanup() around each row, so each case starts with a new store and model. Many tests put
 * records into a real store, take a snapshot, apply a filter and compare titles, cell texts or
 * tints; others call the free functions behind the list directly. Sort descriptors are set before
 * the reload that has to use them. A fixed clock keeps day counts and deadline tints repeatable.
 */
#include "MainListFixture.h"
#include "store/Lineage.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/TestSupport.h"
#include "windows/MainListModel.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;

namespace {

// "status+" / "group-" to a descriptor.
QList<SortDescriptor> descriptors(const QStringList &texts)
{
    QList<SortDescriptor> result;
    for (const QString &text : texts) {
        // The last character is cut off whatever it is, and anything but a plus means descending:
        // "status+" becomes {"status", true} and "group-" becomes {"group", false}. A text without
        // a sign would lose a letter of its key, and an empty one has nothing to cut.
        result.append(SortDescriptor{text.chopped(1), text.endsWith(QLatin1Char('+'))});
    }
    return result;
}

// These titles must match the fixture's letter for letter, because the tests identify papers by
// title. The two protein titles differ just in their final number, which is what the numeric title
// sort is tested with.
const QString qec = u"Quantum Error Correction Codes"_s;
const QString pf2 = u"Protein Folding with Graph Networks 2"_s;
const QString pf10 = u"Protein Folding with Graph Networks 10"_s;
const QString dark = u"Dark Matter Halo Survey"_s;
const QString soil = u"Soil Microbiome Dynamics"_s;
const QString coral = u"Coral Reef Decline"_s;

} // namespace

class TestMainList : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order of declaration, so this order (folder, clock, store,
    // model) gives the same teardown as cleanup() even if that did not run.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FixedClock> m_clock;
    // The store is given plain pointers to this object and the next one, so both are direct
    // members that live as long as the test class and outlast each store built in init().
    SilentErrors m_errors;
    NoReminders m_reminders;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<MainListModel> m_model;

    // Brings the list up to date in the two steps the model needs. The filter picks from the last
    // snapshot, so with the steps swapped the rows would still come from the records of the
    // previous one. Without an argument the default filter lists all current papers.
    void reload(const ListFilter &filter = {})
    {
        m_model->takeSnapshot();
        m_model->applyFilter(filter);
    }

private Q_SLOTS:
    // Runs before each test and before each data row. The clock comes before the store and the
    // model, which are not handed it: setting it later still changes the model's day counts, so it
    // must be in place before they are used.
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        m_clock = std::make_unique<FixedClock>(listTestNow());
        m_store =
            std::make_unique<ManuscriptStore>(m_folder->databaseFolder(), &m_errors, &m_reminders);
        // The model is built after the fixture is in the store, but tests may replace the records
        // later, because a reload reads the store again.
        m_store->replaceAll(listFixture());
        m_model = std::make_unique<MainListModel>(*m_store);
    }

    void cleanup()
    {
        // Teardown runs against the order of construction: the model goes before the store it
        // reads from, and the folder goes last because the store's database lies in it.
        m_model.reset();
        m_store.reset();
        m_clock.reset();
        m_folder.reset();
    }

    void reload_keepsStoreOrderBeforeAnySort()
    {
        reload();
        QCOMPARE(titles(m_model->filtered()), listFixtureTitles());
        // The second comparison ties the order to the store itself, so the test also notices if
        // the fixture titles and the store's own list of current papers drift apart.
        QCOMPARE(titles(m_model->filtered()), titles(m_store->currentPapers()));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        const QString allStatuses = u"All Statuses"_s;
        const QString allGroups = u"All Groups"_s;
        const QStringList everything = listFixtureTitles();
        QTest::newRow("nothing chosen") << allStatuses << allGroups << QString() << everything;
        QTest::newRow("status") << u"Under Review"_s << allGroups << QString() << QStringList{pf2};
        QTest::newRow("status nobody has")
            << u"Submitted"_s << allGroups << QString() << QStringList{};
        // One of the two protein papers has its group stored as "lab", so choosing "Lab" must
        // still list both.
        QTest::newRow("group ignores letter case")
            << allStatuses << u"Lab"_s << QString() << QStringList{pf2, pf10};
        QTest::newRow("group never passes a record without one")
            << allStatuses << u"Collab X"_s << QString() << QStringList{dark};
        // Three blanks must count as no search at all; taken literally they would match no title
        // and empty the list.
        QTest::newRow("blank search filters nothing")
            << allStatuses << allGroups << u"   "_s << everything;
        QTest::newRow("padded lower-case journal")
            << allStatuses << allGroups << u"  nature methods "_s << QStringList{pf2};
        // No current journal is meant to match here. The dark matter paper is found through the
        // journal of its earlier submission, fixture record 0, which was sent to Physical Review D
        // and is not a row of its own.
        QTest::newRow("journal of an earlier submission")
            << allStatuses << allGroups << u"physical review"_s << QStringList{dark};
        QTest::newRow("manuscript id")
            << allStatuses << allGroups << u"ms-0006"_s << QStringList{coral};
        QTest::newRow("corresponding author")
            << allStatuses << allGroups << u"AUTHOR 7"_s << QStringList{soil};
        QTest::newRow("group name") << allStatuses << allGroups << u"collab"_s << QStringList{dark};
        QTest::newRow("status and group")
            << u"Rejected"_s << u"Field"_s << QString() << QStringList{soil};
        // Both conditions must hold: "Field" leaves the soil and coral papers, and "reef" then
        // leaves coral.
        QTest::newRow("group and search")
            << allStatuses << u"Field"_s << u"reef"_s << QStringList{coral};
        QTest::newRow("no match") << allStatuses << allGroups << u"zebrafish"_s << QStringList{};
    }

    void filter()
    {
        QFETCH(QString, status);
        QFETCH(QString, group);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        // The two steps of reload() are written out here because the popup index has to be worked
        // out from the model's groups between the snapshot and the filter.
        m_model->takeSnapshot();
        const GroupPopupState groups = rebuildGroupPopup(m_model->groups(), group);
        // A group title that is not in the popup falls back to index 0, All Groups. This check
        // stops a row with a mistyped group from quietly testing the unfiltered list.
        QCOMPARE(groups.items.value(groups.selectedIndex), group);
        ListFilter filter;
        filter.statusTitle = status;
        // Index 0 stands for All Statuses, so a real status gets its position in allStatuses plus
        // one: the first entry has index 1. The lookup goes by display name because the data rows
        // hold the titles a user sees.
        filter.statusIndex = status == "All Statuses"_L1
                                 ? 0
                                 : 1 + int(std::find_if(allStatuses.begin(), allStatuses.end(),
                                                        [&](ManuscriptStatus s) {
                                                            return displayName(s) == status;
                                                        }) -
                                           allStatuses.begin());
        filter.groupIndex = groups.selectedIndex;
        filter.groupTitle = group;
        filter.searchText = search;
        m_model->applyFilter(filter);
        QCOMPARE(titles(m_model->filtered()), expected);
        QCOMPARE(m_model->rowCount(), expected.size());
    }

    // The search lowers the records' texts itself; it must lower them as QString does, letters
    // beyond ASCII and beyond the BMP included.
    void search_findsEveryTitleByItsLowerCase()
    {
        // Chosen so that simple lowering by character goes wrong: İ lowers to two code units, an i
        // and a combining dot, U+10400 is a surrogate pair in UTF-16, and both Ǆ and ǅ lower to ǆ.
        const QStringList names = {
            u"ÉTUDES DE L’ØRESUND"_s, u"ΣΟΦΊΑ ΚΑΙ ΔΊΚΗ"_s,    u"İSTANBUL KIYILARI"_s,
            u"ДАННЫЕ О ПОЧВЕ"_s,      u"\U00010400 PRIMER"_s, u"Ǆ digraph ǅ"_s,
        };
        QList<Manuscript> records;
        // The journal is the same short text in all six records, so the title is what tells them
        // apart. Numbers 40 to 45 keep the records distinct.
        for (qsizetype i = 0; i < names.size(); ++i) {
            records << listRecord(int(40 + i), names.at(i), std::nullopt, u"J"_s,
                                  ManuscriptStatus::submitted, 0, localMoment(2026, 1, 1),
                                  localMoment(2026, 1, 1));
        }
        m_store->replaceAll(records);
        for (const QString &name : names) {
            ListFilter filter;
            // QString::toLower() supplies the reference spelling. The result must be exactly one
            // title, so a search that matched too much fails as well as one that found nothing.
            filter.searchText = name.toLower();
            reload(filter);
            QCOMPARE(titles(m_model->filtered()), QStringList{name});
        }
    }

    void sort_data()
    {
        QTest::addColumn<QStringList>("sortBy");
        QTest::addColumn<QStringList>("expected");
        // The order follows the displayed names: Rejected (soil) comes before Under Review (pf2),
        // and With Editor (qec) comes last although a paper is with the editor before it is under
        // review.
        QTest::newRow("status is alphabetical, not workflow order")
            << QStringList{u"status+"_s} << QStringList{dark, pf10, coral, soil, pf2, qec};
        QTest::newRow("status reversed")
            << QStringList{u"status-"_s} << QStringList{qec, pf2, soil, coral, pf10, dark};
        // The paper with ten files must come last. Compared as text, "10" would sort before "2".
        QTest::newRow("files numerically, ties by id")
            << QStringList{u"files+"_s} << QStringList{qec, coral, soil, dark, pf2, pf10};
        // Character by character, "10" would come before "2" because 1 is less than 2; here the
        // digits are compared as whole numbers, so pf2 precedes pf10.
        QTest::newRow("title with numbers compared as numbers")
            << QStringList{u"title+"_s} << QStringList{coral, dark, pf2, pf10, qec, soil};
        QTest::newRow("submitted chronologically")
            << QStringList{u"submitted+"_s} << QStringList{coral, soil, pf2, pf10, dark, qec};
        // The latest update means the fewest days since, so this descending order is the same list
        // as the ascending one for days in the next row.
        QTest::newRow("last update from the history")
            << QStringList{u"updated-"_s} << QStringList{qec, dark, pf10, pf2, soil, coral};
        QTest::newRow("days") << QStringList{u"days+"_s}
                              << QStringList{qec, dark, pf10, pf2, soil, coral};
        QTest::newRow("manuscript id")
            << QStringList{u"id-"_s} << QStringList{soil, coral, qec, dark, pf10, pf2};
        // The group decides first: none, Collab X, Field, Lab. Within Field the titles run
        // backwards, soil before coral, and within Lab pf10 comes before pf2.
        QTest::newRow("second key decides ties of the first")
            << QStringList{u"group+"_s, u"title-"_s}
            << QStringList{qec, dark, soil, coral, pf10, pf2};
        // Reversing the direction turns the groups round but not the papers inside them: pf2 still
        // precedes pf10 and coral still precedes soil, since the id tie-break stays ascending.
        QTest::newRow("ties by id whatever the direction")
            << QStringList{u"group-"_s} << QStringList{pf2, pf10, coral, soil, dark, qec};
        // With an unknown key all papers compare equal, so the tie-break alone sets the order.
        // This is not the store order, where the quantum paper comes first.
        QTest::newRow("unknown key leaves the id order")
            << QStringList{u"bogus+"_s} << QStringList{pf2, pf10, dark, qec, coral, soil};
    }

    void sort()
    {
        QFETCH(QStringList, sortBy);
        QFETCH(QStringList, expected);
        // The descriptors are set before the reload, so the reload has to deliver rows that are
        // already sorted.
        m_model->setSortDescriptors(descriptors(sortBy));
        reload();
        QCOMPARE(titles(m_model->filtered()), expected);
    }

    // Sorts the fixture from a reversed store and expects the same result as the "files+" row of
    // sort_data(). Were ties left in their incoming order instead of decided by id, papers with
    // equal file counts would swap places.
    void sort_isIndependentOfTheStartingOrder()
    {
        QList<Manuscript> reversed = listFixture();
        std::reverse(reversed.begin(), reversed.end());
        for (Manuscript &record : reversed) {
            record.updatedAt = listTestNow(); // every record ties in store order
        }
        m_store->replaceAll(reversed);
        m_model->setSortDescriptors(descriptors({u"files+"_s}));
        reload();
        // The parentheses around the list are needed: the preprocessor does not treat braces as
        // grouping, so the commas inside would split it into extra macro arguments.
        QCOMPARE(titles(m_model->filtered()), (QStringList{qec, coral, soil, dark, pf2, pf10}));
    }

    // The rows spell out one rule: a click on the leading key flips its direction, and a click on
    // another column puts that column in front, ascending, with the remaining keys behind it.
    void headerClick_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first click") << QStringList{} << u"status"_s << QStringList{u"status+"_s};
        QTest::newRow("second click reverses")
            << QStringList{u"status+"_s} << u"status"_s << QStringList{u"status-"_s};
        QTest::newRow("third click restores")
            << QStringList{u"status-"_s} << u"status"_s << QStringList{u"status+"_s};
        QTest::newRow("another column goes first")
            << QStringList{u"status-"_s} << u"files"_s << QStringList{u"files+"_s, u"status-"_s};
        // The clicked key leaves its old place, so it does not appear twice, and its former
        // direction is forgotten: "files+, status-" becomes "status+, files+" and not "status-,
        // files+".
        QTest::newRow("an earlier key moves to the front, ascending")
            << QStringList{u"files+"_s, u"status-"_s} << u"status"_s
            << QStringList{u"status+"_s, u"files+"_s};
    }

    void headerClick()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, clicked);
        QFETCH(QStringList, after);
        QCOMPARE(sortDescriptorsAfterHeaderClick(descriptors(before), clicked), descriptors(after));
    }

    void cellText_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        // Record 1 in the fixture list is the quantum paper, 3 the ten-file paper.
        QTest::newRow("title") << 1 << u"title"_s << qec;
        QTest::newRow("absent group") << 1 << u"group"_s << u""_s;
        QTest::newRow("group as stored") << 3 << u"group"_s << u"lab"_s;
        QTest::newRow("journal") << 1 << u"journal"_s << u"PRX Quantum"_s;
        QTest::newRow("status") << 1 << u"status"_s << u"With Editor"_s;
        QTest::newRow("submitted") << 1 << u"submitted"_s << u"Sep 20, 2026"_s;
        QTest::newRow("last update") << 1 << u"updated"_s << u"Dec 5, 2026"_s;
        QTest::newRow("no files") << 1 << u"files"_s << u"0"_s;
        QTest::newRow("ten files") << 3 << u"files"_s << u"10"_s;
        // Days are counted from the last update, not from the submission: December 5 to the test's
        // today, December 15, gives 10.
        QTest::newRow("days") << 1 << u"days"_s << u"10"_s;
        QTest::newRow("manuscript id") << 1 << u"id"_s << u"MS-0005"_s;
        QTest::newRow("unknown column") << 1 << u"bogus"_s << u""_s;
    }

    void cellText()
    {
        QFETCH(int, record);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        // The function gets the record and the present moment as arguments, so this test needs
        // neither a reload nor the model, and works on the fixture list including the record that
        // is no current paper.
        QCOMPARE(mainListCellText(listFixture().at(record), column, listTestNow()), expected);
    }

    void modelCells_areReadOnlyWithToolTipsAndStatusTint()
    {
        reload();
        const int status = mainListColumnIndex(u"status"_s);
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const Manuscript &record = m_model->filtered().at(row);
            for (int column = 0; column < mainListColumnCount; ++column) {
                const QModelIndex index = m_model->index(row, column);
                QCOMPARE(index.data(Qt::ToolTipRole), index.data(Qt::DisplayRole));
                QVERIFY(!(m_model->flags(index) & Qt::ItemIsEditable));
                // The deadline column can have a tint too, so expecting none outside the status
                // column holds as long as the fixture has no standing deadline that has passed or
                // falls within a week.
                const StatusTint tint =
                    column == status ? statusTint(record.currentStatus) : StatusTint::none;
                QCOMPARE(index.data(MainListModel::StatusTintRole).toInt(), int(tint));
                // The text colour must be an invalid variant for an untinted cell, which leaves
                // the view to use its normal colour, and not some default colour.
                QCOMPARE(index.data(Qt::ForegroundRole).isValid(), tint != StatusTint::none);
            }
        }
    }

    // The table asks for cells row by row as it scrolls, in any order, and a sort by text reads
    // texts of papers that are not on screen: each cell shows its own paper's text all the same.
    void modelCells_showTheirOwnPaperWhateverTheSort_data()
    {
        QTest::addColumn<QStringList>("sortBy");
        QTest::newRow("store order") << QStringList{};
        QTest::newRow("by title") << QStringList{u"title+"_s};
        QTest::newRow("by status, then journal") << QStringList{u"status-"_s, u"journal+"_s};
        QTest::newRow("by deadline") << QStringList{u"deadline+"_s};
    }

    void modelCells_showTheirOwnPaperWhateverTheSort()
    {
        QFETCH(QStringList, sortBy);
        m_model->setSortDescriptors(descriptors(sortBy));
        reload();
        // The last row first, as scrolling to the end of the list asks.
        for (int row = m_model->rowCount() - 1; row >= 0; --row) {
            const Manuscript &record = m_model->filtered().at(row);
            for (const ListColumn &column : mainListColumns()) {
                const int at = mainListColumnIndex(column.identifier);
                // The expected text is computed anew from the record, independent of anything the
                // model keeps, so a text stored for the wrong row shows up here.
                QCOMPARE(m_model->index(row, at).data().toString(),
                         mainListCellText(record, column.identifier, listTestNow()));
            }
        }
    }

    // A snapshot may be taken ahead of the next filter; until then the rows on screen show the
    // records they listed, even those whose cells were not asked for yet.
    void modelCells_showTheListedRecordsUntilTheNextFilter()
    {
        reload();
        // A copy, because the loop below needs the records as they were listed, including the one
        // about to be removed from the store.
        const QList<Manuscript> listed = m_model->filtered();
        QCOMPARE(m_model->index(0, 0).data().toString(), listed.front().title);
        m_store->remove(listed.front().id); // every later paper moves up in the snapshot
        // Just the snapshot is renewed and applyFilter() is left out on purpose: the rows must not
        // change until it is called, so reload() would defeat the test.
        m_model->takeSnapshot();
        for (int row = m_model->rowCount() - 1; row >= 0; --row) {
            for (const ListColumn &column : mainListColumns()) {
                const int at = mainListColumnIndex(column.identifier);
                QCOMPARE(m_model->index(row, at).data().toString(),
                         mainListCellText(listed.at(row), column.identifier, listTestNow()));
            }
        }
    }

    // Accepted and published share green, while a draft and a minor revision stand for the
    // statuses without a colour.
    void statusTint_followsStatus_data()
    {
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<StatusTint>("tint");
        QTest::newRow("with editor") << ManuscriptStatus::withEditor << StatusTint::orange;
        QTest::newRow("under review") << ManuscriptStatus::underReview << StatusTint::blue;
        QTest::newRow("accepted") << ManuscriptStatus::accepted << StatusTint::green;
        QTest::newRow("published") << ManuscriptStatus::published << StatusTint::green;
        QTest::newRow("rejected") << ManuscriptStatus::rejected << StatusTint::red;
        QTest::newRow("draft") << ManuscriptStatus::draft << StatusTint::none;
        QTest::newRow("minor revision") << ManuscriptStatus::minorRevision << StatusTint::none;
    }

    void statusTint_followsStatus()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(StatusTint, tint);
        QCOMPARE(quillory::statusTint(status), tint);
    }

    // Orange within a week, red once passed, by local days; sorted as dates, none last.
    void deadlineColumn_showsTintsAndSortsAsDates_data()
    {
        QTest::addColumn<QDateTime>("deadline");
        QTest::addColumn<QString>("text");
        QTest::addColumn<StatusTint>("tint");
        // An invalid QDateTime stands for "no deadline" in this table; the test turns it into an
        // empty optional.
        QTest::newRow("none") << QDateTime() << u""_s << StatusTint::none;
        // Today is December 15, so December 22 is the last orange day. Its row uses 23:59, more
        // than seven times 24 hours away, and still counts as seven days because calendar days are
        // compared, not hours.
        QTest::newRow("in eight days")
            << localMoment(2026, 12, 23) << u"Dec 23, 2026"_s << StatusTint::none;
        QTest::newRow("in seven days")
            << localMoment(2026, 12, 22, 23, 59) << u"Dec 22, 2026"_s << StatusTint::orange;
        // This moment is already past, but its day is not, so the cell stays orange; red starts
        // with yesterday, even at 23:59.
        QTest::newRow("today, earlier than now")
            << localMoment(2026, 12, 15, 0, 1) << u"Dec 15, 2026"_s << StatusTint::orange;
        QTest::newRow("yesterday")
            << localMoment(2026, 12, 14, 23, 59) << u"Dec 14, 2026"_s << StatusTint::red;
    }
    void deadlineColumn_showsTintsAndSortsAsDates()
    {
        QFETCH(QDateTime, deadline);
        QFETCH(QString, text);
        QFETCH(StatusTint, tint);
        QList<Manuscript> records = listFixture();
        Manuscript &record = records[1];
        // Cleared first so that the row without a deadline does not depend on what the fixture
        // holds for this paper.
        record.revisionDeadline.reset();
        if (deadline.isValid())
            record.revisionDeadline = deadline;
        // Another deadline to sort against, of a paper under review: 2026-12-18.
        records[2].revisionDeadline = localMoment(2026, 12, 18);
        m_store->replaceAll(records);
        m_model->setSortDescriptors(descriptors({u"deadline+"_s}));
        reload();

        const int column = mainListColumnIndex(u"deadline"_s);
        QCOMPARE(column, mainListColumnIndex(u"days"_s) + 1);
        QCOMPARE(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                 u"Deadline"_s);
        // The sort decides where the paper lands, so its row is looked up by id instead of
        // assumed.
        const int row = m_model->rowOf(record.id);
        const QModelIndex cell = m_model->index(row, column);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), text);
        QCOMPARE(cell.data(MainListModel::StatusTintRole).toInt(), int(tint));
        QCOMPARE(cell.data(Qt::ForegroundRole).isValid(), tint != StatusTint::none);
        // Dated records first, in date order; the undated after them.
        const int other = m_model->rowOf(records[2].id);
        // December 14 and 15 sort before the other paper's December 18, December 22 and 23 after
        // it. Without a date on this paper, the other one is the sole dated record and must be on
        // top.
        if (deadline.isValid())
            QCOMPARE(row < other, deadline < localMoment(2026, 12, 18));
        else
            QCOMPARE(other, 0);
        // Descending is a true reversal: the undated papers now come first, so the sole dated one
        // ends up in the last row.
        m_model->setSortDescriptors(descriptors({u"deadline-"_s}));
        reload();
        if (!deadline.isValid())
            QCOMPARE(m_model->rowOf(records[2].id), m_model->rowCount() - 1);
    }

    void deadlineColumn_showsADeadlineOnlyWhileItStands_data()
    {
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("major revision") << ManuscriptStatus::majorRevision << u"Dec 23, 2026"_s;
        QTest::newRow("revision submitted")
            << ManuscriptStatus::revisionSubmitted << u"Dec 23, 2026"_s;
        QTest::newRow("rejected") << ManuscriptStatus::rejected << QString();
        QTest::newRow("accepted") << ManuscriptStatus::accepted << QString();
    }

    // A rejected paper keeps the date on record, but no deadline: neither shown nor sorted by.
    void deadlineColumn_showsADeadlineOnlyWhileItStands()
    {
        QFETCH(ManuscriptStatus, status);
        QFETCH(QString, text);
        QList<Manuscript> records = listFixture();
        // The date stays the same in all rows and just the status varies, so whatever changes in
        // the cell comes from the status.
        records[1].currentStatus = status;
        records[1].revisionDeadline = localMoment(2026, 12, 23);
        records[2].revisionDeadline = localMoment(2026, 12, 30);
        m_store->replaceAll(records);
        m_model->setSortDescriptors(descriptors({u"deadline+"_s}));
        reload();
        const int row = m_model->rowOf(records[1].id);
        const QModelIndex cell = m_model->index(row, mainListColumnIndex(u"deadline"_s));
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), text);
        // December 23 is eight days off, so the cell has no tint even where the deadline stands.
        QCOMPARE(cell.data(MainListModel::StatusTintRole).toInt(), int(StatusTint::none));
        // A standing December 23 sorts before the other paper's December 30. For a rejected or
        // accepted paper the stored date must not count, so it falls behind with the undated ones.
        QCOMPARE(row < m_model->rowOf(records[2].id), !text.isEmpty());
        QCOMPARE(records[1].standingRevisionDeadline().has_value(), !text.isEmpty());
    }

    void summary_describesAllCurrentPapers()
    {
        reload();
        // The earlier submission in the fixture is not counted among the 6. The three status
        // counts add up to 5, as they need not cover all papers: one is in none of these classes.
        QCOMPARE(m_model->summary(),
                 u"6 papers   \u2022   2 active   \u2022   2 accepted/published   "
                 "\u2022   1 rejected   \u2022   3 groups"_s);
        ListFilter filter;
        filter.searchText = u"coral"_s;
        m_model->applyFilter(filter);
        QCOMPARE(m_model->filtered().size(), 1);
        // One row is on screen now, yet the summary still speaks of six papers, because it
        // describes the snapshot and not the filtered rows.
        QVERIFY(m_model->summary().startsWith(u"6 papers"_s));
    }

    void summary_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty")
            << 0 << 0
            << u"0 papers   \u2022   0 active   \u2022   0 accepted/published   "_s
               u"\u2022   0 rejected   \u2022   0 groups"_s;
        QTest::newRow("one paper in one group is singular")
            << 1 << 1
            << u"1 paper   \u2022   1 active   \u2022   0 accepted/published   \u2022   0 rejected"_s
               u"   \u2022   1 group"_s;
        QTest::newRow("two of each are plural")
            << 2 << 2
            << u"2 papers   \u2022   2 active   \u2022   0 accepted/published   \u2022   0 rejected"_s
               u"   \u2022   2 groups"_s;
    }

    void summary()
    {
        QFETCH(int, records);
        QFETCH(int, groups);
        QFETCH(QString, expected);
        QList<Manuscript> papers;
        for (int i = 0; i < records; ++i) {
            // A default Manuscript counts as active, which the expected texts rely on. The number
            // of groups is passed separately, so these papers need no group.
            papers.append(Manuscript());
        }
        QCOMPARE(mainListSummary(papers, groups), expected);
    }

    void groupPopup_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("index");
        QTest::newRow("none selected") << QStringList{u"Field"_s, u"Lab"_s} << u"All Groups"_s << 0;
        // Items start with All Groups, so "Lab", second in the list of groups, has index 2.
        QTest::newRow("kept") << QStringList{u"Field"_s, u"Lab"_s} << u"Lab"_s << 2;
        QTest::newRow("gone falls back") << QStringList{u"Lab"_s} << u"Field"_s << 0;
        // The popup compares titles exactly, unlike the group filter, which ignores letter case;
        // "lab" therefore falls back to index 0.
        QTest::newRow("title must match exactly") << QStringList{u"Lab"_s} << u"lab"_s << 0;
        QTest::newRow("empty store") << QStringList{} << u"Lab"_s << 0;
    }

    void groupPopup()
    {
        QFETCH(QStringList, groups);
        QFETCH(QString, selected);
        QFETCH(int, index);
        const GroupPopupState state = rebuildGroupPopup(groups, selected);
        QCOMPARE(state.items, QStringList{u"All Groups"_s} + groups);
        QCOMPARE(state.selectedIndex, index);
    }

    void journalsByWork_agreesWithTheStore()
    {
        // The store's own example: trimmed, first spelling wins, blank journals skipped.
        Manuscript a =
            listRecord(11, u"W"_s, std::nullopt, u"Journal A"_s, ManuscriptStatus::rejected, 0,
                       localMoment(2026, 1, 1), localMoment(2026, 1, 1));
        Manuscript b =
            listRecord(12, u"W"_s, std::nullopt, u"journal a "_s, ManuscriptStatus::rejected, 0,
                       localMoment(2026, 2, 1), localMoment(2026, 2, 1));
        Manuscript c =
            listRecord(13, u"W"_s, std::nullopt, u"Journal B"_s, ManuscriptStatus::submitted, 0,
                       localMoment(2026, 3, 1), localMoment(2026, 3, 1));
        Manuscript blank = listRecord(14, u"W"_s, std::nullopt, u"  "_s, ManuscriptStatus::draft, 0,
                                      localMoment(2026, 4, 1), localMoment(2026, 4, 1));
        // A shared work id is what makes these four records submissions of one work.
        b.workID = c.workID = blank.workID = a.workID;
        QList<Manuscript> records = listFixture();
        // Appended out of date order, so that finding "Journal A" before "Journal B" cannot come
        // from their place in this list. "journal a " is the same journal once trimmed and
        // compared without case, and the earlier spelling is kept.
        records << c << blank << a << b;
        m_store->replaceAll(records);
        const QHash<QUuid, QStringList> journals = journalsByWork(m_store->manuscripts());
        QCOMPARE(journals.value(a.workID), (QStringList{u"Journal A"_s, u"Journal B"_s}));
        for (const Manuscript &record : m_store->manuscripts()) {
            // Besides the example, this checks the works of the fixture, so the bulk function and
            // the store's lookup for a single work must agree on them all.
            QCOMPARE(journals.value(record.workID), m_store->previousJournals(record.workID));
        }
    }

    void rowOf_findsRecordsOnScreenOnly()
    {
        ListFilter filter;
        filter.searchText = u"protein"_s;
        reload(filter);
        const QList<Manuscript> fixture = listFixture();
        QCOMPARE(m_model->rowOf(fixture.at(2).id), 0);
        QCOMPARE(m_model->rowOf(fixture.at(3).id), 1);
        // The quantum paper is still in the store and in the snapshot, but the filter hides it, so
        // the answer is -1 and not a row in the full list.
        QCOMPARE(m_model->rowOf(fixture.at(1).id), -1);
    }

    // Typing reloads an unchanged store again and again; what the list keeps between those
    // reloads must give way to every change of the records.
    void reload_afterStoreChanges_showsTheRecordsAsTheyAreNow()
    {
        ListFilter coralQuery;
        coralQuery.searchText = u"coral"_s;
        reload(coralQuery);
        // The second call meets an unchanged store, so the edits below are tested against a model
        // that has had the chance to reuse its earlier work.
        reload(coralQuery);
        QCOMPARE(titles(m_model->filtered()), QStringList{coral});

        // A copy: changing it leaves the store alone until update() is called. The title check
        // after it guards the assumption that fixture record 6 is the coral paper.
        Manuscript edited = *m_store->find(listFixture().at(6).id);
        QCOMPARE(edited.title, coral);
        edited.title = u"Coral Atoll Growth"_s;
        m_store->update(edited);
        // The new title still contains "coral", so the paper stays listed and its shown text must
        // change. The "atoll" query after it matches just the new title and so proves that the
        // search text was renewed too.
        reload(coralQuery);
        QCOMPARE(titles(m_model->filtered()), QStringList{edited.title});
        QCOMPARE(m_model->index(0, 0).data().toString(), edited.title);
        ListFilter atollQuery;
        atollQuery.searchText = u"atoll"_s;
        reload(atollQuery);
        QCOMPARE(titles(m_model->filtered()), QStringList{edited.title});

        m_store->remove(listFixture().at(1).id); // the quantum paper, first on screen
        reload();
        QCOMPARE(m_model->rowCount(), 5);
        // Removing the first paper moves the others up by one row. Title, manuscript id and record
        // id are all checked, so texts kept by row number instead of by paper would be noticed.
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const Manuscript &record = m_model->filtered().at(row);
            QCOMPARE(m_model->index(row, 0).data().toString(), record.title);
            QCOMPARE(m_model->index(row, mainListColumnIndex(u"id"_s)).data().toString(),
                     record.manuscriptID);
            QCOMPARE(m_model->index(row, 0).data(MainListModel::RecordIdRole).toUuid(), record.id);
        }
        ListFilter quantumQuery;
        quantumQuery.searchText = u"quantum"_s;
        reload(quantumQuery);
        QCOMPARE(m_model->rowCount(), 0);

        m_store->add(listRecord(30, u"Cold-Water Coral Mounds"_s, std::nullopt,
                                u"Deep-Sea Research"_s, ManuscriptStatus::submitted, 0,
                                localMoment(2026, 12, 1), localMoment(2026, 12, 1)));
        // The same query as at the start now has two matches, the added paper and the edited one,
        // so additions must reach the search as well.
        reload(coralQuery);
        QCOMPARE(titles(m_model->filtered()),
                 (QStringList{u"Cold-Water Coral Mounds"_s, edited.title}));
    }

    // The journals of a work's earlier submissions are searched too; they change when a record
    // that is not on screen changes.
    void reload_afterAnEarlierSubmissionChanges_searchesItsNewJournal()
    {
        ListFilter query;
        query.searchText = u"physical review letters"_s;
        reload(query);
        QCOMPARE(m_model->rowCount(), 0);
        // This record is the earlier submission of the dark matter paper. It never has a row of
        // its own, so the change can show just through the paper that belongs to the same work.
        Manuscript earlier = *m_store->find(listFixture().at(0).id);
        QCOMPARE(earlier.journal, u"Physical Review D"_s);
        earlier.journal = u"Physical Review Letters"_s;
        m_store->update(earlier);
        reload(query);
        QCOMPARE(titles(m_model->filtered()), QStringList{dark});
    }

    void reload_sortedByText_followsARenamedRecord()
    {
        m_model->setSortDescriptors(descriptors({u"title+"_s}));
        reload();
        QCOMPARE(titles(m_model->filtered()), (QStringList{coral, dark, pf2, pf10, qec, soil}));
        Manuscript renamed = *m_store->find(listFixture().at(6).id);
        renamed.title = u"Zooxanthellae Loss"_s;
        m_store->update(renamed);
        // The descriptors are not set again: the sort stays in force and must use the new title,
        // which takes the paper from first place to last.
        reload();
        QCOMPARE(titles(m_model->filtered()),
                 (QStringList{dark, pf2, pf10, qec, soil, renamed.title}));
    }

    // The store does not change overnight, but every day count does.
    void reload_onANewDay_countsTheDaysAgain()
    {
        ListFilter query;
        query.searchText = u"quantum"_s;
        const int days = mainListColumnIndex(u"days"_s);
        reload(query);
        QCOMPARE(m_model->index(0, days).data().toString(), u"10"_s);
        // One hour later is still the same day, so the count stays at 10. The next steps set the
        // clock from listTestNow() again, not on top of this hour: one day gives 11 and three days
        // give 13.
        m_clock->set(listTestNow().addSecs(3600));
        reload(query);
        QCOMPARE(m_model->index(0, days).data().toString(), u"10"_s);
        m_clock->set(listTestNow().addDays(1));
        reload(query);
        QCOMPARE(m_model->index(0, days).data().toString(), u"11"_s);
        m_model->setSortDescriptors(descriptors({u"days-"_s}));
        m_clock->set(listTestNow().addDays(3));
        reload();
        // The list is now unfiltered and sorted by descending days, so the paper is no longer in
        // row 0 and has to be looked up.
        const int row = m_model->rowOf(listFixture().at(1).id);
        QCOMPARE(m_model->index(row, days).data().toString(), u"13"_s);
    }

    // All search texts are looked through at once; a match must lie within one record's text.
    void search_neverMatchesAcrossTwoRecords_data()
    {
        QTest::addColumn<QString>("nextTitle");
        QTest::addColumn<QStringList>("expected");
        // Joined without a boundary, "sheba" and "bird counts" would contain "ab" where they meet,
        // although neither record has it.
        QTest::newRow("only across") << u"Bird Counts"_s << QStringList{};
        // Here "tables" has an "ab" of its own. The search must go on after rejecting the match
        // across the boundary, or it would miss this real one.
        QTest::newRow("across, then inside the next")
            << u"Bird Tables"_s << QStringList{u"Bird Tables"_s};
    }

    void search_neverMatchesAcrossTwoRecords()
    {
        QFETCH(QString, nextTitle);
        QFETCH(QStringList, expected);
        // The first record's search text ends with its journal's final "a", the next one's
        // begins with its title's "b".
        m_store->replaceAll(
            {listRecord(50, u"First"_s, std::nullopt, u"Sheba"_s, ManuscriptStatus::submitted, 0,
                        localMoment(2026, 1, 1), localMoment(2026, 3, 1)),
             listRecord(51, nextTitle, std::nullopt, u"J"_s, ManuscriptStatus::submitted, 0,
                        localMoment(2026, 1, 1), localMoment(2026, 2, 1))});
        ListFilter query;
        query.searchText = u"ab"_s;
        reload(query);
        // The first record must stay out in both rows: "first" and "sheba" do not contain "ab" by
        // themselves.
        QCOMPARE(titles(m_model->filtered()), expected);
    }
};

// Generates main() with the application object the tests need. The class has Q_OBJECT inside a
// source file, so the moc output is included after the class definition; without it the
// meta-object code would be undefined at link time.
QTEST_MAIN(TestMainList)
#include "tst_main_list.moc"
