/*
 * Exercises HttpClient against local servers: a TestServer made fresh for each case, which answers
 * by rules set per method and path and logs every request it gets, and one TLS server with a
 * self-signed certificate made once with the openssl tool. Each case builds a client whose base
 * URL ends in /api, drives a request coroutine to its end with runTask, and checks either the
 * HttpReply or the thrown HttpError by kind, status, message, body and what() text. The cases
 * cover defaults, status and transport failures, the exact bytes sent, resending, redirects across
 * origins, size limits on fixed and chunked bodies, and the overall deadline.
 */
#include "core/services/http_client.h"
#include "core/services/http_error.h"
#include "support/run_task.h"
#include "support/test_server.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;
using TestSupport::InjectedReply;
using TestSupport::TestServer;

// Lets HttpError::Kind be the type of a QTest data column, as noReplyFailures_data needs for its
// kind column.
Q_DECLARE_METATYPE(HttpError::Kind)

namespace {

// Runs the request and returns its HttpError, or nothing when it succeeded
// (or failed otherwise, which the caller's QVERIFY then reports).
std::optional<HttpError> httpErrorOf(QCoro::Task<HttpReply> task)
{
    // runTask drives the coroutine to its end and rethrows whatever it ended with, so a failed
    // request surfaces here as an exception.
    try {
        TestSupport::runTask(std::move(task));
    } catch (const HttpError &error) {
        return error;
    } catch (const std::exception &error) {
        qWarning("unexpected failure: %s", error.what());
    }
    return std::nullopt;
}

// The process's peak resident memory in bytes (Linux's VmHWM), or -1.
qint64 peakResidentBytes()
{
    // Only Linux has this file; elsewhere the open fails and -1 tells the caller that memory
    // cannot be measured.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line reads like "VmHWM:   5120 kB": mid(6) drops the label, trimmed strips the leading
    // blanks and tabs, and the first word, 5120, times 1024 gives 5242880 bytes.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Starts measuring the peak anew from the memory in use now.
bool resetPeakResident()
{
    // On Linux, writing "5" to this file resets the peak resident size to the current resident
    // size; false when the file cannot be opened or the one byte is not written.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    // Listening without a port lets the system pick a free one; closing the socket afterwards
    // leaves a port that, for now, refuses connections.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// A Qt Test case: initTestCase runs once, init and cleanup wrap every test slot, and each _data
// slot supplies the rows its slot of the same name runs once for.
class TestHttpClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void timeLimitsByDefault();
    void successReplies_data();
    void successReplies();
    void statusFailures_data();
    void statusFailures();
    void noReplyFailures_data();
    void noReplyFailures();
    void plainServerIsNoCertificateProblem();
    void sendsMethodPathHeadersAndBody();
    void postOnceIsNeverSentTwice_data();
    void postOnceIsNeverSentTwice();
    void keepsMemberOrderOfBodies();
    void pathIsAppendedAsItStands();
    void redirects_data();
    void redirects();
    void requestOutlivesItsClient();
    void repliesBeyondTheSizeLimit_data();
    void repliesBeyondTheSizeLimit();
    void chunkedReplyWithinTheLimit();
    void chunkedReplyBeyondTheLimitIsStoppedEarly();
    void deadline_data();
    void deadline();

private:
    // Builds a client aimed at server's /api with JSON and bearer-token headers; timeout is the
    // transfer time-out, shortened by the failure cases so that they end quickly.
    std::shared_ptr<HttpClient> clientFor(const TestServer &server,
                                          std::chrono::milliseconds timeout = 30s) const;

    // Made anew by init for each case, so injected rules and the request log never carry over from
    // one case to the next.
    std::unique_ptr<TestServer> m_server;
    // Speaks TLS with a self-signed certificate that no one trusts.
    std::unique_ptr<QSslServer> m_tlsServer;
    // Holds key.pem and cert.pem; a QTemporaryDir removes itself when the test object goes.
    QTemporaryDir m_certificateDir;
};

// Without the openssl tool, or if it fails, this returns early and m_tlsServer stays null, so only
// the "tls" row of noReplyFailures is skipped.
void TestHttpClient::initTestCase()
{
    QProcess openssl;
    openssl.setWorkingDirectory(m_certificateDir.path());
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes", "-keyout", "key.pem", "-out", "cert.pem", "-days", "1", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // Up to 30 s for the key generation.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0)
        return;
    QFile certificate(m_certificateDir.filePath("cert.pem"));
    QFile key(m_certificateDir.filePath("key.pem"));
    QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    // The key was made on the prime256v1 curve, so it must be read as an EC key.
    tls.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
    m_tlsServer = std::make_unique<QSslServer>();
    m_tlsServer->setSslConfiguration(tls);
    // No port is given, so the system picks one; the "tls" row reads it back with serverPort().
    QVERIFY(m_tlsServer->listen(QHostAddress::LocalHost));
}

void TestHttpClient::init()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->start());
}

