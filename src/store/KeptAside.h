#pragma once

#include "model/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillory {

// Copies the bytes of a file that could not be read into "<stem>.unreadable-<UTC time>.json"
// in `folder` before anything may replace the file; answers the copy's path. An identical copy
// kept earlier is answered instead of making one more, and no earlier copy is ever replaced.
[[nodiscard]] Expected<QString> keepUnreadableCopy(const QString &folder, const QString &stem,
                                                   const QByteArray &bytes);

// An earlier copy of `stem` in `folder` holding exactly `bytes`, if there is one.
[[nodiscard]] std::optional<QString> identicalKeptCopy(const QString &folder, const QString &stem,
                                                       const QByteArray &bytes);

} // namespace quillory
