#pragma once

#include "core/services/capture.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class CaptureOutbox;
class KorvelApi;

// Sends the outbox's captures to the server, oldest first, one at a time.
//
// A capture that cannot be delivered now (no network, time-out, 5xx, 429,
// 408, an ended session) stays and is tried again by itself, with growing
// pauses, and at once when the network comes back or the same user signs in
// to the same server again. One the server refuses for good (another 4xx,
// such as a deleted list) stays marked with the reason until the user acts.
//
// At most one card per capture: a capture is marked as possibly sent before
// its create request goes out, and before such a capture is sent again the
// list is searched for the card (same title and description, created since
// the first try, not claimed by another capture). Cards carry no field of
// ours that could serve as a marker without changing what the user wrote, so
// this is the closest match the server allows.
class CaptureSender : public QObject
{
    Q_OBJECT

public:
    // Creates the card unless capture.cardId is set (then calls onCreated with
    // the new id at once after the create), then attaches labels and members.
    // Returns the card id; fails with the request's failure.
    using Delivery = std::function<QCoro::Task<QString>(Capture capture, std::function<void(QString)> onCreated)>;

    CaptureSender(CaptureOutbox &outbox, KorvelApi &api, Delivery delivery, QObject *parent = nullptr);

    // Whose captures may be sent: those taken on this server by this user
    // (or by a user not known at the time). None stops sending.
    void setIdentity(const QString &serverUrl, const QString &userId);
    void clearIdentity();

    // Adds the capture to the outbox (on disk first) and starts sending.
    // False when it could not be written to disk; it is tried all the same.
    bool submit(const Capture &capture);
    // Tries the waiting captures now (network back, the user asked).
    void kick();

    bool isOffline() const { return m_offline; }
    bool isPaused() const { return m_pausedForSignIn; }

    // The pause after the n-th failure in a row: first, doubled each time, up to max.
    static void setRetryPauses(std::chrono::milliseconds first, std::chrono::milliseconds max);

Q_SIGNALS:
    void delivered(const QString &captureId, const QString &cardId);
    // Kept for later (reason Offline, ServerError or SessionEnded).
    void deferred(const QString &captureId);
    void refused(const QString &captureId);
    // The server said the session is over: nothing more is sent until the
    // next sign-in.
    void sessionEnded();
    void offlineChanged(bool offline);

private:
    enum class Result { Delivered, Transient, Refused, SessionEnded, Skipped };

    QCoro::Task<> run();
    QCoro::Task<Result> attempt(Capture capture);
    QCoro::Task<std::optional<QString>> findSent(Capture capture);
    // Records why the capture waits or was refused. mayHaveArrived: the
    // failed request was a create; stillUncertain: an earlier create is unsettled.
    Result classify(Capture &capture, const std::exception_ptr &failure, bool mayHaveArrived, bool stillUncertain);
    void noteCreated(const QString &captureId, const QString &cardId);
    std::optional<Capture> nextToSend() const;
    bool mine(const Capture &capture) const;
    void announceDeferred();
    void setOffline(bool offline);
    void scheduleRetry();

    CaptureOutbox &m_outbox;
    KorvelApi &m_api;
    Delivery m_delivery;
    std::optional<QString> m_serverUrl;
    QString m_userId;
    bool m_running = false;
    bool m_again = false;
    bool m_offline = false;
    bool m_pausedForSignIn = false;
    int m_failures = 0;
    QTimer m_retry;
    // Captures whose fate was told already; others are told "deferred" when
    // sending stops.
    QSet<QString> m_told;
    // Cards this program made for captures: never taken for another one.
    QSet<QString> m_claimed;
};
