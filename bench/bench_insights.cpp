#include "BenchDatabase.h"
#include "BenchMain.h"
#include "insights/Insights.h"
#include "insights_ui/InsightsWindow.h"
#include "model/Clock.h"
#include "store/ManuscriptStore.h"

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

using namespace quillory;
using namespace quillory::bench;

namespace {

// Every figure: each submission, each journal, each work and each year, for every group.
void BM_computeInsights(benchmark::State &state)
{
    const QList<Manuscript> &records = recordsOfSize(int(state.range(0)));
    const QDate today = benchNow().date();
    qsizetype journals = 0;
    for (auto _ : state) {
        const Insights insights = computeInsights(records, {}, today);
        journals = insights.journals.size();
        benchmark::DoNotOptimize(insights.works.size());
    }
    state.counters["journals"] = double(journals);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Opening the window: building it, the figures, the three tables and the three charts, up to
// its first paint.
void BM_openWindow(benchmark::State &state)
{
    Clock::setFixedNow(benchNow());
    CollectingErrors errors;
    NoReminders reminders;
    ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, &reminders);
    for (auto _ : state) {
        InsightsWindow window(store);
        window.show();
        window.grab();
        benchmark::DoNotOptimize(window.journalModel()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Clock::setFixedNow(std::nullopt);
}

} // namespace

BENCHMARK(BM_computeInsights)->Apply(bench::allSizes);
BENCHMARK(BM_openWindow)->Apply(bench::sizesUpTo10000);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
