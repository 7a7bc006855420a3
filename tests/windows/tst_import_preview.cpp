#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "windows/ImportPreviewWindow.h"
#include "windows/MainViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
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

void choose(QComboBox *popup, const QString &text)
{
    QVERIFY(popup);
    const int index = popup->findText(text, Qt::MatchContains);
    QVERIFY2(index >= 0, qPrintable(text));
    popup->setCurrentIndex(index);
}

QStringList problems(const ImportPreviewWindow *preview)
{
    QStringList texts;
    const auto *list = preview->findChild<QListWidget *>(u"problemList"_s);
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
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
    std::unique_ptr<MainViewController> m_main;
    std::unique_ptr<FakePlatform> m_platform;

    // Runs File ▸ Import on `path`; the preview it opened, or null.
    ImportPreviewWindow *importFile(const QString &path)
    {
        m_platform->panels.answerNextOpen({path});
        m_main->importSpreadsheet();
        const QList<QWidget *> sheets = Platform::sheets().presented();
        return sheets.isEmpty() ? nullptr : qobject_cast<ImportPreviewWindow *>(sheets.last());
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
        m_main = std::make_unique<MainViewController>(*m_store);
        m_main->loadView();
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
        QCOMPARE(cellText(preview, 3, 0), u"Update"_s);

        m_platform->alerts.pressNext(u"OK"_s);
        importButton(preview)->click();
        QCOMPARE(m_platform->alerts.shown().size(), 1);
        QCOMPARE(m_platform->alerts.shown().front().title, u"Import finished"_s);
        QCOMPARE(m_platform->alerts.shown().front().message,
                 u"2 papers added, 1 updated, 0 skipped."_s);
        QCOMPARE(m_store->manuscripts().size(), 3);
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
};

QTEST_MAIN(TestImportPreview)
#include "tst_import_preview.moc"
