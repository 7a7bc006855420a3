// What a screen reader gets from each window: every control it can reach by the keyboard has a
// name, the main list reads as a table of texts, alerts read whole, the charts tell their
// figures, and the status and deadline colours stay readable on light and dark backgrounds.

#include "insights_ui/InsightsCharts.h"
#include "insights_ui/InsightsWindow.h"
#include "mail/MimeAdapter.h"
#include "platform/Appearance.h"
#include "platform/MessageBoxAlertPresenter.h"
#include "platform/Platform.h"
#include "store/ManuscriptStore.h"
#include "store/StoreTestDoubles.h"
#include "support/PlatformFakes.h"
#include "support/TestSupport.h"
#include "windows/AboutWindow.h"
#include "windows/AttachmentManagerWindow.h"
#include "windows/DecisionsWindow.h"
#include "windows/ImportPreviewWindow.h"
#include "windows/MainListModel.h"
#include "windows/MainView.h"
#include "windows/ManuscriptEditorDialog.h"
#include "windows/PreferencesWindow.h"
#include "windows/StatusUpdateDialog.h"
#include "windows/SubmissionHistorySheet.h"

#include <cmath>

#include <QAbstractBarSeries>
#include <QAccessible>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFontInfo>
#include <QGraphicsSimpleTextItem>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>(ManuscriptStore &store)>;

// Gives a paper whose one history entry repeats its current status on the submission date, so the
// two agree from the start.
Manuscript paper(const QString &title, const QString &journal, ManuscriptStatus status)
{
    Manuscript m;
    m.title = title;
    m.journal = journal;
    // The same number for every paper made here; decisionLetter quotes it followed by R1.
    m.manuscriptID = u"JQA-D-26-00310"_s;
    // The year matters: chartsTellTheirFigures expects both papers of init() to be counted under
    // 2026.
    m.submissionDate = utcMoment(2026, 3, 1);
    m.currentStatus = status;
    m.history = {StatusHistoryEntry(status, m.submissionDate, initialStatusNote())};
    return m;
}

// The controls of `window` the Tab key reaches that have no name to be announced by.
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Visibility and enabled state are read at this moment, so the window must be shown before
        // the call or nothing counts as reachable. A widget with a focus proxy is left out because
        // its focus goes to the proxy, which is looked at in its own right.
        const bool reachable = widget->isVisible() && widget->isEnabled() &&
                               (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
        if (!reachable)
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        // A control without an accessible interface, or with a name of blanks alone, counts as
        // unnamed too.
        if (!node || node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                           widget->objectName());
    }
    return unnamed;
}

// The controls the Tab key visits from the window's first one, in turn, once round.
QList<QWidget *> tabOrder(QWidget *window)
{
    QList<QWidget *> order;
    QWidget *at = window;
    // The focus chain is a ring, so the walk normally ends on coming back to the window. The limit
    // of 500 steps keeps a ring that never returns there from hanging the test.
    for (int step = 0; step < 500; ++step) {
        at = at->nextInFocusChain();
        if (at == window)
            break;
        // Same conditions as in unnamedControls, and the control must also belong to this window,
        // not to another top-level one met in the chain.
        const bool reachable = at->isVisible() && at->isEnabled() &&
                               (at->focusPolicy() & Qt::TabFocus) && !at->focusProxy() &&
                               at->window() == window;
        if (reachable && !order.contains(at))
            order.append(at);
    }
    return order;
}

// Where the order goes against the layout: back up the window, or leftwards within a row.
QStringList tabOrderAgainstLayout(QWidget *window)
{
    QStringList against;
    const QList<QWidget *> order = tabOrder(window);
    const auto place = [window](const QWidget *w) {
        // Controls sit in different containers, so their positions can be compared only once
        // mapped to the window's coordinates.
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    const auto name = [](const QWidget *w) {
        // Text for the failure message: class, object name and spoken name. The cast is needed
        // because the accessibility query takes a non-const object.
        return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
               u" \u201c"_s +
               QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w))
                   ->text(QAccessible::Name) +
               u"\u201d"_s;
    };
    // Looks at neighbouring pairs, so an order of one control or none gives no complaints; the
    // caller checks for an empty order itself.
    for (qsizetype i = 1; i < order.size(); ++i) {
        const QRect before = place(order.at(i - 1));
        const QRect next = place(order.at(i));
        // A frame's own controls come right after it.
        const bool inside = before.contains(next);
        // Two controls share a row when their vertical extents overlap, even if their tops differ:
        // one from 10 to 39 and one starting at 15 do.
        const bool sameRow = next.top() < before.bottom() && before.top() < next.bottom();
        // QRect's right() and bottom() name the last pixel inside. A control covering x 10 to 109
        // therefore lets its neighbour in the row start at 108 or later, which forgives an overlap
        // of two pixels.
        const bool forward = inside || (sameRow ? next.left() >= before.right() - 1
                                                : next.top() >= before.bottom() - 1);
        if (!forward)
            against.append(name(order.at(i - 1)) + u" \u2192 "_s + name(order.at(i)));
    }
    return against;
}

