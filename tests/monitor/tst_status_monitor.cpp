/*
 * Drives a StatusMonitor over pages that answer as scripted and checks what a check leaves behind:
 * the stored record, the status line, the notices, the windows and the completion callback. A test
 * adds records, scripts their pages, starts a run and then lets the event loop turn with QTRY
 * macros, since page answers arrive on a later turn. What is asserted straight after the starting
 * call is what the monitor does synchronously. Records are added in reverse, because the one added
 * last is checked first. Tests of the plugin loader change process-wide settings and put them back
 * through scope guards.
 */
#include "MonitorFixture.h"
#include "ScriptedPageDriver.h"
#include "monitor/PageReport.h"
#include "monitor_window/CheckBrowserWindow.h"
#include "monitor_window/WebCheckLoader.h"

#include <QLabel>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;

// Makes the enum storable in a QVariant, which the ManuscriptStatus columns of the data tables
// depend on.
Q_DECLARE_METATYPE(quillory::ManuscriptStatus)

namespace {

// Same text as the fixture's default journal, so rows that use it expect the same window title as
// records added without a journal.
const QString journal = u"Journal of Tests"_s;

QUrl urlFor(const QString &name)
{
    return QUrl(u"https://journal.example/"_s + name);
}

// The status appears in the short text alone; the body carries no status words. For example,
// statusPage("Accepted") reports "Manuscript Status: Accepted". The reported address is the same
// for all records, so a result can't be matched to a record by it.
QVariant statusPage(const QString &statusText)
{
    return reportValue(u"Submission"_s, urlFor(u"page"_s).toString(), u"Manuscript overview"_s,
                       u"Manuscript Status: "_s + statusText);
}

// A monitor over the scripted driver, with pauses short enough for tests.
struct ScriptedMonitor : MonitorFixture
{
    // The lambda reads pendingDriver, a member that doesn't exist yet while the base is being
    // built. That works because the factory is called when a check starts, not during
    // construction. The exchange hands the driver over once; a second call would give the monitor
    // a null driver.
    ScriptedMonitor() : MonitorFixture([this] { return std::exchange(pendingDriver, nullptr); })
    {
        // The third value is the load timeout handed to the driver. The first two are the pauses
        // that the tests below stretch when they need time to step in between.
        monitor->setTiming({1ms, 1ms, 45s});
    }

    std::unique_ptr<ScriptedPageDriver> pendingDriver = std::make_unique<ScriptedPageDriver>();
    // Stays usable after the monitor has taken the driver over, but only while its owner lives:
    // once the monitor is reset, this pointer must not be followed. It is declared after
    // pendingDriver because members are initialized in that order.
    ScriptedPageDriver *driver = pendingDriver.get();
    // Holds the time still so that recorded check times can be compared exactly; adding a record
    // moves it on.
    FixedClock clock{utcMoment(2026, 12, 15, 10, 0)};
};

// The browser window is created on demand, so a null window counts as not visible.
bool isVisible(const StatusMonitor &monitor)
{
    return monitor.browserWindow() && monitor.browserWindow()->isVisible();
}

// Gives a null string while there is no label, which lets a test tell "no line yet" from a text
// without checking the pointer first.
QString statusLine(const StatusMonitor &monitor)
{
    return monitor.statusLabel() ? monitor.statusLabel()->text() : QString();
}

} // namespace

