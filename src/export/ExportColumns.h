#pragma once

#include "model/LocalDates.h"
#include "model/Manuscript.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace quillory {

// The column set both exports share: sixteen columns, always all of them, in this order.
inline constexpr int exportColumnCount = 16;
using ExportRow = std::array<QString, exportColumnCount>;

// What a column's cells hold beyond their text: a workbook writes dates as date cells and
// counts as numbers, so that they can be filtered and summed; CSV writes every cell as text.
enum class ExportCellKind { text, date, count };
const std::array<ExportCellKind, exportColumnCount> &exportColumnKinds();

ExportRow exportHeaders();
// The same headers untranslated (context "ExportColumns"): a file exported in another language
// still names its columns in a way an import recognises.
const std::array<const char *, exportColumnCount> &exportHeaderSources();

// One record's sixteen cell texts. `today` is the local date of the moment the export began,
// so that every row counts its days against the same day.
ExportRow exportCells(const Manuscript &manuscript, const QDate &today, LocalDates &dates);

} // namespace quillory
