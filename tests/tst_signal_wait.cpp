#include "core/services/signal_wait.h"

#include <QCoroTask>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

class Sender : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void happened(int value);
};

// Records how often and how the waiting coroutine came back.
struct Outcome {
    int resumptions = 0;
    std::optional<bool> signalled;
};

QCoro::Task<> wait(Sender *sender, std::chrono::milliseconds patience, std::shared_ptr<Outcome> outcome)
{
    const bool signalled = co_await SignalWait(sender, &Sender::happened, patience);
    ++outcome->resumptions;
    outcome->signalled = signalled;
}

// A job that may finish inside its start: the wait is made first.
QCoro::Task<> waitForImmediateSignal(Sender *sender, std::shared_ptr<Outcome> outcome)
{
    SignalWait wait(sender, &Sender::happened, 5000ms);
    emit sender->happened(1);
    const bool signalled = co_await std::move(wait);
    ++outcome->resumptions;
    outcome->signalled = signalled;
}

// Lets everything that is still queued run: a late resumption would show up
// (or crash under the address sanitizer) here.
void drainEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

class TestSignalWait : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resumesOnceWithWhatCameFirst_data();
    void resumesOnceWithWhatCameFirst();
    void stalledLoopWithSignalAndTimeoutDue();
    void senderGoneWhileWaiting();
    void senderGoneBeforeWaiting();
    void signalBeforeTheAwaitIsKept();
};

void TestSignalWait::resumesOnceWithWhatCameFirst_data()
{
    QTest::addColumn<int>("patienceMs");
    QTest::addColumn<int>("signalAfterMs"); // -1: never
    QTest::addColumn<bool>("signalled");
    QTest::newRow("signal in time") << 2000 << 0 << true;
    QTest::newRow("no limit") << -1 << 10 << true;
    QTest::newRow("timeout, signal never") << 30 << -1 << false;
    QTest::newRow("timeout, signal later") << 20 << 200 << false;
}

void TestSignalWait::resumesOnceWithWhatCameFirst()
{
    QFETCH(int, patienceMs);
    QFETCH(int, signalAfterMs);
    QFETCH(bool, signalled);
    Sender sender;
    auto outcome = std::make_shared<Outcome>();
    wait(&sender, std::chrono::milliseconds(patienceMs), outcome);
    if (signalAfterMs >= 0)
        QTimer::singleShot(signalAfterMs, &sender, [&sender] { emit sender.happened(1); });
    QTRY_VERIFY(outcome->signalled.has_value());
    QCOMPARE(*outcome->signalled, signalled);
    // A signal after the timeout (or a second one) must not resume it again.
    if (signalAfterMs > patienceMs && patienceMs >= 0)
        QTest::qWait(signalAfterMs + 50);
    emit sender.happened(2);
    drainEvents();
    QCOMPARE(outcome->resumptions, 1);
}

// The process stalls (stopped, swapping) while the signal is already queued
// and the patience runs out: both are due in the same turn of the loop, and
// the frame that waited ends before the other one is delivered.
void TestSignalWait::stalledLoopWithSignalAndTimeoutDue()
{
    for (int round = 0; round < 6; ++round) {
        Sender sender;
        auto outcome = std::make_shared<Outcome>();
        wait(&sender, 20ms, outcome);
        QTimer::singleShot(0, &sender, [&sender] { emit sender.happened(1); });
        QMetaObject::invokeMethod(&sender, [&sender] { emit sender.happened(2); }, Qt::QueuedConnection);
        QThread::msleep(60); // the stall itself, not a wait for a result
        drainEvents();
        QCOMPARE(outcome->resumptions, 1);
        QVERIFY(outcome->signalled.has_value());
    }
}

void TestSignalWait::senderGoneWhileWaiting()
{
    auto sender = std::make_unique<Sender>();
    auto outcome = std::make_shared<Outcome>();
    wait(sender.get(), -1ms, outcome);
    sender.reset();
    QTRY_COMPARE(outcome->resumptions, 1);
    QCOMPARE(*outcome->signalled, false);
}

void TestSignalWait::senderGoneBeforeWaiting()
{
    auto outcome = std::make_shared<Outcome>();
    wait(nullptr, 10ms, outcome);
    QCOMPARE(outcome->resumptions, 1);
    QCOMPARE(*outcome->signalled, false);
}

void TestSignalWait::signalBeforeTheAwaitIsKept()
{
    Sender sender;
    auto outcome = std::make_shared<Outcome>();
    waitForImmediateSignal(&sender, outcome);
    QCOMPARE(outcome->resumptions, 1);
    QCOMPARE(*outcome->signalled, true);
    drainEvents();
    QCOMPARE(outcome->resumptions, 1);
}

QTEST_GUILESS_MAIN(TestSignalWait)
#include "tst_signal_wait.moc"
