/*
 * Parses JSON into a simdjson document and reads typed values out of its objects, wording a
 * message for the user when something does not fit. parseJson fills a document that the caller
 * keeps. A JsonObjectReader over one of its objects sorts the members into slots by key when it is
 * made; each read then passes through required() or optional() to the conversion for the wanted
 * type. A fault in a member ends in fail(), which words it with the reader's JsonLocation and
 * keeps it in m_error. The helpers jsonText, uuidFromText and wholeNumber also serve the forward
 * reader, so both readers accept the same forms.
 */
#include "JsonReader.h"

#include "ManuscriptJson.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QCoreApplication>
#include <QStringDecoder>

namespace quillory {

using namespace Qt::StringLiterals;
namespace dom = simdjson::dom;

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    // convertList in the header names this context by the string "JsonReader", so the two must
    // stay the same for its text to be found among the translations.
    Q_DECLARE_TR_FUNCTIONS(JsonReader)
};

// A value quoted in a message: one line, and short enough to read.
QString quoted(const QString &text)
{
    constexpr qsizetype longest = 60;
    // The ellipsis counts towards the limit: a text of 61 UTF-16 units is cut to 59 and shown as
    // 60.
    QString shown = text.size() > longest ? text.left(longest - 1) + u'…' : text;
    for (QChar &c : shown) {
        // Line breaks and tabs are control characters, but the Unicode line and paragraph
        // separators have categories of their own and need a test each.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return u"“"_s + shown + u"”"_s;
}

// Reads the key as Latin-1, which shows it exactly as long as the program's key names are plain
// ASCII.
QString keyName(std::string_view key)
{
    return u"“"_s + QLatin1StringView(key.data(), qsizetype(key.size())) + u"”"_s;
}

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The value of each byte as a hexadecimal digit, or -1.
constexpr std::array<qint16, 256> hexValues = [] {
    std::array<qint16, 256> values{};
    // The -1 has to be set before the digits, so that any byte left over is told apart from the
    // digit 0.
    values.fill(-1);
    for (std::size_t i = 0; i < 10; ++i)
        values['0' + i] = qint16(i);
    for (std::size_t i = 0; i < 6; ++i) {
        // Both cases are filled in, so "f" and "F" each give 10 + 5 = 15.
        values['a' + i] = qint16(10 + i);
        values['A' + i] = qint16(10 + i);
    }
    return values;
}();

// The first letter and the length tell most keys apart without a call to compare them whole.
// A key exactly as written: QString::fromUtf8 would drop a leading byte-order mark, and the
// key of a newer version's member would then be read back as another (perhaps a known) one.
QString keyText(std::string_view utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// Compares bytes, so keys that differ in case are different keys. The constructor, value() and
// unknownMembers() all decide through this function, which keeps them agreed on which keys are
// known.
bool sameKey(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && a.front() == b.front() && a == b;
}

// The last "title" of a record that has one as text.
QString recordTitle(dom::object record)
{
    QString title;
    for (const dom::key_value_pair field : record) {
        std::string_view text;
        // A title that is not text is passed over without complaint: this runs while a fault is
        // being reported, and the title may be the very member at fault.
        if (field.key == "title" && !field.value.get_string().get(text))
            title = fromUtf8(text).trimmed();
    }
    return title;
}

} // namespace

// Copies the record's index and object along with the opening sentence, so that a fault inside a
// list still names its record. The key is only a view, and its characters must outlive the
// location returned.
JsonLocation JsonLocation::elementOf(QLatin1StringView key, qsizetype index) const
{
    JsonLocation inner = *this;
    inner.listKey = key;
    inner.element = index;
    return inner;
}

// Builds the message from the parts that are set, where an index of -1 means there is none.
// `problem` must not be empty and should start in lower case, as it usually follows a colon.
Error JsonLocation::describe(const QString &problem) const
{
    QString where;
    // Indexes count from zero but people count from one, so record 2 is shown as 3; the entry
    // below is treated alike.
    if (record >= 0) {
        where = Texts::tr("Record %1").arg(record + 1);
        const QString title = recordObject ? recordTitle(*recordObject) : QString();
        // A blank title was trimmed to nothing by recordTitle and is left out, rather than shown
        // as empty quotes.
        if (!title.isEmpty())
            where += u" ("_s + quoted(title) + u')';
    }
    if (element >= 0) {
        const QString entry = Texts::tr("entry %1 of “%2”").arg(element + 1).arg(listKey);
        where = where.isEmpty() ? entry : where + u", "_s + entry;
    }
    // With no place to name, the problem stands as a sentence of its own and needs a capital
    // letter.
    if (where.isEmpty()) {
        QString sentence = problem;
        sentence[0] = sentence[0].toUpper();
        return Error{fault() + u' ' + sentence};
    }
    return Error{fault() + u' ' + where + u": "_s + problem};
}

namespace {

// What a parse error means, in the words of the other messages.
QString syntaxFault(simdjson::error_code code)
{
    switch (code) {
    case simdjson::UNESCAPED_CHARS:
        return Texts::tr("a control character inside text is not escaped");
    case simdjson::STRING_ERROR:
        return Texts::tr("text holds an unknown escape sequence or half of a surrogate pair");
    case simdjson::UTF8_ERROR:
        return Texts::tr("it is not valid UTF-8");
    case simdjson::NUMBER_ERROR:
        return Texts::tr("illegal number");
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR:
        return Texts::tr("a word other than true, false or null");
    case simdjson::DEPTH_ERROR:
        return Texts::tr("lists and objects are nested too deeply");
    case simdjson::MEMALLOC:
    case simdjson::CAPACITY:
        return Texts::tr("it is too large to read");
    // The remaining codes share one general wording, so a code that deserves better advice needs
    // its own case above.
    default:
        return Texts::tr("brackets, braces, commas, colons or quotes are missing or out of place");
    }
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

static_assert(simdjson::SIMDJSON_PADDING <= 64, "readWholeFile leaves 64 bytes past the end");

} // namespace

// The element returned points into `document`, which must therefore live as long as anything read
// from it. `json` need not, since the document holds its own copy of the texts.
Expected<dom::element> parseJson(dom::document &document, const QByteArray &json,
                                 QString (*fault)())
{
    const std::string_view text = jsonText(json);
    // The parser reads in blocks past the end; a buffer with room enough for that is read where
    // it lies (readWholeFile leaves the room), any other is copied first.
    const bool roomPastEnd = json.capacity() - json.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    // Only the document outlives the parser, whose index of every token (several bytes each) is
    // gone before the records are built from the document.
    dom::parser parser;
    dom::element root;
    const simdjson::error_code code =
        parser.parse_into_document(document, text.data(), text.size(), !roomPastEnd).get(root);
    // A file holding nothing but a byte-order mark ends here too, because jsonText leaves no bytes
    // of it.
    if (code == simdjson::EMPTY)
        return Error{fault() + Texts::tr(" It is empty.")};
    if (code != simdjson::SUCCESS)
        return Error{fault() + Texts::tr(" It isn’t valid JSON (%1).").arg(syntaxFault(code))};
    return root;
}

// The layout is fixed, so
// each byte of the identifier is read from its two digits where they stand: a database holds
// some ten identifiers per record.
std::optional<QUuid> uuidFromText(std::string_view text)
{
    // Where the first digit of each byte stands; the dashes lie between these.
    constexpr std::array<std::size_t, 16> digitPairs{0,  2,  4,  6,  9,  11, 14, 16,
                                                     19, 21, 24, 26, 28, 30, 32, 34};
    // The length is tested first, which keeps each fixed position used here and below inside the
    // text. Braces around the identifier make it 38 characters long and are refused.
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-')
        return std::nullopt;
    std::array<char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be a negative
        // index into the table.
        const int high = hexValues[quint8(text[digitPairs[i]])];
        const int low = hexValues[quint8(text[digitPairs[i] + 1])];
        if (high < 0 || low < 0)
            return std::nullopt;
        // The first digit is the upper half of the byte: "7f" gives 7 << 4 | 15 = 127.
        bytes[i] = char(high << 4 | low);
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::optional<qint64> wholeNumber(double number)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The upper bound is exclusive because 2^63 is one more than the largest qint64, while -2^63
    // is the smallest and fits. Infinity equals its own truncation and is stopped by the bounds;
    // NaN equals nothing and fails the first test.
    if (std::trunc(number) == number && number >= -limit && number < limit)
        return qint64(number);
    return std::nullopt;
}

// The result is a view into `json`, which must stay alive and unchanged while it is used. Skipping
// the mark moves only the start, so the spare room past the end, which parseJson and iterateJson
// measure, is unaffected.
std::string_view jsonText(const QByteArray &json)
{
    const qsizetype skipped = json.startsWith(byteOrderMark) ? qsizetype(byteOrderMark.size()) : 0;
    return std::string_view(json.constData() + skipped, std::size_t(json.size() - skipped));
}

QString jsonTypeDescription(dom::element value)
{
    switch (value.type()) {
    case dom::element_type::NULL_VALUE:
        return Texts::tr("null");
    case dom::element_type::BOOL:
        return Texts::tr("true or false");
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE:
        return Texts::tr("a number");
    case dom::element_type::STRING:
        return Texts::tr("text");
    case dom::element_type::ARRAY:
        return Texts::tr("a list");
    case dom::element_type::OBJECT:
        return Texts::tr("an object");
    }
    return Texts::tr("nothing");
}

QString TextPool::text(std::string_view utf8)
{
    const QByteArrayView key(utf8.data(), qsizetype(utf8.size()));
    const auto known = m_texts.constFind(key);
    // Copying a QString shares its characters, so a hit allocates nothing.
    if (known != m_texts.cend())
        return *known;
    // When the pool is full the text is still made and returned; it is merely not shared with
    // later records. Texts already pooled go on being found.
    QString text = fromUtf8(utf8);
    // A database of texts that never recur stops growing the pool.
    if (m_texts.size() < maxTexts)
        m_texts.insert(key, text);
    return text;
}

// Sorts the members into m_values, where each slot has the index of its key in `keys`. A slot left
// empty means the object lacks that key. No value is converted or judged here; that waits for the
// read of its key.
JsonObjectReader::JsonObjectReader(dom::object object, std::span<const std::string_view> keys,
                                   const JsonLocation &where, TextPool *pool)
    : m_keys(keys), m_where(where), m_pool(pool), m_object(object)
{
    Q_ASSERT(keys.size() <= maxKeys);
    // Files list the keys in this order, so the one after the key last found is nearly always
    // the next one.
    std::size_t expected = 0;
    for (const dom::key_value_pair field : object) {
        bool known = false;
        for (std::size_t n = 0; n < m_keys.size() && !known; ++n) {
            // Wraps round, so the search reaches every key whatever the order in the file. With
            // five keys and the last just found, `expected` is 5 and the search starts again at 0.
            // An unknown key leaves `expected` alone, so the next known one is still found
            // quickly.
            const std::size_t i = (expected + n) % m_keys.size();
            if (sameKey(field.key, m_keys[i])) {
                // A key given again overwrites its slot, which is how the last value comes to
                // count.
                m_values[i] = field.value;
                expected = i + 1;
                known = true;
            }
        }
        m_hasUnknownKeys = m_hasUnknownKeys || !known;
    }
}

// Walks the object a second time, because the constructor notes only that there are unknown keys
// and not which. They come in file order, and one given twice is listed twice.
QList<std::pair<QString, QByteArray>> JsonObjectReader::unknownMembers() const
{
    QList<std::pair<QString, QByteArray>> members;
    if (!m_hasUnknownKeys)
        return members;
    for (const dom::key_value_pair field : m_object) {
        const bool known = std::any_of(m_keys.begin(), m_keys.end(), [&field](const auto &key) {
            return sameKey(field.key, key);
        });
        if (!known) {
            const std::string json = simdjson::minify(field.value);
            members.emplace_back(keyText(field.key),
                                 QByteArray(json.data(), qsizetype(json.size())));
        }
    }
    return members;
}

// Gives the slot as it stands: nothing for a missing key, but an element for a JSON null.
// required() and optional() decide what null means.
std::optional<dom::element> JsonObjectReader::value(JsonKey key) const
{
    // The key names the very text the reader's keys hold at its place; a key made for another
    // kind of object is looked for by its name.
    if (key.index < m_keys.size() && m_keys[key.index].data() == key.name.data())
        return m_values[key.index];
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (sameKey(m_keys[i], key.name))
            return m_values[i];
    }
    Q_ASSERT_X(false, "JsonObjectReader", "a key the reader was not given");
    return std::nullopt;
}

// Missing and null get separate messages. The error is already stored when this returns nothing,
// so the callers just return false.
std::optional<dom::element> JsonObjectReader::required(JsonKey key)
{
    const std::optional<dom::element> found = value(key);
    if (!found)
        fail(m_where, Texts::tr("the key %1 is missing.").arg(keyName(key.name)));
    else if (found->is_null())
        fail(m_where,
             Texts::tr("the key %1 is null but must have a value.").arg(keyName(key.name)));
    else
        return found;
    return std::nullopt;
}

// Treats null like a missing key and stores no error, since neither is a fault here.
std::optional<dom::element> JsonObjectReader::optional(JsonKey key) const
{
    const std::optional<dom::element> found = value(key);
    return found && !found->is_null() ? found : std::nullopt;
}

bool JsonObjectReader::convertShared(std::string_view key, dom::element value, QString &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, Texts::tr("text"));
    // A reader made without a pool gives the same text, only not shared.
    out = m_pool ? m_pool->text(utf8) : fromUtf8(utf8);
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, QString &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, Texts::tr("text"));
    out = fromUtf8(utf8);
    return true;
}

