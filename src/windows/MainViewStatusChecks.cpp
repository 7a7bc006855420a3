#include "MainViewController.h"

#include "monitor/StatusMonitor.h"
#include "platform/AlertPresenter.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

// The main window's way into the journal status monitor: one record in the visible check
// browser, or every enabled record hidden with its progress under the commands.

namespace quillory {

namespace {

const QString checkStatusTitle = QStringLiteral("Check Status");

QString manuscriptCount(int count)
{
    return count == 1 ? MainViewController::tr("1 manuscript")
                      : MainViewController::tr("%1 manuscripts").arg(count);
}

} // namespace

void MainViewController::setStatusMonitor(StatusMonitor *monitor)
{
    if (m_statusMonitor)
        disconnect(m_statusMonitor, nullptr, this, nullptr);
    m_statusMonitor = monitor;
    if (!monitor)
        return;
    connect(monitor, &StatusMonitor::checkStarted, this, &MainViewController::statusCheckStarted);
    connect(monitor, &StatusMonitor::checkRecorded, this,
            [this](const Manuscript &, const QString &, std::optional<ManuscriptStatus> changedTo) {
                statusCheckRecorded(changedTo);
            });
    connect(monitor, &QObject::destroyed, this, [this] { m_statusMonitor = nullptr; });
}

StatusMonitor &MainViewController::statusMonitor()
{
    if (!m_statusMonitor)
        setStatusMonitor(&StatusMonitor::shared());
    return *m_statusMonitor;
}

void MainViewController::checkStatus()
{
    if (const std::optional<Manuscript> record = requireSelection())
        statusMonitor().checkOne(*record, m_store, true);
}

void MainViewController::checkAllStatusPages()
{
    if (m_checkingAll)
        return;
    m_checkingAll = true;
    m_checkedCount = 0;
    m_changedCount = 0;
    // A single check would take the run's queue over and its end would never come.
    if (QPushButton *single = commandButton(checkStatusTitle))
        single->setEnabled(false);
    m_statusCheckLine->setText(tr("Checking status pages…"));
    m_statusCheckLine->show();
    QPointer<MainViewController> weak(this);
    statusMonitor().checkAll(m_store, false, [weak] {
        if (weak)
            weak->statusChecksEnded();
    });
}

void MainViewController::statusCheckStarted(const Manuscript &item, int remaining)
{
    if (!m_checkingAll)
        return;
    m_statusCheckLine->setText(
        remaining == 0
            ? tr("Checking “%1”… the last one.").arg(item.title)
            : tr("Checking “%1”… %2 more after this one.").arg(item.title).arg(remaining));
}

void MainViewController::statusCheckRecorded(std::optional<ManuscriptStatus> changedTo)
{
    if (!m_checkingAll)
        return;
    ++m_checkedCount;
    if (changedTo)
        ++m_changedCount;
}

void MainViewController::statusChecksEnded()
{
    m_checkingAll = false;
    if (QPushButton *single = commandButton(checkStatusTitle))
        single->setEnabled(true);
    if (m_checkedCount == 0) {
        m_statusCheckLine->setText(
            tr("No active manuscripts with a journal URL are enabled for automatic checking."));
        return;
    }
    m_statusCheckLine->setText(tr("Status check finished: %1 checked, %2 changed status.")
                                   .arg(manuscriptCount(m_checkedCount))
                                   .arg(m_changedCount));
}

} // namespace quillory
