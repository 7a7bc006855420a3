/*
 * Checks the Excel export from the sheet's XML up to the finished workbook. Sheet tests look for
 * exact cells in the generated XML; whole exports are opened by an external Python reader, whose
 * JSON is compared with the CSV export of the same records or with stored parts. Other tests
 * replace the zip program or make a write fail, then expect an error message, the earlier workbook
 * unchanged and no temporary folders left. The zip program, the hooks and TMPDIR are settings of
 * the whole process, so setup and cleanup around the tests matter.
 */
#include "ExportFixtures.h"
#include "export/ExcelExporter.h"
#include "model/FileIO.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::test;

namespace {

// Matches upper-case hex digits only, so a UUID written in lower case fails the tests that use it.
const QString uuidPattern = u"[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                            "[0-9A-F]{12}"_s;

// What a spreadsheet program shows for a stored text: _xHHHH_ stands for the character HHHH.
QString decodeEscapes(const QString &stored)
{
    // Matches don't overlap, which is what undoes an escaped look-alike. In _x005F_x0041_ the
    // first seven characters decode to an underscore; the rest, x0041_, has lost its leading
    // underscore, matches nothing and is copied as it is. The result is the literal text _x0041_.
    static const QRegularExpression escape(u"_x([0-9A-Fa-f]{4})_"_s);
    QString text;
    // End of the last match in the stored text. What lies between it and the next match is copied
    // unchanged, and so is the tail after the loop.
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : escape.globalMatch(stored)) {
        text += QStringView(stored).sliced(copied, match.capturedStart() - copied);
        text += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        copied = match.capturedEnd();
    }
    text += QStringView(stored).sliced(copied);
    return text;
}

// Opens the workbook with openpyxl, the way a spreadsheet program would, and reports what it
// found; an unreadable workbook fails the test.
QJsonObject readWorkbook(const QString &path)
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {sourceFile(u"export/dump_workbook.py"_s), path});
    // Can't start, runs past two minutes or exits with an error: all three end in an empty object.
    // Its missing entries read as empty lists and texts, on which the callers' checks then fail.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning("The workbook reader failed: %s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Turns the reader's rows into the form parseCsv gives, so that the two can be compared directly.
// Escapes are decoded here because the reader's cells still hold them as stored; a cell that is no
// JSON string would read as empty.
QList<QStringList> workbookRows(const QJsonObject &workbook)
{
    QList<QStringList> rows;
    for (const QJsonValue row : workbook[u"rows"_s].toArray()) {
        QStringList cells;
        for (const QJsonValue cell : row.toArray())
            cells.append(decodeEscapes(cell.toString()));
        rows.append(cells);
    }
    return rows;
}

// Lists package folders still present in the temporary folder. An export should leave none,
// whether it succeeds or fails, so the tests compare this with an empty list.
QStringList leftoverPackageFolders()
{
    return QDir(QDir::tempPath()).entryList({u"QuilloryXLSX-*"_s}, QDir::AllEntries | QDir::Hidden);
}

} // namespace

class TestXlsxExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Packages are built in the temporary folder; this test owns the one it looks into.
        QVERIFY(m_temporaryRoot.isValid());
        // QDir::tempPath() follows TMPDIR, so both the exporter and leftoverPackageFolders() look
        // here. In the shared temporary folder, an export running in another process could show up
        // as a leftover.
        qputenv("TMPDIR", m_temporaryRoot.path().toUtf8());
    }
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        // Stays pinned until cleanup, so exporting the same records twice within a test gives the
        // same text even where it depends on the current time.
        m_clock = std::make_unique<FixedClock>(fixtureNow());
    }
    void cleanup()
    {
        ExcelExporter::setZipProgramForTesting({});
        setWriteFaultHookForTesting({});
        m_clock.reset();
        m_folder.reset();
    }

    // The letters count from A = 1 to Z = 26 with no zero digit, so the rows sit on both sides of
    // each change in length: 26 is Z and 27 is AA, 702 is ZZ and 703 is AAA. XFD is 24 * 676 + 6 *
    // 26 + 4 = 16384, and 0 gives no letters.
    void columnName_isBijectiveBase26_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("letters");
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("1") << qint64(1) << "A";
        QTest::newRow("15") << qint64(15) << "O";
        QTest::newRow("16") << qint64(16) << "P";
        QTest::newRow("26") << qint64(26) << "Z";
        QTest::newRow("27") << qint64(27) << "AA";
        QTest::newRow("52") << qint64(52) << "AZ";
        QTest::newRow("53") << qint64(53) << "BA";
        QTest::newRow("702") << qint64(702) << "ZZ";
        QTest::newRow("703") << qint64(703) << "AAA";
        QTest::newRow("16384") << qint64(16384) << "XFD";
    }
    void columnName_isBijectiveBase26()
    {
        QFETCH(qint64, number);
        QFETCH(QString, letters);
        QCOMPARE(ExcelExporter::columnName(number), letters);
    }

    void sheetXML_emptyList_holdsHeaderRowOnly()
    {
        QCOMPARE(ExcelExporter::sheetXML({}).toUtf8(),
                 readAll(sourceFile(u"fixtures/export/xlsx/xl/worksheets/"
                                    "sheet1-empty.xml"_s)));
    }

    // Row 1 is the header, so three records fill rows 2 to 4 and a row 5 would be one too many.
    // The cells run up to column P but the filter stops at O, which leaves the last column out of
    // it.
    void sheetXML_rowsAndFilterFollowRecords()
    {
        const QList<Manuscript> records = {Manuscript(), Manuscript(), Manuscript()};
        const QString xml = ExcelExporter::sheetXML(records);
        QVERIFY(xml.contains(u"<row r=\"4\"><c r=\"A4\" t=\"inlineStr\">"_s));
        QVERIFY(xml.contains(u"<c r=\"I4\"><v>"_s));
        QVERIFY(xml.contains(u"<c r=\"P4\" t=\"inlineStr\">"_s));
        QVERIFY(!xml.contains(u"<row r=\"5\""_s));
        QVERIFY(xml.endsWith(u"</sheetData><autoFilter ref=\"A1:O4\"/></worksheet>"_s));
    }

    void sheetXML_leadingColumn_shiftsTheRestAndTheFilter()
    {
        const QList<Manuscript> records = {Manuscript(), Manuscript()};
        const QString xml = ExcelExporter::sheetXML(records, {{u"Member"_s, {u"Anna"_s}}});
        QVERIFY(xml.contains(u"<c r=\"A1\" t=\"inlineStr\"><is><t>Member</t></is></c>"
                             "<c r=\"B1\" t=\"inlineStr\"><is><t>Title</t></is></c>"_s));
        QVERIFY(xml.contains(u"<c r=\"A2\" t=\"inlineStr\"><is><t>Anna</t></is></c>"_s));
        // A record the column has no cell for gets an empty one.
        QVERIFY(xml.contains(u"<c r=\"A3\" t=\"inlineStr\"><is><t></t></is></c>"_s));
        QVERIFY(xml.contains(u"<c r=\"J3\"><v>"_s));
        QVERIFY(xml.contains(u"<c r=\"Q3\" t=\"inlineStr\">"_s));
        QVERIFY(xml.endsWith(u"</sheetData><autoFilter ref=\"A1:P3\"/></worksheet>"_s));
    }

    void sheetXML_escapesCellText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("markup characters") << "a&b<c>d\"e'f"
                                           << "a&amp;b&lt;c&gt;d&quot;e&apos;f";
        QTest::newRow("entity not escaped twice") << "&lt;"
                                                  << "&amp;lt;";
        QTest::newRow("line breaks and tab stay") << "a\nb\tc"
                                                  << "a\nb\tc";
        QTest::newRow("vertical tab") << "a\vb"
                                      << "a_x000B_b";
        // Built from QChar values, because a plain string literal would be read as ending at the
        // NUL.
        QTest::newRow("nul and unit separator")
            << QString(QChar(0x0)) + QChar(0x1F) << "_x0000__x001F_";
        QTest::newRow("noncharacter") << QString(QChar(0xFFFF)) << "_xFFFF_";
        // Only the leading underscore is escaped, as _x005F_. That is enough to stop a reader from
        // taking the rest for an escape and showing the letter A.
        QTest::newRow("escape look-alike") << "_x0041_"
                                           << "_x005F_x0041_";
        QTest::newRow("lower-case hex look-alike") << "a_x00e9_"
                                                   << "a_x005F_x00e9_";
        // Three hex digits don't make an escape, so the text must stay as it is; escaping each
        // underscore would fail here and in the next row.
        QTest::newRow("too short to be an escape") << "_x004_"
                                                   << "_x004_";
        QTest::newRow("plain underscores") << "snake_case_x"
                                           << "snake_case_x";
        QTest::newRow("letters outside ASCII") << "Zoë 日本 😀"
                                               << "Zoë 日本 😀";
    }
    void sheetXML_escapesCellText()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Manuscript record;
        // The title is the first column and the first record is row 2, so the text lands in cell
        // A2.
        record.title = text;
        const QString cell = u"<c r=\"A2\" t=\"inlineStr\"><is><t>"_s + stored + u"</t></is></c>"_s;
        QVERIFY2(ExcelExporter::sheetXML({record}).contains(cell), qPrintable(cell));
    }

    // The large list is there for size as well as variety: its sheet has 10,001 rows, counting the
    // header.
    void exportXLSX_readerSeesCsvCells_data()
    {
        QTest::addColumn<QList<Manuscript>>("records");
        QTest::newRow("no records") << QList<Manuscript>();
        QTest::newRow("fixture records") << fixtureRecords();
        QTest::newRow("awkward texts") << awkwardRecords();
        QTest::newRow("10,000 records") << generatedRecords(10000);
    }
    // The CSV export serves as the expected result: both files come from the same records under
    // the same clock, and after decoding each cell must hold the same text. An error that both
    // exports share would not show here; the tests on exact bytes and exact XML cover that side.
    void exportXLSX_readerSeesCsvCells()
    {
        QFETCH(QList<Manuscript>, records);
        const QString csvPath = m_folder->filePath(u"out.csv"_s);
        const QString xlsxPath = m_folder->filePath(u"out.xlsx"_s);
        QVERIFY(ExcelExporter::exportCSV(records, csvPath).ok());
        const Outcome exported = ExcelExporter::exportXLSX(records, xlsxPath);
        QVERIFY2(exported.ok(), qPrintable(exported.errorMessage()));

        const QJsonObject workbook = readWorkbook(xlsxPath);
        QVERIFY(!workbook.isEmpty());
        QCOMPARE(workbook[u"sheets"_s].toArray(), QJsonArray{u"All Papers"_s});
        // The filter covers the header and all records, so 10,000 records give A1:O10001, and an
        // empty list gives A1:O1.
        QCOMPARE(workbook[u"filter"_s].toString(), u"A1:O%1"_s.arg(records.size() + 1));
        const QList<QStringList> expected = parseCsv(QString::fromUtf8(readAll(csvPath)));
        const QList<QStringList> actual = workbookRows(workbook);
        // The sizes must agree first, because the loop below uses the expected row numbers to
        // index the actual rows.
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype row = 0; row < expected.size(); ++row)
            QCOMPARE(actual[row], expected[row]);
        QCOMPARE(leftoverPackageFolders(), QStringList());
    }

    // A date cell holds the day's serial number under a date style, so that a spreadsheet
    // program filters it by date; an early day a serial can't hold stays text.
    void sheetXML_writesDatesAsSerialsAndCountsAsNumbers_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("cell");
        QTest::newRow("a day of 2026")
            << QDate(2026, 3, 15) << u"<c r=\"G2\" s=\"1\"><v>46096</v></c>"_s;
        // Serials count days from 30 December 1899, which makes 1 March 1900 day 61. Excel gives
        // 60 to a 29 February 1900 that never existed, so for earlier days this count and Excel's
        // differ by one, and 28 February is written as text.
        QTest::newRow("the first exact serial")
            << QDate(1900, 3, 1) << u"<c r=\"G2\" s=\"1\"><v>61</v></c>"_s;
        QTest::newRow("before it")
            << QDate(1900, 2, 28)
            << u"<c r=\"G2\" t=\"inlineStr\"><is><t>1900-02-28</t></is></c>"_s;
    }
    void sheetXML_writesDatesAsSerialsAndCountsAsNumbers()
    {
        QFETCH(QDate, day);
        QFETCH(QString, cell);
        Manuscript record;
        // Noon local time keeps the moment well away from midnight, where a conversion could move
        // it to a neighbouring day.
        record.submissionDate = QDateTime(day, QTime(12, 0));
        record.history.clear();
        const QString xml = ExcelExporter::sheetXML({record});
        QVERIFY2(xml.contains(cell), qPrintable(xml));
        // No deadline: its cell is left out rather than written blank.
        QVERIFY(!xml.contains(u"r=\"J2\""_s));
        // Checks that the count is a plain number in a cell without the text type, and leaves its
        // value open.
        QVERIFY(QRegularExpression(u"<c r=\"I2\"><v>[0-9]+</v></c>"_s).match(xml).hasMatch());
    }

    // openpyxl, as a spreadsheet program, sees dates and numbers where the CSV has their text.
    void exportXLSX_readerSeesDatesAndNumbers()
    {
        const QString path = m_folder->filePath(u"out.xlsx"_s);
        QVERIFY(ExcelExporter::exportXLSX(fixtureRecords(), path).ok());
        const QJsonArray kinds = readWorkbook(path)[u"kinds"_s].toArray();
        // One list of kinds for each row: the header and the two fixture records.
        QCOMPARE(kinds.size(), 3);
        const QString date = u"date:yyyy-mm-dd"_s;
        const QJsonArray header = kinds.at(0).toArray();
        QVERIFY(std::all_of(header.begin(), header.end(),
                            [](const QJsonValue &kind) { return kind == u"text"_s; }));
        // The second record has every field filled in.
        QCOMPARE(kinds.at(2).toArray(),
                 (QJsonArray{u"text"_s, u"text"_s, u"text"_s, u"text"_s, u"text"_s, u"text"_s, date,
                             date, u"number"_s, date, date, date, u"text"_s, u"text"_s, u"text"_s,
                             u"text"_s}));
    }

    void exportXLSX_writesTheSixParts()
    {
        const QList<Manuscript> records = fixtureRecords();
        const QString path = m_folder->filePath(u"out.xlsx"_s);
        QVERIFY(ExcelExporter::exportXLSX(records, path).ok());

        const QJsonObject parts = readWorkbook(path)[u"parts"_s].toObject();
        const QStringList fixed = {u"[Content_Types].xml"_s, u"_rels/.rels"_s, u"xl/workbook.xml"_s,
                                   u"xl/_rels/workbook.xml.rels"_s, u"xl/styles.xml"_s};
        QStringList names = fixed;
        names.append(u"xl/worksheets/sheet1.xml"_s);
        // QJsonObject returns its keys in sorted order, so the expected names have to be sorted as
        // well. Comparing the whole list also catches a part too many.
        names.sort();
        QCOMPARE(parts.keys(), names);
        for (const QString &name : fixed) {
            QCOMPARE(parts[name].toString().toUtf8(),
                     readAll(sourceFile(u"fixtures/export/xlsx/"_s + name)));
        }
        // Generated a second time here instead of read from a stored file; the pinned clock keeps
        // the two texts equal.
        QCOMPARE(parts[u"xl/worksheets/sheet1.xml"_s].toString(), ExcelExporter::sheetXML(records));
    }

    void exportXLSX_secondExportReplacesFirst()
    {
        const QString path = m_folder->filePath(u"out.xlsx"_s);
        QVERIFY(ExcelExporter::exportXLSX(generatedRecords(5), path).ok());
        // zip adds to an archive it finds, so a member only the old file has shows an update.
        QVERIFY(writeAll(m_folder->filePath(u"stale.txt"_s), "stale"));
        // The -j option drops the folder from the stored name. Without it the member would carry
        // the path of the test's folder, and the check for stale.txt below would pass even if the
        // old archive had been updated.
        QCOMPARE(QProcess::execute(u"/usr/bin/zip"_s,
                                   {u"-q"_s, u"-j"_s, path, m_folder->filePath(u"stale.txt"_s)}),
                 0);

        QVERIFY(ExcelExporter::exportXLSX(fixtureRecords(), path).ok());

        const QJsonObject workbook = readWorkbook(path);
        QVERIFY(!workbook[u"parts"_s].toObject().contains(u"stale.txt"_s));
        // Header and two records; five generated ones would have made six rows.
        QCOMPARE(workbookRows(workbook).size(), 3);
    }

    // The archive zip wrote replaces the user's file in a rename, which only a sync of the
    // folder makes survive a power cut.
    void exportXLSX_syncsTheDestinationFolder()
    {
        const QString path = m_folder->filePath(u"out.xlsx"_s);
        QStringList synced;
        setFolderSyncHookForTesting([&synced](const QString &folder) { synced.append(folder); });
        const Outcome exported = ExcelExporter::exportXLSX(fixtureRecords(), path);
        // Removed before the first check, because cleanup doesn't reset this hook and a failed
        // check returns at once. The hook refers to the local list and would be left pointing at a
        // variable that is gone.
        setFolderSyncHookForTesting({});
        QVERIFY(exported.ok());
        // Looks for the folder among those synced and doesn't compare the whole list, so syncs of
        // other folders are allowed.
        QVERIFY(synced.contains(QFileInfo(path).absolutePath()));
    }

    void exportXLSX_relativeDestination_isNotPackedIntoItself()
    {
        const QString previous = QDir::currentPath();
        // The name is relative to this folder, but zip runs inside the package folder. A relative
        // path handed on unchanged would put the archive among the files being packed.
        QVERIFY(QDir::setCurrent(m_folder->path()));
        const Outcome outcome = ExcelExporter::exportXLSX(fixtureRecords(), u"out.xlsx"_s);
        // Restored before the checks, since a failed one would return and leave the process in a
        // folder that cleanup deletes.
        QDir::setCurrent(previous);

        QVERIFY2(outcome.ok(), qPrintable(outcome.errorMessage()));
        QCOMPARE(workbookRows(readWorkbook(m_folder->filePath(u"out.xlsx"_s))).size(), 3);
    }

    void exportXLSX_failedWrite_keepsDestinationAndCleansUp()
    {
        const QString path = m_folder->filePath(u"out.xlsx"_s);
        QVERIFY(writeAll(path, "earlier workbook"));
        // Only the sheet fails; nullopt lets the other writes go ahead. The export therefore stops
        // with a package folder partly filled, which it still has to remove.
        setWriteFaultHookForTesting([](const QString &part) -> std::optional<QString> {
            if (part.endsWith(u"sheet1.xml"_s))
                return u"disk full"_s;
            return std::nullopt;
        });

        const Outcome outcome = ExcelExporter::exportXLSX(fixtureRecords(), path);

        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.errorMessage().contains(u"disk full"_s),
                 qPrintable(outcome.errorMessage()));
        QCOMPARE(readAll(path), QByteArray("earlier workbook"));
        QCOMPARE(leftoverPackageFolders(), QStringList());
    }

    void exportXLSX_failingZip_reportsItsError_data()
    {
        QTest::addColumn<QByteArray>("standardError");
        QTest::addColumn<QString>("message");
        // The three rows fix the message exactly: zip's text is taken over whole with its line
        // break, no output leaves just the opening words and their trailing blank, and bytes that
        // aren't valid UTF-8 are replaced by a fixed text.
        QTest::newRow("zip's own text")
            << QByteArray("zip I/O error: No space left on device\n")
            << "Could not create Excel file. zip I/O error: No space left on device\n";
        QTest::newRow("nothing on standard error")
            << QByteArray() << "Could not create Excel file. ";
        QTest::newRow("not UTF-8") << QByteArray("broken \xff\xfe text")
                                   << "Could not create Excel file. Unknown zip error";
    }
    void exportXLSX_failingZip_reportsItsError()
    {
        QFETCH(QByteArray, standardError);
        QFETCH(QString, message);
        const QString path = m_folder->filePath(u"out.xlsx"_s);
        QVERIFY(writeAll(path, "earlier workbook"));
        // The bytes reach the script through a file, because its body is a QString and couldn't
        // carry the invalid UTF-8 of the last row.
        QVERIFY(writeAll(m_folder->filePath(u"stderr"_s), standardError));
        // Copies the file to standard error and ends with a non-zero code, which is how a failed
        // zip run looks to the exporter.
        installFakeZip(u"cat '%1/stderr' >&2; exit 12"_s);

        const Outcome outcome = ExcelExporter::exportXLSX(fixtureRecords(), path);

        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.errorMessage(), message);
        // A failed export never costs the user the workbook that was there before.
        QCOMPARE(readAll(path), QByteArray("earlier workbook"));
        QCOMPARE(leftoverPackageFolders(), QStringList());
        QCOMPARE(leftoverArchives(), QStringList());
    }

    void exportXLSX_runsZipInFreshPackageFolder()
    {
        // Records the working folder, its entries and the arguments, one to a line, then creates
        // an empty file at the third argument. That is the archive's path after -q and -r, and the
        // export needs a file there to move to the destination. LC_ALL=C sorts the listing by byte
        // value, so the order doesn't depend on the user's language.
        installFakeZip(u"pwd > '%1/cwd'; LC_ALL=C ls -A > '%1/listing'; "
                       "printf '%s\\n' \"$@\" > '%1/arguments'; : > \"$3\""_s);
        const QString path = m_folder->filePath(u"out.xlsx"_s);

        QVERIFY(ExcelExporter::exportXLSX({}, path).ok());

        const QString cwd = QString::fromUtf8(readAll(m_folder->filePath(u"cwd"_s)));
        // The canonical path is used because the temporary folder may be reached through a link,
        // while pwd may print the resolved path. Both texts go into one arg() call, so a percent
        // sign in the path isn't taken for a placeholder.
        const QRegularExpression expected(u"^%1/QuilloryXLSX-%2\n$"_s.arg(
            QRegularExpression::escape(QDir(QDir::tempPath()).canonicalPath()), uuidPattern));
        QVERIFY2(expected.match(cwd).hasMatch(), qPrintable(cwd));
        // In byte order the bracket comes before the underscore and the underscore before x. With
        // ls -A a hidden file in the package would be listed too and fail the comparison.
        QCOMPARE(readAll(m_folder->filePath(u"listing"_s)),
                 QByteArray("[Content_Types].xml\n_rels\nxl\n"));
        // zip packs into a fresh archive beside the destination, which then replaces it.
        const QString arguments = QString::fromUtf8(readAll(m_folder->filePath(u"arguments"_s)));
        // The pattern is anchored at both ends, so an extra argument fails it. The final dot is
        // the folder to pack, which is the working folder checked above.
        const QRegularExpression expectedArguments(
            u"^-q\n-r\n%1/\\.QuilloryXLSX-%2\\.xlsx\n\\.\n$"_s.arg(
                QRegularExpression::escape(QFileInfo(path).absolutePath()), uuidPattern));
        QVERIFY2(expectedArguments.match(arguments).hasMatch(), qPrintable(arguments));
        QVERIFY(QFile::exists(path));
        QCOMPARE(leftoverPackageFolders(), QStringList());
        QCOMPARE(leftoverArchives(), QStringList());
    }

    void exportXLSX_zipCannotStart_isReported()
    {
        // Never created, so the process can't start at all, unlike the failing zip above, which
        // runs and returns an error. The message has to name the program.
        const QString missing = m_folder->filePath(u"no-such-zip"_s);
        ExcelExporter::setZipProgramForTesting(missing);

        const Outcome outcome =
            ExcelExporter::exportXLSX(fixtureRecords(), m_folder->filePath(u"out.xlsx"_s));

        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.errorMessage().contains(missing), qPrintable(outcome.errorMessage()));
        QCOMPARE(leftoverPackageFolders(), QStringList());
    }

private:
    QStringList leftoverArchives() const
    {
        // Archives are built beside the destination under a name that starts with a dot, and
        // AllEntries alone would skip those; the Hidden flag is what lets a leftover show.
        return QDir(m_folder->path())
            .entryList({u".QuilloryXLSX-*"_s}, QDir::AllEntries | QDir::Hidden);
    }

    // A stand-in for zip: a shell script whose body gets the test's folder for %1.
    void installFakeZip(const QString &body)
    {
        const QString script = m_folder->filePath(u"fake-zip"_s);
        // Each %1 in the body is replaced by the same path, so a script can name several files in
        // the test's folder. A printf format such as %s stays, because arg() only looks for digits
        // after the percent sign.
        const QString text = u"#!/bin/sh\n"_s + QString(body).arg(m_folder->path());
        QVERIFY(writeAll(script, text.toUtf8()));
        QVERIFY(
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Takes effect for exports started after this call and lasts until cleanup, so the tests
        // install the script before they export.
        ExcelExporter::setZipProgramForTesting(script);
    }

    // Lives as long as the test object and is deleted with it, so TMPDIR names an existing folder
    // during all the tests.
    QTemporaryDir m_temporaryRoot;
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FixedClock> m_clock;
};

QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsx_export.moc"
