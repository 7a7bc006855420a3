#pragma once

#include "AttachmentType.h"
#include "ManuscriptStatus.h"
#include "Result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <simdjson.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace quillory {

// Where in a database file a value lies, so that a fault can be reported as "Record 3 (“Title”),
// entry 2 of “history”: …". The text is only built when something fails.
struct JsonLocation
{
    // The opening sentence of every message. A function, so that a read that succeeds translates
    // nothing: a file may be read while the application object is still being made.
    QString (*fault)() = nullptr;
    qsizetype record = -1;                               // index in the record list, if any
    std::optional<simdjson::dom::object> recordObject{}; // for the record's title
    QLatin1StringView listKey{};                         // the list an element lies in, if any
    qsizetype element = -1;                              // index in that list

    JsonLocation elementOf(QLatin1StringView key, qsizetype index) const;
    Error describe(const QString &problem) const;
};

// Parses `json` strictly (RFC 8259; a leading byte-order mark is skipped) into `document`, which
// owns the result. The error opens with fault() and says what is wrong.
Expected<simdjson::dom::element> parseJson(simdjson::dom::document &document,
                                           const QByteArray &json, QString (*fault)());

// The bytes of `json` a parser reads: all but a leading byte-order mark.
std::string_view jsonText(const QByteArray &json);

// The identifier of a text of the form 8-4-4-4-12 hexadecimal digits.
std::optional<QUuid> uuidFromText(std::string_view text);

// As Qt reads numbers: 30.0 and 1e1 are whole numbers too, anything beyond 64 bits is not.
std::optional<qint64> wholeNumber(double number);

// How a value's JSON type is named in a message: "text", "a number", "a list", …
QString jsonTypeDescription(simdjson::dom::element value);

// Texts that recur across records (journals, authors, groups, the notes the program writes,
// file names) are made once and shared by every record that has them: fewer allocations while
// reading and much less memory for a large database. A title recurs too: a paper sent to one
// journal after another keeps it. Texts that are nearly always unique (notes, manuscript IDs,
// DOIs, journal links, which carry the manuscript's ID, paths, Message-IDs) stay out: for them
// the pool costs a hash, a lookup and an insert and saves nothing. The keys point into the
// parser's strings, which must outlive the pool.
class TextPool
{
public:
    QString text(std::string_view utf8);

private:
    static constexpr qsizetype maxTexts = 1 << 16;
    QHash<QByteArrayView, QString> m_texts;
};

// A key of one kind of object with its place among that kind's keys, found when compiling
// (which also checks that the kind has the key), so that reading a member looks nothing up.
struct JsonKey
{
    std::string_view name;
    std::size_t index = 0;
};

consteval JsonKey jsonKey(std::span<const std::string_view> keys, std::string_view name)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == name)
            return JsonKey{keys[i], i};
    }
    throw "the object's keys do not list this key"; // no constant: the build stops here
}

// Reads the members of one object, stopping at the first fault: a required key that is missing
// or null, a value of the wrong JSON type, or text that is not a valid value of its kind.
// An optional key that is missing or null gives an absent value. Of a key given twice, the last
// value counts. Only the keys in `keys` can be read.
class JsonObjectReader
{
public:
    // `keys`, `where` and `pool` must outlive the reader.
    JsonObjectReader(simdjson::dom::object object, std::span<const std::string_view> keys,
                     const JsonLocation &where, TextPool *pool = nullptr);
    JsonObjectReader(simdjson::dom::object, std::span<const std::string_view>, JsonLocation &&,
                     TextPool * = nullptr) = delete;

    template<typename T>
    bool read(JsonKey key, T &out)
    {
        const std::optional<simdjson::dom::element> value = required(key);
        return value && convert(key.name, *value, out);
    }

    template<typename T>
    bool read(JsonKey key, std::optional<T> &out)
    {
        const std::optional<simdjson::dom::element> value = optional(key);
        if (!value) {
            out.reset();
            return true;
        }
        return convert(key.name, *value, out.emplace());
    }

