// The lab view's window offscreen, with scripted panels and alerts: members chosen and renamed,
// the filters, the export's columns, a member's change taken in, and nothing ever written into
// a member's folder.

#include "export/ExportFixtures.h"
#include "insights_ui/InsightsWindow.h"
#include "lab/LabFixture.h"
#include "lab_window/LabListModel.h"
#include "lab_window/LabWindow.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// Counted back from the moment of the call, so the fixtures keep their age whenever the tests run.
// A deadline set three days ahead stays three days ahead.
QDateTime daysAgo(qint64 days)
{
    return QDateTime::currentDateTimeUtc().addDays(-days);
}

// Every entry under a folder, folders too, with the bytes of each file.
QMap<QString, QByteArray> everythingUnder(const QString &folder)
{
    // filesUnder() supplies the files, and the loop below adds each folder as a key ending in a
    // slash with no bytes, such as "anna/". Comparing two of these maps therefore also shows a
    // folder that was made and left empty.
    QMap<QString, QByteArray> entries = filesUnder(folder);
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.insert(QDir(folder).relativeFilePath(it.next()) + u"/"_s, {});
    return entries;
}

// The display texts of one column in the model's present row order, so filters and sorting both
// show in the result. Tests that don't mean to check the order sort it first.
QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

} // namespace