void TestHttpClient::cleanup()
{
    // A client lets go of its last request from the event loop: that runs
    // before the next case (and before the end), as it would in the program.
    QCoreApplication::sendPostedEvents();
    // Outside a running event loop, objects handed to deleteLater are destroyed only when
    // DeferredDelete events are sent explicitly like this; both flushes come before the server is
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_server.reset();
}

std::shared_ptr<HttpClient> TestHttpClient::clientFor(const TestServer &server,
                                                      std::chrono::milliseconds timeout) const
{
    HttpClient::Options options;
    // Requests name paths like "/thing", so the server always sees them under /api, as in
    // "/api/thing".
    options.baseUrl = QUrl(server.url().toString() + "/api");
    // sendsMethodPathHeadersAndBody and redirects check that these two headers reach the server.
    options.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer t0ken"}};
    options.transferTimeout = timeout;
    return HttpClient::create(options);
}

void TestHttpClient::timeLimitsByDefault()
{
    // Each default is checked both through its accessor and on a client made with default options.
    QCOMPARE(HttpClient::defaultTransferTimeout(), 30s);
    QCOMPARE(HttpClient::create()->options().transferTimeout, 30s);
    QCOMPARE(HttpClient::defaultDeadline(), 2min);
    QCOMPARE(HttpClient::create()->options().deadline, 2min);
    // By default only redirects within the same origin are followed.
    QCOMPARE(HttpClient::create()->options().redirectPolicy, QNetworkRequest::SameOriginRedirectPolicy);
}

void TestHttpClient::successReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("expected");
    QTest::addColumn<bool>("hasBody");

    // In every row, hasBody is false when the expected body is Undefined (204, empty 200) and also
    // for a literal JSON null.
    QTest::newRow("object") << 200 << QByteArray(R"({"item": {"id": "1"}})")
                            << QJsonValue(QJsonObject{{"item", QJsonObject{{"id", "1"}}}}) << true;
    QTest::newRow("created") << 201 << QByteArray("[1, 2]") << QJsonValue(QJsonArray{1, 2}) << true;
    QTest::newRow("no content") << 204 << QByteArray() << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("empty 200") << 200 << QByteArray() << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("json null") << 200 << QByteArray("null") << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("bare string") << 200 << QByteArray(R"("text")") << QJsonValue("text") << true;
    // A body that is not JSON comes back as its text in a string value instead of failing.
    QTest::newRow("not json") << 200 << QByteArray("plain words") << QJsonValue("plain words") << true;
    // An integer this large is expected back as its digits in a string, not as a number.
    QTest::newRow("id beyond 64 bits") << 200 << QByteArray(R"({"item": 18446744073709551615})")
                                       << QJsonValue(QJsonObject{{"item", "18446744073709551615"}}) << true;
}

void TestHttpClient::successReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, expected);
    QFETCH(bool, hasBody);

    InjectedReply reply;
    reply.status = status;
    reply.body = body;
    // The client's "/thing" becomes "/api/thing" on the server, so that is the route answered.
    m_server->inject("GET", "/api/thing", reply);

    const HttpReply result = TestSupport::runTask(clientFor(*m_server)->get("/thing"));
    QCOMPARE(result.statusCode, status);
    QCOMPARE(result.body, expected);
    QCOMPARE(result.hasBody(), hasBody);
}

