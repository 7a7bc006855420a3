#pragma once

#include "model/Manuscript.h"
#include "monitor/CheckOutcome.h"
#include "monitor/PageDriver.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quillory {

class CheckBrowserWindow;
class ManuscriptStore;
class NotificationCenter;

// Checks records' journal status pages: loads each page into one web view, hidden or in the
// visible check browser, reads it, records the outcome through the store and tells the user.
// One record at a time, with a pause after each load and between records.
class StatusMonitor final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusMonitor)

public:
    using Completion = std::function<void()>;
    using DriverFactory = std::function<std::unique_ptr<PageDriver>()>;

    struct Timing
    {
        std::chrono::milliseconds afterLoad{2000};
        std::chrono::milliseconds betweenRecords{800};
        std::chrono::milliseconds loadTimeout{45000};
    };

    // The process-wide monitor on the real web engine; it goes when the application quits.
    static StatusMonitor &shared();

    // Without a factory the monitor checks pages in QtWebEngine, from the plugin
    // WebCheckLoader loads on the first check.
    explicit StatusMonitor(DriverFactory makeDriver = {}, QObject *parent = nullptr);
    ~StatusMonitor() override;

    void checkAll(ManuscriptStore &store, bool interactive, Completion completion = {});
    void checkOne(const Manuscript &item, ManuscriptStore &store, bool interactive = true);

    void startNext();
    void nextAfterDelay();
    void showBrowser(const Manuscript &item);
    void recheckCurrent();
    void closeBrowser();
    void evaluateCurrentPage();
    void recordFailure(const QString &message);
    void notifyChange(const Manuscript &item, ManuscriptStatus newStatus);
    void notifyLoginRequired(const Manuscript &item);

    const std::optional<Manuscript> &current() const { return m_current; }
    const QList<Manuscript> &queue() const { return m_queue; }
    bool isInteractive() const { return m_interactive; }
    PageDriver *webView() const { return m_webView.get(); }
    QWidget *hiddenWindow() const { return m_hiddenWindow.get(); }
    CheckBrowserWindow *browserWindow() const { return m_browserWindow.get(); }
    QLabel *statusLabel() const { return m_statusLabel; }

    void setTiming(const Timing &timing) { m_timing = timing; }
    // Where the notices go; by default the center the reminders post to.
    void setNotificationCenter(NotificationCenter *center) { m_center = center; }

Q_SIGNALS:
    // A record's page starts loading; `remaining` records are queued after it.
    void checkStarted(const quillory::Manuscript &item, int remaining);
    // The outcome of a record's check was recorded; `item` is the record as stored afterwards
    // (as the check began, once the store is gone). `changedTo` is set when the page showed a
    // status other than the one the record had. A record deleted during its check has none.
    void checkRecorded(const quillory::Manuscript &item, const QString &message,
                       std::optional<quillory::ManuscriptStatus> changedTo,
                       quillory::CheckOutcome outcome);

private:
    // False, after telling the user, when the web checker cannot be loaded.
    bool makeWebView();
    void abandonRun(const QString &reason);
    void navigationFinished();
    void navigationFailed(const QString &description);
    void pageRead(const Manuscript &item, quint64 check, const Expected<QVariant> &result);
    void signInPage(const Manuscript &item);
    void statusPage(const Manuscript &item, std::optional<ManuscriptStatus> detected);
    std::optional<Manuscript> liveRecord(const Manuscript &item) const;
    void recordDeleted();
    void record(const Manuscript &item, const QString &message,
                std::optional<ManuscriptStatus> detected, CheckOutcome outcome);
    void setStatusLine(const QString &text);
    NotificationCenter *center() const;
    double nextTimeStamp();

    // Fields in the order the check cycle is described in.
    std::unique_ptr<PageDriver> m_webView;
    std::unique_ptr<QWidget> m_hiddenWindow;
    QList<Manuscript> m_queue;
    // Null once the store is gone: a check outliving it records nothing.
    QPointer<ManuscriptStore> m_store;
    Completion m_completion;
    std::optional<Manuscript> m_current;
    bool m_interactive = false;
    std::unique_ptr<CheckBrowserWindow> m_browserWindow;
    QPointer<QLabel> m_statusLabel;

    DriverFactory m_makeDriver;
    Timing m_timing;
    NotificationCenter *m_center = nullptr;
    // Counts the checks started; a page read or a pause begun for one check does nothing once
    // another has started, so one record's page is never recorded on the next record.
    quint64 m_check = 0;
    // One evaluation per settled page and one continuation per outcome: a page that navigates
    // again (a redirect) or a recheck during the pause must not skip a queued record.
    QTimer m_evaluationTimer;
    QTimer m_continuationTimer;
    double m_lastTimeStamp = 0;
};

} // namespace quillory
