#pragma once

#include <QDateTime>
#include <QString>

namespace quillory {

// A letter as the rules read it: decoded headers and the text of its body, with nothing of
// MIME left. Made by the adapter (MimeAdapter) or from text pasted out of a web mail.
struct MailMessage
{
    QString messageID; // without the angle brackets
    QString subject;
    QString from;               // the sender as written, name and address
    QString fromAddress;        // the sender's address alone, lower case
    QDateTime date;             // with the letter's own offset from UTC
    QString text;               // the plain text, or the HTML part reduced to text
    bool markedDeleted = false; // deleted in a mail program, not yet compacted out

    bool operator==(const MailMessage &) const = default;
};

// The key a message is known by: its Message-ID, or for a message without one (text pasted
// from a web mail) a digest of its sender, date and subject.
QString messageKey(const MailMessage &message);

// Text copied from a web mail: header lines such as "Subject:", "From:" and "Date:" (in any
// order, each at most once) followed by the letter's text; lines before the first header and
// unknown headers are kept as text. A whole message copied as source goes to the adapter.
MailMessage messageFromPastedText(const QString &pasted);

// Whether `pasted` looks like a message's source (header lines, a blank line, a body), which
// the adapter should decode, rather than text copied from a web mail's page.
bool looksLikeMessageSource(const QString &pasted);

} // namespace quillory
