#include "BenchDatabase.h"
#include "BenchMain.h"
#include "RecordGenerator.h"
#include "export/ExcelExporter.h"
#include "import/ImportFile.h"
#include "import/ImportPlanner.h"
#include "model/FileIO.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <sys/resource.h>

#include <memory>

using namespace quillory;
using namespace Qt::StringLiterals;

namespace {

// The export of `count` generated records, written once per format and size.
QString exportedFile(QTemporaryDir &folder, int count, bool workbook)
{
    QString path =
        folder.filePath(QString::fromLatin1(workbook ? "in-%1.xlsx" : "in-%1.csv").arg(count));
    if (!QFileInfo::exists(path)) {
        const QList<Manuscript> &records = bench::recordsOfSize(count);
        const Outcome written = workbook ? ExcelExporter::exportXLSX(records, path)
                                         : ExcelExporter::exportCSV(records, path);
        if (!written)
            return {};
    }
    return path;
}

// Reading the file and planning every row against an empty database: what the preview waits
// for before it shows.
Expected<ImportPlan> readAndPlan(const QString &path)
{
    const Expected<ImportSource> source = openImportFile(path);
    if (!source)
        return source.error();
    const Expected<ImportTable> table = readImportTable(*source);
    if (!table)
        return table.error();
    ImportChoices choices;
    choices.mapping = matchHeaders(table->headers);
    return ImportPlanner::plan(*table, choices, {}, bench::benchNow());
}

void readAndPlanFile(benchmark::State &state, bool workbook)
{
    static QTemporaryDir folder;
    const QString path = exportedFile(folder, int(state.range(0)), workbook);
    for (auto _ : state) {
        const Expected<ImportPlan> plan = readAndPlan(path);
        // The generator repeats a title at a journal now and then: those rows are duplicates.
        if (!plan || plan->count(RowAction::skip) != 0) {
            state.SkipWithError(plan ? "rows had problems" : qPrintable(plan.errorMessage()));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_importCSV(benchmark::State &state)
{
    readAndPlanFile(state, false);
}

void BM_importXLSX(benchmark::State &state)
{
    readAndPlanFile(state, true);
}

// The workbook's table alone, without the plan.
void BM_readXLSX(benchmark::State &state)
{
    static QTemporaryDir folder;
    const QString path = exportedFile(folder, int(state.range(0)), true);
    for (auto _ : state) {
        const Expected<ImportSource> source = openImportFile(path);
        const Expected<ImportTable> table = source ? readImportTable(*source) : source.error();
        if (!table) {
            state.SkipWithError(qPrintable(table.errorMessage()));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole import of a CSV file into an empty database: read, plan, snapshot, one save.
void BM_importCSVIntoStore(benchmark::State &state)
{
    static QTemporaryDir files;
    const QString path = exportedFile(files, int(state.range(0)), false);
    bench::CollectingErrors errors;
    bench::NoReminders reminders;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir database;
        auto store = std::make_unique<ManuscriptStore>(database.path(), &errors, &reminders);
        state.ResumeTiming();
        const Expected<ImportPlan> plan = readAndPlan(path);
        const Expected<QString> applied =
            plan ? store->applyImport(plan->recordsToAdd(), {}) : plan.error();
        if (!applied || !errors.last.isEmpty()) {
            state.SkipWithError(qPrintable(applied.errorMessage() + errors.last));
            break;
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The process's peak resident memory so far, in megabytes: run one hostile case at a time
// (--benchmark_filter) for its own figure.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

bool addPart(QuaZip &zip, const QString &name, const QByteArray &bytes)
{
    QuaZipFile part(&zip);
    return part.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) &&
           part.write(bytes) == bytes.size();
}

// One shared string of `megabytes` MB, written a megabyte at a time so that making the file
// does not raise the process's peak memory above the import's.
bool addSharedString(QuaZip &zip, int megabytes)
{
    QuaZipFile part(&zip);
    if (!part.open(QIODevice::WriteOnly, QuaZipNewInfo(u"xl/sharedStrings.xml"_s)))
        return false;
    bool written = part.write("<sst><si><t>") > 0;
    const QByteArray megabyte(qsizetype{1000} * 1000, 'z');
    for (int i = 0; i < megabytes && written; ++i)
        written = part.write(megabyte) == megabyte.size();
    return written && part.write("</t></si></sst>") > 0;
}

// A workbook of 2,000 rows whose titles all name one shared string of `megabytes` MB: a file
// of a few hundred kilobytes.
QString sharedStringWorkbook(QTemporaryDir &folder, int megabytes)
{
    QString path = folder.filePath(QString::fromLatin1("shared-%1.xlsx").arg(megabytes));
    if (QFileInfo::exists(path))
        return path;
    QByteArray sheet = "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>Title</t></is></c>"
                       "<c t=\"inlineStr\"><is><t>Journal</t></is></c></row>";
    for (int row = 0; row < 2000; ++row)
        sheet += "<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>Nature</t></is></c></row>";
    sheet += "</sheetData></worksheet>";
    QuaZip zip(path);
    const bool written =
        zip.open(QuaZip::mdCreate) &&
        addPart(zip, u"xl/workbook.xml"_s,
                "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Papers\" r:id=\"rId1\"/>"
                "</sheets></workbook>") &&
        addPart(zip, u"xl/_rels/workbook.xml.rels"_s,
                "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                "</Relationships>") &&
        addSharedString(zip, megabytes) && addPart(zip, u"xl/worksheets/sheet1.xml"_s, sheet);
    zip.close();
    return written ? path : QString();
}

// A CSV file at the import's size limit, of one header row of some 21 million columns.
QString wideCsv(QTemporaryDir &folder)
{
    QString path = folder.filePath(u"wide.csv"_s);
    if (QFileInfo::exists(path))
        return path;
    const QByteArray tail = "\nIce cores\n";
    const QByteArray bytes = "Title" + QByteArray(importSizeLimit - 5 - tail.size(), ',') + tail;
    return writeFileAtomically(path, bytes) ? path : QString();
}

// Hostile files: each must be refused or read (and planned) in under 2 s and 500 MB.
void importHostile(benchmark::State &state, const QString &path)
{
    bool refused = false;
    for (auto _ : state) {
        const Expected<ImportPlan> plan = readAndPlan(path);
        refused = !plan.ok();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["peak_rss_mb"] = peakMegabytes();
}

// 2,000 rows naming one shared string of 20 MB (read, cut, planned) or 190 MB (past the
// unpack budget, refused).
void BM_importSharedString(benchmark::State &state)
{
    static QTemporaryDir folder;
    const QString path = sharedStringWorkbook(folder, int(state.range(0)));
    if (path.isEmpty())
        state.SkipWithError("the workbook could not be written");
    else
        importHostile(state, path);
}

void BM_importWideCsv(benchmark::State &state)
{
    static QTemporaryDir folder;
    const QString path = wideCsv(folder);
    if (path.isEmpty())
        state.SkipWithError("the file could not be written");
    else
        importHostile(state, path);
}

} // namespace

BENCHMARK(BM_importSharedString)->Arg(20)->Arg(190)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_importWideCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_importCSV)->Apply(bench::sizesUpTo10000);
BENCHMARK(BM_importXLSX)->Apply(bench::sizesUpTo10000);
BENCHMARK(BM_readXLSX)->Apply(bench::sizesUpTo10000);
BENCHMARK(BM_importCSVIntoStore)->Apply(bench::sizesUpTo10000);

int main(int argc, char **argv)
{
    // QProcess (the export's zip) wants an application object for its notifiers.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
