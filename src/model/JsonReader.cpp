#include "JsonReader.h"

#include "ManuscriptJson.h"

#include <cstring>

namespace quillory {

using namespace Qt::StringLiterals;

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

QString keyName(QLatin1StringView key)
{
    return u"“"_s + key + u"”"_s;
}

bool isUuidText(QStringView text)
{
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex =
            (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (dash ? c != u'-' : !hex)
            return false;
    }
    return true;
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
        const QString title =
            recordObject ? recordObject->value("title"_L1).toString().trimmed() : QString();
        if (!title.isEmpty())
            where += u" ("_s + quoted(title) + u')';
    }
    if (element >= 0) {
        const QString entry = u"entry %1 of %2"_s.arg(element + 1).arg(keyName(listKey));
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

struct SyntaxFault
{
    QString reason;
    qsizetype offset = 0;
};

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Qt's parser lets through a few things JSON does not allow: control characters written raw
// inside text, unknown escapes such as "\x", and numbers like "1." or ".5". Given a document
// Qt accepted, finds the first of them.
std::optional<SyntaxFault> laxSyntax(const QByteArray &json)
{
    bool inText = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inText) {
            if (c == '"')
                inText = false;
            else if (quint8(c) < 0x20)
                return SyntaxFault{u"a control character inside text is not escaped"_s, i};
            else if (c == '\\' && !std::strchr("\"\\/bfnrtu", json.at(++i)))
                return SyntaxFault{u"unknown escape sequence"_s, i};
        } else if (c == '"') {
            inText = true;
        } else if (c == '.' && (i == 0 || !isAsciiDigit(json[i - 1]) || i + 1 == json.size() ||
                                !isAsciiDigit(json[i + 1]))) {
            return SyntaxFault{u"illegal number"_s, i};
        }
    }
    return std::nullopt;
}

Error syntaxError(const QByteArray &json, const QString &fault, const SyntaxFault &syntax)
{
    const qsizetype line = json.left(syntax.offset).count('\n') + 1;
    return Error{fault + u" It isn’t valid JSON (%1, on line %2)."_s.arg(syntax.reason).arg(line)};
}

} // namespace

Expected<QJsonDocument> parseJsonDocument(const QByteArray &json, const QString &fault)
{
    if (json.trimmed().isEmpty())
        return Error{fault + u" It is empty."_s};
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return syntaxError(json, fault, {parseError.errorString(), parseError.offset});
    if (const std::optional<SyntaxFault> lax = laxSyntax(json))
        return syntaxError(json, fault, *lax);
    return document;
}

QString jsonTypeDescription(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return u"null"_s;
    case QJsonValue::Bool:
        return u"true or false"_s;
    case QJsonValue::Double:
        return u"a number"_s;
    case QJsonValue::String:
        return u"text"_s;
    case QJsonValue::Array:
        return u"a list"_s;
    case QJsonValue::Object:
        return u"an object"_s;
    case QJsonValue::Undefined:
        break;
    }
    return u"nothing"_s;
}

JsonObjectReader::JsonObjectReader(const QJsonObject &object, const JsonLocation &where)
    : m_object(object), m_where(where)
{}

bool JsonObjectReader::required(QLatin1StringView key, QJsonValue &value)
{
    value = m_object.value(key);
    if (value.isUndefined())
        return fail(m_where, u"the key %1 is missing."_s.arg(keyName(key)));
    if (value.isNull())
        return fail(m_where, u"the key %1 is null but must have a value."_s.arg(keyName(key)));
    return true;
}

bool JsonObjectReader::convert(QLatin1StringView key, const QJsonValue &value, QString &out)
{
    if (!value.isString())
        return wrongType(key, value, u"text"_s);
    out = value.toString();
    return true;
}

bool JsonObjectReader::convert(QLatin1StringView key, const QJsonValue &value, QDateTime &out)
{
    if (!value.isString())
        return wrongType(key, value, u"a date and time as text"_s);
    const QString text = value.toString();
    const std::optional<QDateTime> moment = parseTimestamp(text);
    if (!moment)
        return badText(key, text,
                       u"is not a date and time of the form “2026-12-15T14:07:00Z” (whole "
                       "seconds, no fraction)"_s);
    out = *moment;
    return true;
}

bool JsonObjectReader::convert(QLatin1StringView key, const QJsonValue &value, QUuid &out)
{
    if (!value.isString())
        return wrongType(key, value, u"an identifier as text"_s);
    const QString text = value.toString();
    if (!isUuidText(text))
        return badText(key, text, u"is not a valid identifier (UUID)"_s);
    out = QUuid::fromString(text);
    return true;
}

bool JsonObjectReader::convert(QLatin1StringView key, const QJsonValue &value,
                               ManuscriptStatus &out)
{
    if (!value.isString())
        return wrongType(key, value, u"a status name as text"_s);
    const QString text = value.toString();
    const std::optional<ManuscriptStatus> status = statusFromDisplayName(text);
    if (!status)
        return badText(key, text, u"is not the name of a status (names are case-sensitive)"_s);
    out = *status;
    return true;
}

bool JsonObjectReader::convert(QLatin1StringView key, const QJsonValue &value, AttachmentType &out)
{
    if (!value.isString())
        return wrongType(key, value, u"a file type name as text"_s);
    const QString text = value.toString();
    const std::optional<AttachmentType> type = attachmentTypeFromDisplayName(text);
    if (!type)
        return badText(key, text, u"is not the name of a file type (names are case-sensitive)"_s);
    out = *type;
    return true;
}

bool JsonObjectReader::convert(QLatin1StringView key, const QJsonValue &value, qint64 &out)
{
    if (!value.isDouble())
        return wrongType(key, value, u"a whole number"_s);
    // toInteger() gives the fallback for a fraction or a number beyond 64 bits.
    const qint64 number = value.toInteger(0);
    if (number == 0 && value.toDouble() != 0.0)
        return fail(m_where, u"the key %1 holds %2, which is not a whole number."_s.arg(
                                 keyName(key), QString::number(value.toDouble(), 'g', 17)));
    out = number;
    return true;
}

bool JsonObjectReader::convert(QLatin1StringView key, const QJsonValue &value, bool &out)
{
    if (!value.isBool())
        return wrongType(key, value, u"true or false"_s);
    out = value.toBool();
    return true;
}

bool JsonObjectReader::wrongType(QLatin1StringView key, const QJsonValue &value,
                                 const QString &expected)
{
    return fail(m_where, u"the key %1 must hold %2, not %3."_s.arg(keyName(key), expected,
                                                                   jsonTypeDescription(value)));
}

bool JsonObjectReader::badText(QLatin1StringView key, const QString &text,
                               const QString &whichIsNot)
{
    return fail(m_where,
                u"the key %1 holds %2, which %3."_s.arg(keyName(key), quoted(text), whichIsNot));
}

bool JsonObjectReader::fail(const JsonLocation &where, const QString &problem)
{
    m_error = where.describe(problem);
    return false;
}

QString JsonObjectReader::notAnObject(const QJsonValue &value)
{
    return u"it must be an object, not %1."_s.arg(jsonTypeDescription(value));
}

} // namespace quillory
