#pragma once

#include "AttachmentType.h"
#include "ManuscriptStatus.h"
#include "Result.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace quillory {

// Where in a database file a value lies, so that a fault can be reported as "Record 3 (“Title”),
// entry 2 of “history”: …". The text is only built when something fails.
struct JsonLocation
{
    QString fault;                             // the opening sentence of every message
    qsizetype record = -1;                     // index in the record list, if any
    const QJsonObject *recordObject = nullptr; // for the record's title
    QLatin1StringView listKey{};               // the list an element lies in, if any
    qsizetype element = -1;                    // index in that list

    JsonLocation elementOf(QLatin1StringView key, qsizetype index) const;
    Error describe(const QString &problem) const;
};

// The parsed document, or an error that opens with `fault` and says what is wrong and on which
// line.
Expected<QJsonDocument> parseJsonDocument(const QByteArray &json, const QString &fault);

// How a value's JSON type is named in a message: "text", "a number", "a list", …
QString jsonTypeDescription(const QJsonValue &value);

// Reads the members of one object, stopping at the first fault: a required key that is missing
// or null, a value of the wrong JSON type, or text that is not a valid value of its kind.
// An optional key that is missing or null gives an absent value.
class JsonObjectReader
{
public:
    // Both must outlive the reader.
    JsonObjectReader(const QJsonObject &object, const JsonLocation &where);
    JsonObjectReader(const QJsonObject &, JsonLocation &&) = delete;

    template<typename T>
    bool read(QLatin1StringView key, T &out)
    {
        QJsonValue value;
        return required(key, value) && convert(key, value, out);
    }

    template<typename T>
    bool read(QLatin1StringView key, std::optional<T> &out)
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() || value.isNull()) {
            out.reset();
            return true;
        }
        T result{};
        if (!convert(key, value, result))
            return false;
        out = std::move(result);
        return true;
    }

    // A list of objects, each read by readElement(JsonObjectReader &, T &).
    template<typename T, typename ReadElement>
    bool readList(QLatin1StringView key, QList<T> &out, ReadElement readElement)
    {
        QJsonValue value;
        return required(key, value) && convertList(key, value, out, readElement);
    }

    template<typename T, typename ReadElement>
    bool readList(QLatin1StringView key, std::optional<QList<T>> &out, ReadElement readElement)
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() || value.isNull()) {
            out.reset();
            return true;
        }
        return convertList(key, value, out.emplace(), readElement);
    }

    const Error &error() const { return m_error; }

private:
    template<typename T, typename ReadElement>
    bool convertList(QLatin1StringView key, const QJsonValue &value, QList<T> &out,
                     ReadElement readElement)
    {
        if (!value.isArray())
            return wrongType(key, value, QStringLiteral("a list"));
        const QJsonArray array = value.toArray();
        out.clear();
        out.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            const JsonLocation where = m_where.elementOf(key, i);
            const QJsonValue element = array.at(i);
            if (!element.isObject())
                return fail(where, notAnObject(element));
            JsonObjectReader reader(element.toObject(), where);
            if (!readElement(reader, out.emplace_back())) {
                m_error = reader.m_error;
                return false;
            }
        }
        return true;
    }

    bool required(QLatin1StringView key, QJsonValue &value);
    bool convert(QLatin1StringView key, const QJsonValue &value, QString &out);
    bool convert(QLatin1StringView key, const QJsonValue &value, QDateTime &out);
    bool convert(QLatin1StringView key, const QJsonValue &value, QUuid &out);
    bool convert(QLatin1StringView key, const QJsonValue &value, ManuscriptStatus &out);
    bool convert(QLatin1StringView key, const QJsonValue &value, AttachmentType &out);
    bool convert(QLatin1StringView key, const QJsonValue &value, qint64 &out);
    bool convert(QLatin1StringView key, const QJsonValue &value, bool &out);

    bool wrongType(QLatin1StringView key, const QJsonValue &value, const QString &expected);
    bool badText(QLatin1StringView key, const QString &text, const QString &whichIsNot);
    bool fail(const JsonLocation &where, const QString &problem);
    static QString notAnObject(const QJsonValue &value);

    QJsonObject m_object;
    const JsonLocation &m_where;
    Error m_error;
};

} // namespace quillory
