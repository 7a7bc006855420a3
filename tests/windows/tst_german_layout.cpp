#include "MainListFixture.h"
#include "platform/Platform.h"
#include "platform/SheetPresenter.h"
#include "store/ManuscriptStore.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "windows/MainActions.h"
#include "windows/MainListModel.h"
#include "windows/MainView.h"
#include "windows/ManuscriptEditorDialog.h"
#include "windows/PreferencesWindow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;

// The windows in German, whose texts are longer than the English ones: installed before any
// window is built, as the program installs it at start, so that every text the window
// keeps from its first use is German.
class TestGermanLayout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramTranslation> m_german;
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<FakePlatform> m_platform;
    SilentErrors m_errors;
    NoReminders m_reminders;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<MainView> m_view;

private Q_SLOTS:
    void initTestCase()
    {
        m_german = std::make_unique<ProgramTranslation>(u"de"_s);
        QVERIFY(m_german->isInstalled());
    }

    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        m_clock = std::make_unique<FixedClock>(listTestNow());
        m_platform = std::make_unique<FakePlatform>();
        m_store =
            std::make_unique<ManuscriptStore>(m_folder->databaseFolder(), &m_errors, &m_reminders);
        m_store->replaceAll(listFixture());
        m_view = std::make_unique<MainView>(*m_store);
        m_view->build();
        m_view->resize(980, 560);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->layout()->activate();
        Platform::setMainWindow(m_view.get());
    }

    void cleanup()
    {
        for (QWidget *sheet : Platform::sheets().presented())
            Platform::sheets().dismiss(sheet);
        Platform::setMainWindow(nullptr);
        m_view.reset();
        m_store.reset();
        m_platform.reset();
        m_clock.reset();
        m_folder.reset();
    }

    // The row of commands wraps instead of widening a small window, and each button still
    // shows its whole text, apart from the others.
    void commandRow_fitsASmallWindow()
    {
        QCOMPARE(m_view->size(), QSize(980, 560));
        const QList<QPushButton *> buttons =
            m_view->findChild<QWidget *>(u"commandRow"_s)->findChildren<QPushButton *>();
        QCOMPARE(buttons.front()->text(), u"+ Neuer Artikel"_s);
        QList<QRect> placed;
        for (const QPushButton *button : buttons) {
            const QRect shown(button->mapTo(m_view.get(), QPoint()), button->size());
            QVERIFY2(m_view->rect().contains(shown), qPrintable(button->text()));
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            for (const QRect &other : std::as_const(placed))
                QVERIFY2(!shown.intersects(other), qPrintable(button->text()));
            placed.append(shown);
        }
    }

    // Narrowed to its smallest, the window wraps the row onto more lines and is taller for
    // them: the list below is never pushed over the row, nor the credit line out of sight.
    void smallestWindow_makesRoomForTheWrappedRow()
    {
        m_view->resize(m_view->minimumSize());
        QTRY_COMPARE(m_view->size(), m_view->minimumSize());
        const QRect inView = m_view->rect();
        const auto placed = [this](const QWidget *widget) {
            return QRect(widget->mapTo(m_view.get(), QPoint()), widget->size());
        };
        int rowBottom = 0;
        for (const QPushButton *button :
             m_view->findChild<QWidget *>(u"commandRow"_s)->findChildren<QPushButton *>()) {
            QVERIFY2(inView.contains(placed(button)), qPrintable(button->text()));
            rowBottom = std::max(rowBottom, placed(button).bottom());
        }
        const QRect table = placed(m_view->table());
        QVERIFY2(table.top() > rowBottom, qPrintable(u"%1 %2"_s.arg(table.top()).arg(rowBottom)));
        QVERIFY(inView.contains(placed(m_view->creditLine())));
        QVERIFY(!table.intersects(placed(m_view->creditLine())));
    }

    // Each heading is whole beside the sort mark.
    void headings_fitTheirColumns()
    {
        const QHeaderView *header = m_view->table()->horizontalHeader();
        const QStyle *style = header->style();
        const int room = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                         style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        const auto heading = [header](int column) {
            return header->model()->headerData(column, Qt::Horizontal).toString();
        };
        QCOMPARE(heading(mainListColumnIndex(u"updated"_s)), u"Letzte Änderung"_s);
        for (int column = 0; column < header->count(); ++column) {
            const int needed = header->fontMetrics().horizontalAdvance(heading(column)) + room;
            QVERIFY2(header->sectionSize(column) >= needed,
                     qPrintable(u"%1: %2 of %3"_s.arg(heading(column))
                                    .arg(header->sectionSize(column))
                                    .arg(needed)));
        }
    }

    // On a screen 980 by 560 the editor's longest form, a resubmission's, scrolls between the
    // heading and the buttons: Save is in sight, and no field is cut at the side.
    void editor_fitsASmallScreen()
    {
        m_view->table()->selectRow(1);
        m_platform->alerts.answerNext(0); // "Continue", carrying the files forward
        m_view->commands().run(MainCommand::resubmit);
        QTRY_VERIFY(!Platform::sheets().presented().isEmpty());
        auto *editor =
            qobject_cast<ManuscriptEditorDialog *>(Platform::sheets().presented().back());
        QVERIFY(editor);
        QVERIFY(editor->minimumSizeHint().width() <= 980);
        editor->resize(editor->minimumSizeHint().width(), 560);
        editor->show();
        QTRY_COMPARE(editor->height(), 560);
        const auto placed = [editor](const QWidget *widget) {
            return QRect(widget->mapTo(editor, QPoint()), widget->size());
        };
        const QList<QPushButton *> buttons = editor->findChildren<QPushButton *>();
        const auto save = std::find_if(buttons.cbegin(), buttons.cend(), [](const QPushButton *b) {
            return b->text() == u"Speichern"_s;
        });
        QVERIFY(save != buttons.cend());
        QVERIFY(editor->rect().contains(placed(*save)));
        const auto *scroller = editor->findChild<QScrollArea *>(u"fieldsScroller"_s);
        QVERIFY(scroller->widget()->width() >= scroller->widget()->minimumSizeHint().width());
    }

    // A window opens at most two thirds of the screen wide: on a screen 980 px wide the
    // preferences still show each option whole.
    void preferences_fitTwoThirdsOfASmallScreen()
    {
        PreferencesWindow window(*m_store);
        window.showWindow();
        window.resize(980 * 2 / 3, window.height());
        window.layout()->activate();
        const QList<QCheckBox *> boxes = window.findChildren<QCheckBox *>();
        QVERIFY(!boxes.isEmpty());
        for (const QCheckBox *box : boxes) {
            if (!box->isVisibleTo(&window))
                continue; // a section this window does not show
            const QRect shown(box->mapTo(&window, QPoint()), box->size());
            QVERIFY2(window.rect().contains(shown), qPrintable(box->text()));
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        }
    }
};

QTEST_MAIN(TestGermanLayout)
#include "tst_german_layout.moc"
