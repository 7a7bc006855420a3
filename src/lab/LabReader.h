#pragma once

#include "LabPapers.h"
#include "MemberRead.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace quillory {

// The members of a lab and their papers, kept up to date: each member's files are watched, and
// read again every minute besides, since a network folder often reports no change. Only a
// member whose files changed is read again. It reads and never writes.
class LabReader final : public QObject
{
    Q_OBJECT

public:
    static constexpr int rereadMilliseconds = 60 * 1000;

    explicit LabReader(QObject *parent = nullptr);

    // Reads every member anew.
    void setMembers(const QList<LabMember> &members);
    // Gives a member another name; its papers show it from now on.
    void renameMember(qsizetype index, const QString &name);

    const QList<MemberRead> &reads() const { return m_reads; }
    const QList<LabPaper> &papers() const { return m_papers; }
    // Every record behind the papers, each work once, for figures over the lab.
    QList<Manuscript> records(const std::optional<QString> &member = std::nullopt) const
    {
        return labRecords(m_papers, m_reads, member);
    }
    // Moves on with every change of the members or their papers.
    quint64 changeCount() const { return m_changeCount; }

    // Reads again each member whose files' time stamp or size moved since its last read; true
    // when one's content changed.
    bool refresh();
    // Reads every member's files again, whatever their time stamps say (a network folder may
    // keep them), and takes in those whose content changed; true when one did.
    bool rereadAll();

Q_SIGNALS:
    // The members or their papers changed.
    void changed();

private:
    void watchMembers();
    bool takeChanges(bool whateverTheStamps);

    void announceChange();

    QList<MemberRead> m_reads;
    // Each read's papers, by the same index.
    QList<MemberPapers> m_memberPapers;
    QList<LabPaper> m_papers;
    quint64 m_changeCount = 0;
    QFileSystemWatcher m_watcher;
    QTimer m_rereadTimer;
    // Change events come in bursts (a save writes, renames, touches the folder): one refresh
    // follows the burst.
    QTimer m_settleTimer;
};

} // namespace quillory
