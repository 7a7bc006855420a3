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

// The file as the store reads it from the disk: with room past its end, so that the parser
// reads it where it lies.
QByteArray recordFileOfSize(int size)
{
    QByteArray json = encodeRecordFile(bench::recordsOfSize(size));
    json.reserve(json.size() + 64);
    return json;
}

void decodeRecords(benchmark::State &state)
{
    const QByteArray json = recordFileOfSize(int(state.range(0)));
    for (auto _ : state) {
        const Expected<QList<Manuscript>> records = decodeRecordFile(json);
        benchmark::DoNotOptimize(records.ok());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}

// The whole reader, which builds the parser's index of the whole document first: what a file
// with a fault or a newer version's member costs.
void decodeRecordsWhole(benchmark::State &state)
{
    const QByteArray json = recordFileOfSize(int(state.range(0)));
    for (auto _ : state) {
        const Expected<QList<Manuscript>> records = decodeRecordFileWhole(json);
        benchmark::DoNotOptimize(records.ok());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}

} // namespace

BENCHMARK(encodeRecords)->Apply(bench::allSizes);
BENCHMARK(decodeRecords)->Apply(bench::allSizes);
BENCHMARK(decodeRecordsWhole)->Apply(bench::allSizes);

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
