#include "RecordFileScanner.h"

#include "JsonCursor.h"
#include "LargeBuffers.h"
#include "ManuscriptJson.h"

#include <QHash>

#include <array>
#include <cstring>
#include <iterator>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace quillory {

namespace {

// Keys of one kind of object, with the ones that must be present.
struct KeySet
{
    const std::string_view *names;
    int count;
    quint32 required;

    // Looked for from `from` on, then from the start: files list the keys in this order, so the
    // key after the one last found is nearly always among the next few.
    int indexOf(QByteArrayView key, int from) const
    {
        for (int n = 0; n < count; ++n) {
            const int i = (from + n) % count;
            if (qsizetype(names[i].size()) == key.size() &&
                std::memcmp(names[i].data(), key.data(), names[i].size()) == 0)
                return i;
        }
        return -1;
    }
};

// Reads the members of one object, calling readMember(cursor, index) for each known key and
// skipping the others. A repeated known key is left to the full decoder.
template<typename ReadMember>
bool scanObject(JsonCursor &c, const KeySet &keys, ReadMember readMember)
{
    if (!c.next('{'))
        return false;
    quint32 seen = 0;
    int expected = 0;
    if (!c.next('}')) {
        do {
            QByteArrayView key;
            bool escaped = false;
            if (!c.string(key, escaped) || escaped || !c.next(':'))
                return false;
            const int index = keys.indexOf(key, expected);
            if (index < 0) {
                if (!c.skipValue())
                    return false;
                continue;
            }
            if (seen & (1u << index))
                return false;
            seen |= 1u << index;
            expected = index + 1;
            if (!readMember(c, index))
                return false;
        } while (c.next(','));
        if (!c.next('}'))
            return false;
    }
    return (seen & keys.required) == keys.required;
}

// The elements go to a scratch list kept between calls and then move into a list of exactly
// their number: one allocation per list, not one per step of its growth. (No element holds a
// list of its own kind, so the scratch list is never in use twice at once.)
template<typename T, typename ReadElement>
bool scanList(JsonCursor &c, QList<T> &list, ReadElement readElement)
{
    thread_local std::vector<T> scratch;
    scratch.clear();
    if (!c.next('['))
        return false;
    if (c.next(']'))
        return true;
    do {
        if (!readElement(c, scratch.emplace_back()))
            return false;
    } while (c.next(','));
    if (!c.next(']'))
        return false;
    list =
        QList<T>(std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end()));
    scratch.clear();
    return true;
}

bool scanText(JsonCursor &c, QString &out)
{
    QByteArrayView raw;
    bool escaped = false;
    if (!c.string(raw, escaped))
        return false;
    out = jsonStringText(raw, escaped);
    return true;
}

// Texts that recur across records (journals, authors, groups, the titles of a work's
// submissions, the notes the program writes into histories, file names) are decoded once and
// shared by every record that has them: fewer allocations while reading, and much less memory
// for a large database. Keys are views into the file's bytes, which outlive the pool.
class TextPool
{
public:
    bool scan(JsonCursor &c, QString &out)
    {
        QByteArrayView raw;
        bool escaped = false;
        if (!c.string(raw, escaped))
            return false;
        const auto known = m_texts.constFind(raw);
        if (known != m_texts.cend()) {
            out = *known;
            return true;
        }
        out = jsonStringText(raw, escaped);
        // A database of texts that never recur stops growing the pool.
        if (m_texts.size() < maxTexts)
            m_texts.insert(raw, out);
        return true;
    }

private:
    static constexpr qsizetype maxTexts = 1 << 16;
    QHash<QByteArrayView, QString> m_texts;
};

bool scanMoment(JsonCursor &c, QDateTime &out)
{
    QByteArrayView raw;
    bool escaped = false;
    if (!c.string(raw, escaped) || escaped)
        return false;
    const std::optional<QDateTime> moment = parseTimestamp(raw);
    if (!moment)
        return false;
    out = *moment;
    return true;
}

