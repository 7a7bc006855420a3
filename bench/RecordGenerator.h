#pragma once

#include "model/Manuscript.h"

#include <QList>

namespace quillory::bench {

// `count` records that look like a real researcher's database, in the order the store keeps
// them (latest change first). Records come in works of one to four submissions: each earlier
// submission of a work ended in a rejection or a withdrawal before the next journal was tried.
// Titles and notes are of realistic length with non-ASCII names, there are 60 journals and 12
// groups, histories of one to eight entries and zero to four files; every 250th record (and the
// first) has every optional field set. The same seed gives the same records, all dated before
// 2026-06-01 so that runs compare.
QList<Manuscript> generateRecords(int count, quint32 seed = 20260601);

// The sizes every benchmark runs at: 2,000 papers is a very large personal database, 10,000 the
// stress size.
inline constexpr int benchSizes[] = {1'000, 2'000, 10'000, 100'000};

} // namespace quillory::bench
