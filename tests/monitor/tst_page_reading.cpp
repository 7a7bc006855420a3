#include "monitor/PageReport.h"
#include "monitor/StatusNotices.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;

class TestPageReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageScript_isTheFixedEightLines()
    {
        const QString script = pageScript();
        QCOMPARE(script.toUtf8().size(), 519);
        const QStringList lines = script.split(u'\n');
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.first(), QStringLiteral("(() => {"));
        QCOMPARE(lines.last(), QStringLiteral("})();"));
        // The page's engine turns the backslash and n into the line feed joining the texts.
        QCOMPARE(lines.at(5), QStringLiteral("    .slice(0,250).join('\\n');"));
        QVERIFY(
            lines.at(6).contains(u"hasPassword:!!document.querySelector('input[type=password]')"));
    }

    void readPageReport_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("detection");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("hasPassword");

        const auto text = [](const char *json) {
            return QVariant(QString::fromUtf8(json));
        };
        QTest::newRow("full report")
            << text(R"({"title":"My Journal","url":"https://J.example/Status","body":"Body",)"
                    R"("short":"Status: Under Review","hasPassword":false})")
            << true << QStringLiteral("Status: Under Review\nBody")
            << QStringLiteral("my journal\nstatus: under review\nbody")
            << QStringLiteral("https://J.example/Status") << false;
        QTest::newRow("empty object") << text("{}") << true << QStringLiteral("\n")
                                      << QStringLiteral("\n\n") << QString() << false;
        QTest::newRow("wrong member types")
            << text(R"({"title":1,"url":null,"body":["x"],"short":{},"hasPassword":"true"})")
            << true << QStringLiteral("\n") << QStringLiteral("\n\n") << QString() << false;
        QTest::newRow("password field")
            << text(R"({"hasPassword":true})") << true << QStringLiteral("\n")
            << QStringLiteral("\n\n") << QString() << true;
        QTest::newRow("array") << text("[1,2]") << false << QString() << QString() << QString()
                               << false;
        QTest::newRow("not json") << text("Under review") << false << QString() << QString()
                                  << QString() << false;
        QTest::newRow("not a text")
            << QVariant(42) << false << QString() << QString() << QString() << false;
        QTest::newRow("json object as a map, not text")
            << QVariant(QVariantMap{{QStringLiteral("title"), QStringLiteral("x")}}) << false
            << QString() << QString() << QString() << false;
    }

    void readPageReport()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, readable);
        const Expected<PageReport> report = quillory::readPageReport(value);
        QCOMPARE(report.ok(), readable);
        if (!readable) {
            QCOMPARE(report.errorMessage(), QStringLiteral("Could not read the journal page."));
            return;
        }
        QTEST(report->detectionText(), "detection");
        QTEST(report->loginText(), "login");
        QTEST(report->url, "url");
        QTEST(report->hasPassword, "hasPassword");
    }

    void notices_haveTheirTitlesBodiesAndIdentifiers()
    {
        Manuscript item;
        item.id = QUuid(QStringLiteral("{0a1b2c3d-4e5f-6789-abcd-ef0123456789}"));
        item.title = QStringLiteral("Dark Matter Halos");
        item.journal = QStringLiteral("Astro Letters");

        const NotificationRequest change =
            statusChangeNotice(item, ManuscriptStatus::underReview, 1765800000.25);
        QCOMPARE(
            change.identifier,
            QStringLiteral("status-change-0A1B2C3D-4E5F-6789-ABCD-EF0123456789-1765800000.25"));
        QCOMPARE(change.title, QStringLiteral("Quillory status changed"));
        QCOMPARE(change.body, QStringLiteral("\"Dark Matter Halos\" is now Under Review."));
        QVERIFY(change.defaultSound);
        QVERIFY(!change.trigger);

        const NotificationRequest login = loginRequiredNotice(item, 1765800000.0);
        QCOMPARE(
            login.identifier,
            QStringLiteral("login-required-0A1B2C3D-4E5F-6789-ABCD-EF0123456789-1765800000.0"));
        QCOMPARE(login.title, QStringLiteral("Quillory needs login"));
        QCOMPARE(login.body,
                 QStringLiteral("Sign in again to check Dark Matter Halos at Astro Letters."));
        QVERIFY(login.defaultSound);
        QVERIFY(!login.trigger);

        item.journal.clear();
        QVERIFY(loginRequiredNotice(item, 1.0).body.endsWith(u"Halos at ."));
    }

    void timeStampText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1765800000.0 << QStringLiteral("1765800000.0");
        QTest::newRow("quarter") << 1765800000.25 << QStringLiteral("1765800000.25");
        QTest::newRow("microseconds") << 1765800000.123456 << QStringLiteral("1765800000.123456");
        QTest::newRow("small") << 0.1 << QStringLiteral("0.1");
    }

    void timeStampText()
    {
        QFETCH(double, seconds);
        QTEST(quillory::timeStampText(seconds), "text");
        QCOMPARE(quillory::timeStampText(seconds).toDouble(), seconds);
    }
};

QTEST_GUILESS_MAIN(TestPageReading)
#include "tst_page_reading.moc"
