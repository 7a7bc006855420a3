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
    return nameKey(paper.title) + QChar(u'\n') + nameKey(paper.journal);
}

void joinPaper(LabPaper &kept, const Manuscript &paper, const MemberRead &read, qsizetype from,
               const QHash<QUuid, QStringList> &journals)
{
    if (!kept.members.contains(read.member.name))
        kept.members.append(read.member.name);
    if (paper.updatedAt > kept.paper.updatedAt) {
        kept.paper = paper;
        kept.defaultReminderDays = read.defaultReminderDays;
        kept.shownFrom = from;
        kept.workJournals = journals.value(paper.workID);
    }
}

} // namespace

QList<LabPaper> labPapers(const QList<MemberRead> &reads)
{
    QList<LabPaper> papers;
    QHash<QString, qsizetype> indexOfKey;
    for (qsizetype from = 0; from < reads.size(); ++from) {
        const MemberRead &read = reads.at(from);
        const QHash<QUuid, QStringList> journals = journalsByWork(read.records);
        for (const Manuscript &paper : currentPapersOf(read.records)) {
            // A work whose latest submission is private stays out whole: its earlier ones
            // would otherwise stand in for it.
            if (paper.isPrivate)
                continue;
            const QString key = paperKey(paper);
            const auto found = indexOfKey.constFind(key);
            if (found != indexOfKey.cend()) {
                joinPaper(papers[*found], paper, read, from, journals);
                continue;
            }
            indexOfKey.insert(key, papers.size());
            papers.append(LabPaper{paper,
                                   {read.member.name},
                                   read.defaultReminderDays,
                                   journals.value(paper.workID),
                                   from});
        }
    }
    return papers;
}

QList<Manuscript> labRecords(const QList<LabPaper> &papers, const QList<MemberRead> &reads,
                             const std::optional<QString> &member)
{
    // A work counts through the member whose version is shown, so that it counts once.
    QSet<std::pair<qsizetype, QUuid>> shownWorks;
    for (const LabPaper &paper : papers) {
        if (!member || paper.members.contains(*member))
            shownWorks.insert({paper.shownFrom, paper.paper.workID});
    }
    QList<Manuscript> records;
    for (qsizetype i = 0; i < reads.size(); ++i) {
        for (const Manuscript &record : reads.at(i).records) {
            if (!record.isPrivate && shownWorks.contains({i, record.workID}))
                records.append(record);
        }
    }
    return records;
}

} // namespace quillory
