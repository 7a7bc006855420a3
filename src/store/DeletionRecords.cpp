/*
 * Keeps the time of each deletion in a JSON file and removes records that a deletion covers.
 * DeletionsFile::update() reads the file into the caller's deletions, encodes the union and writes
 * it if the bytes differ. The private readInto() reports through `mayWrite` whether the file may
 * be replaced, which is a separate matter from whether reading it worked. Times are compared in
 * whole seconds throughout.
 */
#include "DeletionRecords.h"

#include "KeptAside.h"
#include "model/FileIO.h"
#include "model/JsonWriter.h"
#include "model/ManuscriptJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QString deletionsFault()
{
    return QCoreApplication::translate("DeletionRecords",
                                       "The file of deleted papers isn’t in the correct format.");
}

} // namespace

QString deletionsFileName()
{
    return u"deletions.json"_s;
}

QByteArray encodeDeletions(const Deletions &deletions)
{
    QList<QUuid> ids = deletions.keys();
    std::sort(ids.begin(), ids.end(),
              [](const QUuid &a, const QUuid &b) { return a.toString() < b.toString(); });
    JsonWriter w(64 + 96 * ids.size());
    w.beginObject();
    w.key("deletions");
    w.beginArray();
    for (const QUuid &id : std::as_const(ids)) {
        w.beginObject();
        w.key("deletedAt");
        w.timestamp(deletions.value(id));
        w.key("id");
        w.uuid(id);
        w.endObject();
    }
    w.endArray();
    w.endObject();
    return w.take();
}

Expected<Deletions> decodeDeletions(const QByteArray &json)
{
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    // A document that is not an object gives an empty object here, so the list is undefined and is
    // refused below. {"deletions": []} is valid and decodes to no deletions.
    const QJsonValue list = document.object().value(u"deletions"_s);
    if (parsed.error != QJsonParseError::NoError || !list.isArray())
        return Error{deletionsFault()};
    Deletions deletions;
    for (const QJsonValue entry : list.toArray()) {
        const QUuid id(entry[u"id"_s].toString());
        const std::optional<QDateTime> at = parseTimestamp(entry[u"deletedAt"_s].toString());
        // One bad entry fails the whole file. Skipping it would let the next write lose that
        // deletion without a copy being kept.
        if (id.isNull() || !at)
            return Error{deletionsFault()};
        // Goes through the union so that an identifier listed twice ends up with its later time.
        uniteDeletions(deletions, {{id, *at}});
    }
    return deletions;
}

bool uniteDeletions(Deletions &into, const Deletions &other)
{
    bool changed = false;
    for (auto it = other.cbegin(); it != other.cend(); ++it) {
        const auto known = into.constFind(it.key());
        // With a known time of 10.2 s, 10.9 s changes nothing and 11.0 s replaces it.
        if (known != into.cend() && known->toSecsSinceEpoch() >= it->toSecsSinceEpoch())
            continue;
        into.insert(it.key(), it.value());
        changed = true;
    }
    return changed;
}

// A record without a valid change time counts as older than its deletion. For a deletion at second
// 100, a version from 100.8 is covered and one from 101 stays.
bool isDeleted(const Deletions &deletions, const Manuscript &record)
{
    const auto found = deletions.constFind(record.id);
    return found != deletions.cend() &&
           (!record.updatedAt.isValid() ||
            record.updatedAt.toSecsSinceEpoch() <= found->toSecsSinceEpoch());
}

qsizetype removeDeleted(QList<Manuscript> &records, const Deletions &deletions)
{
    if (deletions.isEmpty())
        return 0;
    return records.removeIf(
        [&deletions](const Manuscript &record) { return isDeleted(deletions, record); });
}

DeletionsFile::DeletionsFile(const QString &databaseFolder)
    : m_folder(databaseFolder), m_path(QDir(databaseFolder).filePath(deletionsFileName()))
{}

Outcome DeletionsFile::readInto(Deletions &deletions) const
{
    bool mayWrite = true;
    return readInto(deletions, mayWrite);
}

Outcome DeletionsFile::readInto(Deletions &deletions, bool &mayWrite) const
{
    // A link could lead anywhere: its target is neither read, nor copied aside, nor replaced.
    if (Outcome direct = checkNoLinkBelow(m_folder, deletionsFileName()); !direct) {
        mayWrite = false;
        return direct;
    }
    mayWrite = true;
    if (!QFileInfo::exists(m_path))
        return Outcome::success();
    const Expected<QByteArray> bytes = readWholeFile(m_path);
    // Stays false until the bytes are either decoded or copied aside, so both early error returns
    // below forbid writing.
    mayWrite = false;
    if (!bytes)
        return bytes.error();
    const Expected<Deletions> decoded = decodeDeletions(*bytes);
    if (decoded) {
        mayWrite = true;
        uniteDeletions(deletions, *decoded);
        return Outcome::success();
    }
    const Expected<QString> kept = keepUnreadableCopy(m_folder, u"deletions"_s, *bytes);
    if (!kept)
        return kept.error();
    // Writing is allowed although an error is returned: the old bytes now exist under another
    // name, and the error tells the caller where.
    mayWrite = true;
    return Error{QCoreApplication::translate("DeletionRecords",
                                             "The file of deleted papers “%1” could not be "
                                             "read; it was kept unchanged as “%2”.")
                     .arg(nativePath(m_path), nativePath(*kept))};
}

Outcome DeletionsFile::update(Deletions &deletions) const
{
    bool mayWrite = true;
    Outcome read = readInto(deletions, mayWrite);
    // A file kept aside may be replaced; one that could not be read nor kept may not.
    if (!mayWrite)
        return read;
    // Encoded after the read, so `deletions` already includes what the file held. The fixed order
    // of the encoding lets equal contents be recognised by comparing bytes.
    const QByteArray bytes = encodeDeletions(deletions);
    const Expected<QByteArray> onDisk = readWholeFile(m_path);
    if (onDisk && *onDisk == bytes)
        return Outcome::success();
    // With nothing to record, no file is created. An existing file that was kept aside is still
    // replaced by an empty list.
    if (deletions.isEmpty() && !QFileInfo::exists(m_path))
        return Outcome::success();
    return writeFileAtomically(m_path, bytes);
}

} // namespace quillory
