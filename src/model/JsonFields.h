#pragma once

#include "JsonForwardReader.h"
#include "JsonReader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Which key fills which member of an object, and which keys it must have, said once for both
// readers: JsonForwardValue reads a file in the order its members stand, JsonObjectReader reads
// in the order of the table, which is the order its messages tell faults in.

namespace quillory {

template<typename Target>
struct JsonField
{
    std::string_view key;
    bool required = false;
    bool (*readWhole)(JsonObjectReader &, JsonKey, Target &) = nullptr;
    bool (*readForward)(JsonForwardValue &, Target &) = nullptr;
};

// The fields of one kind of object, with what the readers need to find a key among them.
template<typename Target, std::size_t count>
struct JsonFieldTable
{
    static_assert(count <= 32, "one bit for each field");

    std::array<JsonField<Target>, count> fields{};
    std::array<std::string_view, count> keys{};
    // The fields in the order of their keys, which is the order files are written in.
    std::array<std::size_t, count> inKeyOrder{};
    std::uint32_t requiredFields = 0;

    // The field of `key`, or `count`; `next` is where in key order the search starts and moves
    // on to the place after the key found, so that a file in key order finds each at once.
    std::size_t find(simdjson::ondemand::raw_json_string key, std::size_t &next) const
    {
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t place = (next + n) % count;
            if (key.unsafe_is_equal(keys[inKeyOrder[place]])) {
                next = place + 1;
                return inKeyOrder[place];
            }
        }
        return count;
    }
};

template<typename Target, std::size_t count>
consteval JsonFieldTable<Target, count> jsonFieldTable(const JsonField<Target> (&fields)[count])
{
    JsonFieldTable<Target, count> table;
    for (std::size_t i = 0; i < count; ++i) {
        table.fields[i] = fields[i];
        table.keys[i] = fields[i].key;
        table.inKeyOrder[i] = i;
        if (fields[i].required)
            table.requiredFields |= std::uint32_t(1) << i;
    }
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i;
             j > 0 && fields[table.inKeyOrder[j]].key < fields[table.inKeyOrder[j - 1]].key; --j)
            std::swap(table.inKeyOrder[j], table.inKeyOrder[j - 1]);
    }
    return table;
}

// Reads every field of the table from `reader`, in the table's order.
template<typename Target, std::size_t count>
bool readWholeObject(JsonObjectReader &reader, const JsonFieldTable<Target, count> &table,
                     Target &target)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!table.fields[i].readWhole(reader, JsonKey{table.keys[i], i}, target))
            return false;
    }
    return true;
}

// Reads an object's members in the order they stand. A key outside the table is refused, so that
// the whole reader decides what becomes of it; the required keys are checked at the end.
template<typename Target, std::size_t count>
bool readForwardObject(simdjson::ondemand::object object,
                       const JsonFieldTable<Target, count> &table, Target &target, TextPool &pool)
{
    std::uint32_t found = 0;
    std::size_t next = 0;
    for (simdjson::simdjson_result<simdjson::ondemand::field> member : object) {
        simdjson::ondemand::field field;
        if (std::move(member).get(field))
            return false;
        const std::size_t i = table.find(field.key(), next);
        if (i == count)
            return false;
        JsonForwardValue value(field.value(), pool);
        if (!table.fields[i].readForward(value, target))
            return false;
        found |= std::uint32_t(1) << i;
    }
    return (found & table.requiredFields) == table.requiredFields;
}

template<typename Element, std::size_t count>
bool readForwardList(JsonForwardValue &value, QList<Element> &out,
                     const JsonFieldTable<Element, count> &table)
{
    simdjson::ondemand::array array;
    std::size_t size = 0;
    if (value.value().get_array().get(array) || array.count_elements().get(size))
        return false;
    // Counting skips over the list's tokens, which costs less than growing the list step by step.
    out.clear();
    out.reserve(qsizetype(size));
    for (simdjson::simdjson_result<simdjson::ondemand::value> element : array) {
        simdjson::ondemand::object object;
        if (element.get_object().get(object) ||
            !readForwardObject(object, table, out.emplace_back(), value.pool()))
            return false;
    }
    return true;
}

// ---- Fields -------------------------------------------------------------------------------

namespace jsonfield {

template<typename Class, typename T>
Class classOf(T Class::*);
template<typename Class, typename T>
T typeOf(T Class::*);

template<auto member>
using Class = decltype(classOf(member));
template<auto member>
using Type = decltype(typeOf(member));

template<typename T>
constexpr bool isOptional = false;
template<typename T>
constexpr bool isOptional<std::optional<T>> = true;

enum class Text { own, shared };

template<auto member, Text text>
bool readWhole(JsonObjectReader &reader, JsonKey key, Class<member> &target)
{
    if constexpr (text == Text::shared)
        return reader.readShared(key, target.*member);
    else
        return reader.read(key, target.*member);
}

template<auto member, Text text>
bool readForward(JsonForwardValue &value, Class<member> &target)
{
    if constexpr (text == Text::shared)
        return value.readShared(target.*member);
    else
        return value.read(target.*member);
}

template<auto member>
bool readWholeOrDefault(JsonObjectReader &reader, JsonKey key, Class<member> &target)
{
    std::optional<Type<member>> value;
    if (!reader.read(key, value))
        return false;
    target.*member = std::move(value).value_or(Type<member>{});
    return true;
}

template<auto member>
bool readForwardOrDefault(JsonForwardValue &value, Class<member> &target)
{
    std::optional<Type<member>> read;
    if (!value.read(read))
        return false;
    target.*member = std::move(read).value_or(Type<member>{});
    return true;
}

template<auto member, const auto &elements>
bool readWholeList(JsonObjectReader &reader, JsonKey key, Class<member> &target)
{
    return reader.readList(key, target.*member, elements.keys, [](JsonObjectReader &r, auto &e) {
        return readWholeObject(r, elements, e);
    });
}

template<auto member, const auto &elements>
bool readForwardList(JsonForwardValue &value, Class<member> &target)
{
    if constexpr (isOptional<Type<member>>)
        return value.readUnlessNull(target.*member, [&value](auto &list) {
            return quillory::readForwardList(value, list, elements);
        });
    else
        return quillory::readForwardList(value, target.*member, elements);
}

} // namespace jsonfield

// A key read into `member`; required unless the member is optional. Text of a kind that recurs
// across records is `shared`.
template<auto member, jsonfield::Text text = jsonfield::Text::own>
consteval JsonField<jsonfield::Class<member>> jsonField(std::string_view key)
{
    return {key, !jsonfield::isOptional<jsonfield::Type<member>>,
            &jsonfield::readWhole<member, text>, &jsonfield::readForward<member, text>};
}

// A key that may be missing or null, which leaves the member's plain default.
template<auto member>
consteval JsonField<jsonfield::Class<member>> jsonFieldOrDefault(std::string_view key)
{
    return {key, false, &jsonfield::readWholeOrDefault<member>,
            &jsonfield::readForwardOrDefault<member>};
}

// A key holding a list of objects with the fields of `elements`.
template<auto member, const auto &elements>
consteval JsonField<jsonfield::Class<member>> jsonListField(std::string_view key)
{
    return {key, !jsonfield::isOptional<jsonfield::Type<member>>,
            &jsonfield::readWholeList<member, elements>,
            &jsonfield::readForwardList<member, elements>};
}

} // namespace quillory
