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
        QString journal;          // case-folded, spaces simplified
        QStringList journalWords; // every word of it
        QStringList titleWords;   // the title's significant words
    };

    PaperMatch matchByJournalAndTitle(const MailMessage &message) const;

    QList<Entry> m_entries;
    // Case-folded manuscript IDs, each without its round too, to the records holding them.
    QHash<QString, QList<QUuid>> m_byID;
};

PaperMatch matchPaper(const MailMessage &message, const QStringList &manuscriptIDs,
                      const QList<Manuscript> &records);

} // namespace quillory
