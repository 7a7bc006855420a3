#pragma once

#include "model/Manuscript.h"

#include <QList>

namespace quillory::bench {

// `count` records that look like a real researcher's database: mixed statuses with dated
// histories, optional dates set where the status calls for them, groups on some, notes with
// line breaks, quotes and commas on some, up to five files each. The same seed gives the same
// records, all dated before 2026-06-01 so that runs compare.
QList<Manuscript> generateRecords(int count, quint32 seed = 20260601);

} // namespace quillory::bench
