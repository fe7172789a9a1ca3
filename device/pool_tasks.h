#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

// Work started on the global thread pool that its owner can wait for. The hand-over to the
// pool thread and the completion are published through the standard library's atomics and
// locks, so what the starter wrote is visible to the task and what the task wrote is visible
// after waitForAll(), and ThreadSanitizer can check both.
class PoolTasks {
public:
    PoolTasks() = default;
    ~PoolTasks() { waitForAll(); }
    PoolTasks(const PoolTasks&) = delete;
    PoolTasks& operator=(const PoolTasks&) = delete;

    void start(std::function<void()> work);
    void waitForAll();

private:
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};
