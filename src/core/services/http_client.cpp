#include "core/services/http_client.h"

#include "core/models/json_reader.h"
#include "core/services/http_error.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSslError>
#include <QTimer>

#include <QCoroNetworkReply>

#include <mutex>
#include <utility>

namespace {

std::chrono::milliseconds g_defaultTransferTimeout{30000};
std::chrono::milliseconds g_defaultDeadline{std::chrono::minutes(2)};

// The text of one JSON value of any kind (QJsonDocument writes only objects
// and arrays, so write it as the one element of an array and unwrap it).
QByteArray writeJson(const QJsonValue &value)
{
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

QString standardReasonPhrase(int status)
{
    switch (status) {
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    case 408: return QStringLiteral("Request Timeout");
    case 409: return QStringLiteral("Conflict");
    case 410: return QStringLiteral("Gone");
    case 413: return QStringLiteral("Payload Too Large");
    case 415: return QStringLiteral("Unsupported Media Type");
    case 422: return QStringLiteral("Unprocessable Entity");
    case 429: return QStringLiteral("Too Many Requests");
    case 500: return QStringLiteral("Internal Server Error");
    case 501: return QStringLiteral("Not Implemented");
    case 502: return QStringLiteral("Bad Gateway");
    case 503: return QStringLiteral("Service Unavailable");
    case 504: return QStringLiteral("Gateway Timeout");
    }
    return QStringLiteral("Request failed");
}

// Errors below 100 are failures of the connection itself; the others (proxy,
// content, protocol, server) either come with a status or are the request's
// own fault.
HttpError noReplyError(const QNetworkReply &reply, bool certificateRefused)
{
    using Kind = HttpError::Kind;
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return {Kind::ConnectionRefused, QStringLiteral("Connection refused")};
    case QNetworkReply::HostNotFoundError:
        return {Kind::HostNotFound, QStringLiteral("Host not found")};
    case QNetworkReply::TimeoutError:
    // Our own stops (size, deadline, redirect) are told apart before this;
    // any other abort is Qt's, for the transfer time-out.
    case QNetworkReply::OperationCanceledError:
        return {Kind::Timeout, QStringLiteral("Operation timed out")};
    case QNetworkReply::RemoteHostClosedError:
    // A body sent once could not be sent again after the connection closed.
    case QNetworkReply::ContentReSendError:
        return {Kind::ConnectionClosed, QStringLiteral("Connection closed by the server")};
    case QNetworkReply::SslHandshakeFailedError:
        if (certificateRefused)
            return {Kind::Certificate, QStringLiteral("Certificate not trusted")};
        return {Kind::Tls, QStringLiteral("SSL handshake failed")};
    case QNetworkReply::InsecureRedirectError:
        return {Kind::RedirectRefused, QStringLiteral("Redirect to another origin refused")};
    case QNetworkReply::TooManyRedirectsError:
        return {Kind::RedirectRefused, QStringLiteral("Too many redirects")};
    default:
        break;
    }
    const QString text = reply.errorString();
    return {Kind::Other, text.isEmpty() ? QStringLiteral("Network failure") : text};
}

bool isNetworkLayerError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
}

