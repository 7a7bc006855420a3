#include "ImportWorker.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace quillory {

ImportWorker::ImportWorker(QObject *parent) : QObject(parent) {}

QThreadPool &ImportWorker::pool()
{
    // Owned by the application, which waits for stopped work to notice and end as it quits.
    static QThreadPool *const threads = new QThreadPool(QCoreApplication::instance());
    return *threads;
}

ImportWorker::~ImportWorker()
{
    if (m_progress)
        m_progress->cancel();
}

void ImportWorker::start(const QString &text, Work work, std::function<void()> done)
{
    if (m_progress)
        m_progress->cancel();
    auto progress = std::make_shared<ImportProgress>();
    auto *watcher = new QFutureWatcher<void>(this);
    m_watcher = watcher;
    m_progress = progress;
    connect(watcher, &QFutureWatcher<void>::finished, this,
            [this, watcher, progress, done = std::move(done)] {
                watcher->deleteLater();
                if (watcher != m_watcher || progress->cancelled())
                    return;
                m_watcher = nullptr;
                m_progress.reset();
                done();
                // Work that `done` started (a plan after a read) keeps the progress up.
                if (!isRunning())
                    Q_EMIT idle();
            });
    // The work holds the progress too: it outlives this object when the window closes first.
    watcher->setFuture(
        QtConcurrent::run(&pool(), [progress, work = std::move(work)] { work(*progress); }));
    Q_EMIT started(text);
}

void ImportWorker::stop()
{
    if (!m_watcher)
        return;
    m_progress->cancel();
    m_watcher = nullptr;
    m_progress.reset();
    Q_EMIT idle();
}

} // namespace quillory