void TestHttpClient::statusFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QJsonValue>("expectedBody");

    // message is the standard reason phrase for the status, and what() is expected as "HTTP
    // <status>: <message>", e.g. "HTTP 401: Unauthorized".
    QTest::newRow("401 with json") << 401 << QByteArray(R"({"code": "E_UNAUTHORIZED", "message": "no"})")
                                   << "Unauthorized"
                                   << QJsonValue(QJsonObject{{"code", "E_UNAUTHORIZED"}, {"message", "no"}});
    QTest::newRow("404 without body") << 404 << QByteArray() << "Not Found"
                                      << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("500 with html") << 500 << QByteArray("<h1>oops</h1>") << "Internal Server Error"
                                   << QJsonValue("<h1>oops</h1>");
    // A redirect status without a Location header cannot be followed, so it ends as a status
    // failure.
    QTest::newRow("302 not followed without location") << 302 << QByteArray() << "Found"
                                                       << QJsonValue(QJsonValue::Undefined);
    // Any status of 300 or more counts as a failure; 300 expects the generic message "Status", and
    // "{}" still parses to an empty object as the error body.
    QTest::newRow("300 above range") << 300 << QByteArray("{}") << "Status" << QJsonValue(QJsonObject());
}

void TestHttpClient::statusFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(QJsonValue, expectedBody);

    // The next POST to /api/thing gets this status and body.
    m_server->failNext("POST", "/api/thing", status, body);
    const auto error = httpErrorOf(clientFor(*m_server)->post("/thing", QJsonObject{{"a", 1}}));
    QVERIFY(error);
    QCOMPARE(error->kind(), HttpError::Kind::HttpStatus);
    QCOMPARE(error->statusCode(), std::optional<int>(status));
    QCOMPARE(error->message(), message);
    QCOMPARE(error->body(), expectedBody);
    QCOMPARE(QString::fromUtf8(error->what()), QStringLiteral("HTTP %1: %2").arg(status).arg(message));
}

// Failures that come before any HTTP status: the error carries no status code, an undefined body,
// and what() equals the message alone, with no "HTTP" prefix.
void TestHttpClient::noReplyFailures_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<HttpError::Kind>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("connection refused") << "closed port" << HttpError::Kind::ConnectionRefused
                                        << "Connection refused";
    QTest::newRow("dropped connection") << "drop" << HttpError::Kind::ConnectionClosed
                                        << "Connection closed by the server";
    QTest::newRow("silent server") << "stall" << HttpError::Kind::Timeout << "Operation timed out";
    QTest::newRow("slower than the time-out") << "slow" << HttpError::Kind::Timeout << "Operation timed out";
    QTest::newRow("untrusted certificate") << "tls" << HttpError::Kind::Certificate << "Certificate not trusted";

}

void TestHttpClient::noReplyFailures()
{
    QFETCH(QString, scenario);
    QFETCH(HttpError::Kind, kind);
    QFETCH(QString, message);
    if (scenario == "tls" && !m_tlsServer)
        QSKIP("needs the openssl tool to make a self-signed certificate");

    // A 300 ms transfer time-out: the "stall" and "slow" rows must fail on it long before the
    // server would answer.
    auto client = clientFor(*m_server, 300ms);
    if (scenario == "closed port") {
        HttpClient::Options options = client->options();
        // The base URL keeps its host and path but points at a port where nothing listens.
        options.baseUrl.setPort(closedPort());
        client = HttpClient::create(options);
    } else if (scenario == "drop") {
        // Qt sends a request again when a connection breaks before any answer.
        m_server->dropNext("GET", "/api/thing", -1);
    } else if (scenario == "stall") {
        m_server->stallNext("GET", "/api/thing");
    } else if (scenario == "slow") {
        // The answer comes after 3000 ms, ten times the 300 ms time-out.
        m_server->delayNext("GET", "/api/thing", 3000);
    } else if (scenario == "tls") {
        HttpClient::Options options = client->options();
        // Same /api path, but over TLS to the server whose certificate nobody trusts.
        options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:%1/api").arg(m_tlsServer->serverPort()));
        client = HttpClient::create(options);
    }

    const auto error = httpErrorOf(client->get("/thing"));
    QVERIFY(error);
    QCOMPARE(error->kind(), kind);
    QCOMPARE(error->statusCode(), std::nullopt);
    QCOMPARE(error->message(), message);
    QVERIFY(error->body().isUndefined());
    QCOMPARE(QString::fromUtf8(error->what()), message);
}

