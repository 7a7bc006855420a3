/*
 * Puts the main view into a real, active window and works it with key presses, clicks and resizes.
 * Each test calls start() with its records first, since there is no view before that, then usually
 * selects a row and opens a sheet or triggers a command. Alerts are answered from a queue filled
 * beforehand. What counts afterwards is where the focus is, which sheets are open, what the list
 * shows and what the store holds. Focus and layout may settle only in the event loop, so many
 * checks wait for them.
 */
#include "MainListFixture.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "store/ManuscriptStore.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "support/WidgetLookup.h"
#include "windows/AttachmentManagerWindow.h"
#include "windows/DatePicker.h"
#include "windows/MainListModel.h"
#include "windows/MainView.h"
#include "windows/ManuscriptEditorDialog.h"
#include "windows/StatusUpdateDialog.h"
#include "windows/SubmissionHistorySheet.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The main window and its dialogs as used all day: keys, closing with unsaved changes, dates,
// the list's columns and empty states, user text that looks like markup.

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// What a tool-tip shows: markup is read as markup.
QString shownToolTip(const QString &toolTip)
{
    // This is the guess Qt itself makes for text whose format is automatic. A title with a
    // subscript tag that reached the tool-tip unescaped would come back from here as "CO2 uptake",
    // without its tags, and so differ from what was typed.
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

} // namespace

