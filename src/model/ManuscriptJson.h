#pragma once

#include "Manuscript.h"
#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace quillory {

// The on-disk JSON form of records, backups and preferences. Writing is indented with the keys
// of every object in ascending order, "/" escaped as "\/", absent optional keys left out and
// timestamps as RFC 3339 UTC whole seconds. Reading is all or nothing.

QByteArray encodeRecordFile(const QList<Manuscript> &manuscripts);
// Strict JSON; every fault is reported with the record, list entry and key it lies in.
Expected<QList<Manuscript>> decodeRecordFile(const QByteArray &json);
// The two ways decodeRecordFile reads, for tests that hold them to each other. The forward one
// builds no index of the whole file and gives nothing for a file with a fault or with a member
// this version does not know; the whole one reads any file and says what is wrong with it.
std::optional<QList<Manuscript>> decodeRecordFileForward(const QByteArray &json);
Expected<QList<Manuscript>> decodeRecordFileWhole(const QByteArray &json);

QByteArray encodePreferences(const AppPreferences &preferences);
Expected<AppPreferences> decodePreferences(const QByteArray &json);

// "2026-12-15T14:07:00Z": UTC, whole seconds (any fraction in memory is dropped).
QString timestampText(const QDateTime &moment);
// RFC 3339 date-time with "Z" or a numeric offset; a fractional second is refused.
std::optional<QDateTime> parseTimestamp(QStringView text);
// The same for the text as it stands in a file, bytes of UTF-8.
std::optional<QDateTime> parseTimestamp(QByteArrayView text);

} // namespace quillory
