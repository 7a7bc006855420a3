#pragma once

#include <benchmark/benchmark.h>

namespace quillory::bench {

// Every size of the generated databases, timed in milliseconds.
void allSizes(benchmark::internal::Benchmark *benchmark);
// The sizes up to 10,000 records, for benchmarks whose untimed set-up would take minutes at the
// largest one.
void sizesUpTo10000(benchmark::internal::Benchmark *benchmark);

// Runs the benchmarks the command line names; call it once the application object exists.
int runBenchmarks(int &argc, char **argv);

} // namespace quillory::bench
