#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace quillory {

// Replaces the file at `path` whole or not at all: the bytes go to a temporary file beside it,
// which is flushed and then renamed over the destination. A missing folder is an error.
Outcome writeFileAtomically(const QString &path, const QByteArray &bytes);

// The whole content of a file, or an error that says why it could not be read.
Expected<QByteArray> readWholeFile(const QString &path);

// Tests only: a hook consulted before every atomic write; a returned text makes that write fail
// with it, as a full disk or a refused folder would (file modes do not stop root).
using WriteFaultHook = std::function<std::optional<QString>(const QString &path)>;
void setWriteFaultHookForTesting(WriteFaultHook hook);

} // namespace quillory
