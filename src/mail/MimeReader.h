#pragma once

#include "MailMessage.h"

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <optional>

namespace quillory {

// Handed each message of an mbox in turn; answers false to stop.
using MessageVisitor = std::function<bool(MailMessage message)>;

// What the letter reader plugin offers: MIME decoded into plain messages. The plugin carries
// GMime and what it pulls in (gio, gpgme and more), so a start that reads no letter never
// loads them. Called from any thread.
class MimeReader
{
public:
    virtual ~MimeReader() = default;

    // A message's bytes as a plain message; none when they hold no message.
    [[nodiscard]] virtual std::optional<MailMessage>
    messageFromBytes(const QByteArray &bytes) const = 0;
    // The messages of the mbox file `path` from byte `offset` on, handed to `visit`. Answers
    // the offset where reading stopped, or none when the file could not be opened.
    [[nodiscard]] virtual std::optional<qint64> readMbox(const QString &path, qint64 offset,
                                                         const MessageVisitor &visit) const = 0;
};

} // namespace quillory

#define QuilloryMimeReader_iid "org.quillory.Quillory.MimeReader/1"
Q_DECLARE_INTERFACE(quillory::MimeReader, QuilloryMimeReader_iid)
