#include "BenchDatabase.h"
#include "BenchMain.h"
#include "RecordGenerator.h"
#include "export/ExcelExporter.h"
#include "import/ImportFile.h"
#include "import/ImportPlanner.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace quillory;

namespace {

// The export of `count` generated records, written once per format and size.
QString exportedFile(QTemporaryDir &folder, int count, bool workbook)
{
    const QString path =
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

} // namespace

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
