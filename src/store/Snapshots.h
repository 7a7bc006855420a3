#pragma once

#include "model/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quillory {

// Copies of the record file kept in "Snapshots/" of the database folder, so that a restore, a
// merge or a day's first change can always be undone by hand. A snapshot is written atomically
// and never replaces another one.
class Snapshots final
{
public:
    explicit Snapshots(QString databaseFolder);

    // Writes `recordFile` as "Snapshots/manuscripts-<UTC time>.json" and answers its path.
    Expected<QString> take(const QByteArray &recordFile, const QDateTime &now) const;

    QString folder() const;

    // The file name a snapshot taken at `now` gets, e.g. "manuscripts-2026-12-16T101500Z.json".
    static QString fileNameFor(const QDateTime &now);

private:
    QString m_databaseFolder;
};

} // namespace quillory
