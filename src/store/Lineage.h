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

// The current paper of every work among the records, latest `updatedAt` first: what
// ManuscriptStore::currentPapers gives for a store holding them.
QList<Manuscript> currentPapersOf(const QList<Manuscript> &records);

// The distinct group labels of the records, compared without regard to case, in collation
// order: what ManuscriptStore::groups gives for a store holding them.
QStringList groupsOf(const QList<Manuscript> &records);

} // namespace quillory
