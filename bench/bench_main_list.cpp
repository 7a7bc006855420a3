#include "BenchDatabase.h"
#include "RecordGenerator.h"
#include "model/Clock.h"
#include "store/ManuscriptStore.h"
#include "windows/MainListModel.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace quillory;
using namespace quillory::bench;

namespace {

// What the main window does on every reload: read the store, then filter and sort the rows.
void reload(benchmark::State &state, const QString &searchText, QList<SortDescriptor> sorting)
{
    Clock::setFixedNow(benchNow());
    CollectingErrors errors;
    NoReminders reminders;
    const ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, &reminders);
    MainListModel model(store);
    model.setSortDescriptors(std::move(sorting));
    ListFilter filter;
    filter.searchText = searchText;
    for (auto _ : state) {
        model.takeSnapshot();
        model.applyFilter(filter);
    }
    state.counters["rows"] = double(model.rowCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Clock::setFixedNow(std::nullopt);
}

void BM_reload(benchmark::State &state)
{
    reload(state, {}, {});
}

// A query as typed into the search field: it matches a title word, a group and a journal.
void BM_reloadTypedQuery(benchmark::State &state)
{
    reload(state, QStringLiteral("müller"), {});
}

// The whole list sorted by a text column, as after a click on the title header.
void BM_reloadSortedByTitle(benchmark::State &state)
{
    reload(state, {}, {SortDescriptor{QStringLiteral("title"), true}});
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    for (int size : benchSizes)
        benchmark->Arg(size);
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_reload)->Apply(sizes);
BENCHMARK(BM_reloadTypedQuery)->Apply(sizes);
BENCHMARK(BM_reloadSortedByTitle)->Apply(sizes);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
