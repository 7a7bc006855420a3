#include "ManuscriptJson.h"

#include "CivilTime.h"
#include "JsonReader.h"
#include "JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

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

} // namespace

QByteArray encodeRecordFile(const QList<Manuscript> &manuscripts)
{
    // About a kilobyte per record of ordinary length, so the buffer rarely grows.
    JsonWriter w(manuscripts.size() * 1280 + 16);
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
    w.endObject();
    return w.take();
}

// ---- Reading ------------------------------------------------------------------------------

namespace {

using namespace Qt::StringLiterals;

bool readHistoryEntry(JsonObjectReader &r, StatusHistoryEntry &entry)
{
    return r.read("date"_L1, entry.date) && r.read("id"_L1, entry.id) &&
           r.read("note"_L1, entry.note) && r.read("status"_L1, entry.status);
}

bool readAttachment(JsonObjectReader &r, ManuscriptAttachment &attachment)
{
    return r.read("addedAt"_L1, attachment.addedAt) && r.read("fileName"_L1, attachment.fileName) &&
           r.read("id"_L1, attachment.id) && r.read("relativePath"_L1, attachment.relativePath) &&
           r.read("type"_L1, attachment.type);
}

// The first fields of a record, in declaration order, which is the order faults are reported.
bool readRecordHead(JsonObjectReader &r, Manuscript &m)
{
    return r.read("id"_L1, m.id) && r.read("workID"_L1, m.workID) && r.read("title"_L1, m.title) &&
           r.read("group"_L1, m.group) && r.read("journal"_L1, m.journal) &&
           r.read("correspondingAuthor"_L1, m.correspondingAuthor) &&
           r.read("manuscriptID"_L1, m.manuscriptID) &&
           r.read("submissionDate"_L1, m.submissionDate) &&
           r.read("currentStatus"_L1, m.currentStatus) && r.read("journalURL"_L1, m.journalURL) &&
           r.read("doi"_L1, m.doi) && r.read("notes"_L1, m.notes);
}

bool readRecordTail(JsonObjectReader &r, Manuscript &m)
{
    return r.read("revisionDeadline"_L1, m.revisionDeadline) &&
           r.read("decisionDate"_L1, m.decisionDate) &&
           r.read("publicationDate"_L1, m.publicationDate) &&
           r.read("reminderDays"_L1, m.reminderDays) && r.read("createdAt"_L1, m.createdAt) &&
           r.read("updatedAt"_L1, m.updatedAt) &&
           r.readList("history"_L1, m.history, readHistoryEntry) &&
           r.read("lastWebCheck"_L1, m.lastWebCheck) &&
           r.read("lastWebCheckMessage"_L1, m.lastWebCheckMessage) &&
           r.read("autoCheckEnabled"_L1, m.autoCheckEnabled) &&
           r.readList("attachments"_L1, m.attachments, readAttachment);
}

const QString recordFileFault = u"The file isn’t in the correct format."_s;
const QString preferencesFault = u"The preferences file isn’t in the correct format."_s;

std::optional<QJsonDocument> parseDocument(const QByteArray &json, const QString &fault,
                                           std::optional<Error> &error)
{
    if (json.trimmed().isEmpty()) {
        error = Error{fault + u" It is empty."_s};
        return std::nullopt;
    }
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error == QJsonParseError::NoError)
        return document;
    const qsizetype line = json.left(parseError.offset).count('\n') + 1;
    error =
        Error{fault +
              u" It isn’t valid JSON (%1, on line %2)."_s.arg(parseError.errorString()).arg(line)};
    return std::nullopt;
}

} // namespace

Expected<QList<Manuscript>> decodeRecordFile(const QByteArray &json)
{
    std::optional<Error> error;
    const std::optional<QJsonDocument> document = parseDocument(json, recordFileFault, error);
    if (!document)
        return *error;
    if (!document->isArray())
        return Error{recordFileFault + u" It must hold a list of records, not an object."_s};
    const QJsonArray array = document->array();
    QList<Manuscript> manuscripts;
    manuscripts.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        const QJsonObject object = value.toObject();
        const JsonLocation where{.fault = recordFileFault, .record = i, .recordObject = &object};
        if (!value.isObject())
            return where.describe(
                u"it must be an object, not %1."_s.arg(jsonTypeDescription(value)));
        JsonObjectReader reader(object, where);
        Manuscript &m = manuscripts.emplace_back(Manuscript::Blank{});
        if (!readRecordHead(reader, m) || !readRecordTail(reader, m))
            return reader.error();
    }
    return manuscripts;
}

Expected<AppPreferences> decodePreferences(const QByteArray &json)
{
    std::optional<Error> error;
    const std::optional<QJsonDocument> document = parseDocument(json, preferencesFault, error);
    if (!document)
        return *error;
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

// The number in text[from, from + count) when it is all ASCII digits, else -1.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool hasSeparators(QStringView text)
{
    // RFC 3339 allows "t" and "z" in lower case as well.
    return text[4] == u'-' && text[7] == u'-' && (text[10] == u'T' || text[10] == u't') &&
           text[13] == u':' && text[16] == u':';
}

// The offset from UTC in seconds of the zone designator at text[19...], if it is well formed.
std::optional<int> zoneOffset(QStringView text)
{
    const QChar sign = text[19];
    if (text.size() == 20 && (sign == u'Z' || sign == u'z'))
        return 0;
    if (text.size() != 25 || (sign != u'+' && sign != u'-') || text[22] != u':')
        return std::nullopt;
    const int hours = digitsAt(text, 20, 2);
    const int minutes = digitsAt(text, 23, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    const int offset = hours * 3600 + minutes * 60;
    return sign == u'-' ? -offset : offset;
}

} // namespace

std::optional<QDateTime> parseTimestamp(QStringView text)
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

} // namespace quillory
