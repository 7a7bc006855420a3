#include "monitor/CheckBrowserWindow.h"
#include "monitor/MonitorFixture.h"
#include "monitor/ScriptedPageDriver.h"
#include "windows/MainViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace std::chrono_literals;

namespace {

QUrl urlFor(const QString &name)
{
    return QUrl(QStringLiteral("https://journal.example/") + name);
}

QVariant statusPage(const QString &statusText)
{
    return reportValue(QStringLiteral("Submission"), QString(), QString(),
                       QStringLiteral("Status: ") + statusText);
}

// The main window over a store and a monitor that checks scripted pages.
struct Bench : MonitorFixture
{
    Bench() : MonitorFixture([this] { return std::exchange(pendingDriver, nullptr); })
    {
        monitor->setTiming({1ms, 1ms, 45s});
    }

    void open()
    {
        controller = std::make_unique<MainViewController>(*store);
        controller->setStatusMonitor(monitor.get());
        controller->loadView();
        controller->show();
    }

    void select(const QString &title)
    {
        for (int row = 0; row < controller->filtered().size(); ++row) {
            if (controller->filtered().at(row).title == title)
                controller->table()->selectRow(row);
        }
    }

    QPushButton *checkButton() const
    {
        return controller->commandButton(QStringLiteral("Check Status"));
    }

    std::unique_ptr<ScriptedPageDriver> pendingDriver = std::make_unique<ScriptedPageDriver>();
    ScriptedPageDriver *driver = pendingDriver.get();
    FixedClock clock{utcMoment(2026, 12, 15, 10, 0)};
    std::unique_ptr<MainViewController> controller;
};

} // namespace

class TestStatusChecksWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkStatus_withoutSelection_asksForOne()
    {
        Bench t;
        t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString());
        t.open();
        t.platform.alerts.pressNext(QStringLiteral("OK"));
        t.checkButton()->click();
        QCOMPARE(t.platform.alerts.shown().size(), 1);
        QCOMPARE(t.platform.alerts.shown().front().title, QStringLiteral("Select a manuscript"));
        QCOMPARE(t.platform.alerts.shown().front().message,
                 QStringLiteral("Please select a paper first."));
        QVERIFY(t.driver->loads().isEmpty());
    }

    void checkStatus_checksTheSelectedRecordInTheBrowser()
    {
        Bench t;
        t.add(QStringLiteral("Paper B"), urlFor(QStringLiteral("b")).toString());
        const QUuid a = t.add(QStringLiteral("Paper A"), urlFor(QStringLiteral("a")).toString(),
                              ManuscriptStatus::underReview, QStringLiteral("Cell"));
        t.driver->setPage(urlFor(QStringLiteral("a")), statusPage(QStringLiteral("Rejected")));
        t.open();
        t.select(QStringLiteral("Paper A"));
        t.checkButton()->click();
        QVERIFY(t.monitor->browserWindow() && t.monitor->browserWindow()->isVisible());
        QCOMPARE(t.monitor->browserWindow()->windowTitle(), QStringLiteral("Quillory — Cell"));
        QTRY_COMPARE(t.record(a).currentStatus, ManuscriptStatus::rejected);
        QCOMPARE(t.driver->loads(), QList<QUrl>{urlFor(QStringLiteral("a"))});
        // A single check is no run of all pages: the line under the commands stays hidden.
        QVERIFY(!t.controller->statusCheckLine()->isVisible());
    }

    void checkAllStatusPages_showsProgressThenReport()
    {
        Bench t;
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            t.add(QStringLiteral("Paper ") + name, urlFor(name).toString());
        t.add(QStringLiteral("No Link"), QString());
        t.driver->setPage(urlFor(QStringLiteral("A")), statusPage(QStringLiteral("Under review")));
        t.driver->setPage(urlFor(QStringLiteral("B")), statusPage(QStringLiteral("Accepted")));
        t.driver->setFailure(urlFor(QStringLiteral("C")), QStringLiteral("Unreachable."));
        t.open();

        QStringList progress;
        connect(t.monitor.get(), &StatusMonitor::checkStarted, t.controller.get(),
                [&] { progress << t.controller->statusCheckLine()->text(); });
        QVERIFY(!t.controller->statusCheckLine()->isVisible());
        t.controller->checkAllStatusPages();
        QVERIFY(t.controller->statusCheckLine()->isVisible());
        QVERIFY(t.controller->isCheckingAllStatusPages());
        QVERIFY(!t.checkButton()->isEnabled());
        t.controller->checkAllStatusPages(); // a second run does not start over the first
        QTRY_VERIFY(!t.controller->isCheckingAllStatusPages());

        QCOMPARE(progress,
                 (QStringList{QStringLiteral("Checking “Paper C”… 2 more after this one."),
                              QStringLiteral("Checking “Paper B”… 1 more after this one."),
                              QStringLiteral("Checking “Paper A”… the last one.")}));
        QCOMPARE(t.controller->statusCheckLine()->text(),
                 QStringLiteral("Status check finished: 3 manuscripts checked, 1 changed status."));
        QCOMPARE(t.driver->loads().size(), 3);
        QVERIFY(t.checkButton()->isEnabled());
        QVERIFY(!t.monitor->browserWindow());
        QVERIFY(t.platform.alerts.shown().isEmpty());
    }
};

QTEST_MAIN(TestStatusChecksWindow)
#include "tst_status_checks_window.moc"