// A complete mail in one string: the adjacent literals are joined, and the empty line after the
// Content-Type header separates the headers from the body.
const char *const decisionLetter =
    "From: Journal of Quiet Algebra <em.jqa.0.3.4@editorialmanager.com>\n"
    "To: a.author@example.org\nSubject: Decision on submission to Journal of Quiet Algebra\n"
    "Date: Thu, 21 May 2026 09:00:00 +0200\nMessage-ID: <minor-00310@em.example.test>\n"
    "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n\n"
    "Manuscript Number: JQA-D-26-00310R1\n\nDear Dr. Author,\n\nYour manuscript requires "
    "minor revisions before it can be accepted.\n";

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor &color)
{
    // Undoes the sRGB transfer curve for one channel in the range 0 to 1: a straight line near
    // black, a power curve above it.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Converted first so that a colour given in another model, such as HSV, still yields red,
    // green and blue. Alpha plays no part in the result.
    const QColor rgb = color.toRgb();
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and black on white gives 1.05 / 0.05 = 21, the largest possible value.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark scheme with fixed values, so that results do not hang on the desktop's theme. Window,
// Base and AlternateBase are the backgrounds the colour tests measure against; Text on Base comes
// to a contrast of about 13.6.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    return dark;
}

QPalette lightPalette()
{
    // create() hands the style over to the caller, and it is needed just long enough to read its
    // palette. Asking for Fusion by name keeps the result apart from the style the application
    // runs with.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    return fusion->standardPalette();
}

// Makes a work with one stop per outcome, submitted 70 days apart from 10 January 2025. Four
// outcomes give 10 January, 21 March, 30 May and 8 August.
WorkFigures routeOf(const QList<SubmissionOutcome> &outcomes)
{
    WorkFigures work;
    work.title = u"Tide pools at night"_s;
    QDate submitted(2025, 1, 10);
    for (SubmissionOutcome outcome : outcomes) {
        work.route.append(RouteStop{u"Ocean Letters"_s, submitted, outcome, 60});
        submitted = submitted.addDays(70);
    }
    return work;
}

} // namespace

// Runs each check on real windows over a store of two papers. init() and cleanup() surround every
// data row, so a row never sees what another did to the store or the main window. Tests that
// change the application's palette or font put it back themselves, because that state outlives
// cleanup().
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    // The members are declared in the order init() needs them, from the fixture that opens the
    // store to the main window that shows it.
    std::unique_ptr<StoreFixture> m_fixture;
    std::unique_ptr<ManuscriptStore> m_store;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<MainView> m_main;

