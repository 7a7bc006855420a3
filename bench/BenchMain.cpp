/*
 * Registers the record counts a benchmark runs at and drives Google Benchmark from the command
 * line.
 */
#include "BenchMain.h"

#include "RecordGenerator.h"

namespace quillory::bench {

namespace {

void sizesUpTo(benchmark::internal::Benchmark *benchmark, int largest)
{
    for (int size : benchSizes) {
        if (size <= largest)
            benchmark->Arg(size);
    }
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

void allSizes(benchmark::internal::Benchmark *benchmark)
{
    // The last entry serves as the limit, so the largest size must stay last in benchSizes or
    // bigger ones are left out.
    sizesUpTo(benchmark, benchSizes[std::size(benchSizes) - 1]);
}

void sizesUpTo10000(benchmark::internal::Benchmark *benchmark)
{
    sizesUpTo(benchmark, 10'000);
}

int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quillory::bench
