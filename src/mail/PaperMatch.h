#pragma once

#include "MailMessage.h"
#include "model/Manuscript.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace quillory {

// The paper a letter is about: by manuscript ID first (the record's own, or the letter's ID
// without its round), then by the journal and the words of the title. A letter that fits no
// paper, or more than one, has no paper; its candidates are what the user chooses among.
struct PaperMatch
{
    std::optional<QUuid> paper;
    QList<QUuid> candidates;
};

// What matching needs of each record, prepared once for many letters.
class PaperIndex
{
public:
    explicit PaperIndex(const QList<Manuscript> &records);

    PaperMatch match(const MailMessage &message, const QStringList &manuscriptIDs) const;

private:
    struct Entry
    {
        QUuid id;
        QString journal;            // case-folded, spaces simplified
        qsizetype journalWords = 0; // how many words it has
        qsizetype titleWords = 0;   // how many significant words the title has
    };
    // Where one word occurs: in which entry, and how often in its journal and its title.
    struct WordUse
    {
        qsizetype entry = 0;
        qsizetype inJournal = 0;
        qsizetype inTitle = 0;
    };
    // Per entry, how many of its journal's and its title's words a letter has.
    struct WordsFound
    {
        QList<qsizetype> inJournal;
        QList<qsizetype> inTitle;
    };

    void addWords(qsizetype entry, const QString &foldedText, qsizetype shortest, bool journal);
    WordsFound wordsFoundIn(const QString &foldedLetter) const;
    PaperMatch matchByJournalAndTitle(const MailMessage &message) const;

    QList<Entry> m_entries;
    // Every word of the journals and the titles, numbered, and each number's uses: a letter's
    // words are looked up here, so its thousands of words are never gathered into a set.
    QHash<QString, qsizetype> m_wordNumbers;
    QList<QList<WordUse>> m_wordUses;
    // Case-folded manuscript IDs, each without its round too, to the records holding them.
    QHash<QString, QList<QUuid>> m_byID;
};

PaperMatch matchPaper(const MailMessage &message, const QStringList &manuscriptIDs,
                      const QList<Manuscript> &records);

} // namespace quillory
