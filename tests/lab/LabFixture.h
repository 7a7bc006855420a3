#pragma once

#include "model/Manuscript.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace quillory::test {

// A submission made on `submitted`, whose history moves to `status` on `statusDate` (the
// submission date when none is given).
Manuscript labRecord(const QString &title, const QString &journal, const QDateTime &submitted,
                     ManuscriptStatus status = ManuscriptStatus::submitted,
                     const std::optional<QDateTime> &statusDate = std::nullopt);

// Writes a member's database folder `name` under `lab`: its record file, and its preferences
// when a default follow-up interval is given. Returns the folder.
QString writeMember(const QString &lab, const QString &name, const QList<Manuscript> &records,
                    std::optional<qint64> defaultReminderDays = std::nullopt);

// Rewrites a member's record file with other records; its time stamp moves a second on, so
// that a change within the same moment is still seen.
void rewriteMember(const QString &folder, const QList<Manuscript> &records);

} // namespace quillory::test
