#pragma once

#include "monitor/PageDriver.h"

#include <QPointer>
#include <QTimer>

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

namespace quillory {

// The page driver on QtWebEngine. Pages are loaded in a named profile kept on disk, so cookies
// and sign-ins made during one check serve later checks and later launches.
class WebEnginePageDriver final : public PageDriver
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebEnginePageDriver)

public:
    static constexpr auto profileName = "Quillory";

    explicit WebEnginePageDriver(QObject *parent = nullptr);
    // Deletes the page before its profile, which the engine requires.
    ~WebEnginePageDriver() override;

    QWidget *view() override;
    void load(const QUrl &url, std::chrono::milliseconds timeout) override;
    void runScript(const QString &script, ScriptCallback callback) override;

    // The sentence a network failure is reported with.
    static QString describeFailure(const QWebEngineLoadingInfo &info);

private:
    void loadingChanged(const QWebEngineLoadingInfo &info);
    void timedOut();

    QWebEngineProfile *m_profile = nullptr;
    QPointer<QWebEngineView> m_view;
    QTimer m_timeout;
    // After a timeout the stopped load reports itself once more; that is not a second failure.
    bool m_stoppedByTimeout = false;
};

} // namespace quillory