// A request body that can be read once only. Qt rewinds the body before it
// sends a request again; refusing the rewind turns its silent second send into
// a ContentReSendError. A rewind before anything was read is harmless.
class OnceBody : public QIODevice
{
public:
    explicit OnceBody(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return m_read == 0; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = qMin<qint64>(maxSize, m_bytes.size() - m_read);
        if (count <= 0)
            return m_read >= m_bytes.size() ? -1 : 0;
        memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// Watches one reply while it runs. Takes its body over as it comes, so that
// Qt never holds more than its small read buffer of it, and stops the reply
// (abort, never delete: a deleted reply would never resume the request) as
// soon as it announces or reaches more than the limit, when its deadline
// passes, or when a redirect is refused. Shared with the reply's signal
// handlers.
class Transfer
{
public:
    enum class Stop { None, TooLarge, Deadline, RedirectRefused };

    static std::shared_ptr<Transfer> watch(QNetworkReply *reply, qint64 limit, std::chrono::milliseconds deadline)
    {
        auto transfer = std::make_shared<Transfer>(limit);
        reply->setReadBufferSize(HttpClient::readBufferBytes);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                         [transfer, reply] { transfer->announced(*reply); });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [transfer, reply] { transfer->take(*reply); });
        // Only a certificate check says so; a handshake that fails otherwise
        // (plain HTTP on the port, say) is no question of trust.
        QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                         [transfer](const QList<QSslError> &) { transfer->m_certificateRefused = true; });
        if (deadline.count() > 0) {
            // A child of the reply: gone with it, and silent once it has finished.
            auto *timer = new QTimer(reply);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, reply,
                             [transfer, reply] { transfer->stop(*reply, Stop::Deadline); });
            timer->start(deadline);
        }
        return transfer;
    }

    explicit Transfer(qint64 limit) : m_limit(limit) {}

    // Reads what the reply holds into the body, or stops it when that would
    // take the body past the limit.
    void take(QNetworkReply &reply)
    {
        while (m_stopped == Stop::None) {
            const qint64 available = reply.bytesAvailable();
            if (available <= 0)
                return;
            if (available > m_limit - m_body.size()) {
                stop(reply, Stop::TooLarge);
                return;
            }
            const qsizetype start = m_body.size();
            makeRoom(start + available);
            m_body.resize(start + available);
            const qint64 read = reply.read(m_body.data() + start, available);
            m_body.resize(start + qMax<qint64>(read, 0));
            if (read <= 0)
                return;
        }
    }

    // Stops the reply (once) for `reason`. A reply that has finished is left
    // alone: it was not late, and a body too large stays refused.
    void stop(QNetworkReply &reply, Stop reason)
    {
        if (m_stopped != Stop::None || (reason == Stop::Deadline && reply.isFinished()))
            return;
        m_stopped = reason;
        if (!reply.isFinished())
            reply.abort();
    }

    Stop stopped() const { return m_stopped; }
    bool certificateRefused() const { return m_certificateRefused; }

    // The body as received, with some spare capacity behind it: the reply
    // reader can then parse it where it is instead of copying it first.
    QByteArray takeBody()
    {
        if (m_body.capacity() - m_body.size() < spare)
            m_body.reserve(m_body.size() + spare);
        return std::exchange(m_body, {});
    }

private:
    static constexpr qsizetype spare = 64;

    // A reply that announces more than the limit is refused before its body
    // comes; one that announces its size gets room for it at once.
    void announced(QNetworkReply &reply)
    {
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        const qint64 announcedBytes = length.toLongLong();
        if (announcedBytes > m_limit)
            stop(reply, Stop::TooLarge);
        else if (announcedBytes > m_body.size())
            makeRoom(qsizetype(announcedBytes));
    }

    // Grows the body's capacity to at least `needed` (never above the
    // limit): by doubling, so that a body of unknown size is not copied at
    // every piece, but never to more than the limit would need.
    void makeRoom(qsizetype needed)
    {
        if (needed + spare <= m_body.capacity())
            return;
        const qint64 roomy = qMax<qint64>(needed + spare, 2 * m_body.capacity());
        m_body.reserve(qsizetype(qMin<qint64>(roomy, qMax<qint64>(m_limit, needed) + spare)));
    }

    qint64 m_limit;
    QByteArray m_body;
    Stop m_stopped = Stop::None;
    bool m_certificateRefused = false;
};

// "64 MB", "256 KB": a size limit as the user reads it.
QString sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    if (bytes >= megabyte)
        return QStringLiteral("%1 MB").arg(bytes / megabyte);
    return QStringLiteral("%1 KB").arg(qMax<qint64>(bytes / 1024, 1));
}

// "120 s", "1.5 s".
QString secondsText(std::chrono::milliseconds time)
{
    return QStringLiteral("%1 s").arg(QString::number(double(time.count()) / 1000.0, 'g', 4));
}

