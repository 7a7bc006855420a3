#include "BenchDatabase.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <optional>

using namespace quillory;

// time_load FOLDER [ROUNDS]: creates the store on FOLDER (read, decode, sort; no reminders)
// ROUNDS times and prints the fastest round in milliseconds and the record count, so that a
// script can set it beside another program's time for the same file.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool roundsOk = true;
    const int rounds = arguments.size() >= 3 ? arguments.at(2).toInt(&roundsOk) : 5;
    if (arguments.size() < 2 || arguments.size() > 3 || !roundsOk || rounds < 1) {
        err << "usage: time_load FOLDER [ROUNDS]" << Qt::endl;
        return 2;
    }
    bench::CollectingErrors errors;
    bench::NoReminders reminders;
    qint64 best = std::numeric_limits<qint64>::max();
    qsizetype count = 0;
    for (int round = 0; round < rounds; ++round) {
        std::optional<ManuscriptStore> store;
        QElapsedTimer timer;
        timer.start();
        store.emplace(arguments.at(1), &errors, &reminders);
        best = std::min(best, timer.nsecsElapsed());
        count = store->manuscripts().size();
        if (!errors.last.isEmpty()) {
            err << errors.last << Qt::endl;
            return 1;
        }
    }
    out << QString::number(double(best) / 1e6, 'f', 3) << ' ' << count << Qt::endl;
    return 0;
}
