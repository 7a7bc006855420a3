#pragma once

#include "MailMessage.h"
#include "model/Manuscript.h"

#include <QList>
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

PaperMatch matchPaper(const MailMessage &message, const QStringList &manuscriptIDs,
                      const QList<Manuscript> &records);

} // namespace quillory
