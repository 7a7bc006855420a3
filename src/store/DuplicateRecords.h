#pragma once

#include "model/Manuscript.h"

#include <QList>
#include <QString>

namespace quillory {

// Gives every record whose identifier an earlier record of `records` already has (a file edited
// by hand, or made by someone else) an identifier of its own, so that no merge or lookup drops
// it. The new identifier follows from the old one and the record's place among its namesakes,
// so two computers that read the same file give the same one. Answers the records renamed.
QList<Manuscript> separateDuplicateIDs(QList<Manuscript> &records);

// What the user is told about the records renamed; empty when there were none.
[[nodiscard]] QString duplicatesNotice(const QList<Manuscript> &renamed);

} // namespace quillory
