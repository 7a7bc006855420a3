/*
 * Reads JSON tokens in one forward pass over a byte buffer, without copying it. The caller asks
 * for the token it expects; a false answer means that the input is something else or a form this
 * reader leaves to Qt's parser. string() validates a text and hands out a view of its raw bytes,
 * which jsonStringText() later decodes without checking them again. skipValue() steps over a value
 * of whatever kind by calling the other readers.
 */
#include "JsonCursor.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillory {

namespace {

// Bounds the recursion of skipValue(), and with it the stack that deeply nested input can use.
constexpr int deepestSkippedNesting = 32;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of the four hex digits at `p`, or -1.
int hexUnit(const char *p)
{
    // The caller makes sure that four bytes are there. "00e9" gives 0xE9, or 233.
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(p[i]);
        if (digit < 0)
            return -1;
        unit = unit << 4 | digit;
    }
    return unit;
}

// The second test catches the last two code points of each plane, such as U+FFFE and U+1FFFF.
bool isNoncharacter(char32_t c)
{
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

char16_t unescaped(char c)
{
    switch (c) {
    case 'b':
        return u'\b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    default: // '"', '\\' and '/' stand for themselves
        return char16_t(c);
    }
}

} // namespace

void JsonCursor::skipSpace()
{
    // Most tokens follow the one before directly; white space is all below 0x21.
    if (m_position != m_end && quint8(*m_position) > ' ')
        return;
#ifdef __SSE2__
    // The files are indented: most runs of white space are a line break and a few spaces.
    while (m_end - m_position >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_position));
        const __m128i space =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
        // One bit for each byte that is not white space, the lowest for the first byte. A line
        // break, four spaces and a quote set bit 5 first, so the cursor moves 5 bytes. The mask
        // clears the upper 16 bits; with them set, a block of nothing but white space would end
        // the loop.
        const unsigned other = ~unsigned(_mm_movemask_epi8(space)) & 0xFFFFu;
        if (other != 0) {
            m_position += std::countr_zero(other);
            return;
        }
        m_position += 16;
    }
#endif
    // Finishes the last bytes, fewer than 16, or does all the work where SSE2 is not available.
    while (m_position != m_end && (*m_position == ' ' || *m_position == '\n' ||
                                   *m_position == '\r' || *m_position == '\t'))
        ++m_position;
}

// Moves past bytes that stand for themselves inside a string: printable ASCII other than the
// quote and the backslash. Most of every text is such bytes.
void JsonCursor::skipPlainText()
{
#ifdef __SSE2__
    // A whole block must remain, since the load reads 16 bytes and may not pass the end.
    while (m_end - m_position >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_position));
        // As signed bytes, everything below 0x20 and everything from 0x80 up is less than 0x20.
        const __m128i special =
            _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
        const unsigned found = unsigned(_mm_movemask_epi8(special));
        if (found != 0) {
            m_position += std::countr_zero(found);
            return;
        }
        m_position += 16;
    }
#endif
    while (m_position != m_end) {
        const quint8 c = quint8(*m_position);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
            return;
        ++m_position;
    }
}

// On a mismatch the cursor has passed white space but not the token, so the caller can try another
// one.
bool JsonCursor::next(char token)
{
    skipSpace();
    if (m_position == m_end || *m_position != token)
        return false;
    ++m_position;
    return true;
}

bool JsonCursor::atEnd()
{
    skipSpace();
    return m_position == m_end;
}

// Does not look at the byte after the word: "nullx" matches here, and the "x" is left for the next
// call to meet. The length is compared first so that memcmp stays inside the buffer.
bool JsonCursor::literal(const char *word, qsizetype length)
{
    if (m_end - m_position < length || std::memcmp(m_position, word, length) != 0)
        return false;
    m_position += length;
    return true;
}

bool JsonCursor::null()
{
    skipSpace();
    return literal("null", 4);
}

bool JsonCursor::boolean(bool &value)
{
    skipSpace();
    if (literal("true", 4))
        value = true;
    else if (literal("false", 5))
        value = false;
    else
        return false;
    return true;
}

// Expects the cursor on the backslash. It moves past the escape even when it refuses it, so the
// cursor cannot be used to retry after false.
bool JsonCursor::escape()
{
    if (m_end - m_position < 2)
        return false;
    const char kind = m_position[1];
    if (kind != 'u') {
        m_position += 2;
        // strchr also finds the terminating NUL of its list, so a NUL byte after the backslash has
        // to be ruled out separately.
        return std::strchr("\"\\/bfnrt", kind) != nullptr && kind != '\0';
    }
    if (m_end - m_position < 6)
        return false;
    // Bad hex digits give -1 and fail the same test as NUL. The upper limit turns down U+E000 and
    // above along with the surrogates.
    const int unit = hexUnit(m_position + 2);
    m_position += 6;
    // NUL and surrogates are left to Qt's parser.
    return unit > 0 && unit < 0xD800;
}

bool JsonCursor::utf8Sequence()
{
    const auto byte = [this](qsizetype i) {
        return quint8(m_position[i]);
    };
    const quint8 lead = byte(0);
    // Leads 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0x80 to 0xBF are
    // continuation bytes, so these get length 0.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || m_end - m_position < length)
        return false;
    // Keeps the payload bits of the lead: five, four or three for lengths 2, 3 and 4. E2 82 AC
    // starts with 2, becomes 0x82 and ends as 0x20AC.
    char32_t c = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return false;
        c = c << 6 | (byte(i) & 0x3F);
    }
    // A value below the smallest for its length is an overlong form: E0 80 80 would decode to 0.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || isNoncharacter(c))
        return false;
    m_position += length;
    return true;
}

