// The server client's sign-in road against the test server over real HTTP:
// the terms step, the failures a user must tell apart, an ended session,
// signing out on the server and the server check's redirects.

#include "core/services/api_exception.h"
#include "core/services/http_client.h"
#include "core/services/http_error.h"
#include "core/services/korvel_api.h"
#include "core/services/sign_in_problem.h"
#include "core/services/terms_acceptance_required.h"
#include "support/run_task.h"
#include "support/test_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

#include <memory>
#include <optional>

using namespace std::chrono_literals;
using TestSupport::InjectedReply;
using TestSupport::TestServer;
using Fixture = TestServerFixture;

// Each test function, and each data row, gets a fresh TestServer and a KorvelApi configured
// against it, and cleanup tears both down. Tests script the server by injecting, failing,
// stalling, dropping, trickling or redirecting the next request. They run the client call through
// failureOf and inspect the captured exception, either by its SignInProblem mapping or by
// rethrowing it to check its type. The server's recorded requests then show what the client
// actually sent, above all the authorization header. HttpClient's time limits are process-wide, so
// tests that shorten them rely on cleanup to restore them.
Q_DECLARE_METATYPE(SignInProblem)

namespace {

// Fills only status and body, leaving every other InjectedReply field at its default.
InjectedReply reply(int status, const QByteArray &body)
{
    InjectedReply injected;
    injected.status = status;
    injected.body = body;
    return injected;
}

// The failure of a task, or none when it succeeded.
template<typename Task>
std::exception_ptr failureOf(Task task)
{
    // runTask drives the task to completion and rethrows its failure; catching it here as an
    // exception_ptr lets tests rethrow it later to check its type. The null result on success
    // makes QVERIFY(failure) read as "it failed".
    try {
        TestSupport::runTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Listens on a port the OS picks, then returns that number. The listener closes when probe is
// destroyed at return, so nothing is left listening there for the client to reach. If listen
// fails, serverPort() gives 0.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// A 403 that carries the accept-terms step and a pending token; tests compare that exact token
// string against what the client hands back or sends on.
const QByteArray termsStep = R"({"code":"E_FORBIDDEN","message":"Terms acceptance required",)"
                             R"("step":"accept-terms","pendingToken":"eyJhbGciOi.pending.sig"})";

} // namespace

// QTest runs init before and cleanup after every test function and every data row, so no row sees
// another's server, tokens, handlers or time limits.
class TestSignInApi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void signInFailures_data();
    void signInFailures();
    void noAnswerMeansUnreachable_data();
    void noAnswerMeansUnreachable();
    void tooSlowAnAnswerIsToldApart();
    void acceptTermsSignsIn();
    void staleAcceptanceHasExpired();
    void termsInTheProgramLanguage_data();
    void termsInTheProgramLanguage();
    void termsReplyShapes_data();
    void termsReplyShapes();

    void refusedTokenEndsTheSession();
    void refusalOfAnEarlierTokenIsIgnored();
    void endSessionTellsTheServer();
    void endSessionDoesNotWaitForAServerThatIsDown();

    void serverCheckRedirects_data();
    void serverCheckRedirects();

private:
    // The base URL of this test's server, used both to configure the client and to fill redirect
    // targets.
    QString address() const { return m_server->url().toString(); }

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<KorvelApi> m_api;
};

// configure is given no token, so every test starts signed out. If the server fails to start,
// QVERIFY returns before m_api is created.
void TestSignInApi::init()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->start());
    m_api = std::make_unique<KorvelApi>();
    m_api->configure(address());
}

// The client goes first so nothing it still holds outlives the server. The transfer time-out and
// deadline are static, so restoring them here keeps the shortened limits of one test from leaking
// into the next.
void TestSignInApi::cleanup()
{
    m_api.reset();
    m_server.reset();
    HttpClient::setDefaultTransferTimeout(30s);
    HttpClient::setDefaultDeadline(2min);
}

