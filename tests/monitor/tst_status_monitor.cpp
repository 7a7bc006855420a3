#include "MonitorFixture.h"
#include "ScriptedPageDriver.h"
#include "monitor/CheckBrowserWindow.h"
#include "monitor/PageReport.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(quillory::ManuscriptStatus)

namespace {

const QString journal = QStringLiteral("Journal of Tests");

QUrl urlFor(const QString &name)
{
    return QUrl(QStringLiteral("https://journal.example/") + name);
}

QVariant statusPage(const QString &statusText)
{
    return reportValue(QStringLiteral("Submission"), urlFor(QStringLiteral("page")).toString(),
                       QStringLiteral("Manuscript overview"),
                       QStringLiteral("Manuscript Status: ") + statusText);
}

// A monitor over the scripted driver, with pauses short enough for tests.
struct ScriptedMonitor : MonitorFixture
{
    ScriptedMonitor() : MonitorFixture([this] { return std::exchange(pendingDriver, nullptr); })
    {
        monitor->setTiming({1ms, 1ms, 45s});
    }

    std::unique_ptr<ScriptedPageDriver> pendingDriver = std::make_unique<ScriptedPageDriver>();
    ScriptedPageDriver *driver = pendingDriver.get();
    FixedClock clock{utcMoment(2026, 12, 15, 10, 0)};
};

bool isVisible(const StatusMonitor &monitor)
{
    return monitor.browserWindow() && monitor.browserWindow()->isVisible();
}

QString statusLine(const StatusMonitor &monitor)
{
    return monitor.statusLabel() ? monitor.statusLabel()->text() : QString();
}

} // namespace

class TestStatusMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outcome_data()
    {
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<QVariant>("page");       // the script's value; a string error if invalid
        QTest::addColumn<QString>("scriptError"); // or the script failed with this
        QTest::addColumn<QString>("loadError");   // or the load failed with this
        QTest::addColumn<QString>("message");
        QTest::addColumn<ManuscriptStatus>("status");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("noticeTitle");
        QTest::addColumn<QString>("noticeBody");
        QTest::addColumn<bool>("continues");

        const auto under = ManuscriptStatus::underReview;
        const QString none;
        for (bool interactive : {false, true}) {
            const QByteArray mode = interactive ? "interactive" : "hidden";
            QTest::newRow(QByteArray(mode + ": status changed").constData())
                << interactive << statusPage(QStringLiteral("Accepted")) << none << none
                << QStringLiteral("Status changed automatically to Accepted.")
                << ManuscriptStatus::accepted
                << QStringLiteral("Status changed: Under Review → Accepted")
                << QStringLiteral("Quillory status changed")
                << QStringLiteral("\"Paper A\" is now Accepted.") << true;
            QTest::newRow(QByteArray(mode + ": same status").constData())
                << interactive << statusPage(QStringLiteral("Under review")) << none << none
                << QStringLiteral("Checked — still Under Review.") << under
                << QStringLiteral("Checked: Under Review") << none << none << true;
            QTest::newRow(QByteArray(mode + ": unrecognised").constData())
                << interactive << reportValue(QStringLiteral("Home"), none, QStringLiteral("Hi"))
                << none << none
                << QStringLiteral(
                       "Checked, but Quillory could not recognize the status on this page.")
                << under
                << QStringLiteral("Page checked, but the status was not recognized automatically.")
                << none << none << true;
            QTest::newRow(QByteArray(mode + ": load failed").constData())
                << interactive << QVariant() << none << QStringLiteral("Server refused.")
                << QStringLiteral("Load failed: Server refused.") << under
                << QStringLiteral("Load failed: Server refused.") << none << none << true;
        }
        const QVariant signIn = reportValue(QStringLiteral("Welcome"), none,
                                            QStringLiteral("Status: Under review"), none, true);
        QTest::newRow("hidden: sign-in page, even naming a status")
            << false << signIn << none << none
            << QStringLiteral("Login required — open Check Status and sign in.") << under << none
            << QStringLiteral("Quillory needs login")
            << QStringLiteral("Sign in again to check Paper A at Journal of Tests.") << true;
        QTest::newRow("interactive: sign-in page waits for the user")
            << true << signIn << none << none
            << QStringLiteral("Login required — open Check Status and sign in.") << under
            << QStringLiteral(
                   "Login required. Sign in on this page, then click “Recheck Current Page”.")
            << none << none << false;
        QTest::newRow("sign-in address")
            << false
            << reportValue(none, QStringLiteral("https://J.example/LOGIN?next=status"),
                           QStringLiteral("Under review"))
            << none << none << QStringLiteral("Login required — open Check Status and sign in.")
            << under << none << QStringLiteral("Quillory needs login")
            << QStringLiteral("Sign in again to check Paper A at Journal of Tests.") << true;
        QTest::newRow("empty report object")
            << false << QVariant(QStringLiteral("{}")) << none << none
            << QStringLiteral("Checked, but Quillory could not recognize the status on this page.")
            << under << none << none << none << true;
        QTest::newRow("report is an array")
            << false << QVariant(QStringLiteral("[\"Accepted\"]")) << none << none
            << QStringLiteral("Could not read the journal page.") << under << none << none << none
            << true;
        QTest::newRow("report is not JSON")
            << true << QVariant(QStringLiteral("Accepted")) << none << none
            << QStringLiteral("Could not read the journal page.") << under
            << QStringLiteral("Could not read the journal page.") << none << none << true;
        QTest::newRow("script failed")
            << true << QVariant() << QStringLiteral("Script stopped.") << none
            << QStringLiteral("Could not read page: Script stopped.") << under
            << QStringLiteral("Could not read page: Script stopped.") << none << none << true;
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
        const QUuid b = t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        if (!loadError.isEmpty())
            t.driver->setFailure(urlFor(QStringLiteral("a")), loadError);
        else if (!scriptError.isEmpty())
            t.driver->setPage(urlFor(QStringLiteral("a")), Error{scriptError});
        else
            t.driver->setPage(urlFor(QStringLiteral("a")), page);
        t.driver->setPage(urlFor(QStringLiteral("b")), statusPage(QStringLiteral("Under review")));
        const QDateTime checkTime = Clock::now();

        int completions = 0;
        t.monitor->checkAll(*t.store, interactive, [&] { ++completions; });
        QTRY_VERIFY(t.record(a).lastWebCheckMessage.has_value());

        const Manuscript &checked = t.record(a);
        QCOMPARE(*checked.lastWebCheckMessage, message);
        QCOMPARE(checked.lastWebCheck, checkTime);
        QCOMPARE(checked.currentStatus, status);
        if (status != ManuscriptStatus::underReview) {
            QCOMPARE(checked.history.size(), 2);
            QCOMPARE(checked.history.last().status, status);
            QCOMPARE(checked.history.last().date, checkTime);
            QCOMPARE(checked.history.last().note,
                     QStringLiteral("Automatically detected from journal website"));
            QCOMPARE(checked.decisionDate, std::optional<QDateTime>(checkTime));
        } else {
            QCOMPARE(checked.history.size(), 1);
        }

        const QList<NotificationRequest> posted = t.notices.deliveredRequests();
        QCOMPARE(posted.size(), noticeTitle.isEmpty() ? 0 : 1);
        if (!noticeTitle.isEmpty()) {
            QCOMPARE(posted.front().title, noticeTitle);
            QCOMPARE(posted.front().body, noticeBody);
        }

        if (continues) {
            QTRY_VERIFY(t.record(b).lastWebCheckMessage.has_value());
            QCOMPARE(t.driver->loads().size(), 2);
        } else {
            QTest::qWait(30);
            QCOMPARE(t.driver->loads().size(), 1);
            QCOMPARE(t.monitor->current()->id, a);
        }
        if (interactive)
            QCOMPARE(statusLine(*t.monitor).isEmpty(), false);
        if (interactive && !continues)
            QTEST(statusLine(*t.monitor), "line");
        if (interactive) {
            QTest::qWait(20);
            QCOMPARE(completions, 0);
        } else {
            QTRY_COMPARE(completions, 1);
        }
    }

    void statusLine_showsTheOutcomeOfTheLastRecord()
    {
        ScriptedMonitor t;
        t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Accepted")));
        t.monitor->checkAll(*t.store, true);
        QTRY_COMPARE(statusLine(*t.monitor),
                     QStringLiteral("Status changed: Under Review → Accepted"));
    }

    void checkAll_queuesActiveLinkedEnabledRecordsInStoreOrder()
    {
        ScriptedMonitor t;
        t.add(QStringLiteral("no link"), QStringLiteral("  \n"));
        t.add(QStringLiteral("accepted"), QStringLiteral("j.example/accepted"),
              ManuscriptStatus::accepted);
        t.add(QStringLiteral("draft"), QStringLiteral("j.example/draft"), ManuscriptStatus::draft);
        const QUuid off = t.add(QStringLiteral("switched off"), QStringLiteral("j.example/off"));
        Manuscript m = t.record(off);
        m.autoCheckEnabled = false;
        t.store->update(m);
        const QUuid on = t.add(QStringLiteral("switched on"), QStringLiteral("j.example/on"));
        m = t.record(on);
        m.autoCheckEnabled = true;
        t.store->update(m);
        t.add(QStringLiteral("unset"), QStringLiteral("  j.example/unset "),
              ManuscriptStatus::submitted);
        for (const QString &name : {QStringLiteral("unset"), QStringLiteral("on")}) {
            t.driver->setPage(QUrl(QStringLiteral("https://j.example/") + name),
                              statusPage(QStringLiteral("Submitted")));
        }

        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QCOMPARE(t.monitor->queue().size(), 1); // the first has started already
        QTRY_COMPARE(completions, 1);
        QCOMPARE(t.driver->loads(), (QList<QUrl>{QUrl(QStringLiteral("https://j.example/unset")),
                                                 QUrl(QStringLiteral("https://j.example/on"))}));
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
        t.add(QStringLiteral("accepted"), QStringLiteral("j.example/x"),
              ManuscriptStatus::accepted);
        if (interactive)
            t.platform.alerts.pressNext(QStringLiteral("OK"));
        int completions = 0;
        t.monitor->checkAll(*t.store, interactive, [&] { ++completions; });
        QCOMPARE(completions, 1);
        QCOMPARE(t.platform.alerts.shown().size(), interactive ? 1 : 0);
        if (interactive) {
            const ShownAlert &alert = t.platform.alerts.shown().front();
            QCOMPARE(alert.title, QStringLiteral("Nothing to check"));
            QCOMPARE(alert.message, QStringLiteral("No active manuscripts with a journal URL are "
                                                   "enabled for automatic checking."));
            QCOMPARE(alert.buttons, QStringList{QStringLiteral("OK")});
        }
        QVERIFY(t.driver->loads().isEmpty());
        QVERIFY(!t.monitor->browserWindow());
    }

    void checkOne_withoutLink_showsAlertAndChangesNothing()
    {
        ScriptedMonitor t;
        Manuscript item;
        item.title = QStringLiteral("Unlinked");
        item.journalURL = QStringLiteral("   ");
        t.platform.alerts.pressNext(QStringLiteral("OK"));
        t.monitor->checkOne(item, *t.store);
        QCOMPARE(t.platform.alerts.shown().size(), 1);
        QCOMPARE(t.platform.alerts.shown().front().title, QStringLiteral("No status link"));
        QCOMPARE(t.platform.alerts.shown().front().message,
                 QStringLiteral("Edit this manuscript and add the journal submission/status URL "
                                "first."));
        QVERIFY(!t.monitor->current());
        QVERIFY(!t.monitor->browserWindow());
        QVERIFY(t.driver->loads().isEmpty());
    }

    void checkOne_inactiveRecordIsCheckedInTheBrowser_data()
    {
        QTest::addColumn<QString>("journalName");
        QTest::addColumn<QString>("windowTitle");
        QTest::newRow("journal") << journal << QStringLiteral("Quillory — Journal of Tests");
        QTest::newRow("empty journal") << QString() << QStringLiteral("Quillory — Paper A");
    }

    void checkOne_inactiveRecordIsCheckedInTheBrowser()
    {
        QFETCH(QString, journalName);
        ScriptedMonitor t;
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString(),
                              ManuscriptStatus::rejected, journalName);
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Rejected")));
        t.monitor->checkOne(t.record(a), *t.store);

        QVERIFY(isVisible(*t.monitor));
        QTEST(t.monitor->browserWindow()->windowTitle(), "windowTitle");
        QCOMPARE(statusLine(*t.monitor),
                 QStringLiteral("Checking Paper A… Sign in here if the journal asks you to."));
        QCOMPARE(t.monitor->browserWindow()->size(), QSize(1050, 760));
        QCOMPARE(t.driver->view()->window(), t.monitor->browserWindow());
        QTRY_COMPARE(statusLine(*t.monitor), QStringLiteral("Checked: Rejected"));
        QCOMPARE(*t.record(a).lastWebCheckMessage, QStringLiteral("Checked — still Rejected."));
        QCOMPARE(t.monitor->current()->id, a);
    }

    void hiddenRun_hostsThePageInTheHiddenWindow()
    {
        ScriptedMonitor t;
        t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.monitor->checkAll(*t.store, false);
        QVERIFY(t.monitor->hiddenWindow());
        QCOMPARE(t.driver->view()->parentWidget(), t.monitor->hiddenWindow());
        QVERIFY(!t.monitor->hiddenWindow()->isVisible());
        QCOMPARE(t.monitor->hiddenWindow()->geometry(), QRect(-3000, -3000, 10, 10));
    }

    void hiddenRunOverThree_endsOnceAfterTheThird()
    {
        ScriptedMonitor t;
        QList<QUuid> ids;
        for (const QString &name :
             {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}) {
            ids.append(t.add(name, urlFor(name).toString()));
            t.driver->setPage(urlFor(name), statusPage(QStringLiteral("Under review")));
        }
        int completions = 0;
        bool allRecordedAtCompletion = false;
        t.monitor->checkAll(*t.store, false, [&] {
            ++completions;
            allRecordedAtCompletion = std::all_of(ids.cbegin(), ids.cend(), [&](const QUuid &id) {
                return t.record(id).lastWebCheck.has_value();
            });
        });
        QTRY_COMPARE(completions, 1);
        QTest::qWait(20);
        QCOMPARE(completions, 1);
        QVERIFY(allRecordedAtCompletion);
        QVERIFY(!t.monitor->current());
    }

    void interactiveRun_stopsOnItsLastRecordAndRecheckReadsAgain()
    {
        ScriptedMonitor t;
        t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Under review")));
        t.driver->setPage(urlFor(QStringLiteral("b")), statusPage(QStringLiteral("Under review")));
        int completions = 0;
        t.monitor->checkAll(*t.store, true, [&] { ++completions; });
        QTRY_COMPARE(t.driver->scripts().size(), 2);
        QTest::qWait(20);
        QVERIFY(isVisible(*t.monitor));
        QCOMPARE(t.monitor->current()->title, QStringLiteral("Paper B"));
        QCOMPARE(completions, 0);

        // The page now shows a decision; the user asks for it to be read again.
        t.driver->setPage(urlFor(QStringLiteral("b")),
                          statusPage(QStringLiteral("Major revision")));
        t.driver->navigate(urlFor(QStringLiteral("b")));
        QTRY_COMPARE(statusLine(*t.monitor),
                     QStringLiteral("Status changed: Under Review → Major Revision"));
        t.monitor->browserWindow()->recheckButton()->click();
        QTRY_COMPARE(t.driver->scripts().size(), 4);
        QCOMPARE(t.record(a).currentStatus, ManuscriptStatus::underReview);
        QCOMPARE(completions, 0);
        QVERIFY(t.monitor->current());

        t.monitor->browserWindow()->doneButton()->click();
        QVERIFY(!isVisible(*t.monitor));
        QVERIFY(t.monitor->current());
    }

    // A recheck compares with the status the first reading stored, not with the one the check
    // began with: the change is announced and entered in the history once.
    void recheck_readingTheRecordedStatusAgain_announcesNothing()
    {
        ScriptedMonitor t;
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Accepted")));
        QList<CheckOutcome> outcomes;
        connect(t.monitor.get(), &StatusMonitor::checkRecorded, t.monitor.get(),
                [&](const Manuscript &, const QString &, std::optional<ManuscriptStatus>,
                    CheckOutcome outcome) { outcomes << outcome; });
        t.monitor->checkOne(t.record(a), *t.store);
        QTRY_COMPARE(outcomes.size(), 1);
        QCOMPARE(statusLine(*t.monitor), QStringLiteral("Status changed: Under Review → Accepted"));

        t.monitor->browserWindow()->recheckButton()->click();
        QTRY_COMPARE(outcomes.size(), 2);
        QCOMPARE(statusLine(*t.monitor), QStringLiteral("Checked: Accepted"));
        QCOMPARE(*t.record(a).lastWebCheckMessage, QStringLiteral("Checked — still Accepted."));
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

        QTest::newRow("the page shows what the user set")
            << ManuscriptStatus::accepted << QStringLiteral("Accepted")
            << ManuscriptStatus::accepted << QStringLiteral("Checked — still Accepted.")
            << QStringLiteral("Checked: Accepted") << 0 << 2;
        QTest::newRow("the page shows the status the check began with")
            << ManuscriptStatus::rejected << QStringLiteral("Under review")
            << ManuscriptStatus::underReview
            << QStringLiteral("Status changed automatically to Under Review.")
            << QStringLiteral("Status changed: Rejected → Under Review") << 1 << 3;
    }

    void statusSetByTheUserDuringTheCheck_isWhatThePageIsComparedWith()
    {
        QFETCH(ManuscriptStatus, setByUser);
        QFETCH(QString, pageShows);
        QFETCH(int, notices);
        ScriptedMonitor t;
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setSilent(urlFor(QStringLiteral("a")));
        t.monitor->checkOne(t.record(a), *t.store);
        t.store->changeStatus(a, setByUser, Clock::now(), QString());
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(pageShows));
        t.driver->navigate(urlFor(QStringLiteral("a")));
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
        const QUuid b = t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setSilent(urlFor(QStringLiteral("a")));
        t.driver->setPage(urlFor(QStringLiteral("b")), statusPage(QStringLiteral("Rejected")));
        QList<QUuid> recorded;
        connect(t.monitor.get(), &StatusMonitor::checkRecorded, t.monitor.get(),
                [&](const Manuscript &item) { recorded << item.id; });
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        t.store->remove(a);
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Accepted")));
        t.driver->navigate(urlFor(QStringLiteral("a")));
        QTRY_COMPARE(completions, 1);

        QVERIFY(!t.store->find(a));
        QCOMPARE(recorded, QList<QUuid>{b});
        QCOMPARE(t.notices.deliveredRequests().size(), 1);
        QCOMPARE(t.notices.deliveredRequests().front().body,
                 QStringLiteral("\"Paper B\" is now Rejected."));
    }

    void signInDuringInteractiveRun_recheckAfterSigningInGoesOn()
    {
        ScriptedMonitor t;
        const QUuid b = t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setPage(urlFor(QStringLiteral("a")),
                          reportValue({}, {}, QStringLiteral("Sign in"), {}, true));
        t.driver->setPage(urlFor(QStringLiteral("b")), statusPage(QStringLiteral("Under review")));
        t.monitor->checkAll(*t.store, true);
        QTRY_VERIFY(t.record(a).lastWebCheckMessage.has_value());
        QTest::qWait(20);
        QCOMPARE(t.driver->loads().size(), 1);
        QVERIFY(t.notices.deliveredRequests().isEmpty());

        // Signed in: the same address now shows the status.
        t.driver->setPage(urlFor(QStringLiteral("a")),
                          statusPage(QStringLiteral("Minor revision")));
        t.monitor->recheckCurrent();
        QTRY_VERIFY(t.record(b).lastWebCheckMessage.has_value());
        QCOMPARE(t.record(a).currentStatus, ManuscriptStatus::minorRevision);
        QCOMPARE(t.driver->loads().size(), 2);
    }

    void doneDuringInteractiveRun_hidesUntilTheNextRecordStarts()
    {
        ScriptedMonitor t;
        t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setSilent(urlFor(QStringLiteral("a")));
        t.driver->setPage(urlFor(QStringLiteral("b")), statusPage(QStringLiteral("Under review")));
        t.monitor->checkAll(*t.store, true);
        QVERIFY(isVisible(*t.monitor));
        t.monitor->closeBrowser();
        QVERIFY(!isVisible(*t.monitor));

        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Under review")));
        t.driver->navigate(urlFor(QStringLiteral("a")));
        QTRY_COMPARE(t.driver->loads().size(), 2);
        QVERIFY(isVisible(*t.monitor));
        QCOMPARE(t.monitor->browserWindow()->windowTitle(),
                 QStringLiteral("Quillory — Journal of Tests"));
    }

    // A page that navigates again right after loading (a redirect) is read once, and the
    // queue skips no record.
    void pageNavigatingAgain_isReadOnceAndNoRecordIsSkipped()
    {
        ScriptedMonitor t;
        t.monitor->setTiming({30ms, 1ms, 45s});
        const QUuid b = t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Accepted")));
        t.driver->setPage(urlFor(QStringLiteral("b")), statusPage(QStringLiteral("Rejected")));
        int completions = 0;
        bool redirected = false;
        connect(t.driver, &PageDriver::finished, t.driver, [&] {
            if (!std::exchange(redirected, true))
                t.driver->navigate(urlFor(QStringLiteral("a")));
        });
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QTRY_COMPARE(completions, 1);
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
        const QUuid c = t.add(QStringLiteral("Paper C"), urlFor(QStringLiteral("c")).toString());
        const QUuid b = t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setSilent(urlFor(QStringLiteral("a")));
        t.driver->setPage(urlFor(QStringLiteral("b")), statusPage(QStringLiteral("Accepted")));
        t.driver->setPage(urlFor(QStringLiteral("c")), statusPage(QStringLiteral("Rejected")));
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        t.monitor->evaluateCurrentPage();
        t.monitor->startNext();
        QTRY_COMPARE(completions, 1);
        QVERIFY(!t.record(a).lastWebCheck);
        QCOMPARE(*t.record(b).lastWebCheckMessage,
                 QStringLiteral("Status changed automatically to Accepted."));
        QCOMPARE(*t.record(c).lastWebCheckMessage,
                 QStringLiteral("Status changed automatically to Rejected."));
    }

    void storeReleasedDuringRun_runGoesOnWithoutRecording()
    {
        ScriptedMonitor t;
        t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Accepted")));
        t.driver->setPage(urlFor(QStringLiteral("b")), statusPage(QStringLiteral("Rejected")));
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        t.store.reset();
        QTRY_COMPARE(completions, 1);
        QCOMPARE(t.driver->loads().size(), 2);
        QCOMPARE(t.notices.deliveredRequests().size(), 2);
    }

    void monitorGoneDuringRun_pendingWorkDoesNothing()
    {
        ScriptedMonitor t;
        t.monitor->setTiming({1ms, 50ms, 45s});
        t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Accepted")));
        int completions = 0;
        t.monitor->checkAll(*t.store, false, [&] { ++completions; });
        QTRY_COMPARE(t.driver->scripts().size(), 1);
        t.monitor.reset();
        QTest::qWait(80);
        QCOMPARE(completions, 0);
    }

    void statusChangesInQuickSuccession_haveIdentifiersOfTheirOwn()
    {
        ScriptedMonitor t;
        Manuscript item;
        item.title = QStringLiteral("Paper A");
        t.monitor->notifyChange(item, ManuscriptStatus::accepted);
        t.monitor->notifyChange(item, ManuscriptStatus::accepted);
        t.monitor->notifyLoginRequired(item);
        const QList<NotificationRequest> posted = t.notices.deliveredRequests();
        QCOMPARE(posted.size(), 3);
        const QString id = uuidText(item.id);
        const QRegularExpression change(QStringLiteral("^status-change-%1-\\d+\\.\\d+$").arg(id));
        const QRegularExpression login(QStringLiteral("^login-required-%1-\\d+\\.\\d+$").arg(id));
        QVERIFY2(change.match(posted[0].identifier).hasMatch(), qPrintable(posted[0].identifier));
        QVERIFY(change.match(posted[1].identifier).hasMatch());
        QVERIFY(posted[0].identifier != posted[1].identifier);
        QVERIFY2(login.match(posted[2].identifier).hasMatch(), qPrintable(posted[2].identifier));
    }
};

QTEST_MAIN(TestStatusMonitor)
#include "tst_status_monitor.moc"
