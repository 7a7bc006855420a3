#include "ManuscriptJson.h"

#include "CivilTime.h"
#include "JsonReader.h"
#include "JsonWriter.h"
#include "RecordFileScanner.h"
#include "RecordTreeReader.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace quillory {

// ---- Writing ------------------------------------------------------------------------------

namespace {

void writeOptionalTimestamp(JsonWriter &w, std::string_view key,
                            const std::optional<QDateTime> &moment)
{
    if (moment) {
        w.key(key);
        w.timestamp(*moment);
    }
}

void writeHistoryEntry(JsonWriter &w, const StatusHistoryEntry &entry)
{
    w.beginObject();
    w.key("date");
    w.timestamp(entry.date);
    w.key("id");
    w.uuid(entry.id);
    w.key("note");
    w.string(entry.note);
    w.key("status");
    w.string(displayName(entry.status));
    w.endObject();
}

void writeAttachment(JsonWriter &w, const ManuscriptAttachment &attachment)
{
    w.beginObject();
    w.key("addedAt");
    w.timestamp(attachment.addedAt);
    w.key("fileName");
    w.string(attachment.fileName);
    w.key("id");
    w.uuid(attachment.id);
    w.key("relativePath");
    w.string(attachment.relativePath);
    w.key("type");
    w.string(displayName(attachment.type));
    w.endObject();
}

// The lists and the members up to "history", in key order.
void writeRecordHead(JsonWriter &w, const Manuscript &m)
{
    if (m.attachments) {
        w.key("attachments");
        w.beginArray();
        for (const ManuscriptAttachment &attachment : *m.attachments)
            writeAttachment(w, attachment);
        w.endArray();
    }
    if (m.autoCheckEnabled) {
        w.key("autoCheckEnabled");
        w.boolean(*m.autoCheckEnabled);
    }
    w.key("correspondingAuthor");
    w.string(m.correspondingAuthor);
    w.key("createdAt");
    w.timestamp(m.createdAt);
    w.key("currentStatus");
    w.string(displayName(m.currentStatus));
    writeOptionalTimestamp(w, "decisionDate", m.decisionDate);
    w.key("doi");
    w.string(m.doi);
    if (m.group) {
        w.key("group");
        w.string(*m.group);
    }
    w.key("history");
    w.beginArray();
    for (const StatusHistoryEntry &entry : m.history)
        writeHistoryEntry(w, entry);
    w.endArray();
}

void writeRecordTail(JsonWriter &w, const Manuscript &m)
{
    w.key("id");
    w.uuid(m.id);
    w.key("journal");
    w.string(m.journal);
    w.key("journalURL");
    w.string(m.journalURL);
    writeOptionalTimestamp(w, "lastWebCheck", m.lastWebCheck);
    if (m.lastWebCheckMessage) {
        w.key("lastWebCheckMessage");
        w.string(*m.lastWebCheckMessage);
    }
    w.key("manuscriptID");
    w.string(m.manuscriptID);
    w.key("notes");
    w.string(m.notes);
    writeOptionalTimestamp(w, "publicationDate", m.publicationDate);
    if (m.reminderDays) {
        w.key("reminderDays");
        w.integer(*m.reminderDays);
    }
    writeOptionalTimestamp(w, "revisionDeadline", m.revisionDeadline);
    w.key("submissionDate");
    w.timestamp(m.submissionDate);
    w.key("title");
    w.string(m.title);
    w.key("updatedAt");
    w.timestamp(m.updatedAt);
    w.key("workID");
    w.uuid(m.workID);
}

// A little more than the record's encoded size, so that a large file is written into one buffer
// without growing it (copying and touching fresh memory is most of the cost at that size).
qsizetype estimatedSize(const Manuscript &m)
{
    // Texts grow by their escapes and non-ASCII letters; an eighth covers ordinary ones.
    const auto text = [](const QString &s) {
        return s.size() + s.size() / 8;
    };
    qsizetype size = 900 + text(m.title) + text(m.journal) + text(m.correspondingAuthor) +
                     text(m.manuscriptID) + text(m.journalURL) + text(m.doi) + text(m.notes);
    if (m.group)
        size += text(*m.group);
    if (m.lastWebCheckMessage)
        size += text(*m.lastWebCheckMessage);
    for (const StatusHistoryEntry &entry : m.history)
        size += 180 + text(entry.note);
    if (m.attachments) {
        for (const ManuscriptAttachment &attachment : *m.attachments)
            size += 240 + text(attachment.fileName) + text(attachment.relativePath);
    }
    return size;
}

// Where the record file is cut for writing in pieces: on record boundaries, about a megabyte
// each, small enough that the disk starts early and large enough that handing one over costs
// little.
constexpr qsizetype pieceSize = 1024 * 1024;

struct Piece
{
    qsizetype first = 0; // records [first, last)
    qsizetype last = 0;
    qsizetype expectedSize = 0;
};

std::vector<Piece> cutIntoPieces(const QList<Manuscript> &manuscripts)
{
    std::vector<Piece> pieces(1);
    for (qsizetype i = 0; i < manuscripts.size(); ++i) {
        if (pieces.back().expectedSize >= pieceSize)
            pieces.push_back(Piece{i, i, 0});
        pieces.back().last = i + 1;
        pieces.back().expectedSize += estimatedSize(manuscripts.at(i));
    }
    return pieces;
}

// One piece of the file: the first opens the list, the last closes it.
QByteArray encodePiece(const QList<Manuscript> &manuscripts, const Piece &piece)
{
    JsonWriter w(piece.expectedSize + 16);
    if (piece.first == 0)
        w.beginArray();
    else
        w.continueArray();
    for (qsizetype i = piece.first; i < piece.last; ++i) {
        const Manuscript &m = manuscripts.at(i);
        w.beginObject();
        writeRecordHead(w, m);
        writeRecordTail(w, m);
        w.endObject();
    }
    if (piece.last < manuscripts.size())
        return w.takePiece();
    w.endArray();
    return w.take();
}

// Encodes the pieces on two threads, this one and a helper, each taking the next piece nobody
// has taken; this one also hands the finished pieces over in order as soon as they are there.
// Neither runs more than a few pieces ahead of the handing over, so the whole file is never
// held at once.
class PieceEncoder
{
public:
    PieceEncoder(const QList<Manuscript> &manuscripts, const RecordFileSink &sink)
        : m_manuscripts(manuscripts)
        , m_sink(sink)
        , m_pieces(cutIntoPieces(manuscripts))
        , m_done(m_pieces.size())
    {}

