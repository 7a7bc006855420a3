/*
 * Feeds CSV text, Excel workbooks and files that are neither to the import readers, then compares
 * the headers, rows, row numbers, notices or refusal message that come back. Sample workbooks are
 * built by Python scripts, and smaller inputs are written in place as bytes. CSV dialects go
 * straight to CsvReader::read, while tests that use a file open it with openImportFile and pass
 * the source to readImportTable, so the choice of reader is tested too. A refused file has to
 * yield a message and no table. The last test joins both directions: a line from the CSV exporter
 * is read back by the CSV reader.
 */
#include "export/ExcelExporter.h"
#include "import/CsvReader.h"
#include "import/ImportFile.h"
#include "import/ImportLimits.h"
#include "import/XlsxReader.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QtTest>

using namespace quillory;
using namespace quillory::test;
using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH carry column values through the meta-type system, so the list types
// used as columns are declared to it here.
Q_DECLARE_METATYPE(QList<QStringList>)
Q_DECLARE_METATYPE(QList<qsizetype>)

namespace {

// Writes the spreadsheet writer's workbook (see make_workbook.py) to `path`.
bool makeWorkbook(const QString &path)
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {sourceFile(u"import/make_workbook.py"_s), path});
    // waitForFinished also returns false when Python can't be started or takes longer than two
    // minutes, so one test covers a missing interpreter, a hang and a script that ends with an
    // error.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning("The workbook writer failed: %s", python.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A zip holding one text file, packed by Python's zipfile.
bool makePlainZip(const QString &path)
{
    QProcess python;
    // With -c, Python sets sys.argv[0] to "-c", so the path arrives as sys.argv[1]. It is passed
    // as an argument of its own and needs no quoting inside the script.
    python.start(u"/usr/bin/python3"_s, {u"-c"_s,
                                         u"import sys, zipfile\n"
                                         "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                         "    z.writestr('notes.txt', 'not a workbook')\n"_s,
                                         path});
    return python.waitForFinished(60000) && python.exitCode() == 0;
}

// Writes a workbook of the shape `kind` names (see make_hostile_workbook.py) to `path`.
bool makeHostileWorkbook(const QString &kind, const QString &path)
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s,
                 {sourceFile(u"import/make_hostile_workbook.py"_s), kind, path});
    return python.waitForFinished(120000) && python.exitCode() == 0;
}

// The table of the file at `path`, read as the import window reads it.
Expected<ImportTable> importTable(const QString &path, ImportProgress *progress = nullptr)
{
    const Expected<ImportSource> source = openImportFile(path);
    // A file can be refused when it is opened or later when its sheet is read. Passing the first
    // error on lets a test check both through one result.
    if (!source)
        return source.error();
    return readImportTable(*source, 0, progress);
}

