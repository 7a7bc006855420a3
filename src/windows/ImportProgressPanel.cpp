#include "ImportProgressPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Often enough for the bar to move smoothly, seldom enough to cost nothing.
constexpr int pollInterval = 100;
// The bar's steps; totals such as bytes exceed what an int holds.
constexpr int barSteps = 1000;

} // namespace

ImportProgressPanel::ImportProgressPanel(QWidget *parent)
    : QWidget(parent)
    , m_text(new QLabel)
    , m_bar(new QProgressBar)
    , m_delay(new QTimer(this))
    , m_poll(new QTimer(this))
{
    setObjectName(u"importProgress"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text->setObjectName(u"importProgressText"_s);
    m_bar->setObjectName(u"importProgressBar"_s);
    m_bar->setTextVisible(false);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    m_delay->setSingleShot(true);
    m_delay->setInterval(revealDelay);
    m_poll->setInterval(pollInterval);
    connect(m_delay, &QTimer::timeout, this, &ImportProgressPanel::reveal);
    connect(m_poll, &QTimer::timeout, this, &ImportProgressPanel::showProgress);
    hide();
}

void ImportProgressPanel::watch(const QString &text, std::shared_ptr<const ImportProgress> progress)
{
    m_text->setText(text);
    m_progress = std::move(progress);
    showProgress();
    if (m_poll->isActive())
        return;
    // A panel already showing stays up for the work that replaced the last: no flicker.
    if (!m_delay->isActive())
        m_delay->start();
}

void ImportProgressPanel::finish()
{
    m_delay->stop();
    m_poll->stop();
    m_progress.reset();
    hide();
}

void ImportProgressPanel::reveal()
{
    if (!m_progress)
        return;
    showProgress();
    m_poll->start();
    Q_EMIT revealed();
    show();
}

void ImportProgressPanel::showProgress()
{
    const qint64 total = m_progress ? m_progress->total() : 0;
    // Work that has not said how much there is shows a busy bar.
    if (total <= 0) {
        m_bar->setRange(0, 0);
        return;
    }
    m_bar->setRange(0, barSteps);
    const qint64 done = std::clamp<qint64>(m_progress->done(), 0, total);
    m_bar->setValue(int(done * barSteps / total));
}

} // namespace quillory
