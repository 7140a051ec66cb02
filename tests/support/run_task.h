/*
 * Wraps the task in a coroutine that stores its value or exception, sets done and quits a local
 * event loop. The loop runs only if the task has not already finished, and a single-shot timer
 * bounds that run. If the timer quits the loop first, TaskTimeout is thrown instead of a result.
 */
#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>
#include <stdexcept>

// Runs a coroutine task on a local event loop and returns its result, or
// rethrows its failure. QCoro::waitFor never returns when the task throws,
// so tests use this instead.
namespace TestSupport {

struct TaskTimeout : std::runtime_error {
    TaskTimeout() : std::runtime_error("task did not finish in time") {}
};

template<typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 20000)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr failure;
    bool done = false;
    auto wrapper = [&](QCoro::Task<T> t) -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(t));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = wrapper(std::move(task));
    // Checked first because a task that never suspends has already set done, and exec() would then
    // wait out the whole timeout.
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Still false here means the timer quit the loop, not the task.
    if (!done)
        throw TaskTimeout();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

// The same steps as the template, for tasks that yield no value.
inline void runTask(QCoro::Task<> task, int timeoutMs = 20000)
{
    QEventLoop loop;
    std::exception_ptr failure;
    bool done = false;
    auto wrapper = [&](QCoro::Task<> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = wrapper(std::move(task));
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done)
        throw TaskTimeout();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace TestSupport
