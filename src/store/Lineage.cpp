#include "Lineage.h"

#include "ManuscriptStore.h"

#include "model/Clock.h"
#include "model/Collation.h"
#include "model/JournalNames.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace quillory {

namespace {

QList<Manuscript> recordsOfWork(const QList<Manuscript> &manuscripts, const QUuid &workID)
{
    QList<Manuscript> result;
    for (const Manuscript &m : manuscripts) {
        if (m.workID == workID)
            result.append(m);
    }
    return result;
}

// A work has a handful of submissions, kept without allocating.
using Submissions = QVarLengthArray<const Manuscript *, 4>;

QString caseFolded(const QString &text)
{
    return text.toLower();
}

// A journal as the guard compares it; a name of punctuation alone only by its case-folded self.
QString journalKey(const QString &name)
{
    const QString key = journalComparisonKey(name);
    return key.isEmpty() ? caseFolded(name) : key;
}

// Trimmed, non-blank texts, each once as `fold` compares them, spelled as first met.
class DistinctTexts
{
public:
    using Fold = QString (*)(const QString &);
    explicit DistinctTexts(Fold fold) : m_fold(fold) {}

    void offer(const QString &text)
    {
        // A database names a few dozen journals or groups: each spelling is trimmed and folded
        // once, however many records repeat it.
        auto clean = m_cleaned.constFind(text);
        if (clean == m_cleaned.cend()) {
            const QString name = trimmed(text);
            clean = m_cleaned.insert(text, Cleaned{name, m_fold(name)});
        }
        if (clean->name.isEmpty() || m_seen.contains(clean->folded))
            return;
        m_seen.insert(clean->folded);
        m_texts.append(clean->name);
    }
    QStringList texts() const { return m_texts; }
    // Starts another list; what was learnt about spellings stays.
    void restart()
    {
        m_seen.clear();
        m_texts.clear();
    }

private:
    struct Cleaned
    {
        QString name;
        QString folded;
    };
    Fold m_fold;
    QHash<QString, Cleaned> m_cleaned;
    QSet<QString> m_seen;
    QStringList m_texts;
};

// The journals of one work's submissions in submission order, each once as the duplicate-journal
// guard compares journals.
QStringList journalsInOrder(Submissions &submissions, DistinctTexts &names)
{
    std::stable_sort(submissions.begin(), submissions.end(),
                     [](const Manuscript *a, const Manuscript *b) {
                         return a->submissionDate < b->submissionDate;
                     });
    names.restart();
    for (const Manuscript *submission : std::as_const(submissions))
        names.offer(submission->journal);
    return names.texts();
}

// Whether `next` should replace `candidate` as the record standing for their work.
bool representsWorkBetter(const Manuscript &next, const Manuscript &candidate)
{
    if (next.createdAt != candidate.createdAt)
        return next.createdAt > candidate.createdAt;
    if (next.submissionDate != candidate.submissionDate)
        return next.submissionDate > candidate.submissionDate;
    return uuidText(next.id) > uuidText(candidate.id);
}

} // namespace

std::optional<Manuscript> ManuscriptStore::resubmission(const QUuid &from) const
{
    const Manuscript *source = find(from);
    if (!source)
        return std::nullopt;
    Manuscript copy;
    copy.workID = source->workID;
    copy.title = source->title;
    copy.group = source->group;
    copy.correspondingAuthor = source->correspondingAuthor;
    copy.notes = source->attachmentList().isEmpty()
                     ? tr("Resubmission of the same manuscript/work.")
                     : tr("Resubmission of the same manuscript/work. Files from the previous "
                          "submission were carried forward for reuse.");
    copy.reminderDays = source->reminderDays;
    // Sent to the next journal it is still the same paper the user kept to themselves.
    copy.isPrivate = source->isPrivate;
    copy.attachments = source->attachments;
    return copy;
}

