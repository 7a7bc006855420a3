#include "JsonReader.h"

#include "FileIO.h"
#include "ManuscriptJson.h"

#include <cmath>
#include <cstring>

namespace quillory {

using namespace Qt::StringLiterals;
namespace dom = simdjson::dom;

namespace {

// A value quoted in a message: one line, and short enough to read.
QString quoted(const QString &text)
{
    constexpr qsizetype longest = 60;
    QString shown = text.size() > longest ? text.left(longest - 1) + u'…' : text;
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return u"“"_s + shown + u"”"_s;
}

QString keyName(std::string_view key)
{
    return u"“"_s + QLatin1StringView(key.data(), qsizetype(key.size())) + u"”"_s;
}

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

bool isUuidText(std::string_view text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex)
            return false;
    }
    return true;
}

// The last "title" of a record that has one as text.
QString recordTitle(dom::object record)
{
    QString title;
    for (const dom::key_value_pair field : record) {
        std::string_view text;
        if (field.key == "title" && !field.value.get_string().get(text))
            title = fromUtf8(text).trimmed();
    }
    return title;
}

} // namespace

JsonLocation JsonLocation::elementOf(QLatin1StringView key, qsizetype index) const
{
    JsonLocation inner = *this;
    inner.listKey = key;
    inner.element = index;
    return inner;
}

Error JsonLocation::describe(const QString &problem) const
{
    QString where;
    if (record >= 0) {
        where = u"Record %1"_s.arg(record + 1);
        const QString title = recordObject ? recordTitle(*recordObject) : QString();
        if (!title.isEmpty())
            where += u" ("_s + quoted(title) + u')';
    }
    if (element >= 0) {
        const QString entry = u"entry %1 of “%2”"_s.arg(element + 1).arg(listKey);
        where = where.isEmpty() ? entry : where + u", "_s + entry;
    }
    if (where.isEmpty()) {
        QString sentence = problem;
        sentence[0] = sentence[0].toUpper();
        return Error{fault + u' ' + sentence};
    }
    return Error{fault + u' ' + where + u": "_s + problem};
}

namespace {

// What a parse error means, in the words of the other messages.
QString syntaxFault(simdjson::error_code code)
{
    switch (code) {
    case simdjson::UNESCAPED_CHARS:
        return u"a control character inside text is not escaped"_s;
    case simdjson::STRING_ERROR:
        return u"text holds an unknown escape sequence or half of a surrogate pair"_s;
    case simdjson::UTF8_ERROR:
        return u"it is not valid UTF-8"_s;
    case simdjson::NUMBER_ERROR:
        return u"illegal number"_s;
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR:
        return u"a word other than true, false or null"_s;
    case simdjson::DEPTH_ERROR:
        return u"lists and objects are nested too deeply"_s;
    case simdjson::MEMALLOC:
    case simdjson::CAPACITY:
        return u"it is too large to read"_s;
    default:
        return u"brackets, braces, commas, colons or quotes are missing or out of place"_s;
    }
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

static_assert(simdjson::SIMDJSON_PADDING <= 64, "readWholeFile leaves 64 bytes past the end");

} // namespace

Expected<dom::element> parseJson(dom::document &document, const QByteArray &json,
                                 const QString &fault)
{
    const qsizetype skipped = json.startsWith(byteOrderMark) ? qsizetype(byteOrderMark.size()) : 0;
    // The parser reads in blocks past the end; a buffer with room enough for that is read where
    // it lies (readWholeFile leaves the room), any other is copied first.
    const bool roomPastEnd = json.capacity() - json.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    // Only the document outlives the parser, whose index of every token (several bytes each) is
    // gone before the records are built from the document.
    const std::size_t length = std::size_t(json.size() - skipped);
    // The document's tape and texts are sized for the file; the parser fills them in order.
    if (document.capacity() < length && document.allocate(length) == simdjson::SUCCESS) {
        adviseLargeBuffer(document.tape.get(), length * sizeof(std::uint64_t));
        adviseLargeBuffer(document.string_buf.get(), length);
    }
    dom::parser parser;
    dom::element root;
    const simdjson::error_code code =
        parser
            .parse_into_document(document, json.constData() + skipped,
                                 std::size_t(json.size() - skipped), !roomPastEnd)
            .get(root);
    if (code == simdjson::EMPTY)
        return Error{fault + u" It is empty."_s};
    if (code != simdjson::SUCCESS)
        return Error{fault + u" It isn’t valid JSON (%1)."_s.arg(syntaxFault(code))};
    return root;
}

QString jsonTypeDescription(dom::element value)
{
    switch (value.type()) {
    case dom::element_type::NULL_VALUE:
        return u"null"_s;
    case dom::element_type::BOOL:
        return u"true or false"_s;
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE:
        return u"a number"_s;
    case dom::element_type::STRING:
        return u"text"_s;
    case dom::element_type::ARRAY:
        return u"a list"_s;
    case dom::element_type::OBJECT:
        return u"an object"_s;
    }
    return u"nothing"_s;
}

QString TextPool::text(std::string_view utf8)
{
    const QByteArrayView key(utf8.data(), qsizetype(utf8.size()));
    const auto known = m_texts.constFind(key);
    if (known != m_texts.cend())
        return *known;
    QString text = fromUtf8(utf8);
    // A database of texts that never recur stops growing the pool.
    if (m_texts.size() < maxTexts)
        m_texts.insert(key, text);
    return text;
}

JsonObjectReader::JsonObjectReader(dom::object object, std::span<const std::string_view> keys,
                                   const JsonLocation &where, TextPool *pool)
    : m_keys(keys), m_where(where), m_pool(pool)
{
    Q_ASSERT(keys.size() <= maxKeys);
    // Files list the keys in this order, so the one after the key last found is nearly always
    // the next one.
    std::size_t expected = 0;
    for (const dom::key_value_pair field : object) {
        for (std::size_t n = 0; n < m_keys.size(); ++n) {
            const std::size_t i = (expected + n) % m_keys.size();
            if (field.key == m_keys[i]) {
                m_values[i] = field.value;
                expected = i + 1;
                break;
            }
        }
    }
}

std::optional<dom::element> JsonObjectReader::value(std::string_view key) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key)
            return m_values[i];
    }
    Q_ASSERT_X(false, "JsonObjectReader", "a key the reader was not given");
    return std::nullopt;
}

