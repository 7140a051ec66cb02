#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// When to try something again that failed for want of a network: after
// growing pauses (the first, doubled each time, up to the longest), and at
// once when the system says the network is back, where it can tell.
class RetrySchedule : public QObject
{
    Q_OBJECT

public:
    RetrySchedule(std::chrono::milliseconds first, std::chrono::milliseconds longest, QObject *parent = nullptr);

    void setPauses(std::chrono::milliseconds first, std::chrono::milliseconds longest);

    // Another failure in a row: due() comes after the next, longer pause.
    void failed();
    // Done: nothing more is due, and the next failure starts from the first pause.
    void stop();
    bool isPending() const { return m_pending; }
    int failures() const { return m_failures; }

Q_SIGNALS:
    void due();

private:
    void fire();

    std::chrono::milliseconds m_first;
    std::chrono::milliseconds m_longest;
    int m_failures = 0;
    bool m_pending = false;
    QTimer m_timer;
};
