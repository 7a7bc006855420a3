#include "HtmlText.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The tags after which a reader sees a new line.
bool endsLine(QStringView tagName)
{
    static const QStringList names = {u"br"_s, u"p"_s,  u"div"_s, u"tr"_s,    u"li"_s,
                                      u"h1"_s, u"h2"_s, u"h3"_s,  u"table"_s, u"blockquote"_s};
    return names.contains(tagName.toString().toLower());
}

QString decodedReference(QStringView name)
{
    static const QHash<QString, QString> named = {
        {u"amp"_s, u"&"_s},   {u"lt"_s, u"<"_s},   {u"gt"_s, u">"_s},
        {u"quot"_s, u"\""_s}, {u"apos"_s, u"'"_s}, {u"nbsp"_s, u" "_s},
    };
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
        const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(code))
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        return QString(QChar::ReplacementCharacter);
    }
    return named.value(name.toString().toLower(), u"&"_s + name.toString() + u";"_s);
}

QString withoutScriptsAndStyles(const QString &html)
{
    static const QRegularExpression hidden(u"<(script|style|head)\\b[^>]*>.*?</\\1\\s*>"_s,
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    QString text = html;
    return text.remove(hidden);
}

// The spaces a run of which reads as one, as a pattern's \s finds them: ASCII's alone, so a
// no-break space stays text.
bool isHtmlSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Text between tags, each run of spaces made one. Done here rather than as a token of the
// pattern: every gap between words would cost a match of its own.
void appendText(QString &out, QStringView text)
{
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        while (end < text.size() && !isHtmlSpace(text[end]))
            ++end;
        out += text.sliced(at, end - at);
        if (end == text.size())
            return;
        for (at = end; at < text.size() && isHtmlSpace(text[at]);)
            ++at;
        out += u' ';
    }
}

} // namespace

QString textFromHtml(const QString &html)
{
    const QString source = withoutScriptsAndStyles(html);
    static const QRegularExpression token(u"<(/?)([A-Za-z][A-Za-z0-9]*)[^>]*>|<!--.*?-->|"
                                          "&(#?[A-Za-z0-9]{1,10});"_s,
                                          QRegularExpression::DotMatchesEverythingOption);
    QString out;
    out.reserve(source.size());
    qsizetype at = 0;
    for (auto it = token.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        appendText(out, QStringView(source).mid(at, match.capturedStart() - at));
        at = match.capturedEnd();
        if (match.hasCaptured(2))
            out += endsLine(match.capturedView(2)) ? u"\n"_s : QString();
        else if (match.hasCaptured(3))
            out += decodedReference(match.capturedView(3));
    }
    appendText(out, QStringView(source).mid(at));
    static const QRegularExpression spacesAroundBreaks(u" *\n[ \n]*"_s);
    return out.replace(spacesAroundBreaks, u"\n"_s).trimmed();
}

} // namespace quillory
