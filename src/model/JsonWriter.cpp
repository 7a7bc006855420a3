/*
 * Builds JSON by writing through raw pointers into a buffer that grows ahead of need. Each output
 * step gets room from reserve(), writes from the pointer it returns and passes the end to
 * commit(), which turns it back into a length. A stack of levels records whether the current
 * container is an array and already has members, which decides commas and line breaks. In an array
 * the value places them, in an object the key does, so a value there must follow its key.
 */
#include "JsonWriter.h"

#include "FileIO.h"

#include "CivilTime.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace quillory {

namespace {

constexpr char hexUpper[] = "0123456789ABCDEF";
constexpr char hexLower[] = "0123456789abcdef";

// Fills the field from the right, so 7 in width 2 becomes "07". The value must not be negative,
// and digits beyond the width are dropped: 123 in width 2 gives "23".
char *writeDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

char *writeHex(char *out, quint64 value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = hexUpper[value & 0xF];
        value >>= 4;
    }
    return out + digits;
}

// The escape a character needs inside a JSON string, or 0 when it goes out as it is.
char shortEscape(char16_t c)
{
    switch (c) {
    case u'"':
        return '"';
    case u'\\':
        return '\\';
    case u'/':
        return '/';
    case u'\b':
        return 'b';
    case u'\f':
        return 'f';
    case u'\n':
        return 'n';
    case u'\r':
        return 'r';
    case u'\t':
        return 't';
    default:
        return 0;
    }
}

char *writeEscapedAscii(char *out, char16_t c)
{
    if (const char escape = shortEscape(c)) {
        *out++ = '\\';
        *out++ = escape;
    } else if (c < 0x20) {
        std::memcpy(out, "\\u00", 4);
        out[4] = hexLower[c >> 4];
        out[5] = hexLower[c & 0xF];
        out += 6;
    } else {
        *out++ = char(c);
    }
    return out;
}

// Which ASCII characters need an escape: the control characters, the quote, the backslash and
// the slash. Looked up per character, it keeps plain text to one test and one store.
constexpr std::array<bool, 128> asciiEscapes = [] {
    std::array<bool, 128> table{};
    for (int c = 0; c < 0x20; ++c)
        table[std::size_t(c)] = true;
    table['"'] = table['\\'] = table['/'] = true;
    return table;
}();

char *writeUtf8(char *out, char32_t c)
{
    // Starts at the two-byte form because string() handles everything below 0x80 itself. U+20AC
    // takes the second branch and becomes E2 82 AC.
    if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (c & 0x3F));
    return out;
}

} // namespace

char *writeTimestamp(char *out, const QDateTime &moment)
{
    const qint64 seconds = moment.isValid() ? civil::floorDiv(moment.toMSecsSinceEpoch(), 1000) : 0;
    // The clamp keeps the year within the four digits written below; writeDigits() would drop a
    // fifth.
    const civil::DateTime t = civil::fromSeconds(
        std::clamp(seconds, civil::firstWritableSecond, civil::lastWritableSecond));
    out = writeDigits(out, t.year, 4);
    *out++ = '-';
    out = writeDigits(out, t.month, 2);
    *out++ = '-';
    out = writeDigits(out, t.day, 2);
    *out++ = 'T';
    out = writeDigits(out, t.hour, 2);
    *out++ = ':';
    out = writeDigits(out, t.minute, 2);
    *out++ = ':';
    out = writeDigits(out, t.second, 2);
    *out++ = 'Z';
    return out;
}

JsonWriter::JsonWriter(qsizetype expectedSize)
{
    m_buffer.resize(std::max<qsizetype>(expectedSize, 64));
}

// The pointer holds only until the next reserve(), since growing can move the bytes; callers
// therefore run beforeValue() first. Growth at least doubles the size to keep copies few: with 60
// of 64 bytes used, a request for 10 gives 128.
char *JsonWriter::reserve(qsizetype bytes)
{
    if (m_used + bytes > m_buffer.size())
        m_buffer.resize(std::max(m_buffer.size() * 2, m_used + bytes));
    return m_buffer.data() + m_used;
}

void JsonWriter::append(std::string_view bytes)
{
    char *out = reserve(qsizetype(bytes.size()));
    std::memcpy(out, bytes.data(), bytes.size());
    commit(out + bytes.size());
}

void JsonWriter::newLine(std::size_t depth)
{
    const qsizetype indent = qsizetype(depth) * 2;
    char *out = reserve(1 + indent);
    *out++ = '\n';
    std::memset(out, ' ', std::size_t(indent));
    commit(out + indent);
}

