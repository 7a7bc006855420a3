#pragma once

#include "model/Manuscript.h"
#include "model/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <future>
#include <optional>

namespace quillory {

// The record file as one read found it.
struct RecordFileRead
{
    // None when there is no file.
    std::optional<Expected<QByteArray>> bytes;
    // The records in `bytes`, when the file could be read.
    std::optional<Expected<QList<Manuscript>>> records;
};

// Reads and decodes the record file at `path`.
RecordFileRead readRecordFile(const QString &path);

// The record file of one database folder, read on a thread of its own from the moment this is
// made, so that a start can meanwhile connect to the display. Waits for the thread when it goes.
class RecordFileReadAhead final
{
public:
    RecordFileReadAhead() = default;
    explicit RecordFileReadAhead(const QString &databaseFolder);

    // The read, once, if it was begun for `databaseFolder`; waits for it to end.
    std::optional<RecordFileRead> take(const QString &databaseFolder);

private:
    QString m_folder;
    std::future<RecordFileRead> m_read;
};

} // namespace quillory