// Every answer to the sign-in with the problem the user is told about; the
// terms step is no failure but the way on.
void TestSignInApi::signInFailures_data()
{
    // When termsStep is true the row expects a TermsAcceptanceRequired exception, and its problem
    // value is not checked.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("termsStep");
    QTest::addColumn<SignInProblem>("problem");

    QTest::newRow("terms step") << 403 << termsStep << true << SignInProblem::ServerFailed;
    // Without a pendingToken the reply is not treated as the terms step and only maps to
    // ServerFailed.
    QTest::newRow("terms step without pending token")
        << 403 << QByteArray(R"({"code":"E_FORBIDDEN","step":"accept-terms"})") << false
        << SignInProblem::ServerFailed;
    QTest::newRow("single sign-on") << 403 << QByteArray(R"({"code":"E_FORBIDDEN","message":"Use single sign-on"})")
                                    << false << SignInProblem::SingleSignOnRequired;
    QTest::newRow("administrator first")
        << 403 << QByteArray(R"({"code":"E_FORBIDDEN","message":"Admin login required to initialize instance"})")
        << false << SignInProblem::AdminLoginRequired;
    QTest::newRow("other refusal") << 403 << QByteArray(R"({"code":"E_FORBIDDEN","message":"Not today"})") << false
                                   << SignInProblem::ServerFailed;
    QTest::newRow("wrong password") << 401 << QByteArray(R"({"code":"E_UNAUTHORIZED","message":"Invalid credentials"})")
                                    << false << SignInProblem::InvalidCredentials;
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})") << false
                                  << SignInProblem::ServerFailed;
    // A 502 with an HTML body counts as the server being unreachable, whereas the 500 above counts
    // as the server failing.
    QTest::newRow("gateway without server") << 502 << QByteArray("<html>Bad Gateway</html>") << false
                                            << SignInProblem::ServerUnreachable;
    // A 200 whose item holds an empty string yields no token, so the sign-in still fails.
    QTest::newRow("reply without token") << 200 << QByteArray(R"({"item":""})") << false
                                         << SignInProblem::ServerFailed;
}

void TestSignInApi::signInFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, termsStep);
    QFETCH(SignInProblem, problem);

    m_server->inject("POST", "/api/access-tokens", reply(status, body));
    const std::exception_ptr failure = failureOf(m_api->login(Fixture::email, Fixture::password));
    QVERIFY(failure);
    // Rethrowing lets the catch clauses test the exception's type; any other type fails the row.
    if (termsStep) {
        try {
            std::rethrow_exception(failure);
        } catch (const TermsAcceptanceRequired &step) {
            QCOMPARE(step.pendingToken(), "eyJhbGciOi.pending.sig");
            // The pending token is a secret: not in the text form.
            QVERIFY(!QByteArray(step.what()).contains("pending"));
        } catch (...) {
            QFAIL("not the terms step");
        }
    } else {
        QCOMPARE(signInProblem(failure), problem);
    }
    // No token from a failed sign-in: the next request carries none.
    m_server->clearRequests();
    QVERIFY(failureOf(m_api->getCurrentUser()));
    QVERIFY(m_server->requests().constLast().header("authorization").isEmpty());
}

void TestSignInApi::noAnswerMeansUnreachable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("nothing listens") << "closed";
    QTest::newRow("no such host") << "unknown host";
    QTest::newRow("connection dropped") << "drop";
    QTest::newRow("never answers") << "stall";
}

