#include "test_server.h"

#include "test_server_api.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

namespace TestSupport {

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // record() stores names lowercased, so lowercasing here makes the lookup case-insensitive. A
    // missing header gives an empty array.
    return headers.value(name.toLower());
}

QJsonValue RecordedRequest::json() const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

namespace {

// Qt's HTTP server parses the requests; we answer on the raw socket, which
// lets us answer late, never, or drop the connection.
class Listener : public QAbstractHttpServer
{
public:
    std::function<void(const QHttpServerRequest &, QTcpSocket *)> onRequest;

protected:
    // Every request goes to onRequest. Returning true reports it as handled, so Qt sends no
    // fallback reply of its own.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        onRequest(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    // Any method not listed becomes "UNKNOWN", which a rule filtering on a real verb never
    // matches.
    default: return "UNKNOWN";
    }
}

RecordedRequest record(const QHttpServerRequest &request, bool secure)
{
    RecordedRequest recorded;
    recorded.secure = secure;
    recorded.method = methodName(request.method());
    // rawPath keeps percent-escapes for building redirect locations, while the decoded path is
    // what patterns match. For example, "/a%20b" is stored raw and matched as "/a b".
    recorded.rawPath = request.url().path(QUrl::FullyEncoded);
    recorded.path = QUrl::fromPercentEncoding(recorded.rawPath.toUtf8());
    recorded.query = request.url().query(QUrl::FullyEncoded);
    const auto headers = request.headers();
    for (const auto &[name, value] : headers) {
        // Repeated headers merge under one lowercased name joined by ", ", so "Accept: a" then
        // "accept: b" give "a, b".
        QByteArray &stored = recorded.headers[name.toLower()];
        stored = stored.isEmpty() ? value : stored + ", " + value;
    }
    recorded.body = request.body();
    return recorded;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // Any other code still gets a non-empty reason phrase.
    default: return "Status";
    }
}

// Sends one complete HTTP/1.1 response in a single write. Content-Length always matches the body,
// and the connection is closed afterwards only when the request asked for that.
void writeReply(QTcpSocket *socket, const HttpReply &reply, bool closeAfter)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    bool hasContentType = false;
    for (const auto &[name, value] : reply.headers) {
        hasContentType = hasContentType || name.toLower() == "content-type";
        head += name + ": " + value + "\r\n";
    }
    // A JSON content type is added only when the body is non-empty and no content type was given.
    if (!hasContentType && !reply.body.isEmpty())
        head += "Content-Type: application/json; charset=utf-8\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    socket->write(head + "\r\n" + reply.body);
    if (closeAfter)
        socket->disconnectFromHost();
}

// Sends a Chunked reply's body, piece by piece, and then its last chunk.
// A child of the socket: it ends when the connection does.
class ChunkedSender : public QObject
{
public:
    // Clamps its inputs: a negative total becomes 0 and a chunk size below 1 becomes 1, so
    // writeChunk always makes progress. m_filler is one chunk of 'a' bytes from which every piece
    // is cut.
    ChunkedSender(QTcpSocket *socket, const InjectedReply &reply, bool closeAfter, std::shared_ptr<qint64> sent)
        : QObject(socket)
        , m_socket(socket)
        , m_total(qMax<qint64>(reply.chunkedBytes, 0))
        , m_chunk(qMax(reply.chunkBytes, 1))
        , m_closeAfter(closeAfter)
        , m_sent(std::move(sent))
        , m_filler(qsizetype(m_chunk), 'a')
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        bool hasContentType = false;
        for (const auto &[name, value] : reply.headers) {
            hasContentType = hasContentType || name.toLower() == "content-type";
            head += name + ": " + value + "\r\n";
        }
        // Unlike writeReply, this adds the JSON type even when the body is empty.
        if (!hasContentType)
            head += "Content-Type: application/json; charset=utf-8\r\n";
        head += "Transfer-Encoding: chunked\r\n";
        head += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        socket->write(head + "\r\n");
        // With a delay, one chunk goes out per timer tick, which makes a trickle. Without one,
        // chunks are queued each time the socket drains, keeping roughly maxWaiting bytes unsent.
        if (reply.delayMs > 0) {
            auto *timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] { writeChunk(); });
            timer->start(reply.delayMs);
        } else {
            connect(socket, &QTcpSocket::bytesWritten, this, [this] { fill(); });
            fill();
        }
    }

