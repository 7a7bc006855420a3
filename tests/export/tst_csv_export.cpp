#include "ExportFixtures.h"
#include "export/ExcelExporter.h"
#include "model/FileIO.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace quillory;
using namespace quillory::test;

class TestCsvExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_folder = std::make_unique<TestDataFolder>(); }
    void cleanup()
    {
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
        const FixedClock clock(fixtureNow());
        const QString path = m_folder->filePath(QStringLiteral("out.csv"));

        QVERIFY2(ExcelExporter::exportCSV(records, path).ok(), "export failed");

        const QByteArray written = readAll(path);
        QCOMPARE(written, readAll(sourceFile(QStringLiteral("fixtures/export/") + fixture)));
        QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!written.endsWith('\n'));
    }

    void exportCSV_keepsEveryTextIntact()
    {
        const QString path = m_folder->filePath(QStringLiteral("out.csv"));
        const QList<Manuscript> records = awkwardRecords();
        QVERIFY(ExcelExporter::exportCSV(records, path).ok());

        const QList<QStringList> rows = parseCsv(QString::fromUtf8(readAll(path)));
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

    void exportCSV_failedWrite_leavesExistingFileAsItWas()
    {
        const QString path = m_folder->filePath(QStringLiteral("out.csv"));
        QVERIFY(writeAll(path, "earlier export"));
        setWriteFaultHookForTesting([](const QString &) { return QStringLiteral("disk full"); });

        const Outcome outcome = ExcelExporter::exportCSV(fixtureRecords(), path);

        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.errorMessage().contains(QStringLiteral("disk full")),
                 qPrintable(outcome.errorMessage()));
        QCOMPARE(readAll(path), QByteArray("earlier export"));
    }

    void exportCSV_missingFolder_isReported()
    {
        const QString path = m_folder->filePath(QStringLiteral("no such folder/out.csv"));
        const Outcome outcome = ExcelExporter::exportCSV(fixtureRecords(), path);
        QVERIFY(!outcome.ok());
        QVERIFY(!outcome.errorMessage().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

private:
    std::unique_ptr<TestDataFolder> m_folder;
};

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csv_export.moc"
