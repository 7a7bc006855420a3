/*
 * Turns records and preferences into JSON bytes and back, and timestamps into text and back.
 * Writing hands a record's known members to JsonWriter in ascending key order. Reading a record
 * file first tries a single forward pass with simdjson's on-demand parser; if that gives nothing,
 * the file is parsed again into a DOM, which keeps unknown members and can describe the fault.
 * Both ways use the same field tables, so a new member needs a place in the writer and in the
 * matching table. The timestamp parser is one template serving UTF-16 text and raw bytes.
 */
#include "ManuscriptJson.h"

#include "CivilTime.h"
#include "JsonFields.h"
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
    // Key and value are written together or not at all, so an absent moment leaves no key behind,
    // not even with null.
    if (moment) {
        w.key(key);
        w.timestamp(*moment);
    }
}

void writeHistoryEntry(JsonWriter &w, const StatusHistoryEntry &entry)
{
    // The order of these calls is the order in the file, so a new key has to be put in at its
    // alphabetical place.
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
    // Only an absent list is left out; a list that is present but empty is written as an empty
    // array, which keeps the two apart on the next read.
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
    // Goes on inside the object that writeRecordHead began and must follow it: "id" comes right
    // after "history" in key order.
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
    // The stored bytes are already JSON and go out without being encoded again. The view only
    // borrows them from the record, which outlives the call.
    for (const auto &[name, json] : m.unknownMembers)
        w.rawMember(name, std::string_view(json.constData(), std::size_t(json.size())));
}

