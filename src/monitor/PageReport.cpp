/*
 * Supplies the script that makes a loaded page describe itself as one JSON text, and turns that
 * text back into a report. The report then hands its texts, address and password flag to
 * StatusRules, which tests for a sign-in page before it looks for a status.
 */
#include "PageReport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QString textMember(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

QString PageReport::detectionText() const
{
    // Detection works line by line, so the line feed keeps the last short text apart from the
    // body: "Under review" and "Home" must not become "Under reviewHome".
    return shortText + u'\n' + body;
}

StatusRules::PageVerdict PageReport::verdict() const
{
    return StatusRules::pageVerdict(loginText(), url, hasPassword, detectionText());
}

QString PageReport::loginText() const
{
    // The title counts towards recognising a sign-in page but is left out of detectionText(), so a
    // status word in it sets no status.
    return (title + u'\n' + detectionText()).toLower();
}

QString pageScript()
{
    // The member names must match those readPageReport() looks up. Filtering comes before the cut
    // to 250, so only matching texts use up places. Nested elements can repeat a text, which is
    // harmless because detection asks only whether a phrase occurs.
    return u"(() => {\n"
           "  const body = document.body ? document.body.innerText : '';\n"
           "  const short = Array.from(document.querySelectorAll('td,th,span,div,p,strong,b'))\n"
           "    .map(e => (e.innerText || '').trim())\n"
           "    .filter(t => t && t.length < 180 && "
           "/status|review|editor|accept|reject|revision|submitted|decision/i.test(t))\n"
           "    .slice(0,250).join('\\n');\n"
           "  return JSON.stringify({title:document.title||'', url:location.href, "
           "body:body.slice(0,120000), short:short, "
           "hasPassword:!!document.querySelector('input[type=password]')});\n"
           "})();"_s;
}

Expected<PageReport> readPageReport(const QVariant &scriptValue)
{
    const Error unreadable{
        QCoreApplication::translate("PageReport", "Could not read the journal page.")};
    if (scriptValue.typeId() != QMetaType::QString)
        return unreadable;
    const QJsonDocument document = QJsonDocument::fromJson(scriptValue.toString().toUtf8());
    // A parse error gives a null document, so this test refuses malformed text as well as a JSON
    // array.
    if (!document.isObject())
        return unreadable;
    const QJsonObject object = document.object();
    PageReport report;
    report.title = textMember(object, "title"_L1);
    report.url = textMember(object, "url"_L1);
    report.body = textMember(object, "body"_L1);
    report.shortText = textMember(object, "short"_L1);
    const QJsonValue hasPassword = object.value("hasPassword"_L1);
    report.hasPassword = hasPassword.isBool() && hasPassword.toBool();
    return report;
}

} // namespace quillory