private:
    // Caps the unsent data, so a large body streams out instead of being buffered whole.
    static constexpr qint64 maxWaiting = 256 * 1024;

    void fill()
    {
        // Writes until the send buffer holds maxWaiting bytes; bytesWritten calls this again as
        // the buffer drains.
        while (!m_done && m_socket->bytesToWrite() < maxWaiting)
            writeChunk();
    }

    void writeChunk()
    {
        if (m_done)
            return;
        // A closed or aborted connection ends the stream, and the sender deletes itself.
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            m_done = true;
            deleteLater();
            return;
        }
        // Example: a 5-byte body with 2-byte chunks goes out as pieces of 2, 2 and 1 bytes.
        const qint64 size = qMin<qint64>(m_chunk, m_total - m_offset);
        if (size > 0) {
            // The same filler every time: a few copies of the body at once
            // would show in the memory a test measures.
            QByteArray piece = m_filler.left(qsizetype(size));
            // The first and last bytes become quotes, so the body parses as a JSON string. In the
            // 5-byte example the pieces are '"a', 'aa' and '"', which gives "aaa" in quotes.
            if (m_offset == 0)
                piece[0] = '"';
            if (m_offset + size == m_total)
                piece[piece.size() - 1] = '"';
            // The chunk size line is hexadecimal, so 300 bytes are announced as "12c".
            m_socket->write(QByteArray::number(size, 16) + "\r\n");
            m_socket->write(piece);
            m_socket->write("\r\n");
            m_offset += size;
            *m_sent += size;
        }
        // A zero total writes no piece and goes straight to the terminating chunk, so the body is
        // empty.
        if (m_offset < m_total)
            return;
        m_done = true;
        m_socket->write("0\r\n\r\n");
        if (m_closeAfter)
            m_socket->disconnectFromHost();
        deleteLater();
    }

    QTcpSocket *m_socket;
    qint64 m_total;
    qint64 m_chunk;
    qint64 m_offset = 0;
    bool m_closeAfter;
    bool m_done = false;
    std::shared_ptr<qint64> m_sent;
    const QByteArray m_filler;
};

} // namespace

class TestServer::Private
{
public:
    // An empty method matches any method. remaining counts the uses left, and a negative count
    // never runs out.
    struct Rule {
        QByteArray method;
        QRegularExpression pattern;
        InjectedReply reply;
        int remaining;
    };

    Private(TestServer *owner, TestServerData &data)
        : q(owner)
        , api(data)
    {
        // The plain listener answers with secure false; startTls installs its own callback that
        // passes true.
        listener.onRequest = [this](const QHttpServerRequest &request, QTcpSocket *socket) {
            answer(request, socket, false);
        };
    }

    // A self-signed certificate for 127.0.0.1, made fresh so no key is kept in the tree.
    bool makeCertificate()
    {
        // The temporary folder and the PEM files in it are removed on return, so only the parsed
        // key and certificate stay in memory.
        QTemporaryDir dir;
        if (!dir.isValid())
            return false;
        const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
        const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", keyPath, "-out", certPath, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        // A missing openssl, a crash, a nonzero exit or a wait longer than 30 s all leave TLS
        // unavailable.
        if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            return false;
        QFile keyFile(keyPath);
        QFile certFile(certPath);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
            return false;
        key = QSslKey(keyFile.readAll(), QSsl::Ec);
        certificate = QSslCertificate(certFile.readAll());
        return !key.isNull() && !certificate.isNull();
    }

    HttpReply redirectToHttps(const RecordedRequest &request) const
    {
        QByteArray location = tlsUrl().toEncoded() + request.rawPath.toUtf8();
        if (!request.query.isEmpty())
            location += '?' + request.query.toUtf8();
        return {plainRedirectStatus, {}, {{"Location", location}}};
    }

    QUrl tlsUrl() const
    {
        // Empty until startTls has bound a port.
        return tlsPort ? QUrl(QStringLiteral("https://127.0.0.1:%1").arg(tlsPort)) : QUrl();
    }

