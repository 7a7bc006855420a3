#include "JsonForwardReader.h"

#include "JsonReader.h"
#include "ManuscriptJson.h"

namespace quillory {

namespace ondemand = simdjson::ondemand;

bool JsonForwardValue::utf8(std::string_view &out)
{
    // The parser's first pass has checked the whole file's UTF-8 and refused control characters
    // inside text, so text without a backslash is valid as its bytes stand: it is taken where it
    // lies in the file. The token runs on over the white space after the closing quote.
    const std::string_view token = m_value.raw_json_token();
    const std::size_t closing = token.find_last_of('"');
    if (!token.empty() && token.front() == '"' && closing != 0 &&
        closing != std::string_view::npos) {
        const std::string_view text = token.substr(1, closing - 1);
        if (text.find('\\') == std::string_view::npos) {
            ondemand::raw_json_string taken;
            out = text;
            return m_value.get_raw_json_string().get(taken) == simdjson::SUCCESS;
        }
    }
    return m_value.get_string().get(out) == simdjson::SUCCESS;
}

bool JsonForwardValue::read(QString &out)
{
    std::string_view text;
    if (!utf8(text))
        return false;
    out = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return true;
}

bool JsonForwardValue::readShared(QString &out)
{
    std::string_view text;
    if (!utf8(text))
        return false;
    out = m_pool.text(text);
    return true;
}

// A value stored as text, read by `parse`, which answers none for text that is not one.
template<typename T, typename Parse>
bool JsonForwardValue::readText(T &out, Parse parse)
{
    std::string_view text;
    std::optional<T> value = utf8(text) ? parse(text) : std::nullopt;
    if (value)
        out = std::move(*value);
    return value.has_value();
}

bool JsonForwardValue::read(QDateTime &out)
{
    return readText(out, [](std::string_view text) {
        return parseTimestamp(QByteArrayView(text.data(), qsizetype(text.size())));
    });
}

bool JsonForwardValue::read(QUuid &out)
{
    return readText(out, uuidFromText);
}

bool JsonForwardValue::read(ManuscriptStatus &out)
{
    return readText(out, [](std::string_view text) { return statusFromStoredName(text); });
}

bool JsonForwardValue::read(AttachmentType &out)
{
    return readText(out, [](std::string_view text) { return attachmentTypeFromStoredName(text); });
}

bool JsonForwardValue::read(qint64 &out)
{
    if (int64_t whole = 0; m_value.get_int64().get(whole) == simdjson::SUCCESS) {
        out = whole;
        return true;
    }
    double number = 0;
    const std::optional<qint64> whole =
        m_value.get_double().get(number) ? std::nullopt : wholeNumber(number);
    if (whole)
        out = *whole;
    return whole.has_value();
}

bool JsonForwardValue::read(bool &out)
{
    return m_value.get_bool().get(out) == simdjson::SUCCESS;
}

bool iterateJson(ondemand::parser &parser, const QByteArray &json, simdjson::padded_string &copy,
                 ondemand::document &document)
{
    const std::string_view text = jsonText(json);
    const qsizetype room = json.capacity() - json.size();
    if (room < qsizetype(simdjson::SIMDJSON_PADDING)) {
        copy = simdjson::padded_string(text);
        return parser.iterate(copy).get(document) == simdjson::SUCCESS;
    }
    const simdjson::padded_string_view view(text.data(), text.size(),
                                            text.size() + std::size_t(room));
    return parser.iterate(view).get(document) == simdjson::SUCCESS;
}

bool atEndOfDocument(ondemand::document &document)
{
    // Past the last token there is no location; text after the value is one.
    return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

} // namespace quillory