// Like the other conversions from text, this tells two faults apart: a value that is not text goes
// to wrongType, text that cannot be understood to badText. `out` is set only once the value is
// known to be good.
bool JsonObjectReader::convert(std::string_view key, dom::element value, QDateTime &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, Texts::tr("a date and time as text"));
    const std::optional<QDateTime> moment =
        parseTimestamp(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (!moment)
        return badText(key, fromUtf8(utf8),
                       Texts::tr("is not a date and time of the form “2026-12-15T14:07:00Z” (whole "
                                 "seconds, no fraction)"));
    out = *moment;
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, QUuid &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, Texts::tr("an identifier as text"));
    const std::optional<QUuid> id = uuidFromText(utf8);
    if (!id)
        return badText(key, fromUtf8(utf8), Texts::tr("is not a valid identifier (UUID)"));
    out = *id;
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, ManuscriptStatus &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, Texts::tr("a status name as text"));
    const std::optional<ManuscriptStatus> status = statusFromStoredName(utf8);
    if (!status)
        return badText(key, fromUtf8(utf8),
                       Texts::tr("is not the name of a status (names are case-sensitive)"));
    out = *status;
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, AttachmentType &out)
{
    std::string_view utf8;
    if (value.get_string().get(utf8))
        return wrongType(key, value, Texts::tr("a file type name as text"));
    const std::optional<AttachmentType> type = attachmentTypeFromStoredName(utf8);
    if (!type)
        return badText(key, fromUtf8(utf8),
                       Texts::tr("is not the name of a file type (names are case-sensitive)"));
    out = *type;
    return true;
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, qint64 &out)
{
    if (int64_t whole = 0; value.get_int64().get(whole) == simdjson::SUCCESS) {
        out = whole;
        return true;
    }
    // Numbers written as 30.0 or too large for 64 bits get past this test and are judged by
    // wholeNumber; anything else is the wrong type.
    if (!value.is_number())
        return wrongType(key, value, Texts::tr("a whole number"));
    // Needs no error check, because is_number() has just shown that the value converts.
    const double number = value.get_double().value_unsafe();
    if (const std::optional<qint64> whole = wholeNumber(number)) {
        out = *whole;
        return true;
    }
    // Seventeen significant digits are enough to tell any two doubles apart, so a number very
    // close to a whole one is not shown as whole.
    return fail(m_where, Texts::tr("the key %1 holds %2, which is not a whole number.")
                             .arg(keyName(key), QString::number(number, 'g', 17)));
}

