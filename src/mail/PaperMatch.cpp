#include "PaperMatch.h"

#include "LetterRules.h"

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Of a title's words this share must be in the letter for the title to count as named.
constexpr double titleShareNeeded = 0.75;

// Qt folds every character through the Unicode tables, which for a long letter costs more than
// all the rest of matching. Letters are mostly ASCII, whose one folding is A-Z to a-z: those runs
// are folded here, and each run of other characters goes to Qt whole (folding needs no context,
// so a run folds as it would inside the whole text).
QString caseFolded(QStringView text)
{
    const auto isAscii = [](QChar c) {
        return c.unicode() < 0x80;
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        while (end < text.size() && isAscii(text[end]))
            ++end;
        const qsizetype from = out.size();
        out.append(text.sliced(at, end - at));
        for (QChar *c = out.data() + from, *stop = out.data() + out.size(); c != stop; ++c) {
            if (c->unicode() >= u'A' && c->unicode() <= u'Z')
                *c = QChar(c->unicode() + (u'a' - u'A'));
        }
        for (at = end; end < text.size() && !isAscii(text[end]);)
            ++end;
        if (end > at)
            out.append(text.sliced(at, end - at).toString().toCaseFolded());
        at = end;
    }
    return out;
}

QString folded(const QString &text)
{
    return caseFolded(text.simplified());
}

// The runs of letters and digits in `text`, as views into it: a long letter has thousands.
template<typename Visit>
void forEachWord(const QString &text, qsizetype shortest, Visit visit)
{
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && text.at(i).isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            if (i - start >= shortest)
                visit(QStringView(text).mid(start, i - start));
            start = -1;
        }
    }
}

PaperMatch oneOrCandidates(const QList<QUuid> &fitting, const QList<QUuid> &candidates)
{
    if (fitting.size() == 1)
        return {fitting.first(), {}};
    return {std::nullopt, fitting.isEmpty() ? candidates : fitting};
}

} // namespace

PaperIndex::PaperIndex(const QList<Manuscript> &records)
{
    for (const Manuscript &record : records) {
        const qsizetype entry = m_entries.size();
        m_entries.append({record.id, folded(record.journal)});
        addWords(entry, m_entries.last().journal, 1, true);
        addWords(entry, folded(record.title), 4, false);
        const QString id = folded(record.manuscriptID);
        if (id.isEmpty())
            continue;
        m_byID[id].append(record.id);
        const QString base = folded(baseManuscriptID(record.manuscriptID));
        if (base != id)
            m_byID[base].append(record.id);
    }
}

void PaperIndex::addWords(qsizetype entry, const QString &foldedText, qsizetype shortest,
                          bool journal)
{
    forEachWord(foldedText, shortest, [&](QStringView word) {
        auto number = m_wordNumbers.find(word.toString());
        if (number == m_wordNumbers.end()) {
            number = m_wordNumbers.insert(word.toString(), m_wordUses.size());
            m_wordUses.emplaceBack();
        }
        QList<WordUse> &uses = m_wordUses[*number];
        if (uses.isEmpty() || uses.last().entry != entry)
            uses.append(WordUse{entry});
        ++(journal ? uses.last().inJournal : uses.last().inTitle);
        ++(journal ? m_entries[entry].journalWords : m_entries[entry].titleWords);
    });
}

// Each word of the letter counts once, however often the letter repeats it, and as often as a
// journal or a title has it.
PaperIndex::WordsFound PaperIndex::wordsFoundIn(const QString &foldedLetter) const
{
    WordsFound found{QList<qsizetype>(m_entries.size()), QList<qsizetype>(m_entries.size())};
    QList<bool> seen(m_wordUses.size());
    forEachWord(foldedLetter, 1, [&](QStringView word) {
        // A key that only points at the letter's text, to look it up without a copy.
        const auto number = m_wordNumbers.constFind(QString::fromRawData(word.data(), word.size()));
        if (number == m_wordNumbers.cend() || seen[*number])
            return;
        seen[*number] = true;
        for (const WordUse &use : m_wordUses[*number]) {
            found.inJournal[use.entry] += use.inJournal;
            found.inTitle[use.entry] += use.inTitle;
        }
    });
    return found;
}

PaperMatch PaperIndex::match(const MailMessage &message, const QStringList &manuscriptIDs) const
{
    QList<QUuid> byID;
    for (const QString &id : manuscriptIDs) {
        for (const QString &key : {folded(id), folded(baseManuscriptID(id))}) {
            for (const QUuid &record : m_byID.value(key)) {
                if (!byID.contains(record))
                    byID << record;
            }
        }
    }
    return byID.isEmpty() ? matchByJournalAndTitle(message) : oneOrCandidates(byID, {});
}

PaperMatch PaperIndex::matchByJournalAndTitle(const MailMessage &message) const
{
    const QString letter = folded(message.subject + u'\n' + message.text);
    const WordsFound found = wordsFoundIn(letter);
    QList<QUuid> both;
    QList<QUuid> either;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        // The words first, cheaply; the name as a whole only where they are all there.
        const bool journal = entry.journalWords > 0 &&
                             found.inJournal.at(i) == entry.journalWords &&
                             letter.contains(entry.journal);
        const bool title =
            entry.titleWords > 0 &&
            double(found.inTitle.at(i)) / double(entry.titleWords) >= titleShareNeeded;
        if (journal && title)
            both << entry.id;
        else if (journal || title)
            either << entry.id;
    }
    return oneOrCandidates(both, either);
}

PaperMatch matchPaper(const MailMessage &message, const QStringList &manuscriptIDs,
                      const QList<Manuscript> &records)
{
    return PaperIndex(records).match(message, manuscriptIDs);
}

} // namespace quillory
