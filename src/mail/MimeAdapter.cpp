/*
 * Forwards both calls to the reader MimeLoader answers, asking anew each time, so a plugin that
 * failed to load earlier can still serve a later call.
 */
#include "MimeAdapter.h"

#include "MimeLoader.h"

namespace quillory {

std::optional<MailMessage> messageFromBytes(const QByteArray &bytes)
{
    const Expected<const MimeReader *> reader = MimeLoader::reader();
    if (!reader)
        return std::nullopt;
    return (*reader)->messageFromBytes(bytes);
}

std::optional<qint64> readMbox(const QString &path, qint64 offset, const MessageVisitor &visit)
{
    const Expected<const MimeReader *> reader = MimeLoader::reader();
    if (!reader)
        return std::nullopt;
    return (*reader)->readMbox(path, offset, visit);
}

} // namespace quillory
