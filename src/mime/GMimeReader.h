#pragma once

#include "mail/MimeReader.h"

namespace quillory {

// The one place that knows GMime: a message's bytes in, a plain MailMessage out. Encoded
// headers, charsets and transfer encodings are decoded; text/plain is preferred over
// text/html; attachments are left out.
class GMimeReader : public MimeReader
{
public:
    [[nodiscard]] std::optional<MailMessage>
    messageFromBytes(const QByteArray &bytes) const override;
    [[nodiscard]] std::optional<qint64> readMbox(const QString &path, qint64 offset,
                                                 const MessageVisitor &visit) const override;
};

} // namespace quillory
