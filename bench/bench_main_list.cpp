#include "BenchDatabase.h"
#include "BenchMain.h"
#include "RecordGenerator.h"
#include "model/Clock.h"
#include "store/ManuscriptStore.h"
#include "windows/MainListModel.h"
#include "windows/MainView.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

using namespace quillory;
using namespace quillory::bench;

namespace {

// The query typed into the search field: it matches title words, a group and a journal. The
// keystroke measured is its last letter; the one before it leaves the list as typing would.
const QString typedQuery = u"müller"_s;
const QString queryBeforeLastKey = u"mülle"_s;

// What the main window does on every reload: read the store, then filter and sort the rows.
void reloadList(MainListModel &model, const QString &searchText)
{
    ListFilter filter;
    filter.searchText = searchText;
    model.takeSnapshot();
    model.applyFilter(filter);
}

// Reloads of an unchanged store, as when the sort order or a pop-up changes. The list keeps
// what depends only on the records between reloads, so these time a list that has already
// been shown once, as the window's is.
void reload(benchmark::State &state, const QString &searchText, QList<SortDescriptor> sorting)
{
    Clock::setFixedNow(benchNow());
    CollectingErrors errors;
    NoReminders reminders;
    const ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, &reminders);
    MainListModel model(store);
    model.setSortDescriptors(std::move(sorting));
    for (auto _ : state)
        reloadList(model, searchText);
    state.counters["rows"] = double(model.rowCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Clock::setFixedNow(std::nullopt);
}

void BM_reload(benchmark::State &state)
{
    reload(state, {}, {});
}

// One keystroke in the search field: the reload from "mülle" to "müller", with the store
// unchanged since the keystroke before (which is not timed). Nothing is kept per query, so
// each keystroke searches every current paper.
void BM_reloadTypedQuery(benchmark::State &state)
{
    Clock::setFixedNow(benchNow());
    CollectingErrors errors;
    NoReminders reminders;
    const ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, &reminders);
    MainListModel model(store);
    reloadList(model, {});
    for (auto _ : state) {
        state.PauseTiming();
        reloadList(model, queryBeforeLastKey);
        state.ResumeTiming();
        reloadList(model, typedQuery);
    }
    state.counters["rows"] = double(model.rowCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Clock::setFixedNow(std::nullopt);
}

// The same keystroke through the window itself (offscreen): the search field's change signal,
// the reload with the group pop-up, the table's reset, the selection and the summary line, then
// the events the keystroke left (layout and painting of the rows in view).
void BM_keystrokeInWindow(benchmark::State &state)
{
    Clock::setFixedNow(benchNow());
    CollectingErrors errors;
    NoReminders reminders;
    ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, &reminders);
    auto window = std::make_unique<MainView>(store);
    window->build();
    window->resize(1280, 720);
    window->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        window->search()->setText(queryBeforeLastKey);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->search()->setText(typedQuery);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = double(window->filtered().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    window.reset();
    Clock::setFixedNow(std::nullopt);
}

// The first reload after a change of the store (the change and its save are not timed): what
// the list keeps is made again from the new records, with `query` in the field.
void reloadAfterChange(benchmark::State &state, const QString &query)
{
    Clock::setFixedNow(benchNow());
    CollectingErrors errors;
    NoReminders reminders;
    ManuscriptStore store(databaseOfSize(int(state.range(0))), &errors, &reminders);
    MainListModel model(store);
    reloadList(model, query);
    const QUuid edited = store.manuscripts().at(store.manuscripts().size() / 2).id;
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Manuscript record = *store.find(edited);
        record.notes = u"Edit %1"_s.arg(++edits);
        store.update(std::move(record));
        state.ResumeTiming();
        reloadList(model, query);
    }
    if (!errors.last.isEmpty())
        state.SkipWithError(qPrintable(errors.last));
    state.counters["rows"] = double(model.rowCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Clock::setFixedNow(std::nullopt);
}

void BM_reloadAfterChange(benchmark::State &state)
{
    reloadAfterChange(state, typedQuery);
}

// The same with the search field empty, as after most edits: every current paper is listed,
// which is also the list's share of the first frame.
void BM_reloadAfterChangeNoQuery(benchmark::State &state)
{
    reloadAfterChange(state, {});
}

// The whole list sorted by a text column, as after a click on the title header.
void BM_reloadSortedByTitle(benchmark::State &state)
{
    reload(state, {}, {SortDescriptor{u"title"_s, true}});
}

} // namespace

BENCHMARK(BM_reload)->Apply(bench::allSizes);
BENCHMARK(BM_reloadTypedQuery)->Apply(bench::allSizes);
BENCHMARK(BM_keystrokeInWindow)->Apply(bench::allSizes);
BENCHMARK(BM_reloadAfterChange)->Apply(bench::sizesUpTo10000);
BENCHMARK(BM_reloadAfterChangeNoQuery)->Apply(bench::sizesUpTo10000);
BENCHMARK(BM_reloadSortedByTitle)->Apply(bench::allSizes);

int main(int argc, char **argv)
{
    // The window's benchmark needs a display; offscreen unless one is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
