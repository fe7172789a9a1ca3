#include "pool_tasks.h"

#include <QRunnable>
#include <QThreadPool>
#include <atomic>

namespace {
// Read first thing on the pool thread, before the task's own captures: everything written
// before start() released it is then visible to the task.
std::atomic<unsigned> handoff{0};
} // namespace

void PoolTasks::start(std::function<void()> work)
{
    QRunnable* task = QRunnable::create([this, work = std::move(work)] {
        handoff.load(std::memory_order_acquire);
        work();
        std::lock_guard lock(mutex);
        if (--running == 0) {
            idle.notify_all();
        }
    });
    {
        std::lock_guard lock(mutex);
        ++running;
    }
    handoff.fetch_add(1, std::memory_order_release);
    QThreadPool::globalInstance()->start(task);
}

void PoolTasks::waitForAll()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return running == 0; });
}
