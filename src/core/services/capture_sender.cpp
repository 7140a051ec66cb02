#include "core/services/capture_sender.h"

#include "core/services/capture_outbox.h"
#include "core/services/http_error.h"
#include "core/services/korvel_api.h"

#include <QJsonObject>
#include <QNetworkInformation>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

std::chrono::milliseconds g_firstPause{5000};
std::chrono::milliseconds g_maxPause{10 * 60 * 1000};

// A card created this long before the first try still counts as its card:
// the server's clock may differ a little from ours.
constexpr qint64 clockSlackMs = 2 * 60 * 1000;
constexpr qsizetype maxServerMessage = 300;

// The server's own words for a refusal, as plain bounded text.
QString serverMessage(const HttpError &error)
{
    const QJsonValue body = error.body();
    QString text = body.isObject() ? body.toObject().value("message"_L1).toString() : QString();
    if (text.isEmpty())
        text = error.message();
    return text.simplified().left(maxServerMessage);
}

// Failures after which the request cannot have reached the server.
bool neverArrived(HttpError::Kind kind)
{
    return kind == HttpError::Kind::ConnectionRefused || kind == HttpError::Kind::HostNotFound
        || kind == HttpError::Kind::Tls || kind == HttpError::Kind::Certificate
        || kind == HttpError::Kind::RedirectRefused;
}

} // namespace

CaptureSender::CaptureSender(CaptureOutbox &outbox, KorvelApi &api, Delivery delivery, QObject *parent)
    : QObject(parent), m_outbox(outbox), m_api(api), m_delivery(std::move(delivery))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &CaptureSender::kick);
    // Where the system tells us, a network that comes back is a reason to try at once.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    if (reachability == QNetworkInformation::Reachability::Online)
                        kick();
                });
    }
}

void CaptureSender::setRetryPauses(std::chrono::milliseconds first, std::chrono::milliseconds max)
{
    g_firstPause = first;
    g_maxPause = max;
}

void CaptureSender::setIdentity(const QString &serverUrl, const QString &userId)
{
    m_serverUrl = serverUrl;
    m_userId = userId;
    m_pausedForSignIn = false;
    m_failures = 0;
    kick();
}

void CaptureSender::clearIdentity()
{
    m_serverUrl.reset();
    m_userId.clear();
    m_retry.stop();
}

bool CaptureSender::submit(const Capture &capture)
{
    const bool saved = m_outbox.add(capture);
    kick();
    return saved;
}

void CaptureSender::kick()
{
    m_retry.stop();
    if (m_running) {
        m_again = true;
        return;
    }
    // Catches everything itself: nothing may escape into the event loop.
    run();
}

bool CaptureSender::mine(const Capture &capture) const
{
    return m_serverUrl && capture.serverUrl == *m_serverUrl
        && (capture.userId.isEmpty() || capture.userId == m_userId);
}

std::optional<Capture> CaptureSender::nextToSend() const
{
    if (m_pausedForSignIn || !m_serverUrl)
        return std::nullopt;
    for (const Capture &capture : m_outbox.captures()) {
        if (capture.state != Capture::State::Refused && mine(capture))
            return capture;
    }
    return std::nullopt;
}

QCoro::Task<> CaptureSender::run()
{
    const QPointer<CaptureSender> self(this);
    m_running = true;
    bool stopped = false;
    do {
        m_again = false;
        while (const std::optional<Capture> capture = nextToSend()) {
            Result result = Result::Transient;
            try {
                result = co_await attempt(*capture);
            } catch (...) {
            }
            if (!self)
                co_return;
            if (result == Result::Skipped)
                continue;
            if (result == Result::Delivered || result == Result::Refused) {
                m_failures = 0;
                setOffline(false);
                continue;
            }
            stopped = true;
            if (result == Result::SessionEnded) {
                m_pausedForSignIn = true;
                Q_EMIT sessionEnded();
            } else {
                ++m_failures;
                setOffline(true);
                scheduleRetry();
            }
            break;
        }
    } while (m_again && !stopped);
    m_running = false;
    announceDeferred();
}

void CaptureSender::scheduleRetry()
{
    auto pause = g_firstPause;
    for (int i = 1; i < m_failures && pause < g_maxPause; ++i)
        pause *= 2;
    m_retry.start(std::min(pause, g_maxPause));
}

void CaptureSender::setOffline(bool offline)
{
    if (m_offline == offline)
        return;
    m_offline = offline;
    Q_EMIT offlineChanged(offline);
}

void CaptureSender::announceDeferred()
{
    for (const Capture &capture : m_outbox.captures()) {
        if (capture.state != Capture::State::Refused && !m_told.contains(capture.id)) {
            m_told.insert(capture.id);
            Q_EMIT deferred(capture.id);
        }
    }
}