bool JsonObjectReader::convert(std::string_view key, dom::element value, bool &out)
{
    if (value.get_bool().get(out))
        return wrongType(key, value, Texts::tr("true or false"));
    return true;
}

bool JsonObjectReader::wrongType(std::string_view key, dom::element value, const QString &expected)
{
    return fail(m_where, Texts::tr("the key %1 must hold %2, not %3.")
                             .arg(keyName(key), expected, jsonTypeDescription(value)));
}

bool JsonObjectReader::badText(std::string_view key, const QString &text, const QString &whichIsNot)
{
    // All three arguments go into one arg() call, which fills the places in a single pass. In
    // chained calls, a "%3" inside the quoted text would be taken for a place to fill.
    return fail(
        m_where,
        Texts::tr("the key %1 holds %2, which %3.").arg(keyName(key), quoted(text), whichIsNot));
}

// Words the message at once, while the location and the record it points to are still alive. It
// always returns false, so that a conversion can report a fault and leave in one statement.
bool JsonObjectReader::fail(const JsonLocation &where, const QString &problem)
{
    m_error = where.describe(problem);
    return false;
}

// Returns only the wording, because convertList reports it with the location of the element and
// not with that of the object holding the list.
QString JsonObjectReader::notAnObject(dom::element value)
{
    return Texts::tr("it must be an object, not %1.").arg(jsonTypeDescription(value));
}

} // namespace quillory