void TestSignInApi::noAnswerMeansUnreachable()
{
    QFETCH(QString, how);
    // The short transfer time-out keeps the stalled row quick. Every branch below reconfigures
    // after it is set.
    HttpClient::setDefaultTransferTimeout(300ms);
    m_api->configure(address()); // a client with the short time-out
    // All four ways of getting no answer, from a closed port, an unresolvable .invalid host, a
    // dropped connection or silence, must map to ServerUnreachable.
    if (how == "closed")
        m_api->configure(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    else if (how == "unknown host")
        m_api->configure(QStringLiteral("http://korvel.invalid"));
    else if (how == "drop")
        m_server->dropNext("POST", "/api/access-tokens", -1);
    else
        m_server->stallNext("POST", "/api/access-tokens", -1);

    const std::exception_ptr failure = failureOf(m_api->login(Fixture::email, Fixture::password));
    QVERIFY(failure);
    QCOMPARE(signInProblem(failure), SignInProblem::ServerUnreachable);
}

// A server that sends its answer a byte now and then never falls silent
// long enough for the transfer time-out: the deadline ends the sign-in, and
// the server check, and the user learns the server is too slow.
void TestSignInApi::tooSlowAnAnswerIsToldApart()
{
    // The deadline of 1s is what the test expects to end the request, so the failure is reported
    // as ServerTooSlow and not as unreachable.
    HttpClient::setDefaultTransferTimeout(300ms);
    HttpClient::setDefaultDeadline(1s);
    m_api->configure(address());
    m_server->trickleNext("POST", "/api/access-tokens", 100);
    const std::exception_ptr failure = failureOf(m_api->login(Fixture::email, Fixture::password));
    QVERIFY(failure);
    QCOMPARE(signInProblem(failure), SignInProblem::ServerTooSlow);

    // checkServer has no SignInProblem mapping to go through, so its failure is checked as a raw
    // HttpError of kind Deadline.
    m_server->trickleNext("GET", "/api/bootstrap", 100);
    const std::exception_ptr checkFailure = failureOf(m_api->checkServer(address()));
    QVERIFY(checkFailure);
    try {
        std::rethrow_exception(checkFailure);
    } catch (const HttpError &error) {
        QCOMPARE(error.kind(), HttpError::Kind::Deadline);
    } catch (...) {
        QFAIL("not an HttpError");
    }
}

void TestSignInApi::acceptTermsSignsIn()
{
    // The first sign-in stops at the terms step. A real token from the server is then injected as
    // the accept-terms reply, so later calls can be authorized with it.
    m_server->inject("POST", "/api/access-tokens", reply(403, termsStep));
    QVERIFY(failureOf(m_api->login(Fixture::email, Fixture::password)));
    const QString token = m_server->issueToken();
    m_server->inject("POST", "/api/access-tokens/accept-terms",
                     reply(200, QJsonDocument(QJsonObject{{"item", token}}).toJson()));

    // acceptTerms returns the token taken from item. The request body must carry exactly
    // pendingToken and signature in this order, and no authorization header, since no session
    // exists yet.
    QCOMPARE(TestSupport::runTask(m_api->acceptTerms("eyJhbGciOi.pending.sig", "f00d")), token);
    const auto accepted = m_server->requests("POST", "/api/access-tokens/accept-terms");
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted[0].body, R"({"pendingToken":"eyJhbGciOi.pending.sig","signature":"f00d"})");
    QVERIFY(accepted[0].header("authorization").isEmpty());
    // Signed in like after a plain sign-in: later calls carry the token.
    QCOMPARE(TestSupport::runTask(m_api->getCurrentUser()).id, Fixture::userMe);
    QCOMPARE(m_server->requests().constLast().header("authorization"), "Bearer " + token.toUtf8());
}

void TestSignInApi::staleAcceptanceHasExpired()
{
    // Here a 401 answers the pending token, not a session token. With the second argument true it
    // maps to PendingSignInExpired, and the refused-token handler must stay silent.
    m_server->inject("POST", "/api/access-tokens/accept-terms",
                     reply(401, R"({"code":"E_UNAUTHORIZED","message":"Invalid pending token"})"));
    bool told = false;
    m_api->setTokenRefusedHandler([&] { told = true; });
    const std::exception_ptr failure = failureOf(m_api->acceptTerms("old", "f00d"));
    QVERIFY(failure);
    QCOMPARE(signInProblem(failure, true), SignInProblem::PendingSignInExpired);
    // No session had begun, so none ended.
    QVERIFY(!told);
}

// The terms come in the program's language where the server offers it, else
// in the server's default; what goes into the address is only a language tag.
void TestSignInApi::termsInTheProgramLanguage_data()
{
    QTest::addColumn<QByteArray>("bootstrap");
    QTest::addColumn<QString>("programLanguage");
    QTest::addColumn<QString>("query");

    // A program language such as "de" is matched to an offered tag like "de-DE". When nothing
    // matches, or the bootstrap fails, the terms are still fetched with an empty query.
    const QByteArray offers = R"({"item":{"version":"2.1.1","termsLanguages":["de-DE","en-US"]}})";
    QTest::newRow("offered") << offers << "de" << "language=de-DE";
    QTest::newRow("English") << offers << "en" << "language=en-US";
    QTest::newRow("not offered") << offers << "fr" << "";
    QTest::newRow("none offered") << QByteArray(R"({"item":{"version":"2.1.1"}})") << "de" << "";
    QTest::newRow("bootstrap fails") << QByteArray() << "de" << "";
    // Entries holding a slash or a query character, or that are not strings, are skipped, so
    // "de-AT" is the one used. The rawPath check below confirms nothing leaked into the path.
    QTest::newRow("not a tag") << QByteArray(R"({"item":{"termsLanguages":["de/../../x","de?a=b",7,"de-AT"]}})")
                               << "de" << "language=de-AT";
}