    // A list of objects with the keys `keys`, each read by readElement(JsonObjectReader &, T &).
    // Text of a kind that recurs across records, shared through the pool.
    bool readShared(JsonKey key, QString &out)
    {
        const std::optional<simdjson::dom::element> value = required(key);
        return value && convertShared(key.name, *value, out);
    }

    bool readShared(JsonKey key, std::optional<QString> &out)
    {
        const std::optional<simdjson::dom::element> value = optional(key);
        if (!value) {
            out.reset();
            return true;
        }
        return convertShared(key.name, *value, out.emplace());
    }

    template<typename T, typename ReadElement>
    bool readList(JsonKey key, QList<T> &out, std::span<const std::string_view> keys,
                  ReadElement readElement)
    {
        const std::optional<simdjson::dom::element> value = required(key);
        return value && convertList(key.name, *value, out, keys, readElement);
    }

    template<typename T, typename ReadElement>
    bool readList(JsonKey key, std::optional<QList<T>> &out, std::span<const std::string_view> keys,
                  ReadElement readElement)
    {
        const std::optional<simdjson::dom::element> value = optional(key);
        if (!value) {
            out.reset();
            return true;
        }
        return convertList(key.name, *value, out.emplace(), keys, readElement);
    }

    const Error &error() const { return m_error; }
    // Whether the object has a key outside `keys` (then unknownMembers() is worth its cost).
    bool hasUnknownKeys() const { return m_hasUnknownKeys; }
    // Each member whose key is outside `keys`: the key and its value as compact JSON.
    QList<std::pair<QString, QByteArray>> unknownMembers() const;

private:
    // Room for the keys of the largest object read.
    static constexpr std::size_t maxKeys = 24;

    template<typename T, typename ReadElement>
    bool convertList(std::string_view key, simdjson::dom::element value, QList<T> &out,
                     std::span<const std::string_view> keys, ReadElement readElement)
    {
        simdjson::dom::array array;
        if (value.get_array().get(array))
            return wrongType(key, value, QCoreApplication::translate("JsonReader", "a list"));
        out.clear();
        out.reserve(qsizetype(array.size()));
        qsizetype i = 0;
        for (simdjson::dom::element element : array) {
            const JsonLocation where = m_where.elementOf(latin1(key), i++);
            simdjson::dom::object object;
            if (element.get_object().get(object))
                return fail(where, notAnObject(element));
            JsonObjectReader reader(object, keys, where, m_pool);
            if (!readElement(reader, out.emplace_back())) {
                m_error = reader.m_error;
                return false;
            }
        }
        return true;
    }

    static QLatin1StringView latin1(std::string_view key)
    {
        return QLatin1StringView(key.data(), qsizetype(key.size()));
    }

    std::optional<simdjson::dom::element> value(JsonKey key) const;
    std::optional<simdjson::dom::element> required(JsonKey key);
    std::optional<simdjson::dom::element> optional(JsonKey key) const;
    bool convertShared(std::string_view key, simdjson::dom::element value, QString &out);
    bool convert(std::string_view key, simdjson::dom::element value, QString &out);
    bool convert(std::string_view key, simdjson::dom::element value, QDateTime &out);
    bool convert(std::string_view key, simdjson::dom::element value, QUuid &out);
    bool convert(std::string_view key, simdjson::dom::element value, ManuscriptStatus &out);
    bool convert(std::string_view key, simdjson::dom::element value, AttachmentType &out);
    bool convert(std::string_view key, simdjson::dom::element value, qint64 &out);
    bool convert(std::string_view key, simdjson::dom::element value, bool &out);

    bool wrongType(std::string_view key, simdjson::dom::element value, const QString &expected);
    bool badText(std::string_view key, const QString &text, const QString &whichIsNot);
    bool fail(const JsonLocation &where, const QString &problem);
    static QString notAnObject(simdjson::dom::element value);

    std::span<const std::string_view> m_keys;
    std::array<std::optional<simdjson::dom::element>, maxKeys> m_values{};
    const JsonLocation &m_where;
    TextPool *m_pool;
    Error m_error;
    simdjson::dom::object m_object;
    bool m_hasUnknownKeys = false;
};

} // namespace quillory
