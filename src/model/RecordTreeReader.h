#pragma once

#include "Manuscript.h"
#include "Result.h"

#include <QByteArray>
#include <QList>

namespace quillory {

// Reads a record file through Qt's document tree: slower than scanning, but it finds every
// fault and says which record, list entry and key it lies in.
Expected<QList<Manuscript>> readRecordTree(const QByteArray &json);

} // namespace quillory
