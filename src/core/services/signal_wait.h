#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <utility>

// Awaits a signal, for at most `patience` (negative: without limit):
//
//     const bool came = co_await SignalWait(sender, &Sender::done, 500ms);
//
// It listens from its construction on, so a signal that may come at once is
// not missed when the wait is made first:
//
//     SignalWait finished(job, &Job::finished, 5s);
//     job->start();
//     if (!co_await std::move(finished)) ...
//
// Yields true when the signal came, false on timeout, when the sender went,
// or when the application's event loop has ended (see below).
//
// Everything that can still reach the waiting coroutine (the signal
// connection, the timer, the queued resumption) is tied to a guard object
// that goes with the awaiter: once the waiting frame is gone, no late signal
// or timer can touch it.
//
// Once the application's event loop has ended (aboutToQuit), nothing would
// ever run a queued resumption: every wait then ends at once, resumed
// directly, so that no coroutine is left suspended at exit.
class SignalWait
{
public:
    template<typename Sender, typename Signal>
    SignalWait(Sender *sender, Signal signal, std::chrono::milliseconds patience)
        : m_state(std::make_unique<State>())
    {
        m_state->sender = sender;
        m_state->patience = patience;
        if (!sender)
            return;
        State *state = m_state.get();
        QObject *guard = state->guard.get();
        QObject::connect(sender, signal, guard, [state](auto &&...) { state->finish(true); });
        QObject::connect(sender, &QObject::destroyed, guard, [state] { state->finish(false); });
        if (QCoreApplication *application = QCoreApplication::instance()) {
            QObject::connect(application, &QCoreApplication::aboutToQuit, guard, [state] { state->endWithLoop(); });
        }
    }

    bool await_ready() const noexcept
    {
        return m_state->done || m_state->sender.isNull() || loopEnded();
    }
    void await_suspend(std::coroutine_handle<> waiting) { m_state->suspend(waiting); }
    bool await_resume() const noexcept { return m_state->signalled; }

private:
    struct State {
        QPointer<QObject> sender;
        std::chrono::milliseconds patience{-1};
        std::unique_ptr<QObject> guard = std::make_unique<QObject>();
        std::coroutine_handle<> waiting;
        bool done = false;
        bool signalled = false;

        void suspend(std::coroutine_handle<> handle)
        {
            waiting = handle;
            if (patience.count() >= 0)
                QTimer::singleShot(patience, guard.get(), [this] { finish(false); });
        }

        void finish(bool cameInTime)
        {
            if (done)
                return;
            done = true;
            signalled = cameInTime;
            if (sender)
                QObject::disconnect(sender, nullptr, guard.get(), nullptr);
            if (!waiting)
                return; // came before the wait began: await_ready sees it
            if (loopEnded()) {
                resume();
                return;
            }
            // Resumed from the event loop, never from inside the signal or
            // the timer; should the waiting frame end first, the guard takes
            // this call with it.
            QMetaObject::invokeMethod(guard.get(), [this] { resume(); }, Qt::QueuedConnection);
        }

        // A resumption still queued when the loop ended would never run.
        void endWithLoop()
        {
            loopEnded() = true;
            if (done)
                resume();
            else
                finish(false);
        }

        // Once only; the frame (and this state with it) may end inside.
        void resume()
        {
            if (waiting)
                std::exchange(waiting, {}).resume();
        }
    };

    static bool &loopEnded()
    {
        static bool ended = false;
        return ended;
    }

    std::unique_ptr<State> m_state;
};