// A plain HTTP server asked for TLS breaks the handshake: that is no
// question of trust, and is never reported as an untrusted certificate.
void TestHttpClient::plainServerIsNoCertificateProblem()
{
    // Only the scheme changes, so the client speaks TLS to the plain HTTP port of m_server.
    auto client = clientFor(*m_server, 300ms);
    HttpClient::Options options = client->options();
    options.baseUrl.setScheme(QStringLiteral("https"));
    client = HttpClient::create(options);
    const auto error = httpErrorOf(client->get("/thing"));
    QVERIFY(error);
    // Any kind but Certificate passes; the actual kind is printed if it fails.
    QVERIFY2(error->kind() != HttpError::Kind::Certificate, error->what());
    QCOMPARE(error->statusCode(), std::nullopt);
}

void TestHttpClient::sendsMethodPathHeadersAndBody()
{
    // One 200 "{}" answer for any method on /api/echo; all five calls below rely on it.
    m_server->failNext("", "/api/echo", 200, "{}", -1);
    const auto client = clientFor(*m_server);
    TestSupport::runTask(client->get("/echo"));
    TestSupport::runTask(client->post("/echo", QJsonObject{{"a", "b"}}));
    TestSupport::runTask(client->patch("/echo", QJsonObject{{"n", 1}}));
    TestSupport::runTask(client->del("/echo"));
    // A body-less POST sends no body at all.
    TestSupport::runTask(client->post("/echo"));

    const auto log = m_server->requests();
    QCOMPARE(log.size(), 5);
    const QList<QByteArray> methods{"GET", "POST", "PATCH", "DELETE", "POST"};
    // Bodies are compact JSON with no spaces; GET, DELETE and the body-less POST send empty
    // bodies.
    const QList<QByteArray> bodies{"", R"({"a":"b"})", R"({"n":1})", "", ""};
    for (int i = 0; i < log.size(); ++i) {
        QCOMPARE(log[i].method, methods[i]);
        // rawPath is the path as sent, before any decoding.
        QCOMPARE(log[i].rawPath, "/api/echo");
        QCOMPARE(log[i].header("content-type"), "application/json");
        QCOMPARE(log[i].header("authorization"), "Bearer t0ken");
        QCOMPARE(log[i].body, bodies[i]);
    }
}

void TestHttpClient::postOnceIsNeverSentTwice_data()
{
    QTest::addColumn<bool>("once");
    QTest::addColumn<int>("sent");
    // Qt's own second try: shown here so that it is known what postOnce guards against.
    QTest::newRow("post: Qt sends it again") << false << 2;
    QTest::newRow("postOnce: sent once, then the failure") << true << 1;
}

// The server takes the request and the connection breaks before the answer.
void TestHttpClient::postOnceIsNeverSentTwice()
{
    QFETCH(bool, once);
    QFETCH(int, sent);
    // The first POST to /api/echo is read and then its connection is broken before an answer.
    m_server->dropAfterApplyNext("POST", "/api/echo", 1);
    // Later POSTs to /api/echo get 201; with post, Qt's resend lands here and succeeds.
    m_server->failNext("POST", "/api/echo", 201, R"({"ok":true})", -1);
    const auto client = clientFor(*m_server);
    const JsonBody body = JsonBody::object({{"name", "only once"}});

    if (once) {
        const auto error = httpErrorOf(client->postOnce("/echo", body));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::ConnectionClosed);
    } else {
        TestSupport::runTask(client->post("/echo", body));
    }
    // The row's count: 2 for post (the broken try plus Qt's resend), 1 for postOnce.
    QCOMPARE(m_server->requests("POST", "/api/echo").size(), sent);
    // Whichever way, the first request logged carries the whole body.
    QCOMPARE(m_server->requests().first().body, QByteArray(R"({"name":"only once"})"));

    // A body that arrives whole goes through as with post.
    m_server->clearRequests();
    // The drop was used up above, so this postOnce gets the 201 answer.
    const HttpReply reply = TestSupport::runTask(client->postOnce("/echo", body));
    QCOMPARE(reply.statusCode, 201);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().body, QByteArray(R"({"name":"only once"})"));
}