    static QRegularExpression compile(const QString &pattern)
    {
        // The wildcard becomes a fully anchored expression, so a pattern must match the whole
        // decoded path, not just part of it.
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern));
    }

    static bool matches(const QByteArray &method, const QRegularExpression &pattern, const RecordedRequest &request)
    {
        // Only the decoded path is matched; the query takes no part.
        return (method.isEmpty() || method == request.method) && pattern.match(request.path).hasMatch();
    }

    std::optional<InjectedReply> takeRule(const RecordedRequest &request)
    {
        // Rules are tried in the order they were injected, and the first match wins. Example:
        // times 2 starts remaining at 2. The first use lowers it to 1, and the second lowers it to
        // 0 and erases the rule. A negative count is never decremented, so that rule applies every
        // time.
        for (auto it = rules.begin(); it != rules.end(); ++it) {
            if (!matches(it->method, it->pattern, request))
                continue;
            // Copied before the erase below, which invalidates the iterator.
            const InjectedReply reply = it->reply;
            if (it->remaining > 0 && --it->remaining == 0)
                rules.erase(it);
            return reply;
        }
        return std::nullopt;
    }

    void answer(const QHttpServerRequest &request, QTcpSocket *socket, bool secure)
    {
        // Every request is logged and signalled before any fault applies, so even dropped or
        // stalled requests appear in requests().
        const RecordedRequest recorded = record(request, secure);
        log.append(recorded);
        emit q->requestReceived(recorded);

        const bool closeAfter = recorded.header("connection").toLower() == "close";
        // The HTTPS redirect takes precedence over injected rules and the API, and it uses up no
        // rule.
        if (!secure && plainRedirectStatus) {
            writeReply(socket, redirectToHttps(recorded), closeAfter);
            return;
        }
        const std::optional<InjectedReply> injected = takeRule(recorded);
        if (!injected) {
            writeReply(socket, api.handle(recorded), closeAfter);
            return;
        }
        switch (injected->kind) {
        // The connection is reset with no reply at all.
        case InjectedReply::Kind::Drop:
            socket->abort();
            return;
        // The socket stays open and nothing is sent; the client waits until it gives up or goDown
        // aborts the connection.
        case InjectedReply::Kind::NoAnswer:
            return;
        // The API applies the request's effect and then the connection is cut, so the client gets
        // no reply for a change that did happen.
        case InjectedReply::Kind::DropAfterApply:
            api.handle(recorded);
            socket->abort();
            return;
        // The real API reply is produced now but sent only after delayMs.
        case InjectedReply::Kind::Delay:
            sendLater(socket, api.handle(recorded), injected->delayMs, closeAfter);
            return;
        case InjectedReply::Kind::Respond:
            sendLater(socket, {injected->status, injected->body, injected->headers}, injected->delayMs, closeAfter);
            return;
        case InjectedReply::Kind::Chunked:
            // The sender parents itself to the socket, and that ownership alone decides when it is
            // deleted.
            new ChunkedSender(socket, *injected, closeAfter, chunkedSent);
            return;
        }
    }

    // A timer, not a wait: other requests go on being answered meanwhile. The
    // socket is the timer's context, so a connection that is gone by then is
    // simply skipped.
    static void sendLater(QTcpSocket *socket, const HttpReply &reply, int delayMs, bool closeAfter)
    {
        if (delayMs <= 0) {
            writeReply(socket, reply, closeAfter);
            return;
        }
        QPointer<QTcpSocket> guarded(socket);
        // The reply is captured by value, because the caller's reference is gone by the time the
        // timer fires.
        QTimer::singleShot(delayMs, socket, [guarded, reply, closeAfter] {
            if (guarded && guarded->state() == QAbstractSocket::ConnectedState)
                writeReply(guarded, reply, closeAfter);
        });
    }

    TestServer *q;
    Listener listener;
    // Created only by startTls.
    std::unique_ptr<Listener> tlsListener;
    TestServerApi api;
    QList<RecordedRequest> log;
    QList<Rule> rules;
    // The port the plain listener got, which comeUp binds again.
    quint16 port = 0;
    quint16 tlsPort = 0;
    QSslKey key;
    QSslCertificate certificate;
    int plainRedirectStatus = 0;  // 0: the plain listener answers itself
    // Shared with the senders, which live as long as their connections.
    std::shared_ptr<qint64> chunkedSent = std::make_shared<qint64>(0);
};

