#pragma once

#include "model/Manuscript.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QUuid>

namespace quillory {

// The journals each work went to, for every work in one pass over the records: the same list
// ManuscriptStore::previousJournals gives for a work with no record excluded.
QHash<QUuid, QStringList> journalsByWork(const QList<Manuscript> &records);

} // namespace quillory