    bool run()
    {
        std::thread helper;
        if (m_pieces.size() > 1) {
            try {
                helper = std::thread([this] { help(); });
            } catch (const std::system_error &) {
                // Without a second thread this one encodes every piece itself.
            }
        }
        const bool delivered = handOver();
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        if (helper.joinable())
            helper.join();
        return delivered;
    }

private:
    static constexpr std::size_t lookAhead = 4;

    bool mayTakeNext() const
    {
        return m_nextToTake < m_pieces.size() && m_nextToTake < m_handedOver + lookAhead;
    }

    bool handOver()
    {
        std::unique_lock lock(m_mutex);
        while (m_handedOver < m_pieces.size()) {
            std::optional<QByteArray> &next = m_done[m_handedOver];
            if (next) {
                const QByteArray bytes = std::move(*next);
                next.reset();
                lock.unlock();
                const bool accepted = m_sink(bytes);
                lock.lock();
                if (!accepted)
                    return false;
                ++m_handedOver;
                m_changed.notify_all();
            } else if (mayTakeNext()) {
                encodeNext(lock);
            } else {
                m_changed.wait(lock);
            }
        }
        return true;
    }

    void help()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] {
                return m_stop || m_nextToTake >= m_pieces.size() || mayTakeNext();
            });
            if (m_stop || m_nextToTake >= m_pieces.size())
                return;
            encodeNext(lock);
        }
    }

    // Takes the next piece and encodes it with the lock released.
    void encodeNext(std::unique_lock<std::mutex> &lock)
    {
        const std::size_t i = m_nextToTake++;
        lock.unlock();
        QByteArray bytes = encodePiece(m_manuscripts, m_pieces[i]);
        lock.lock();
        m_done[i] = std::move(bytes);
        m_changed.notify_all();
    }

    const QList<Manuscript> &m_manuscripts;
    const RecordFileSink &m_sink;
    const std::vector<Piece> m_pieces;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::optional<QByteArray>> m_done; // finished pieces, until handed over
    std::size_t m_nextToTake = 0;
    std::size_t m_handedOver = 0;
    bool m_stop = false;
};

} // namespace

QByteArray encodeRecordFile(const QList<Manuscript> &manuscripts)
{
    qsizetype expectedSize = 16;
    for (const Manuscript &m : manuscripts)
        expectedSize += estimatedSize(m);
    JsonWriter w(expectedSize);
    w.beginArray();
    for (const Manuscript &m : manuscripts) {
        w.beginObject();
        writeRecordHead(w, m);
        writeRecordTail(w, m);
        w.endObject();
    }
    w.endArray();
    return w.take();
}