// A little more than the record's encoded size, so that a large file is written into one buffer
// without growing it (copying and touching fresh memory is most of the cost at that size).
qsizetype estimatedSize(const Manuscript &m)
{
    // Texts grow by their escapes and non-ASCII letters; an eighth covers ordinary ones.
    const auto text = [](const QString &s) {
        // Counts UTF-16 units, so 800 of them are reckoned as 900 bytes. This is an estimate and
        // not a bound: Chinese text, for one, takes three UTF-8 bytes per character.
        return s.size() + s.size() / 8;
    };
    // Whatever is not added by name, such as keys, ids, dates and indentation, has to fit in the
    // fixed part.
    qsizetype size = 900 + text(m.title) + text(m.journal) + text(m.correspondingAuthor) +
                     text(m.manuscriptID) + text(m.journalURL) + text(m.doi) + text(m.notes);
    if (m.group)
        size += text(*m.group);
    if (m.lastWebCheckMessage)
        size += text(*m.lastWebCheckMessage);
    for (const auto &[name, json] : m.unknownMembers)
        size += 16 + text(name) + json.size();
    // An entry with a 40-character note and no messageID adds 180 + 45 = 225.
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
    // The sizes are summed before the writer exists because it takes the expected size when it is
    // constructed.
    qsizetype expectedSize = 16;
    for (const Manuscript &m : manuscripts)
        expectedSize += estimatedSize(m);
    JsonWriter w(expectedSize);
    w.beginArray();
    for (const Manuscript &m : manuscripts) {
        // Head and tail fill one object, so both calls belong between the same begin and end, in
        // this order. With no records the result is an empty array, which both readers take as an
        // empty list.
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
    // These two are written whatever their value, since decodePreferences reads them into plain
    // fields; the switches further down are read into optionals and may be missing.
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
namespace ondemand = simdjson::ondemand;

struct Texts
{
    // The translation context is ManuscriptJson, not the name of the struct, so catalogue entries
    // have to be filed under that name.
    Q_DECLARE_TR_FUNCTIONS(ManuscriptJson)
};

// Handed to parseJson and JsonLocation as a function, not as a finished text, so a file without
// faults need not pay for the translation.
QString recordFileFault()
{
    return Texts::tr("The file isn’t in the correct format.");
}

QString preferencesFault()
{
    return Texts::tr("The preferences file isn’t in the correct format.");
}

constexpr std::string_view preferencesKeys[] = {"defaultReminderDays", "notificationsEnabled",
                                                "keepCalendarFile", "remindWhenClosed"};

// Being consteval, it is resolved during compilation: decodePreferences can name its keys by text
// without a lookup at run time.
consteval JsonKey preferencesKey(std::string_view name)
{
    return jsonKey(preferencesKeys, name);
}

// Marks the texts that tend to recur from record to record, such as journals, groups and authors.
// Those particular to one paper, like doi and manuscriptID, go without it.
constexpr auto shared = jsonfield::Text::shared;

// Each kind's fields in declaration order, which is the order faults are reported in.
constexpr auto historyFields = jsonFieldTable<StatusHistoryEntry>({
    jsonField<&StatusHistoryEntry::date>("date"),
    jsonField<&StatusHistoryEntry::id>("id"),
    jsonField<&StatusHistoryEntry::note, shared>("note"),
    jsonField<&StatusHistoryEntry::status>("status"),
    jsonFieldOrDefault<&StatusHistoryEntry::messageID>("messageID"),
});

constexpr auto attachmentFields = jsonFieldTable<ManuscriptAttachment>({
    jsonField<&ManuscriptAttachment::addedAt>("addedAt"),
    jsonField<&ManuscriptAttachment::fileName, shared>("fileName"),
    jsonField<&ManuscriptAttachment::id>("id"),
    jsonField<&ManuscriptAttachment::relativePath>("relativePath"),
    jsonField<&ManuscriptAttachment::type>("type"),
});

// isPrivate is a plain bool that the writer leaves out when false, hence jsonFieldOrDefault, as
// for messageID above; other members that may be missing are std::optional. The two list fields
// refer to the tables before this one, which therefore have to be defined first.
constexpr auto recordFields = jsonFieldTable<Manuscript>({
    jsonField<&Manuscript::id>("id"),
    jsonField<&Manuscript::workID>("workID"),
    jsonField<&Manuscript::title, shared>("title"),
    jsonField<&Manuscript::group, shared>("group"),
    jsonField<&Manuscript::journal, shared>("journal"),
    jsonField<&Manuscript::correspondingAuthor, shared>("correspondingAuthor"),
    jsonField<&Manuscript::manuscriptID>("manuscriptID"),
    jsonField<&Manuscript::submissionDate>("submissionDate"),
    jsonField<&Manuscript::currentStatus>("currentStatus"),
    jsonField<&Manuscript::journalURL>("journalURL"),
    jsonField<&Manuscript::doi>("doi"),
    jsonField<&Manuscript::notes>("notes"),
    jsonField<&Manuscript::revisionDeadline>("revisionDeadline"),
    jsonField<&Manuscript::decisionDate>("decisionDate"),
    jsonField<&Manuscript::publicationDate>("publicationDate"),
    jsonField<&Manuscript::reminderDays>("reminderDays"),
    jsonField<&Manuscript::createdAt>("createdAt"),
    jsonField<&Manuscript::updatedAt>("updatedAt"),
    jsonListField<&Manuscript::history, historyFields>("history"),
    jsonField<&Manuscript::lastWebCheck>("lastWebCheck"),
    jsonField<&Manuscript::lastWebCheckMessage, shared>("lastWebCheckMessage"),
    jsonField<&Manuscript::autoCheckEnabled>("autoCheckEnabled"),
    jsonListField<&Manuscript::attachments, attachmentFields>("attachments"),
    jsonFieldOrDefault<&Manuscript::isPrivate>("isPrivate"),
});

Expected<QList<Manuscript>> readRecords(dom::array array)
{
    QList<Manuscript> manuscripts;
    manuscripts.reserve(qsizetype(array.size()));
    // One pool serves the whole array, so that a text can be shared between records and not just
    // within one.
    TextPool pool;
    qsizetype index = 0;
    for (const dom::element value : array) {
        // Takes the position before it is advanced, counting from 0: the third record gets 2.
        JsonLocation where{.fault = recordFileFault, .record = index++};
        dom::object object;
        if (value.get_object().get(object))
            return where.describe(
                Texts::tr("it must be an object, not %1.").arg(jsonTypeDescription(value)));
        where.recordObject = object;
        JsonObjectReader reader(object, recordFields.keys, where, &pool);
        // Blank avoids drawing ids and reading the clock for values that are about to be replaced.
        // The record is filled in place; the reference holds because nothing else is appended
        // before the next round.
        Manuscript &manuscript = manuscripts.emplace_back(Manuscript::Blank{});
        // The first fault ends the reading, and the records read so far are dropped with the list.
        if (!readWholeObject(reader, recordFields, manuscript))
            return reader.error();
        // Kept so that writeRecordTail can put them back when the file is next written.
        if (reader.hasUnknownKeys())
            manuscript.unknownMembers = reader.unknownMembers();
    }
    return manuscripts;
}

} // namespace

std::optional<QList<Manuscript>> decodeRecordFileForward(const QByteArray &json)
{
    // On-demand values are views into the parser and its input, so parser, copy and document must
    // all live until the last record is read.
    ondemand::parser parser;
    simdjson::padded_string copy;
    ondemand::document document;
    ondemand::array array;
    std::size_t count = 0;
    // iterateJson returns true on success, while the simdjson calls return an error code that is
    // nonzero on failure, hence the one negation. count_elements rewinds the array, so the loop
    // below still starts at the first element.
    if (!iterateJson(parser, json, copy, document) || document.get_array().get(array) ||
        array.count_elements().get(count))
        return std::nullopt;
    QList<Manuscript> manuscripts;
    manuscripts.reserve(qsizetype(count));
    TextPool pool;
    for (simdjson::simdjson_result<ondemand::value> element : array) {
        ondemand::object object;
        // Short-circuiting matters here: a record is appended only once the element has proved to
        // be an object.
        if (element.get_object().get(object) ||
            !readForwardObject(object, recordFields, manuscripts.emplace_back(Manuscript::Blank{}),
                               pool))
            return std::nullopt;
    }
    // Reaching the end of the array says nothing about what follows it; without this test a file
    // such as "[] []" would be accepted.
    if (!atEndOfDocument(document))
        return std::nullopt;
    return manuscripts;
}

Expected<QList<Manuscript>> decodeRecordFile(const QByteArray &json)
{
    // Faults are rare, and members of a newer version nearly so: a file the forward reader leaves
    // is read again whole, which keeps the members it does not know and says what is wrong.
    if (std::optional<QList<Manuscript>> manuscripts = decodeRecordFileForward(json))
        return std::move(*manuscripts);
    return decodeRecordFileWhole(json);
}

Expected<QList<Manuscript>> decodeRecordFileWhole(const QByteArray &json)
{
    // The root element, the array and every object taken from it point into this document, so it
    // has to outlive readRecords.
    dom::document document;
    const Expected<dom::element> root = parseJson(document, json, recordFileFault);
    if (!root)
        return root.error();
    dom::array array;
    // The second text begins with a space that joins it to the first sentence, and a translation
    // has to keep it.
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
    // There is no place here for unknown members: unlike those of a record, they are not carried
    // into the next file written.
    AppPreferences preferences;
    // The second read is not tried once the first has failed, so the error returned belongs to the
    // first faulty key.
    if (!reader.read(preferencesKey("defaultReminderDays"), preferences.defaultReminderDays) ||
        !reader.read(preferencesKey("notificationsEnabled"), preferences.notificationsEnabled))
        return reader.error();
    // Files written before these switches existed leave them off.
    std::optional<bool> keepCalendarFile;
    std::optional<bool> remindWhenClosed;
    if (!reader.read(preferencesKey("keepCalendarFile"), keepCalendarFile) ||
        !reader.read(preferencesKey("remindWhenClosed"), remindWhenClosed))
        return reader.error();
    // A missing key left the optional empty and becomes false, the very value encodePreferences
    // leaves out.
    preferences.keepCalendarFile = keepCalendarFile.value_or(false);
    preferences.remindWhenClosed = remindWhenClosed.value_or(false);
    return preferences;
}

// ---- Timestamps ---------------------------------------------------------------------------

QString timestampText(const QDateTime &moment)
{
    // Exactly the length of "2026-12-15T14:07:00Z", with no room for a terminating zero; that is
    // why the length is passed on explicitly below.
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
    // Plain char may be signed: without the step through quint8 the byte 0xC3 could widen to
    // 0xFFC3 instead of 0x00C3.
    return char16_t(quint8(text[i]));
}

// The number in text[from, from + count) when it is all ASCII digits, else -1.
template<typename Text>
int digitsAt(Text text, qsizetype from, qsizetype count)
{
    // Does no length check, so the caller must know that the range lies inside the text. At most
    // four digits are asked for, which cannot overflow an int. A sign or a space counts as a
    // non-digit: "+5" gives -1.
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
    // Reads up to index 16, which parseTimestampText has made sure of by testing the size first.
    return unitAt(text, 4) == u'-' && unitAt(text, 7) == u'-' && (t == u'T' || t == u't') &&
           unitAt(text, 13) == u':' && unitAt(text, 16) == u':';
}

// The offset from UTC in seconds of the zone designator at text[19...], if it is well formed.
template<typename Text>
std::optional<int> zoneOffset(Text text)
{
    const char16_t sign = unitAt(text, 19);
    // The exact length refuses anything that follows the "Z".
    if (text.size() == 20 && (sign == u'Z' || sign == u'z'))
        return 0;
    // The 19 characters up to the seconds and six such as "+05:30" make 25. The length is tested
    // before index 22 is read, as the text may be shorter.
    if (text.size() != 25 || (sign != u'+' && sign != u'-') || unitAt(text, 22) != u':')
        return std::nullopt;
    const int hours = digitsAt(text, 20, 2);
    const int minutes = digitsAt(text, 23, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    // "+05:30" gives 5 * 3600 + 30 * 60 = 19800, and "-05:30" gives -19800.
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
    // The fields are collected unchecked; a part that is not all digits arrives as -1 and fails
    // the range tests below.
    civil::DateTime t;
    t.year = digitsAt(text, 0, 4);
    t.month = digitsAt(text, 5, 2);
    t.day = digitsAt(text, 8, 2);
    t.hour = digitsAt(text, 11, 2);
    t.minute = digitsAt(text, 14, 2);
    t.second = digitsAt(text, 17, 2);
    const std::optional<int> offset = zoneOffset(text);
    // The month is tested before daysInMonth is asked, so that call only sees 1 to 12. 30 February
    // is refused here, and so is a leap second, written as 60.
    if (!offset || t.year < 0 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > civil::daysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    // The text shows local time, which is UTC plus the offset, so the offset is subtracted:
    // 14:07:00+02:00 loses 7200 seconds and becomes 12:07:00 UTC.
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
