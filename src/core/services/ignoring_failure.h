#pragma once

#include <QCoroTask>

#include <utility>

// Awaits `task` and drops its failure. For operations whose failure is
// reported elsewhere already (published to the state, or not shown at all)
// and for tasks that nobody awaits:
//
//     ignoringFailure(m_notifier.loadBoardData());
template<typename T>
QCoro::Task<> ignoringFailure(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}