// Inside an object, key() or rawMember() has already placed the comma and line break. The
// outermost level is not an array either, so a top-level value starts without a line break.
void JsonWriter::beforeValue()
{
    Level &level = m_levels[m_depth];
    if (!level.isArray)
        return;
    if (level.hasMembers)
        append(",");
    level.hasMembers = true;
    newLine(m_depth);
}

void JsonWriter::open(char bracket, bool isArray)
{
    beforeValue();
    append(std::string_view(&bracket, 1));
    Q_ASSERT(m_depth + 1 < m_levels.size());
    // Resets the flags an earlier sibling left at this depth, or the first member would get a
    // comma. The outermost level takes one of the sixteen places, leaving fifteen for nested
    // containers.
    m_levels[++m_depth] = Level{isArray, false};
}

void JsonWriter::close(char bracket)
{
    // Reads the flag of the level being left, then steps back, so the bracket lines up with the
    // parent's indent. An empty container closes on the same line.
    if (m_levels[m_depth--].hasMembers)
        newLine(m_depth);
    append(std::string_view(&bracket, 1));
}

void JsonWriter::beginArray()
{
    open('[', true);
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::beginObject()
{
    open('{', false);
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::key(std::string_view name)
{
    Level &level = m_levels[m_depth];
    const qsizetype indent = qsizetype(m_depth) * 2;
    // One reservation for the comma, the new line, the quoted key and the colon: a save writes
    // some eighty keys per record.
    char *out = reserve(indent + qsizetype(name.size()) + 8);
    if (level.hasMembers)
        *out++ = ',';
    level.hasMembers = true;
    *out++ = '\n';
    std::memset(out, ' ', std::size_t(indent));
    out += indent;
    *out++ = '"';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    std::memcpy(out, "\" : ", 4);
    commit(out + 4);
}

void JsonWriter::string(QStringView text)
{
    beforeValue();
    // Six bytes cover the longest form of any UTF-16 unit ("\u001f"; a surrogate pair gives
    // four bytes for two units).
    char *out = reserve(6 * text.size() + 2);
    *out++ = '"';
    const char16_t *c = text.utf16();
    const char16_t *end = c + text.size();
    for (; c != end; ++c) {
        if (*c < 0x80) {
            if (!asciiEscapes[*c])
                *out++ = char(*c);
            else
                out = writeEscapedAscii(out, *c);
        } else if (QChar::isHighSurrogate(*c) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
            out = writeUtf8(out, QChar::surrogateToUcs4(c[0], c[1]));
            // The low half went out with the pair; visited again, it would add a replacement
            // character.
            ++c;
        } else if (QChar::isSurrogate(*c)) {
            out = writeUtf8(out, QChar::ReplacementCharacter); // a lone half has no UTF-8 form
        } else {
            out = writeUtf8(out, *c);
        }
    }
    *out++ = '"';
    commit(out);
}

void JsonWriter::timestamp(const QDateTime &moment)
{
    beforeValue();
    char *out = reserve(22);
    *out++ = '"';
    out = writeTimestamp(out, moment);
    *out++ = '"';
    commit(out);
}

void JsonWriter::uuid(const QUuid &id)
{
    beforeValue();
    char *out = reserve(38);
    *out++ = '"';
    out = writeHex(out, id.data1, 8);
    *out++ = '-';
    out = writeHex(out, id.data2, 4);
    *out++ = '-';
    out = writeHex(out, id.data3, 4);
    *out++ = '-';
    // Joins two bytes into the fourth group, as 0x8A and 0x01 give "8A01"; the other six follow
    // without a hyphen.
    out = writeHex(out, quint64(id.data4[0]) << 8 | id.data4[1], 4);
    *out++ = '-';
    for (int i = 2; i < 8; ++i)
        out = writeHex(out, id.data4[i], 2);
    *out++ = '"';
    commit(out);
}

void JsonWriter::integer(qint64 value)
{
    beforeValue();
    char *out = reserve(24);
    // The longest value, -9223372036854775808, has 20 characters, so the conversion always fits
    // and its error code needs no check.
    commit(std::to_chars(out, out + 24, value).ptr);
}

void JsonWriter::boolean(bool value)
{
    beforeValue();
    append(value ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::rawMember(QStringView name, std::string_view json)
{
    // The current level must be an object: in an array, string() would add a second comma and line
    // break before the key.
    Level &level = m_levels[m_depth];
    if (level.hasMembers)
        append(",");
    level.hasMembers = true;
    newLine(m_depth);
    string(name); // inside an object this writes the quoted key alone
    append(" : ");
    append(json);
}

QByteArray JsonWriter::take()
{
    append("\n");
    // Cuts off the unwritten tail; this has to come before m_used is cleared, or the result would
    // be empty.
    m_buffer.resize(m_used);
    m_used = 0;
    return std::move(m_buffer);
}

} // namespace quillory
