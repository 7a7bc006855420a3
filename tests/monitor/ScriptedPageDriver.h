#pragma once

#include "monitor/PageDriver.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace quillory::test {

// A page driver whose pages answer as the test says: a load finishes (and the reading script
// then gives the set value) or fails with a text, or never ends. Answers come on a later turn
// of the event loop, as the engine's do.
class ScriptedPageDriver final : public PageDriver
{
    Q_OBJECT

public:
    ScriptedPageDriver();
    ~ScriptedPageDriver() override;

    void setPage(const QUrl &url, Expected<QVariant> scriptValue);
    void setFailure(const QUrl &url, const QString &description);
    void setSilent(const QUrl &url);

    QWidget *view() override { return m_view; }
    void load(const QUrl &url, std::chrono::milliseconds timeout) override;
    void runScript(const QString &script, ScriptCallback callback) override;

    // As if the page navigated on its own or the user followed a link to `url`.
    void navigate(const QUrl &url);

    const QList<QUrl> &loads() const { return m_loads; }
    const QStringList &scripts() const { return m_scripts; }
    std::chrono::milliseconds lastTimeout() const { return m_lastTimeout; }

Q_SIGNALS:
    // A navigation finished, just before the monitor hears of it.
    void navigationFinished();

private:
    struct Page
    {
        std::optional<Expected<QVariant>> scriptValue;
        QString failure;
    };

    QPointer<QWidget> m_view;
    QHash<QUrl, Page> m_pages;
    QUrl m_shown;
    QList<QUrl> m_loads;
    QStringList m_scripts;
    quint64 m_navigation = 0;
    std::chrono::milliseconds m_lastTimeout{0};
};

// The JSON text the reading script returns for a page.
QVariant reportValue(const QString &title, const QString &url, const QString &body,
                     const QString &shortText = {}, bool hasPassword = false);

} // namespace quillory::test
