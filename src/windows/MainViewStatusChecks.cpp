#include "MainView.h"

#include "monitor/StatusMonitor.h"
#include "platform/AlertPresenter.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

// The main window's way into the journal status monitor: one record in the visible check
// browser, or every enabled record hidden with its progress under the commands.

namespace quillory {

namespace {

// The command row's button, found by its title as the command row shows it.
QString checkStatusTitle()
{
    return MainView::tr("Check Status");
}

// How many titles a report names of one kind before it only counts the rest.
constexpr qsizetype titlesNamed = 3;

QString manuscriptCount(qsizetype count)
{
    return count == 1 ? MainView::tr("%n manuscript", nullptr, 1)
                      : MainView::tr("%n manuscripts", nullptr, int(count));
}

// “A”, “B”, “C” and 2 more. Titles are the user's text: values go in by one arg() call, never
// a chain of them, so a "%2" inside a title stays as the user typed it.
QString quotedTitles(const QStringList &titles)
{
    QStringList quoted;
    for (qsizetype i = 0; i < std::min(titles.size(), titlesNamed); ++i)
        quoted << MainView::tr("“%1”").arg(titles.at(i));
    const QString named = quoted.join(MainView::tr(", "));
    if (titles.size() <= titlesNamed)
        return named;
    return MainView::tr("%1 and %n more", nullptr, int(titles.size() - titlesNamed)).arg(named);
}

struct OutcomeTitles
{
    QStringList changed;
    QStringList signInNeeded;
    QStringList failed;
};

QString checkedSentence(qsizetype checked, const QStringList &changed)
{
    if (changed.isEmpty()) {
        return MainView::tr("Status check finished: %1 checked, no status changed.")
            .arg(manuscriptCount(checked));
    }
    return MainView::tr("Status check finished: %1 checked, %n changed status (%2).", nullptr,
                        int(changed.size()))
        .arg(manuscriptCount(checked), quotedTitles(changed));
}

QString signInSentence(const QStringList &titles)
{
    if (titles.size() == 1)
        return MainView::tr("1 needs you to sign in: %1.").arg(quotedTitles(titles));
    return MainView::tr("%n need you to sign in: %1.", nullptr, int(titles.size()))
        .arg(quotedTitles(titles));
}

QString failedSentence(const QStringList &titles)
{
    if (titles.size() == 1)
        return MainView::tr("1 page could not be read: %1.").arg(quotedTitles(titles));
    return MainView::tr("%n pages could not be read: %1.", nullptr, int(titles.size()))
        .arg(quotedTitles(titles));
}

QString endReport(qsizetype checked, const OutcomeTitles &titles)
{
    QStringList sentences{checkedSentence(checked, titles.changed)};
    if (!titles.signInNeeded.isEmpty())
        sentences << signInSentence(titles.signInNeeded);
    if (!titles.failed.isEmpty())
        sentences << failedSentence(titles.failed);
    return sentences.join(QLatin1Char(' '));
}

} // namespace

void MainView::setStatusMonitor(StatusMonitor *monitor)
{
    if (m_statusMonitor)
        disconnect(m_statusMonitor, nullptr, this, nullptr);
    m_statusMonitor = monitor;
    if (!monitor)
        return;
    connect(monitor, &StatusMonitor::checkStarted, this, &MainView::statusCheckStarted);
    connect(monitor, &StatusMonitor::checkRecorded, this,
            [this](const Manuscript &item, const QString &, std::optional<ManuscriptStatus>,
                   CheckOutcome outcome) { statusCheckRecorded(item, outcome); });
    connect(monitor, &QObject::destroyed, this, [this] { m_statusMonitor = nullptr; });
}

StatusMonitor &MainView::statusMonitor()
{
    if (!m_statusMonitor)
        setStatusMonitor(&StatusMonitor::shared());
    return *m_statusMonitor;
}

void MainView::checkStatus()
{
    if (const std::optional<Manuscript> record = requireSelection())
        statusMonitor().checkOne(*record, m_store, true);
}

void MainView::checkAllStatusPages()
{
    if (m_checkingAll)
        return;
    m_checkingAll = true;
    m_checkedPapers.clear();
    // A single check would take the run's queue over and its end would never come.
    if (QPushButton *single = commandButton(checkStatusTitle()))
        single->setEnabled(false);
    // Progress and report name papers by their titles, which are plain text.
    m_statusCheckLine->setTextFormat(Qt::PlainText);
    m_statusCheckLine->setText(tr("Checking status pages…"));
    m_statusCheckLine->show();
    QPointer<MainView> weak(this);
    statusMonitor().checkAll(m_store, false, [weak] {
        if (weak)
            weak->statusChecksEnded();
    });
}

void MainView::statusCheckStarted(const Manuscript &item, int remaining)
{
    if (!m_checkingAll)
        return;
    m_statusCheckLine->setText(
        remaining == 0
            ? tr("Checking “%1”… the last one.").arg(item.title)
            : tr("Checking “%1”… %n more after this one.", nullptr, remaining).arg(item.title));
}

void MainView::statusCheckRecorded(const Manuscript &item, CheckOutcome outcome)
{
    if (!m_checkingAll)
        return;
    // A page read again (a recheck in a browser left open) counts once, as it came out last.
    const auto same = std::find_if(m_checkedPapers.begin(), m_checkedPapers.end(),
                                   [&](const CheckedPaper &paper) { return paper.id == item.id; });
    if (same != m_checkedPapers.end())
        *same = {item.id, item.title, outcome};
    else
        m_checkedPapers.append({item.id, item.title, outcome});
}

void MainView::statusChecksEnded()
{
    m_checkingAll = false;
    if (QPushButton *single = commandButton(checkStatusTitle()))
        single->setEnabled(true);
    if (m_checkedPapers.isEmpty()) {
        m_statusCheckLine->setText(
            tr("No active manuscripts with a journal URL are enabled for automatic checking."));
        return;
    }
    OutcomeTitles titles;
    for (const CheckedPaper &paper : m_checkedPapers) {
        if (paper.outcome == CheckOutcome::changed)
            titles.changed << paper.title;
        else if (paper.outcome == CheckOutcome::signInNeeded)
            titles.signInNeeded << paper.title;
        else if (paper.outcome == CheckOutcome::failed)
            titles.failed << paper.title;
    }
    m_statusCheckLine->setText(endReport(m_checkedPapers.size(), titles));
}

} // namespace quillory
