#pragma once

#include "model/Result.h"

#include <QDateTime>

namespace quillory {

class ManuscriptStore;

// Fills an empty store with a realistic set of papers: several groups, resubmissions after
// rejections, status histories and submission files. Every step goes through the store's own
// operations with the clock set to the moment it happened, as if a researcher had used the
// program for a year up to `today`.
Outcome fillDemoDatabase(ManuscriptStore &store, const QDateTime &today);

} // namespace quillory