// A CSV of a header and one row, each of `columns` fields.
QByteArray wideCsv(qsizetype columns)
{
    QByteArray header = "Title";
    // The count starts at 1 because Title is already the first field: wideCsv(3) gives the header
    // "Title,c,c". The line below it holds the single field "Ice cores", so the width comes from
    // the header alone.
    for (qsizetype i = 1; i < columns; ++i)
        header += ",c";
    return header + "\nIce cores\n";
}

} // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot named before it. Tests that need files make their own TestDataFolder, so none relies on
// a file left by another.
class TestImportReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvDialects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList headers = {u"Title"_s, u"Journal"_s};
        QTest::newRow("comma, line feeds")
            << QByteArray("Title,Journal\nA,B\nC,D\n") << headers
            << QList<QStringList>{{u"A"_s, u"B"_s}, {u"C"_s, u"D"_s}};
        // The byte-order mark must not stick to the first header, or "Title" would not match. With
        // the semicolon as separator, the comma in "A,1" is text, and the empty line between the
        // records gives no row.
        QTest::newRow("semicolon, CRLF, byte-order mark, no last line break")
            << QByteArray("\xEF\xBB\xBFTitle;Journal\r\nA,1;B\r\n\r\nC;D") << headers
            << QList<QStringList>{{u"A,1"_s, u"B"_s}, {u"C"_s, u"D"_s}};
        QTest::newRow("tab") << QByteArray("Title\tJournal\nA;x\tB,y\n") << headers
                             << QList<QStringList>{{u"A;x"_s, u"B,y"_s}};
        // Inside quotes a comma is text, two quotes stand for one, and a line break belongs to the
        // field: the reader has to keep "\r\n" as written and not turn it into "\n".
        QTest::newRow("quotes: separators, doubled quotes, line breaks inside")
            << QByteArray("\"Title\",\"Journal\"\n\"a, \"\"b\"\"\",\"line\r\nnext\"\n") << headers
            << QList<QStringList>{{u"a, \"b\""_s, u"line\r\nnext"_s}};
        // The header holds two semicolons inside quotes and one comma outside. Counting them all
        // would choose the semicolon; counting only those outside quotes chooses the comma.
        QTest::newRow("a separator inside a quoted header is not counted")
            << QByteArray("\"Title; with;semicolons\",Journal\nA,B\n")
            << QStringList{u"Title; with;semicolons"_s, u"Journal"_s}
            << QList<QStringList>{{u"A"_s, u"B"_s}};
        // A quote opens a quoted field only at the field's start. If the inch mark in 12" opened
        // one, the comma, the B and the line end would be swallowed into the title.
        QTest::newRow("a quote inside an unquoted field is text")
            << QByteArray("Title,Journal\nThe 12\" record,B\n") << headers
            << QList<QStringList>{{u"The 12\" record"_s, u"B"_s}};
        // A lone E9 followed by a space is not valid UTF-8, so the bytes must be taken as
        // Windows-1252. There 80 is the euro sign and 93 and 94 are curly quotes, whereas Latin-1
        // has control characters at those places.
        QTest::newRow("Windows-1252 bytes")
            << QByteArray("Title;Journal\nCaf\xE9 \x80 \x93x\x94;B\n") << headers
            << QList<QStringList>{{u"Café € “x”"_s, u"B"_s}};
        // C3 A9 is é and E2 82 AC is € in UTF-8. Read as Windows-1252, the same bytes would give
        // two and three wrong characters.
        QTest::newRow("UTF-8 letters stay as they are")
            << QByteArray("Title,Journal\nCaf\xC3\xA9 \xE2\x82\xAC,B\n") << headers
            << QList<QStringList>{{u"Café €"_s, u"B"_s}};
    }
    void csvDialects()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, headers);
        QFETCH(QList<QStringList>, rows);
        const Expected<ImportTable> table = CsvReader::read(bytes);
        // Checked before the table is used, so that a refusal shows the reader's own message in
        // the test log.
        QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
        QCOMPARE(table->headers, headers);
        QCOMPARE(table->rows, rows);
    }

    void workbookOfASpreadsheetWriter_readsEveryKindOfCell()
    {
        TestDataFolder data;
        const QString path = data.filePath(u"papers.xlsx"_s);
        QVERIFY(makeWorkbook(path));
        const Expected<ImportSource> source = openImportFile(path);
        QVERIFY2(source.ok(), qPrintable(source.errorMessage()));
        QVERIFY(source->workbook);
        // The sheets are expected in this order, and the position in this list is the index that
        // readImportTable takes: 0 for Papers, 1 for Notes.
        QCOMPARE(source->sheets, (QStringList{u"Papers"_s, u"Notes"_s}));

        const Expected<ImportTable> table = readImportTable(*source, 0);
        QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
        QCOMPARE(table->headers, (QStringList{u"Paper"_s, u"Journal"_s, u"Date submitted"_s,
                                              u"Decision"_s, u"Ms ID"_s, u"Lab"_s, u"Open"_s}));
        // Cells arrive as text whatever their kind: dates as year-month-day, numbers without
        // padding or a trailing ".0", truth values as TRUE and FALSE. The last row has five fields
        // under seven headers, because cells missing at the end of a row are not filled in.
        const QList<QStringList> rows = {
            {u"Ice cores"_s, u"Journal of Glaciology"_s, u"2026-03-15"_s, u"R&R"_s, u"12345"_s,
             u"Polar"_s, u"TRUE"_s},
            {u"Sea ice"_s, u"Cryosphere"_s, u"2025-11-02"_s, u"In review"_s, u"7.5"_s, u"Polar"_s,
             u"FALSE"_s},
            // The formula's cached value, never its evaluation.
            {u"Cached title"_s, u"Nature"_s, u"2024-01-31"_s, u"Desk reject"_s, u"N-1"_s},
        };
        QCOMPARE(table->rows, rows);

        // The second sheet is read from the same opened source, so reading one sheet must leave
        // the source usable for another.
        const Expected<ImportTable> notes = readImportTable(*source, 1);
        QVERIFY2(notes.ok(), qPrintable(notes.errorMessage()));
        QCOMPARE(notes->rows, (QList<QStringList>{{u"From the second sheet"_s, u"Tellus"_s}}));
    }

    void dateFormats_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("isDate");
        // Rows with an empty code are decided by the id alone. The later ones give a code as well,
        // and the answer has to come from its letters.
        QTest::newRow("built-in 14") << 14 << QString() << true;
        QTest::newRow("built-in 47") << 47 << QString() << true;
        QTest::newRow("general") << 0 << QString() << false;
        QTest::newRow("built-in percent") << 10 << QString() << false;
        QTest::newRow("custom day first") << 166 << u"dd/mm/yyyy"_s << true;
        // The bracketed prefix, the backslash that escapes the space and the ";@" section have to
        // be passed over; what remains, mmm and yy, is a month and a year.
        QTest::newRow("custom month name") << 167 << u"[$-409]mmm\\ yy;@"_s << true;
        // The d and y of "days" are quoted text, and the d of [Red] in the next row is part of a
        // colour name. Searching the code for date letters without skipping quotes and brackets
        // would turn plain numbers into dates.
        QTest::newRow("letters in quotes") << 168 << u"0.00\" days\""_s << false;
        QTest::newRow("colour in brackets") << 169 << u"[Red]0.00"_s << false;
        // An m can mean month or minute. After an h it means minutes, so this code holds no part
        // of a date.
        QTest::newRow("minutes of a time") << 170 << u"h:mm"_s << false;
    }
    void dateFormats()
    {
        QFETCH(int, id);
        QFETCH(QString, code);
        QFETCH(bool, isDate);
        QCOMPARE(XlsxReader::isDateFormat(id, code), isDate);
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        // The kind selects the branch in badFiles that builds the file, and the second value is a
        // piece of the message the user must get.
        QTest::newRow("a zip that is not a workbook")
            << u"zip"_s
            << u"not a workbook Quillory reads: save it from the spreadsheet "
               "program as .xlsx or .csv"_s;
        QTest::newRow("a cut-off CSV") << u"cut"_s << u"cut off"_s;
        QTest::newRow("a file of 50 MB") << u"large"_s << u"larger than"_s;
        QTest::newRow("a workbook whose sheet is damaged") << u"damaged"_s << u"not well-formed"_s;
        QTest::newRow("a workbook part that unpacks to 201 MB") << u"bomb"_s << u"too large"_s;
    }
    void badFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        TestDataFolder data;
        // Only the cut-off file is named .csv. The other kinds carry .xlsx, including the one that
        // is just zero bytes.
        const QString path = data.filePath(u"bad."_s + (kind == "cut"_L1 ? u"csv"_s : u"xlsx"_s));
        if (kind == "zip"_L1) {
            QVERIFY(makePlainZip(path));
        } else if (kind == "cut"_L1) {
            // The quote before "Ice cores" is never closed, so the commas, Nature and the line
            // break all fall inside the field and the text ends while it is still open.
            QVERIFY(writeAll(path, "Title,Journal\n\"Ice cores, part one,Nature\n"));
        } else if (kind == "large"_L1) {
            QFile file(path);
            // Growing an empty file to 52,428,800 bytes avoids writing them out. The content is
            // only zeros, yet the message must speak of the size, so the size has to be judged
            // before the content.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64{50} * 1024 * 1024));
        } else if (kind == "bomb"_L1) {
            // Spaces deflate to a tiny fraction of their length, so the archive on disk stays
            // small and only the unpacked size of the part can trigger the refusal. A zero result
            // also rules out a Python that failed to start or crashed, since execute reports those
            // as negative numbers.
            QVERIFY(QProcess::execute(
                        u"/usr/bin/python3"_s,
                        {u"-c"_s,
                         u"import sys, zipfile\n"
                         "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                         "    z.writestr('xl/workbook.xml', b' ' * (201 * 1024 * 1024))\n"_s,
                         path}) == 0);
        } else {
            // What is left is the "damaged" kind, which starts from a good workbook. The script
            // copies it entry by entry to a second archive and moves that over the first. Writing
            // the altered part anew gives it a matching checksum, so the failure comes from the
            // XML and not from the zip.
            QVERIFY(makeWorkbook(path));
            // The sheet's XML loses a closing tag; the zip around it stays sound.
            QVERIFY(
                QProcess::execute(u"/usr/bin/python3"_s,
                                  {u"-c"_s,
                                   u"import sys, zipfile, shutil\n"
                                   "src = zipfile.ZipFile(sys.argv[1])\n"
                                   "with zipfile.ZipFile(sys.argv[1] + '.new', 'w') as out:\n"
                                   "    for i in src.infolist():\n"
                                   "        d = src.read(i.filename)\n"
                                   "        if i.filename == 'xl/worksheets/sheet1.xml':\n"
                                   "            d = d.replace(b'</sheetData>', b'</sheetDat>')\n"
                                   "        out.writestr(i, d)\n"
                                   "shutil.move(sys.argv[1] + '.new', sys.argv[1])\n"_s,
                                   path}) == 0);
        }
        // Opening and reading are joined into one result, since the kinds may fail at either step.
        // The sheet and the progress are left to the defaults of readImportTable.
        const Expected<ImportTable> table = [&]() -> Expected<ImportTable> {
            const Expected<ImportSource> source = openImportFile(path);
            if (!source)
                return source.error();
            return readImportTable(*source);
        }();
        QVERIFY(!table.ok());
        QVERIFY2(table.errorMessage().contains(says), qPrintable(table.errorMessage()));
        // The message has to name the file as the user's system writes paths, and say that the
        // import left the data alone.
        QVERIFY2(table.errorMessage().contains(nativePathOf(path)),
                 qPrintable(table.errorMessage()));
        QVERIFY(table.errorMessage().contains(u"Nothing was changed."_s));
    }

    // A file is judged by what it holds, not only by its name.
    void fileKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: a small workbook
        QTest::addColumn<QString>("says");     // the refusal; empty: the file is read
        QTest::addColumn<QString>("notice");   // what the preview is told; empty: nothing
        // Eight leading bytes and 504 zeros make 512 bytes with no workbook behind them, so the
        // file has to be recognised by how it begins. It is used under both names to show that the
        // ending doesn't matter.
        const QByteArray oldWorkbook =
            QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0');
        const QString notRead = u"not a format Quillory reads"_s;
        QTest::newRow("an old workbook")
            << u"papers.xls"_s << oldWorkbook << u"old .xls"_s << QString();
        QTest::newRow("an old workbook named .xlsx")
            << u"papers.xlsx"_s << oldWorkbook << u"old .xls"_s << QString();
        // Two lines without a separator could be a one-column CSV. Under the name .xlsx they are
        // refused, while the last row of this table, of the same shape but named .csv, is read:
        // here the name decides.
        QTest::newRow("prose named .xlsx")
            << u"papers.xlsx"_s << QByteArray("My papers\nIce cores in Tellus\n") << notRead
            << QString();
        QTest::newRow("a web page named .xls")
            << u"papers.xls"_s
            << QByteArray("<!DOCTYPE html><html><table><tr><td>Title</td></tr></table></html>")
            << notRead << QString();
        // The length is given because the text holds zero bytes: 5 + 1 + 3 + 1 + 7 = 17. Without
        // it the array would end at the first zero, leaving "Title", which is a readable CSV.
        QTest::newRow("binary data named .csv")
            << u"papers.csv"_s << QByteArray("Title\0\x01\x02\x03\0Journal", 17) << notRead
            << QString();
        // A wrong name is no reason to refuse when the content is clear. The file is read, and a
        // notice tells the user how it was taken.
        QTest::newRow("a CSV named .xlsx")
            << u"papers.xlsx"_s << QByteArray("Title,Journal\nIce cores,Tellus\n") << QString()
            << u"read as CSV"_s;
        QTest::newRow("a workbook named .csv")
            << u"papers.csv"_s << QByteArray() << QString() << u"is a workbook"_s;
        QTest::newRow("a one-column CSV")
            << u"papers.csv"_s << QByteArray("Title\nIce cores\n") << QString() << QString();
    }
    void fileKinds()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        QFETCH(QString, notice);
        TestDataFolder data;
        const QString path = data.filePath(name);
        QVERIFY(bytes.isEmpty() ? makeHostileWorkbook(u"plain"_s, path) : writeAll(path, bytes));
        const Expected<ImportTable> table = importTable(path);
        if (!says.isEmpty()) {
            QVERIFY(!table.ok());
            QVERIFY2(table.errorMessage().contains(says), qPrintable(table.errorMessage()));
            // Whatever the reason, a refusal here must also tell the user which formats to save
            // the file in.
            QVERIFY2(table.errorMessage().contains(u".xlsx or .csv"_s),
                     qPrintable(table.errorMessage()));
            QVERIFY(table.errorMessage().endsWith(u"Nothing was changed."_s));
            return;
        }
        QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
        QCOMPARE(table->headers.first(), u"Title"_s);
        QCOMPARE(table->cell(0, 0), u"Ice cores"_s);
        // An empty notice is contained in any text, so this line proves nothing for files that
        // should give none. The comparison after it covers them by requiring an empty list exactly
        // when none is expected.
        QCOMPARE(table->notices.join(u' ').contains(notice), true);
        QCOMPARE(table->notices.isEmpty(), notice.isEmpty());
    }

    // Each hostile file ends in a clear message (or a cut with a notice) within a sheet's
    // limits, quickly and without filling the memory.
    void hostileFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("csv"); // empty: a workbook of that kind
        QTest::addColumn<QString>("says");   // the refusal; empty: the file is read
        // Counted with A as 1 and 26 to the place, these 14 letters come to exactly 2^64, which
        // wraps round to 0 in 64-bit arithmetic. The reader has to stop before the sum overflows,
        // or an impossible column would pass for a small one.
        QTest::newRow("a reference of 14 letters")
            << u"reference"_s << QByteArray() << u"GKGWBYLWRXTLPP2\u201D, which no sheet has"_s;
        // ZZZZZZ is column 321,272,406, which fits in 32 bits. Overflow can't give it away, so it
        // takes a comparison with the limit.
        QTest::newRow("a reference of 6 letters") << u"wide"_s << QByteArray() << u"ZZZZZZ2"_s;
        // XFD is column 24 × 676 + 6 × 26 + 4 = 16,384 and XFE is one more, so this pair tests
        // both sides of the column limit.
        QTest::newRow("a cell in the last column") << u"xfd"_s << QByteArray() << QString();
        QTest::newRow("a cell past the last column") << u"xfe"_s << QByteArray() << u"columns"_s;
        QTest::newRow("a cell past the last row") << u"row"_s << QByteArray() << u"rows"_s;
        QTest::newRow("a part that inflates past the budget")
            << u"bomb"_s << QByteArray() << u"too large"_s;
        QTest::newRow("CSV of the last column")
            << QString() << wideCsv(ImportLimits::maxColumns) << QString();
        QTest::newRow("CSV header of 100,000 columns")
            << QString() << wideCsv(100000) << u"columns"_s;
        // The header line counts towards the limit: one header and maxRows further lines are
        // already one row too many.
        QTest::newRow("CSV of 1,048,577 rows")
            << QString() << QByteArray("Title\n").repeated(ImportLimits::maxRows + 1) << u"rows"_s;
    }
    void hostileFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, csv);
        QFETCH(QString, says);
        TestDataFolder data;
        const QString path = data.filePath(kind.isEmpty() ? u"in.csv"_s : u"in.xlsx"_s);
        QVERIFY(kind.isEmpty() ? writeAll(path, csv) : makeHostileWorkbook(kind, path));
        const Expected<ImportTable> table = importTable(path);
        if (says.isEmpty()) {
            QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
            const qsizetype last = ImportLimits::maxColumns - 1;
            // The wide line may be the header or the first record, so the larger of the two is
            // taken. For the CSV it is the header, as its record has one field. Exactly maxColumns
            // shows that nothing at the limit was dropped.
            QCOMPARE(std::max(table->headers.size(), table->rows.at(0).size()), last + 1);
            return;
        }
        QVERIFY(!table.ok());
        QVERIFY2(table.errorMessage().contains(says), qPrintable(table.errorMessage()));
        QVERIFY(table.errorMessage().contains(nativePathOf(path)));
        QVERIFY(table.errorMessage().endsWith(u"Nothing was changed."_s));
    }

    // The numbers the preview and its problems name are those the spreadsheet program shows,
    // however many blank rows the reader left out.
    void rowNumbers_areTheSheetsOwn_data()
    {
        QTest::addColumn<QString>("kind");   // a workbook of that kind; empty: the CSV
        QTest::addColumn<QByteArray>("csv"); //
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<qsizetype>>("numbers");
        // Three records numbered 2, 5 and 6: rows 3 and 4 were left out of the table but still
        // count in the numbering.
        QTest::newRow("workbook") << u"gaps"_s << QByteArray()
                                  << QStringList{u"Ice"_s, u"Snow"_s, u"Firn"_s}
                                  << QList<qsizetype>{2, 5, 6};
        // Row 1 is blank, 2 the header, 3 Ice, 4 blank, 5 only spaces and a comma, 6 Snow and 7
        // Firn. The line break in Snow's quoted field starts no new row; counting text lines would
        // put Firn at 8.
        QTest::newRow("CSV") << QString()
                             << QByteArray(
                                    "\nTitle,Journal\nIce,Nature\n\n , \nSnow,\"a\nb\"\nFirn,X\n")
                             << QStringList{u"Ice"_s, u"Snow"_s, u"Firn"_s}
                             << QList<qsizetype>{3, 6, 7};
    }
    void rowNumbers_areTheSheetsOwn()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, titles);
        QFETCH(QList<qsizetype>, numbers);
        TestDataFolder data;
        const QString path = data.filePath(kind.isEmpty() ? u"in.csv"_s : u"in.xlsx"_s);
        QVERIFY(kind.isEmpty() ? writeAll(path, csv) : makeHostileWorkbook(kind, path));
        const Expected<ImportTable> table = importTable(path);
        QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
        QStringList read;
        QList<qsizetype> shown;
        for (qsizetype row = 0; row < table->rows.size(); ++row) {
            read.append(table->cell(row, 0));
            // The index counts the rows kept, from 0, and sheetRowNumber turns it into the number
            // in the sheet: for the CSV, index 1 gives 6.
            shown.append(table->sheetRowNumber(row));
        }
        QCOMPARE(read, titles);
        QCOMPARE(shown, numbers);
    }

    void longCell_isCutAndNamedInTheNotices_data()
    {
        QTest::addColumn<bool>("workbook");
        QTest::newRow("workbook") << true;
        QTest::newRow("CSV") << false;
    }
    void longCell_isCutAndNamedInTheNotices()
    {
        QFETCH(bool, workbook);
        TestDataFolder data;
        const QString path = data.filePath(workbook ? u"long.xlsx"_s : u"long.csv"_s);
        QVERIFY(workbook
                    ? makeHostileWorkbook(u"long"_s, path)
                    : writeAll(path, "Title,Journal\n" + QByteArray(40000, 'y') + ",Nature\n"));
        const Expected<ImportTable> table = importTable(path);
        QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
        // The long title is shortened and not refused, and the field after it still arrives in its
        // own column.
        QCOMPARE(table->rows.at(0),
                 (QStringList{QString(ImportLimits::maxCellLength, u'y'), u"Nature"_s}));
        QCOMPARE(table->notices.size(), 1);
        // The cut cell is in the first column of the second sheet row, just under the header, so
        // the notice must call it A2.
        QVERIFY2(table->notices.at(0).contains(u"A2"_s), qPrintable(table->notices.at(0)));
    }

    // Past the cells named one by one, the rest are counted, in the singular for one.
    void cutCells_countTheUnnamedOnes_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("last");
        // Ten cells are named, so 11 cuts leave 1 to be counted and 12 leave 2. Both cases give 11
        // notices: ten names and one line for the rest.
        QTest::newRow("one more") << 11 << u"1 more cell was cut to 32,767 characters."_s;
        QTest::newRow("two more") << 12 << u"2 more cells were cut to 32,767 characters."_s;
    }
    void cutCells_countTheUnnamedOnes()
    {
        QFETCH(int, cut);
        QFETCH(QString, last);
        // The collector is used directly, without a file, so the wording can be tested for an
        // exact number of cuts.
        ImportLimits::CutCells cells;
        for (int row = 0; row < cut; ++row)
            cells.add(row, 0);
        const QStringList notices = cells.notices();
        QCOMPARE(notices.size(), 11);
        QCOMPARE(notices.last(), last);
    }

    // 2,000 title cells naming one shared string of 20 MB: one cut text, shared by every row.
    void sharedHugeString_isCutOnceAndShared()
    {
        TestDataFolder data;
        const QString path = data.filePath(u"shared.xlsx"_s);
        QVERIFY(makeHostileWorkbook(u"shared"_s, path));
        const Expected<ImportTable> table = importTable(path);
        QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
        QCOMPARE(table->rows.size(), 2000);
        const QString &first = table->rows.at(0).at(0);
        QCOMPARE(first.size(), ImportLimits::maxCellLength);
        // Compares the addresses of the characters, not the text: QString shares its buffer
        // between copies, and equal addresses prove there is just one. Separate copies of 32,767
        // two-byte characters for 2,000 rows would take about 131 MB. Access stays const, since a
        // non-const call could detach a copy.
        for (const QStringList &row : table->rows)
            QCOMPARE(row.at(0).constData(), first.constData());
        // Ten cells by name, then how many more.
        QCOMPARE(table->notices.size(), 11);
    }

    void cancelledRead_stopsWithAMessage_data()
    {
        QTest::addColumn<bool>("workbook");
        QTest::newRow("workbook") << true;
        QTest::newRow("CSV") << false;
    }
    void cancelledRead_stopsWithAMessage()
    {
        QFETCH(bool, workbook);
        TestDataFolder data;
        const QString path = data.filePath(workbook ? u"in.xlsx"_s : u"in.csv"_s);
        QVERIFY(workbook ? makeHostileWorkbook(u"shared"_s, path)
                         : writeAll(path, "Title\n" + QByteArray("Ice cores\n").repeated(1000)));
        ImportProgress progress;
        // Cancelling before the read begins makes the result independent of timing: the reader has
        // to notice the request on its own and return an error instead of a partial table.
        progress.cancel();
        const Expected<ImportTable> table = importTable(path, &progress);
        QVERIFY(!table.ok());
        QVERIFY2(table.errorMessage().contains(u"cancelled"_s), qPrintable(table.errorMessage()));
    }

    void progress_hearsHowFarTheReadIs()
    {
        const QByteArray csv = "Title\n" + QByteArray("Ice cores\n").repeated(100000);
        ImportProgress progress;
        const Expected<ImportTable> table = CsvReader::read(csv, &progress);
        QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
        QVERIFY(progress.done() > 0);
        // The total is in bytes of the input, not rows: 6 for the header line plus 100,000 × 10,
        // which is 1,000,006. The input is long so that the reader has cause to report on its way.
        QCOMPARE(progress.total(), qint64(csv.size()));
    }

    // What the CSV export writes, the CSV import reads back as it was; a spreadsheet program
    // shows a guarded field as text instead of evaluating it.
    void formulaLikeFields_roundTripThroughCsv_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        // The second column is the field as it stands in the file: an apostrophe in front as the
        // guard, the quotes inside doubled, and quotes around the whole.
        QTest::newRow("link") << u"=HYPERLINK(\"http://x\",\"y\")"_s
                              << u"\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""_s;
        QTest::newRow("plus") << u"+1+1"_s << u"\"'+1+1\""_s;
        QTest::newRow("minus") << u"-2"_s << u"\"'-2\""_s;
        QTest::newRow("at") << u"@SUM(1,1)"_s << u"\"'@SUM(1,1)\""_s;
        QTest::newRow("tab") << u"\t=1"_s << u"\"'\t=1\""_s;
        QTest::newRow("carriage return") << u"\r=1"_s << u"\"'\r=1\""_s;
        // A field that already looks guarded gets a second apostrophe. The reader takes one away,
        // so '=1 is written as ''=1 and comes back as '=1; without the second it would come back
        // as =1.
        QTest::newRow("already guarded") << u"'=1"_s << u"\"''=1\""_s;
        // The apostrophe here stands before a plain letter, so the writer adds none and the reader
        // must not remove it.
        QTest::newRow("apostrophe before text") << u"'tis"_s << u"\"'tis\""_s;
        QTest::newRow("equals inside") << u"a=b"_s << u"\"a=b\""_s;
        QTest::newRow("empty") << QString() << u"\"\""_s;
    }
    void formulaLikeFields_roundTripThroughCsv()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        const QString line = ExcelExporter::csvLine({u"Title"_s, field});
        QCOMPARE(line, u"\"Title\","_s + written);
        // csvLine returns a line without its ending, so the line feeds are added here. A header
        // goes first because the reader takes the first line as the headers.
        const Expected<ImportTable> table =
            CsvReader::read(ExcelExporter::csvLine({u"Title"_s, u"Notes"_s}).toUtf8() + "\n" +
                            line.toUtf8() + "\n");
        QVERIFY2(table.ok(), qPrintable(table.errorMessage()));
        QCOMPARE(table->rows, (QList<QStringList>{{u"Title"_s, field}}));
    }

private:
    static QString nativePathOf(const QString &path) { return QDir::toNativeSeparators(path); }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// defined in a .cpp file, so its generated .moc has to be included after it.
QTEST_GUILESS_MAIN(TestImportReaders)
#include "tst_import_readers.moc"
