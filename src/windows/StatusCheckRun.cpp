/*
 * Runs status checks through a monitor and turns a check of all pages into progress texts.
 * checkAll() opens a run, the monitor's signals then feed started() and recorded(), and the
 * completion callback leads to ended(), which builds the report from the papers collected.
 * m_checkingAll marks the run: while it is false, started() and recorded() return at once, so a
 * single check by itself reports no progress here.
 */
#include "StatusCheckRun.h"

#include "monitor_window/StatusMonitor.h"

#include <QPointer>

#include <algorithm>

namespace quillory {

namespace {

// How many titles a report names of one kind before it only counts the rest.
constexpr qsizetype titlesNamed = 3;

QString manuscriptCount(qsizetype count)
{
    return StatusCheckRun::tr("%n manuscripts", nullptr, int(count));
}

// “A”, “B”, “C” and 2 more. Titles are the user's text: values go in by one arg() call, never
// a chain of them, so a "%2" inside a title stays as the user typed it.
QString quotedTitles(const QStringList &titles)
{
    QStringList quoted;
    for (qsizetype i = 0; i < std::min(titles.size(), titlesNamed); ++i)
        quoted << StatusCheckRun::tr("“%1”").arg(titles.at(i));
    QString named = quoted.join(StatusCheckRun::tr(", "));
    // Exactly three titles are all named; a fourth gives three names and "1 more".
    if (titles.size() <= titlesNamed)
        return named;
    return StatusCheckRun::tr("%1 and %n more", nullptr, int(titles.size() - titlesNamed))
        .arg(named);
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
        return StatusCheckRun::tr("Status check finished: %1 checked, no status changed.")
            .arg(manuscriptCount(checked));
    }
    return StatusCheckRun::tr("Status check finished: %1 checked, %n changed status (%2).", nullptr,
                              int(changed.size()))
        .arg(manuscriptCount(checked), quotedTitles(changed));
}

QString signInSentence(const QStringList &titles)
{
    return StatusCheckRun::tr("%n need you to sign in: %1.", nullptr, int(titles.size()))
        .arg(quotedTitles(titles));
}

QString failedSentence(const QStringList &titles)
{
    return StatusCheckRun::tr("%n pages could not be read: %1.", nullptr, int(titles.size()))
        .arg(quotedTitles(titles));
}

QString endReport(qsizetype checked, const OutcomeTitles &titles)
{
    // The first sentence is always there; the other two are added only when they have papers to
    // name.
    QStringList sentences{checkedSentence(checked, titles.changed)};
    if (!titles.signInNeeded.isEmpty())
        sentences << signInSentence(titles.signInNeeded);
    if (!titles.failed.isEmpty())
        sentences << failedSentence(titles.failed);
    return sentences.join(QLatin1Char(' '));
}

} // namespace

StatusCheckRun::StatusCheckRun(ManuscriptStore &store, QObject *parent)
    : QObject(parent), m_store(store)
{}

void StatusCheckRun::setMonitor(StatusMonitor *monitor)
{
    // The old monitor is let go first, so setting the same one twice does not deliver its signals
    // twice. Passing null only detaches, and the next check falls back to the shared monitor.
    if (m_monitor)
        disconnect(m_monitor, nullptr, this, nullptr);
    m_monitor = monitor;
    if (!monitor)
        return;
    connect(monitor, &StatusMonitor::checkStarted, this, &StatusCheckRun::started);
    connect(monitor, &StatusMonitor::checkRecorded, this,
            [this](const Manuscript &item, const QString &, std::optional<ManuscriptStatus>,
                   CheckOutcome outcome) { recorded(item, outcome); });
    // The monitor is not owned here; forgetting it when it is destroyed keeps monitor() from
    // returning a dangling pointer.
    connect(monitor, &QObject::destroyed, this, [this] { m_monitor = nullptr; });
}

StatusMonitor &StatusCheckRun::monitor()
{
    if (!m_monitor)
        setMonitor(&StatusMonitor::shared());
    return *m_monitor;
}

void StatusCheckRun::checkOne(const Manuscript &record)
{
    monitor().checkOne(record, m_store, true);
}

void StatusCheckRun::checkAll()
{
    if (m_checkingAll)
        return;
    // Set before the monitor is called, so that signals it may send during that call already count
    // towards this run.
    m_checkingAll = true;
    m_checkedPapers.clear();
    Q_EMIT checkingAllChanged(true);
    Q_EMIT progressChanged(tr("Checking status pages…"));
    // Should the callback come after this object is gone, the weak pointer is null and nothing
    // happens.
    QPointer<StatusCheckRun> weak(this);
    monitor().checkAll(m_store, false, [weak] {
        if (weak)
            weak->ended();
    });
}

void StatusCheckRun::started(const Manuscript &item, int remaining)
{
    if (!m_checkingAll)
        return;
    Q_EMIT progressChanged(
        remaining == 0
            ? tr("Checking “%1”… the last one.").arg(item.title)
            : tr("Checking “%1”… %n more after this one.", nullptr, remaining).arg(item.title));
}

void StatusCheckRun::recorded(const Manuscript &item, CheckOutcome outcome)
{
    if (!m_checkingAll)
        return;
    // A page read again (a recheck in a browser left open) counts once, as it came out last.
    const auto same = std::find_if(m_checkedPapers.begin(), m_checkedPapers.end(),
                                   [&](const CheckedPaper &paper) { return paper.id == item.id; });
    // Replaced in place: a paper recorded as signInNeeded and later as changed keeps its position
    // and adds 1 to the total, not 2.
    if (same != m_checkedPapers.end())
        *same = {item.id, item.title, outcome};
    else
        m_checkedPapers.append({item.id, item.title, outcome});
}

void StatusCheckRun::ended()
{
    // Cleared before the signals go out, so a listener that asks isCheckingAll() gets false.
    m_checkingAll = false;
    Q_EMIT checkingAllChanged(false);
    if (m_checkedPapers.isEmpty()) {
        Q_EMIT progressChanged(
            tr("No active manuscripts with a journal URL are enabled for automatic checking."));
        return;
    }
    OutcomeTitles titles;
    // Papers with another outcome go into no list but still count as checked: of 10 papers with 2
    // changed and 1 failed, the report says 10 checked and has 3 to name.
    for (const CheckedPaper &paper : m_checkedPapers) {
        if (paper.outcome == CheckOutcome::changed)
            titles.changed << paper.title;
        else if (paper.outcome == CheckOutcome::signInNeeded)
            titles.signInNeeded << paper.title;
        else if (paper.outcome == CheckOutcome::failed)
            titles.failed << paper.title;
    }
    Q_EMIT progressChanged(endReport(m_checkedPapers.size(), titles));
}

} // namespace quillory
