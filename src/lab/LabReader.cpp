/*
 * Keeps the members' reads, their papers and the merged list in step with the files on disk. File
 * events start a short timer that ends in a refresh, which skips members whose stamps are
 * unchanged, while a repeating timer reads everyone whatever the stamps. Both go through
 * takeChanges, which remakes the merged list, renews the watches and signals only when some
 * content changed. The reads and their papers share one index and must be changed together.
 */
#include "LabReader.h"

#include "store/DatabaseFiles.h"

#include <QDir>
#include <QFileInfo>

namespace quillory {

namespace {

constexpr int settleMilliseconds = 250;

} // namespace

LabReader::LabReader(QObject *parent) : QObject(parent)
{
    m_rereadTimer.setInterval(rereadMilliseconds);
    connect(&m_rereadTimer, &QTimer::timeout, this, &LabReader::rereadAll);
    m_rereadTimer.start();
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(settleMilliseconds);
    connect(&m_settleTimer, &QTimer::timeout, this, &LabReader::refresh);
    // Starting a running timer starts its wait over: events at 0, 100 and 200 ms give one refresh,
    // at about 450 ms.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settleTimer,
            qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settleTimer,
            qOverload<>(&QTimer::start));
}

void LabReader::setMembers(const QList<LabMember> &members)
{
    m_reads.clear();
    m_memberPapers.clear();
    m_reads.reserve(members.size());
    for (const LabMember &member : members) {
        m_reads.append(MemberReading::read(member));
        m_memberPapers.append(memberPapers(m_reads.back()));
    }
    m_papers = labPapers(m_reads, m_memberPapers);
    watchMembers();
    announceChange();
}

void LabReader::renameMember(qsizetype index, const QString &name)
{
    if (index < 0 || index >= m_reads.size() || m_reads.at(index).member.name == name)
        return;
    m_reads[index].member.name = name;
    // Names enter only when the papers are merged, so the per-member papers still hold and no file
    // is read.
    m_papers = labPapers(m_reads, m_memberPapers);
    announceChange();
}

bool LabReader::refresh()
{
    return takeChanges(false);
}

bool LabReader::rereadAll()
{
    return takeChanges(true);
}

bool LabReader::takeChanges(bool whateverTheStamps)
{
    bool any = false;
    for (qsizetype i = 0; i < m_reads.size(); ++i) {
        MemberRead &read = m_reads[i];
        // Taken before the read, so a save that lands later still differs from the stamp kept here
        // and is looked at again.
        const MemberFileStamp stamp = stampOfMember(read.member.folder);
        if (!whateverTheStamps && stamp == read.stamp)
            continue;
        // Passing the member as the read holds it keeps a name given by renameMember.
        std::optional<MemberRead> changed =
            MemberReading::readIfChanged(read.member, read.contentHash);
        // The new stamp is kept even so, or each later refresh would read the same files again.
        if (!changed) {
            // Touched, or saved again as it was.
            read.stamp = stamp;
            continue;
        }
        read = std::move(*changed);
        m_memberPapers[i] = memberPapers(read);
        any = true;
    }
    if (!any)
        return false;
    m_papers = labPapers(m_reads, m_memberPapers);
    // A file replaced whole is a new file the watcher no longer follows.
    watchMembers();
    announceChange();
    return true;
}

void LabReader::announceChange()
{
    // Counted before the signal, so that a receiver asking for the count already gets the new one.
    ++m_changeCount;
    Q_EMIT changed();
}

// Both the folder and the record file: a save that renames a new file into place shows on the
// folder, a program that writes in place only on the file.
void LabReader::watchMembers()
{
    QStringList paths;
    for (const MemberRead &read : std::as_const(m_reads)) {
        paths.append(read.member.folder);
        const QString records = QDir(read.member.folder).filePath(recordFileName());
        if (QFileInfo::exists(records))
            paths.append(records);
    }
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    // The old watches are dropped first, so that folders no longer among the members stop
    // reporting and a replaced file is followed anew.
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    if (!paths.isEmpty())
        m_watcher.addPaths(paths);
}

} // namespace quillory
