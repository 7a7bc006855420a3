#include "MainListFixture.h"
#include "store/ManuscriptStore.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "windows/MainListModel.h"
#include "windows/MainViewController.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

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
    const int index = popup->findText(title, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(title));
    popup->setCurrentIndex(index);
    Q_EMIT popup->activated(index);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<FakePlatform> m_platform;
    SilentErrors m_errors;
    NoReminders m_reminders;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<MainViewController> m_controller;

    QStringList shownTitles() const
    {
        QStringList result;
        const QAbstractItemModel *model = m_controller->table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            result << model->index(row, 0).data().toString();
        }
        return result;
    }

    QString selectedTitle() const
    {
        const int row = m_controller->selectedRow();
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
        QCOMPARE(selectedTitle(), title);
    }

    void start(const QList<Manuscript> &records)
    {
        m_store->replaceAll(records);
        m_controller = std::make_unique<MainViewController>(*m_store);
        m_controller->loadView();
        m_controller->resize(1280, 720);
        m_controller->show();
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
        m_controller.reset();
        m_store.reset();
        m_platform.reset();
        m_clock.reset();
        m_folder.reset();
    }

    void loadView_buildsEveryControl()
    {
        start(listFixture());
        QCOMPARE(m_controller->search()->placeholderText(),
                 QStringLiteral("Search title, journal, group, manuscript ID\u2026"));
        QVERIFY(m_controller->search()->minimumWidth() >= 300);
        QStringList statuses{QStringLiteral("All Statuses")};
        for (ManuscriptStatus status : allStatuses) {
            statuses << displayName(status);
        }
        QCOMPARE(items(m_controller->statusPopup()), statuses);
        QCOMPARE(items(m_controller->groupPopup()),
                 (QStringList{QStringLiteral("All Groups"), QStringLiteral("Collab X"),
                              QStringLiteral("Field"), QStringLiteral("Lab")}));
        const QStringList buttons{
            QStringLiteral("+ New Paper"),        QStringLiteral("Edit"),
            QStringLiteral("Update Status"),      QStringLiteral("Open Journal"),
            QStringLiteral("Resubmit"),           QStringLiteral("Files"),
            QStringLiteral("Submission History"), QStringLiteral("Delete")};
        QPushButton *previous = nullptr;
        for (const QString &title : buttons) {
            QPushButton *button = m_controller->commandButton(title);
            QVERIFY2(button && button->isVisible(), qPrintable(title));
            if (previous) {
                QVERIFY(button->x() > previous->x());
            }
            previous = button;
        }
        const QTableView *table = m_controller->table();
        QStringList headers;
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            headers << table->model()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(headers, (QStringList{u"Manuscript"_qs, u"Group"_qs, u"Journal"_qs, u"Status"_qs,
                                       u"Submitted"_qs, u"Last Update"_qs, u"Files"_qs, u"Days"_qs,
                                       u"Manuscript ID"_qs}));
        // The title column is 290 wide, or more where the window has width to spare.
        QVERIFY(table->horizontalHeader()->sectionSize(0) >= 290);
        QCOMPARE(table->horizontalHeader()->sectionSize(2), 180);
        QCOMPARE(table->horizontalHeader()->sectionSize(6), 55);
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 30);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(table->alternatingRowColors());
        QVERIFY(table->height() >= 390);
        QCOMPARE(shownTitles(), listFixtureTitles());
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(m_controller->summary()->text(),
                 QStringLiteral("6 papers   \u2022   2 active   \u2022   2 accepted/published   "
                                "\u2022   1 rejected   \u2022   3 groups"));
    }

    void columnMinimumWidths_hold()
    {
        start(listFixture());
        // Narrow enough that the title column has no spare width to take.
        m_controller->resize(900, 720);
        QHeaderView *header = m_controller->table()->horizontalHeader();
        header->resizeSection(0, 20);
        QCOMPARE(header->sectionSize(0), 80);
        header->resizeSection(7, 20);
        QCOMPARE(header->sectionSize(7), 60);
    }

    void emptyDatabase_showsNothingAndZeroSummary()
    {
        start({});
        QCOMPARE(m_controller->table()->model()->rowCount(), 0);
        QCOMPARE(items(m_controller->groupPopup()), QStringList{QStringLiteral("All Groups")});
        QCOMPARE(m_controller->summary()->text(),
                 QStringLiteral("0 papers   \u2022   0 active   \u2022   0 accepted/published   "
                                "\u2022   0 rejected   \u2022   0 groups"));
    }

    void search_narrowsKeyByKey()
    {
        start(listFixture());
        QLineEdit *search = m_controller->search();
        search->setFocus();
        const QList<int> counts{4, 3, 1, 1};
        const QString typed = QStringLiteral("phys");
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(search, typed.at(i).toLatin1());
            QCOMPARE(m_controller->table()->model()->rowCount(), counts.at(i));
        }
        QCOMPARE(shownTitles(), QStringList{QStringLiteral("Dark Matter Halo Survey")});
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(m_controller->table()->model()->rowCount(), 3);
        search->clear();
        QCOMPARE(shownTitles(), listFixtureTitles());
        QCOMPARE(m_controller->summary()->text().left(8), QStringLiteral("6 papers"));
    }

    void filters_narrowAndCombine()
    {
        start(listFixture());
        choose(m_controller->statusPopup(), QStringLiteral("Rejected"));
        QCOMPARE(shownTitles(), QStringList{QStringLiteral("Soil Microbiome Dynamics")});
        choose(m_controller->statusPopup(), QStringLiteral("All Statuses"));
        choose(m_controller->groupPopup(), QStringLiteral("Lab"));
        QCOMPARE(shownTitles(),
                 (QStringList{QStringLiteral("Protein Folding with Graph Networks 2"),
                              QStringLiteral("Protein Folding with Graph Networks 10")}));
        QVERIFY(m_controller->summary()->text().startsWith(QStringLiteral("6 papers")));
    }

    void headerClicks_sortAndReverse()
    {
        start(listFixture());
        QHeaderView *header = m_controller->table()->horizontalHeader();
        clickHeader(QStringLiteral("Status"));
        QCOMPARE(shownTitles().first(), QStringLiteral("Dark Matter Halo Survey")); // Accepted
        QCOMPARE(shownTitles().at(1), QStringLiteral("Protein Folding with Graph Networks 10"));
        QCOMPARE(header->sortIndicatorSection(), 3);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        clickHeader(QStringLiteral("Status"));
        QCOMPARE(shownTitles().first(), QStringLiteral("Quantum Error Correction Codes"));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        clickHeader(QStringLiteral("Files"));
        QCOMPARE(shownTitles().mid(4),
                 (QStringList{QStringLiteral("Protein Folding with Graph Networks 2"),
                              QStringLiteral("Protein Folding with Graph Networks 10")}));
        QCOMPARE(m_controller->listModel().sortDescriptors(),
                 (QList<SortDescriptor>{{QStringLiteral("files"), true},
                                        {QStringLiteral("status"), false}}));
    }

    void selection_followsTheRecordAcrossReloads()
    {
        start(listFixture());
        selectTitle(QStringLiteral("Coral Reef Decline"));
        clickHeader(QStringLiteral("Manuscript"));
        QCOMPARE(m_controller->selectedRow(), 0);
        QCOMPARE(selectedTitle(), QStringLiteral("Coral Reef Decline"));

        Manuscript changed = listFixture().at(1);
        changed.title = QStringLiteral("Quantum Codes, Revised");
        m_store->update(changed);
        QTRY_VERIFY(shownTitles().contains(QStringLiteral("Quantum Codes, Revised")));
        QCOMPARE(selectedTitle(), QStringLiteral("Coral Reef Decline"));

        QTest::keyClicks(m_controller->search(), QStringLiteral("protein"));
        QCOMPARE(m_controller->selectedRow(), -1);
        m_controller->search()->clear();
        QCOMPARE(m_controller->selectedRow(), -1);
    }

    void storeChange_reloadsOnALaterTurn()
    {
        start(listFixture());
        Manuscript changed = listFixture().at(1);
        changed.title = QStringLiteral("Renamed");
        m_store->update(changed);
        QVERIFY(!shownTitles().contains(QStringLiteral("Renamed")));
        QTRY_COMPARE(shownTitles().first(), QStringLiteral("Renamed"));
    }

    void groupFilter_fallsBackWhenItsLastRecordGoes()
    {
        start(listFixture());
        choose(m_controller->groupPopup(), QStringLiteral("Field"));
        QCOMPARE(shownTitles(), (QStringList{QStringLiteral("Soil Microbiome Dynamics"),
                                             QStringLiteral("Coral Reef Decline")}));
        m_store->remove(listFixture().at(5).id);
        QTRY_COMPARE(shownTitles(), QStringList{QStringLiteral("Coral Reef Decline")});
        QCOMPARE(m_controller->groupPopup()->currentText(), QStringLiteral("Field"));

        Manuscript moved = listFixture().at(6);
        moved.group = QStringLiteral("Lab");
        m_store->update(moved);
        QTRY_COMPARE(m_controller->groupPopup()->currentText(), QStringLiteral("All Groups"));
        QCOMPARE(items(m_controller->groupPopup()),
                 (QStringList{QStringLiteral("All Groups"), QStringLiteral("Collab X"),
                              QStringLiteral("Lab")}));
        QCOMPARE(shownTitles().size(), 5);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