void TestSignInApi::termsInTheProgramLanguage()
{
    QFETCH(QByteArray, bootstrap);
    QFETCH(QString, programLanguage);
    QFETCH(QString, query);

    // An empty bootstrap column stands for a bootstrap that fails with a 500.
    if (bootstrap.isEmpty())
        m_server->failNext("GET", "/api/bootstrap", 500, "{}");
    else
        m_server->inject("GET", "/api/bootstrap", reply(200, bootstrap));
    // The reply's own language field is not compared; only content and signature are.
    m_server->inject("GET", "/api/terms",
                     reply(200, R"({"item":{"language":"xx","content":"# Terms\n\nBe nice.","signature":"ab12"}})"));

    const SignInTerms terms = TestSupport::runTask(m_api->getTerms(programLanguage));
    QCOMPARE(terms.content, "# Terms\n\nBe nice.");
    QCOMPARE(terms.signature, "ab12");
    const auto asked = m_server->requests("GET", "/api/terms");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].query, query);
    QCOMPARE(asked[0].rawPath, "/api/terms");
}

void TestSignInApi::termsReplyShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    // Each malformed shape must be rejected as an ApiException with the same message, never passed
    // on as terms.
    QTest::newRow("no item") << QByteArray(R"({"content":"x","signature":"ab"})");
    QTest::newRow("no signature") << QByteArray(R"({"item":{"content":"x"}})");
    QTest::newRow("content not text") << QByteArray(R"({"item":{"content":{"a":1},"signature":"ab"}})");
    QTest::newRow("not JSON") << QByteArray("<html>terms</html>");
}

void TestSignInApi::termsReplyShapes()
{
    QFETCH(QByteArray, body);
    m_server->inject("GET", "/api/terms", reply(200, body));
    const std::exception_ptr failure = failureOf(m_api->getTerms("en"));
    QVERIFY(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &error) {
        QCOMPARE(error.message(), "Invalid terms response");
    } catch (...) {
        QFAIL("another failure");
    }
}

// A 401 to the token in use, from any call that carries it, tells the owner
// once per refused call; a refused sign-in is no ended session.
void TestSignInApi::refusedTokenEndsTheSession()
{
    // A wrong password is a 401 on sign-in and must not count as an ended session.
    int told = 0;
    m_api->setTokenRefusedHandler([&] { ++told; });
    QVERIFY(failureOf(m_api->login(Fixture::email, "wrong")));
    QCOMPARE(told, 0);

    // A freshly issued token first succeeds with getProjects. After revokeTokens each refused
    // call, on a read or a write, raises the count by one.
    m_api->configure(address(), m_server->issueToken());
    TestSupport::runTask(m_api->getProjects());
    m_server->revokeTokens();
    QVERIFY(failureOf(m_api->getBoardFull(Fixture::boardWithInbox)));
    QCOMPARE(told, 1);
    QVERIFY(failureOf(m_api->addLabelToCard(Fixture::cardPlain, Fixture::labelBug)));
    QCOMPARE(told, 2);
    // Other failures are not about the session.
    m_api->configure(address(), m_server->issueToken());
    // A 404 and a 403 with the current token leave the count at 2.
    QVERIFY(failureOf(m_api->getBoardFull("404")));
    m_server->failNext("GET", "/api/projects", 403, R"({"code":"E_FORBIDDEN"})");
    QVERIFY(failureOf(m_api->getProjects()));
    QCOMPARE(told, 2);
}

void TestSignInApi::refusalOfAnEarlierTokenIsIgnored()
{
    int told = 0;
    m_api->setTokenRefusedHandler([&] { ++told; });
    // The delayed request leaves with the stale token. The client is reconfigured with a fresh
    // token before the reply comes back, so the 401 belongs to a token no longer in use and is
    // ignored.
    m_api->configure(address(), QStringLiteral("stale"));
    m_server->delayNext("GET", "/api/projects", 300);
    auto pending = m_api->getProjects();
    // Signed in anew meanwhile: the old token's refusal says nothing.
    m_api->configure(address(), m_server->issueToken());
    QVERIFY(failureOf(std::move(pending)));
    QCOMPARE(told, 0);
}