// The value of every byte as a hex digit, -1 for the others.
constexpr std::array<qint8, 256> hexDigits = [] {
    std::array<qint8, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[std::size_t(c)] = c >= '0' && c <= '9'   ? qint8(c - '0')
                                : c >= 'a' && c <= 'f' ? qint8(c - 'a' + 10)
                                : c >= 'A' && c <= 'F' ? qint8(c - 'A' + 10)
                                                       : qint8(-1);
    }
    return table;
}();

int hexDigit(char c)
{
    return hexDigits[quint8(c)];
}

// The 36-character form, either case; its sixteen bytes in order.
bool scanIdBytes(QByteArrayView raw, std::array<quint8, 16> &bytes)
{
    if (raw.size() != 36)
        return false;
    int out = 0;
    for (qsizetype i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (raw[i] != '-')
                return false;
            continue;
        }
        const int high = hexDigit(raw[i]);
        const int low = hexDigit(raw[++i]);
        if (high < 0 || low < 0)
            return false;
        bytes[out++] = quint8(high << 4 | low);
    }
    return true;
}

bool scanId(JsonCursor &c, QUuid &out)
{
    QByteArrayView raw;
    bool escaped = false;
    std::array<quint8, 16> b{};
    if (!c.string(raw, escaped) || escaped || !scanIdBytes(raw, b))
        return false;
    out = QUuid(uint(b[0]) << 24 | uint(b[1]) << 16 | uint(b[2]) << 8 | b[3],
                ushort(b[4] << 8 | b[5]), ushort(b[6] << 8 | b[7]), b[8], b[9], b[10], b[11], b[12],
                b[13], b[14], b[15]);
    return true;
}

// Display names are ASCII, so unescaped bytes compare as they stand.
template<typename Enum, std::size_t count>
bool scanName(JsonCursor &c, Enum &out, const std::array<Enum, count> &all)
{
    QByteArrayView raw;
    bool escaped = false;
    if (!c.string(raw, escaped))
        return false;
    const QString text = escaped ? jsonStringText(raw, escaped) : QString();
    for (Enum value : all) {
        if (escaped ? text == displayName(value) : QLatin1StringView(raw) == displayName(value)) {
            out = value;
            return true;
        }
    }
    return false;
}

bool scanFlag(JsonCursor &c, bool &out)
{
    return c.boolean(out);
}

bool scanCount(JsonCursor &c, qint64 &out)
{
    return c.integer(out);
}

// An optional member: null leaves it absent.
template<typename T, typename Scan>
bool scanOptional(JsonCursor &c, std::optional<T> &out, Scan scan)
{
    if (c.null()) {
        out.reset();
        return true;
    }
    return scan(c, out.emplace());
}

constexpr std::string_view historyKeys[] = {"date", "id", "note", "status"};
constexpr KeySet historyKeySet{historyKeys, 4, 0b1111};

bool scanHistoryEntry(JsonCursor &c, StatusHistoryEntry &entry, TextPool &pool)
{
    return scanObject(c, historyKeySet, [&entry, &pool](JsonCursor &c, int index) {
        switch (index) {
        case 0:
            return scanMoment(c, entry.date);
        case 1:
            return scanId(c, entry.id);
        case 2:
            return pool.scan(c, entry.note);
        default:
            return scanName(c, entry.status, allStatuses);
        }
    });
}

constexpr std::string_view attachmentKeys[] = {"addedAt", "fileName", "id", "relativePath", "type"};
constexpr KeySet attachmentKeySet{attachmentKeys, 5, 0b11111};

bool scanAttachment(JsonCursor &c, ManuscriptAttachment &attachment, TextPool &pool)
{
    return scanObject(c, attachmentKeySet, [&attachment, &pool](JsonCursor &c, int index) {
        switch (index) {
        case 0:
            return scanMoment(c, attachment.addedAt);
        case 1:
            return pool.scan(c, attachment.fileName);
        case 2:
            return scanId(c, attachment.id);
        case 3:
            return scanText(c, attachment.relativePath);
        default:
            return scanName(c, attachment.type, allAttachmentTypes);
        }
    });
}

