#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "windows/ImportLoading.h"
#include "windows/ImportPreviewWindow.h"
#include "windows/ImportProgressPanel.h"
#include "windows/ImportWorker.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QThreadPool>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

// A sheet as researchers keep one: an unknown column, a date whose order only the user knows,
// a word for a status nobody defined, and a paper the database has already.
const QByteArray researcherSheet = "Paper;Journal;Submitted;Decision;Coffee\n"
                                   "Ice cores;Tellus;03/04/2026;Pending;black\n"
                                   "Sea ice;Cryosphere;05/06/2026;R&R;white\n"
                                   "Known paper;Nature;01/02/2026;Accepted;none\n";

// Holds the import pool's one thread, so a read or plan a window starts waits in the queue
// until the test opens the gate: what the window does meanwhile is what it does while a slow
// read or plan runs. The gate opens by itself after a while, so a window that blocks on the
// work fails the test instead of hanging it.
class PoolGate final
{
public:
    PoolGate() : m_threads(ImportWorker::pool().maxThreadCount())
    {
        ImportWorker::pool().setMaxThreadCount(1);
        ImportWorker::pool().start([this] {
            m_gate.tryAcquire(1, 20000);
            m_held = false;
        });
    }
    ~PoolGate()
    {
        openUndelivered();
        ImportWorker::pool().setMaxThreadCount(m_threads);
    }
    PoolGate(const PoolGate &) = delete;
    PoolGate &operator=(const PoolGate &) = delete;