std::optional<Manuscript> ManuscriptStore::paperTitled(const QString &title) const
{
    if (trimmed(title).isEmpty())
        return std::nullopt;
    // Typed again with other capitals or a stray full stop it is still that paper.
    for (const Manuscript &paper : currentPapers()) {
        if (sameJournal(paper.title, title))
            return paper;
    }
    return std::nullopt;
}

QStringList ManuscriptStore::previousJournals(const QUuid &workID,
                                              const std::optional<QUuid> &excluding) const
{
    Submissions submissions;
    for (const Manuscript &m : m_manuscripts) {
        if (m.workID == workID && !(excluding && m.id == *excluding))
            submissions.append(&m);
    }
    DistinctTexts names(&journalKey);
    return journalsInOrder(submissions, names);
}

QHash<QUuid, QStringList> journalsByWork(const QList<Manuscript> &records)
{
    // Each work's submissions in store order, gathered in one pass.
    QHash<QUuid, qsizetype> slotOfWork;
    slotOfWork.reserve(records.size());
    std::vector<Submissions> works;
    for (const Manuscript &record : records) {
        const auto slot = slotOfWork.constFind(record.workID);
        if (slot == slotOfWork.cend()) {
            slotOfWork.insert(record.workID, qsizetype(works.size()));
            works.emplace_back().append(&record);
        } else {
            works[std::size_t(*slot)].append(&record);
        }
    }
    QHash<QUuid, QStringList> journals;
    journals.reserve(slotOfWork.size());
    DistinctTexts names(&journalKey);
    for (auto work = slotOfWork.cbegin(); work != slotOfWork.cend(); ++work)
        journals.insert(work.key(), journalsInOrder(works[std::size_t(work.value())], names));
    return journals;
}

QList<Manuscript> ManuscriptStore::submissions(const QUuid &workID) const
{
    QList<Manuscript> records = recordsOfWork(m_manuscripts, workID);
    std::stable_sort(records.begin(), records.end(), [](const Manuscript &a, const Manuscript &b) {
        return a.createdAt < b.createdAt;
    });
    return records;
}

QList<Manuscript> currentPapersOf(const QList<Manuscript> &records)
{
    // One pass: each work's slot holds the index of its best record so far.
    QHash<QUuid, qsizetype> slotOfWork;
    slotOfWork.reserve(records.size());
    std::vector<qsizetype> best;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Manuscript &m = records.at(i);
        const auto slot = slotOfWork.constFind(m.workID);
        if (slot == slotOfWork.cend()) {
            slotOfWork.insert(m.workID, qsizetype(best.size()));
            best.push_back(i);
        } else if (representsWorkBetter(m, records.at(best[std::size_t(*slot)]))) {
            best[std::size_t(*slot)] = i;
        }
    }
    // Ties in updatedAt keep the given order of the representatives.
    std::sort(best.begin(), best.end());
    std::stable_sort(best.begin(), best.end(), [&records](qsizetype a, qsizetype b) {
        return records.at(a).updatedAt > records.at(b).updatedAt;
    });
    QList<Manuscript> papers;
    papers.reserve(qsizetype(best.size()));
    for (qsizetype index : best)
        papers.append(records.at(index));
    return papers;
}

QStringList groupsOf(const QList<Manuscript> &records)
{
    DistinctTexts labels(&caseFolded);
    for (const Manuscript &m : records)
        labels.offer(m.group.value_or(QString()));
    const QStringList found = labels.texts();

    // Collation keys once per label keep the sort cheap however many labels there are.
    const QCollator &collator = caseInsensitiveCollator();
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keyed;
    keyed.reserve(std::size_t(found.size()));
    for (qsizetype i = 0; i < found.size(); ++i)
        keyed.emplace_back(collator.sortKey(found.at(i)), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(found.size());
    for (const auto &entry : keyed)
        sorted.append(found.at(entry.second));
    return sorted;
}

QList<Manuscript> ManuscriptStore::currentPapers() const
{
    return currentPapersOf(m_manuscripts);
}

QStringList ManuscriptStore::groups() const
{
    return groupsOf(m_manuscripts);
}

} // namespace quillory
