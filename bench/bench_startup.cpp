#include "BenchDatabase.h"
#include "BenchMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace quillory::bench {

namespace {

// Where a launch's runtime folder goes. A desktop session's runtime folder is a memory file
// system (/run/user/<uid>); the instance lock there costs no disk, but the same lock in a folder
// on disk waits for the disk to sync it. Memory for every launch, wherever the machine has it.
QString runtimeParent()
{
    const QString memory = u"/dev/shm"_s;
    return QDir(memory).exists() ? memory : QDir::tempPath();
}

// A fresh home for every run's settings, caches and lock, so nothing of the user's is read or
// written and no run finds another's lock.
QProcessEnvironment programEnvironment(const QTemporaryDir &home, const QTemporaryDir &runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(u"QT_QPA_PLATFORM"_s))
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"QUILLORY_REPORT_FIRST_FRAME"_s, u"1"_s);
    return environment;
}

[[noreturn]] void fail(const QProcess &process, const char *what)
{
    std::fprintf(stderr, "%s: %s (%s)\n", qPrintable(process.program()), what,
                 qPrintable(process.errorString()));
    std::exit(1);
}

// Milliseconds from the launch until the program printed "first frame" (`untilFrame`) or ended.
double launch(const QString &program, const QStringList &arguments, bool untilFrame)
{
    QTemporaryDir home;
    QTemporaryDir runtime(runtimeParent() + u"/quillory-bench-XXXXXX"_s);
    QProcess process;
    process.setProcessEnvironment(programEnvironment(home, runtime));
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(30000))
        fail(process, "did not start");
    if (untilFrame) {
        QByteArray output;
        while (!output.contains("first frame\n")) {
            if (!process.waitForReadyRead(60000))
                fail(process, "showed no window");
            output += process.readAllStandardOutput();
        }
    } else if (!process.waitForFinished(60000)) {
        fail(process, "did not end");
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    // A program that reported its frame quits by itself right after; that is not timed.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(60000))
        fail(process, "did not quit");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(process, "did not end cleanly");
    return elapsed;
}

QString emptyDatabase()
{
    static QTemporaryDir folder;
    return folder.path();
}

QString databaseFor(int count)
{
    return count == 0 ? emptyDatabase() : databaseOfSize(count);
}

// The program's arguments for a launch on the database of `records` records.
QStringList programArguments(int records, bool dailyCheck)
{
    QStringList arguments{u"--database"_s, databaseFor(records)};
    if (dailyCheck)
        arguments << u"--daily-check"_s;
    return arguments;
}

void BM_bareWindow(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(launch(QString::fromUtf8(BARE_WINDOW_PROGRAM), {}, true) / 1e3);
}

void BM_firstFrame(benchmark::State &state)
{
    const QStringList arguments = programArguments(int(state.range(0)), false);
    for (auto _ : state)
        state.SetIterationTime(launch(QString::fromUtf8(QUILLORY_PROGRAM), arguments, true) / 1e3);
}

void BM_dailyCheck(benchmark::State &state)
{
    const QStringList arguments = programArguments(int(state.range(0)), true);
    for (auto _ : state)
        state.SetIterationTime(launch(QString::fromUtf8(QUILLORY_PROGRAM), arguments, false) / 1e3);
}

// One launch of each case, in a fresh random order every round: a machine that slows down
// for a while slows every case alike instead of the cases that happened to run then.
struct StartupCase
{
    const char *name;
    QString program;
    QStringList arguments;
    bool untilFrame;
    std::vector<double> milliseconds;
};

std::array<StartupCase, 6> startupCasesInTurn()
{
    const QString quillory = QString::fromUtf8(QUILLORY_PROGRAM);
    return {{
        {"bare_ms", QString::fromUtf8(BARE_WINDOW_PROGRAM), {}, true, {}},
        {"empty_ms", quillory, programArguments(0, false), true, {}},
        {"2000_ms", quillory, programArguments(2'000, false), true, {}},
        {"10000_ms", quillory, programArguments(10'000, false), true, {}},
        {"daily_empty_ms", quillory, programArguments(0, true), false, {}},
        {"daily_10000_ms", quillory, programArguments(10'000, true), false, {}},
    }};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Counters: the median of every case, and the figures the start is held to.
void BM_inTurn(benchmark::State &state)
{
    std::array<StartupCase, 6> cases = startupCasesInTurn();
    std::array<std::size_t, 6> order{0, 1, 2, 3, 4, 5};
    for (auto _ : state) {
        std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
        double round = 0;
        for (const std::size_t index : order) {
            StartupCase &run = cases[index];
            run.milliseconds.push_back(launch(run.program, run.arguments, run.untilFrame));
            round += run.milliseconds.back();
        }
        state.SetIterationTime(round / 1e3);
    }
    std::array<double, 6> medians{};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        medians[i] = median(cases[i].milliseconds);
        state.counters[cases[i].name] = medians[i];
    }
    state.counters["empty_per_bare"] = medians[1] / medians[0];
    state.counters["2000_per_bare"] = medians[2] / medians[0];
    state.counters["10000_per_bare"] = medians[3] / medians[0];
    state.counters["daily_10000_per_empty"] = medians[5] / medians[1];
}

void startupCases(benchmark::internal::Benchmark *benchmark)
{
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
}

} // namespace

BENCHMARK(BM_bareWindow)->Apply(startupCases);
BENCHMARK(BM_firstFrame)->Arg(0)->Arg(2'000)->Arg(10'000)->Apply(startupCases);
BENCHMARK(BM_dailyCheck)->Arg(0)->Arg(10'000)->Apply(startupCases);
BENCHMARK(BM_inTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace quillory::bench

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Written before the first launch, so no run times the generator.
    quillory::bench::databaseFor(2'000);
    quillory::bench::databaseFor(10'000);
    return quillory::bench::runBenchmarks(argc, argv);
}