// Each test starts from a new data folder and new scripted panels and alerts, made in init(). The
// windows are locals of the tests, and what should outlive one is checked by opening a second
// window on the same settings file.
class TestLabWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Writes a lab of three members: anna with two papers, ben with three and cara with a file
    // that can't be read. "Ice shelves" is one record given to both anna and ben, so five records
    // come down to three listed papers once it is merged and the private one is left out.
    void init()
    {
        m_data = std::make_unique<TestDataFolder>();
        m_platform = std::make_unique<FakePlatform>();
        m_lab = m_data->filePath(u"lab"_s);
        QDir().mkpath(m_lab);
        Manuscript shared = labRecord(u"Ice shelves"_s, u"Journal of Glaciology"_s, daysAgo(30));
        shared.group = u"Ice"_s;
        Manuscript review = labRecord(u"Sea ice drift"_s, u"The Cryosphere"_s, daysAgo(20),
                                      ManuscriptStatus::underReview, daysAgo(10));
        Manuscript near = labRecord(u"Tidal mixing"_s, u"Ocean Science"_s, daysAgo(90),
                                    ManuscriptStatus::majorRevision, daysAgo(5));
        // Only this paper is expected under the attention filter. Its revision is due in three
        // days, while the other listed papers have no deadline.
        near.revisionDeadline = QDateTime::currentDateTimeUtc().addDays(3);
        near.group = u"Tides"_s;
        Manuscript hidden = labRecord(u"Private draft"_s, u"Ocean Science"_s, daysAgo(3));
        // This record must not show up in the list, the counts or the export. Its journal is also
        // that of "Tidal mixing", so journal counts alone would not give it away.
        hidden.isPrivate = true;
        m_anna = writeMember(m_lab, u"anna"_s, {shared, review});
        m_ben = writeMember(m_lab, u"ben"_s, {shared, near, hidden});
        m_cara = writeMember(m_lab, u"cara"_s, {});
        // The JSON breaks off in the middle of a record, which makes cara a member who is found
        // but can't be read.
        writeAll(QDir(m_cara).filePath(u"manuscripts.json"_s), "[{\"title\": ");
    }

    void cleanup()
    {
        // Taken down in the reverse of the order in which init() made them. The test's own windows
        // are already gone by now.
        m_platform.reset();
        m_data.reset();
    }

    void chosenLabFolder_listsEveryMembersPapersOnce()
    {
        LabWindow window(settings());
        QVERIFY(window.summaryLine()->text().startsWith(u"No members yet"_s));
        // The answer has to be queued before the call that opens the panel, as nobody is there to
        // choose a folder. The tests below script their save panels and alerts in the same way.
        m_platform->panels.answerNextOpen({m_lab});
        window.chooseLabFolder();
        QCOMPARE(window.memberTable()->rowCount(), 3);
        // Members stand in the order anna, ben, cara, so row 2 is the unreadable one. It keeps its
        // row and gives the reason where the others have their number of papers.
        QVERIFY(window.memberTable()->item(2, 2)->text().startsWith(u"couldn’t be read: "_s));
        QCOMPARE(window.memberTable()->item(0, 1)->text(), u"2"_s);
        LabListModel &model = *window.model();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"Member"_s);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"Manuscript"_s);
        const QStringList titles = column(model, 1);
        QVERIFY(!titles.contains(u"Private draft"_s));
        // A paper held by two members takes one row, and its member cell joins their names.
        QCOMPARE(column(model, 0).at(titles.indexOf(u"Ice shelves"_s)), u"anna, ben"_s);
        QVERIFY(window.summaryLine()->text().startsWith(u"3 papers"_s));
        // The first pair of brackets gets the source and the second opens the settings, so this
        // reads the file afresh and not a value held by the window.
        QCOMPARE(readLabChoice(*settings()()).labFolder, m_lab);
    }

    void filters_narrowTheList_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("attention");
        QTest::addColumn<QStringList>("titles");
        // A null text tells choose() below to leave that popup alone, and as a search text it
        // narrows nothing.
        const QString all;
        QTest::newRow("a member") << u"anna"_s << all << all << all << false
                                  << QStringList{u"Ice shelves"_s, u"Sea ice drift"_s};
        QTest::newRow("a status") << all << u"Under Review"_s << all << all << false
                                  << QStringList{u"Sea ice drift"_s};
        QTest::newRow("a group") << all << all << u"Tides"_s << all << false
                                 << QStringList{u"Tidal mixing"_s};
        // The capitals check that the search ignores case, and the word occurs in a journal name
        // but in no title.
        QTest::newRow("search by journal")
            << all << all << all << u"CRYOSPHERE"_s << false << QStringList{u"Sea ice drift"_s};
        QTest::newRow("needs attention")
            << all << all << all << all << true << QStringList{u"Tidal mixing"_s};
        // "sea" is found only in "Sea ice drift", which is anna's. Together with ben nothing is
        // left, so the filters must all hold at once.
        QTest::newRow("member and search")
            << u"ben"_s << all << all << u"sea"_s << false << QStringList{};
    }

    void filters_narrowTheList()
    {
        QFETCH(QString, member);
        QFETCH(QString, status);
        QFETCH(QString, group);
        QFETCH(QString, search);
        QFETCH(bool, attention);
        QFETCH(QStringList, titles);
        LabWindow window(settingsWithLab());
        // Qt emits activated() only when a user picks an entry, not on setCurrentIndex(). The
        // lambda therefore emits it itself, or a window listening for that signal would never
        // filter.
        const auto choose = [](QComboBox *popup, const QString &text) {
            if (text.isEmpty())
                return;
            const int index = popup->findText(text);
            // findText() gives -1 for a text that isn't there, and entry 0 is not one of the
            // choices these rows name. Both would leave the filter untested, so both fail here.
            QVERIFY2(index > 0, qPrintable(text));
            popup->setCurrentIndex(index);
            Q_EMIT popup->activated(index);
        };
        choose(window.memberPopup(), member);
        choose(window.statusPopup(), status);
        choose(window.groupPopup(), group);
        window.searchField()->setText(search);
        window.attentionToggle()->setChecked(attention);
        QStringList shown = column(*window.model(), 1);
        // The order of rows is not the subject here. The expected titles in the data rows are
        // written in sorted order to match.
        shown.sort();
        QCOMPARE(shown, titles);
        // The summary counts the lab, whatever the filters show.
        QVERIFY(window.summaryLine()->text().startsWith(u"3 papers"_s));
    }

    void headerClick_sortsByThatColumn()
    {
        LabWindow window(settingsWithLab());
        // The signal is emitted directly in place of a mouse click. The member cells are "anna",
        // "anna, ben" and "ben", so ascending order puts "anna" first, and the second click on the
        // same header turns the order round to put "ben" first.
        window.table()->horizontalHeader()->sectionClicked(0);
        QCOMPARE(column(*window.model(), 0).front(), u"anna"_s);
        window.table()->horizontalHeader()->sectionClicked(0);
        QCOMPARE(column(*window.model(), 0).front(), u"ben"_s);
        // A click on another column starts in ascending order again, although the last sort was
        // descending.
        window.table()->horizontalHeader()->sectionClicked(1);
        QCOMPARE(column(*window.model(), 1),
                 (QStringList{u"Ice shelves"_s, u"Sea ice drift"_s, u"Tidal mixing"_s}));
    }

    void renamedMember_isKeptInTheSettings()
    {
        {
            // The window lives in a block of its own, so it is gone before the settings file is
            // read back below.
            LabWindow window(settingsWithLab());
            window.memberTable()->item(1, 0)->setText(u"Ben Okafor"_s);
            // The new name reaches the list only after events have been handled, hence the waiting
            // check.
            QTRY_VERIFY(column(*window.model(), 0).contains(u"Ben Okafor"_s));
            // Entry 0 is not a member, so ben, in row 1 of the table, is entry 2 of the popup.
            QCOMPARE(window.memberPopup()->itemText(2), u"Ben Okafor"_s);
        }
        // Names are kept by the member's folder path, so a rename doesn't touch the folder or its
        // name.
        QCOMPARE(readLabChoice(*settings()()).names.value(m_ben), u"Ben Okafor"_s);
        LabWindow again(settings());
        QCOMPARE(again.memberTable()->item(1, 0)->text(), u"Ben Okafor"_s);
        // Emptied, the name is the folder's again.
        again.memberTable()->item(1, 0)->setText(u" "_s);
        // A name of nothing but a space counts as empty.
        QTRY_COMPARE(again.reader().reads().at(1).member.name, u"ben"_s);
        QCOMPARE(again.memberTable()->item(1, 0)->text(), u"ben"_s);
        // The entry is taken out of the settings altogether and not kept as a blank name.
        QVERIFY(!readLabChoice(*settings()()).names.contains(m_ben));
    }

    void removeMember_onlyAFolderAddedByHand_andNothingWrittenThere()
    {
        // This member lies outside the lab folder, so it is known only because it is added by
        // hand.
        const QString dan =
            writeMember(m_data->filePath(u"elsewhere"_s), u"dan"_s,
                        {labRecord(u"Fjord currents"_s, u"Ocean Science"_s, daysAgo(8))});
        const QMap<QString, QByteArray> before = everythingUnder(dan);
        {
            LabWindow window(settingsWithLab());
            QVERIFY(!window.removeButton()->isEnabled());
            // Two folders are chosen at once, but anna is already listed from the lab folder. The
            // table therefore grows from three rows to four, not five.
            m_platform->panels.answerNextOpen({dan, m_anna});
            window.addDatabaseFolders();
            QCOMPARE(window.memberTable()->rowCount(), 4);
            window.memberTable()->item(3, 0)->setText(u"Dan Lee"_s);
            QTRY_COMPARE(window.reader().reads().at(3).member.name, u"Dan Lee"_s);
            // Added by hand as well, but found in the lab folder.
            window.memberTable()->selectRow(0);
            QVERIFY(!window.removeButton()->isEnabled());
            QVERIFY(window.removeButton()->toolTip().contains(u"lab folder"_s));
            QVERIFY(window.memberTable()->item(0, 0)->toolTip().contains(u"lab folder"_s));
            QVERIFY(!window.memberTable()->item(3, 0)->toolTip().contains(u"lab folder"_s));
            // Called directly, past the disabled button: the method itself has to leave a member
            // of the lab folder in place.
            window.removeSelectedMembers();
            QCOMPARE(window.memberTable()->rowCount(), 4);
            window.memberTable()->selectRow(3);
            QVERIFY(window.removeButton()->isEnabled());
            // click() does nothing on a disabled button, which is why the button is checked to be
            // enabled first.
            window.removeButton()->click();
            QCOMPARE(window.memberTable()->rowCount(), 3);
            QVERIFY(!column(*window.model(), 1).contains(u"Fjord currents"_s));
            QVERIFY(!window.removeButton()->isEnabled());
        }
        const LabChoice kept = readLabChoice(*settings()());
        // anna's folder stays recorded as added by hand even though the lab folder also supplies
        // it, and dan's is gone. The next window thus lists three members again.
        QCOMPARE(kept.addedFolders, QStringList{m_anna});
        LabWindow again(settings());
        QCOMPARE(again.memberTable()->rowCount(), 3);
        QCOMPARE(everythingUnder(dan), before);
    }

    void exportCSV_hasTheMemberFirstThenTheExportColumns()
    {
        LabWindow window(settingsWithLab());
        // Entry 2 is ben. He has three records, one of them private, so two rows are expected
        // below the header.
        window.memberPopup()->setCurrentIndex(2);
        Q_EMIT window.memberPopup()->activated(2);
        const QString path = m_data->filePath(u"lab.csv"_s);
        m_platform->panels.answerNextSave(path);
        // The export ends with an alert, which needs its answer queued beforehand.
        m_platform->alerts.pressNext(u"OK"_s);
        window.exportCSV();
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(readAll(path)));
        QCOMPARE(rows.size(), 3);
        // One column for the member and sixteen for the paper.
        QCOMPARE(rows[0].size(), 17);
        QCOMPARE(rows[0].mid(0, 3), (QStringList{u"Member"_s, u"Title"_s, u"Group / Label"_s}));
        QStringList members{rows[1][0], rows[2][0]};
        members.sort();
        // The filter picks the papers, not the names shown: the paper shared with anna still lists
        // both members. The names are sorted because the row order is not being checked.
        QCOMPARE(members, (QStringList{u"anna, ben"_s, u"ben"_s}));
        QCOMPARE(m_platform->panels.saveRequests().front().proposedName, u"Quillory-Lab.csv"_s);
    }

    void export_intoAMembersFolder_isRefused()
    {
        LabWindow window(settingsWithLab());
        // The snapshot covers the whole lab, so a file written beside the member folders would
        // show as well.
        const QMap<QString, QByteArray> before = everythingUnder(m_lab);
        m_platform->panels.answerNextSave(QDir(m_anna).filePath(u"lab.csv"_s));
        m_platform->alerts.pressNext(u"OK"_s);
        window.exportCSV();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        // The alert must say whose folder was chosen, so that the user can see why the export was
        // turned down.
        QVERIFY(m_platform->alerts.shown().front().message.contains(u"anna"_s));
        QCOMPARE(everythingUnder(m_lab), before);
    }

    void memberFileChange_isShownWithoutBeingAsked()
    {
        LabWindow window(settingsWithLab());
        // Replaces both of anna's papers with one. Nothing asks the window to refresh, so the
        // change can only come in through its own watch on the files, for which the check below
        // allows ten seconds.
        rewriteMember(m_anna, {labRecord(u"New result"_s, u"Nature Geoscience"_s, daysAgo(1))});
        QTRY_VERIFY_WITH_TIMEOUT(column(*window.model(), 1).contains(u"New result"_s), 10000);
        // Only anna had this paper, so it goes with her old file. "Ice shelves" would still be
        // there through ben.
        QVERIFY(!column(*window.model(), 1).contains(u"Sea ice drift"_s));
        QCOMPARE(window.memberTable()->item(0, 1)->text(), u"1"_s);
    }

    void insights_overTheLabWithAMemberFilter()
    {
        LabWindow window(settingsWithLab());
        window.showInsights();
        InsightsWindow *insights = window.insightsWindow();
        QVERIFY(insights);
        // One entry for the whole lab and one for each of the three members, cara included
        // although her file can't be read.
        QCOMPARE(insights->memberPopup()->count(), 4);
        // Its export is no more written into a member's folder than the list's.
        m_platform->panels.answerNextSave(QDir(m_ben).filePath(u"Insights.csv"_s));
        m_platform->alerts.pressNext(u"OK"_s);
        insights->exportCSV();
        QVERIFY(!QFileInfo::exists(QDir(m_ben).filePath(u"Insights.csv"_s)));
        QVERIFY(m_platform->alerts.shown().back().message.contains(u"ben"_s));
        // The three listed papers are in three journals. Anna's two are in two of them, which
        // gives the 2 after the filter is set.
        QCOMPARE(insights->insights().journals.size(), 3);
        insights->memberPopup()->setCurrentText(u"anna"_s);
        QCOMPARE(insights->insights().journals.size(), 2);
        insights->close();
    }

    // A whole session: every member's files hash the same before and after it, but for the
    // change the test itself made; no file or folder appears in their folders.
    void session_neverWritesIntoMembersFolders()
    {
        // Taken before any window exists, so writes made while the lab is first read are caught
        // too.
        const QMap<QString, QByteArray> before = everythingUnder(m_lab);
        QMap<QString, QByteArray> expected = before;
        {
            LabWindow window(settings());
            window.show();
            m_platform->panels.answerNextOpen({m_lab});
            window.chooseLabFolder();
            m_platform->panels.answerNextOpen({m_anna});
            window.addDatabaseFolders();
            window.searchField()->setText(u"ice"_s);
            window.attentionToggle()->setChecked(true);
            window.attentionToggle()->setChecked(false);
            window.searchField()->clear();
            window.memberTable()->item(0, 0)->setText(u"Anna"_s);
            window.showInsights();
            const QList<Manuscript> changed{labRecord(u"Changed"_s, u"J"_s, daysAgo(2))};
            rewriteMember(m_ben, changed);
            // Read back straight after the test's own write, before the window has handled any
            // event. Anything the window wrote to this file later would differ from it.
            expected[u"ben/manuscripts.json"_s] =
                readAll(QDir(m_ben).filePath(u"manuscripts.json"_s));
            QTRY_VERIFY_WITH_TIMEOUT(column(*window.model(), 1).contains(u"Changed"_s), 10000);
            window.reader().refresh();
            // Both files go beside the lab folder and not into it, so these exports are allowed
            // and leave the comparison alone.
            for (const QString &name : {u"lab.csv"_s, u"lab.xlsx"_s}) {
                m_platform->panels.answerNextSave(m_data->filePath(name));
                m_platform->alerts.pressNext(u"OK"_s);
                name.endsWith(u"csv"_s) ? window.exportCSV() : window.exportXLSX();
            }
            QVERIFY(QFileInfo::exists(m_data->filePath(u"lab.xlsx"_s)));
            window.insightsWindow()->close();
            window.close();
        }
        // Compared only after the window is destroyed, so that writes made on closing count as
        // well.
        QCOMPARE(everythingUnder(m_lab), expected);
    }

private:
    // Gives a function that opens the settings anew on each call, all on one INI file in the
    // test's data folder. The path is captured by value, so the function doesn't depend on this
    // object.
    LabWindow::SettingsSource settings() const
    {
        const QString path = m_data->filePath(u"settings.ini"_s);
        return [path] {
            return std::make_unique<QSettings>(path, QSettings::IniFormat);
        };
    }

    LabWindow::SettingsSource settingsWithLab() const
    {
        LabChoice choice;
        choice.labFolder = m_lab;
        // The temporary QSettings is destroyed at the end of this statement and writes its changes
        // out then. A window opened afterwards finds the lab folder already chosen.
        writeLabChoice(*settings()(), choice);
        return settings();
    }

    std::unique_ptr<TestDataFolder> m_data;
    std::unique_ptr<FakePlatform> m_platform;
    QString m_lab;
    // The members' folders as writeMember() returned them. The settings know a member by this
    // path.
    QString m_anna;
    QString m_ben;
    QString m_cara;
};

// The windows are widgets, so this main makes a full QApplication.
QTEST_MAIN(TestLabWindow)
#include "tst_lab_window.moc"