enum RecordKey {
    attachmentsKey,
    autoCheckEnabledKey,
    correspondingAuthorKey,
    createdAtKey,
    currentStatusKey,
    decisionDateKey,
    doiKey,
    groupKey,
    historyKey,
    idKey,
    journalKey,
    journalURLKey,
    lastWebCheckKey,
    lastWebCheckMessageKey,
    manuscriptIDKey,
    notesKey,
    publicationDateKey,
    reminderDaysKey,
    revisionDeadlineKey,
    submissionDateKey,
    titleKey,
    updatedAtKey,
    workIDKey,
};

constexpr std::string_view recordKeys[] = {
    "attachments",
    "autoCheckEnabled",
    "correspondingAuthor",
    "createdAt",
    "currentStatus",
    "decisionDate",
    "doi",
    "group",
    "history",
    "id",
    "journal",
    "journalURL",
    "lastWebCheck",
    "lastWebCheckMessage",
    "manuscriptID",
    "notes",
    "publicationDate",
    "reminderDays",
    "revisionDeadline",
    "submissionDate",
    "title",
    "updatedAt",
    "workID",
};

constexpr quint32 bit(RecordKey key)
{
    return 1u << key;
}

constexpr quint32 requiredRecordKeys =
    bit(correspondingAuthorKey) | bit(createdAtKey) | bit(currentStatusKey) | bit(doiKey) |
    bit(historyKey) | bit(idKey) | bit(journalKey) | bit(journalURLKey) | bit(manuscriptIDKey) |
    bit(notesKey) | bit(submissionDateKey) | bit(titleKey) | bit(updatedAtKey) | bit(workIDKey);
constexpr KeySet recordKeySet{recordKeys, 23, requiredRecordKeys};

bool scanOptionalMember(JsonCursor &c, Manuscript &m, int key, TextPool &pool)
{
    const auto shared = [&pool](JsonCursor &c, QString &out) {
        return pool.scan(c, out);
    };
    switch (key) {
    case attachmentsKey:
        return scanOptional(c, m.attachments,
                            [&pool](JsonCursor &c, QList<ManuscriptAttachment> &l) {
                                return scanList(c, l, [&pool](JsonCursor &c, auto &attachment) {
                                    return scanAttachment(c, attachment, pool);
                                });
                            });
    case autoCheckEnabledKey:
        return scanOptional(c, m.autoCheckEnabled, scanFlag);
    case decisionDateKey:
        return scanOptional(c, m.decisionDate, scanMoment);
    case groupKey:
        return scanOptional(c, m.group, shared);
    case lastWebCheckKey:
        return scanOptional(c, m.lastWebCheck, scanMoment);
    case lastWebCheckMessageKey:
        return scanOptional(c, m.lastWebCheckMessage, shared);
    case publicationDateKey:
        return scanOptional(c, m.publicationDate, scanMoment);
    case reminderDaysKey:
        return scanOptional(c, m.reminderDays, scanCount);
    default:
        return scanOptional(c, m.revisionDeadline, scanMoment);
    }
}

bool scanMember(JsonCursor &c, Manuscript &m, int key, TextPool &pool)
{
    switch (key) {
    case correspondingAuthorKey:
        return pool.scan(c, m.correspondingAuthor);
    case createdAtKey:
        return scanMoment(c, m.createdAt);
    case currentStatusKey:
        return scanName(c, m.currentStatus, allStatuses);
    case doiKey:
        return scanText(c, m.doi);
    case historyKey:
        return scanList(c, m.history, [&pool](JsonCursor &c, StatusHistoryEntry &entry) {
            return scanHistoryEntry(c, entry, pool);
        });
    case idKey:
        return scanId(c, m.id);
    case journalKey:
        return pool.scan(c, m.journal);
    case journalURLKey:
        return scanText(c, m.journalURL);
    case manuscriptIDKey:
        return scanText(c, m.manuscriptID);
    case notesKey:
        return scanText(c, m.notes);
    case submissionDateKey:
        return scanMoment(c, m.submissionDate);
    case titleKey:
        return pool.scan(c, m.title);
    case updatedAtKey:
        return scanMoment(c, m.updatedAt);
    case workIDKey:
        return scanId(c, m.workID);
    default:
        return scanOptionalMember(c, m, key, pool);
    }
}

