#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// A request body in JSON. Built from any JSON value, or as an object whose
// members keep the order given (QJsonObject would sort them by key).
class JsonBody
{
public:
    struct Member {
        QString key;
        QJsonValue value;
    };

    JsonBody() = default; // no body at all
    JsonBody(const QJsonValue &value); // NOLINT(google-explicit-constructor)
    JsonBody(const QJsonObject &value) : JsonBody(QJsonValue(value)) {} // NOLINT
    JsonBody(const QJsonArray &value) : JsonBody(QJsonValue(value)) {} // NOLINT
    static JsonBody object(const QList<Member> &members);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A reply with a status in 200-299.
struct HttpReply
{
    int statusCode = 0;
    // The decoded body (see HttpClient::decodeBody): undefined when the reply
    // had none, a string when it was not JSON. Left undefined by a client
    // whose options turn decoding off.
    QJsonValue body = QJsonValue::Undefined;
    QByteArray bytes; // the body as received
    QUrl url; // where the reply came from, after any redirect

    // False for an empty body and for JSON null.
    bool hasBody() const;
};

// A small JSON-over-HTTP client on QNetworkAccessManager. A reply outside
// 200-299, or no reply, fails the request with an HttpError.
//
// Requests hold on to their client, so a client that its owner replaces or
// drops still finishes what it started. Redirects are followed only within
// the same origin, so headers such as "Authorization" never reach another
// server. TLS certificates are verified as Qt does by default; the system's
// proxy settings apply.
class HttpClient : public std::enable_shared_from_this<HttpClient>
{
public:
    struct Options {
        QUrl baseUrl; // empty: paths are whole URLs
        QList<QPair<QByteArray, QByteArray>> headers;
        // A request that makes no progress for this long fails with
        // HttpError::Kind::Timeout.
        std::chrono::milliseconds transferTimeout = defaultTransferTimeout();
        // A request whose reply has not come whole this long after it was
        // sent is stopped and fails with HttpError::Kind::Deadline, however
        // steadily the bytes come: a server that sends a byte now and then
        // never lets the transfer time-out fire.
        std::chrono::milliseconds deadline = defaultDeadline();
        QNetworkRequest::RedirectPolicy redirectPolicy = QNetworkRequest::SameOriginRedirectPolicy;
        // When set, decides each redirect instead of redirectPolicy: called
        // with the address asked and the one the server points to. A refused
        // redirect fails with HttpError::Kind::RedirectRefused.
        std::function<bool(const QUrl &from, const QUrl &to)> redirectCheck;
        // Fill HttpReply::body. Off for callers that read `bytes` with a
        // reader of their own (large replies decode much faster that way).
        bool decodeBody = true;
        // A reply that announces or reaches more than this many bytes is
        // refused (HttpError::Kind::TooLarge) as soon as it does: the body is
        // read while it comes, and no more than this (and a small read
        // buffer) is ever held. Far above what real boards send (10,000
        // cards are about 8 MB).
        qint64 maxReplyBytes = defaultMaxReplyBytes;
    };
    static constexpr qint64 defaultMaxReplyBytes = 64LL * 1024 * 1024;
    // What Qt may hold of a reply before we take it over; it stops reading
    // from the network while this much waits.
    static constexpr qint64 readBufferBytes = 256 * 1024;
    // An error reply's body is decoded only up to this size; beyond it only
    // its beginning is kept, as text.
    static constexpr qsizetype maxErrorBodyBytes = 64 * 1024;

    static std::shared_ptr<HttpClient> create();
    static std::shared_ptr<HttpClient> create(Options options);
    ~HttpClient();

    const Options &options() const { return m_options; }

    // `path` is appended to the base URL as it stands: callers percent-encode
    // whatever they put into it.
    QCoro::Task<HttpReply> get(QString path);
    QCoro::Task<HttpReply> post(QString path, JsonBody body = {});
    // As post, but the body goes out at most once: Qt would send it again by
    // itself when the connection closes before a reply, and a server that
    // stored it would then have it twice. Fails with Kind::ConnectionClosed
    // instead; whether the server got it is then the caller's question.
    QCoro::Task<HttpReply> postOnce(QString path, JsonBody body);
    QCoro::Task<HttpReply> patch(QString path, JsonBody body = {});
    QCoro::Task<HttpReply> del(QString path);

    // Decodes a reply body: undefined when empty, the JSON value when it is
    // JSON (large integers keep all digits), otherwise the text as a string.
    static QJsonValue decodeBody(const QByteArray &bytes);

    // The transfer time-out of clients made from now on (30 s); tests shorten it.
    static std::chrono::milliseconds defaultTransferTimeout();
    static void setDefaultTransferTimeout(std::chrono::milliseconds timeout);
    // The deadline of clients made from now on (2 minutes); tests shorten it.
    // Two minutes bring the largest replies real servers send (a board of
    // 10,000 cards, about 8 MB) whole down to about 0.6 Mbit/s, and still
    // tell the user within a couple of minutes that a server is too slow
    // to work with. Clients for small documents set a shorter one.
    static std::chrono::milliseconds defaultDeadline();
    static void setDefaultDeadline(std::chrono::milliseconds deadline);

private:
    explicit HttpClient(Options options);
    QCoro::Task<HttpReply> send(QByteArray method, QString path, JsonBody body, bool once = false);
    QNetworkRequest buildRequest(const QString &path) const;
    QNetworkReply *start(QNetworkRequest request, const QByteArray &method, const JsonBody &body, bool once);
    QNetworkAccessManager &manager();

    Options m_options;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};
