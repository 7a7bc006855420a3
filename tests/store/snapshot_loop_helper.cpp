// Takes snapshots of one large record file in a loop until it is killed, each at a later
// moment, so that the test that kills it can look for a half-written snapshot.

#include "store/Snapshots.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: snapshot_loop_helper DATABASE-FOLDER RUN\n");
        return 2;
    }
    // Large enough that a kill often lands inside a write.
    QByteArray bytes(qsizetype{1024} * 1024, 'x');
    bytes[0] = '[';
    bytes[1] = '"';
    bytes[bytes.size() - 3] = '"';
    bytes[bytes.size() - 2] = ']';
    bytes[bytes.size() - 1] = '\n';
    const quillory::Snapshots snapshots(arguments.at(1));
    QDateTime moment = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)
                           .addDays(qint64{arguments.at(2).toInt()} * 100);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        if (!snapshots.take(bytes, moment))
            return 3;
        moment = moment.addSecs(1);
    }
}