bool scanRecord(JsonCursor &c, Manuscript &m, TextPool &pool)
{
    return scanObject(c, recordKeySet,
                      [&m, &pool](JsonCursor &c, int key) { return scanMember(c, m, key, pool); });
}

// Reads records separated by commas from the cursor on. In a whole file the list then closes
// and the file ends; in the first half of one, the half ends right after a comma.
enum class Run { wholeFile, firstHalf };

bool scanRecordRun(JsonCursor &c, QList<Manuscript> &records, Run run)
{
    TextPool pool;
    for (;;) {
        if (!scanRecord(c, records.emplace_back(Manuscript::Blank{}), pool))
            return false;
        if (!c.next(','))
            return run == Run::wholeFile && c.next(']') && c.atEnd();
        if (run == Run::firstHalf && c.atEnd())
            return true;
    }
}

// Room for the records of `bytes` of a file, which no record file fills: a list for a large
// file is advised as large, so that its pages come in far fewer first touches.
void reserveRecords(QList<Manuscript> &records, qsizetype bytes)
{
    records.reserve(bytes / 1024 + 1);
    adviseLargeBuffer(reinterpret_cast<char *>(records.data()),
                      records.capacity() * qsizetype(sizeof(Manuscript)));
}

std::optional<QList<Manuscript>> scanWholeFile(QByteArrayView json)
{
    JsonCursor c(json);
    QList<Manuscript> records;
    reserveRecords(records, json.size());
    if (!c.next('['))
        return std::nullopt;
    if (c.next(']'))
        return c.atEnd() ? std::optional(records) : std::nullopt;
    if (!scanRecordRun(c, records, Run::wholeFile))
        return std::nullopt;
    return records;
}

// Below this a file is read on one thread: starting another costs more than it saves.
constexpr qsizetype halvedFileSize = 1024 * 1024;

// Where the second half of a large file may start: the first record past the middle that opens
// a line of its own after the comma closing the one before, as the program writes its files.
// (A raw line break never occurs inside a JSON string.) Only a guess until the reading of the
// first half arrives exactly there.
qsizetype secondHalfStart(QByteArrayView json)
{
    static constexpr std::string_view boundary = "},\n  {";
    const std::string_view text(json.data(), std::size_t(json.size()));
    const std::size_t at = text.find(boundary, text.size() / 2);
    return at == std::string_view::npos ? -1 : qsizetype(at + boundary.size() - 1);
}

// Reads the two halves at once, the second on a thread of its own. The first half is read from
// the file's start and must end exactly where the second begins, right after a comma between
// two records; then the second half starts where reading the whole file would stand, and the
// records are the same. Gives up (no value, `decided` false) when the guess was wrong; when the
// guess was right but a half is unreadable, the whole file is unreadable (`decided` true).
std::optional<QList<Manuscript>> scanHalves(QByteArrayView json, qsizetype split, bool &decided)
{
    decided = false;
    const QByteArrayView firstBytes = json.first(split);
    const QByteArrayView secondBytes = json.sliced(split);
    QList<Manuscript> second;
    bool secondRead = false;
    std::thread helper;
    try {
        helper = std::thread([&] {
            JsonCursor c(secondBytes);
            reserveRecords(second, secondBytes.size());
            secondRead = scanRecordRun(c, second, Run::wholeFile);
        });
    } catch (const std::system_error &) {
        return std::nullopt;
    }
    JsonCursor c(firstBytes);
    QList<Manuscript> records;
    reserveRecords(records, json.size());
    const bool firstRead = c.next('[') && scanRecordRun(c, records, Run::firstHalf);
    helper.join();
    if (!firstRead)
        return std::nullopt;
    decided = true;
    if (!secondRead)
        return std::nullopt;
    records.append(std::move(second));
    return records;
}

} // namespace

std::optional<QList<Manuscript>> scanRecordFile(QByteArrayView json)
{
    if (json.size() >= halvedFileSize) {
        if (const qsizetype split = secondHalfStart(json); split > 0) {
            bool decided = false;
            std::optional<QList<Manuscript>> records = scanHalves(json, split, decided);
            if (records || decided)
                return records;
        }
    }
    return scanWholeFile(json);
}

} // namespace quillory