void TestHttpClient::keepsMemberOrderOfBodies()
{
    // JsonBody keeps the order given; a QJsonObject keeps its keys sorted and would send
    // description, name, position, type instead.
    const JsonBody body = JsonBody::object({{"type", "story"},
                                            {"name", "Ünïcode \"quoted\""},
                                            {"position", 65536},
                                            {"description", QJsonValue::Null}});
    m_server->failNext("POST", "/api/echo", 201, "{}");
    TestSupport::runTask(clientFor(*m_server)->post("/echo", body));

    const auto log = m_server->requests();
    QCOMPARE(log.size(), 1);
    // Non-ASCII letters go out as UTF-8, inner quotes escaped, 65536 as an integer with no decimal
    // point, and null as null.
    QCOMPARE(log[0].body,
             QByteArray(R"({"type":"story","name":"Ünïcode \"quoted\"","position":65536,"description":null})"));
    // Parsing the sent bytes back gives the original string.
    QCOMPARE(log[0].json()["name"].toString(), QStringLiteral("Ünïcode \"quoted\""));
}

// The client adds nothing and takes nothing away: callers encode their ids.
void TestHttpClient::pathIsAppendedAsItStands()
{
    // The answers (401: the token is not one the server gave out) do not matter here.
    const auto client = clientFor(*m_server);
    // The results are dropped; only the server's log is checked.
    httpErrorOf(client->get("/cards/a%2Fb/x"));
    httpErrorOf(client->get("/cards/5%3Fx%3D1"));
    httpErrorOf(client->get("/cards/%252F"));

    const auto log = m_server->requests();
    QCOMPARE(log.size(), 3);
    // %2F stays encoded, so the server sees one segment "a%2Fb", not "a/b".
    QCOMPARE(log[0].rawPath, "/api/cards/a%2Fb/x");
    QCOMPARE(log[1].rawPath, "/api/cards/5%3Fx%3D1");
    // An encoded "?" starts no query string.
    QCOMPARE(log[1].query, "");
    // %25 is not decoded, so a path encoded twice reaches the server as written.
    QCOMPARE(log[2].rawPath, "/api/cards/%252F");
}

void TestHttpClient::redirects_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("crossOrigin");

    // No POST here: Qt 6.4 sends a POST twice on a 307 within the same origin.
    QTest::newRow("302 GET, same origin") << 302 << QByteArray("GET") << false;
    QTest::newRow("307 GET, same origin") << 307 << QByteArray("GET") << false;
    // The other server listens on another port, and a different port makes a different origin.
    QTest::newRow("302 GET, other origin") << 302 << QByteArray("GET") << true;
    // A 307 keeps the method and body, so a POST would be resent with its token to the other
    // server.
    QTest::newRow("307 POST, other origin") << 307 << QByteArray("POST") << true;
}

// The access token must never reach a server the user did not name.
void TestHttpClient::redirects()
{
    QFETCH(int, status);
    QFETCH(QByteArray, method);
    QFETCH(bool, crossOrigin);

    TestServer other;
    QVERIFY(other.start());
    // The redirect target is m_server itself, or the other server for cross-origin rows.
    const TestServer &target = crossOrigin ? other : *m_server;
    m_server->redirect(method, "/api/old", QUrl(target.url().toString() + "/api/new"), status);
    // Both servers can answer /api/new, so the test shows which one the client actually reached.
    m_server->failNext("", "/api/new", 200, R"({"item": {}})", -1);
    other.failNext("", "/api/new", 200, R"({"item": {}})", -1);

    const auto client = clientFor(*m_server);
    auto request = method == "GET" ? client->get("/old") : client->post("/old", QJsonObject{{"x", 1}});
    if (!crossOrigin) {
        const HttpReply reply = TestSupport::runTask(std::move(request));
        QCOMPARE(reply.statusCode, 200);
        const auto followed = m_server->requests(method, "/api/new");
        QCOMPARE(followed.size(), 1);
        // Within the same origin the followed request still carries the token.
        QCOMPARE(followed[0].header("authorization"), "Bearer t0ken");
        return;
    }
    const auto error = httpErrorOf(std::move(request));
    QVERIFY(error);
    QCOMPARE(error->kind(), HttpError::Kind::RedirectRefused);
    QCOMPARE(error->statusCode(), std::nullopt);
    // Only the request to /api/old reached m_server, and the other server got nothing, so the
    // token never left the origin.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(other.requests().size(), 0);
}