// What an error reply's body becomes: decoded when small, otherwise only its
// beginning, as text, so that no error keeps (or shows) megabytes.
QJsonValue errorBody(const QByteArray &bytes)
{
    if (bytes.size() <= HttpClient::maxErrorBodyBytes)
        return HttpClient::decodeBody(bytes);
    constexpr qsizetype kept = 1024;
    return QString::fromUtf8(bytes.left(kept)) + QChar(0x2026);
}

struct DeleteLater {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Holds a client while one of its requests runs and lets it go from the event
// loop: a request often ends inside a signal of its own reply (finished,
// or an abort from a redirect or size check), and a client released there
// would take its network manager, and with it that very reply, along.
class KeepUntilIdle
{
public:
    explicit KeepUntilIdle(std::shared_ptr<const HttpClient> client) : m_client(std::move(client)) {}
    KeepUntilIdle(const KeepUntilIdle &) = delete;
    KeepUntilIdle &operator=(const KeepUntilIdle &) = delete;
    ~KeepUntilIdle()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [client = std::move(m_client)] {}, Qt::QueuedConnection);
    }

private:
    std::shared_ptr<const HttpClient> m_client;
};

} // namespace

JsonBody::JsonBody(const QJsonValue &value)
{
    if (!value.isUndefined())
        m_bytes = writeJson(value);
}

JsonBody JsonBody::object(const QList<Member> &members)
{
    JsonBody body;
    body.m_bytes = "{";
    for (const Member &member : members) {
        if (body.m_bytes.size() > 1)
            body.m_bytes += ',';
        body.m_bytes += writeJson(member.key) + ':' + writeJson(member.value);
    }
    body.m_bytes += '}';
    return body;
}

std::shared_ptr<HttpClient> HttpClient::create()
{
    return create(Options{});
}

std::shared_ptr<HttpClient> HttpClient::create(Options options)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(options)));
}

HttpClient::HttpClient(Options options)
    : m_options(std::move(options))
{
}

HttpClient::~HttpClient() = default;

QCoro::Task<HttpReply> HttpClient::get(QString path)
{
    return send("GET", std::move(path), {});
}

QCoro::Task<HttpReply> HttpClient::post(QString path, JsonBody body)
{
    return send("POST", std::move(path), std::move(body));
}

QCoro::Task<HttpReply> HttpClient::postOnce(QString path, JsonBody body)
{
    return send("POST", std::move(path), std::move(body), true);
}

QCoro::Task<HttpReply> HttpClient::patch(QString path, JsonBody body)
{
    return send("PATCH", std::move(path), std::move(body));
}

QCoro::Task<HttpReply> HttpClient::del(QString path)
{
    return send("DELETE", std::move(path), {});
}

QNetworkRequest HttpClient::buildRequest(const QString &path) const
{
    const QString base = m_options.baseUrl.toString(QUrl::FullyEncoded);
    QNetworkRequest request(QUrl(base + path, QUrl::TolerantMode));
    for (const auto &[name, value] : m_options.headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         m_options.redirectCheck ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                 : m_options.redirectPolicy);
    request.setTransferTimeout(int(m_options.transferTimeout.count()));
    return request;
}

QNetworkReply *HttpClient::start(QNetworkRequest request, const QByteArray &method, const JsonBody &body, bool once)
{
    if (body.isEmpty())
        return manager().sendCustomRequest(request, method);
    if (!once)
        return manager().sendCustomRequest(request, method, body.bytes());
    // Streamed rather than buffered, so that Qt cannot rewind it.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.bytes().size());
    auto *device = new OnceBody(body.bytes(), nullptr);
    QNetworkReply *reply = manager().sendCustomRequest(request, method, device);
    device->setParent(reply);
    return reply;
}

