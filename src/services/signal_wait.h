#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

// Awaits a signal, for at most `patience` (negative: without limit):
//
//     const bool came = co_await SignalWait(sender, &Sender::done, 500ms);
//
// Yields true when the signal came, false on timeout or when the sender went.
//
// Everything that can still reach the waiting coroutine (the signal
// connection, the timer, the queued resumption) is tied to a guard object
// that goes with the awaiter: once the waiting frame is gone, no late signal
// or timer can touch it.
class SignalWait
{
public:
    template<typename Sender, typename Signal>
    SignalWait(Sender *sender, Signal signal, std::chrono::milliseconds patience)
        : m_state(std::make_unique<State>())
    {
        m_state->sender = sender;
        m_state->patience = patience;
        m_state->connect = [signal](QObject *from, QObject *guard, std::function<void()> onSignal) {
            QObject::connect(static_cast<Sender *>(from), signal, guard,
                             [onSignal = std::move(onSignal)](auto &&...) { onSignal(); });
        };
    }

    bool await_ready() const noexcept { return m_state->sender.isNull(); }
    void await_suspend(std::coroutine_handle<> waiting) { m_state->start(waiting); }
    bool await_resume() const noexcept { return m_state->signalled; }

private:
    struct State {
        QPointer<QObject> sender;
        std::chrono::milliseconds patience{-1};
        std::function<void(QObject *, QObject *, std::function<void()>)> connect;
        std::unique_ptr<QObject> guard;
        std::coroutine_handle<> waiting;
        bool done = false;
        bool signalled = false;

        void start(std::coroutine_handle<> handle)
        {
            waiting = handle;
            guard = std::make_unique<QObject>();
            connect(sender, guard.get(), [this] { finish(true); });
            QObject::connect(sender, &QObject::destroyed, guard.get(), [this] { finish(false); });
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
            // Resumed from the event loop, never from inside the signal or
            // the timer; should the waiting frame end first, the guard takes
            // this call with it.
            QMetaObject::invokeMethod(guard.get(), [handle = waiting] { handle.resume(); }, Qt::QueuedConnection);
        }
    };

    std::unique_ptr<State> m_state;
};