// Whoever made a request may drop the client (a new sign-in replaces it);
// the request still finishes.
void TestHttpClient::requestOutlivesItsClient()
{
    // The 200 ms delay keeps the request in flight while the client is reset below.
    m_server->delayNext("GET", "/api/bootstrap", 200);
    auto client = clientFor(*m_server);
    auto task = client->get("/bootstrap");
    client.reset();
    const HttpReply reply = TestSupport::runTask(std::move(task));
    QCOMPARE(reply.statusCode, 200);
    // No reply was injected for /api/bootstrap, so this body comes from what the server answers
    // there by itself.
    QCOMPARE(reply.body["item"]["version"].toString(), "2.1.0");
}

void TestHttpClient::repliesBeyondTheSizeLimit_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<bool>("refused");

    // 256 KiB, the limit set on the client below.
    constexpr int limit = 256 * 1024;
    QTest::newRow("success within the limit") << 200 << limit - 10 << false;
    // 4 * limit is 1 MiB, well past the limit.
    QTest::newRow("success beyond the limit") << 200 << 4 * limit << true;
    QTest::newRow("error within the limit") << 500 << limit - 10 << false;
    QTest::newRow("error beyond the limit") << 500 << 4 * limit << true;
}

void TestHttpClient::repliesBeyondTheSizeLimit()
{
    QFETCH(int, status);
    QFETCH(int, bodyBytes);
    QFETCH(bool, refused);
    // The default limit is at least 32 MiB; below it is lowered so that small bodies can pass it.
    QVERIFY(HttpClient::create()->options().maxReplyBytes >= 32 * 1024 * 1024);

    HttpClient::Options options = clientFor(*m_server)->options();
    options.maxReplyBytes = 256 * 1024;
    auto client = HttpClient::create(options);
    InjectedReply reply;
    reply.status = status;
    // A JSON string of bodyBytes bytes in all: two quotes around bodyBytes - 2 letters; within the
    // limit that is 262134 bytes with 262132 letters.
    reply.body = "\"" + QByteArray(bodyBytes - 2, 'a') + "\"";
    m_server->inject("GET", "/api/thing", reply);

    std::optional<HttpError> error;
    try {
        const HttpReply result = TestSupport::runTask(client->get("/thing"));
        QCOMPARE(result.body.toString().size(), bodyBytes - 2);
    } catch (const HttpError &failure) {
        error = failure;
    }
    // An error is expected when the body is refused, and also for every 500 row, which fails on
    // its status even within the limit.
    QCOMPARE(error.has_value(), refused || status != 200);
    if (refused) {
        QCOMPARE(error->kind(), HttpError::Kind::TooLarge);
        // A refused reply keeps none of its body.
        QVERIFY(error->body().isUndefined());
    } else if (error) {
        // An error reply keeps only the beginning of a body this large.
        QCOMPARE(error->kind(), HttpError::Kind::HttpStatus);
        QVERIFY(error->body().isString());
        QVERIFY2(error->body().toString().size() <= 1025, qPrintable(QString::number(error->body().toString().size())));
    }
}

// A body without a Content-Length is read while it comes, in pieces.
void TestHttpClient::chunkedReplyWithinTheLimit()
{
    HttpClient::Options options = clientFor(*m_server)->options();
    options.maxReplyBytes = 1024 * 1024;
    // 1048476 bytes, 100 below the 1 MiB limit.
    constexpr qint64 size = 1024 * 1024 - 100;
    m_server->chunkedNext("GET", "/api/thing", size);
    const HttpReply reply = TestSupport::runTask(HttpClient::create(options)->get("/thing"));
    QCOMPARE(reply.statusCode, 200);
    // bytes holds the raw reply; body holds it parsed, a JSON string of size - 2 letters.
    QCOMPARE(reply.bytes.size(), size);
    QCOMPARE(reply.body.toString(), QString(size - 2, QLatin1Char('a')));
    // Room for the JSON reader to parse it in place.
    QVERIFY(reply.bytes.capacity() - reply.bytes.size() >= 64);
}

