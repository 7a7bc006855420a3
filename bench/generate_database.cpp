/*
 * Checks the command line before touching the disk, then encodes the generated records in memory
 * and hands them to one write; bad usage exits with 2, a failed folder or write with 1.
 */
#include "RecordGenerator.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

using namespace quillory;

// generate_database FOLDER COUNT [SEED]: writes FOLDER/manuscripts.json with COUNT generated
// records in the order the program keeps them, as the program itself would write the file.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    // Starts false and the seed's flag true, because a missing COUNT is an error while a missing
    // SEED takes the default.
    bool countOk = false;
    bool seedOk = true;
    const int count = arguments.size() >= 3 ? arguments.at(2).toInt(&countOk) : 0;
    const quint32 seed = arguments.size() >= 4 ? arguments.at(3).toUInt(&seedOk) : 20260601;
    // A COUNT of "12x" parses to 0 with countOk false, so it is refused, while a plain "0" passes.
    if (arguments.size() < 3 || arguments.size() > 4 || !countOk || count < 0 || !seedOk) {
        err << "usage: generate_database FOLDER COUNT [SEED]" << Qt::endl;
        return 2;
    }
    const QString &folder = arguments.at(1);
    // mkpath also makes missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        err << "cannot create " << folder << Qt::endl;
        return 1;
    }
    const QString path = QDir(folder).filePath(u"manuscripts.json"_s);
    const Outcome written =
        writeFileAtomically(path, encodeRecordFile(bench::generateRecords(count, seed)));
    if (!written) {
        err << written.errorMessage() << Qt::endl;
        return 1;
    }
    return 0;
}
