#include "ManuscriptJson.h"

#include "CivilTime.h"
#include "JsonReader.h"
#include "JsonWriter.h"

#include <QCoreApplication>

#include <optional>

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
    // Left out when empty, so that a file from before e-mail reading reads and writes the same.
    if (!entry.messageID.isEmpty()) {
        w.key("messageID");
        w.string(entry.messageID);
    }
    w.key("note");
    w.string(entry.note);
    w.key("status");
    w.string(storedName(entry.status));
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
    w.string(storedName(attachment.type));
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
    w.string(storedName(m.currentStatus));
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
    // Written only when set, so that a file from before private papers reads and writes the same.
    if (m.isPrivate) {
        w.key("isPrivate");
        w.boolean(true);
    }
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
    for (const auto &[name, json] : m.unknownMembers)
        w.rawMember(name, std::string_view(json.constData(), std::size_t(json.size())));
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
    for (const auto &[name, json] : m.unknownMembers)
        size += 16 + text(name) + json.size();
    for (const StatusHistoryEntry &entry : m.history)
        size += 180 + text(entry.note) + text(entry.messageID);
    if (m.attachments) {
        for (const ManuscriptAttachment &attachment : *m.attachments)
            size += 240 + text(attachment.fileName) + text(attachment.relativePath);
    }
    return size;
}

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

QByteArray encodePreferences(const AppPreferences &preferences)
{
    JsonWriter w;
    w.beginObject();
    w.key("defaultReminderDays");
    w.integer(preferences.defaultReminderDays);
    w.key("notificationsEnabled");
    w.boolean(preferences.notificationsEnabled);
    // Written only when on, so that a file without them still reads the same everywhere.
    if (preferences.keepCalendarFile) {
        w.key("keepCalendarFile");
        w.boolean(true);
    }
    if (preferences.remindWhenClosed) {
        w.key("remindWhenClosed");
        w.boolean(true);
    }
    w.endObject();
    return w.take();
}

// ---- Reading ------------------------------------------------------------------------------

namespace {

namespace dom = simdjson::dom;

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ManuscriptJson)
};

QString recordFileFault()
{
    return Texts::tr("The file isn’t in the correct format.");
}

QString preferencesFault()
{
    return Texts::tr("The preferences file isn’t in the correct format.");
}

constexpr std::string_view historyKeys[] = {"date", "id", "messageID", "note", "status"};
constexpr std::string_view attachmentKeys[] = {"addedAt", "fileName", "id", "relativePath", "type"};
constexpr std::string_view recordKeys[] = {"attachments",
                                           "autoCheckEnabled",
                                           "correspondingAuthor",
                                           "createdAt",
                                           "currentStatus",
                                           "decisionDate",
                                           "doi",
                                           "group",
                                           "history",
                                           "id",
                                           "isPrivate",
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
                                           "workID"};
constexpr std::string_view preferencesKeys[] = {"defaultReminderDays", "notificationsEnabled",
                                                "keepCalendarFile", "remindWhenClosed"};

consteval JsonKey historyKey(std::string_view name)
{
    return jsonKey(historyKeys, name);
}

consteval JsonKey attachmentKey(std::string_view name)
{
    return jsonKey(attachmentKeys, name);
}

consteval JsonKey recordKey(std::string_view name)
{
    return jsonKey(recordKeys, name);
}

consteval JsonKey preferencesKey(std::string_view name)
{
    return jsonKey(preferencesKeys, name);
}

bool readHistoryEntry(JsonObjectReader &r, StatusHistoryEntry &entry)
{
    std::optional<QString> messageID;
    const bool read =
        r.read(historyKey("date"), entry.date) && r.read(historyKey("id"), entry.id) &&
        r.readShared(historyKey("note"), entry.note) &&
        r.read(historyKey("status"), entry.status) && r.read(historyKey("messageID"), messageID);
    entry.messageID = messageID.value_or(QString());
    return read;
}

bool readAttachment(JsonObjectReader &r, ManuscriptAttachment &attachment)
{
    return r.read(attachmentKey("addedAt"), attachment.addedAt) &&
           r.readShared(attachmentKey("fileName"), attachment.fileName) &&
           r.read(attachmentKey("id"), attachment.id) &&
           r.read(attachmentKey("relativePath"), attachment.relativePath) &&
           r.read(attachmentKey("type"), attachment.type);
}

