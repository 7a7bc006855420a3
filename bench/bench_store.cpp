#include "BenchDatabase.h"
#include "BenchMain.h"
#include "RecordGenerator.h"
#include "model/Clock.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <optional>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::bench;

namespace {

bool failed(benchmark::State &state, const CollectingErrors &errors)
{
    if (errors.last.isEmpty())
        return false;
    state.SkipWithError(qPrintable(errors.last));
    return true;
}

// Read, decode and sort: the store's creation on a database folder, without its reminders.
void BM_load(benchmark::State &state)
{
    const QString folder = databaseOfSize(int(state.range(0)));
    CollectingErrors errors;
    NoReminders reminders;
    std::optional<ManuscriptStore> store;
    for (auto _ : state) {
        store.emplace(folder, &errors, &reminders);
        benchmark::DoNotOptimize(store->manuscripts().size());
        state.PauseTiming();
        if (store->manuscripts().size() != state.range(0) || failed(state, errors))
            state.SkipWithError("the database did not load whole");
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Encoding and the atomic write of "manuscripts.json".
void BM_save(benchmark::State &state)
{
    CollectingErrors errors;
    NoReminders reminders;
    ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, &reminders);
    for (auto _ : state) {
        store.save();
        if (failed(state, errors))
            break;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Rebuilding every reminder into an in-memory center the user has allowed.
void BM_reschedule(benchmark::State &state)
{
    Clock::setFixedNow(benchNow());
    CollectingErrors errors;
    InMemoryReminders reminders;
    ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, reminders.scheduling());
    for (auto _ : state)
        reminders.scheduling()->reschedule(store.manuscripts(), store.preferences());
    state.counters["reminders"] = double(reminders.center().pendingRequests().size());
    Clock::setFixedNow(std::nullopt);
}

// One edit through the store: find, sort, save, reschedule, callback.
void BM_updateOneRecord(benchmark::State &state)
{
    Clock::setFixedNow(benchNow());
    CollectingErrors errors;
    InMemoryReminders reminders;
    ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, reminders.scheduling());
    int callbacks = 0;
    QObject::connect(&store, &ManuscriptStore::recordsChanged, [&callbacks] { ++callbacks; });
    const qsizetype middle = store.manuscripts().size() / 2;
    int edit = 0;
    for (auto _ : state) {
        // Each round edits another record (the edited one moves to the front), a second later.
        Clock::advance(1000);
        Manuscript record = store.manuscripts().at(middle);
        record.notes = u"Edited in round %1"_s.arg(++edit);
        store.update(std::move(record));
        if (failed(state, errors))
            break;
    }
    benchmark::DoNotOptimize(callbacks);
    Clock::setFixedNow(std::nullopt);
}

template<typename Query>
void queryStore(benchmark::State &state, Query query)
{
    CollectingErrors errors;
    NoReminders reminders;
    ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, &reminders);
    for (auto _ : state)
        benchmark::DoNotOptimize(query(store));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_currentPapers(benchmark::State &state)
{
    queryStore(state, [](const ManuscriptStore &store) { return store.currentPapers().size(); });
}

void BM_groups(benchmark::State &state)
{
    queryStore(state, [](const ManuscriptStore &store) { return store.groups().size(); });
}

// The journals of the work in the middle of the list, as the resubmission guard asks.
void BM_previousJournals(benchmark::State &state)
{
    queryStore(state, [](const ManuscriptStore &store) {
        const Manuscript &record = store.manuscripts().at(store.manuscripts().size() / 2);
        return store.previousJournals(record.workID, record.id).size();
    });
}

} // namespace

// The CPU time is the whole process's, as the names say, so that the figures compare with runs
// of code that loaded on two threads.
BENCHMARK(BM_load)->Apply(bench::allSizes)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_save)->Apply(bench::allSizes)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_reschedule)->Apply(bench::allSizes);
BENCHMARK(BM_updateOneRecord)->Apply(bench::allSizes)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_currentPapers)->Apply(bench::allSizes);
BENCHMARK(BM_groups)->Apply(bench::allSizes);
BENCHMARK(BM_previousJournals)->Apply(bench::allSizes)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
