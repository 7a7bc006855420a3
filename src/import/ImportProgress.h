#pragma once

#include <QtGlobal>

#include <atomic>

namespace quillory {

// Shared by the thread that reads or plans an import and the window that waits for it: the
// window asks for a stop, the work says how far it got. Every member may be called from any
// thread. A read or plan that stops on request answers an error or a partial plan, which the
// window drops.
class ImportProgress final
{
public:
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    // How far the current step is: `done` of `total` (bytes read, rows planned, …).
    void report(qint64 done, qint64 total)
    {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    qint64 done() const { return m_done.load(std::memory_order_relaxed); }
    qint64 total() const { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled = false;
    std::atomic<qint64> m_done = 0;
    std::atomic<qint64> m_total = 0;
};

// Whether the work watched by `progress` (none: nobody watches) should stop now.
inline bool stopRequested(const ImportProgress *progress)
{
    return progress && progress->cancelled();
}

} // namespace quillory
