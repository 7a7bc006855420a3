#include "PageReport.h"

#include <QJsonDocument>
#include <QJsonObject>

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
    return shortText + u'\n' + body;
}

StatusRules::PageVerdict PageReport::verdict() const
{
    return StatusRules::pageVerdict(loginText(), url, hasPassword, detectionText());
}

QString PageReport::loginText() const
{
    return (title + u'\n' + detectionText()).toLower();
}

QString pageScript()
{
    return QStringLiteral(
        "(() => {\n"
        "  const body = document.body ? document.body.innerText : '';\n"
        "  const short = Array.from(document.querySelectorAll('td,th,span,div,p,strong,b'))\n"
        "    .map(e => (e.innerText || '').trim())\n"
        "    .filter(t => t && t.length < 180 && "
        "/status|review|editor|accept|reject|revision|submitted|decision/i.test(t))\n"
        "    .slice(0,250).join('\\n');\n"
        "  return JSON.stringify({title:document.title||'', url:location.href, "
        "body:body.slice(0,120000), short:short, "
        "hasPassword:!!document.querySelector('input[type=password]')});\n"
        "})();");
}

Expected<PageReport> readPageReport(const QVariant &scriptValue)
{
    const Error unreadable{QObject::tr("Could not read the journal page.")};
    if (scriptValue.typeId() != QMetaType::QString)
        return unreadable;
    const QJsonDocument document = QJsonDocument::fromJson(scriptValue.toString().toUtf8());
    if (!document.isObject())
        return unreadable;
    const QJsonObject object = document.object();
    PageReport report;
    report.title = textMember(object, QLatin1StringView("title"));
    report.url = textMember(object, QLatin1StringView("url"));
    report.body = textMember(object, QLatin1StringView("body"));
    report.shortText = textMember(object, QLatin1StringView("short"));
    const QJsonValue hasPassword = object.value(QLatin1StringView("hasPassword"));
    report.hasPassword = hasPassword.isBool() && hasPassword.toBool();
    return report;
}

} // namespace quillory