// The store keeps pointers to the error log and the reminders, which are plain members declared
// before it and so outlive it. The view is a bare pointer because the window owns it: resetting
// m_window deletes the view as well, and m_main must not be used again until the next start().
class TestDailyUse : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDataFolder> m_data;
    std::unique_ptr<FixedClock> m_clock;
    SilentErrors m_errors;
    NoReminders m_reminders;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<QMainWindow> m_window;
    MainView *m_main = nullptr;
    std::unique_ptr<FakePlatform> m_platform;

    // Replaces the store's records and shows them in a new window. A test may reset m_window and
    // call this again to get a fresh view, as after a restart of the program. A failed check in
    // here only leaves this helper, so the test goes on.
    void start(const QList<Manuscript> &records, QSize size = {1280, 720})
    {
        m_store->replaceAll(records);
        m_window = std::make_unique<QMainWindow>();
        m_main = new MainView(*m_store);
        m_main->build();
        // From here on the window owns the view and deletes it.
        m_window->setCentralWidget(m_main);
        m_window->resize(size);
        m_window->show();
        Platform::setMainWindow(m_window.get());
        QApplication::setActiveWindow(m_window.get());
        // Key presses and focus changes need an active window, and activation is up to the window
        // system, so it has to be waited for.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void selectRow(int row)
    {
        // Lets pending updates of the list run first, so that the index is made from the rows as
        // they will stay.
        QCoreApplication::processEvents();
        // Sets the current cell as well as the selection, as a click would. The keys work from the
        // current cell, the commands from the selected row.
        m_main->table()->selectionModel()->setCurrentIndex(m_main->table()->model()->index(row, 0),
                                                           QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    }

    // Gives the sheet presented last, or null if none is open or it is of another type. Callers
    // therefore check the result before using it.
    template<typename T>
    T *topSheet() const
    {
        const QList<QWidget *> sheets = Platform::sheets().presented();
        return sheets.isEmpty() ? nullptr : qobject_cast<T *>(sheets.back());
    }

    // The titles of the papers that pass the search and the filters, in the order of the list.
    QStringList shownTitles() const
    {
        QStringList titles;
        for (const Manuscript &record : m_main->filtered())
            titles.append(record.title);
        return titles;
    }

    QHeaderView *header() const { return m_main->table()->horizontalHeader(); }

    // Compared with the width of the viewport, the sum tells whether the columns just fill the
    // table or have to scroll.
    int columnsWidth() const
    {
        int width = 0;
        for (int c = 0; c < header()->count(); ++c)
            width += header()->sectionSize(c);
        return width;
    }

private Q_SLOTS:
    // The clock is fixed before the store is made, so that times are taken from it from the start.
    // The error log is the same object for all tests and has to be emptied by hand.
    void init()
    {
        m_data = std::make_unique<TestDataFolder>();
        m_clock = std::make_unique<FixedClock>(listTestNow());
        m_errors.shown.clear();
        m_store =
            std::make_unique<ManuscriptStore>(m_data->databaseFolder(), &m_errors, &m_reminders);
        m_platform = std::make_unique<FakePlatform>();
    }

    void cleanup()
    {
        // A test that failed half-way may leave a sheet open, which would still count as presented
        // in the next test.
        for (QWidget *sheet : Platform::sheets().presented())
            Platform::sheets().dismiss(sheet);
        // Objects given to deleteLater() normally wait for the event loop. Sending the events now
        // deletes them while the store and the window still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_platform.reset();
        Platform::setMainWindow(nullptr);
        m_window.reset();
        // The view went with its window. The store can go only after that, because the view refers
        // to it.
        m_main = nullptr;
        m_store.reset();
        m_clock.reset();
        m_data.reset();
    }

    void openKeys_openTheEditorForTheRow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Return") << u"Return"_s;
        QTest::newRow("Enter") << u"Enter"_s;
        QTest::newRow("double-click") << u"double-click"_s;
    }

    void openKeys_openTheEditorForTheRow()
    {
        QFETCH(QString, how);
        start(listFixture());
        selectRow(2);
        QTableView *table = m_main->table();
        table->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), table);
        if (how == u"double-click") {
            const QRect cell = table->visualRect(table->model()->index(2, 1));
            // Mouse events of an item view arrive at its viewport, and visualRect() is in viewport
            // coordinates as well. Keys, in contrast, go to the table itself.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            // Return is the key of the main block, Enter the one of the number pad. Qt reports
            // them as two different keys, so each has its own row.
            QTest::keyClick(table, how == u"Return" ? Qt::Key_Return : Qt::Key_Enter);
        }
        auto *editor = topSheet<ManuscriptEditorDialog>();
        QVERIFY(editor);
        QCOMPARE(editor->manuscript().title, listFixtureTitlesByLastUpdate().at(2));
        // Exactly one sheet: the clicks that make up a double-click must not open the editor
        // twice.
        QCOMPARE(Platform::sheets().presented().size(), 1);
    }

    // Tabbing into the list selects the row that gets the focus, so the keys and the commands
    // have a paper to work on at once.
    void tabIntoTheList_selectsTheFocusedRow()
    {
        start(listFixture());
        QTableView *table = m_main->table();
        // Clears the selection but keeps the current cell, which is the state this test is about.
        table->clearSelection();
        QCOMPARE(m_main->selectedRow(), -1);
        QVERIFY(!buttonTitled(m_main, u"Delete"_s)->isEnabled());
        m_main->search()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_main->search());
        // Each press goes to whichever widget has the focus by then. The limit of 20 ends the loop
        // if the list cannot be reached by Tab, and the check after it then fails.
        for (int presses = 0; presses < 20 && !table->hasFocus(); ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(table->hasFocus());
        QCOMPARE(m_main->selectedRow(), table->currentIndex().row());
        // Needed besides the comparison above, which would also hold if both rows were -1.
        QVERIFY(m_main->selectedRow() >= 0);
        QVERIFY(buttonTitled(m_main, u"Delete"_s)->isEnabled());
        m_platform->alerts.pressNext(u"Cancel"_s);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Delete manuscript?"_s);

        // Coming back to a list whose selection went, the focused row is selected again.
        table->clearSelection();
        m_main->search()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_main->search());
        // The reason matters: the focus is to arrive as it does by Tab, not as by a click or a
        // plain call.
        table->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(m_main->selectedRow() >= 0);
    }

    // A click on a command leaves the focus on the list; a command reached by Tab gives it back
    // to the list once its window closes.
    void closedWindow_givesTheFocusBackToTheList_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("clicked") << false;
        QTest::newRow("by keyboard") << true;
    }

    void closedWindow_givesTheFocusBackToTheList()
    {
        QFETCH(bool, byKeyboard);
        start(listFixture());
        selectRow(1);
        QTableView *table = m_main->table();
        table->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), table);
        QPushButton *history = buttonTitled(m_main, u"Submission History"_s);
        if (byKeyboard) {
            history->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), history);
            QTest::keyClick(history, Qt::Key_Space);
        } else {
            QTest::mouseClick(history, Qt::LeftButton);
        }
        // value(0) gives null for an empty list, where at(0) would stop the program, so a missing
        // sheet shows up as a failed check.
        QWidget *sheet = Platform::sheets().presented().value(0);
        QVERIFY(sheet);
        Platform::sheets().dismiss(sheet);
        // The sheet was the active window. Without an active window there is no focus widget to
        // compare.
        QApplication::setActiveWindow(m_window.get());
        QTRY_COMPARE(QApplication::focusWidget(), table);
        QCOMPARE(m_main->selectedRow(), 1);
    }

    // A command reached by Tab that ends in an alert gives the focus back to the list.
    void commandByKeyboard_thatAsks_givesTheFocusBackToTheList()
    {
        start(listFixture());
        selectRow(0);
        QPushButton *remove = buttonTitled(m_main, u"Delete"_s);
        remove->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), remove);
        m_platform->alerts.pressNext(u"Cancel"_s);
        QTest::keyClick(remove, Qt::Key_Space);
        // The alert has already been answered when keyClick() returns, so it can be counted at
        // once. Only the focus needs waiting for.
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), m_main->table());
        // The fixture has six papers, and "Cancel" leaves them all.
        QCOMPARE(m_store->currentPapers().size(), 6);
    }

    void deleteKey_asksWithCancelAsTheDefault()
    {
        start(listFixture());
        selectRow(0);
        m_main->table()->setFocus();
#ifdef Q_OS_MACOS
        // The key labelled Delete on a Mac keyboard is the one Qt reports as Backspace.
        const Qt::Key deleteKey = Qt::Key_Backspace;
#else
        const Qt::Key deleteKey = Qt::Key_Delete;
#endif
        m_platform->alerts.pressNext(u"Cancel"_s);
        QTest::keyClick(m_main->table(), deleteKey);
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        const ShownAlert &asked = m_platform->alerts.shown().front();
        QCOMPARE(asked.title, u"Delete manuscript?"_s);
        QCOMPARE(asked.buttons, (QStringList{u"Delete"_s, u"Cancel"_s}));
        // The default is an index into the buttons above, so 1 is "Cancel", and pressing Return by
        // habit deletes nothing.
        QCOMPARE(asked.defaultButton, 1);
        QCOMPARE(m_store->currentPapers().size(), 6);

        // Row 0 is still selected after the cancelled question, and the first filtered record is
        // the one in that row. Its id is noted now because the record is gone afterwards.
        const QUuid selected = m_main->filtered().front().id;
        m_platform->alerts.pressNext(u"Delete"_s);
        QTest::keyClick(m_main->table(), deleteKey);
        QCOMPARE(m_store->currentPapers().size(), 5);
        QVERIFY(!m_store->find(selected));

        // In the search field the key edits the text and asks nothing.
        QTRY_VERIFY(!m_main->filtered().isEmpty());
        selectRow(0);
        m_main->search()->setFocus();
        m_main->search()->setText(u"xy"_s);
        m_main->search()->setCursorPosition(0);
        QTest::keyClick(m_main->search(), deleteKey);
        QCOMPARE(m_main->search()->text(), u"y"_s);
        // One alert for the cancelled deletion and one for the confirmed one. The key press in the
        // search field added none.
        QCOMPARE(m_platform->alerts.shown().size(), 2);
    }

    void findKey_focusesTheSearchAndEscapeClearsIt()
    {
        start(listFixture());
        m_main->table()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_main->table());
        // The sequence is sent to the window rather than to the search field, which does not have
        // the focus yet.
        QTest::keySequence(m_window.get(), QKeySequence::Find);
        QCOMPARE(QApplication::focusWidget(), m_main->search());
        QTest::keyClicks(m_main->search(), u"coral"_s);
        QCOMPARE(shownTitles(), QStringList{u"Coral Reef Decline"_s});
        QTest::keyClick(m_main->search(), Qt::Key_Escape);
        QCOMPARE(m_main->search()->text(), QString());
        QCOMPARE(shownTitles(), listFixtureTitlesByLastUpdate());
    }

    // Escape and the close button ask before changes are lost; "Cancel" and an unchanged
    // dialog close without a word.
    void closingWithChanges_asksFirst_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("editor, unchanged, Escape")
            << u"editor"_s << false << u"Escape"_s << u""_s << true;
        QTest::newRow("editor, changed, Escape, keep")
            << u"editor"_s << true << u"Escape"_s << u"Cancel"_s << false;
        QTest::newRow("editor, changed, close button, discard")
            << u"editor"_s << true << u"close"_s << u"Discard"_s << true;
        QTest::newRow("editor, changed, Cancel button")
            << u"editor"_s << true << u"Cancel"_s << u""_s << true;
        QTest::newRow("status, unchanged, close button")
            << u"status"_s << false << u"close"_s << u""_s << true;
        QTest::newRow("status, changed, Escape, discard")
            << u"status"_s << true << u"Escape"_s << u"Discard"_s << true;
        QTest::newRow("status, changed, close button, keep")
            << u"status"_s << true << u"close"_s << u"Cancel"_s << false;
    }

    void closingWithChanges_asksFirst()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, change);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        start(listFixture());
        selectRow(0);
        buttonTitled(m_main, dialog == u"editor" ? u"Edit"_s : u"Update Status"_s)->click();
        QWidget *sheet = Platform::sheets().presented().value(0);
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        // Closing may delete the sheet. The guarded pointer turns null in that case, so the check
        // for visibility below does not touch a deleted widget.
        const QPointer<QWidget> kept(sheet);
        if (change)
            child<QLineEdit>(sheet, dialog == u"editor" ? u"titleField"_s : u"note"_s)
                ->setText(u"Changed"_s);
        // Has to be queued before the sheet is closed, because the question is asked and answered
        // inside that call.
        if (!answer.isEmpty())
            m_platform->alerts.pressNext(answer);
        if (how == u"Escape")
            QTest::keyClick(sheet, Qt::Key_Escape);
        else if (how == u"close")
            sheet->close();
        else
            buttonTitled(sheet, u"Cancel"_s)->click();
        QCOMPARE(m_platform->alerts.shown().size(), answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty()) {
            const ShownAlert &asked = m_platform->alerts.shown().front();
            QCOMPARE(asked.title, u"Discard changes?"_s);
            QCOMPARE(asked.buttons, (QStringList{u"Discard"_s, u"Cancel"_s}));
            QCOMPARE(asked.defaultButton, 1);
        }
        // The two checks cover different things: the presenter's list of open sheets, and the
        // window itself being gone or hidden.
        QCOMPARE(Platform::sheets().presented().isEmpty(), closed);
        QCOMPARE(!kept.isNull() && kept->isVisible(), !closed);
        // Row 0 shows the first fixture paper, the one whose title was typed over. Neither
        // discarding nor keeping the dialog open may write "Changed" to the store.
        QCOMPARE(m_store->currentPapers().front().title, listFixtureTitles().front());
        // Covers the status dialog, whose discarded note must not leave a new entry in the history
        // of a paper.
        for (const Manuscript &original : listFixture()) {
            if (const Manuscript *now = m_store->find(original.id))
                QCOMPARE(now->history.size(), original.history.size());
        }
    }

    void dateFields_popUpACalendarAndKeepYearsSensible_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        QTest::newRow("editor, submission date") << u"editor"_s << u"submitted"_s;
        QTest::newRow("editor, revision deadline") << u"editor"_s << u"revisionDate"_s;
        QTest::newRow("status dialog") << u"status"_s << u"date"_s;
    }

    void dateFields_popUpACalendarAndKeepYearsSensible()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, field);
        start(listFixture());
        selectRow(0);
        buttonTitled(m_main, dialog == u"editor" ? u"Edit"_s : u"Update Status"_s)->click();
        QWidget *sheet = Platform::sheets().presented().value(0);
        QApplication::setActiveWindow(sheet);
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        auto *picker = child<DatePicker>(sheet, field);
        // The calendar pops up on the day shown, and Return there takes that day.
        const QDate shown = picker->date();
        picker->calendarButton()->click();
        QCalendarWidget *calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), shown);
        // The key goes to the view inside the calendar, which is the part that holds the day cells
        // and handles their keys.
        QTest::keyClick(calendar->findChild<QAbstractItemView *>(), Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker->date(), shown);
        QCOMPARE(picker->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(picker->maximumDate(), QDate(2100, 12, 31));

        // Typed over the whole field, a date reads as typed.
        QLineEdit *text = picker->lineEdit();
        text->setFocus();
        QTRY_VERIFY(text->hasFocus());
        // Selecting everything first makes the typed text replace the whole date rather than the
        // section under the cursor.
        const auto typeOver = [text](const QString &typed) {
            text->selectAll();
            QTest::keyClicks(text, typed);
        };
        // Month, day, year: 11/2/2026 is the second of November.
        typeOver(u"11/2/2026"_s);
        QCOMPARE(picker->date(), QDate(2026, 11, 2));
        // No year past 2100 comes out of a stray digit: the text is refused, and it stands for
        // no day at all rather than the one before.
        typeOver(u"11/2/2202"_s);
        QVERIFY2(!picker->date().isValid(), qPrintable(picker->date().toString()));
        QVERIFY(text->property("unreadable").toBool());

        // The arrow keys step within the date; Tab goes on to the next field.
        picker->setDate(QDate(2026, 11, 2));
        // Home puts the cursor into the month, so Up turns 11 into 12 and leaves day and year
        // alone.
        QTest::keyClick(text, Qt::Key_Home);
        QTest::keyClick(text, Qt::Key_Up);
        QCOMPARE(picker->date(), QDate(2026, 12, 2));
        QTest::keyClick(text, Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // The date has three sections, and Tab must not merely move from one to the next. The
        // focus has to leave the picker and every widget inside it, yet stay within the dialog.
        QVERIFY(focus && focus != picker && !picker->isAncestorOf(focus));
        QVERIFY(sheet->isAncestorOf(focus));
        // The steps above changed the date, so the question is answered in advance and no sheet is
        // left open at the end of the row.
        m_platform->alerts.pressNext(u"Discard"_s);
        QTest::keyClick(sheet, Qt::Key_Escape);
    }

    void titleAndJournal_shareTheSpareWidthAndTheTableScrollsSideways()
    {
        start(listFixture(), {1600, 900});
        QTableView *table = m_main->table();
        // In a window this wide the columns fill the table exactly, with neither a gap nor a
        // scroll bar.
        QCOMPARE(columnsWidth(), table->viewport()->width());
        // Half to the title, half to the journal, whose names are cut sooner.
        const int titleExtra = header()->sectionSize(0) - 290;
        const int journalExtra = header()->sectionSize(2) - 180;
        QVERIFY2(journalExtra > 0, qPrintable(QString::number(journalExtra)));
        // An odd number of spare pixels cannot be halved: 101 would become 50 and 51, hence the
        // tolerance of 1.
        QVERIFY2(qAbs(titleExtra - journalExtra) <= 1,
                 qPrintable(u"%1 %2"_s.arg(titleExtra).arg(journalExtra)));

        m_window->resize(900, 600);
        // With no spare width left, both columns go back to their own widths and shrink no
        // further. The table scrolls instead.
        QTRY_COMPARE(header()->sectionSize(0), 290);
        QCOMPARE(header()->sectionSize(2), 180);
        QVERIFY(columnsWidth() > table->viewport()->width());
        QScrollBar *sideways = table->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        sideways->setValue(sideways->maximum());
        const int lastColumnEnd = header()->sectionViewportPosition(8) + header()->sectionSize(8);
        QVERIFY2(lastColumnEnd <= table->viewport()->width(),
                 qPrintable(QString::number(lastColumnEnd)));

        // A column widened by hand keeps its width; title and journal still fill what is left.
        m_window->resize(1600, 900);
        header()->resizeSection(1, 260);
        // The new widths may be worked out only after the resize has been handled, so the sum is
        // waited for.
        QTRY_COMPARE(columnsWidth(), table->viewport()->width());
        QCOMPARE(header()->sectionSize(1), 260);
        // Even with the wider second column, the journal still gets a part of what is left over.
        QVERIFY(header()->sectionSize(2) > 180);
    }

    void listLayout_isKeptInSettings()
    {
        start(listFixture());
        header()->resizeSection(2, 240);
        // The second call on the same column reverses the order set by the first. The sort by last
        // update stays behind it as the next key, which is why two descriptors are expected after
        // the restore.
        m_main->sortByColumn(3);
        m_main->sortByColumn(3);
        QSettings settings(m_data->filePath(u"settings.ini"_s), QSettings::IniFormat);
        m_main->saveListLayout(settings);
        const QStringList shownBefore = shownTitles();
        // Deletes the view, so the next one cannot have kept anything in memory.
        m_window.reset();

        start(listFixture());
        // A new view starts with the default width. This shows that the 240 further down comes
        // from the settings and not from the view.
        QCOMPARE(header()->sectionSize(2), 180);
        m_main->restoreListLayout(settings);
        QCOMPARE(header()->sectionSize(2), 240);
        QCOMPARE(m_main->listModel().sortDescriptors(),
                 (QList<SortDescriptor>{{u"status"_s, false}, {u"updated"_s, false}}));
        QCOMPARE(shownTitles(), shownBefore);
        QCOMPARE(header()->sortIndicatorSection(), 3);

        // Unusable values keep the defaults.
        settings.setValue(u"mainList/columnWidths"_s, QStringList{u"12"_s, u"x"_s});
        settings.setValue(u"mainList/sortOrder"_s, QStringList{u"nonsense"_s});
        m_window.reset();
        start(listFixture());
        m_main->restoreListLayout(settings);
        QCOMPARE(header()->sectionSize(2), 180);
        QCOMPARE(m_main->listModel().sortDescriptors(), defaultSortDescriptors());
    }

    // A layout saved before the deadline column existed: each width finds its own column,
    // and the new one keeps its default.
    void listLayout_fromBeforeTheDeadlineColumn_restoresByColumn()
    {
        // The saved list has nine widths and none for the deadline. Assigned by position alone,
        // every width from the new column on would land one column too far, and the 150 meant for
        // the id would miss it.
        QSettings settings(m_data->filePath(u"settings.ini"_s), QSettings::IniFormat);
        settings.setValue(u"mainList/columnWidths"_s,
                          QStringList{u"290"_s, u"130"_s, u"240"_s, u"125"_s, u"105"_s, u"105"_s,
                                      u"55"_s, u"70"_s, u"150"_s});
        start(listFixture());
        const int deadline = mainListColumnIndex(u"deadline"_s);
        const int id = mainListColumnIndex(u"id"_s);
        // The nine widths add up to 1270, and 105 for the deadline makes 1375. That is more than
        // the 1280 of the window, so no spare width is shared out and the sections show exactly
        // what was restored.
        m_main->restoreListLayout(settings);
        QCOMPARE(header()->sectionSize(2), 240);
        QCOMPARE(header()->sectionSize(mainListColumnIndex(u"days"_s)), 70);
        QCOMPARE(header()->sectionSize(id), 150);
        QCOMPARE(header()->sectionSize(deadline), 105);

        // Saved again, it comes back the same, the new column included.
        header()->resizeSection(deadline, 120);
        m_main->saveListLayout(settings);
        m_window.reset();
        start(listFixture());
        m_main->restoreListLayout(settings);
        QCOMPARE(header()->sectionSize(deadline), 120);
        QCOMPARE(header()->sectionSize(id), 150);
    }

    void emptyList_saysWhy_data()
    {
        QTest::addColumn<bool>("papers");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("expected");
        // Written in the platform's own form, because the message shows the shortcut that way.
        const QString newKeys =
            QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText);
        QTest::newRow("no papers") << false << u""_s << u""_s
                                   << u"No papers yet.\nClick “+ New Paper” or press %1 to add "
                                      u"your first submission."_s.arg(newKeys);
        // The search has spaces around it and the message does not: they are trimmed, while the
        // tags within the text stay as typed.
        QTest::newRow("search finds nothing") << true << u"  <i>zebrafish</i> "_s << u""_s
                                              << u"No papers match “<i>zebrafish</i>”."_s;
        QTest::newRow("filter finds nothing")
            << true << u""_s << u"Withdrawn"_s << u"No papers have the chosen status and group."_s;
        // An empty expectation means that the label must be hidden.
        QTest::newRow("rows shown") << true << u"coral"_s << u""_s << u""_s;
    }

    void emptyList_saysWhy()
    {
        QFETCH(bool, papers);
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(QString, expected);
        start(papers ? listFixture() : QList<Manuscript>());
        m_main->search()->setText(search);
        if (!status.isEmpty()) {
            // Setting the text from code does not send the signal for a choice made by the user,
            // so the filter is applied by hand in the next line.
            m_main->statusPopup()->setCurrentText(status);
            m_main->filterChanged();
        }
        QLabel *empty = m_main->emptyState();
        QCOMPARE(empty->isVisible(), !expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(empty->text(), expected);
            // The text quotes what was typed in the search field. Any other format could read tags
            // in it as markup.
            QCOMPARE(empty->textFormat(), Qt::PlainText);
            // The label lies over the empty list and has to fit inside it, or part of the message
            // would be cut off.
            QVERIFY(m_main->table()->viewport()->rect().contains(empty->geometry()));
        }
        // The summary counts every paper whatever the list shows.
        QVERIFY(m_main->summary()->text().startsWith(papers ? u"6 papers"_s : u"0 papers"_s));
    }

    // Titles, journals and file names that look like markup read exactly as typed wherever
    // they are shown.
    void userText_isNeverReadAsMarkup_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("journal");
        QTest::newRow("subscript") << u"CO<sub>2</sub> uptake"_s << u"Global <b>Change</b>"_s;
        QTest::newRow("italics") << u"<i>E. coli</i> growth"_s << u"<p>Microbiology"_s;
    }

    void userText_isNeverReadAsMarkup()
    {
        QFETCH(QString, title);
        QFETCH(QString, journal);
        QList<Manuscript> records = listFixture();
        for (Manuscript &record : records) {
            // The first fixture paper is the one shown in row 0, which the checks below read and
            // select.
            if (record.title == listFixtureTitles().front()) {
                record.title = title;
                record.journal = journal;
            }
        }
        start(records);
        const QModelIndex titleCell = m_main->table()->model()->index(0, 0);
        QCOMPARE(titleCell.data().toString(), title);
        QCOMPARE(shownToolTip(titleCell.data(Qt::ToolTipRole).toString()), title);

        selectRow(0);
        // A resubmission's editor lists the journal the work went to before.
        m_platform->alerts.pressNext(u"Withdraw and Resubmit"_s);
        buttonTitled(m_main, u"Resubmit"_s)->click();
        auto *editor = topSheet<ManuscriptEditorDialog>();
        QVERIFY(editor);
        QCOMPARE(child<QLabel>(editor, u"previousJournalsNotice"_s)->text(),
                 u"Previously submitted to: "_s + journal);
        // Only labels whose text looks like markup have to be set to plain text. With the
        // automatic format, Qt would render their tags instead of showing them.
        const auto allPlain = [](const QWidget *window) {
            for (const QLabel *label : window->findChildren<QLabel *>()) {
                if (Qt::mightBeRichText(label->text()))
                    QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
            }
        };
        allPlain(editor);
        // Closes the editor without a question, so that the history opened next is the sheet on
        // top.
        editor->cancelAction();
        buttonTitled(m_main, u"Submission History"_s)->click();
        auto *history = topSheet<SubmissionHistorySheet>();
        QVERIFY(history);
        QCOMPARE(child<QLabel>(history, u"heading"_s)->text(), title);
        allPlain(history);
        allPlain(m_main);
    }
};

// As the class uses Q_OBJECT in a source file, its moc code follows here, after the full
// definition.
QTEST_MAIN(TestDailyUse)
#include "tst_daily_use.moc"
