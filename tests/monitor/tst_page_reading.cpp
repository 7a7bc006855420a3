/*
 * Pins the plain functions behind a status check: the script run inside a page, the reading of
 * what it returns, the wording and identifiers of the two notices, and the time stamp that ends
 * those identifiers. Table-driven tests take their rows from the slot with the same name and the
 * ending _data. No windows are involved, so the test runs without a GUI application.
 */
#include "monitor/PageReport.h"
#include "monitor/StatusNotices.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace quillory;

class TestPageReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageScript_isTheFixedEightLines()
    {
        const QString script = pageScript();
        // An edit that changes the script's length must change this number too; the line checks
        // below then show which part moved.
        QCOMPARE(script.toUtf8().size(), 519);
        const QStringList lines = script.split(u'\n');
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.first(), u"(() => {"_s);
        QCOMPARE(lines.last(), u"})();"_s);
        // The page's engine turns the backslash and n into the line feed joining the texts.
        QCOMPARE(lines.at(5), u"    .slice(0,250).join('\\n');"_s);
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
        // The short text comes before the body in the detection text. The login text puts the
        // title in front and is all lower case, while the address keeps its capitals.
        QTest::newRow("full report")
            << text(R"({"title":"My Journal","url":"https://J.example/Status","body":"Body",)"
                    R"("short":"Status: Under Review","hasPassword":false})")
            << true << u"Status: Under Review\nBody"_s
            << u"my journal\nstatus: under review\nbody"_s << u"https://J.example/Status"_s
            << false;
        QTest::newRow("empty object")
            << text("{}") << true << u"\n"_s << u"\n\n"_s << QString() << false;
        // A member of the wrong type reads as if it were absent: the number and the null give
        // empty texts, and the text "true" does not set the password flag. Only the line feeds
        // between the parts remain.
        QTest::newRow("wrong member types")
            << text(R"({"title":1,"url":null,"body":["x"],"short":{},"hasPassword":"true"})")
            << true << u"\n"_s << u"\n\n"_s << QString() << false;
        QTest::newRow("password field")
            << text(R"({"hasPassword":true})") << true << u"\n"_s << u"\n\n"_s << QString() << true;
        QTest::newRow("array") << text("[1,2]") << false << QString() << QString() << QString()
                               << false;
        QTest::newRow("not json") << text("Under review") << false << QString() << QString()
                                  << QString() << false;
        QTest::newRow("not a text")
            << QVariant(42) << false << QString() << QString() << QString() << false;
        // The report has to arrive as JSON text; a map with the same members is refused.
        QTest::newRow("json object as a map, not text")
            << QVariant(QVariantMap{{u"title"_s, u"x"_s}}) << false << QString() << QString()
            << QString() << false;
    }

    void readPageReport()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, readable);
        // The slot's own name hides the function inside this class, so the call has to be
        // qualified.
        const Expected<PageReport> report = quillory::readPageReport(value);
        QCOMPARE(report.ok(), readable);
        // A failed reading holds no report, so the checks below must not be reached.
        if (!readable) {
            QCOMPARE(report.errorMessage(), u"Could not read the journal page."_s);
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
        item.id = QUuid(u"{0a1b2c3d-4e5f-6789-abcd-ef0123456789}"_s);
        item.title = u"Dark Matter Halos"_s;
        item.journal = u"Astro Letters"_s;

        const NotificationRequest change =
            statusChangeNotice(item, ManuscriptStatus::underReview, 1765800000.25);
        // The record's id is written in capitals without braces, whatever its spelling above,
        // followed by the seconds.
        QCOMPARE(change.identifier,
                 u"status-change-0A1B2C3D-4E5F-6789-ABCD-EF0123456789-1765800000.25"_s);
        QCOMPARE(change.title, u"Quillory status changed"_s);
        QCOMPARE(change.body, u"\"Dark Matter Halos\" is now Under Review."_s);
        QVERIFY(change.defaultSound);
        QVERIFY(!change.trigger);

        const NotificationRequest login = loginRequiredNotice(item, 1765800000.0);
        QCOMPARE(login.identifier,
                 u"login-required-0A1B2C3D-4E5F-6789-ABCD-EF0123456789-1765800000.0"_s);
        QCOMPARE(login.title, u"Quillory needs login"_s);
        QCOMPARE(login.body, u"Sign in again to check Dark Matter Halos at Astro Letters."_s);
        QVERIFY(login.defaultSound);
        QVERIFY(!login.trigger);

        // An empty journal name is put into the sentence as it is.
        item.journal.clear();
        QVERIFY(loginRequiredNotice(item, 1.0).body.endsWith(u"Halos at ."));
    }

    void timeStampText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // A whole number of seconds keeps its ".0", so the stamp has a fraction part in each row.
        QTest::newRow("whole") << 1765800000.0 << u"1765800000.0"_s;
        QTest::newRow("quarter") << 1765800000.25 << u"1765800000.25"_s;
        QTest::newRow("microseconds") << 1765800000.123456 << u"1765800000.123456"_s;
        QTest::newRow("small") << 0.1 << u"0.1"_s;
    }

    void timeStampText()
    {
        QFETCH(double, seconds);
        QTEST(quillory::timeStampText(seconds), "text");
        // QCOMPARE allows doubles a small relative difference, so this shows that the text parses
        // back to about the same moment; the exact digits are held by the text comparison above.
        QCOMPARE(quillory::timeStampText(seconds).toDouble(), seconds);
    }
};

QTEST_GUILESS_MAIN(TestPageReading)
#include "tst_page_reading.moc"