// Qt Test runs each slot as a test, and a slot ending in _data fills the rows for the slot of the
// same name. Each test builds its own fixture, so store, notices and driver start fresh. A failed
// QVERIFY or QCOMPARE returns from the slot at once, so cleanup has to sit in destructors or scope
// guards.
class TestStatusMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row gives one answer for Paper A's page and all that should follow from it. The page,
    // scriptError and loadError columns are alternatives: a load error is used first, then a
    // script error, then the page value.
    void outcome_data()
    {
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<QVariant>("page");       // the script's value; a string error if invalid
        QTest::addColumn<QString>("scriptError"); // or the script failed with this
        QTest::addColumn<QString>("loadError");   // or the load failed with this
        QTest::addColumn<QString>("message");
        QTest::addColumn<ManuscriptStatus>("status");
        // Compared only in rows that are interactive and do not continue. In a run that goes on,
        // the line soon speaks of the next record, so its text at that moment depends on timing.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("noticeTitle");
        QTest::addColumn<QString>("noticeBody");
        // False means that the run stays on Paper A and Paper B is not loaded.
        QTest::addColumn<bool>("continues");

        const auto under = ManuscriptStatus::underReview;
        const QString none;
        // These outcomes must leave the same record and notices whether or not a window is shown,
        // so both modes get the same rows.
        for (bool interactive : {false, true}) {
            const QByteArray mode = interactive ? "interactive" : "hidden";
            // The concatenation is wrapped in a QByteArray to have a constData() to pass. The test
            // library copies the tag, so the temporary needs to last only for the call.
            QTest::newRow(QByteArray(mode + ": status changed").constData())
                << interactive << statusPage(u"Accepted"_s) << none << none
                << u"Status changed automatically to Accepted."_s << ManuscriptStatus::accepted
                << u"Status changed: Under Review → Accepted"_s << u"Quillory status changed"_s
                << u"\"Paper A\" is now Accepted."_s << true;
            QTest::newRow(QByteArray(mode + ": same status").constData())
                << interactive << statusPage(u"Under review"_s) << none << none
                << u"Checked — still Under Review."_s << under << u"Checked: Under Review"_s << none
                << none << true;
            // Neither the title nor the body names a status and there is no password field. The
            // check still counts as done: its time and message are stored, the status is kept and
            // the run goes on.
            QTest::newRow(QByteArray(mode + ": unrecognised").constData())
                << interactive << reportValue(u"Home"_s, none, u"Hi"_s) << none << none
                << u"Checked, but Quillory could not recognize the status on this page."_s << under
                << u"Page checked, but the status was not recognized automatically."_s << none
                << none << true;
            // The empty page value is never used, because the load error makes the test script a
            // failing load instead.
            QTest::newRow(QByteArray(mode + ": load failed").constData())
                << interactive << QVariant() << none << u"Server refused."_s
                << u"Load failed: Server refused."_s << under << u"Load failed: Server refused."_s
                << none << none << true;
        }
        // The body names a status on purpose while the last argument reports a password field. The
        // rows that use it show that the password field wins: no status is taken from a sign-in
        // page.
        const QVariant signIn =
            reportValue(u"Welcome"_s, none, u"Status: Under review"_s, none, true);
        // Nobody is watching a hidden run, so the need to sign in is posted as a notice and the
        // run moves on to the next record.
        QTest::newRow("hidden: sign-in page, even naming a status")
            << false << signIn << none << none
            << u"Login required — open Check Status and sign in."_s << under << none
            << u"Quillory needs login"_s << u"Sign in again to check Paper A at Journal of Tests."_s
            << true;
        // The same page in a visible window posts no notice. The line tells the user what to do,
        // and the run waits on this record so that the sign-in page isn't replaced.
        QTest::newRow("interactive: sign-in page waits for the user")
            << true << signIn << none << none
            << u"Login required — open Check Status and sign in."_s << under
            << u"Login required. Sign in on this page, then click “Recheck Current Page”."_s << none
            << none << false;
        // There is no password field here and the body reads "Under review", so the address alone
        // marks the sign-in page. LOGIN is in capitals, which shows that letter case does not
        // matter.
        QTest::newRow("sign-in address")
            << false
            << reportValue(none, u"https://J.example/LOGIN?next=status"_s, u"Under review"_s)
            << none << none << u"Login required — open Check Status and sign in."_s << under << none
            << u"Quillory needs login"_s << u"Sign in again to check Paper A at Journal of Tests."_s
            << true;
        // An object without any of the expected fields is still a report, only an empty one, so it
        // ends as "not recognized" rather than as "could not read".
        QTest::newRow("empty report object")
            << false << QVariant(u"{}"_s) << none << none
            << u"Checked, but Quillory could not recognize the status on this page."_s << under
            << none << none << none << true;
        // Valid JSON, but not an object. The status name inside must not be picked up, and the
        // message is the one for an unreadable page.
        QTest::newRow("report is an array")
            << false << QVariant(u"[\"Accepted\"]"_s) << none << none
            << u"Could not read the journal page."_s << under << none << none << none << true;
        // The bare word would be a status if it were searched as text. It has to fail as JSON
        // instead, so the status stays Under Review.
        QTest::newRow("report is not JSON")
            << true << QVariant(u"Accepted"_s) << none << none
            << u"Could not read the journal page."_s << under
            << u"Could not read the journal page."_s << none << none << true;
        // The engine's own text is passed on behind "Could not read page: ", unlike the fixed
        // message for a report that can't be parsed.
        QTest::newRow("script failed")
            << true << QVariant() << u"Script stopped."_s << none
            << u"Could not read page: Script stopped."_s << under
            << u"Could not read page: Script stopped."_s << none << none << true;
    }

    // Paper A is checked first, then Paper B; what A's page leads to is recorded on A, shown
    // in the status line, notified, and the run goes on to B or waits on A.
    void outcome()
    {
        QFETCH(bool, interactive);
        QFETCH(QVariant, page);
        QFETCH(QString, scriptError);
        QFETCH(QString, loadError);
        QFETCH(QString, message);
        QFETCH(ManuscriptStatus, status);
        QFETCH(QString, noticeTitle);
        QFETCH(QString, noticeBody);
        QFETCH(bool, continues);

        ScriptedMonitor t;
        // B goes in first so that A, added last, leads the queue.
        const QUuid b = t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        if (!loadError.isEmpty())
            t.driver->setFailure(urlFor(u"a"_s), loadError);
        else if (!scriptError.isEmpty())
            t.driver->setPage(urlFor(u"a"_s), Error{scriptError});
        else
            t.driver->setPage(urlFor(u"a"_s), page);
        // B's page repeats the status B already has. It therefore adds no notice, and the count of
        // notices below speaks for A alone even if B has been checked by then.
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Under review"_s));
        // Taken after both records are added, because each add moves the clock. From here on it
        // stands still, so the monitor must stamp exactly this time.
        const QDateTime checkTime = Clock::now();

        int completions = 0;
        t.monitor->checkAll(*t.store, interactive, [&] { ++completions; });
        QTRY_VERIFY(t.record(a).lastWebCheckMessage.has_value());

        // All reads through this reference come before the event loop turns again, so the run
        // can't alter the record between them.
        const Manuscript &checked = t.record(a);
        QCOMPARE(*checked.lastWebCheckMessage, message);
        QCOMPARE(checked.lastWebCheck, checkTime);
        QCOMPARE(checked.currentStatus, status);
        // A new record starts with one history entry. A detected change adds a second with the
        // check time and a note, and Accepted, being a decision, also sets the decision date. An
        // unchanged status adds no entry.
        if (status != ManuscriptStatus::underReview) {
            QCOMPARE(checked.history.size(), 2);
            QCOMPARE(checked.history.last().status, status);
            QCOMPARE(checked.history.last().date, checkTime);
            QCOMPARE(checked.history.last().note, u"Automatically detected from journal website"_s);
            QCOMPARE(checked.decisionDate, std::optional<QDateTime>(checkTime));
        } else {
            QCOMPARE(checked.history.size(), 1);
        }

        const QList<NotificationRequest> posted = t.notices.deliveredRequests();
        // An empty title in the row stands for "no notice".
        QCOMPARE(posted.size(), noticeTitle.isEmpty() ? 0 : 1);
        if (!noticeTitle.isEmpty()) {
            QCOMPARE(posted.front().title, noticeTitle);
            QCOMPARE(posted.front().body, noticeBody);
        }

        if (continues) {
            QTRY_VERIFY(t.record(b).lastWebCheckMessage.has_value());
            QCOMPARE(t.driver->loads().size(), 2);
        } else {
            // Long compared with the 1 ms pauses, so a run that wrongly went on would have loaded
            // B by now and made the count 2.
            QTest::qWait(30);
            QCOMPARE(t.driver->loads().size(), 1);
            QCOMPARE(t.monitor->current()->id, a);
        }
        if (interactive)
            QCOMPARE(statusLine(*t.monitor).isEmpty(), false);
        if (interactive && !continues)
            QTEST(statusLine(*t.monitor), "line");
        // A visible run leaves its window open for the user and does not report completion, even
        // after its last record. A hidden run reports it once, when B is done too.
        if (interactive) {
            QTest::qWait(20);
            QCOMPARE(completions, 0);
        } else {
            QTRY_COMPARE(completions, 1);
        }
    }

    void statusLine_showsTheOutcomeOfTheLastRecord()
    {
        // With a single record nothing follows to overwrite the line, so the text of a changed
        // status can be compared in an interactive run that has no sign-in page.
        ScriptedMonitor t;
        t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Accepted"_s));
        t.monitor->checkAll(*t.store, true);
        QTRY_COMPARE(statusLine(*t.monitor), u"Status changed: Under Review → Accepted"_s);
    }

    void checkAll_queuesActiveLinkedEnabledRecordsInStoreOrder()
    {
        ScriptedMonitor t;
        // Whitespace alone counts as no link, so this record is left out of the queue.
        t.add(u"no link"_s, u"  \n"_s);
        t.add(u"accepted"_s, u"j.example/accepted"_s, ManuscriptStatus::accepted);
        t.add(u"draft"_s, u"j.example/draft"_s, ManuscriptStatus::draft);
        const QUuid off = t.add(u"switched off"_s, u"j.example/off"_s);
        // Switching off needs an explicit false. The record added last leaves the setting unset
        // and is still checked.
        Manuscript m = t.record(off);
        m.autoCheckEnabled = false;
        t.store->update(m);
        const QUuid on = t.add(u"switched on"_s, u"j.example/on"_s);
        m = t.record(on);
        m.autoCheckEnabled = true;
        t.store->update(m);
        t.add(u"unset"_s, u"  j.example/unset "_s, ManuscriptStatus::submitted);
        // Only the two records that should be checked get pages; the list of loads below would
        // show any other record that slipped into the queue.
        for (const QString &name : {u"unset"_s, u"on"_s}) {
            t.driver->setPage(QUrl(u"https://j.example/"_s + name), statusPage(u"Submitted"_s));
        }

        int completions = 0;
        // The first record is taken off the queue and started before checkAll returns. Of two
        // records to check, one is therefore left in the queue on the next line, before the event
        // loop has turned.
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QCOMPARE(t.monitor->queue().size(), 1); // the first has started already
        QTRY_COMPARE(completions, 1);
        // "switched on" was changed after it was added, so it is stamped later and leads.
        QCOMPARE(t.driver->loads(), (QList<QUrl>{QUrl(u"https://j.example/on"_s),
                                                 QUrl(u"https://j.example/unset"_s)}));
        // A finished hidden run lets go of its last record and has never made a browser window.
        QVERIFY(!t.monitor->current());
        QVERIFY(!t.monitor->browserWindow());
        QCOMPARE(t.driver->lastTimeout(), 45s);
    }

    void checkAll_nothingToCheck_data()
    {
        QTest::addColumn<bool>("interactive");
        QTest::newRow("hidden: no alert") << false;
        QTest::newRow("interactive: alert") << true;
    }

    void checkAll_nothingToCheck()
    {
        QFETCH(bool, interactive);
        ScriptedMonitor t;
        t.add(u"accepted"_s, u"j.example/x"_s, ManuscriptStatus::accepted);
        // The answer has to be scripted before the call, because the alert is shown and answered
        // inside checkAll. The hidden row scripts none, as it must not show one.
        if (interactive)
            t.platform.alerts.pressNext(u"OK"_s);
        int completions = 0;
        t.monitor->checkAll(*t.store, interactive, [&] { ++completions; });
        // An empty run completes at once in both modes, without a turn of the event loop. This
        // differs from an interactive run that has records, which does not report completion.
        QCOMPARE(completions, 1);
        QCOMPARE(t.platform.alerts.shown().size(), interactive ? 1 : 0);
        if (interactive) {
            const ShownAlert &alert = t.platform.alerts.shown().front();
            QCOMPARE(alert.title, u"Nothing to check"_s);
            QCOMPARE(alert.message, u"No active manuscripts with a journal URL are "
                                    "enabled for automatic checking."_s);
            QCOMPARE(alert.buttons, QStringList{u"OK"_s});
        }
        QVERIFY(t.driver->loads().isEmpty());
        // Even the interactive row leaves no window behind, since nothing was there to show in it.
        QVERIFY(!t.monitor->browserWindow());
    }

    // Beside the program first (a build tree), then the installed library folder next to the
    // program's own folder; nothing else is ever looked in.
    void webChecker_isLookedForBesideTheProgramThenInItsLibraryFolder()
    {
        const QDir programFolder(QCoreApplication::applicationDirPath());
        const QStringList folders = WebCheckLoader::searchFolders();
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders[0], programFolder.path());
        // The middle of the path is left open because the library folder's name varies between
        // systems. With the program in /usr/bin, both /usr/lib/quillory/plugins and
        // /usr/lib64/quillory/plugins pass.
        QVERIFY2(folders[1].endsWith(u"/quillory/plugins"_s) && folders[1].contains(u"/lib"_s),
                 qPrintable(folders[1]));
        QVERIFY(QDir::isAbsolutePath(folders[1]));
        // cleanPath resolves the "..", so /usr/bin/.. becomes /usr and can be compared as a
        // prefix. The library folder must lie under the same root as the program's folder.
        QVERIFY(folders[1].startsWith(QDir::cleanPath(programFolder.filePath(u".."_s))));
        QCOMPARE(WebCheckLoader::fileName(), u"quillory_webcheck.so"_s);
    }

    // A null pluginFile means that no file is written at all, which differs from an empty file.
    // The other rows put a file of the right name in place that can't be loaded as a library.
    void missingWebChecker_alertsAndEndsTheRun_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QByteArray>("pluginFile");
        QTest::newRow("hidden run, no plugin") << u"hidden"_s << QByteArray();
        QTest::newRow("interactive run, no plugin") << u"interactive"_s << QByteArray();
        QTest::newRow("one record, no plugin") << u"one"_s << QByteArray();
        QTest::newRow("hidden run, broken plugin") << u"hidden"_s << QByteArray("not a library");
        // Only the four bytes that open an ELF library, with nothing behind them. The literal is
        // split because E is a hex digit: in one piece, \x7fE would be read as a single escape.
        QTest::newRow("one record, broken plugin") << u"one"_s
                                                   << QByteArray("\x7f"
                                                                 "ELF");
    }

    // Without the plugin (or with a damaged one) a check says so, records nothing, and a
    // run still ends, so a daily check quits.
    void missingWebChecker_alertsAndEndsTheRun()
    {
        QFETCH(QString, run);
        QFETCH(QByteArray, pluginFile);
        // An empty factory leaves the monitor without a scripted driver, so it has to turn to
        // WebCheckLoader for one.
        MonitorFixture t({});
        const QString plugins = t.data.path() + u"/plugins"_s;
        QVERIFY(QDir().mkpath(plugins));
        if (!pluginFile.isNull())
            QVERIFY(writeAll(plugins + u'/' + WebCheckLoader::fileName(), pluginFile));
        // The second folder does not exist, so the search also has to get past a missing folder.
        WebCheckLoader::setSearchFoldersForTesting({plugins, t.data.path() + u"/none"_s});
        // Without this, running the tests as root would bring up the refusal for root instead of
        // the loading failure tested here.
        WebCheckLoader::setRunsAsRootForTesting(false);
        // Both settings are static and outlive the fixture. The guard also runs when a check below
        // fails and returns early, so later tests don't inherit them.
        const auto restore = qScopeGuard([] {
            WebCheckLoader::setSearchFoldersForTesting({});
            WebCheckLoader::setRunsAsRootForTesting(std::nullopt);
        });
        const QUuid id = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.platform.alerts.pressNext(u"OK"_s);
        int completions = 0;
        if (run == u"one"_s)
            t.monitor->checkOne(t.record(id), *t.store);
        else
            t.monitor->checkAll(*t.store, run == u"interactive"_s, [&] { ++completions; });

        // checkOne takes no completion callback, so the count stays 0 for it. For checkAll the run
        // ends before the call returns, in the interactive row as well.
        QCOMPARE(completions, run == u"one"_s ? 0 : 1);
        QCOMPARE(t.platform.alerts.shown().size(), 1);
        const ShownAlert &alert = t.platform.alerts.shown().front();
        QCOMPARE(alert.title, u"Status checks are not available"_s);
        QVERIFY2(alert.message.startsWith(u"Quillory could not load its web page checker"_s),
                 qPrintable(alert.message));
        // With no plugin found, the alert has to name the file that was looked for. For a damaged
        // plugin this test asks only for the opening sentence.
        if (pluginFile.isNull())
            QVERIFY(alert.message.contains(WebCheckLoader::fileName()));
        QVERIFY(!t.monitor->webView());
        QVERIFY(!t.monitor->current());
        QVERIFY(t.monitor->queue().isEmpty());
        QVERIFY(!t.monitor->browserWindow());
        // A check that could not run leaves no check time, so the record doesn't look as if it had
        // been checked.
        QCOMPARE(t.record(id).lastWebCheck, std::nullopt);
    }

    // A run is refused only when the user is root and the engine's sandbox is still on. The rows
    // go through the ways of switching the sandbox off and through near misses that must not
    // count.
    void engineRefusal_asRootWithItsSandbox_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("refused");
        const QStringList none;
        QTest::newRow("own user") << false << none << none << false;
        QTest::newRow("root") << true << none << none << true;
        QTest::newRow("root, sandbox off by variable")
            << true << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX=1"_s} << none << false;
        // The variable's value matters, not just its presence: 0 leaves the sandbox on, so root is
        // still refused.
        QTest::newRow("root, variable set to 0")
            << true << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX=0"_s} << none << true;
        // The flag is found among others in the list, here as the second of two.
        QTest::newRow("root, engine flags")
            << true << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--a --no-sandbox"_s} << none
            << false;
        // The flag has to match as a whole word. "--no-sandboxes" merely begins with it and does
        // not lift the refusal.
        QTest::newRow("root, other engine flags")
            << true << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--no-sandboxes"_s} << none << true;
        QTest::newRow("root, program argument")
            << true << none << QStringList{u"quillory"_s, u"--no-sandbox"_s} << false;
    }

    void engineRefusal_asRootWithItsSandbox()
    {
        QFETCH(bool, root);
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(bool, refused);
        QProcessEnvironment values;
        // Splits at the first "=" only: section 0 to 0 is the name, and section 1 onwards is the
        // whole rest, so a value could itself contain "=".
        for (const QString &pair : environment)
            values.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        // User, environment and arguments are all passed in, so the root cases can be tested by
        // any user and without touching the real environment.
        const std::optional<QString> refusal =
            WebCheckLoader::engineRefusal(root, values, arguments);
        QCOMPARE(refusal.has_value(), refused);
        if (refusal)
            QVERIFY2(refusal->contains(u"root"_s), qPrintable(*refusal));
    }

    // As root the engine would end the program at its first page: the check says why it can't
    // run before anything of the engine is loaded, and the program goes on.
    void checkAsRoot_alertsBeforeLoadingTheEngine()
    {
        MonitorFixture t({});
        const QString plugins = t.data.path() + u"/plugins"_s;
        QVERIFY(QDir().mkpath(plugins));
        // Were it loaded, this file would give another message.
        QVERIFY(writeAll(plugins + u'/' + WebCheckLoader::fileName(), "not a library"));
        WebCheckLoader::setSearchFoldersForTesting({plugins});
        WebCheckLoader::setRunsAsRootForTesting(true);
        // Either variable, if set where the tests run, could switch the sandbox off and with it
        // the refusal this test waits for.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        const auto restore = qScopeGuard([] {
            WebCheckLoader::setSearchFoldersForTesting({});
            WebCheckLoader::setRunsAsRootForTesting(std::nullopt);
        });
        const QUuid id = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.platform.alerts.pressNext(u"OK"_s);
        t.monitor->checkOne(t.record(id), *t.store);
        QCOMPARE(t.platform.alerts.shown().size(), 1);
        const ShownAlert &alert = t.platform.alerts.shown().front();
        QCOMPARE(alert.title, u"Status checks are not available"_s);
        // Tells this alert from the one for a damaged plugin, which has the same title. Had the
        // file been tried first, the text would be about loading it.
        QVERIFY2(alert.message.contains(u"(root)"_s), qPrintable(alert.message));
        QVERIFY(!t.monitor->webView());
        QVERIFY(!t.monitor->browserWindow());
        QCOMPARE(t.record(id).lastWebCheck, std::nullopt);
    }

    // A checker that makes no page ends the run with an alert; the program goes on.
    void checkerWithoutAPage_alertsAndEndsTheRun()
    {
        // The factory exists but returns null, which is a different path from the empty factory
        // used in the plugin tests. It must end the same way: one alert, an empty queue and
        // nothing recorded.
        MonitorFixture t([] { return std::unique_ptr<PageDriver>(); });
        const QUuid id = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.platform.alerts.pressNext(u"OK"_s);
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QCOMPARE(completions, 1);
        QCOMPARE(t.platform.alerts.shown().size(), 1);
        QCOMPARE(t.platform.alerts.shown().front().title, u"Status checks are not available"_s);
        QVERIFY(!t.monitor->webView());
        QVERIFY(t.monitor->queue().isEmpty());
        QCOMPARE(t.record(id).lastWebCheck, std::nullopt);
    }

    void checkOne_withoutLink_showsAlertAndChangesNothing()
    {
        // The item is never added to the store. checkOne works from the record it is given and
        // turns it away for its blank link before any window or load.
        ScriptedMonitor t;
        Manuscript item;
        item.title = u"Unlinked"_s;
        item.journalURL = u"   "_s;
        t.platform.alerts.pressNext(u"OK"_s);
        t.monitor->checkOne(item, *t.store);
        QCOMPARE(t.platform.alerts.shown().size(), 1);
        QCOMPARE(t.platform.alerts.shown().front().title, u"No status link"_s);
        QCOMPARE(t.platform.alerts.shown().front().message,
                 u"Edit this manuscript and add the journal submission/status URL "
                 "first."_s);
        QVERIFY(!t.monitor->current());
        QVERIFY(!t.monitor->browserWindow());
        QVERIFY(t.driver->loads().isEmpty());
    }

    // The window title names the journal and falls back to the record's own title when the journal
    // is empty.
    void checkOne_inactiveRecordIsCheckedInTheBrowser_data()
    {
        QTest::addColumn<QString>("journalName");
        QTest::addColumn<QString>("windowTitle");
        QTest::newRow("journal") << journal << u"Quillory — Journal of Tests"_s;
        QTest::newRow("empty journal") << QString() << u"Quillory — Paper A"_s;
    }

    void checkOne_inactiveRecordIsCheckedInTheBrowser()
    {
        QFETCH(QString, journalName);
        ScriptedMonitor t;
        // checkAll would pass over a rejected record. checkOne doesn't filter by status, because
        // the user asked for this very record.
        const QUuid a =
            t.add(u"Paper A"_s, urlFor(u"a"_s).toString(), ManuscriptStatus::rejected, journalName);
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Rejected"_s));
        t.monitor->checkOne(t.record(a), *t.store);

        // The window, its title and the first status line are there as soon as checkOne returns,
        // before the page has answered.
        QVERIFY(isVisible(*t.monitor));
        QTEST(t.monitor->browserWindow()->windowTitle(), "windowTitle");
        QCOMPARE(statusLine(*t.monitor),
                 u"Checking Paper A… Sign in here if the journal asks you to."_s);
        QCOMPARE(t.monitor->browserWindow()->size(), QSize(1050, 760));
        // The page's view has to sit inside the browser window, or the user could not sign in on
        // it.
        QCOMPARE(t.driver->view()->window(), t.monitor->browserWindow());
        QTRY_COMPARE(statusLine(*t.monitor), u"Checked: Rejected"_s);
        QCOMPARE(*t.record(a).lastWebCheckMessage, u"Checked — still Rejected."_s);
        // The record stays current after its check, which is what a later recheck of the same page
        // works on.
        QCOMPARE(t.monitor->current()->id, a);
    }

    void hiddenRun_hostsThePageInTheHiddenWindow()
    {
        ScriptedMonitor t;
        t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.monitor->checkAll(*t.store, false);
        // The run has only been started here: no turn of the event loop has passed, so the
        // placement is checked while the first record is loading.
        QVERIFY(t.monitor->hiddenWindow());
        QCOMPARE(t.driver->view()->parentWidget(), t.monitor->hiddenWindow());
        QVERIFY(!t.monitor->hiddenWindow()->isVisible());
        // The window is never shown, and its position far off the screen is a second way of
        // keeping the page out of sight.
        QCOMPARE(t.monitor->hiddenWindow()->geometry(), QRect(-3000, -3000, 10, 10));
    }

    void hiddenRunOverThree_endsOnceAfterTheThird()
    {
        ScriptedMonitor t;
        QList<QUuid> ids;
        for (const QString &name : {u"x"_s, u"y"_s, u"z"_s}) {
            ids.append(t.add(name, urlFor(name).toString()));
            t.driver->setPage(urlFor(name), statusPage(u"Under review"_s));
        }
        int completions = 0;
        // Filled in inside the callback, because only there can it show that the third result was
        // stored before completion was reported. Looking afterwards would also pass if the order
        // were reversed.
        bool allRecordedAtCompletion = false;
        t.monitor->checkAll(*t.store, false, [&] {
            ++completions;
            allRecordedAtCompletion = std::all_of(ids.cbegin(), ids.cend(), [&](const QUuid &id) {
                return t.record(id).lastWebCheck.has_value();
            });
        });
        QTRY_COMPARE(completions, 1);
        // Waits past the short pauses to catch a second call of the callback, which QTRY_COMPARE
        // alone would miss because it stops at the first match.
        QTest::qWait(20);
        QCOMPARE(completions, 1);
        QVERIFY(allRecordedAtCompletion);
        QVERIFY(!t.monitor->current());
    }

    void interactiveRun_stopsOnItsLastRecordAndRecheckReadsAgain()
    {
        ScriptedMonitor t;
        t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Under review"_s));
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Under review"_s));
        int completions = 0;
        t.monitor->checkAll(*t.store, true, [&] { ++completions; });
        // One reading each for A and B. The wait that follows gives a wrongly finished run time to
        // report completion or close its window.
        QTRY_COMPARE(t.driver->scripts().size(), 2);
        QTest::qWait(20);
        QVERIFY(isVisible(*t.monitor));
        QCOMPARE(t.monitor->current()->title, u"Paper B"_s);
        QCOMPARE(completions, 0);

        // The page now shows a decision; the user asks for it to be read again.
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Major revision"_s));
        // A navigation on the current page is read without the button being pressed. It is the
        // third reading, and the click below makes the fourth.
        t.driver->navigate(urlFor(u"b"_s));
        QTRY_COMPARE(statusLine(*t.monitor), u"Status changed: Under Review → Major Revision"_s);
        t.monitor->browserWindow()->recheckButton()->click();
        QTRY_COMPARE(t.driver->scripts().size(), 4);
        // Paper A was finished earlier, so a later reading of B's page must not touch it.
        QCOMPARE(t.record(a).currentStatus, ManuscriptStatus::underReview);
        QCOMPARE(completions, 0);
        QVERIFY(t.monitor->current());

        // Done only hides the window; the monitor keeps its current record.
        t.monitor->browserWindow()->doneButton()->click();
        QVERIFY(!isVisible(*t.monitor));
        QVERIFY(t.monitor->current());
    }

    // A recheck compares with the status the first reading stored, not with the one the check
    // began with: the change is announced and entered in the history once.
    void recheck_readingTheRecordedStatusAgain_announcesNothing()
    {
        ScriptedMonitor t;
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Accepted"_s));
        QList<CheckOutcome> outcomes;
        // Collects the outcome of each recorded check, so the two readings can be compared in
        // order at the end.
        connect(t.monitor.get(), &StatusMonitor::checkRecorded, t.monitor.get(),
                [&](const Manuscript &, const QString &, std::optional<ManuscriptStatus>,
                    CheckOutcome outcome) { outcomes << outcome; });
        t.monitor->checkOne(t.record(a), *t.store);
        QTRY_COMPARE(outcomes.size(), 1);
        QCOMPARE(statusLine(*t.monitor), u"Status changed: Under Review → Accepted"_s);

        // The page still says Accepted, and so does the stored record by now. Compared with the
        // Under Review the check began with, this would wrongly count as a second change.
        t.monitor->browserWindow()->recheckButton()->click();
        QTRY_COMPARE(outcomes.size(), 2);
        QCOMPARE(statusLine(*t.monitor), u"Checked: Accepted"_s);
        QCOMPARE(*t.record(a).lastWebCheckMessage, u"Checked — still Accepted."_s);
        // The first entry and the detected change. The recheck updates the message but adds
        // neither an entry nor a notice.
        QCOMPARE(t.record(a).history.size(), 2);
        QCOMPARE(t.notices.deliveredRequests().size(), 1);
        QVERIFY(outcomes == (QList<CheckOutcome>{CheckOutcome::changed, CheckOutcome::unchanged}));
    }

    void statusSetByTheUserDuringTheCheck_isWhatThePageIsComparedWith_data()
    {
        QTest::addColumn<ManuscriptStatus>("setByUser");
        QTest::addColumn<QString>("pageShows");
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("notices");
        QTest::addColumn<int>("historySize"); // the first entry, the user's, the page's

        // The user's change already made the status Accepted, so the page brings nothing new: no
        // notice, and two entries, the first one and the user's.
        QTest::newRow("the page shows what the user set")
            << ManuscriptStatus::accepted << u"Accepted"_s << ManuscriptStatus::accepted
            << u"Checked — still Accepted."_s << u"Checked: Accepted"_s << 0 << 2;
        // The page differs from the Rejected the user set, although it equals the status at the
        // start. That is a change: one notice, and a third entry after the first one and the
        // user's.
        QTest::newRow("the page shows the status the check began with")
            << ManuscriptStatus::rejected << u"Under review"_s << ManuscriptStatus::underReview
            << u"Status changed automatically to Under Review."_s
            << u"Status changed: Rejected → Under Review"_s << 1 << 3;
    }

    void statusSetByTheUserDuringTheCheck_isWhatThePageIsComparedWith()
    {
        QFETCH(ManuscriptStatus, setByUser);
        QFETCH(QString, pageShows);
        QFETCH(int, notices);
        ScriptedMonitor t;
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        // The silent page keeps the check open for as long as the test needs. After the user's
        // change the page gets its text, and navigate() makes the monitor read it.
        t.driver->setSilent(urlFor(u"a"_s));
        t.monitor->checkOne(t.record(a), *t.store);
        t.store->changeStatus(a, setByUser, Clock::now(), QString());
        t.driver->setPage(urlFor(u"a"_s), statusPage(pageShows));
        t.driver->navigate(urlFor(u"a"_s));
        QTRY_VERIFY(t.record(a).lastWebCheckMessage.has_value());

        QTEST(t.record(a).currentStatus, "status");
        QTEST(*t.record(a).lastWebCheckMessage, "message");
        QTEST(statusLine(*t.monitor), "line");
        QTEST(int(t.record(a).history.size()), "historySize");
        QCOMPARE(t.notices.deliveredRequests().size(), notices);
    }

    // Nothing is recorded or announced for a record the user deleted while its page loaded.
    void recordDeletedDuringItsCheck_isLeftOutAndTheRunGoesOn()
    {
        ScriptedMonitor t;
        const QUuid b = t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.driver->setSilent(urlFor(u"a"_s));
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Rejected"_s));
        QList<QUuid> recorded;
        // Takes only the first of the signal's arguments, which Qt allows, and notes which records
        // were reported.
        connect(t.monitor.get(), &StatusMonitor::checkRecorded, t.monitor.get(),
                [&](const Manuscript &item) { recorded << item.id; });
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        // A is already loading when it is removed. Its page then answers Accepted, which would be
        // recorded and announced if the monitor did not look for the record in the store first.
        t.store->remove(a);
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Accepted"_s));
        t.driver->navigate(urlFor(u"a"_s));
        QTRY_COMPARE(completions, 1);

        QVERIFY(!t.store->find(a));
        QCOMPARE(recorded, QList<QUuid>{b});
        // The single notice belongs to B, which also shows that the run went on after dropping A.
        QCOMPARE(t.notices.deliveredRequests().size(), 1);
        QCOMPARE(t.notices.deliveredRequests().front().body, u"\"Paper B\" is now Rejected."_s);
    }

    void signInDuringInteractiveRun_recheckAfterSigningInGoesOn()
    {
        ScriptedMonitor t;
        const QUuid b = t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        // Only the password field matters here; title, address and short text are empty.
        t.driver->setPage(urlFor(u"a"_s), reportValue({}, {}, u"Sign in"_s, {}, true));
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Under review"_s));
        t.monitor->checkAll(*t.store, true);
        QTRY_VERIFY(t.record(a).lastWebCheckMessage.has_value());
        QTest::qWait(20);
        // The run is held on A: B has not been loaded, and the user is told in the window rather
        // than by a notice.
        QCOMPARE(t.driver->loads().size(), 1);
        QVERIFY(t.notices.deliveredRequests().isEmpty());

        // Signed in: the same address now shows the status.
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Minor revision"_s));
        // Reads the page already shown instead of loading it again, which would throw away where
        // the user got to after signing in. Once a status is found, the waiting run moves on to B.
        t.monitor->recheckCurrent();
        QTRY_VERIFY(t.record(b).lastWebCheckMessage.has_value());
        QCOMPARE(t.record(a).currentStatus, ManuscriptStatus::minorRevision);
        // One load for A and one for B; the recheck added none.
        QCOMPARE(t.driver->loads().size(), 2);
    }

    void doneDuringInteractiveRun_hidesUntilTheNextRecordStarts()
    {
        ScriptedMonitor t;
        t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        // Keeps the run on A, so the window can be closed while a check is still under way.
        t.driver->setSilent(urlFor(u"a"_s));
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Under review"_s));
        t.monitor->checkAll(*t.store, true);
        QVERIFY(isVisible(*t.monitor));
        // Hides the window but does not stop the run. When A's page answers below, B is loaded and
        // brings the window back.
        t.monitor->closeBrowser();
        QVERIFY(!isVisible(*t.monitor));

        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Under review"_s));
        t.driver->navigate(urlFor(u"a"_s));
        QTRY_COMPARE(t.driver->loads().size(), 2);
        QVERIFY(isVisible(*t.monitor));
        QCOMPARE(t.monitor->browserWindow()->windowTitle(), u"Quillory — Journal of Tests"_s);
    }

    // A page that navigates again right after loading (a redirect) is read once, and the
    // queue skips no record.
    void pageNavigatingAgain_isReadOnceAndNoRecordIsSkipped()
    {
        ScriptedMonitor t;
        // The longer first pause lies between a page finishing and its reading. It leaves time for
        // the second navigation to arrive before anything has been read.
        t.monitor->setTiming({30ms, 1ms, 45s});
        const QUuid b = t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Accepted"_s));
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Rejected"_s));
        int completions = 0;
        bool redirected = false;
        connect(t.driver, &ScriptedPageDriver::navigationFinished, t.driver, [&] {
            // exchange returns the old value, so it is false the first time only. Without the
            // flag, the navigation started here would set off another one without end, and B's
            // page would be sent to A's address.
            if (!std::exchange(redirected, true))
                t.driver->navigate(urlFor(u"a"_s));
        });
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QTRY_COMPARE(completions, 1);
        // One reading for each record. Reading A twice would make it 3, and the extra result could
        // also push the queue on past B.
        QCOMPARE(t.driver->scripts().size(), 2);
        QCOMPARE(t.record(a).currentStatus, ManuscriptStatus::accepted);
        QCOMPARE(t.record(b).currentStatus, ManuscriptStatus::rejected);
        QCOMPARE(t.notices.deliveredRequests().size(), 2);
    }

    // A reading begun for one record and answered after the next record started belongs to
    // neither: it is dropped, and the next record is checked on its own page.
    void readingAnsweredAfterTheNextRecordStarted_isDropped()
    {
        ScriptedMonitor t;
        const QUuid c = t.add(u"Paper C"_s, urlFor(u"c"_s).toString());
        const QUuid b = t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        const QUuid a = t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        // A never finishes loading, so the reading of it is the one the test starts by hand.
        t.driver->setSilent(urlFor(u"a"_s));
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Accepted"_s));
        t.driver->setPage(urlFor(u"c"_s), statusPage(u"Rejected"_s));
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        // Both calls come before the event loop turns. The script is started on A, but its answer
        // arrives when B is already current, where it could be taken for B's.
        t.monitor->evaluateCurrentPage();
        t.monitor->startNext();
        QTRY_COMPARE(completions, 1);
        QVERIFY(!t.record(a).lastWebCheck);
        // B and C show different statuses, so a reading booked to the wrong record would appear in
        // these messages.
        QCOMPARE(*t.record(b).lastWebCheckMessage, u"Status changed automatically to Accepted."_s);
        QCOMPARE(*t.record(c).lastWebCheckMessage, u"Status changed automatically to Rejected."_s);
    }

    void storeReleasedDuringRun_runGoesOnWithoutRecording()
    {
        ScriptedMonitor t;
        t.add(u"Paper B"_s, urlFor(u"b"_s).toString());
        t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Accepted"_s));
        t.driver->setPage(urlFor(u"b"_s), statusPage(u"Rejected"_s));
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        // Destroyed while A is still loading. From here on the monitor has nowhere to record to
        // and must not use the pointer it was given.
        t.store.reset();
        QTRY_COMPARE(completions, 1);
        QCOMPARE(t.driver->loads().size(), 2);
        // Announcing a change does not depend on the store: both papers left Under Review, so both
        // are notified.
        QCOMPARE(t.notices.deliveredRequests().size(), 2);
    }

    void monitorGoneDuringRun_pendingWorkDoesNothing()
    {
        ScriptedMonitor t;
        // The second pause comes after a reading and before the run moves on. At 50 ms it is long
        // enough to destroy the monitor inside it.
        t.monitor->setTiming({1ms, 50ms, 45s});
        t.add(u"Paper A"_s, urlFor(u"a"_s).toString());
        t.driver->setPage(urlFor(u"a"_s), statusPage(u"Accepted"_s));
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QTRY_COMPARE(t.driver->scripts().size(), 1);
        // The driver goes with the monitor, so t.driver is not used after this. The wait of 80 ms
        // outlasts the 50 ms pause, so a timer left behind would have fired and raised the count.
        t.monitor.reset();
        QTest::qWait(80);
        QCOMPARE(completions, 0);
    }

    void statusChangesInQuickSuccession_haveIdentifiersOfTheirOwn()
    {
        ScriptedMonitor t;
        Manuscript item;
        item.title = u"Paper A"_s;
        // Same record, same status and a clock that stands still, so nothing but the digits at the
        // end can tell the two identifiers apart. Were they equal, a notification service could
        // take the second for a replacement of the first.
        t.monitor->notifyChange(item, ManuscriptStatus::accepted);
        t.monitor->notifyChange(item, ManuscriptStatus::accepted);
        t.monitor->notifyLoginRequired(item);
        const QList<NotificationRequest> posted = t.notices.deliveredRequests();
        QCOMPARE(posted.size(), 3);
        const QString id = uuidText(item.id);
        // The pattern is anchored at both ends: the kind of notice, the record's id, then two
        // groups of digits with a dot between them.
        const QRegularExpression change(u"^status-change-%1-\\d+\\.\\d+$"_s.arg(id));
        const QRegularExpression login(u"^login-required-%1-\\d+\\.\\d+$"_s.arg(id));
        QVERIFY2(change.match(posted[0].identifier).hasMatch(), qPrintable(posted[0].identifier));
        QVERIFY(change.match(posted[1].identifier).hasMatch());
        QVERIFY(posted[0].identifier != posted[1].identifier);
        QVERIFY2(login.match(posted[2].identifier).hasMatch(), qPrintable(posted[2].identifier));
    }
};

// Provides main() with an application object, which the real widgets in these tests need. The
// include below brings in the moc output, required because a Q_OBJECT class is defined in a source
// file rather than a header.
QTEST_MAIN(TestStatusMonitor)
#include "tst_status_monitor.moc"