void TestSignInApi::endSessionTellsTheServer()
{
    // endSession sends a DELETE authorized with the current token and then drops the token
    // locally.
    const QString token = m_server->issueToken();
    m_api->configure(address(), token);
    TestSupport::runTask(m_api->endSession());

    const auto ended = m_server->requests("DELETE", "/api/access-tokens/me");
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended[0].header("authorization"), "Bearer " + token.toUtf8());
    // The token is gone on both sides.
    QVERIFY(failureOf(m_api->getProjects()));
    QVERIFY(m_server->requests().constLast().header("authorization").isEmpty());
    // Sending the old token again still fails, and the header shows it was sent, so the server has
    // revoked it too.
    m_api->configure(address(), token);
    QVERIFY(failureOf(m_api->getProjects()));
    QCOMPARE(m_server->requests().constLast().header("authorization"), "Bearer " + token.toUtf8());

    // Without a token there is no session to end.
    m_api->configure(address());
    // Cleared so that a zero count proves endSession without a token sends nothing.
    m_server->clearRequests();
    TestSupport::runTask(m_api->endSession());
    QCOMPARE(m_server->requests().size(), 0);
}

void TestSignInApi::endSessionDoesNotWaitForAServerThatIsDown()
{
    int told = 0;
    m_api->setTokenRefusedHandler([&] { ++told; });
    m_api->configure(address(), m_server->issueToken());
    // The DELETE never gets an answer. endSession must still clear the token at once, which the
    // following unauthorized getProjects shows.
    m_server->stallNext("DELETE", "/api/access-tokens/me", -1);
    auto ending = m_api->endSession();
    // Signed out here at once, before any answer.
    QVERIFY(failureOf(m_api->getProjects()));
    QVERIFY(m_server->requests("GET", "/api/projects").constLast().header("authorization").isEmpty());
    // Given up after its short time limit, without a failure.
    TestSupport::runTask(std::move(ending), 15000);
    QCOMPARE(m_server->requests("DELETE", "/api/access-tokens/me").size(), 1);
    QCOMPARE(told, 0);

    // Against a closed port, ending a session must also complete without throwing.
    m_api->configure(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()), QStringLiteral("t"));
    TestSupport::runTask(m_api->endSession());
}

// The check follows a redirect within its origin; to another host or port
// it is refused and nothing reaches the other server.
void TestSignInApi::serverCheckRedirects_data()
{
    // The placeholders are filled in the test function. "{port}" is the main server's own port, so
    // the last row differs from the same-origin row only by the added user:pw credentials.
    QTest::addColumn<QString>("target"); // where /api/bootstrap redirects to
    QTest::addColumn<bool>("followed");

    QTest::newRow("same origin") << "{server}/v2/api/bootstrap" << true;
    QTest::newRow("another port") << "{other}/api/bootstrap" << false;
    QTest::newRow("another host") << "http://localhost:{otherPort}/api/bootstrap" << false;
    QTest::newRow("credentials added") << "http://user:pw@127.0.0.1:{port}/v2/api/bootstrap" << false;
}

void TestSignInApi::serverCheckRedirects()
{
    QFETCH(QString, target);
    QFETCH(bool, followed);
    // A second live server gives the cross-origin rows a real target. Its empty request log shows
    // the client never followed there.
    TestServer other;
    QVERIFY(other.start());
    target.replace("{server}", address())
        .replace("{other}", other.url().toString())
        .replace("{otherPort}", QString::number(other.port()))
        .replace("{port}", QString::number(m_server->port()));
    m_server->redirect("GET", "/api/bootstrap", QUrl(target));
    m_server->inject("GET", "/v2/api/bootstrap", reply(200, R"({"item":{"version":"2.1.1"}})"), -1);

    const std::exception_ptr failure = failureOf(m_api->checkServer(address()));
    // The check succeeds exactly when the row expects the redirect to be followed.
    QCOMPARE(!failure, followed);
    QCOMPARE(other.requests().size(), 0);
    if (followed) {
        // Run again with a trailing slash, the check must end at the same place. serverUrl is the
        // final location minus /api/bootstrap, which is address() + "/v2".
        const ServerCheck check = TestSupport::runTask(m_api->checkServer(address() + "/"));
        QCOMPARE(check.version, "2.1.1");
        // The server lives where the check ended.
        QCOMPARE(check.serverUrl, address() + "/v2");
    } else {
        try {
            std::rethrow_exception(failure);
        } catch (const HttpError &error) {
            QCOMPARE(error.kind(), HttpError::Kind::RedirectRefused);
        } catch (...) {
            QFAIL("another failure");
        }
    }
}

// Runs the tests under a QCoreApplication. The moc include supplies the meta-object code for the
// Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestSignInApi)
#include "tst_sign_in_api.moc"