QCoro::Task<CaptureSender::Result> CaptureSender::attempt(Capture capture)
{
    const QPointer<CaptureSender> self(this);
    const bool unsettled = capture.cardId.isEmpty() && capture.state == Capture::State::Uncertain;
    if (m_userId.isEmpty()) {
        // Signed in without knowing as whom (the user could not be loaded):
        // ask before anyone's capture goes out under this sign-in.
        try {
            const User user = co_await m_api.getCurrentUser();
            if (!self)
                co_return Result::Transient;
            m_userId = user.id;
        } catch (...) {
            if (!self)
                co_return Result::Transient;
            co_return classify(capture, std::current_exception(), false, unsettled);
        }
        if (!mine(capture))
            co_return Result::Skipped;
    }
    if (capture.userId.isEmpty()) {
        capture.userId = m_userId;
        m_outbox.update(capture);
    }
    if (unsettled) {
        std::optional<QString> found;
        try {
            found = co_await findSent(capture);
        } catch (...) {
            if (!self)
                co_return Result::Transient;
            // The search failed: an earlier try may still have made the card.
            co_return classify(capture, std::current_exception(), false, true);
        }
        if (!self)
            co_return Result::Transient;
        if (found)
            capture.cardId = *found;
        capture.state = Capture::State::Waiting; // known now: the server has it, or not
    }

    bool creating = capture.cardId.isEmpty();
    if (creating) {
        // Written down before the request goes out: after a crash or a lost
        // answer from here on, the list is searched before sending again.
        capture.state = Capture::State::Uncertain;
        if (!capture.sentAt)
            capture.sentAt = QDateTime::currentDateTimeUtc();
        m_outbox.update(capture);
    }
    const QString id = capture.id;
    auto onCreated = [self, id, &creating](const QString &cardId) {
        creating = false;
        if (CaptureSender *sender = self.data())
            sender->noteCreated(id, cardId);
    };
    QString cardId;
    try {
        cardId = co_await m_delivery(capture, onCreated);
    } catch (...) {
        if (!self)
            co_return Result::Transient;
        // The stored copy holds the card id if the card was made meanwhile.
        Capture stored = m_outbox.find(id).value_or(capture);
        co_return classify(stored, std::current_exception(), creating, false);
    }
    if (!self)
        co_return Result::Delivered;
    m_claimed.insert(cardId);
    m_outbox.remove(id);
    m_told.insert(id);
    Q_EMIT delivered(id, cardId);
    co_return Result::Delivered;
}

// The server has the card: written down at once, so that nothing sends it again.
void CaptureSender::noteCreated(const QString &captureId, const QString &cardId)
{
    if (std::optional<Capture> stored = m_outbox.find(captureId)) {
        stored->cardId = cardId;
        stored->state = Capture::State::Waiting;
        m_outbox.update(*stored);
    }
    m_claimed.insert(cardId);
}

QCoro::Task<std::optional<QString>> CaptureSender::findSent(Capture capture)
{
    const ListCardsResult answer = co_await m_api.getListCards(capture.listId);
    const QDateTime since = capture.sentAt.value_or(capture.capturedAt).addMSecs(-clockSlackMs);
    for (const Card &card : answer.cards) {
        if (card.name != capture.title || m_claimed.contains(card.id))
            continue;
        if (card.description.value_or(QString()) != capture.description.value_or(QString()))
            continue;
        const QDateTime created =
            card.createdAt ? QDateTime::fromString(*card.createdAt, Qt::ISODateWithMs) : QDateTime();
        if (created.isValid() && created >= since)
            co_return card.id;
    }
    co_return std::nullopt;
}

CaptureSender::Result CaptureSender::classify(Capture &capture, const std::exception_ptr &failure,
                                              bool mayHaveArrived, bool stillUncertain)
{
    Result result = Result::Transient;
    bool arrived = mayHaveArrived;
    capture.reason = Capture::Reason::ServerError;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        if (const std::optional<int> status = error.statusCode()) {
            // The server answered; only a failing server (5xx, 408) may have
            // stored the card before it failed.
            arrived = mayHaveArrived && (*status >= 500 || *status == 408);
            if (*status == 401) {
                capture.reason = Capture::Reason::SessionEnded;
                result = Result::SessionEnded;
            } else if (*status != 408 && *status != 429 && *status >= 400 && *status < 500) {
                capture.reason = *status == 404 ? Capture::Reason::ListGone : Capture::Reason::Refused;
                capture.serverMessage = serverMessage(error);
                result = Result::Refused;
            }
        } else {
            capture.reason = Capture::Reason::Offline;
            if (neverArrived(error.kind()))
                arrived = false;
        }
    } catch (...) {
        // An answer we could not read: the card may well exist.
    }
    if (result == Result::Refused)
        capture.state = Capture::State::Refused;
    else if (!capture.cardId.isEmpty())
        capture.state = Capture::State::Waiting; // the card exists; what follows it is harmless to repeat
    else
        capture.state = (arrived || stillUncertain) ? Capture::State::Uncertain : Capture::State::Waiting;
    m_outbox.update(capture);
    if (result == Result::Refused) {
        m_told.insert(capture.id);
        Q_EMIT refused(capture.id);
    }
    return result;
}
