/*
 * Checks the CSV export byte for byte against stored files, and field by field by parsing the
 * output again. Failure tests make a write go wrong and expect an error message and an untouched
 * earlier file. The last test compares the days that LocalDates names with Qt's own conversion to
 * local time, in several time zones. Each test works in a fresh folder, while the write fault hook
 * and the TZ variable belong to the whole process and have to be put back.
 */
#include "ExportFixtures.h"
#include "export/ExcelExporter.h"
#include "model/FileIO.h"
#include "model/LocalDates.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;

class TestCsvExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each test and each data row, so no row sees the files
    // of another.
    void init() { m_folder = std::make_unique<TestDataFolder>(); }
    void cleanup()
    {
        // The hook outlives the test that sets it. Since cleanup also runs after a failed check, a
        // fault can't carry over into the next test.
        setWriteFaultHookForTesting({});
        m_folder.reset();
    }

    void exportCSV_writesExpectedBytes_data()
    {
        QTest::addColumn<QList<Manuscript>>("records");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("no records: header line only") << QList<Manuscript>() << "empty.csv";
        QTest::newRow("quotes, line break, two files, absent dates")
            << fixtureRecords() << "records.csv";
    }
    void exportCSV_writesExpectedBytes()
    {
        QFETCH(QList<Manuscript>, records);
        QFETCH(QString, fixture);
        // Pins "now" to the fixtures' moment, so that nothing counted up to the present can drift
        // away from the stored bytes.
        const FixedClock clock(fixtureNow());
        const QString path = m_folder->filePath(u"out.csv"_s);

        QVERIFY2(ExcelExporter::exportCSV(records, path).ok(), "export failed");

        const QByteArray written = readAll(path);
        QCOMPARE(written, readAll(sourceFile(u"fixtures/export/"_s + fixture)));
        // Neither a UTF-8 byte order mark nor a final line break is allowed; parseCsv would read
        // the latter as one more row.
        QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!written.endsWith('\n'));
    }

    void exportCSV_keepsEveryTextIntact()
    {
        const QString path = m_folder->filePath(u"out.csv"_s);
        const QList<Manuscript> records = awkwardRecords();
        QVERIFY(ExcelExporter::exportCSV(records, path).ok());

        const QList<QStringList> rows = parseCsv(QString::fromUtf8(readAll(path)));
        // Line breaks in the notes stay inside quotes and add no rows. The one extra row is the
        // header, hence i + 1 below.
        QCOMPARE(rows.size(), records.size() + 1);
        for (qsizetype i = 0; i < records.size(); ++i) {
            QCOMPARE(rows[i + 1].size(), 16);
            QCOMPARE(rows[i + 1][0], records[i].title);
            QCOMPARE(rows[i + 1][2], records[i].journal);
            QCOMPARE(rows[i + 1][4], records[i].manuscriptID);
            QCOMPARE(rows[i + 1][13], records[i].doi);
            QCOMPARE(rows[i + 1][15], records[i].notes);
        }
    }

    // A list of several people's papers says whose each one is in a column before the rest,
    // which stay as the plain export writes them.
    void exportCSV_leadingColumn_comesFirstOnEveryLine()
    {
        const QString plainPath = m_folder->filePath(u"plain.csv"_s);
        const QString path = m_folder->filePath(u"lab.csv"_s);
        const QList<Manuscript> records = awkwardRecords();
        // The cells hold a comma and quotes and start with an equals sign, so they need quoting
        // and the formula guard at once.
        ExcelExporter::LeadingColumn members{u"Member"_s, {}};
        for (qsizetype i = 0; i < records.size(); ++i)
            members.cells.append(u"=Member %1, \"quoted\""_s.arg(i));
        QVERIFY(ExcelExporter::exportCSV(records, plainPath).ok());
        QVERIFY(ExcelExporter::exportCSV(records, path, members).ok());

        const QList<QStringList> plain = parseCsv(QString::fromUtf8(readAll(plainPath)));
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(readAll(path)));
        QCOMPARE(rows.size(), records.size() + 1);
        QCOMPARE(rows[0].front(), u"Member"_s);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].size(), 17);
            // The loop starts at the header, so column names and cells alike must equal the plain
            // export once the first field is cut off.
            QCOMPARE(rows[i].mid(1), plain[i]);
        }
        // Guarded against formulas as every other cell is.
        QCOMPARE(rows[1].front(), u"'=Member 0, \"quoted\""_s);
    }

    void exportCSV_failedWrite_leavesExistingFileAsItWas()
    {
        const QString path = m_folder->filePath(u"out.csv"_s);
        QVERIFY(writeAll(path, "earlier export"));
        // The hook ignores the path and answers each write it is asked about with an error, so it
        // is set only once the earlier file is in place.
        setWriteFaultHookForTesting([](const QString &) { return u"disk full"_s; });

        const Outcome outcome = ExcelExporter::exportCSV(fixtureRecords(), path);

        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.errorMessage().contains(u"disk full"_s),
                 qPrintable(outcome.errorMessage()));
        QCOMPARE(readAll(path), QByteArray("earlier export"));
    }

    void exportCSV_missingFolder_isReported()
    {
        const QString path = m_folder->filePath(u"no such folder/out.csv"_s);
        const Outcome outcome = ExcelExporter::exportCSV(fixtureRecords(), path);
        QVERIFY(!outcome.ok());
        QVERIFY(!outcome.errorMessage().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // Export dates come from the zone's transitions instead of the C library; both must name
    // the same day for every moment, at the transitions above all.
    void localDates_agreeWithLocalTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
        QTest::newRow("Santiago, southern summer time") << QByteArray("America/Santiago");
        QTest::newRow("Lord Howe, half-hour shift") << QByteArray("Australia/Lord_Howe");
        QTest::newRow("Apia, skipped a whole day") << QByteArray("Pacific/Apia");
        QTest::newRow("Kolkata, no transitions lately") << QByteArray("Asia/Kolkata");
        QTest::newRow("UTC") << QByteArray("UTC");
    }
    void localDates_agreeWithLocalTime()
    {
        QFETCH(QByteArray, zone);
        const QByteArray previous = qgetenv("TZ");
        qputenv("TZ", zone);
        // A failed check returns from the function at once, and the guard still puts TZ back for
        // what runs next.
        const auto restore = qScopeGuard([&previous] { qputenv("TZ", previous); });

        // Transitions first, each at its exact moment before the moments around it, so that a
        // span cached wrongly at a transition is then asked about.
        QList<QDateTime> moments;
        const QDateTime from = utcMoment(2009, 1, 1, 0);
        const QDateTime to = utcMoment(2031, 1, 1, 0);
        for (const QTimeZone::OffsetData &transition : QTimeZone(zone).transitions(from, to)) {
            // Five moments for each transition: the transition itself, then a millisecond and an
            // hour on either side.
            for (qint64 shift : {0LL, -1LL, 1LL, -3600'000LL, 3600'000LL})
                moments.append(transition.atUtc.addMSecs(shift));
        }
        // A step of 7 hours 13 minutes doesn't divide a day, so the time of day keeps shifting
        // over the roughly 26,700 moments.
        for (QDateTime moment = from; moment < to; moment = moment.addSecs(7 * 3600 + 13 * 60))
            moments.append(moment);
        // Before 1970 the milliseconds since the epoch are negative.
        for (QDateTime moment = utcMoment(1965, 1, 1, 0); moment < utcMoment(1970, 1, 2, 0);
             moment = moment.addSecs(5 * 86400 + 3 * 3600 + 17 * 60))
            moments.append(moment);

        // One object answers for all the moments, so whatever it cached for one is still there for
        // the next. A new object each time would hide a span that reaches too far.
        LocalDates dates;
        for (const QDateTime &moment : moments) {
            const QString expected = moment.toLocalTime().date().toString(u"yyyy-MM-dd");
            // Compared by hand so that the failure names the moment as well as the two days; the
            // message is built only on a mismatch.
            if (dates.textOf(moment) != expected)
                QFAIL(qPrintable(moment.toString(Qt::ISODateWithMs) + u" gave "_s +
                                 dates.textOf(moment) + u", not "_s + expected));
        }
        QCOMPARE(dates.textOf(QDateTime()), QString());
    }

private:
    std::unique_ptr<TestDataFolder> m_folder;
};

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csv_export.moc"
