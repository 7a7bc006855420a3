#pragma once

#include "MimeReader.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillory {

// A message's bytes in, a plain MailMessage out, through the letter reader plugin (loaded on
// the first call). Encoded headers, charsets and transfer encodings are decoded; text/plain is
// preferred over text/html; attachments are left out. Without the plugin nothing is read:
// callers ask MimeLoader::reader() first to tell that apart from bytes that hold no message.
std::optional<MailMessage> messageFromBytes(const QByteArray &bytes);

// Reads the messages of the mbox file `path` from byte `offset` on, handing each to `visit`
// (which answers false to stop). Answers the offset where reading stopped, or none when the
// file could not be opened (or the plugin could not be loaded).
std::optional<qint64> readMbox(const QString &path, qint64 offset, const MessageVisitor &visit);

} // namespace quillory
