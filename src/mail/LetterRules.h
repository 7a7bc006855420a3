#pragma once

#include "MailMessage.h"
#include "model/ManuscriptStatus.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

// What a journal's letter says, as far as the rules can tell. Editorial systems let every
// journal edit its letters, so a decision is taken only when several signals agree: a decision
// phrase, and a system's sender or links, a decision subject or a manuscript ID beside it.
struct LetterReading
{
    std::optional<ManuscriptStatus> status; // none: the letter decides nothing
    QString phrase;                         // the decision in the letter's own words
    QString sentence;                       // the sentence that holds it
    QStringList manuscriptIDs;              // as the letter writes them, rounds included
    std::optional<QDate> deadline;          // of a revision, when the letter names one
    int score = 0;
};

LetterReading readLetter(const MailMessage &message);

// A manuscript ID without its round (".R1", "R2"): what the paper's record holds.
QString baseManuscriptID(const QString &id);

} // namespace quillory