// The first fields of a record, in declaration order, which is the order faults are reported.
bool readRecordHead(JsonObjectReader &r, Manuscript &m)
{
    return r.read(recordKey("id"), m.id) && r.read(recordKey("workID"), m.workID) &&
           r.readShared(recordKey("title"), m.title) && r.readShared(recordKey("group"), m.group) &&
           r.readShared(recordKey("journal"), m.journal) &&
           r.readShared(recordKey("correspondingAuthor"), m.correspondingAuthor) &&
           r.read(recordKey("manuscriptID"), m.manuscriptID) &&
           r.read(recordKey("submissionDate"), m.submissionDate) &&
           r.read(recordKey("currentStatus"), m.currentStatus) &&
           r.read(recordKey("journalURL"), m.journalURL) && r.read(recordKey("doi"), m.doi) &&
           r.read(recordKey("notes"), m.notes);
}

bool readPrivate(JsonObjectReader &r, Manuscript &m)
{
    std::optional<bool> isPrivate;
    if (!r.read(recordKey("isPrivate"), isPrivate))
        return false;
    m.isPrivate = isPrivate.value_or(false);
    return true;
}

bool readRecordTail(JsonObjectReader &r, Manuscript &m)
{
    return r.read(recordKey("revisionDeadline"), m.revisionDeadline) &&
           r.read(recordKey("decisionDate"), m.decisionDate) &&
           r.read(recordKey("publicationDate"), m.publicationDate) &&
           r.read(recordKey("reminderDays"), m.reminderDays) &&
           r.read(recordKey("createdAt"), m.createdAt) &&
           r.read(recordKey("updatedAt"), m.updatedAt) &&
           r.readList(recordKey("history"), m.history, historyKeys, readHistoryEntry) &&
           r.read(recordKey("lastWebCheck"), m.lastWebCheck) &&
           r.readShared(recordKey("lastWebCheckMessage"), m.lastWebCheckMessage) &&
           r.read(recordKey("autoCheckEnabled"), m.autoCheckEnabled) &&
           r.readList(recordKey("attachments"), m.attachments, attachmentKeys, readAttachment) &&
           readPrivate(r, m);
}

Expected<QList<Manuscript>> readRecords(dom::array array)
{
    QList<Manuscript> manuscripts;
    manuscripts.reserve(qsizetype(array.size()));
    TextPool pool;
    qsizetype index = 0;
    for (const dom::element value : array) {
        JsonLocation where{.fault = recordFileFault, .record = index++};
        dom::object object;
        if (value.get_object().get(object))
            return where.describe(
                Texts::tr("it must be an object, not %1.").arg(jsonTypeDescription(value)));
        where.recordObject = object;
        JsonObjectReader reader(object, recordKeys, where, &pool);
        Manuscript &manuscript = manuscripts.emplace_back(Manuscript::Blank{});
        if (!readRecordHead(reader, manuscript) || !readRecordTail(reader, manuscript))
            return reader.error();
        if (reader.hasUnknownKeys())
            manuscript.unknownMembers = reader.unknownMembers();
    }
    return manuscripts;
}

} // namespace

Expected<QList<Manuscript>> decodeRecordFile(const QByteArray &json)
{
    dom::document document;
    const Expected<dom::element> root = parseJson(document, json, recordFileFault);
    if (!root)
        return root.error();
    dom::array array;
    if (root->get_array().get(array))
        return Error{
            recordFileFault() +
            Texts::tr(" It must hold a list of records, not %1.").arg(jsonTypeDescription(*root))};
    return readRecords(array);
}

Expected<AppPreferences> decodePreferences(const QByteArray &json)
{
    dom::document document;
    const Expected<dom::element> root = parseJson(document, json, preferencesFault);
    if (!root)
        return root.error();
    dom::object object;
    if (root->get_object().get(object))
        return Error{preferencesFault() +
                     Texts::tr(" It must hold an object, not %1.").arg(jsonTypeDescription(*root))};
    const JsonLocation where{.fault = preferencesFault};
    JsonObjectReader reader(object, preferencesKeys, where);
    AppPreferences preferences;
    if (!reader.read(preferencesKey("defaultReminderDays"), preferences.defaultReminderDays) ||
        !reader.read(preferencesKey("notificationsEnabled"), preferences.notificationsEnabled))
        return reader.error();
    // Files written before these switches existed leave them off.
    std::optional<bool> keepCalendarFile;
    std::optional<bool> remindWhenClosed;
    if (!reader.read(preferencesKey("keepCalendarFile"), keepCalendarFile) ||
        !reader.read(preferencesKey("remindWhenClosed"), remindWhenClosed))
        return reader.error();
    preferences.keepCalendarFile = keepCalendarFile.value_or(false);
    preferences.remindWhenClosed = remindWhenClosed.value_or(false);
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
