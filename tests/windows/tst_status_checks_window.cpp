/*
 * Tests status checks as seen from the main window: the check of one selected paper, and the run
 * over all pages with its progress line and final report. Bench joins a store and a monitor with a
 * scripted page driver, so each paper's address leads to a page or failure chosen by the test. A
 * test adds papers and pages, calls open(), starts a check and waits for the event loop to finish
 * it. It then compares the records, the addresses loaded and the line under the commands. Papers
 * are checked from the last added to the first, which the expected texts depend on.
 */
#include "monitor/MonitorFixture.h"
#include "monitor/ScriptedPageDriver.h"
#include "monitor_window/CheckBrowserWindow.h"
#include "support/WidgetLookup.h"
#include "windows/MainActions.h"
#include "windows/MainView.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QUrl urlFor(const QString &name)
{
    return QUrl(u"https://journal.example/"_s + name);
}

// A page the monitor can read a status from: "Accepted" becomes the text "Status: Accepted".
QVariant statusPage(const QString &statusText)
{
    return reportValue(u"Submission"_s, QString(), QString(), u"Status: "_s + statusText);
}

// The main window over a store and a monitor that checks scripted pages.
struct Bench : MonitorFixture
{
    // The factory hands over the driver once; std::exchange leaves null behind, so a second call
    // would get no driver. It captures `this` while the base is being built, before pendingDriver
    // exists, so it may run only after the members are initialised.
    Bench() : MonitorFixture([this] { return std::exchange(pendingDriver, nullptr); })
    {
        // Short waits keep the tests quick. The second value is the pause between two records,
        // which one test below lengthens.
        monitor->setTiming({1ms, 1ms, 45s});
    }

    // Until this is called `controller` is null, so select() and checkButton() have to come after
    // it.
    void open()
    {
        controller = std::make_unique<MainView>(*store);
        controller->setStatusMonitor(monitor.get());
        controller->build();
        controller->show();
    }

    // Row numbers in the table are those of filtered(). A title that is not in the list leaves the
    // selection as it was, without an error.
    void select(const QString &title)
    {
        for (int row = 0; row < controller->filtered().size(); ++row) {
            if (controller->filtered().at(row).title == title)
                controller->table()->selectRow(row);
        }
    }

    QPushButton *checkButton() const
    {
        return test::buttonTitled(controller.get(), u"Check Status"_s);
    }

    // A paper whose page comes to `page`: same, changed, unrecognised, sign-in or failed.
    QUuid addPaper(const QString &title, const QString &page)
    {
        // Papers are numbered in the order they are added: the first gets p1, the second p2. A
        // test that changes a page later needs this number.
        const QUrl url = urlFor(u"p%1"_s.arg(++papers));
        const QUuid id = add(title, url.toString());
        if (page == "failed"_L1)
            driver->setFailure(url, u"Unreachable."_s);
        else if (page == "sign-in"_L1)
            driver->setPage(url, reportValue({}, {}, u"Sign in"_s, {}, true));
        else if (page == "unrecognised"_L1)
            driver->setPage(url, reportValue({}, {}, u"Welcome"_s));
        else
            driver->setPage(url,
                            statusPage(page == "changed"_L1 ? u"Accepted"_s : u"Under review"_s));
        // "same", like any word not named above, ends up as "Under review", the status add() gives
        // a paper by default, so that reading it changes nothing.
        return id;
    }

    int papers = 0;
    std::unique_ptr<ScriptedPageDriver> pendingDriver = std::make_unique<ScriptedPageDriver>();
    // Still points to the driver after the monitor has taken it over, so tests can script pages
    // and read the loads. It must be declared after pendingDriver, as members are initialised in
    // the order of declaration.
    ScriptedPageDriver *driver = pendingDriver.get();
    FixedClock clock{utcMoment(2026, 12, 15, 10, 0)};
    // Declared last and so destroyed first, before the store and monitor of the base class that it
    // uses.
    std::unique_ptr<MainView> controller;
};

} // namespace

class TestStatusChecksWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkStatus_withoutSelection_asksForOne()
    {
        Bench t;
        t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.open();
        // The button is disabled; a call that still comes asks for a selection.
        QVERIFY(!t.checkButton()->isEnabled());
        t.platform.alerts.pressNext(u"OK"_s);
        // Runs the command directly, since clicking a disabled button does nothing.
        t.controller->commands().run(MainCommand::checkStatus);
        QCOMPARE(t.platform.alerts.shown().size(), 1);
        QCOMPARE(t.platform.alerts.shown().front().title, u"Select a manuscript"_s);
        QCOMPARE(t.platform.alerts.shown().front().message, u"Please select a paper first."_s);
        QVERIFY(t.driver->loads().isEmpty());
    }

    void checkStatus_checksTheSelectedRecordInTheBrowser()
    {
        Bench t;
        // A second paper with a link but no page; the list of loads at the end shows that it was
        // left alone.
        t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString(),
                              ManuscriptStatus::underReview, u"Cell"_s);
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Rejected"_s));
        t.open();
        t.select(u"Paper A"_s);
        t.checkButton()->click();
        // A single check opens its browser at once, before the page is read, and is titled with
        // the journal of the record.
        QVERIFY(t.monitor->browserWindow() && t.monitor->browserWindow()->isVisible());
        QCOMPARE(t.monitor->browserWindow()->windowTitle(), u"Quillory — Cell"_s);
        // The page is read through the event loop, so the new status has to be waited for.
        QTRY_COMPARE(t.record(a).currentStatus, ManuscriptStatus::rejected);
        QCOMPARE(t.driver->loads(), QList<QUrl>{urlFor(u"a"_s)});
        // A single check is no run of all pages: the line under the commands stays hidden.
        QVERIFY(!t.controller->statusCheckLine()->isVisible());
    }

    void checkAllStatusPages_showsProgressThenReport()
    {
        Bench t;
        for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
            t.add(u"Paper "_s + name, urlFor(name).toString());
        // A paper without a link cannot be checked. It is missing from both the countdown and the
        // total of 3.
        t.add(u"No Link"_s, QString());
        t.driver->setPage(urlFor(u"A"_s), statusPage(u"Under review"_s));
        t.driver->setPage(urlFor(u"B"_s), statusPage(u"Accepted"_s));
        t.driver->setFailure(urlFor(u"C"_s), u"Unreachable."_s);
        t.open();
        // Selected, the single check is held back only while the run goes.
        t.select(u"Paper A"_s);

        QStringList progress;
        // Connected after open(), as Qt calls slots in the order they were connected: the window
        // has updated its line by the time it is read here.
        connect(t.monitor.get(), &StatusMonitor::checkStarted, t.controller.get(),
                [&] { progress << t.controller->statusCheckLine()->text(); });
        QVERIFY(!t.controller->statusCheckLine()->isVisible());
        t.controller->checkAllStatusPages();
        QVERIFY(t.controller->statusCheckLine()->isVisible());
        // The call returns while the run is still going, so the state during the run can be
        // checked before the event loop takes over.
        QVERIFY(t.controller->isCheckingAllStatusPages());
        QVERIFY(!t.checkButton()->isEnabled());
        t.controller->checkAllStatusPages(); // a second run does not start over the first
        QTRY_VERIFY(!t.controller->isCheckingAllStatusPages());

        QCOMPARE(progress, (QStringList{u"Checking “Paper C”… 2 more after this one."_s,
                                        u"Checking “Paper B”… 1 more after this one."_s,
                                        u"Checking “Paper A”… the last one."_s}));
        QCOMPARE(t.controller->statusCheckLine()->text(),
                 u"Status check finished: 3 manuscripts checked, 1 changed status "
                 "(“Paper B”). 1 page could not be read: “Paper C”."_s);
        // One load for each paper with a link. The second call above neither restarted the run nor
        // queued another.
        QCOMPARE(t.driver->loads().size(), 3);
        QVERIFY(t.checkButton()->isEnabled());
        // The run over all pages opens no browser window, unlike the check of a single paper.
        QVERIFY(!t.monitor->browserWindow());
        QVERIFY(t.platform.alerts.shown().isEmpty());
    }

    // An earlier submission still active after its work was resubmitted is not in the list,
    // so a check of all pages leaves it out too.
    void checkAllStatusPages_leavesOutEarlierSubmissionsOfAResubmittedWork()
    {
        Bench t;
        const QUuid first = t.add(u"Paper A"_s, urlFor(u"first"_s).toString());
        // Moves the clock on, so the resubmission is not made at the same moment as the first
        // submission.
        t.clock.advance(1000);
        // A copy that is not in the store until add() below, so the journal and its address can be
        // filled in first.
        Manuscript again = *t.store->resubmission(first);
        again.journal = u"Second Journal"_s;
        again.journalURL = urlFor(u"second"_s).toString();
        t.store->add(again);
        // A trap: if this page were read, the first submission would become accepted and the
        // report would name a change.
        t.driver->setPage(urlFor(u"first"_s), statusPage(u"Accepted"_s));
        t.driver->setPage(urlFor(u"second"_s), statusPage(u"Submitted"_s));
        t.open();
        QCOMPARE(t.controller->filtered().size(), 1);

        t.controller->checkAllStatusPages();
        QTRY_VERIFY(!t.controller->isCheckingAllStatusPages());
        QCOMPARE(t.driver->loads(), QList<QUrl>{urlFor(u"second"_s)});
        QVERIFY(!t.record(first).lastWebCheck);
        QCOMPARE(t.record(first).currentStatus, ManuscriptStatus::underReview);
        QCOMPARE(t.controller->statusCheckLine()->text(),
                 u"Status check finished: 1 manuscript checked, no status changed."_s);
    }

    void checkAllStatusPages_reportNamesWhatNeedsTheUser_data()
    {
        QTest::addColumn<QStringList>("titles"); // in the order they are checked
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("report");
        const QStringList abcde{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
        const auto all = [](qsizetype n, const QString &page) {
            return QStringList(n, page);
        };

        QTest::newRow("one unchanged")
            << abcde.first(1) << all(1, u"same"_s)
            << u"Status check finished: 1 manuscript checked, no status changed."_s;
        // An unrecognised page counts as checked, but is reported neither as changed nor as
        // unreadable.
        QTest::newRow("unchanged and unrecognised")
            << abcde.first(2) << QStringList{u"same"_s, u"unrecognised"_s}
            << u"Status check finished: 2 manuscripts checked, no status changed."_s;
        QTest::newRow("one changed")
            << abcde.first(2) << QStringList{u"changed"_s, u"same"_s}
            << u"Status check finished: 2 manuscripts checked, 1 changed status (“A”)."_s;
        QTest::newRow("two changed")
            << abcde.first(2) << all(2, u"changed"_s)
            << u"Status check finished: 2 manuscripts checked, 2 changed status (“A”, “B”)."_s;
        QTest::newRow("one needs to sign in")
            << abcde.first(1) << all(1, u"sign-in"_s)
            << u"Status check finished: 1 manuscript checked, no status changed. 1 needs you to "
               "sign in: “A”."_s;
        QTest::newRow("two need to sign in")
            << abcde.first(3) << QStringList{u"sign-in"_s, u"same"_s, u"sign-in"_s}
            << u"Status check finished: 3 manuscripts checked, no status changed. 2 need you to "
               "sign in: “A”, “C”."_s;
        QTest::newRow("one failed")
            << abcde.first(1) << all(1, u"failed"_s)
            << u"Status check finished: 1 manuscript checked, no status changed. 1 page could "
               "not be read: “A”."_s;
        QTest::newRow("two failed")
            << abcde.first(2) << all(2, u"failed"_s)
            << u"Status check finished: 2 manuscripts checked, no status changed. 2 pages could "
               "not be read: “A”, “B”."_s;
        // The report has a fixed order: changes, then sign-ins, then failures. The total of 5
        // includes “E”, which is unchanged and not named.
        QTest::newRow("every kind")
            << abcde
            << QStringList{u"changed"_s, u"sign-in"_s, u"sign-in"_s, u"failed"_s, u"same"_s}
            << u"Status check finished: 5 manuscripts checked, 1 changed status (“A”). 2 need "
               "you to sign in: “B”, “C”. 1 page could not be read: “D”."_s;
        // At most three titles are named and the rest counted: four changes give three names "and
        // 1 more", five failures "and 2 more".
        QTest::newRow("four changed: three named")
            << abcde.first(4) << all(4, u"changed"_s)
            << u"Status check finished: 4 manuscripts checked, 4 changed status (“A”, “B”, “C” "
               "and 1 more)."_s;
        QTest::newRow("five failed: three named")
            << abcde << all(5, u"failed"_s)
            << u"Status check finished: 5 manuscripts checked, no status changed. 5 pages could "
               "not be read: “A”, “B”, “C” and 2 more."_s;
        // Titles must come through untouched. Text filled in with one arg() after another would
        // take the "%2" for a placeholder, and a label that guesses its format would show the tags
        // as bold type.
        QTest::newRow("titles as typed")
            << QStringList{u"<b>Bold</b> claims"_s, u"100%2 sure"_s}
            << QStringList{u"changed"_s, u"failed"_s}
            << u"Status check finished: 2 manuscripts checked, 1 changed status (“<b>Bold</b> "
               "claims”). 1 page could not be read: “100%2 sure”."_s;
    }

    void checkAllStatusPages_reportNamesWhatNeedsTheUser()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, pages);
        Bench t;
        // The paper added last is checked first.
        for (qsizetype i = titles.size() - 1; i >= 0; --i)
            t.addPaper(titles.at(i), pages.at(i));
        t.open();
        t.controller->checkAllStatusPages();
        QTRY_VERIFY(!t.controller->isCheckingAllStatusPages());
        QCOMPARE(t.driver->loads().size(), titles.size());
        // Compares with the "report" column of the current row.
        QTEST(t.controller->statusCheckLine()->text(), "report");
        QCOMPARE(t.controller->statusCheckLine()->textFormat(), Qt::PlainText);
    }

    // A page read again during the run (the check browser's recheck) counts once, as it came
    // out the last time.
    void checkAllStatusPages_pageReadTwiceCountsOnceWithItsLastOutcome()
    {
        Bench t;
        // A pause between records long enough to read the first page again within it.
        t.monitor->setTiming({1ms, 2s, 45s});
        // Added first, so it is p1 and checked second; “A” is p2 and checked first.
        t.addPaper(u"B"_s, u"same"_s);
        const QUuid a = t.addPaper(u"A"_s, u"sign-in"_s);
        t.open();
        t.controller->checkAllStatusPages();
        // The time of the check is recorded even for a page that asks to sign in, so this marks
        // the end of the first reading and the start of the pause.
        QTRY_VERIFY(t.record(a).lastWebCheck.has_value());
        t.driver->setPage(urlFor(u"p2"_s), statusPage(u"Accepted"_s));
        t.monitor->recheckCurrent();
        // The pause of 2 seconds has to stay well below the 5 seconds that QTRY_VERIFY waits by
        // default.
        QTRY_VERIFY(!t.controller->isCheckingAllStatusPages());
        // Two loads for three readings: the recheck reads the page that is already there and does
        // not load it again.
        QCOMPARE(t.driver->loads().size(), 2);
        QCOMPARE(t.controller->statusCheckLine()->text(),
                 u"Status check finished: 2 manuscripts checked, 1 changed status (“A”)."_s);
    }
};

QTEST_MAIN(TestStatusChecksWindow)
#include "tst_status_checks_window.moc"
