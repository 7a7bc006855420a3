/*
 * Answers page loads and scripts from a table keyed by address, so that a test decides what a page
 * does. Both kinds of answer are posted through zero-delay timers, so a caller has returned to the
 * event loop before it hears anything. navigate() looks its page up when the timer fires, so a
 * page set after the call still counts. runScript() takes the value at the call, from the page
 * that finished loading last.
 */
#include "ScriptedPageDriver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace quillory::test {

ScriptedPageDriver::ScriptedPageDriver() : m_view(new QWidget) {}

ScriptedPageDriver::~ScriptedPageDriver()
{
    // The window hosting the view deletes it otherwise.
    if (m_view && !m_view->parent())
        delete m_view;
}

void ScriptedPageDriver::setPage(const QUrl &url, Expected<QVariant> scriptValue)
{
    m_pages.insert(url, {std::move(scriptValue), {}});
}

void ScriptedPageDriver::setFailure(const QUrl &url, const QString &description)
{
    m_pages.insert(url, {std::nullopt, description});
}

void ScriptedPageDriver::setSilent(const QUrl &url)
{
    // An entry with neither a value nor a failure text makes navigate() report nothing. An address
    // that was not set looks up the same empty entry and stays silent too.
    m_pages.insert(url, {});
}

void ScriptedPageDriver::load(const QUrl &url, std::chrono::milliseconds timeout)
{
    m_loads.append(url);
    m_lastTimeout = timeout;
    navigate(url);
}

void ScriptedPageDriver::navigate(const QUrl &url)
{
    // Of two navigations begun in the same turn, the later one alone is reported.
    const quint64 navigation = ++m_navigation;
    QTimer::singleShot(0, this, [this, url, navigation] {
        // A newer navigation replaced this one before it ended.
        if (navigation != m_navigation)
            return;
        const Page page = m_pages.value(url);
        if (page.scriptValue) {
            m_shown = url;
            Q_EMIT navigationFinished();
            reportFinished();
        } else if (!page.failure.isEmpty()) {
            reportFailed(page.failure);
        }
    });
}

void ScriptedPageDriver::runScript(const QString &script, ScriptCallback callback)
{
    m_scripts.append(script);
    const std::optional<Expected<QVariant>> value = m_pages.value(m_shown).scriptValue;
    QTimer::singleShot(0, this, [callback = std::move(callback), value] {
        // Before a page has finished, the answer is a success holding an invalid QVariant.
        callback(value ? *value : Expected<QVariant>(QVariant()));
    });
}

QVariant reportValue(const QString &title, const QString &url, const QString &body,
                     const QString &shortText, bool hasPassword)
{
    const QJsonObject report{{u"title"_s, title},
                             {u"url"_s, url},
                             {u"body"_s, body},
                             {u"short"_s, shortText},
                             {u"hasPassword"_s, hasPassword}};
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
}

} // namespace quillory::test
