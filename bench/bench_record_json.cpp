/*
 * Times the encoding and the decoding of a record file in memory, with no store and no disk write
 * in the timed loops, and reports both as bytes of JSON per second.
 */
#include "BenchDatabase.h"
#include "BenchMain.h"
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
        // The total below takes the last round's length for every round, as the records stay the
        // same.
        bytes = json.size();
        benchmark::DoNotOptimize(json.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void decodeRecords(benchmark::State &state)
{
    // Encoded once, before the loop, so that only decoding is timed.
    const QByteArray json = encodeRecordFile(bench::recordsOfSize(int(state.range(0))));
    for (auto _ : state) {
        const Expected<QList<Manuscript>> records = decodeRecordFile(json);
        benchmark::DoNotOptimize(records.ok());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}

} // namespace

BENCHMARK(encodeRecords)->Apply(bench::allSizes);
BENCHMARK(decodeRecords)->Apply(bench::allSizes);

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
