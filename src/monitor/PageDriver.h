#pragma once

#include "model/Result.h"

#include <QObject>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <functional>

class QWidget;

namespace quillory {

// The web view the status monitor checks pages in, reduced to what the monitor needs, so the
// check cycle runs the same against the real engine and against a scripted page.
//
// The real driver lives in a plugin loaded at run time. Everything here is therefore inline and
// without meta-object code: a second copy of a moc'd base class inside the plugin would be a
// different class to the program, and its signals would never reach the monitor.
class PageDriver : public QObject
{
public:
    using ScriptCallback = std::function<void(Expected<QVariant> result)>;

    struct Handlers
    {
        // A navigation finished, whoever started it (a load, a redirect, the user signing in).
        std::function<void()> finished;
        // A navigation failed; the text is a sentence for the user.
        std::function<void(const QString &description)> failed;
    };

    using QObject::QObject;
    ~PageDriver() override = default;

    // The widget showing the page; the monitor moves it between its hidden host window and the
    // check browser.
    virtual QWidget *view() = 0;
    // Loads `url` revalidating any cached copy; a load still unfinished after `timeout` is
    // stopped and reported as failed.
    virtual void load(const QUrl &url, std::chrono::milliseconds timeout) = 0;
    // Runs `script` in the loaded page; the callback gets the script's value or an error text.
    virtual void runScript(const QString &script, ScriptCallback callback) = 0;

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

protected:
    void reportFinished() const
    {
        if (m_handlers.finished)
            m_handlers.finished();
    }
    void reportFailed(const QString &description) const
    {
        if (m_handlers.failed)
            m_handlers.failed(description);
    }

private:
    Handlers m_handlers;
};

} // namespace quillory
