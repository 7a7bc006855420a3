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
class PageDriver : public QObject
{
    Q_OBJECT

public:
    using ScriptCallback = std::function<void(Expected<QVariant> result)>;

    using QObject::QObject;
    ~PageDriver() override = default;

    // The widget showing the page; the monitor moves it between its hidden host window and the
    // check browser.
    virtual QWidget *view() = 0;
    // Loads `url` revalidating any cached copy; a load still unfinished after `timeout` is
    // stopped and reported through failed().
    virtual void load(const QUrl &url, std::chrono::milliseconds timeout) = 0;
    // Runs `script` in the loaded page; the callback gets the script's value or an error text.
    virtual void runScript(const QString &script, ScriptCallback callback) = 0;

Q_SIGNALS:
    // A navigation finished, whoever started it (a load, a redirect, the user signing in).
    void finished();
    // A navigation failed; `description` is a sentence for the user.
    void failed(const QString &description);
};

} // namespace quillory