QCoro::Task<HttpReply> HttpClient::send(QByteArray method, QString path, JsonBody body, bool once)
{
    // This client, and with it the network manager that owns the reply, lives
    // until the reply is done with, whatever the owner does meanwhile.
    const KeepUntilIdle keep(shared_from_this());
    const QNetworkRequest request = buildRequest(path);
    const bool decode = m_options.decodeBody;
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(start(request, method, body, once));
    const std::shared_ptr<Transfer> transfer =
        Transfer::watch(reply.get(), m_options.maxReplyBytes, m_options.deadline);
    if (m_options.redirectCheck) {
        QNetworkReply *watched = reply.get();
        // The reply already names the new address when it asks.
        auto from = std::make_shared<QUrl>(request.url());
        QObject::connect(watched, &QNetworkReply::redirected, watched,
                         [watched, check = m_options.redirectCheck, transfer, from](const QUrl &target) {
                             const QUrl to = from->resolved(target);
                             if (check(*from, to)) {
                                 *from = to;
                                 Q_EMIT watched->redirectAllowed();
                             } else {
                                 transfer->stop(*watched, Transfer::Stop::RedirectRefused);
                             }
                         });
    }
    co_await reply.get();
    // Whatever came after the last readyRead.
    transfer->take(*reply);
    switch (transfer->stopped()) {
    case Transfer::Stop::TooLarge:
        throw HttpError(HttpError::Kind::TooLarge,
                        QStringLiteral("Reply too large (over %1)").arg(sizeText(m_options.maxReplyBytes)));
    case Transfer::Stop::Deadline:
        throw HttpError(HttpError::Kind::Deadline,
                        QStringLiteral("Server answered too slowly (no complete reply within %1)")
                            .arg(secondsText(m_options.deadline)));
    case Transfer::Stop::RedirectRefused:
        throw HttpError(HttpError::Kind::RedirectRefused, QStringLiteral("Redirect refused"));
    case Transfer::Stop::None:
        break;
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isNetworkLayerError(reply->error()))
        throw noReplyError(*reply, transfer->certificateRefused());

    const int statusCode = status.toInt();
    QByteArray bytes = transfer->takeBody();
    if (statusCode < 200 || statusCode > 299) {
        constexpr qsizetype maxReason = 100;
        QString reason = QString::fromUtf8(
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray().left(maxReason)).trimmed();
        if (reason.isEmpty()) // HTTP/2 sends no reason phrase
            reason = standardReasonPhrase(statusCode);
        throw HttpError(statusCode, reason, errorBody(bytes));
    }
    HttpReply result;
    result.statusCode = statusCode;
    if (decode)
        result.body = decodeBody(bytes);
    result.bytes = std::move(bytes);
    result.url = reply->url();
    co_return result;
}

// Made with the first request: clients are created at start-up, and the
// network stack (proxy settings, TLS) is not needed before anything is sent.
QNetworkAccessManager &HttpClient::manager()
{
    if (!m_manager) {
        static std::once_flag proxySetUp;
        std::call_once(proxySetUp, [] { QNetworkProxyFactory::setUseSystemConfiguration(true); });
        m_manager = std::make_unique<QNetworkAccessManager>();
    }
    return *m_manager;
}

bool HttpReply::hasBody() const
{
    const QByteArrayView text = QByteArrayView(bytes).trimmed();
    return !text.isEmpty() && text != "null";
}

QJsonValue HttpClient::decodeBody(const QByteArray &bytes)
{
    if (QByteArrayView(bytes).trimmed().isEmpty())
        return QJsonValue::Undefined;
    if (auto value = JsonReader::parse(bytes))
        return *value;
    return QString::fromUtf8(bytes);
}

std::chrono::milliseconds HttpClient::defaultTransferTimeout()
{
    return g_defaultTransferTimeout;
}

void HttpClient::setDefaultTransferTimeout(std::chrono::milliseconds timeout)
{
    g_defaultTransferTimeout = timeout;
}

std::chrono::milliseconds HttpClient::defaultDeadline()
{
    return g_defaultDeadline;
}

void HttpClient::setDefaultDeadline(std::chrono::milliseconds deadline)
{
    g_defaultDeadline = deadline;
}