// A body that shows its size only while it comes is stopped as soon as it
// passes the limit: neither the client nor Qt ever holds much more of it.
void TestHttpClient::chunkedReplyBeyondTheLimitIsStoppedEarly()
{
    constexpr qint64 limit = 1024 * 1024;
    // 256 MiB offered against a 1 MiB limit.
    constexpr qint64 sent = 256LL * 1024 * 1024;
    // The kernel's socket buffers on both ends take a few MB before the
    // server has to wait; what the client holds on top stays near the limit.
    constexpr qint64 margin = 24LL * 1024 * 1024;
    HttpClient::Options options = clientFor(*m_server)->options();
    options.maxReplyBytes = limit;
    const auto client = HttpClient::create(options);
    // Only /api/thing is chunked; the bootstrap request below takes no part in this rule.
    m_server->chunkedNext("GET", "/api/thing", sent);

    // A first request, so that everything made once (the network manager,
    // its thread) is there before the measuring starts.
    TestSupport::runTask(client->get("/bootstrap"));
    // The peak is reset just before the request, so peakGrowth counts only what this request
    // added.
    const bool measured = resetPeakResident();
    const qint64 before = peakResidentBytes();
    const auto error = httpErrorOf(client->get("/thing"));
    const qint64 peakGrowth = peakResidentBytes() - before;

    QVERIFY(error);
    QCOMPARE(error->kind(), HttpError::Kind::TooLarge);
    // The message states the limit: 1048576 bytes is "1 MB".
    QCOMPARE(error->message(), QStringLiteral("Reply too large (over 1 MB)"));
    QVERIFY(error->body().isUndefined());
    // Bytes the server managed to write; staying under 25 MiB shows the client stopped reading
    // long before the 256 MiB were sent.
    const qint64 served = m_server->chunkedBytesSent();
    QVERIFY2(served < limit + margin, qPrintable(QString::number(served)));
    // Without /proc the memory check is skipped and only the server side is checked.
    if (!measured || before < 0)
        qInfo("peak memory not measurable here; checked what the server got out only");
    else
        QVERIFY2(peakGrowth < limit + margin, qPrintable(QStringLiteral("peak grew by %1 bytes").arg(peakGrowth)));
}

void TestHttpClient::deadline_data()
{
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<bool>("fails");

    // A byte every 100 ms: the transfer time-out (500 ms) never fires.
    QTest::newRow("trickles past the deadline") << 100 << 1024 * 1024 << true;
    // Ten bytes at one per 50 ms arrive in about half a second, under the deadline.
    QTest::newRow("slow but whole within the deadline") << 50 << 10 << false;
}

// A server that sends a byte now and then is given up at the deadline, not
// after the whole trickle.
void TestHttpClient::deadline()
{
    QFETCH(int, intervalMs);
    QFETCH(int, bodyBytes);
    QFETCH(bool, fails);

    // The transfer time-out of 500 ms, with a deadline of 1500 ms on the whole reply.
    auto options = clientFor(*m_server, 500ms)->options();
    options.deadline = 1500ms;
    const auto client = HttpClient::create(options);
    m_server->trickleNext("GET", "/api/thing", intervalMs, bodyBytes);

    QElapsedTimer clock;
    clock.start();
    if (!fails) {
        const HttpReply reply = TestSupport::runTask(client->get("/thing"));
        QCOMPARE(reply.body.toString(), QString(bodyBytes - 2, QLatin1Char('a')));
        // The whole reply, with its JSON string of bodyBytes - 2 letters, arrives before the
        // deadline.
        QVERIFY(clock.elapsed() < 1500);
        return;
    }
    const auto error = httpErrorOf(client->get("/thing"));
    const qint64 elapsed = clock.elapsed();
    QVERIFY(error);
    QCOMPARE(error->kind(), HttpError::Kind::Deadline);
    QCOMPARE(error->statusCode(), std::nullopt);
    // The message writes the 1500 ms deadline as "1.5 s".
    QCOMPARE(error->message(), QStringLiteral("Server answered too slowly (no complete reply within 1.5 s)"));
    QCOMPARE(QString::fromUtf8(error->what()), error->message());
    // At least 1400 ms, so it did not fail early, and under 3000 ms to leave room for timer and
    // scheduling delays.
    QVERIFY2(elapsed >= 1400 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    // The server saw the connection go.
    QTRY_COMPARE(m_server->openConnectionCount(), 0);
}

// Builds main around a QCoreApplication with no GUI and runs every test slot.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
