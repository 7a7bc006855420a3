#pragma once

#include "model/Manuscript.h"

#include <QList>

#include <optional>

namespace quillory::test {

// The records of save number `number`: every number gives different records, of a different
// size, already in the store's order, so a file cut short or mixed from two saves matches none.
QList<Manuscript> savedState(qint64 number);

// The number of the save these records claim to be (from the first title), if any; whether they
// really are that save is for the caller to compare.
std::optional<qint64> savedStateNumber(const QList<Manuscript> &records);

} // namespace quillory::test
