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
        bytes = json.size();
        benchmark::DoNotOptimize(json.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// What a save does: the file in pieces, on two threads, each piece handed over and dropped.
void encodeRecordPieces(benchmark::State &state)
{
    const QList<Manuscript> &records = bench::recordsOfSize(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        encodeRecordFile(records, [&bytes](QByteArrayView piece) {
            bytes += piece.size();
            return true;
        });
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// A file of a megabyte or more is decoded in two halves at once.
void decodeRecords(benchmark::State &state)
{
    const QByteArray json = encodeRecordFile(bench::recordsOfSize(int(state.range(0))));
    for (auto _ : state) {
        const Expected<QList<Manuscript>> records = decodeRecordFile(json);
        benchmark::DoNotOptimize(records.ok());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}

} // namespace

BENCHMARK(encodeRecords)->Apply(bench::allSizes);
// Both use two threads: the CPU time is the whole process's.
BENCHMARK(encodeRecordPieces)->Apply(bench::allSizes)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(decodeRecords)->Apply(bench::allSizes)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
