#pragma once

#include "model/Manuscript.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace quillory {

// The column set both exports share: sixteen columns, always all of them, in this order.
inline constexpr int exportColumnCount = 16;
using ExportRow = std::array<QString, exportColumnCount>;

const ExportRow &exportHeaders();

// One record's sixteen cell texts. `now` is read once per export so that every row counts its
// days against the same moment.
ExportRow exportCells(const Manuscript &manuscript, const QDateTime &now);

// "yyyy-MM-dd" of the calendar day that holds `moment` in the local time zone.
QString exportDate(const QDateTime &moment);

} // namespace quillory
