/*
 * Generates each requested size of benchmark records once per process and keeps it in static maps,
 * so benchmarks of one size share one list and one folder. The folder is written from the same
 * cached records, and a failed write ends the process.
 */
#include "BenchDatabase.h"

#include "RecordGenerator.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace quillory::bench {

const QList<Manuscript> &recordsOfSize(int count)
{
    static QMap<int, QList<Manuscript>> made;
    auto found = made.find(count);
    if (found == made.end())
        found = made.insert(count, generateRecords(count));
    return *found;
}

QString databaseOfSize(int count)
{
    // The shared pointers keep the folders on disk: a QTemporaryDir deletes its directory when
    // destroyed, and it cannot be copied into the map itself.
    static QMap<int, std::shared_ptr<QTemporaryDir>> folders;
    auto found = folders.find(count);
    if (found != folders.end())
        return (*found)->path();
    auto folder = std::make_shared<QTemporaryDir>();
    const Outcome written = writeFileAtomically(folder->filePath(u"manuscripts.json"_s),
                                                encodeRecordFile(recordsOfSize(count)));
    if (!folder->isValid() || !written) {
        std::fprintf(stderr, "cannot write the benchmark database: %s\n",
                     qPrintable(written.errorMessage()));
        std::exit(1);
    }
    folders.insert(count, folder);
    return folder->path();
}

QDateTime benchNow()
{
    return QDateTime(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC);
}

} // namespace quillory::bench
