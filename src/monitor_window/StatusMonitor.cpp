#include "StatusMonitor.h"

#include "CheckBrowserWindow.h"
#include "WebCheckLoader.h"
#include "monitor/PageReport.h"
#include "monitor/StatusNotices.h"
#include "monitor/StatusRules.h"
#include "platform/AlertPresenter.h"
#include "reminders/ReminderManager.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSet>

#include <cmath>
#include <limits>

namespace quillory {

namespace {

// Records a run checks: active, with a link, and not switched off (absent counts as on).
bool takesPartInRuns(const Manuscript &manuscript)
{
    return isActive(manuscript.currentStatus) && manuscript.normalizedURL() &&
           manuscript.autoCheckEnabled.value_or(true);
}

} // namespace

StatusMonitor &StatusMonitor::shared()
{
    static QPointer<StatusMonitor> instance;
    if (!instance) {
        QCoreApplication *app = QCoreApplication::instance();
        instance = new StatusMonitor({}, app);
        // Its windows and the web engine must be gone before the application object is.
        if (app)
            connect(app, &QCoreApplication::aboutToQuit, app, [] { delete instance.data(); });
    }
    return *instance;
}

StatusMonitor::StatusMonitor(DriverFactory makeDriver, QObject *parent)
    : QObject(parent), m_makeDriver(std::move(makeDriver))
{
    m_evaluationTimer.setSingleShot(true);
    connect(&m_evaluationTimer, &QTimer::timeout, this, &StatusMonitor::evaluateCurrentPage);
    m_continuationTimer.setSingleShot(true);
    connect(&m_continuationTimer, &QTimer::timeout, this, &StatusMonitor::startNext);
}

StatusMonitor::~StatusMonitor()
{
    // The page goes before the windows that host it and before its profile.
    m_webView.reset();
}

void StatusMonitor::checkAll(ManuscriptStore &store, bool interactive, Completion completion)
{
    m_store = &store;
    m_interactive = interactive;
    m_completion = std::move(completion);
    m_queue.clear();
    // An earlier submission of a resubmitted work may still be active, but the user sees only
    // the current one and cannot tell what a check of the other one was about.
    QSet<QUuid> current;
    for (const Manuscript &paper : store.currentPapers())
        current.insert(paper.id);
    for (const Manuscript &manuscript : store.manuscripts()) {
        if (current.contains(manuscript.id) && takesPartInRuns(manuscript))
            m_queue.append(manuscript);
    }
    if (!m_queue.isEmpty()) {
        if (makeWebView())
            startNext();
        return;
    }
    if (m_interactive) {
        runAlert(tr("Nothing to check"),
                 tr("No active manuscripts with a journal URL are enabled for automatic checking."),
                 {okButtonTitle()});
    }
    // The completion stays stored.
    if (m_completion)
        m_completion();
}

void StatusMonitor::checkOne(const Manuscript &item, ManuscriptStore &store, bool interactive)
{
    if (!item.normalizedURL()) {
        runAlert(tr("No status link"),
                 tr("Edit this manuscript and add the journal submission/status URL first."),
                 {okButtonTitle()});
        return;
    }
    m_store = &store;
    m_interactive = interactive;
    m_queue = {item};
    if (!makeWebView())
        return;
    if (m_interactive)
        showBrowser(item);
    startNext();
}

void StatusMonitor::startNext()
{
    m_evaluationTimer.stop();
    m_continuationTimer.stop();
    ++m_check;
    std::optional<QUrl> url;
    while (!url) {
        if (m_queue.isEmpty()) {
            const Completion completion = std::exchange(m_completion, {});
            m_current.reset();
            if (completion)
                completion();
            return;
        }
        m_current = m_queue.takeFirst();
        url = m_current->normalizedURL();
    }
    const Manuscript item = *m_current;
    if (m_interactive) {
        showBrowser(item);
        setStatusLine(tr("Checking %1… Sign in here if the journal asks you to.").arg(item.title));
    }
    if (!makeWebView())
        return;
    Q_EMIT checkStarted(item, int(m_queue.size()));
    m_webView->load(*url, m_timing.loadTimeout);
}

void StatusMonitor::nextAfterDelay()
{
    // An interactive run stays on its last page, so "Recheck Current Page" keeps working.
    if (m_interactive && m_queue.isEmpty())
        return;
    if (m_continuationTimer.isActive())
        return;
    m_continuationTimer.start(m_timing.betweenRecords);
}

void StatusMonitor::showBrowser(const Manuscript &item)
{
    if (!makeWebView())
        return;
    if (!m_browserWindow) {
        m_browserWindow = std::make_unique<CheckBrowserWindow>(m_webView->view());
        m_webView->view()->show();
        m_statusLabel = m_browserWindow->statusLabel();
        connect(m_browserWindow.get(), &CheckBrowserWindow::recheckRequested, this,
                &StatusMonitor::recheckCurrent);
        connect(m_browserWindow.get(), &CheckBrowserWindow::doneRequested, this,
                &StatusMonitor::closeBrowser);
    }
    m_browserWindow->setWindowTitle(
        tr("Quillory — %1").arg(item.journal.isEmpty() ? item.title : item.journal));
    m_browserWindow->present();
}

void StatusMonitor::recheckCurrent()
{
    if (m_webView && m_current)
        evaluateCurrentPage();
}

void StatusMonitor::closeBrowser()
{
    // The run goes on hidden; its next record shows the window again.
    if (m_browserWindow)
        m_browserWindow->hide();
}

void StatusMonitor::evaluateCurrentPage()
{
    if (!m_webView || !m_current)
        return;
    const Manuscript item = *m_current;
    const quint64 check = m_check;
    m_webView->runScript(pageScript(), [self = QPointer<StatusMonitor>(this), item,
                                        check](const Expected<QVariant> &result) {
        if (self)
            self->pageRead(item, check, result);
    });
}

void StatusMonitor::recordFailure(const QString &message)
{
    if (m_current) {
        if (const std::optional<Manuscript> now = liveRecord(*m_current))
            record(*now, message, std::nullopt, CheckOutcome::failed);
    }
    setStatusLine(message);
    nextAfterDelay();
}

void StatusMonitor::notifyChange(const Manuscript &item, ManuscriptStatus newStatus)
{
    if (NotificationCenter *notices = center())
        notices->addRequest(statusChangeNotice(item, newStatus, nextTimeStamp()));
}

void StatusMonitor::notifyLoginRequired(const Manuscript &item)
{
    if (NotificationCenter *notices = center())
        notices->addRequest(loginRequiredNotice(item, nextTimeStamp()));
}

bool StatusMonitor::makeWebView()
{
    if (m_webView)
        return true;
    if (m_makeDriver) {
        m_webView = m_makeDriver();
    } else {
        const Expected<WebCheckPlugin *> plugin = WebCheckLoader::plugin();
        if (!plugin) {
            abandonRun(plugin.errorMessage());
            return false;
        }
        m_webView = (*plugin)->createPageDriver();
    }
    // A checker that could make no page says so instead of the run ending the program.
    if (!m_webView) {
        abandonRun(tr("Quillory's web page checker could not open a page, so journal pages "
                      "cannot be checked."));
        return false;
    }
    m_webView->setHandlers({[this] { navigationFinished(); },
                            [this](const QString &description) {
                                navigationFailed(description);
                            }});
    if (!m_hiddenWindow) {
        // Never shown: it only hosts the page while no browser window does.
        m_hiddenWindow = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        m_hiddenWindow->setGeometry(-3000, -3000, 10, 10);
        m_webView->view()->setParent(m_hiddenWindow.get());
    }
    return true;
}

void StatusMonitor::abandonRun(const QString &reason)
{
    m_queue.clear();
    m_current.reset();
    runAlert(tr("Status checks are not available"), reason, {okButtonTitle()});
    // A run that never started still ends, so a daily check quits as it would after checking.
    if (const Completion completion = std::exchange(m_completion, {}))
        completion();
}

void StatusMonitor::navigationFinished()
{
    // Every finished navigation, the user's own while signing in too, is read once the page
    // has settled; a further navigation within the pause starts it again.
    m_evaluationTimer.start(m_timing.afterLoad);
}

void StatusMonitor::navigationFailed(const QString &description)
{
    m_evaluationTimer.stop();
    recordFailure(tr("Load failed: ") + description);
}

void StatusMonitor::pageRead(const Manuscript &item, quint64 check,
                             const Expected<QVariant> &result)
{
    if (check != m_check)
        return;
    if (!result) {
        recordFailure(tr("Could not read page: ") + result.errorMessage());
        return;
    }
    const Expected<PageReport> report = readPageReport(result.value());
    if (!report) {
        recordFailure(report.errorMessage());
        return;
    }
    const StatusRules::PageVerdict verdict = report->verdict();
    if (verdict.signInRequired)
        signInPage(item);
    else
        statusPage(item, verdict.status);
}

void StatusMonitor::signInPage(const Manuscript &item)
{
    const std::optional<Manuscript> now = liveRecord(item);
    if (!now) {
        recordDeleted();
        return;
    }
    record(*now, tr("Login required — open Check Status and sign in."), std::nullopt,
           CheckOutcome::signInNeeded);
    if (!m_interactive)
        notifyLoginRequired(*now);
    setStatusLine(tr("Login required. Sign in on this page, then click “Recheck Current Page”."));
    // In the browser the check waits on this page for the user.
    if (!m_interactive)
        nextAfterDelay();
}

void StatusMonitor::statusPage(const Manuscript &item, std::optional<ManuscriptStatus> detected)
{
    // Compared with the record as it is now, not as the check began: the user may have set
    // its status meanwhile, and a recheck must not announce a change recorded already.
    const std::optional<Manuscript> now = liveRecord(item);
    if (!now) {
        recordDeleted();
        return;
    }
    if (!detected) {
        record(*now, tr("Checked, but Quillory could not recognize the status on this page."),
               std::nullopt, CheckOutcome::unchanged);
        setStatusLine(tr("Page checked, but the status was not recognized automatically."));
    } else if (*detected != now->currentStatus) {
        record(*now, tr("Status changed automatically to %1.").arg(displayName(*detected)),
               detected, CheckOutcome::changed);
        notifyChange(*now, *detected);
        setStatusLine(tr("Status changed: %1 → %2")
                          .arg(displayName(now->currentStatus), displayName(*detected)));
    } else {
        record(*now, tr("Checked — still %1.").arg(displayName(*detected)), detected,
               CheckOutcome::unchanged);
        setStatusLine(tr("Checked: %1").arg(displayName(*detected)));
    }
    nextAfterDelay();
}

std::optional<Manuscript> StatusMonitor::liveRecord(const Manuscript &item) const
{
    // Without a store nothing is recorded; the copy still names the record to the user.
    if (!m_store)
        return item;
    if (const Manuscript *stored = m_store->find(item.id))
        return *stored;
    return std::nullopt;
}

void StatusMonitor::recordDeleted()
{
    setStatusLine(tr("This manuscript was deleted while its page was being checked."));
    nextAfterDelay();
}

void StatusMonitor::record(const Manuscript &item, const QString &message,
                           std::optional<ManuscriptStatus> detected, CheckOutcome outcome)
{
    Manuscript recorded = item;
    if (m_store) {
        m_store->recordWebCheck(item.id, message, detected);
        if (const Manuscript *stored = m_store->find(item.id))
            recorded = *stored;
    }
    Q_EMIT checkRecorded(recorded, message,
                         outcome == CheckOutcome::changed ? detected : std::nullopt, outcome);
}

void StatusMonitor::setStatusLine(const QString &text)
{
    if (m_interactive && m_statusLabel)
        m_statusLabel->setText(text);
}

NotificationCenter *StatusMonitor::center() const
{
    return m_center ? m_center : ReminderManager::shared().center();
}

double StatusMonitor::nextTimeStamp()
{
    using Seconds = std::chrono::duration<double>;
    double stamp = Seconds(std::chrono::system_clock::now().time_since_epoch()).count();
    // Two notices within one tick of the clock still get identifiers of their own.
    if (stamp <= m_lastTimeStamp)
        stamp = std::nextafter(m_lastTimeStamp, std::numeric_limits<double>::infinity());
    m_lastTimeStamp = stamp;
    return stamp;
}

} // namespace quillory
