#include "RecordFileRead.h"

#include "DatabaseFiles.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace quillory {

RecordFileRead readRecordFile(const QString &path)
{
    RecordFileRead read;
    // A link is never read through: the store sets it aside (see ManuscriptStore::load).
    if (!QFileInfo::exists(path) || isLink(path))
        return read;
    read.bytes = readWholeFile(path);
    if (*read.bytes)
        read.records = decodeRecordFile(read.bytes->value());
    return read;
}

RecordFileReadAhead::RecordFileReadAhead(const QString &databaseFolder) : m_folder(databaseFolder)
{
    // Qt takes the first thread that asks for its thread data for the main thread. Asked here
    // first, it is this one: the reader's file object would otherwise race the application
    // object to it.
    QThread::currentThread();
    m_read = std::async(std::launch::async, readRecordFile,
                        QDir(databaseFolder).filePath(recordFileName()));
}

std::optional<RecordFileRead> RecordFileReadAhead::take(const QString &databaseFolder)
{
    if (!m_read.valid() || databaseFolder != m_folder)
        return std::nullopt;
    return m_read.get();
}

} // namespace quillory