private Q_SLOTS:
    void init()
    {
        // The fixture's moment is 25 May 2026; the deadlines in the tests below are chosen around
        // that day.
        m_fixture = std::make_unique<StoreFixture>(utcMoment(2026, 5, 25));
        m_store = m_fixture->openStore();
        m_store->add(paper(u"Lattice counts in quiet algebras"_s, u"Journal of Quiet Algebra"_s,
                           ManuscriptStatus::underReview));
        Manuscript revising =
            paper(u"Tide pools at night"_s, u"Ocean Letters"_s, ManuscriptStatus::majorRevision);
        // Five days before the fixture's moment. This is the one paper with a deadline, which the
        // deadline test relies on to find its row.
        revising.revisionDeadline = utcMoment(2026, 5, 20);
        m_store->add(revising);
        m_main = std::make_unique<MainView>(*m_store);
        m_main->build();
        // Platform is given a plain pointer, so cleanup() has to withdraw it before the window is
        // destroyed.
        Platform::setMainWindow(m_main.get());
        m_platform = std::make_unique<FakePlatform>();
    }

    // Takes things down against their dependencies: the main window's pointer is withdrawn first,
    // then the window goes before the store it refers to, and the store before the fixture that
    // opened it.
    void cleanup()
    {
        m_platform.reset();
        Platform::setMainWindow(nullptr);
        m_main.reset();
        m_store.reset();
        m_fixture.reset();
    }

    // The rows hold functions that make a window, not windows, because Qt Test calls this before
    // init() has opened the row's store. tabOrderFollowsTheLayout uses the same rows, so a window
    // added here is put through both tests.
    void everyFocusableControlHasAName_data()
    {
        QTest::addColumn<WindowMaker>("make");
        // A null result stands for the main window, which init() has already built.
        QTest::newRow("main") << WindowMaker{[](ManuscriptStore &) {
            return nullptr;
        }};
        QTest::newRow("new paper") << WindowMaker{[](ManuscriptStore &) {
            return std::make_unique<ManuscriptEditorDialog>(std::nullopt, true,
                                                            QStringList{u"Ocean Letters"_s},
                                                            [](const Manuscript &, bool) {});
        }};
        QTest::newRow("edit paper") << WindowMaker{[](ManuscriptStore &store) {
            return std::make_unique<ManuscriptEditorDialog>(
                store.manuscripts().front(), false, QStringList{}, [](const Manuscript &, bool) {});
        }};
        QTest::newRow("status update") << WindowMaker{[](ManuscriptStore &store) {
            return std::make_unique<StatusUpdateDialog>(store.manuscripts().front(),
                                                        [](const StatusUpdate &) {});
        }};
        QTest::newRow("preferences") << WindowMaker{[](ManuscriptStore &store) {
            return std::make_unique<PreferencesWindow>(store);
        }};
        QTest::newRow("insights") << WindowMaker{[](ManuscriptStore &store) {
            return std::make_unique<InsightsWindow>(store);
        }};
        QTest::newRow("decisions") << WindowMaker{[](ManuscriptStore &store) {
            // The letter is added so the window is checked with something in it. If the bytes
            // could not be parsed, value_or puts in an empty message instead of reading an empty
            // optional.
            auto window = std::make_unique<DecisionsWindow>(store);
            window->addLetters({messageFromBytes(decisionLetter).value_or(MailMessage())});
            return window;
        }};
        QTest::newRow("import preview") << WindowMaker{[](ManuscriptStore &store) {
            // The table is made in memory, with the cells of its one row in the order of the
            // headers.
            ImportTable table;
            table.headers = {u"Title"_s, u"Journal"_s, u"Status"_s};
            table.rows = {{u"Moss on north faces"_s, u"Open Soil Review"_s, u"Submitted"_s}};
            return std::make_unique<ImportPreviewWindow>(
                store, ImportSource{u"papers.csv"_s, false, {}, {}}, table);
        }};
        QTest::newRow("files") << WindowMaker{[](ManuscriptStore &store) {
            return std::make_unique<AttachmentManagerWindow>(store.manuscripts().front().id, store);
        }};
        QTest::newRow("history") << WindowMaker{[](ManuscriptStore &) {
            return std::make_unique<SubmissionHistorySheet>(u"Tide pools at night"_s,
                                                            u"Submitted to Ocean Letters"_s, [] {});
        }};
        QTest::newRow("about") << WindowMaker{[](ManuscriptStore &) {
            return std::make_unique<AboutView>();
        }};
    }

    void everyFocusableControlHasAName()
    {
        QFETCH(WindowMaker, make);
        // Holds the window until the test returns; for the main window it stays null and m_main
        // remains the owner.
        std::unique_ptr<QWidget> made = make(*m_store);
        QWidget *window = made ? made.get() : m_main.get();
        window->show();
        // unnamedControls passes over whatever is not visible, so without this wait the list could
        // come out empty for the wrong reason.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The cast is null for the other windows. The preview gets up to ten seconds to finish its
        // work, so that its controls are looked at in their final state.
        if (auto *preview = qobject_cast<ImportPreviewWindow *>(window))
            QVERIFY(QTest::qWaitFor([preview] { return !preview->isBusy(); }, 10000));
        const QStringList unnamed = unnamedControls(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    }

    void tabOrderFollowsTheLayout_data() { everyFocusableControlHasAName_data(); }

    void tabOrderFollowsTheLayout()
    {
        QFETCH(WindowMaker, make);
        std::unique_ptr<QWidget> made = make(*m_store);
        QWidget *window = made ? made.get() : m_main.get();
        // A fixed size, set before showing, keeps the geometry comparison from depending on each
        // window's own preferred size.
        window->resize(1100, 760);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (auto *preview = qobject_cast<ImportPreviewWindow *>(window))
            QVERIFY(QTest::qWaitFor([preview] { return !preview->isBusy(); }, 10000));
        // An empty order has no pairs to complain about and would pass the last check unseen.
        QVERIFY(!tabOrder(window).isEmpty());
        // In a table the arrow keys move; Tab goes on to the next control.
        for (const QAbstractItemView *view : window->findChildren<QTableView *>()) {
            // Hidden tables, such as those on a tab page not in front, are left out.
            if (view->isVisible())
                QVERIFY2(!view->tabKeyNavigation(), qPrintable(view->accessibleName()));
        }
        const QStringList against = tabOrderAgainstLayout(window);
        QVERIFY2(against.isEmpty(), qPrintable(against.join(u"; "_s)));
    }

    // Controls are given by key, since the main window does not exist yet when the rows are made.
    void mainWindowControlsSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("search") << u"search"_s << u"Search"_s;
        QTest::newRow("status pop-up") << u"status"_s << u"Shows only the papers of one status"_s;
        QTest::newRow("group pop-up") << u"group"_s << u"Shows only the papers of one group"_s;
        QTest::newRow("list") << u"list"_s << u"Manuscripts"_s;
    }

    void mainWindowControlsSayWhatTheyAre()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // The keys must match those in the data rows: an unknown one looks up a null widget, which
        // has no accessible interface and fails the check below.
        const QHash<QString, QWidget *> controls{{u"search"_s, m_main->search()},
                                                 {u"status"_s, m_main->statusPopup()},
                                                 {u"group"_s, m_main->groupPopup()},
                                                 {u"list"_s, m_main->table()}};
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(controls.value(control));
        QVERIFY(node);
        // A pop-up's name is its current item on Linux: what it is for is its description.
        const bool popup = qobject_cast<QComboBox *>(controls.value(control));
        QCOMPARE(node->text(popup ? QAccessible::Description : QAccessible::Name), name);
    }

    // Reads the list through the accessible table interface and compares it with the model behind
    // it, so headers and cells must be spoken just as they are displayed.
    void mainListReadsAsTableOfTexts()
    {
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_main->table());
        // The order of the test matters: tableInterface() is asked for only when there is a node.
        QVERIFY(list && list->tableInterface());
        QAccessibleTableInterface *table = list->tableInterface();
        QCOMPARE(table->columnCount(), mainListColumnCount);
        QCOMPARE(table->rowCount(), 2);
        const QAbstractItemModel *model = m_main->table()->model();
        for (int column = 0; column < mainListColumnCount; ++column) {
            QCOMPARE(table->columnDescription(column),
                     model->headerData(column, Qt::Horizontal).toString());
            QAccessibleInterface *cell = table->cellAt(0, column);
            QVERIFY(cell);
            // The deadline is left out because its spoken text may go on after the date;
            // deadlineCellSaysWhatItsColourShows covers it.
            if (column != mainListColumnIndex(u"deadline"_s))
                QCOMPARE(cell->text(QAccessible::Name), model->index(0, column).data().toString());
        }
        const int status = mainListColumnIndex(u"status"_s);
        QStringList statuses{table->cellAt(0, status)->text(QAccessible::Name),
                             table->cellAt(1, status)->text(QAccessible::Name)};
        // Sorted so that the check holds whichever paper the list puts first.
        statuses.sort();
        QCOMPARE(statuses, (QStringList{u"Major Revision"_s, u"Under Review"_s}));
    }

    // Seen from 25 May, the rows lie five days back, four days ahead and 37 days ahead. The last
    // one expects the text to end with the year, that is, with nothing added after the date.
    void deadlineCellSaysWhatItsColourShows_data()
    {
        QTest::addColumn<QDateTime>("deadline");
        QTest::addColumn<QString>("ending");
        QTest::newRow("passed") << utcMoment(2026, 5, 20) << u", passed"_s;
        QTest::newRow("within a week") << utcMoment(2026, 5, 29) << u", within a week"_s;
        QTest::newRow("later") << utcMoment(2026, 7, 1) << u"2026"_s;
    }

    void deadlineCellSaysWhatItsColourShows()
    {
        QFETCH(QDateTime, deadline);
        QFETCH(QString, ending);
        // A copy: the store sees the new deadline only through update().
        Manuscript revising = m_store->manuscripts().at(1);
        revising.revisionDeadline = deadline;
        m_store->update(revising);
        // Reloads at once, without waiting for the event loop, so the cells read below hold the
        // new date.
        m_main->reload();
        const int column = mainListColumnIndex(u"deadline"_s);
        const QAbstractItemModel *model = m_main->table()->model();
        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(m_main->table())->tableInterface();
        QString spoken;
        for (int row = 0; row < model->rowCount(); ++row) {
            // Picks the row by its filled deadline cell, not by position, so sorting does not
            // matter. If no row has one, the text stays empty and the check below fails.
            if (!model->index(row, column).data().toString().isEmpty())
                spoken = table->cellAt(row, column)->text(QAccessible::Name);
        }
        QVERIFY2(spoken.endsWith(ending), qPrintable(spoken));
    }

    void alertIsReadWhole()
    {
        Alert alert;
        alert.title = u"Delete “Tide pools at night”?"_s;
        alert.message = u"Its files in /home/a.author/Documents/Quillory/files/tide-pools are "
                        "moved to the trash."_s;
        alert.buttons = {u"Delete"_s, u"Cancel"_s};
        alert.style = AlertStyle::warning;
        // Built without a parent, so the unique_ptr is the box's owner.
        const std::unique_ptr<QMessageBox> box =
            MessageBoxAlertPresenter::buildMessageBox(alert, nullptr);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(box.get());
        QCOMPARE(node->text(QAccessible::Name), alert.title);
        QCOMPARE(node->text(QAccessible::Description), alert.message);
        // Besides the box's own name and description, the names of its direct children are
        // gathered. The contains() calls then ask for an entry equal to the full text, so a title
        // or message that was cut short or split would not do.
        QStringList read;
        for (int i = 0; i < node->childCount(); ++i)
            read.append(node->child(i)->text(QAccessible::Name));
        QVERIFY2(read.contains(alert.title) && read.contains(alert.message),
                 qPrintable(read.join(u" | "_s)));
    }

    void chartsTellTheirFigures()
    {
        InsightsWindow window(*m_store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList described;
        // The checks after the loop depend on the tab order: index 1 must tell of the works by
        // title and index 2 of the years.
        for (int tab = 0; tab < 3; ++tab) {
            QAccessibleInterface *node =
                QAccessible::queryAccessibleInterface(window.tabs()->widget(tab));
            QVERIFY(!node->text(QAccessible::Name).isEmpty());
            described.append(node->text(QAccessible::Description));
        }
        // Both papers of init() were submitted on 1 March 2026, hence the 2.
        QVERIFY2(described.at(2).contains(u"2026: 2 submitted"_s), qPrintable(described.at(2)));
        QVERIFY2(described.at(1).contains(u"Tide pools at night"_s), qPrintable(described.at(1)));
        QVERIFY2(described.at(0).contains(u"Year Table"_s) || described.at(0).contains(u"table"_s),
                 qPrintable(described.at(0)));
    }

    void statusColoursReadOnLightAndDark_data()
    {
        QTest::addColumn<SystemColor>("color");
        QTest::addColumn<bool>("dark");
        const std::pair<const char *, SystemColor> colors[] = {{"orange", SystemColor::orange},
                                                               {"blue", SystemColor::blue},
                                                               {"green", SystemColor::green},
                                                               {"red", SystemColor::red}};
        // Four colours on two palettes make eight rows, so a failure names the colour and the
        // background kind.
        for (const auto &[name, color] : colors) {
            QTest::addRow("%s on light", name) << color << false;
            QTest::addRow("%s on dark", name) << color << true;
        }
    }

    void statusColoursReadOnLightAndDark()
    {
        QFETCH(SystemColor, color);
        QFETCH(bool, dark);
        const QPalette palette = dark ? darkPalette() : lightPalette();
        // The palette is passed in, so the application's own need not be changed here.
        const QColor text = systemColor(color, palette);
        for (QPalette::ColorRole background :
             {QPalette::Window, QPalette::Base, QPalette::AlternateBase}) {
            const double ratio = contrast(text, palette.color(background));
            // 4.5 is the guidelines' minimum for text of normal size. It must hold on all three
            // backgrounds, as alternate rows have a shade of their own.
            QVERIFY2(ratio >= 4.5,
                     qPrintable(u"%1 on %2: %3"_s.arg(text.name(), palette.color(background).name())
                                    .arg(ratio)));
        }
    }

    // The main window was built in init() under the former palette, so this also shows that the
    // tint follows a palette change made afterwards.
    void tintedListCellsFollowTheDarkPalette()
    {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(darkPalette());
        const int status = mainListColumnIndex(u"status"_s);
        const QAbstractItemModel *model = m_main->table()->model();
        QColor shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, status).data().toString() == u"Under Review"_s)
                shown = model->index(row, status).data(Qt::ForegroundRole).value<QColor>();
        }
        // Put back before the checks: a failing QVERIFY returns at once and would leave the dark
        // palette to the tests that follow.
        QApplication::setPalette(before);
        // Stays invalid if no row reads "Under Review" or the cell has no colour, so a missing row
        // cannot pass.
        QVERIFY(shown.isValid());
        QVERIFY2(contrast(shown, darkPalette().color(QPalette::Base)) >= 4.5,
                 qPrintable(shown.name()));
    }

    void chartBarsStandOutOnLightAndDark_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<bool>("dark");
        // The index is what the test receives, so this order must match the choice of chart there:
        // 0 first decision, 1 routes, 2 years.
        const char *const charts[] = {"first decision", "routes", "years"};
        for (int chart = 0; chart < 3; ++chart) {
            QTest::addRow("%s on light", charts[chart]) << chart << false;
            QTest::addRow("%s on dark", charts[chart]) << chart << true;
        }
    }

    void chartBarsStandOutOnLightAndDark()
    {
        QFETCH(int, chart);
        QFETCH(bool, dark);
        const QPalette palette = dark ? darkPalette() : lightPalette();
        JournalFigures journal;
        journal.journal = u"Ocean Letters"_s;
        journal.total = 3;
        journal.medianDaysToFirstDecision = 40;
        journal.minDaysToFirstDecision = 12;
        journal.maxDaysToFirstDecision = 90;
        // One stop for each of the four outcomes, so the bar colours of all of them are measured.
        WorkFigures work = routeOf({SubmissionOutcome::rejected, SubmissionOutcome::withdrawn,
                                    SubmissionOutcome::accepted, SubmissionOutcome::open});
        // Each of these functions returns a new chart that the caller owns.
        const std::unique_ptr<QChart> drawn(chart == 0 ? firstDecisionChart({journal}, 15)
                                            : chart == 1
                                                ? routeChart({work}, 15)
                                                : yearChart({YearFigures{2026, 4, 1, 2, 1}}));
        // Colours are measured after the palette is applied, since that step may change them.
        applyPalette(drawn.get(), palette);
        const QColor background = palette.color(QPalette::Base);
        int bars = 0;
        for (QAbstractSeries *series : drawn->series()) {
            for (QBarSet *set : qobject_cast<QAbstractBarSeries *>(series)->barSets()) {
                // A fully transparent set is not seen, and contrast() would measure it as if it
                // were solid.
                if (set->color().alpha() == 0)
                    continue;
                ++bars;
                // 3.0 is the guidelines' minimum for graphics, lower than the 4.5 asked of text.
                QVERIFY2(contrast(set->color(), background) >= 3.0,
                         qPrintable(set->label() + u' ' + set->color().name()));
            }
        }
        // Makes sure the loop measured something; a chart with no visible bars would otherwise
        // pass.
        QVERIFY(bars >= 3);
    }

    void routeLabelsReadOnTheirBars_data()
    {
        QTest::addColumn<SubmissionOutcome>("outcome");
        QTest::newRow("open") << SubmissionOutcome::open;
        QTest::newRow("accepted") << SubmissionOutcome::accepted;
        QTest::newRow("rejected") << SubmissionOutcome::rejected;
        QTest::newRow("withdrawn") << SubmissionOutcome::withdrawn;
    }

    void routeLabelsReadOnTheirBars()
    {
        QFETCH(SubmissionOutcome, outcome);
        // A route with a single stop, so there is one bar and one label to find.
        const std::unique_ptr<QChart> drawn(routeChart({routeOf({outcome})}, 15));
        int labels = 0;
        for (const QGraphicsItem *item : drawn->childItems()) {
            const auto *label = dynamic_cast<const QGraphicsSimpleTextItem *>(item);
            // The label is recognised by its tooltip, which holds the journal's full name; other
            // texts drawn on the chart are passed over.
            if (!label || label->toolTip() != u"Ocean Letters"_s)
                continue;
            ++labels;
            QVERIFY2(contrast(label->brush().color(), outcomeColor(outcome)) >= 4.5,
                     qPrintable(label->brush().color().name()));
        }
        // Fails both when no label was found, and so nothing measured, and when a stop is labelled
        // twice.
        QCOMPARE(labels, 1);
    }

    void greyedFiguresStillReadAsText_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // Holds the greyed colour between two bounds: readable as text, yet with less contrast than
    // the palette's ordinary text.
    void greyedFiguresStillReadAsText()
    {
        QFETCH(bool, dark);
        const QPalette palette = dark ? darkPalette() : lightPalette();
        const QColor greyed = greyedTextColor(palette);
        QVERIFY2(contrast(greyed, palette.color(QPalette::Base)) >= 4.5, qPrintable(greyed.name()));
        // Still set back from the figures beside it.
        QVERIFY(contrast(greyed, palette.color(QPalette::Base)) <
                contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)));
    }

    // One size that should leave the fixed sizes as they are and one that should enlarge them.
    void fixedTextSizesGrowWithALargeSystemFont_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("grows");
        QTest::newRow("9 points") << 9.0 << false;
        QTest::newRow("16 points") << 16.0 << true;
    }

    void fixedTextSizesGrowWithALargeSystemFont()
    {
        QFETCH(qreal, points);
        QFETCH(bool, grows);
        const QFont before = QApplication::font();
        QFont font = before;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        // Read through QFontInfo because a font set in points has no pixel size of its own to
        // return.
        const int body = QFontInfo(QApplication::font()).pixelSize();
        const int small = systemFont(11).pixelSize();
        const int heading = systemFont(24).pixelSize();
        // Restored before the checks, which may return early.
        QApplication::setFont(before);
        // At 96 dots per inch, 16 points come to 21 pixels, so the 11-pixel line must reach 11 *
        // 21 / 13 = 17.8, rounded to 18. The 9-point font comes to 12 pixels there, below 13, and
        // the sizes must stay exactly as asked.
        if (grows) {
            // The smallest line is no smaller than the user's own text would be at its size.
            QVERIFY2(small >= qRound(11.0 * body / 13.0), qPrintable(QString::number(small)));
            QVERIFY(heading > 24);
        } else {
            QCOMPARE(small, 11);
            QCOMPARE(heading, 24);
        }
    }

    void setBackTextStillReads_data() { greyedFiguresStillReadAsText_data(); }

    void setBackTextStillReads()
    {
        QFETCH(bool, dark);
        const QPalette before = QApplication::palette();
        // The label colour functions take no palette, so the application's is switched while they
        // are called.
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
        // The background is taken under the same palette as the shades, before the old one
        // returns.
        const QColor window = QApplication::palette().color(QPalette::Window);
        const QList<QColor> shades{labelColor(), secondaryLabelColor(), tertiaryLabelColor()};
        QApplication::setPalette(before);
        for (const QColor &shade : shades)
            QVERIFY2(contrast(shade, window) >= 4.5, qPrintable(shade.name()));
        // The indexes follow the order of the list above: the tertiary shade must be fainter than
        // the main label colour. The secondary one is held to the 4.5 minimum alone.
        QVERIFY(contrast(shades.at(2), window) < contrast(shades.at(0), window));
    }
};

// Creates the application object the widgets need and runs the private slots as tests. The moc
// output is included after it because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
