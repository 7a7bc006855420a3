#pragma once

#include "model/ManuscriptStatus.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

// Which number of "03/04/2026" is the day.
enum class DayMonthOrder { dayFirst, monthFirst };

// What the values of one date column say about their order.
enum class ColumnDateOrder { dayFirst, monthFirst, ambiguous };

// A date as spreadsheets hold them: ISO ("2026-03-15", a time after it is dropped),
// "15/03/2026" or "03/15/2026" (also with "." or "-") read in `order`, "15 Mar 2026",
// "March 15, 2026", the user's locale's short form, and spreadsheet serial numbers. A two-digit
// year ("14/03/98") is taken in the century that puts the date nearest to `today` (invalid:
// the local day of Clock::now()). None for anything else, and for blank text.
std::optional<QDate> parseImportDate(QStringView input, DayMonthOrder order,
                                     const QDate &today = {});

// The order that reads a column's values: the one under which some value parses that the
// other cannot read; ambiguous when every value reads either way but some to different days.
// `today` as parseImportDate takes it.
ColumnDateOrder decideDateOrder(const QStringList &values, const QDate &today = {});

// A status by its display name (in English or the user's language, in any case) or by a
// common word for it ("R&R", "Desk reject", "In review"); none for anything else.
std::optional<ManuscriptStatus> parseImportStatus(QStringView text);

// A status text as unknown statuses are told apart and mapped: case and punctuation ignored.
QString statusKey(QStringView text);

} // namespace quillory
