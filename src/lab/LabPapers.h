#pragma once

#include "MemberRead.h"
#include "model/Manuscript.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

// One paper of the lab view: the current submission of a work, and every member tracking it.
struct LabPaper
{
    Manuscript paper;
    // In the order of the members, each once.
    QStringList members;
    // The follow-up interval of the member whose record is shown, for records setting none.
    qint64 defaultReminderDays = AppPreferences().defaultReminderDays;
    // Every journal the work went to, as the member whose record is shown kept it.
    QStringList workJournals;
    // The index, among the reads, of the member whose record is shown.
    qsizetype shownFrom = 0;
};

// What the list takes from one member's read, made once per read: the lab's list is made again
// from every member's after any one member's change.
struct MemberPapers
{
    QList<Manuscript> current;
    // The key two members' versions of a paper share, for each current paper.
    QStringList keys;
    QHash<QUuid, QStringList> journalsByWork;
};

MemberPapers memberPapers(const MemberRead &read);

// The current papers of every member that could be read, private ones left out. A paper two
// members both track (the same title and journal, compared as the duplicate-journal guard
// compares journals) is one paper with both names: the version changed last is shown.
QList<LabPaper> labPapers(const QList<MemberRead> &reads);
// The same from each read's papers, in the order of the reads.
QList<LabPaper> labPapers(const QList<MemberRead> &reads, const QList<MemberPapers> &papers);

// The records of the papers' works, for figures over the lab: the submissions of a paper two
// members both track count once, and no private record is among them.
// With a member, only the works of the papers that member tracks.
QList<Manuscript> labRecords(const QList<LabPaper> &papers, const QList<MemberRead> &reads,
                             const std::optional<QString> &member = std::nullopt);

} // namespace quillory