std::optional<dom::element> JsonObjectReader::required(std::string_view key)
{
    const std::optional<dom::element> found = value(key);
    if (!found)
        fail(m_where, u"the key %1 is missing."_s.arg(keyName(key)));
    else if (found->is_null())
        fail(m_where, u"the key %1 is null but must have a value."_s.arg(keyName(key)));
    else
        return found;
    return std::nullopt;
}

std::optional<dom::element> JsonObjectReader::optional(std::string_view key) const
{
    const std::optional<dom::element> found = value(key);
    return found && !found->is_null() ? found : std::nullopt;
}

QString JsonObjectReader::text(std::string_view utf8) const
{
    return m_pool ? m_pool->text(utf8) : fromUtf8(utf8);
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, QString &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, u"text"_s);
    out = text(utf8);
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, QDateTime &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, u"a date and time as text"_s);
    const std::optional<QDateTime> moment =
        parseTimestamp(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (!moment)
        return badText(key, fromUtf8(utf8),
                       u"is not a date and time of the form “2026-12-15T14:07:00Z” (whole "
                       "seconds, no fraction)"_s);
    out = *moment;
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, QUuid &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, u"an identifier as text"_s);
    if (!isUuidText(utf8))
        return badText(key, fromUtf8(utf8), u"is not a valid identifier (UUID)"_s);
    out = QUuid::fromString(QLatin1StringView(utf8.data(), qsizetype(utf8.size())));
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, ManuscriptStatus &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, u"a status name as text"_s);
    const QString name = text(utf8);
    const std::optional<ManuscriptStatus> status = statusFromDisplayName(name);
    if (!status)
        return badText(key, name, u"is not the name of a status (names are case-sensitive)"_s);
    out = *status;
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, AttachmentType &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, u"a file type name as text"_s);
    const QString name = text(utf8);
    const std::optional<AttachmentType> type = attachmentTypeFromDisplayName(name);
    if (!type)
        return badText(key, name, u"is not the name of a file type (names are case-sensitive)"_s);
    out = *type;
    return true;
}

// As Qt reads numbers: 30.0 and 1e1 are whole numbers too, anything beyond 64 bits is not.
bool JsonObjectReader::convert(std::string_view key, dom::element value, qint64 &out)
{
    if (int64_t whole = 0; value.get_int64().get(whole) == simdjson::SUCCESS) {
        out = whole;
        return true;
    }
    if (!value.is_number())
        return wrongType(key, value, u"a whole number"_s);
    const double number = value.get_double().value_unsafe();
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::trunc(number) == number && number >= -limit && number < limit) {
        out = qint64(number);
        return true;
    }
    return fail(m_where, u"the key %1 holds %2, which is not a whole number."_s.arg(
                             keyName(key), QString::number(number, 'g', 17)));
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, bool &out)
{
    if (value.get_bool().get(out))
        return wrongType(key, value, u"true or false"_s);
    return true;
}

bool JsonObjectReader::wrongType(std::string_view key, dom::element value, const QString &expected)
{
    return fail(m_where, u"the key %1 must hold %2, not %3."_s.arg(keyName(key), expected,
                                                                   jsonTypeDescription(value)));
}

bool JsonObjectReader::badText(std::string_view key, const QString &text, const QString &whichIsNot)
{
    return fail(m_where,
                u"the key %1 holds %2, which %3."_s.arg(keyName(key), quoted(text), whichIsNot));
}

bool JsonObjectReader::fail(const JsonLocation &where, const QString &problem)
{
    m_error = where.describe(problem);
    return false;
}

QString JsonObjectReader::notAnObject(dom::element value)
{
    return u"it must be an object, not %1."_s.arg(jsonTypeDescription(value));
}

} // namespace quillory
