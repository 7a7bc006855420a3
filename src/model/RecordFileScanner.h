#pragma once

#include "Manuscript.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace quillory {

// The fast way to read a record file: straight from the bytes into records, with no document
// tree in between. It gives up (no value) on any fault and on the rare forms it leaves to the
// full decoder, which then reads the file again and explains what is wrong. It accepts nothing
// that the full decoder refuses and gives exactly the records the full decoder would.
std::optional<QList<Manuscript>> scanRecordFile(QByteArrayView json);

} // namespace quillory