    // Whether work started after the gate still waits.
    bool holds() const { return m_held; }
    // Lets the queued work run to its end and delivers its answer.
    void open()
    {
        openUndelivered();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Lets the queued work run to its end; its answer waits for the event loop.
    void openUndelivered()
    {
        if (m_opened)
            return;
        m_opened = true;
        m_gate.release();
        ImportWorker::pool().waitForDone();
    }

private:
    QSemaphore m_gate;
    std::atomic<bool> m_held = true;
    int m_threads = 0;
    bool m_opened = false;
};

bool waitUntilIdle(const ImportPreviewWindow *preview)
{
    return QTest::qWaitFor([preview] { return !preview->isBusy(); });
}

// Picks an item and waits for the plan it asks for.
void choose(QComboBox *popup, const QString &text)
{
    QVERIFY(popup);
    const int index = popup->findText(text, Qt::MatchContains);
    QVERIFY2(index >= 0, qPrintable(text));
    popup->setCurrentIndex(index);
    if (const auto *preview = qobject_cast<ImportPreviewWindow *>(popup->window()))
        QVERIFY(waitUntilIdle(preview));
}

QStringList problems(const ImportPreviewWindow *preview)
{
    QStringList texts;
    const auto *list = preview->findChild<QListWidget *>(u"problemList"_s);
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Where widgets laid out side by side overlap, or one sticks out of the widget it is laid out
// in: a layout squeezed below what its widgets need.
QStringList clashes(const QWidget *root)
{
    QStringList found;
    const auto name = [](const QWidget *w) {
        const auto *label = qobject_cast<const QLabel *>(w);
        return w->objectName().isEmpty() && label ? label->text() : w->objectName();
    };
    QList<const QWidget *> holders = {root};
    for (const QWidget *w : root->findChildren<QWidget *>())
        holders.append(w);
    for (const QWidget *holder : std::as_const(holders)) {
        if (!holder->isVisible() || !holder->layout())
            continue;
        QList<const QWidget *> laid;
        for (int i = 0; i < holder->layout()->count(); ++i) {
            const QWidget *w = holder->layout()->itemAt(i)->widget();
            if (w && w->isVisible())
                laid.append(w);
        }
        for (qsizetype i = 0; i < laid.size(); ++i) {
            if (!holder->rect().contains(laid.at(i)->geometry()))
                found.append(name(laid.at(i)) + u" sticks out of "_s + name(holder));
            for (qsizetype j = i + 1; j < laid.size(); ++j) {
                if (laid.at(i)->geometry().intersects(laid.at(j)->geometry()))
                    found.append(name(laid.at(i)) + u" overlaps "_s + name(laid.at(j)));
            }
        }
    }
    return found;
}

QString cellText(const ImportPreviewWindow *preview, int row, int column)
{
    const auto *table = preview->findChild<QTableWidget *>(u"previewTable"_s);
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class TestImportPreview : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreFixture> m_fx;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<MainView> m_main;
    std::unique_ptr<FakePlatform> m_platform;

    // Runs File ▸ Import on `path`; the preview it opened with its plan shown, or null.
    ImportPreviewWindow *importFile(const QString &path)
    {
        m_platform->panels.answerNextOpen({path});
        m_main->importSpreadsheet();
        if (!QTest::qWaitFor([this] { return !m_main->findChild<ImportLoading *>(); }))
            return nullptr;
        const QList<QWidget *> sheets = Platform::sheets().presented();
        auto *preview =
            sheets.isEmpty() ? nullptr : qobject_cast<ImportPreviewWindow *>(sheets.last());
        return preview && waitUntilIdle(preview) ? preview : nullptr;
    }
    // Writes the researchers' sheet and opens its preview.
    ImportPreviewWindow *importResearcherSheet()
    {
        const QString path = m_fx->data.filePath(u"papers.csv"_s);
        return writeAll(path, researcherSheet) ? importFile(path) : nullptr;
    }
    QPushButton *importButton(ImportPreviewWindow *preview) const
    {
        return preview->findChild<QPushButton *>(u"importButton"_s);
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<StoreFixture>(localMoment(2026, 6, 15, 10, 0));
        m_store = m_fx->openStore();
        Manuscript known;
        known.title = u"Known paper"_s;
        known.journal = u"Nature"_s;
        m_store->add(known);
        m_main = std::make_unique<MainView>(*m_store);
        m_main->build();
        Platform::setMainWindow(m_main.get());
        m_platform = std::make_unique<FakePlatform>();
    }
    void cleanup()
    {
        for (QWidget *sheet : Platform::sheets().presented())
            Platform::sheets().dismiss(sheet);
        m_platform.reset();
        Platform::setMainWindow(nullptr);
        m_main.reset();
        m_store.reset();
        QVERIFY(m_fx->errors.shown.isEmpty());
        m_fx.reset();
    }

    void preview_answersItsQuestionsThenImports()
    {
        const QString path = m_fx->data.filePath(u"papers.csv"_s);
        QVERIFY(writeAll(path, researcherSheet));
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        QCOMPARE(preview->findChild<QComboBox *>(u"fieldPopup4"_s)->currentText(), u"Ignore"_s);
        QCOMPARE(cellText(preview, 1, 5), u"black"_s); // ignored, shown as it is
        // Both orders read every date: nothing is imported until the user says which.
        QVERIFY(!importButton(preview)->isEnabled());
        choose(preview->findChild<QComboBox *>(u"dateOrderPopup2"_s), u"The month"_s);
        QVERIFY(importButton(preview)->isEnabled());
        QCOMPARE(cellText(preview, 1, 3), u"Mar 4, 2026"_s);

        QVERIFY(
            problems(preview).join(u'\n').contains(u"Row 2: The status “Pending” is unknown."_s));
        QCOMPARE(cellText(preview, 1, 0), u"Skip"_s);
        QCOMPARE(cellText(preview, 1, 4), u"Pending (not understood)"_s);
        choose(preview->findChild<QComboBox *>(u"statusPopup:Pending"_s), u"With Editor"_s);
        QCOMPARE(cellText(preview, 1, 0), u"Add"_s);
        QCOMPARE(cellText(preview, 1, 4), u"With Editor"_s);
        QCOMPARE(cellText(preview, 2, 4), u"Major Revision"_s);
        QCOMPARE(cellText(preview, 3, 0), u"Already there"_s);

        // A column set to Ignore no longer fills its field.
        choose(preview->findChild<QComboBox *>(u"fieldPopup3"_s), u"Ignore"_s);
        QCOMPARE(cellText(preview, 2, 0), u"Add"_s);
        QCOMPARE(cellText(preview, 2, 4), u"R&R"_s);
        choose(preview->findChild<QComboBox *>(u"fieldPopup3"_s), u"Status"_s);

        preview->findChild<QCheckBox *>(u"updateExistingBox"_s)->setChecked(true);
        QVERIFY(waitUntilIdle(preview));
        QCOMPARE(cellText(preview, 3, 0), u"Update"_s);

        m_platform->alerts.pressNext(u"OK"_s);
        importButton(preview)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Import finished"_s);
        QCOMPARE(m_platform->alerts.shown().front().message,
                 u"2 submissions added, 1 updated, 0 skipped."_s);
        QCOMPARE(m_store->manuscripts().size(), 3);
        QVERIFY(Platform::sheets().presented().isEmpty());
    }

    // The whole import is one step of Edit ▸ Undo, and so is its redo.
    void import_isOneStepToUndo()
    {
        const QList<Manuscript> before = m_store->manuscripts();
        ImportPreviewWindow *preview = importResearcherSheet();
        QVERIFY(preview);
        choose(preview->findChild<QComboBox *>(u"dateOrderPopup2"_s), u"The month"_s);
        choose(preview->findChild<QComboBox *>(u"statusPopup:Pending"_s), u"With Editor"_s);
        m_platform->alerts.pressNext(u"OK"_s);
        importButton(preview)->click();
        QCOMPARE(m_store->manuscripts().size(), 3);
        QAction *undo = m_main->commands().editMenuItems().at(0);
        QCOMPARE(undo->text(), u"&Undo Import"_s);

        undo->trigger();
        QCOMPARE(m_store->manuscripts().size(), before.size());
        QCOMPARE(m_store->manuscripts().front().id, before.front().id);
        m_main->commands().editMenuItems().at(1)->trigger();
        QCOMPARE(m_store->manuscripts().size(), 3);
    }

    // Long texts are cut to a column's bound, so the window as it opens shows the action,
    // title, journal, submission date and status of each row.
    void defaultSize_showsTheMainColumns()
    {
        const QByteArray title(200, 't');
        const QByteArray sheet = "Paper,Journal,Submitted,Status,Notes\n" + title + "," +
                                 QByteArray(120, 'j') + ",2026-03-04,Under review," +
                                 QByteArray(400, 'n') + "\n";
        const QString path = m_fx->data.filePath(u"long.csv"_s);
        QVERIFY(writeAll(path, sheet));
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        const QSize screen = preview->screen()->availableSize();
        QVERIFY(preview->width() <= screen.width() && preview->height() <= screen.height());
        const auto *table = preview->findChild<QTableWidget *>(u"previewTable"_s);
        for (int column = 0; column <= 4; ++column) {
            const int right = table->columnViewportPosition(column) + table->columnWidth(column);
            QVERIFY2(right <= table->viewport()->width(),
                     qPrintable(u"column %1 ends at %2 of %3"_s.arg(column).arg(right).arg(
                         table->viewport()->width())));
        }
        QVERIFY(clashes(preview).isEmpty());
    }

    // With its questions asked and its problems listed, the window at its smallest still lays
    // out every part apart from the others.
    void minimumSize_overlapsNothing()
    {
        ImportPreviewWindow *preview = importResearcherSheet();
        QVERIFY(preview);
        QVERIFY(!preview->findChild<QWidget *>(u"questionsBox"_s)->isHidden());
        preview->resize(preview->minimumSizeHint());
        QTRY_COMPARE(preview->size(), preview->minimumSizeHint());
        QCoreApplication::processEvents();
        const QStringList found = clashes(preview);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u"; "_s)));
    }

    // The rows are numbered as the spreadsheet program numbers them, blank ones counted; a row
    // of empty fields is passed over without a word.
    void rowNumbers_areTheSheetsOwn()
    {
        const QString path = m_fx->data.filePath(u"gaps.csv"_s);
        QVERIFY(writeAll(path, "Title,Journal\nIce cores,Tellus\n,\n\nSea ice,\n"));
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        const auto *table = preview->findChild<QTableWidget *>(u"previewTable"_s);
        QCOMPARE(table->verticalHeaderItem(1)->text(), u"2"_s);
        QCOMPARE(table->verticalHeaderItem(2)->text(), u"5"_s);
        QCOMPARE(problems(preview), QStringList{u"Row 5: The row has no journal."_s});
    }

    // An old workbook can be chosen, and is refused with what to do about it.
    void oldWorkbook_isRefusedWithWhatToDo()
    {
        const QString path = m_fx->data.filePath(u"papers.xls"_s);
        QVERIFY(writeAll(path, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) +
                                   QByteArray(504, '\0')));
        m_platform->alerts.pressNext(u"OK"_s);
        QVERIFY(!importFile(path));
        QVERIFY(m_platform->panels.openRequests().front().allowedExtensions.contains(u"xls"_s));
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QVERIFY2(m_platform->alerts.shown().front().message.contains(u"save it from the "
                                                                     "spreadsheet program as "
                                                                     ".xlsx or .csv"_s),
                 qPrintable(m_platform->alerts.shown().front().message));
        QVERIFY(Platform::sheets().presented().isEmpty());
    }

    void cutOffFile_isRefusedWithNothingChanged()
    {
        const QString path = m_fx->data.filePath(u"cut.csv"_s);
        QVERIFY(writeAll(path, "Title,Journal\n\"Ice cores,Tellus\n"));
        const QMap<QString, QByteArray> before = filesUnder(m_fx->data.databaseFolder());
        m_platform->alerts.pressNext(u"OK"_s);
        QVERIFY(!importFile(path));
        QCOMPARE(m_platform->alerts.shown().front().title, u"The file couldn't be imported"_s);
        QVERIFY(m_platform->alerts.shown().front().message.contains(u"cut off"_s));
        QCOMPARE(filesUnder(m_fx->data.databaseFolder()), before);
    }

    void workbook_letsTheUserPickASheet()
    {
        const QString path = m_fx->data.filePath(u"papers.xlsx"_s);
        QProcess python;
        python.start(u"/usr/bin/python3"_s, {sourceFile(u"import/make_workbook.py"_s), path});
        QVERIFY(python.waitForFinished(120000) && python.exitCode() == 0);
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        auto *sheets = preview->findChild<QComboBox *>(u"sheetPopup"_s);
        QVERIFY(!sheets->isHidden());
        QCOMPARE(cellText(preview, 1, 1), u"Ice cores"_s);
        choose(sheets, u"Notes"_s);
        QCOMPARE(cellText(preview, 1, 1), u"From the second sheet"_s);
        QCOMPARE(preview->plan().count(RowAction::add), 1);
    }

    void slowImport_leavesTheWindowLiveAndCancelDropsIt_data()
    {
        QTest::addColumn<bool>("readDone");
        QTest::addColumn<QString>("step");
        QTest::newRow("reading") << false << u"Reading “papers.csv”…"_s;
        QTest::newRow("planning") << true << u"Preparing the preview…"_s;
    }
    // The read, then the first plan, wait on the pool while the window handles its events;
    // after a moment a sheet says what is going on, and its Cancel takes it away at once and
    // drops what the work brings.
    void slowImport_leavesTheWindowLiveAndCancelDropsIt()
    {
        QFETCH(bool, readDone);
        QFETCH(QString, step);
        const QString path = m_fx->data.filePath(u"papers.csv"_s);
        QVERIFY(writeAll(path, researcherSheet));
        const QMap<QString, QByteArray> before = filesUnder(m_fx->data.databaseFolder());
        auto gate = std::make_unique<PoolGate>();
        bool waitingWhenTimerRan = false;
        QTimer::singleShot(0, this, [&] {
            waitingWhenTimerRan = gate->holds() && m_main->findChild<ImportLoading *>();
        });
        m_platform->panels.answerNextOpen({path});
        m_main->importSpreadsheet();
        QTRY_VERIFY(waitingWhenTimerRan);
        m_main->importSpreadsheet(); // one import at a time: no second file panel
        QCOMPARE(m_platform->panels.openRequests().size(), 1);
        if (readDone) {
            // The read's answer reaches the window only once the plan's gate is up.
            gate.reset();
            gate = std::make_unique<PoolGate>();
        }

        QTRY_COMPARE(Platform::sheets().presented().size(), 1);
        QWidget *sheet = Platform::sheets().presented().front();
        QTRY_COMPARE(sheet->findChild<QLabel *>(u"importProgressText"_s)->text(), step);
        sheet->findChild<QPushButton *>(u"cancelButton"_s)->click();
        QVERIFY(Platform::sheets().presented().isEmpty());

        gate->open();
        QVERIFY(Platform::sheets().presented().isEmpty()); // no preview, and no alert either
        QVERIFY(!m_main->findChild<ImportLoading *>());
        QCOMPARE(filesUnder(m_fx->data.databaseFolder()), before);
    }

    // Plans for changed choices run on the pool: Import waits for the newest, older ones are
    // dropped unseen, and the preview's Cancel goes at once.
    void replanning_runsOffTheWindowAndTheNewestWins()
    {
        ImportPreviewWindow *preview = importResearcherSheet();
        QVERIFY(preview);
        choose(preview->findChild<QComboBox *>(u"dateOrderPopup2"_s), u"The month"_s);
        QVERIFY(importButton(preview)->isEnabled());
        QSignalSpy shown(preview, &ImportPreviewWindow::planShown);
        {
            PoolGate gate;
            auto *statusColumn = preview->findChild<QComboBox *>(u"fieldPopup3"_s);
            statusColumn->setCurrentIndex(statusColumn->findText(u"Ignore"_s));
            QVERIFY(preview->isBusy());
            QVERIFY(!importButton(preview)->isEnabled());
            statusColumn->setCurrentIndex(statusColumn->findText(u"Notes"_s));
            const auto *progress = preview->findChild<ImportProgressPanel *>();
            QTRY_VERIFY(progress->isVisible());
            QCOMPARE(progress->findChild<QLabel *>(u"importProgressText"_s)->text(),
                     u"Preparing the preview…"_s);
            QVERIFY(!importButton(preview)->isEnabled());
            gate.open();
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY(!preview->isBusy());
        QVERIFY(importButton(preview)->isEnabled());
        QCOMPARE(cellText(preview, 2, 4), u"R&R"_s); // as a note
        QCOMPARE(cellText(preview, 2, 0), u"Add"_s);

        const QMap<QString, QByteArray> before = filesUnder(m_fx->data.databaseFolder());
        PoolGate gate;
        preview->findChild<QCheckBox *>(u"updateExistingBox"_s)->setChecked(true);
        QVERIFY(preview->isBusy());
        preview->findChild<QPushButton *>(u"cancelButton"_s)->click();
        QVERIFY(Platform::sheets().presented().isEmpty());
        gate.open();
        QCOMPARE(filesUnder(m_fx->data.databaseFolder()), before);
    }

    // A plan started before the records changed is made again before anything is stored: the
    // row that now names a stored paper is not added twice.
    void planMadeBeforeTheRecordsChanged_isNotApplied()
    {
        ImportPreviewWindow *preview = importResearcherSheet();
        QVERIFY(preview);
        choose(preview->findChild<QComboBox *>(u"dateOrderPopup2"_s), u"The month"_s);
        {
            PoolGate gate;
            auto *pending = preview->findChild<QComboBox *>(u"statusPopup:Pending"_s);
            pending->setCurrentIndex(pending->findText(u"With Editor"_s));
            Manuscript added;
            added.title = u"Ice cores"_s;
            added.journal = u"Tellus"_s;
            m_store->add(added);
            gate.open();
        }
        QCOMPARE(cellText(preview, 1, 0), u"Add"_s); // what the plan made before knew
        m_platform->alerts.pressNext(u"OK"_s);
        importButton(preview)->click();
        QTRY_COMPARE(m_platform->alerts.shown().size(), 1);
        QVERIFY(m_platform->alerts.shown().front().message.startsWith(
            u"1 submission added, 0 updated, 2 skipped."_s));
        QCOMPARE(m_store->manuscripts().size(), 3);
    }

    // A file wider than any sheet of papers: the preview builds pop-ups for the first columns
    // only, says how many there are, and the others are not imported.
    void wideFile_showsTheFirstColumnsAndSaysSo()
    {
        const int columns = ImportPreviewWindow::previewColumnCount + 1000;
        QStringList header{u"Title"_s, u"Journal"_s};
        QStringList row{u"Ice cores"_s, u"Tellus"_s};
        for (int column = 2; column < columns; ++column) {
            header.append(column == columns - 1 ? u"Notes"_s : u"Extra %1"_s.arg(column));
            row.append(u"hidden"_s);
        }
        const QString path = m_fx->data.filePath(u"wide.csv"_s);
        QVERIFY(writeAll(path, (header.join(u',') + u'\n' + row.join(u',') + u'\n').toUtf8()));
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        const auto *notice = preview->findChild<QLabel *>(u"fileNotices"_s);
        QVERIFY(!notice->isHidden());
        QCOMPARE(notice->text(), u"This file has %1 columns. Only the first 200 are shown, and "
                                 u"only they can be imported."_s.arg(QLocale().toString(columns)));
        QCOMPARE(preview->findChildren<QComboBox *>(QRegularExpression(u"^fieldPopup"_s)).size(),
                 ImportPreviewWindow::previewColumnCount);
        QCOMPARE(preview->findChild<QTableWidget *>(u"previewTable"_s)->columnCount(),
                 ImportPreviewWindow::previewColumnCount + 1);
        QCOMPARE(preview->plan().rows.front().record.notes, QString());
        QCOMPARE(preview->plan().count(RowAction::add), 1);
    }

    // A cell longer than a spreadsheet cell holds: the preview says which one the reader cut.
    void longCell_isNamedAboveTheRows()
    {
        const QByteArray title(40'000, 'x');
        const QString path = m_fx->data.filePath(u"long.csv"_s);
        QVERIFY(writeAll(path, "Title,Journal\n" + title + ",Tellus\n"));
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        const auto *notices = preview->findChild<QLabel *>(u"fileNotices"_s);
        QVERIFY(!notices->isHidden());
        QVERIFY2(notices->text().contains(u"A2"_s), qPrintable(notices->text()));
        QCOMPARE(preview->plan().rows.front().record.title.size(), 32767);
    }

    // Every row with a status of its own: the problems are listed up to a bound and counted
    // after it, and only the first statuses get a question each.
    void manyUnknownStatuses_askAndListWithinBounds()
    {
        QByteArray sheet = "Title,Journal,Status\n";
        for (int row = 0; row < 600; ++row)
            sheet += QByteArray("Paper ") + QByteArray::number(row) + ",Tellus,Odd " +
                     QByteArray::number(row) + '\n';
        const QString path = m_fx->data.filePath(u"odd.csv"_s);
        QVERIFY(writeAll(path, sheet));
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        const QStringList listed = problems(preview);
        QCOMPARE(listed.size(), 501);
        QCOMPARE(listed.last(), u"100 more problems are not listed."_s);
        QCOMPARE(preview->findChildren<QComboBox *>(QRegularExpression(u"^statusPopup:"_s)).size(),
                 20);
        QCOMPARE(preview->findChild<QLabel *>(u"unaskedStatuses"_s)->text(),
                 u"580 more statuses are unknown; their rows are skipped."_s);
    }

    // The chosen field's name is whole in its picker, in German too, and when a longer one is
    // picked for a narrow column.
    void germanFieldPickers_showTheWholeName()
    {
        ProgramTranslation german(u"de"_s);
        QVERIFY(german.isInstalled());
        const QString path = m_fx->data.filePath(u"german.csv"_s);
        QVERIFY(writeAll(path, "Paper;Journal;Date submitted;Ms ID;Lab\n"
                               "Ice cores;Tellus;2026-03-04;TA-1;Polar\n"));
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        QCOMPARE(preview->findChild<QComboBox *>(u"fieldPopup2"_s)->currentText(),
                 u"Einreichungsdatum"_s);
        choose(preview->findChild<QComboBox *>(u"fieldPopup4"_s), u"Veröffentlichungsdatum"_s);
        const QList<QComboBox *> popups =
            preview->findChildren<QComboBox *>(QRegularExpression(u"^fieldPopup"_s));
        QCOMPARE(popups.size(), 5);
        for (const QComboBox *popup : popups) {
            QStyleOptionComboBox option;
            option.initFrom(popup);
            option.rect = popup->rect();
            const QRect field = popup->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, popup);
            const int needed = popup->fontMetrics().horizontalAdvance(popup->currentText());
            QVERIFY2(
                field.width() >= needed,
                qPrintable(
                    u"%1: %2 of %3"_s.arg(popup->currentText()).arg(field.width()).arg(needed)));
        }
    }

    // One past each bound: the counts read in the singular.
    void oneMoreProblemAndStatus_readInTheSingular()
    {
        QByteArray sheet = "Title,Journal,Status\n";
        for (int row = 0; row < 501; ++row)
            sheet += QByteArray("Paper ") + QByteArray::number(row) + ",Tellus,Odd " +
                     QByteArray::number(row % 21) + '\n';
        const QString path = m_fx->data.filePath(u"odd.csv"_s);
        QVERIFY(writeAll(path, sheet));
        ImportPreviewWindow *preview = importFile(path);
        QVERIFY(preview);
        QCOMPARE(problems(preview).last(), u"1 more problem is not listed."_s);
        QCOMPARE(preview->findChild<QLabel *>(u"unaskedStatuses"_s)->text(),
                 u"1 more status is unknown; its rows are skipped."_s);
    }
};

QTEST_MAIN(TestImportPreview)
#include "tst_import_preview.moc"
