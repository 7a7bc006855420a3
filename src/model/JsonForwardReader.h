#pragma once

#include "AttachmentType.h"
#include "ManuscriptStatus.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <simdjson.h>

#include <optional>

namespace quillory {

class TextPool;

// One value of a document read front to back with simdjson's on-demand parser, which builds no
// index of the whole document and copies no text that holds no escape. Each read takes the value
// and says only whether it is of the kind asked for: it explains nothing, because a file this
// reader does not take is read again by JsonObjectReader, which says what is wrong with it.
class JsonForwardValue
{
public:
    JsonForwardValue(simdjson::ondemand::value value, TextPool &pool) : m_value(value), m_pool(pool)
    {}

    bool read(QString &out);
    // Text of a kind that recurs across records, shared through the pool.
    bool readShared(QString &out);
    bool read(QDateTime &out);
    bool read(QUuid &out);
    bool read(ManuscriptStatus &out);
    bool read(AttachmentType &out);
    bool read(qint64 &out);
    bool read(bool &out);

    // null leaves the value absent.
    template<typename T>
    bool read(std::optional<T> &out)
    {
        return readUnlessNull(out, [this](T &value) { return read(value); });
    }

    bool readShared(std::optional<QString> &out)
    {
        return readUnlessNull(out, [this](QString &value) { return readShared(value); });
    }

    template<typename T, typename Read>
    bool readUnlessNull(std::optional<T> &out, Read readValue)
    {
        bool null = false;
        if (m_value.is_null().get(null))
            return false;
        if (null) {
            out.reset();
            return true;
        }
        return readValue(out.emplace());
    }

    simdjson::ondemand::value &value() { return m_value; }
    TextPool &pool() { return m_pool; }

private:
    bool utf8(std::string_view &out);
    template<typename T, typename Parse>
    bool readText(T &out, Parse parse);

    simdjson::ondemand::value m_value;
    TextPool &m_pool;
};

// Opens `json` (a leading byte-order mark skipped) for reading forward. A buffer without room
// past its end for the parser's wide reads is copied into `copy` first.
bool iterateJson(simdjson::ondemand::parser &parser, const QByteArray &json,
                 simdjson::padded_string &copy, simdjson::ondemand::document &document);

// Whether nothing but white space follows the value read last.
bool atEndOfDocument(simdjson::ondemand::document &document);

} // namespace quillory
