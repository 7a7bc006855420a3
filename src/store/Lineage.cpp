#include "ManuscriptStore.h"

#include "model/Clock.h"
#include "model/Collation.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace quillory {

namespace {

QList<Manuscript> recordsOfWork(const QList<Manuscript> &manuscripts, const QUuid &workID,
                                const std::optional<QUuid> &excluding = std::nullopt)
{
    QList<Manuscript> result;
    for (const Manuscript &m : manuscripts) {
        if (m.workID == workID && !(excluding && m.id == *excluding))
            result.append(m);
    }
    return result;
}

// Trimmed, non-blank texts, each once regardless of case, spelled as first met.
class DistinctTexts
{
public:
    void offer(const QString &text)
    {
        // Most records repeat a text met before: those end at one lookup, without trimming and
        // folding the text again.
        if (m_offered.contains(text))
            return;
        m_offered.insert(text);
        const QString clean = trimmed(text);
        if (clean.isEmpty())
            return;
        const QString folded = clean.toLower();
        if (m_seen.contains(folded))
            return;
        m_seen.insert(folded);
        m_texts.append(clean);
    }
    QStringList texts() const { return m_texts; }

private:
    QSet<QString> m_offered;
    QSet<QString> m_seen;
    QStringList m_texts;
};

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
    copy.notes = QStringLiteral("Resubmission of the same manuscript/work. Files from the previous "
                                "submission were carried forward for reuse.");
    copy.reminderDays = source->reminderDays;
    copy.attachments = source->attachments;
    return copy;
}

QStringList ManuscriptStore::previousJournals(const QUuid &workID,
                                              const std::optional<QUuid> &excluding) const
{
    QList<Manuscript> records = recordsOfWork(m_manuscripts, workID, excluding);
    std::stable_sort(records.begin(), records.end(), [](const Manuscript &a, const Manuscript &b) {
        return a.submissionDate < b.submissionDate;
    });
    DistinctTexts journals;
    for (const Manuscript &m : records)
        journals.offer(m.journal);
    return journals.texts();
}

QList<Manuscript> ManuscriptStore::submissions(const QUuid &workID) const
{
    QList<Manuscript> records = recordsOfWork(m_manuscripts, workID);
    std::stable_sort(records.begin(), records.end(), [](const Manuscript &a, const Manuscript &b) {
        return a.createdAt < b.createdAt;
    });
    return records;
}

QList<Manuscript> ManuscriptStore::currentPapers() const
{
    // One pass: each work's slot holds the index of its best record so far.
    QHash<QUuid, qsizetype> slotOfWork;
    slotOfWork.reserve(m_manuscripts.size());
    std::vector<qsizetype> best;
    for (qsizetype i = 0; i < m_manuscripts.size(); ++i) {
        const Manuscript &m = m_manuscripts.at(i);
        const auto slot = slotOfWork.constFind(m.workID);
        if (slot == slotOfWork.cend()) {
            slotOfWork.insert(m.workID, qsizetype(best.size()));
            best.push_back(i);
        } else if (representsWorkBetter(m, m_manuscripts.at(best[std::size_t(*slot)]))) {
            best[std::size_t(*slot)] = i;
        }
    }
    // Ties in updatedAt keep the store order of the representatives.
    std::sort(best.begin(), best.end());
    std::stable_sort(best.begin(), best.end(), [this](qsizetype a, qsizetype b) {
        return m_manuscripts.at(a).updatedAt > m_manuscripts.at(b).updatedAt;
    });
    QList<Manuscript> papers;
    papers.reserve(qsizetype(best.size()));
    for (qsizetype index : best)
        papers.append(m_manuscripts.at(index));
    return papers;
}

QStringList ManuscriptStore::groups() const
{
    DistinctTexts labels;
    for (const Manuscript &m : m_manuscripts)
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

} // namespace quillory
