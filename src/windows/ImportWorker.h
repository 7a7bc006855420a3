#pragma once

#include "import/ImportProgress.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

template<typename T>
class QFutureWatcher;
class QThreadPool;

namespace quillory {

// Runs an import's reads and plans on the thread pool, one at a time: starting another stops
// the one before, whose answer is then dropped, so the newest request wins. The work gets
// copies of everything it needs (never the store or the window), so a window that closes
// while it runs only stops it and never waits.
class ImportWorker final : public QObject
{
    Q_OBJECT

public:
    using Work = std::function<void(ImportProgress &)>;

    explicit ImportWorker(QObject *parent = nullptr);
    ~ImportWorker() override;
    ImportWorker(const ImportWorker &) = delete;
    ImportWorker &operator=(const ImportWorker &) = delete;

    // Runs `work` on the pool, then `done` on this object's thread unless the work was stopped
    // or replaced first. `text` says what it does, for the progress shown while it runs.
    void start(const QString &text, Work work, std::function<void()> done);
    // Stops the running work at once: its answer is dropped even if it finishes anyway.
    void stop();
    bool isRunning() const { return m_watcher != nullptr; }
    // The progress of the running work; null while none runs.
    std::shared_ptr<ImportProgress> progress() const { return m_progress; }

    // The threads imports run on. Not the global pool: painting uses that one and waits for
    // it, so a long read there would freeze the window it was moved off.
    static QThreadPool &pool();

Q_SIGNALS:
    // Work began, or replaced the work before it.
    void started(const QString &text);
    // Nothing runs any more: the work was stopped, or it finished and its `done` started no
    // other.
    void idle();

private:
    QFutureWatcher<void> *m_watcher = nullptr;
    std::shared_ptr<ImportProgress> m_progress;
};

} // namespace quillory
