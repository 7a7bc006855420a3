/*
 * Builds messages from pasted text and gives each message the key it is recognised by.
 * looksLikeMessageSource tells raw message source from text copied off a page, and
 * messageFromPastedText takes the latter apart line by line, using headerLine to spot headers and
 * pastedDate and addressIn to read their values. The helpers hold no state besides their compiled
 * patterns and date forms.
 */
#include "MailMessage.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// "Tue, 12 May 2026 09:30:00 +0200" and the forms web mails show ("12 May 2026, 09:30").
QDateTime pastedDate(const QString &text)
{
    QDateTime date = QDateTime::fromString(text, Qt::RFC2822Date);
    if (date.isValid())
        return date;
    static const QStringList forms = {u"d MMM yyyy, HH:mm"_s,    u"d MMM yyyy HH:mm"_s,
                                      u"MMM d, yyyy, h:mm AP"_s, u"MMM d, yyyy h:mm AP"_s,
                                      u"yyyy-MM-dd HH:mm"_s,     u"d MMMM yyyy"_s,
                                      u"MMMM d, yyyy"_s,         u"d MMM yyyy"_s};
    // "12 May 2026 at 09:30" becomes "12 May 2026 09:30", which the second form reads. The C
    // locale keeps month names English whatever the user's language, and the result is in local
    // time because these forms carry no offset.
    const QString cleaned = text.simplified().remove(u"at "_s);
    for (const QString &form : forms) {
        date = QLocale::c().toDateTime(cleaned, form);
        if (date.isValid())
            return date;
    }
    return {};
}

const QRegularExpression &headerLine()
{
    static const QRegularExpression line(
        u"^(Subject|From|Date|Message-ID|To|Cc|Sent)\\s*:\\s*(.*)$"_s,
        QRegularExpression::CaseInsensitiveOption);
    return line;
}

QString addressIn(const QString &sender)
{
    static const QRegularExpression address(u"[^\\s<>\"]+@[^\\s<>\"]+"_s);
    return address.match(sender).captured().toLower();
}

} // namespace

QString messageKey(const MailMessage &message)
{
    if (!message.messageID.isEmpty())
        return message.messageID;
    // The digest ends up in history entries as their messageID, so changing the fields, their
    // order or the date format would make letters already applied look new.
    const QByteArray digest = QCryptographicHash::hash(
        (message.from + u'\n' + message.date.toString(Qt::ISODate) + u'\n' + message.subject)
            .toUtf8(),
        QCryptographicHash::Sha256);
    return u"sha256:"_s + QString::fromLatin1(digest.toHex());
}

bool looksLikeMessageSource(const QString &pasted)
{
    // A web mail shows a few header lines too; a message's source has the transport's own.
    static const QRegularExpression field(u"^[!-9;-~]+:"_s);
    static const QRegularExpression transportField(
        u"^(MIME-Version|Received|Message-ID|Content-Type|Return-Path):"_s,
        QRegularExpression::CaseInsensitiveOption);
    QString text = pasted;
    text.replace(u"\r\n"_s, u"\n"_s);
    const qsizetype blank = text.indexOf(u"\n\n"_s);
    // Covers both a text with no blank line (-1) and one that opens with a blank line (0): neither
    // has a header block.
    if (blank <= 0)
        return false;
    bool transport = false;
    for (const QString &line : text.left(blank).split(u'\n')) {
        // A header folded over several lines continues with a space or tab and has no field name
        // of its own.
        const bool continued = line.startsWith(u' ') || line.startsWith(u'\t');
        if (!continued && !field.match(line).hasMatch())
            return false;
        transport = transport || transportField.match(line).hasMatch();
    }
    return transport;
}

MailMessage messageFromPastedText(const QString &pasted)
{
    MailMessage message;
    QStringList body;
    QString text = pasted;
    text.replace(u"\r\n"_s, u"\n"_s);
    for (const QString &line : text.split(u'\n')) {
        const QRegularExpressionMatch header = headerLine().match(line.trimmed());
        const QString name = header.captured(1).toLower();
        const QString value = header.captured(2).trimmed();
        // The first usable value wins, and a repeat of a header already filled falls through to
        // the text. To and Cc lines are dropped. A date that cannot be read leaves the field open
        // for a later Date or Sent line. For the Message-ID, the two bracket tests count as 0 or
        // 1, the number of characters cut from each end.
        if (name == u"subject"_s && message.subject.isEmpty())
            message.subject = value;
        else if (name == u"from"_s && message.from.isEmpty())
            message.from = value;
        else if ((name == u"date"_s || name == u"sent"_s) && !message.date.isValid())
            message.date = pastedDate(value);
        else if (name == u"message-id"_s && message.messageID.isEmpty())
            message.messageID = value.sliced(value.startsWith(u'<')).chopped(value.endsWith(u'>'));
        else if (!header.hasMatch() || (name != u"to"_s && name != u"cc"_s))
            body << line;
    }
    message.fromAddress = addressIn(message.from);
    message.text = body.join(u'\n').trimmed();
    return message;
}

} // namespace quillory
