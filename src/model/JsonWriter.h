#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>
#include <QUuid>

#include <array>
#include <cstddef>
#include <string_view>

namespace quillory {

// Writes the indented JSON of the database files straight into one growing buffer: two spaces
// per level, one member per line as `"key" : value`, "[]" for an empty array, "/" escaped as
// "\/". Hand-written because large record files are rewritten after every change and a
// document tree would cost an allocation per value.
class JsonWriter
{
public:
    explicit JsonWriter(qsizetype expectedSize = 256);

    void beginArray();
    void endArray();
    void beginObject();
    void endObject();
    // Starts the next member of the current object; the key must need no escaping.
    void key(std::string_view name);

    void string(QStringView text);
    // RFC 3339 in UTC to whole seconds, as timestampText() gives it.
    void timestamp(const QDateTime &moment);
    // The 36-character upper-case form.
    void uuid(const QUuid &id);
    void integer(qint64 value);
    void boolean(bool value);
    // A member of any key (escaped as needed) whose value is JSON text written as it stands.
    void rawMember(QStringView name, std::string_view json);

    // The document, with a final line break.
    QByteArray take();

private:
    struct Level
    {
        bool isArray = false;
        bool hasMembers = false;
    };

    char *reserve(qsizetype bytes);
    void commit(const char *end) { m_used = end - m_buffer.constData(); }
    void append(std::string_view bytes);
    void newLine(std::size_t depth);
    void beforeValue();
    void open(char bracket, bool isArray);
    void close(char bracket);

    QByteArray m_buffer; // sized to its capacity; m_used bytes are written
    qsizetype m_used = 0;
    std::array<Level, 16> m_levels{};
    std::size_t m_depth = 0;
};

// Writes the 20 characters "YYYY-MM-DDTHH:MM:SSZ" of a moment (clamped to years 0000-9999, an
// invalid moment as the epoch) and returns the end.
char *writeTimestamp(char *out, const QDateTime &moment);

} // namespace quillory
