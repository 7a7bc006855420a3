/*
 * Drives an embedded Chromium page: opens an address, reports whether the load finished or failed,
 * and runs a reading script in the loaded page. load() arms a single-shot timer and starts the
 * navigation; after that either loadingChanged() or timedOut() settles it. The two share
 * m_stoppedByTimeout, which keeps the failure that follows a forced stop from being reported
 * again. Failures reach the user as sentences from describeFailure(), which looks the error number
 * up first and falls back to the engine's own text.
 */
#include "WebEnginePageDriver.h"

#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace quillory {

namespace {

// Chromium's net error numbers the user can do something about.
enum NetError {
    // Has no sentence in describeNetError(): loadingChanged() drops it before a failure is
    // described.
    aborted = -3,
    timedOut = -7,
    connectionClosed = -100,
    connectionReset = -101,
    connectionRefused = -102,
    nameNotResolved = -105,
    internetDisconnected = -106,
    addressUnreachable = -109,
    connectionTimedOut = -118,
    nameResolutionFailed = -137,
    emptyResponse = -324,
};

// An empty answer means the code has no sentence here, which describeFailure() takes as the sign
// to use the engine's text. Several codes share a sentence: -7 and -118 both say that the server
// did not answer in time.
QString describeNetError(int code)
{
    switch (code) {
    case timedOut:
    case connectionTimedOut:
        return QObject::tr("The server did not answer in time.");
    case connectionClosed:
    case connectionReset:
    case emptyResponse:
        return QObject::tr("The server closed the connection without sending the page.");
    case connectionRefused:
        return QObject::tr("Could not connect to the server: it refused the connection.");
    case nameNotResolved:
    case nameResolutionFailed:
        return QObject::tr("No server with this address could be found.");
    case internetDisconnected:
        return QObject::tr("The computer is not connected to the Internet.");
    case addressUnreachable:
        return QObject::tr("The server cannot be reached from this network.");
    default:
        return {};
    }
}

} // namespace

WebEnginePageDriver::WebEnginePageDriver(QObject *parent)
    : PageDriver(parent), m_profile(new QWebEngineProfile(QString::fromLatin1(profileName)))
{
    // Session cookies, which carry no expiry date, are written to disk too. Without this a sign-in
    // held in one would be lost when the program ends.
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    m_view = new QWebEngineView(m_profile);
    m_view->resize(1000, 680);
    connect(m_view->page(), &QWebEnginePage::loadingChanged, this,
            &WebEnginePageDriver::loadingChanged);
    // One load can run out of time only once; a repeating timer would report the same failure
    // again and again.
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &WebEnginePageDriver::timedOut);
}

WebEnginePageDriver::~WebEnginePageDriver()
{
    // The view is a QPointer, so if a parent widget has already deleted it this deletes null,
    // which does nothing.
    delete m_view;
    delete m_profile;
}

QWidget *WebEnginePageDriver::view()
{
    return m_view;
}

void WebEnginePageDriver::load(const QUrl &url, std::chrono::milliseconds timeout)
{
    // The header a browser's reload sends: cached copies are used only once the server has
    // confirmed them.
    QWebEngineHttpRequest request(url);
    request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=0"));
    // Cleared before the new load starts, or its failures would be ignored as the echo of an
    // earlier timeout.
    m_stoppedByTimeout = false;
    // Starting a running timer restarts it, so a second load() gets its full time.
    m_timeout.start(timeout);
    m_view->load(request);
}

void WebEnginePageDriver::runScript(const QString &script, ScriptCallback callback)
{
    // The page's own scripts cannot redefine what the reading script calls in its own world.
    m_view->page()->runJavaScript(
        script, QWebEngineScript::ApplicationWorld,
        [callback = std::move(callback)](const QVariant &value) {
            // An invalid value counts as failure, so a script has to end in a real value even when
            // it finds nothing to read.
            if (!value.isValid()) {
                callback(Error{QObject::tr("The page could not run the reading script.")});
                return;
            }
            callback(value);
        });
}

QString WebEnginePageDriver::describeFailure(const QWebEngineLoadingInfo &info)
{
    // Tested before the number, so that every certificate problem gets this one sentence whatever
    // its code.
    if (info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain)
        return QObject::tr("The server's security certificate is not valid.");
    const QString known = describeNetError(info.errorCode());
    return known.isEmpty() ? info.errorString() : known;
}

void WebEnginePageDriver::loadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_timeout.stop();
        reportFinished();
        return;
    // Reports nothing and leaves the timer running, so the wait still has an end.
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // A navigation replaced by another one has not failed; its successor reports.
        if (m_stoppedByTimeout || info.errorCode() == aborted)
            return;
        // An error status still comes with the server's page (a sign-in form behind 401, say),
        // and that page is what gets read.
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            m_timeout.stop();
            reportFinished();
            return;
        }
        m_timeout.stop();
        reportFailed(describeFailure(info));
        return;
    }
}

void WebEnginePageDriver::timedOut()
{
    // Set before stop(), since the failure that stopping causes may arrive during that very call.
    m_stoppedByTimeout = true;
    m_view->stop();
    // The interval is still the one load() set, in milliseconds: 1500 is told as 1.5 seconds.
    const double seconds = double(m_timeout.interval()) / 1000.0;
    reportFailed(tr("The page did not load within %1 seconds.").arg(seconds));
}

} // namespace quillory