bool encodeRecordFile(const QList<Manuscript> &manuscripts, const RecordFileSink &sink)
{
    return PieceEncoder(manuscripts, sink).run();
}

QByteArray encodePreferences(const AppPreferences &preferences)
{
    JsonWriter w;
    w.beginObject();
    w.key("defaultReminderDays");
    w.integer(preferences.defaultReminderDays);
    w.key("notificationsEnabled");
    w.boolean(preferences.notificationsEnabled);
    w.endObject();
    return w.take();
}

// ---- Reading ------------------------------------------------------------------------------

namespace {

using namespace Qt::StringLiterals;

const QString preferencesFault = u"The preferences file isn’t in the correct format."_s;

} // namespace

Expected<QList<Manuscript>> decodeRecordFile(const QByteArray &json)
{
    if (std::optional<QList<Manuscript>> records = scanRecordFile(json))
        return std::move(*records);
    // Read again through a document tree, which finds and explains the fault (or accepts one of
    // the rare forms the fast reading leaves to it).
    return readRecordTree(json);
}

Expected<AppPreferences> decodePreferences(const QByteArray &json)
{
    const Expected<QJsonDocument> document = parseJsonDocument(json, preferencesFault);
    if (!document)
        return document.error();
    if (!document->isObject())
        return Error{preferencesFault + u" It must hold an object, not a list."_s};
    const QJsonObject object = document->object();
    const JsonLocation where{.fault = preferencesFault};
    JsonObjectReader reader(object, where);
    AppPreferences preferences;
    if (!reader.read("defaultReminderDays"_L1, preferences.defaultReminderDays) ||
        !reader.read("notificationsEnabled"_L1, preferences.notificationsEnabled))
        return reader.error();
    return preferences;
}

// ---- Timestamps ---------------------------------------------------------------------------

QString timestampText(const QDateTime &moment)
{
    char text[20];
    writeTimestamp(text, moment);
    return QString::fromLatin1(text, sizeof text);
}

namespace {

// The code unit at `i` of a text given as UTF-16 or as bytes; a byte from 0x80 up is neither a
// digit nor a separator, like the character it belongs to.
char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t unitAt(QByteArrayView text, qsizetype i)
{
    return char16_t(quint8(text[i]));
}

// The number in text[from, from + count) when it is all ASCII digits, else -1.
template<typename Text>
int digitsAt(Text text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = unitAt(text, i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

template<typename Text>
bool hasSeparators(Text text)
{
    // RFC 3339 allows "t" and "z" in lower case as well.
    const char16_t t = unitAt(text, 10);
    return unitAt(text, 4) == u'-' && unitAt(text, 7) == u'-' && (t == u'T' || t == u't') &&
           unitAt(text, 13) == u':' && unitAt(text, 16) == u':';
}

// The offset from UTC in seconds of the zone designator at text[19...], if it is well formed.
template<typename Text>
std::optional<int> zoneOffset(Text text)
{
    const char16_t sign = unitAt(text, 19);
    if (text.size() == 20 && (sign == u'Z' || sign == u'z'))
        return 0;
    if (text.size() != 25 || (sign != u'+' && sign != u'-') || unitAt(text, 22) != u':')
        return std::nullopt;
    const int hours = digitsAt(text, 20, 2);
    const int minutes = digitsAt(text, 23, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    const int offset = hours * 3600 + minutes * 60;
    return sign == u'-' ? -offset : offset;
}

template<typename Text>
std::optional<QDateTime> parseTimestampText(Text text)
{
    // A fractional second ("...:00.5Z") falls out here: the zone designator must follow the
    // seconds directly.
    if (text.size() < 20 || !hasSeparators(text))
        return std::nullopt;
    civil::DateTime t;
    t.year = digitsAt(text, 0, 4);
    t.month = digitsAt(text, 5, 2);
    t.day = digitsAt(text, 8, 2);
    t.hour = digitsAt(text, 11, 2);
    t.minute = digitsAt(text, 14, 2);
    t.second = digitsAt(text, 17, 2);
    const std::optional<int> offset = zoneOffset(text);
    if (!offset || t.year < 0 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > civil::daysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(civil::toSeconds(t) - *offset, Qt::UTC);
}

} // namespace

std::optional<QDateTime> parseTimestamp(QStringView text)
{
    return parseTimestampText(text);
}

std::optional<QDateTime> parseTimestamp(QByteArrayView text)
{
    return parseTimestampText(text);
}

} // namespace quillory
