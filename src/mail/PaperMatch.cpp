#include "PaperMatch.h"

#include "LetterRules.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Of a title's words this share must be in the letter for the title to count as named.
constexpr double titleShareNeeded = 0.75;

QString folded(const QString &text)
{
    return text.simplified().toCaseFolded();
}

bool sameID(const QString &recordID, const QStringList &letterIDs)
{
    const QString record = folded(recordID);
    if (record.isEmpty())
        return false;
    for (const QString &id : letterIDs) {
        if (record == folded(id) ||
            folded(baseManuscriptID(record)) == folded(baseManuscriptID(id)))
            return true;
    }
    return false;
}

QStringList significantWords(const QString &text)
{
    static const QRegularExpression separators(u"[^\\p{L}\\p{N}]+"_s);
    QStringList words;
    for (const QString &word : folded(text).split(separators, Qt::SkipEmptyParts)) {
        if (word.size() >= 4)
            words << word;
    }
    return words;
}

double titleShare(const QString &title, const QSet<QString> &letterWords)
{
    const QStringList words = significantWords(title);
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

PaperMatch matchPaper(const MailMessage &message, const QStringList &manuscriptIDs,
                      const QList<Manuscript> &records)
{
    QList<QUuid> byID;
    for (const Manuscript &record : records) {
        if (sameID(record.manuscriptID, manuscriptIDs))
            byID << record.id;
    }
    if (!byID.isEmpty())
        return oneOrCandidates(byID, {});
    const QString letter = folded(message.subject + u'\n' + message.text);
    const QStringList letterWordList = significantWords(letter);
    const QSet<QString> letterWords(letterWordList.begin(), letterWordList.end());
    QList<QUuid> both;
    QList<QUuid> either;
    for (const Manuscript &record : records) {
        const bool journal =
            !record.journal.trimmed().isEmpty() && letter.contains(folded(record.journal));
        const bool title = titleShare(record.title, letterWords) >= titleShareNeeded;
        if (journal && title)
            both << record.id;
        else if (journal || title)
            either << record.id;
    }
    return oneOrCandidates(both, either);
}

} // namespace quillory