TestServer::TestServer(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this, data))
{
    // Registered so that RecordedRequest can travel through queued signal connections.
    qRegisterMetaType<TestSupport::RecordedRequest>();
    data.seedFixture();
}

TestServer::TestServer(Behaviour behaviour, QObject *parent)
    : TestServer(parent)
{
    setBehaviour(behaviour);
    // Version2 adds a second fixture on top of the default one and reports server version 2.1.1.
    if (behaviour == Behaviour::Version2) {
        data.seedFixture2();
        setServerVersion(QStringLiteral("2.1.1"));
    }
}

TestServer::~TestServer() = default;

void TestServer::setBehaviour(Behaviour behaviour)
{
    d->api.setBehaviour(behaviour);
}

TestServer::Behaviour TestServer::behaviour() const
{
    return d->api.behaviour();
}

void TestServer::expirePendingTokens()
{
    d->api.expirePendingTokens();
}

void TestServer::setTerms(const QString &language, const QString &markdown)
{
    d->api.setTerms(language, markdown);
}

QList<ServerTerms> TestServer::terms() const
{
    return d->api.terms();
}

bool TestServer::startTls()
{
    // A repeat call reuses the first listener and reports whether it got a port. A failed
    // certificate creates no listener, so a later call tries again.
    if (d->tlsListener)
        return d->tlsPort != 0;
    if (!QSslSocket::supportsSsl() || !d->makeCertificate())
        return false;
    d->tlsListener = std::make_unique<Listener>();
    d->tlsListener->onRequest = [this](const QHttpServerRequest &request, QTcpSocket *socket) {
        d->answer(request, socket, true);
    };
    // Set up before listening, so the connections this listener accepts use TLS.
    d->tlsListener->sslSetup(d->certificate, d->key);
    d->tlsPort = d->tlsListener->listen(QHostAddress::LocalHost, 0);
    return d->tlsPort != 0;
}

QUrl TestServer::httpsUrl() const
{
    return d->tlsUrl();
}

QSslCertificate TestServer::tlsCertificate() const
{
    return d->certificate;
}

void TestServer::redirectPlainToHttps(int status)
{
    // Without a TLS port there is nothing to redirect to, so this turns redirecting off; startTls
    // must come first.
    d->plainRedirectStatus = d->tlsPort ? status : 0;
}

void TestServer::stopRedirectingPlain()
{
    d->plainRedirectStatus = 0;
}

bool TestServer::start(quint16 port)
{
    // Port 0 lets the system choose a free port; a stored 0 means listening failed.
    d->port = d->listener.listen(QHostAddress::LocalHost, port);
    return d->port != 0;
}

void TestServer::goDown()
{
    // Stops accepting and aborts each plain connection found as a child of a listening server. The
    // TLS listener keeps running.
    const QList<QTcpServer *> servers = d->listener.servers();
    for (QTcpServer *server : servers) {
        server->close();
        const QList<QTcpSocket *> sockets = server->findChildren<QTcpSocket *>();
        for (QTcpSocket *socket : sockets)
            socket->abort();
    }
}

bool TestServer::comeUp()
{
    // Binds the port from start() again and reports false if that port can no longer be bound.
    return d->listener.listen(QHostAddress::LocalHost, d->port) == d->port;
}

quint16 TestServer::port() const
{
    return d->port;
}

QUrl TestServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(d->port));
}

QString TestServer::issueToken(const QString &userId)
{
    return d->api.issueToken(userId);
}

void TestServer::revokeTokens()
{
    d->api.revokeTokens();
}

void TestServer::setAccessTokenValid(bool valid)
{
    d->api.setAccessTokenValid(valid);
}

void TestServer::setServerVersion(const QString &version)
{
    d->api.setServerVersion(version);
}

void TestServer::setLatestVersion(const QString &version)
{
    d->api.setLatestVersion(version);
}

void TestServer::setLatestDocument(const QJsonValue &document)
{
    d->api.setLatestDocument(document);
}

