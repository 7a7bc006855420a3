#include "Snapshots.h"

#include "model/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace quillory {

Snapshots::Snapshots(QString databaseFolder) : m_databaseFolder(std::move(databaseFolder)) {}

QString Snapshots::folder() const
{
    return QDir(m_databaseFolder).filePath(u"Snapshots"_s);
}

QString Snapshots::fileNameFor(const QDateTime &now)
{
    return u"manuscripts-"_s + now.toUTC().toString(u"yyyy-MM-ddTHHmmss"_s) + u"Z.json"_s;
}

Expected<QString> Snapshots::take(const QByteArray &recordFile, const QDateTime &now) const
{
    if (!QDir().mkpath(folder()))
        return Error{
            QCoreApplication::translate("Snapshots", "The snapshots folder “%1” could not be made.")
                .arg(nativePath(folder()))};
    // Two snapshots within one second keep both: the later one gets a counter.
    const QString name = fileNameFor(now);
    QString path = QDir(folder()).filePath(name);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder()).filePath(QString(name).replace(u".json"_s, u"-%1.json"_s.arg(n)));
    if (const Outcome written = writeFileAtomically(path, recordFile); !written)
        return written.error();
    return path;
}

} // namespace quillory
