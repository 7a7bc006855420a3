#pragma once

#include "model/Manuscript.h"
#include "model/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

namespace quillory {

// When each deleted record was deleted, by identifier. Kept in "deletions.json" beside the
// record file, so that a merge can tell a deletion from a record that is merely missing from an
// older file, and so that an older file or a sync tool's copy can't bring a deleted paper back.
// Records are never pruned: each is a few dozen bytes, and a pruned one would let any older
// copy of the database bring its paper back.
using Deletions = QHash<QUuid, QDateTime>;

[[nodiscard]] QString deletionsFileName();

// {"deletions": [{"deletedAt": …, "id": …}, …]} ordered by identifier, so that two computers
// with the same records write the same bytes.
[[nodiscard]] QByteArray encodeDeletions(const Deletions &deletions);
[[nodiscard]] Expected<Deletions> decodeDeletions(const QByteArray &json);

// Adds `other` to `into`, keeping the later time per identifier; true when `into` changed.
bool uniteDeletions(Deletions &into, const Deletions &other);

// Whether a deletion covers this version of a record: one deleted at or after the version was
// made (in stored seconds). A version made after its deletion is a change that stays.
[[nodiscard]] bool isDeleted(const Deletions &deletions, const Manuscript &record);

// Removes the records the deletions cover; answers how many went.
qsizetype removeDeleted(QList<Manuscript> &records, const Deletions &deletions);

// "deletions.json" of one database folder. A file that can't be read is copied aside before
// anything replaces it, as the record file is.
class DeletionsFile final
{
public:
    explicit DeletionsFile(const QString &databaseFolder);

    // Adds what the file holds to `deletions`. An error says the file could not be read, and
    // where it was kept (or that it could not be kept, and so must not be written).
    [[nodiscard]] Outcome readInto(Deletions &deletions) const;
    // Takes in what another computer recorded meanwhile, then writes the union unless the file
    // holds it already.
    [[nodiscard]] Outcome update(Deletions &deletions) const;

private:
    // `mayWrite`: false while the file holds bytes that were neither read nor kept aside.
    Outcome readInto(Deletions &deletions, bool &mayWrite) const;

    QString m_folder;
    QString m_path;
};

} // namespace quillory
