/*
 * A single-shot timer and, where Qt can load a reachability backend, the network-online signal
 * both lead to fire(), which clears the pending state and emits due(). failed() counts failures
 * and arms the timer, and stop() resets the count.
 */
#include "core/services/retry_schedule.h"

#include <QNetworkInformation>

#include <algorithm>

RetrySchedule::RetrySchedule(std::chrono::milliseconds first, std::chrono::milliseconds longest, QObject *parent)
    : QObject(parent), m_first(first), m_longest(longest)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RetrySchedule::fire);
    // Without such a backend, a retry waits for the timer alone.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    // Only a waiting retry is brought forward; going online with nothing pending
                    // does nothing.
                    if (m_pending && reachability == QNetworkInformation::Reachability::Online)
                        fire();
                });
    }
}

void RetrySchedule::setPauses(std::chrono::milliseconds first, std::chrono::milliseconds longest)
{
    m_first = first;
    m_longest = longest;
}

void RetrySchedule::failed()
{
    auto pause = m_first;
    // Doubling stops once the pause reaches longest. With first 1 s and longest 30 s, the pauses
    // run 1, 2, 4, 8, 16, then 30 s.
    for (int i = 0; i < m_failures && pause < m_longest; ++i)
        pause *= 2;
    ++m_failures;
    m_pending = true;
    m_timer.start(std::min(pause, m_longest));
}

void RetrySchedule::stop()
{
    m_failures = 0;
    m_pending = false;
    m_timer.stop();
}

void RetrySchedule::fire()
{
    // Stopping the timer keeps a reachability-triggered fire from being followed by the timer's
    // own due().
    m_timer.stop();
    m_pending = false;
    Q_EMIT due();
}
