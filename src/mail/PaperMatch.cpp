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
QList<QStringView> wordViews(const QString &text, qsizetype shortest)
{
    QList<QStringView> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && text.at(i).isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            if (i - start >= shortest)
                words << QStringView(text).mid(start, i - start);
            start = -1;
        }
    }
    return words;
}

QStringList wordsOf(const QString &foldedText, qsizetype shortest)
{
    QStringList words;
    for (QStringView word : wordViews(foldedText, shortest))
        words << word.toString();
    return words;
}

using LetterWords = QSet<QStringView>;

bool allIn(const QStringList &words, const LetterWords &letterWords)
{
    for (const QString &word : words) {
        if (!letterWords.contains(word))
            return false;
    }
    return !words.isEmpty();
}

double titleShare(const QStringList &words, const LetterWords &letterWords)
{
    if (words.isEmpty())
        return 0;
    qsizetype found = 0;
    for (const QString &word : words)
        found += letterWords.contains(word);
    return double(found) / double(words.size());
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
        const QString journal = folded(record.journal);
        m_entries.append(
            {record.id, journal, wordsOf(journal, 1), wordsOf(folded(record.title), 4)});
        const QString id = folded(record.manuscriptID);
        if (id.isEmpty())
            continue;
        m_byID[id].append(record.id);
        const QString base = folded(baseManuscriptID(record.manuscriptID));
        if (base != id)
            m_byID[base].append(record.id);
    }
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
    const QList<QStringView> letterWordList = wordViews(letter, 1);
    const LetterWords letterWords(letterWordList.begin(), letterWordList.end());
    QList<QUuid> both;
    QList<QUuid> either;
    for (const Entry &entry : m_entries) {
        // The words first, cheaply; the name as a whole only where they are all there.
        const bool journal =
            allIn(entry.journalWords, letterWords) && letter.contains(entry.journal);
        const bool title = titleShare(entry.titleWords, letterWords) >= titleShareNeeded;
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
