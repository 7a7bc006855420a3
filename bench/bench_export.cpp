/*
 * Times the CSV and XLSX exports and, separately, the building of the worksheet text. The records
 * are fetched before each timed loop, so generating them does not count, and recordsOfSize shares
 * one list per size among the three benchmarks. Throughput is reported in records.
 */
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "RecordGenerator.h"
#include "export/ExcelExporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quillory;

namespace {

// The export function is a template argument, so one body serves both formats. Iterations write to
// the same path in a temporary folder that is removed on return.
template<Outcome (*exportTo)(const QList<Manuscript> &, const QString &)>
void exportRecords(benchmark::State &state, const char *fileName)
{
    const QList<Manuscript> &records = bench::recordsOfSize(int(state.range(0)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(fileName));
    for (auto _ : state) {
        if (const Outcome outcome = exportTo(records, path); !outcome) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(qPrintable(outcome.errorMessage()));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_exportCSV(benchmark::State &state)
{
    exportRecords<ExcelExporter::exportCSV>(state, "out.csv");
}

void BM_exportXLSX(benchmark::State &state)
{
    exportRecords<ExcelExporter::exportXLSX>(state, "out.xlsx");
}

// The worksheet text alone, without writing or zip.
void BM_sheetXML(benchmark::State &state)
{
    const QList<Manuscript> &records = bench::recordsOfSize(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExcelExporter::sheetXML(records));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_exportCSV)->Apply(bench::allSizes);
BENCHMARK(BM_exportXLSX)->Apply(bench::allSizes);
BENCHMARK(BM_sheetXML)->Apply(bench::allSizes);

int main(int argc, char **argv)
{
    // QProcess wants an application object for its notifiers.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