// On success `raw` is a view of the bytes between the quotes, escapes still in place, and lives no
// longer than the buffer. On failure `raw` is unchanged, but the cursor may stand inside the
// string.
bool JsonCursor::string(QByteArrayView &raw, bool &escaped)
{
    skipSpace();
    if (m_position == m_end || *m_position != '"')
        return false;
    const char *start = ++m_position;
    escaped = false;
    for (;;) {
        skipPlainText();
        if (m_position == m_end)
            return false;
        const quint8 c = quint8(*m_position);
        if (c == '"') {
            raw = QByteArrayView(start, m_position - start);
            ++m_position;
            return true;
        }
        if (c < 0x20)
            return false;
        if (c == '\\') {
            escaped = true;
            if (!escape())
                return false;
        } else if (!utf8Sequence()) {
            return false;
        }
    }
}

// Scans with a pointer of its own, so on failure the cursor still stands at the start of the
// number and another reader can try it.
bool JsonCursor::integer(qint64 &value)
{
    skipSpace();
    const char *p = m_position;
    const bool negative = p != m_end && *p == '-';
    if (negative)
        ++p;
    const char *digits = p;
    while (p != m_end && isDigit(*p))
        ++p;
    const qsizetype count = p - digits;
    // 18 digits always fit; a fraction, an exponent or a leading zero is left to Qt's parser.
    if (count == 0 || count > 18 || (count > 1 && *digits == '0') ||
        (p != m_end && (*p == '.' || *p == 'e' || *p == 'E')))
        return false;
    qint64 number = 0;
    for (const char *d = digits; d != p; ++d)
        number = number * 10 + (*d - '0');
    value = negative ? -number : number;
    m_position = p;
    return true;
}

// Checks the form without computing a value. White space must already be skipped.
bool JsonCursor::number()
{
    const char *p = m_position;
    if (p != m_end && *p == '-')
        ++p;
    const char *digits = p;
    while (p != m_end && isDigit(*p))
        ++p;
    // Also refuses a byte that starts no JSON value, since skipValue() sends everything it does
    // not recognise here.
    if (p == digits || (p - digits > 1 && *digits == '0'))
        return false;
    if (p != m_end && *p == '.') {
        const char *fraction = ++p;
        while (p != m_end && isDigit(*p))
            ++p;
        if (p == fraction)
            return false;
    }
    // Exponents can overflow, which Qt's parser refuses; and long numbers are left to it too.
    if ((p != m_end && (*p == 'e' || *p == 'E')) || p - m_position > 40)
        return false;
    m_position = p;
    return true;
}

// Validates what it skips, so malformed content gives false. Each level of array or object adds
// one to `depth`.
bool JsonCursor::skipValue(int depth)
{
    skipSpace();
    if (m_position == m_end || depth > deepestSkippedNesting)
        return false;
    QByteArrayView raw;
    bool escaped = false;
    bool flag = false;
    switch (*m_position) {
    case '"':
        return string(raw, escaped);
    case 't':
    case 'f':
        return boolean(flag);
    case 'n':
        return null();
    case '[':
    case '{': {
        const bool isObject = *m_position++ == '{';
        const char close = isObject ? '}' : ']';
        // The empty container is handled before the loop, which demands a value after each comma;
        // "[1,]" therefore fails.
        if (next(close))
            return true;
        do {
            if (isObject && (!string(raw, escaped) || !next(':')))
                return false;
            if (!skipValue(depth + 1))
                return false;
        } while (next(','));
        return next(close);
    }
    default:
        return number();
    }
}

namespace {

// Decodes one UTF-8 sequence the cursor has validated; returns the end of its output.
char16_t *decodeUtf8(const char *&p, char16_t *out)
{
    // Leads below 0xE0 can only mean two bytes here, as validation has refused the others. F0 9F
    // 98 80 gives U+1F600, written as two units.
    const quint8 lead = quint8(*p);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t c = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i)
        c = c << 6 | (quint8(p[i]) & 0x3F);
    p += length;
    if (QChar::requiresSurrogates(c)) {
        *out++ = QChar::highSurrogate(c);
        *out++ = QChar::lowSurrogate(c);
    } else {
        *out++ = char16_t(c);
    }
    return out;
}

} // namespace

// `raw` and `escaped` must come from the same successful string() call: the decoding reads past
// each backslash without checking for the end.
QString jsonStringText(QByteArrayView raw, bool escaped)
{
    if (!escaped)
        return QString::fromUtf8(raw);
    // No byte sequence gives more UTF-16 units than it has bytes.
    QString text(raw.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    const char *p = raw.data();
    const char *const end = p + raw.size();
    while (p != end) {
        if (*p == '\\') {
            if (p[1] == 'u') {
                *out++ = char16_t(hexUnit(p + 2));
                p += 6;
            } else {
                *out++ = unescaped(p[1]);
                p += 2;
            }
        } else if (quint8(*p) < 0x80) {
            *out++ = char16_t(*p++);
        } else {
            out = decodeUtf8(p, out);
        }
    }
    text.truncate(out - begin);
    return text;
}

} // namespace quillory
