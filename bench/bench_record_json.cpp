#include "BenchDatabase.h"
#include "RecordGenerator.h"
#include "model/ManuscriptJson.h"

#include <benchmark/benchmark.h>

using namespace quillory;

namespace {

void encodeRecords(benchmark::State &state)
{
    const QList<Manuscript> &records = bench::recordsOfSize(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray json = encodeRecordFile(records);
        bytes = json.size();
        benchmark::DoNotOptimize(json.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void decodeRecords(benchmark::State &state)
{
    const QByteArray json = encodeRecordFile(bench::recordsOfSize(int(state.range(0))));
    for (auto _ : state) {
        const Expected<QList<Manuscript>> records = decodeRecordFile(json);
        benchmark::DoNotOptimize(records.ok());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    for (int size : bench::benchSizes)
        benchmark->Arg(size);
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(encodeRecords)->Apply(sizes);
BENCHMARK(decodeRecords)->Apply(sizes);

BENCHMARK_MAIN();
