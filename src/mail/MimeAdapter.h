#pragma once

#include "MailMessage.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace quillory {

// The one place that knows GMime: a message's bytes in, a plain MailMessage out. Encoded
// headers, charsets and transfer encodings are decoded; text/plain is preferred over text/html;
// attachments are left out.
std::optional<MailMessage> messageFromBytes(const QByteArray &bytes);

// Reads the messages of the mbox file `path` from byte `offset` on, handing each to `visit`
// (which answers false to stop). Answers the offset where reading stopped, or none when the
// file could not be opened.
using MessageVisitor = std::function<bool(MailMessage message)>;
std::optional<qint64> readMbox(const QString &path, qint64 offset, const MessageVisitor &visit);

} // namespace quillory
