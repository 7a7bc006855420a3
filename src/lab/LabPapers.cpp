/*
 * Merges the members' current papers into one list and picks the records that figures over it
 * count. Each read is first reduced to its current papers, their keys and the journals of each
 * work; the merge then walks these in member order and joins papers with equal keys. Reads and
 * their papers are matched by index, and each merged paper remembers the index of the read it is
 * shown from. labRecords relies on that index, so it needs the same reads in the same order.
 */
#include "LabPapers.h"

#include "model/JournalNames.h"
#include "store/Lineage.h"

#include <QHash>
#include <QSet>

namespace quillory {

namespace {

// A name of nothing but punctuation has no comparison key: its trimmed, case-folded self
// stands in, as the guard compares such names.
QString nameKey(const QString &name)
{
    const QString key = journalComparisonKey(name);
    return key.isEmpty() ? name.trimmed().toCaseFolded() : key;
}

QString paperKey(const Manuscript &paper)
{
    // The line break marks where the title ends, so that title "ab" with journal "c" doesn't get
    // the key of "a" with "bc".
    return nameKey(paper.title) + QChar(u'\n') + nameKey(paper.journal);
}

void joinPaper(LabPaper &kept, const Manuscript &paper, const MemberRead &read, qsizetype from,
               const QHash<QUuid, QStringList> &journals)
{
    if (!kept.members.contains(read.member.name))
        kept.members.append(read.member.name);
    // On equal times the earlier member's version stays. Record, interval, index and journals
    // change together, as all four must describe the same member's version.
    if (paper.updatedAt > kept.paper.updatedAt) {
        kept.paper = paper;
        kept.defaultReminderDays = read.defaultReminderDays;
        kept.shownFrom = from;
        kept.workJournals = journals.value(paper.workID);
    }
}

} // namespace

MemberPapers memberPapers(const MemberRead &read)
{
    MemberPapers papers;
    papers.current = currentPapersOf(read.records);
    // One key for each current paper, at the same index; the merge reads both lists side by side.
    papers.keys.reserve(papers.current.size());
    for (const Manuscript &paper : std::as_const(papers.current))
        papers.keys.append(paperKey(paper));
    papers.journalsByWork = journalsByWork(read.records);
    return papers;
}

QList<LabPaper> labPapers(const QList<MemberRead> &reads)
{
    QList<MemberPapers> papers;
    papers.reserve(reads.size());
    for (const MemberRead &read : reads)
        papers.append(memberPapers(read));
    return labPapers(reads, papers);
}

QList<LabPaper> labPapers(const QList<MemberRead> &reads, const QList<MemberPapers> &papers)
{
    QList<LabPaper> lab;
    QHash<QString, qsizetype> indexOfKey;
    for (qsizetype from = 0; from < reads.size() && from < papers.size(); ++from) {
        const MemberRead &read = reads.at(from);
        const MemberPapers &own = papers.at(from);
        for (qsizetype i = 0; i < own.current.size(); ++i) {
            const Manuscript &paper = own.current.at(i);
            // A work whose latest submission is private stays out whole: its earlier ones
            // would otherwise stand in for it.
            if (paper.isPrivate)
                continue;
            const auto found = indexOfKey.constFind(own.keys.at(i));
            if (found != indexOfKey.cend()) {
                joinPaper(lab[*found], paper, read, from, own.journalsByWork);
                continue;
            }
            // The size before the append is the new paper's index. Papers are only ever appended,
            // so stored indexes stay right.
            indexOfKey.insert(own.keys.at(i), lab.size());
            lab.append(LabPaper{paper,
                                {read.member.name},
                                read.defaultReminderDays,
                                own.journalsByWork.value(paper.workID),
                                from});
        }
    }
    return lab;
}

QList<Manuscript> labRecords(const QList<LabPaper> &papers, const QList<MemberRead> &reads,
                             const std::optional<QString> &member)
{
    // A work counts through the member whose version is shown, so that it counts once.
    QSet<std::pair<qsizetype, QUuid>> shownWorks;
    for (const LabPaper &paper : papers) {
        // The member filter asks who tracks the paper, not whose version is shown: if Ann and Ben
        // both track it and Ben's is shown, asking for Ann counts Ben's records of that work.
        if (!member || paper.members.contains(*member))
            shownWorks.insert({paper.shownFrom, paper.paper.workID});
    }
    QList<Manuscript> records;
    for (qsizetype i = 0; i < reads.size(); ++i) {
        for (const Manuscript &record : reads.at(i).records) {
            // The read's index is part of the match, so the same work ID in another member's read
            // is not counted too. Private submissions of a shown work are still left out.
            if (!record.isPrivate && shownWorks.contains({i, record.workID}))
                records.append(record);
        }
    }
    return records;
}

} // namespace quillory