QList<RecordedRequest> TestServer::requests() const
{
    return d->log;
}

QList<RecordedRequest> TestServer::requests(const QByteArray &method, const QString &pathPattern) const
{
    // Filters the log with the same method and wildcard rules that injections use.
    const QRegularExpression pattern = Private::compile(pathPattern);
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : std::as_const(d->log)) {
        if (Private::matches(method, pattern, request))
            matching.append(request);
    }
    return matching;
}

void TestServer::clearRequests()
{
    d->log.clear();
}

void TestServer::inject(const QByteArray &method, const QString &pathPattern, const InjectedReply &reply, int times)
{
    // Zero times adds nothing; a negative count keeps the rule until clearInjections.
    if (times != 0)
        d->rules.append({method, Private::compile(pathPattern), reply, times});
}

void TestServer::failNext(const QByteArray &method, const QString &pathPattern, int status, const QByteArray &body,
                          int times)
{
    InjectedReply reply;
    reply.status = status;
    reply.body = body;
    inject(method, pathPattern, reply, times);
}

void TestServer::dropNext(const QByteArray &method, const QString &pathPattern, int times)
{
    InjectedReply reply;
    reply.kind = InjectedReply::Kind::Drop;
    inject(method, pathPattern, reply, times);
}

void TestServer::stallNext(const QByteArray &method, const QString &pathPattern, int times)
{
    InjectedReply reply;
    reply.kind = InjectedReply::Kind::NoAnswer;
    inject(method, pathPattern, reply, times);
}

void TestServer::delayNext(const QByteArray &method, const QString &pathPattern, int delayMs, int times)
{
    InjectedReply reply;
    reply.kind = InjectedReply::Kind::Delay;
    reply.delayMs = delayMs;
    inject(method, pathPattern, reply, times);
}

void TestServer::dropAfterApplyNext(const QByteArray &method, const QString &pathPattern, int times)
{
    InjectedReply reply;
    reply.kind = InjectedReply::Kind::DropAfterApply;
    inject(method, pathPattern, reply, times);
}

void TestServer::chunkedNext(const QByteArray &method, const QString &pathPattern, qint64 bodyBytes, int times)
{
    InjectedReply reply;
    reply.kind = InjectedReply::Kind::Chunked;
    reply.status = 200;
    reply.chunkedBytes = bodyBytes;
    inject(method, pathPattern, reply, times);
}

void TestServer::trickleNext(const QByteArray &method, const QString &pathPattern, int intervalMs, qint64 bodyBytes,
                             int times)
{
    InjectedReply reply;
    reply.kind = InjectedReply::Kind::Chunked;
    reply.status = 200;
    reply.chunkedBytes = bodyBytes;
    // One byte per interval, so a 10-byte body takes ten ticks of intervalMs.
    reply.chunkBytes = 1;
    reply.delayMs = intervalMs;
    inject(method, pathPattern, reply, times);
}

qint64 TestServer::chunkedBytesSent() const
{
    // A running total over all chunked replies, including ones whose connections have ended.
    // clearRequests does not reset it.
    return *d->chunkedSent;
}

void TestServer::redirect(const QByteArray &method, const QString &pathPattern, const QUrl &location, int status,
                          int times)
{
    InjectedReply reply;
    reply.status = status;
    reply.headers = {{"Location", location.toEncoded()}};
    inject(method, pathPattern, reply, times);
}

void TestServer::clearInjections()
{
    d->rules.clear();
}

int TestServer::openConnectionCount() const
{
    // Counts sockets still in the connected state on both listeners, so aborted and closed
    // connections drop out of the count.
    int count = 0;
    QList<QTcpServer *> servers = d->listener.servers();
    if (d->tlsListener)
        servers += d->tlsListener->servers();
    for (const QTcpServer *server : std::as_const(servers)) {
        const QList<QTcpSocket *> sockets = server->findChildren<QTcpSocket *>();
        count += int(std::count_if(sockets.cbegin(), sockets.cend(), [](const QTcpSocket *socket) {
            return socket->state() == QAbstractSocket::ConnectedState;
        }));
    }
    return count;
}

} // namespace TestSupport
