#include "RecordGenerator.h"
#include "export/ExcelExporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quillory;

namespace {

template<Outcome (*exportTo)(const QList<Manuscript> &, const QString &)>
void exportRecords(benchmark::State &state, const char *fileName)
{
    const QList<Manuscript> records = bench::generateRecords(int(state.range(0)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(fileName));
    for (auto _ : state) {
        if (const Outcome outcome = exportTo(records, path); !outcome) {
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
    const QList<Manuscript> records = bench::generateRecords(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExcelExporter::sheetXML(records));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_exportCSV)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_exportXLSX)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sheetXML)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // QProcess wants an application object for its notifiers.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
