/*
 * Reads mail with GMime and copies what is wanted into plain MailMessage values, so no GMime
 * object outlives a call. Both public methods initialise the library, hold the stream, parser and
 * message by reference, and let plainValue gather headers, sender, date and body. One parses a
 * message from memory; the other walks an mbox from an offset, hands over message after message,
 * and returns a position counted the same way as that offset.
 */
#include "GMimeReader.h"

#include "mail/HtmlText.h"

#include <QFile>
#include <QTimeZone>

#include <fcntl.h>
#include <gmime/gmime.h>

#include <mutex>

namespace quillory {

namespace {

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// GLib's objects are released by their reference count; this holds one reference.
template<typename T>
struct GObjectRef
{
    T *object = nullptr;
    // Takes over the reference the caller got from a GMime constructor and adds none; a copy would
    // release it twice, so copying is deleted.
    explicit GObjectRef(T *o) : object(o) {}
    ~GObjectRef()
    {
        if (object)
            g_object_unref(object);
    }
    GObjectRef(const GObjectRef &) = delete;
    GObjectRef &operator=(const GObjectRef &) = delete;
};

QString textOf(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// The first text/plain and the first text/html part that are not attachments.
struct BodyParts
{
    QString plain;
    QString html;
};

// g_mime_message_foreach calls this for the parts of the message; a multipart fails the first
// test, and its children come in calls of their own.
void collectTextPart(GMimeObject *, GMimeObject *part, gpointer data)
{
    if (!GMIME_IS_TEXT_PART(part) || g_mime_part_is_attachment(GMIME_PART(part)))
        return;
    auto *body = static_cast<BodyParts *>(data);
    GMimeContentType *type = g_mime_object_get_content_type(part);
    const bool plain = g_mime_content_type_is_type(type, "text", "plain");
    const bool html = g_mime_content_type_is_type(type, "text", "html");
    QString *slot = plain ? &body->plain : html ? &body->html : nullptr;
    // An empty part doesn't claim its slot, so a later part of the same type can still fill it.
    if (!slot || !slot->isEmpty())
        return;
    char *text = g_mime_text_part_get_text(GMIME_TEXT_PART(part));
    *slot = textOf(text);
    g_free(text);
}

QDateTime dateOf(GMimeMessage *message)
{
    GDateTime *date = g_mime_message_get_date(message);
    if (!date)
        return {};
    // GLib gives the offset in microseconds: +02:00 is 7200000000, which becomes 7200 seconds.
    const auto offsetSecs = int(g_date_time_get_utc_offset(date) / G_TIME_SPAN_SECOND);
    return QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date), QTimeZone(offsetSecs));
}

void readSender(GMimeMessage *message, MailMessage &out)
{
    InternetAddressList *from = g_mime_message_get_from(message);
    if (!from || internet_address_list_length(from) == 0)
        return;
    char *written = internet_address_list_to_string(from, nullptr, FALSE);
    out.from = textOf(written);
    g_free(written);
    InternetAddress *first = internet_address_list_get_address(from, 0);
    // A group has a name but no address of its own, so fromAddress then stays empty while from
    // keeps the written form.
    if (INTERNET_ADDRESS_IS_MAILBOX(first))
        out.fromAddress =
            textOf(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(first))).toLower();
}

// The mail program's own flags: 0x0008 marks a message deleted but still in the file.
bool markedDeleted(GMimeMessage *message)
{
    const char *status = g_mime_object_get_header(GMIME_OBJECT(message), "X-Mozilla-Status");
    if (!status)
        return false;
    bool ok = false;
    // Hexadecimal text: 0009 has the bit set and counts as deleted, 0001 doesn't; text that is no
    // number counts as not deleted.
    const uint flags = QByteArray(status).trimmed().toUInt(&ok, 16);
    return ok && (flags & 0x0008u);
}

MailMessage plainValue(GMimeMessage *message)
{
    MailMessage out;
    out.messageID = textOf(g_mime_message_get_message_id(message));
    out.subject = textOf(g_mime_message_get_subject(message));
    out.date = dateOf(message);
    readSender(message, out);
    BodyParts body;
    g_mime_message_foreach(message, collectTextPart, &body);
    // A plain part of nothing but white space counts as missing, so the HTML part is used instead.
    out.text = !body.plain.trimmed().isEmpty() ? body.plain : textFromHtml(body.html);
    out.markedDeleted = markedDeleted(message);
    return out;
}

} // namespace

std::optional<MailMessage> GMimeReader::messageFromBytes(const QByteArray &bytes) const
{
    initialiseOnce();
    GObjectRef<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(bytes.constData(), std::size_t(bytes.size())));
    GObjectRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.object));
    GObjectRef<GMimeMessage> message(g_mime_parser_construct_message(parser.object, nullptr));
    if (!message.object)
        return std::nullopt;
    return plainValue(message.object);
}

std::optional<qint64> GMimeReader::readMbox(const QString &path, qint64 offset,
                                            const MessageVisitor &visit) const
{
    initialiseOnce();
    GError *error = nullptr;
    GObjectRef<GMimeStream> stream(
        g_mime_stream_fs_open(QFile::encodeName(path).constData(), O_RDONLY, 0, &error));
    if (!stream.object) {
        g_clear_error(&error);
        return std::nullopt;
    }
    // The seek must come before the parser is made, which starts at the stream's current position.
    if (offset > 0 && g_mime_stream_seek(stream.object, offset, GMIME_STREAM_SEEK_SET) < 0)
        return std::nullopt;
    GObjectRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.object));
    g_mime_parser_set_format(parser.object, GMIME_FORMAT_MBOX);
    // Returned unchanged if no message can be parsed.
    qint64 stoppedAt = offset;
    while (!g_mime_parser_eos(parser.object)) {
        GObjectRef<GMimeMessage> message(g_mime_parser_construct_message(parser.object, nullptr));
        if (!message.object)
            break;
        // The parser counts from the start of the stream, not from where it began reading.
        stoppedAt = g_mime_parser_tell(parser.object);
        // The position is set before the visit, so a message whose visitor answers false still
        // counts as passed.
        if (!visit(plainValue(message.object)))
            break;
    }
    return stoppedAt;
}

} // namespace quillory
