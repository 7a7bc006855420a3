/*
 * Times a lab window over a folder of generated member databases: building and painting it, and
 * picking up a change to one member's file. Both benchmarks take the folder from lab(), which
 * makes it on the first call, before their timed loops. The refresh benchmark rewrites a file in
 * that shared folder and leaves its last version there for whatever runs next.
 */
#include "BenchMain.h"
#include "RecordGenerator.h"
#include "lab_window/LabListModel.h"
#include "lab_window/LabSettings.h"
#include "lab_window/LabWindow.h"
#include "model/Clock.h"
#include "model/ManuscriptJson.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quillory;
using namespace quillory::bench;
using namespace Qt::StringLiterals;

namespace {

constexpr int memberCount = 20;
constexpr int recordsPerMember = 500;

// Ends the process on failure, so that no benchmark times an incomplete folder.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A lab folder of 20 members' databases of 500 generated records each, and the settings that
// name it, made once.
struct Lab
{
    Lab()
    {
        for (int member = 0; member < memberCount; ++member) {
            const QString folder = QDir(dir.path()).filePath(u"member-%1"_s.arg(member));
            QDir().mkpath(folder);
            // Seeds 1 to 20 give the members different records; the refresh benchmark's 100 and
            // 101 lie outside that range.
            writeFile(QDir(folder).filePath(u"manuscripts.json"_s),
                      encodeRecordFile(generateRecords(recordsPerMember, quint32(member + 1))));
        }
        LabChoice choice;
        choice.labFolder = dir.path();
        // The temporary QSettings is destroyed at the end of this statement, which writes the file
        // before a window opens it.
        writeLabChoice(*settings()(), choice);
    }

    LabWindow::SettingsSource settings() const
    {
        const QString path = QDir(dir.path()).filePath(u"settings.ini"_s);
        // Captures the path by value, since the source is called after settings() has returned.
        return [path] {
            return std::make_unique<QSettings>(path, QSettings::IniFormat);
        };
    }

    QString memberFolder(int member) const
    {
        return QDir(dir.path()).filePath(u"member-%1"_s.arg(member));
    }

    QTemporaryDir dir;
};

const Lab &lab()
{
    static const Lab made;
    return made;
}

// The window made on the lab, every member read, and shown up to its first paint.
void BM_firstFrame(benchmark::State &state)
{
    const Lab &folders = lab();
    qsizetype papers = 0;
    for (auto _ : state) {
        LabWindow window(folders.settings());
        window.show();
        // grab() paints synchronously, without an event loop. The window's destruction at the end
        // of the body is timed as well.
        window.grab();
        papers = window.model()->rowCount();
    }
    state.counters["papers"] = double(papers);
}

// One member's file changed: that member read again, the list rebuilt and painted.
void BM_refreshAfterOneMembersChange(benchmark::State &state)
{
    const Lab &folders = lab();
    LabWindow window(folders.settings());
    window.show();
    window.grab();
    const QString path = QDir(folders.memberFolder(7)).filePath(u"manuscripts.json"_s);
    const QByteArray one = encodeRecordFile(generateRecords(recordsPerMember, 100));
    const QByteArray other = encodeRecordFile(generateRecords(recordsPerMember, 101));
    // Whatever an earlier run left there, each write changes what the file holds.
    bool holdsOne = false;
    // A fresh folder holds neither version, so the first write is `one`; a later run that finds
    // `one` starts with `other`.
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        holdsOne = file.readAll() == one;
    for (auto _ : state) {
        state.PauseTiming();
        holdsOne = !holdsOne;
        writeFile(path, holdsOne ? one : other);
        state.ResumeTiming();
        if (!window.reader().refresh())
            state.SkipWithError("the change was not seen");
        window.grab();
    }
}

} // namespace

BENCHMARK(BM_firstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_refreshAfterOneMembersChange)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Has to precede QApplication, which picks its platform plugin when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
