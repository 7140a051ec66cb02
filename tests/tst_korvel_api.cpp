/*
 * Tests the Korvel API client against a local test server that records every request, holds
 * editable fixture data and can inject, fail, drop, stall, trickle, delay or redirect replies.
 * Each test function gets a freshly started server and an unconfigured client from init, and
 * cleanup restores the global HttpClient timeouts. Coroutine tasks are driven to completion
 * synchronously by TestSupport::runTask. Assertions then check the returned values, the server's
 * request log and its stored data. Data-driven tests pair a *_data function with the test of the
 * same name, and addOperationRows shares one list of operation names with callOperation.
 */
#include "core/services/api_exception.h"
#include "core/services/http_client.h"
#include "core/services/http_error.h"
#include "core/services/korvel_api.h"
#include "core/services/server_address.h"
#include "support/run_task.h"
#include "support/test_server.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

#include <memory>
#include <optional>

using namespace std::chrono_literals;
using TestSupport::InjectedReply;
using TestSupport::TestServer;
using Fixture = TestServerFixture;

// The enum types must be registered as metatypes so QTest::addColumn and QFETCH can carry them as
// data columns.
Q_DECLARE_METATYPE(HttpError::Kind)
Q_DECLARE_METATYPE(CardType)

namespace {

// Runs the task and returns its failure of type Error, or nothing when it
// succeeded or failed otherwise (reported as a warning).
template<typename Error, typename Task>
std::optional<Error> failureOf(Task task)
{
    // Error is caught before std::exception, so an Error that derives from std::exception is
    // returned rather than logged. Anything not derived from std::exception still propagates and
    // fails the test.
    try {
        TestSupport::runTask(std::move(task));
    } catch (const Error &error) {
        // The caught error is copied into the optional, so Error must be copyable, and its
        // message, status and body stay readable after the handler ends.
        return error;
    } catch (const std::exception &error) {
        // This only warns. The caller's QVERIFY on the empty optional is what fails the test.
        // Callers that ignore the result, such as the token checks after a failed login, only want
        // the request to reach the server.
        qWarning("unexpected failure: %s", error.what());
    }
    // Reached both when the task succeeded and when it failed with some other std::exception.
    // Callers cannot tell these two cases apart.
    return std::nullopt;
}

// Every operation that needs a configured client, by name, on fixture data.
QCoro::Task<> callOperation(KorvelApi &api, QString operation)
{
    // Each name must match an entry of `operations` exactly. An unknown name hits qFatal, which
    // aborts the whole test binary rather than failing one row.
    if (operation == "login")
        co_await api.login(Fixture::email, Fixture::password);
    else if (operation == "getCurrentUser")
        co_await api.getCurrentUser();
    else if (operation == "getProjects")
        co_await api.getProjects();
    else if (operation == "getBoardFull")
        co_await api.getBoardFull(Fixture::boardWithInbox);
    else if (operation == "getListCards")
        co_await api.getListCards(Fixture::listTodo);
    else if (operation == "createCard")
        co_await api.createCard(Fixture::listTodo, "New", CardType::story);
    else if (operation == "updateCard")
        co_await api.updateCard(Fixture::cardPlain, "Renamed");
    else if (operation == "deleteCard")
        co_await api.deleteCard(Fixture::cardPlain);
    else if (operation == "addLabelToCard")
        co_await api.addLabelToCard(Fixture::cardPlain, Fixture::labelBug);
    else if (operation == "removeLabelFromCard")
        co_await api.removeLabelFromCard(Fixture::cardWithLabels, Fixture::labelBug);
    else if (operation == "addUserToCard")
        co_await api.addUserToCard(Fixture::cardPlain, Fixture::userMe);
    else if (operation == "removeUserFromCard")
        co_await api.removeUserFromCard(Fixture::cardWithLabels, Fixture::userMe);
    else
        qFatal("unknown operation");
}

// Holds the same names as the branches of callOperation. Their order is the order of the data rows
// in every test that uses addOperationRows.
const QStringList operations{"login",        "getCurrentUser",  "getProjects",    "getBoardFull",
                             "getListCards", "createCard",      "updateCard",     "deleteCard",
                             "addLabelToCard", "removeLabelFromCard", "addUserToCard",
                             "removeUserFromCard"};

// Adds one "operation" column and one row per name, and each row's tag is the operation name
// itself, so a failure report names the call.
void addOperationRows()
{
    QTest::addColumn<QString>("operation");
    for (const QString &operation : operations)
        QTest::newRow(qPrintable(operation)) << operation;
}

// Builds a reply with only status and body set. Every other field keeps its default, and the
// status defaults to 200, so most callers only pass the body.
InjectedReply rawReply(const QByteArray &body, int status = 200)
{
    InjectedReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    // Listening on LocalHost without a port makes the system pick a free one. When probe is
    // destroyed on return, that port has no listener again, which gives the "connection refused"
    // scenario its address.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The error body the test server sends with its failures, as a JSON object. The tests compare it
// against HttpError::body to show the body is passed on unchanged.
QJsonObject errorBody(const char *code, const char *message)
{
    return {{"code", code}, {"message", message}};
}

} // namespace

// Test class whose private slots QTest runs in declaration order. It owns one server and one
// client, replaced around each test function and each of its data rows by init and cleanup.
class TestKorvelApi : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, and before each data row of a data-driven one.
    void init();
    // Runs after each test function or row, even when it failed.
    void cleanup();

    void singleInstance();
    void configureDropsTrailingSlashes_data();
    void configureDropsTrailingSlashes();
    void addressHelpers_data();
    void addressHelpers();
    void unconfiguredSendsNothing_data();
    void unconfiguredSendsNothing();
    void checkProVersionUsesItsOwnClient();
    void bootstrapShapes_data();
    void bootstrapShapes();

    // Login tests check which token, if any, is attached to later requests.
    void loginStoresToken();
    void loginWithNumberToken();
    void loginInvalidReplies_data();
    void loginInvalidReplies();
    void loginRefused();
    void configureWithoutTokenDropsAuthorization();

    void getCurrentUser();
    void getProjectsFromFixture();
    void getProjectsDropsUnnamedAndNonObjects();
    void getProjectsShapes_data();
    void getProjectsShapes();
    void getBoardFullFromFixture();
    void getBoardFullFirstInboxWins();
    // repliesOfA2xServer replaces m_server with a differently behaving one.
    void repliesOfA2xServer();
    void boardCardsKeyDecides_data();
    void boardCardsKeyDecides();
    void getBoardFullKeepsNumberIds();
    void getBoardFullShapes_data();
    void getBoardFullShapes();
    void oneBadRecordSpoilsNothingElse_data();
    void oneBadRecordSpoilsNothingElse();
    void getListCards();
    void getListCardsShapes_data();
    void getListCardsShapes();

    void createCardBody_data();
    void createCardBody();
    void updateCardDescription_data();
    void updateCardDescription();
    void singleObjectShapes_data();
    void singleObjectShapes();
    void deleteCardIgnoresReply();
    void labelsAndMembers();

    // These tests take requests that get no usable reply and check how each failure is reported.
    void httpFailuresPassThrough_data();
    void httpFailuresPassThrough();
    void noReplyFailures_data();
    void noReplyFailures();

    // These tests take ids that could change the request path if they were not encoded.
    void idsStayOneSegment_data();
    void idsStayOneSegment();
    void dotIdsAreRefused_data();
    void dotIdsAreRefused();
    void redirectToOtherOriginKeepsToken();
    void requestFinishesOnItsOwnClient();

private:
    // The server's base URL without a trailing slash. configureDropsTrailingSlashes expects
    // serverUrl() to equal it after appending slashes.
    QString apiUrl() const { return m_server->url().toString(); }
    // Configured with a token the server accepts.
    void signIn() { m_api->configure(apiUrl(), m_server->issueToken()); }

    // Started fresh in init. Tests reach into its data to seed or check state and read requests()
    // for the log of what the client sent.
    std::unique_ptr<TestServer> m_server;
    // The client under test, constructed unconfigured in init. Tests that need the shared instance
    // use korvelApi() instead.
    std::unique_ptr<KorvelApi> m_api;
};

void TestKorvelApi::init()
{
    // Each test gets its own server, so injected replies and changed fixture data never leak from
    // one test into the next.
    m_server = std::make_unique<TestServer>();
    // If the server cannot start, QVERIFY fails here and the test function body is not run.
    QVERIFY(m_server->start());
    m_api = std::make_unique<KorvelApi>();
}

void TestKorvelApi::cleanup()
{
    // The client is destroyed before the server it talks to.
    m_api.reset();
    m_server.reset();
    // These defaults are global. noReplyFailures lowers them to keep its runs short, so they are
    // reset here after every test to keep later tests from timing out early.
    HttpClient::setDefaultTransferTimeout(30s);
    HttpClient::setDefaultDeadline(2min);
}

void TestKorvelApi::singleInstance()
{
    // Both calls return the same object, and in this test binary it has never been configured.
    QCOMPARE(&korvelApi(), &korvelApi());
    // Unconfigured means the server URL is empty.
    QCOMPARE(korvelApi().serverUrl(), QString());
    // An unconfigured call fails with ApiException without needing any server at all.
    const auto error = failureOf<ApiException>(korvelApi().getProjects());
    QVERIFY(error);
    QCOMPARE(error->message(), "API not configured");
}

void TestKorvelApi::configureDropsTrailingSlashes_data()
{
    // Each row appends this many slashes to the server URL before calling configure.
    QTest::addColumn<QString>("suffix");
    QTest::newRow("none") << "";
    QTest::newRow("one") << "/";
    QTest::newRow("three") << "///";
}

void TestKorvelApi::configureDropsTrailingSlashes()
{
    QFETCH(QString, suffix);

    // For example, with the "three" row the URL ends in "///". configure must trim it back to
    // apiUrl(), or the request path below would start with "//" instead of "/api/projects".
    m_api->configure(apiUrl() + suffix, m_server->issueToken());
    QCOMPARE(m_api->serverUrl(), apiUrl());
    TestSupport::runTask(m_api->getProjects());
    const auto log = m_server->requests();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].rawPath, "/api/projects");
    // The Host header must carry the server's host and port exactly as the URL's authority, with
    // nothing left over from the suffix.
    QCOMPARE(log[0].header("host"), m_server->url().authority().toUtf8());
}

void TestKorvelApi::unconfiguredSendsNothing_data()
{
    addOperationRows();
}

void TestKorvelApi::unconfiguredSendsNothing()
{
    QFETCH(QString, operation);

    // No configure call is made, so every operation must fail before it touches the network.
    const auto error = failureOf<ApiException>(callOperation(*m_api, operation));
    QVERIFY(error);
    QCOMPARE(error->message(), "API not configured");
    // what() prefixes the message with "Exception: ", while message() returns the bare text.
    QCOMPARE(QString::fromUtf8(error->what()), "Exception: API not configured");
    // An empty request log proves that nothing was sent for any of the operations.
    QCOMPARE(m_server->requests().size(), 0);
}

// The login screen checks a server before anything is configured.
void TestKorvelApi::checkProVersionUsesItsOwnClient()
{
    // The server reports this string as its version in its bootstrap reply.
    m_server->setServerVersion("2.3.1");
    // checkProVersion takes its own server URL, here with two trailing slashes, and works before
    // any configure call.
    QCOMPARE(TestSupport::runTask(m_api->checkProVersion(apiUrl() + "//")), "2.3.1");

    // The configured token must not leak into the separate bootstrap requests checked below.
    m_api->configure(apiUrl(), QStringLiteral("secret-token"));
    // bootstrap also takes its own URL and returns a result whose version field holds the server's
    // version string.
    QCOMPARE(TestSupport::runTask(m_api->bootstrap(apiUrl())).version, "2.3.1");

    const auto log = m_server->requests();
    QCOMPARE(log.size(), 2);
    // Both bootstrap requests are bare GETs: no Authorization and no Content-Type header, even
    // though a token is now configured.
    for (const auto &request : log) {
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.rawPath, "/api/bootstrap");
        QVERIFY(request.header("authorization").isEmpty());
        QVERIFY(request.header("content-type").isEmpty());
    }
    QCOMPARE(m_api->serverUrl(), apiUrl()); // the configured client is untouched
}

void TestKorvelApi::bootstrapShapes_data()
{
    // The raw bytes served as the bootstrap reply.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure"); // "shape", "type" or "" for success

    // An empty body is treated as a bad shape here, reported as ApiException. getBoardFull reports
    // an empty body as a JsonTypeError instead.
    QTest::newRow("no body") << QByteArray() << "shape";
    QTest::newRow("item missing") << QByteArray("{}") << "shape";
    QTest::newRow("item is a string") << QByteArray(R"({"item": "2.1"})") << "shape";
    QTest::newRow("body is an array") << QByteArray("[]") << "type";
    QTest::newRow("body is not json") << QByteArray("<html>") << "type";
    // An item object without version data is accepted, and checkProVersion then returns an empty
    // string.
    QTest::newRow("empty item") << QByteArray(R"({"item": {}})") << "";
}

void TestKorvelApi::bootstrapShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);

    // The injected reply replaces the server's normal bootstrap answer. checkProVersion is called
    // without configure because it does not need a configured client.
    m_server->inject("GET", "/api/bootstrap", rawReply(body));
    if (failure == "shape") {
        const auto error = failureOf<ApiException>(m_api->checkProVersion(apiUrl()));
        QVERIFY(error);
        QCOMPARE(error->message(), "Invalid bootstrap response");
    } else if (failure == "type") {
        QVERIFY(failureOf<JsonTypeError>(m_api->checkProVersion(apiUrl())));
    } else {
        QCOMPARE(TestSupport::runTask(m_api->checkProVersion(apiUrl())), QString());
    }
}

void TestKorvelApi::loginStoresToken()
{
    // Configured without a token, so the login request itself must carry no Authorization header.
    m_api->configure(apiUrl());
    // Logs in with the fixture username rather than the email. The server field is
    // emailOrUsername, so either one is accepted.
    const QString token = TestSupport::runTask(m_api->login(Fixture::username, Fixture::password));
    QVERIFY(!token.isEmpty());
    const User me = TestSupport::runTask(m_api->getCurrentUser());
    QCOMPARE(me.id, Fixture::userMe);

    const auto log = m_server->requests();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].method, "POST");
    QCOMPARE(log[0].rawPath, "/api/access-tokens");
    // The body is compact JSON with the keys in this order. The test compares bytes, so any change
    // in key order or spacing fails here.
    QCOMPARE(log[0].body, QByteArray(R"({"emailOrUsername":"alice","password":"secret"})"));
    QCOMPARE(log[0].header("content-type"), "application/json");
    QVERIFY(log[0].header("authorization").isEmpty());
    // The token returned by login is stored and sent as a Bearer header on the next request, with
    // no second configure call.
    QCOMPARE(log[1].header("authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(log[1].header("content-type"), "application/json");
}

void TestKorvelApi::loginWithNumberToken()
{
    m_api->configure(apiUrl());
    // The token arrives as a JSON number with more digits than a double can hold exactly.
    m_server->inject("POST", "/api/access-tokens", rawReply(R"({"item": 1357158568008091269})"));
    // The token keeps every digit, as text, instead of being rounded through a double.
    QCOMPARE(TestSupport::runTask(m_api->login("a", "b")), "1357158568008091269");

    // The server rejects this made-up token. Only the header of the request that was sent matters
    // here.
    failureOf<HttpError>(m_api->getProjects()); // the server does not know this token
    QCOMPARE(m_server->requests().last().header("authorization"), "Bearer 1357158568008091269");
}

void TestKorvelApi::loginInvalidReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    // true when the body is not a JSON object at all, which is reported as a JsonTypeError instead
    // of an ApiException.
    QTest::addColumn<bool>("typeError");

    // An empty, null or missing item is reported as "Invalid login response", and so are a missing
    // body and a JSON null body.
    QTest::newRow("empty item") << QByteArray(R"({"item": ""})") << false;
    QTest::newRow("null item") << QByteArray(R"({"item": null})") << false;
    QTest::newRow("no item") << QByteArray(R"({"token": "x"})") << false;
    QTest::newRow("no body") << QByteArray() << false;
    QTest::newRow("null body") << QByteArray("null") << false;
    QTest::newRow("array body") << QByteArray(R"(["token"])") << true;
    QTest::newRow("text body") << QByteArray("token") << true;
}

void TestKorvelApi::loginInvalidReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, typeError);

    // The old token is configured first so the test can show that a failed login leaves it in
    // place.
    m_api->configure(apiUrl(), QStringLiteral("old-token"));
    m_server->inject("POST", "/api/access-tokens", rawReply(body));
    if (typeError) {
        QVERIFY(failureOf<JsonTypeError>(m_api->login("a", "b")));
    } else {
        const auto error = failureOf<ApiException>(m_api->login("a", "b"));
        QVERIFY(error);
        QCOMPARE(QString::fromUtf8(error->what()), "Exception: Invalid login response");
    }

    failureOf<HttpError>(m_api->getProjects());
    // The request after the failed login still carries the old token. A rejected reply never
    // clears or replaces it.
    QCOMPARE(m_server->requests().last().header("authorization"), "Bearer old-token");
}

void TestKorvelApi::loginRefused()
{
    m_api->configure(apiUrl(), QStringLiteral("old-token"));
    // Wrong credentials come back from the server as HTTP 401, surfaced as an HttpError and not as
    // an ApiException.
    const auto error = failureOf<HttpError>(m_api->login(Fixture::email, "wrong"));
    QVERIFY(error);
    QCOMPARE(error->statusCode(), 401);
    // The server's JSON error body is passed on whole.
    QCOMPARE(error->body(), QJsonValue(errorBody("E_UNAUTHORIZED", "Invalid credentials")));

    failureOf<HttpError>(m_api->getProjects());
    // A refused login keeps the previous token, just like a malformed reply does.
    QCOMPARE(m_server->requests().last().header("authorization"), "Bearer old-token");
}

void TestKorvelApi::configureWithoutTokenDropsAuthorization()
{
    m_api->configure(apiUrl());
    TestSupport::runTask(m_api->login(Fixture::email, Fixture::password));
    // A second configure without a token drops the token that login stored, so configure replaces
    // the whole setup instead of merging with it.
    m_api->configure(apiUrl());

    const auto error = failureOf<HttpError>(m_api->getProjects());
    QVERIFY(error);
    QCOMPARE(error->statusCode(), 401);
    const auto request = m_server->requests().last();
    // The header is absent, not merely empty, while Content-Type is still sent.
    QVERIFY(!request.headers.contains("authorization"));
    QCOMPARE(request.header("content-type"), "application/json");
}

void TestKorvelApi::getCurrentUser()
{
    signIn();
    const User me = TestSupport::runTask(m_api->getCurrentUser());
    QCOMPARE(me.id, Fixture::userMe);
    // The name and avatar come from the server's fixture user.
    QCOMPARE(me.name, "Alice Example");
    QVERIFY(me.avatar);
    // avatar and its cover180 are optional, and both are present for this user.
    QVERIFY(me.avatar->cover180);
    QCOMPARE(m_server->requests().last().rawPath, "/api/users/me");
}

void TestKorvelApi::getProjectsFromFixture()
{
    signIn();
    const ProjectsResult result = TestSupport::runTask(m_api->getProjects());

    // Projects, boards and memberships come from one reply, in the server's order.
    QCOMPARE(result.projects.size(), 2);
    QCOMPARE(result.projects[0].id, Fixture::projectMain);
    QCOMPARE(result.projects[0].name, "Product");
    QCOMPARE(result.projects[1].id, Fixture::projectOther);
    QCOMPARE(result.boards.size(), 4);
    QCOMPARE(result.boards[0].id, Fixture::boardWithInbox);
    QCOMPARE(result.boards[0].projectId, Fixture::projectMain);
    QCOMPARE(result.boards[0].defaultCardType, CardType::story);
    QCOMPARE(result.memberships.size(), 4);
    QCOMPARE(result.memberships[0].boardId, Fixture::boardWithInbox);
    QCOMPARE(result.memberships[0].role, BoardRole::editor);
    QCOMPARE(result.memberships[0].canCreateCards, true);
    // A membership without the flag yields nullopt instead of false, so "not sent" stays distinct
    // from "not allowed".
    QCOMPARE(result.memberships[1].canCreateCards, std::nullopt);
}

void TestKorvelApi::getProjectsDropsUnnamedAndNonObjects()
{
    signIn();
    // Of six entries: id 1 has an empty name, "bare" is not an object, id 3 has no name and id 4
    // has a null name, so all four are dropped. Ids 2 and 5 are kept.
    m_server->inject("GET", "/api/projects",
                     rawReply(R"({"items": [{"id": 1, "name": ""}, {"id": 2, "name": "Kept"}, "bare",
                                            {"id": 3}, {"id": 4, "name": null}, {"id": 5, "name": 0}]})"));
    const ProjectsResult result = TestSupport::runTask(m_api->getProjects());
    QCOMPARE(result.projects.size(), 2);
    QCOMPARE(result.projects[0].id, "2");
    QCOMPARE(result.projects[0].name, "Kept");
    // A numeric name such as 0 is kept and turned into the text "0". Likewise the numeric id 2
    // above becomes "2".
    QCOMPARE(result.projects[1].name, "0");
    // With no "included" key, boards and memberships are simply empty rather than an error.
    QVERIFY(result.boards.isEmpty());
    QVERIFY(result.memberships.isEmpty());
}

void TestKorvelApi::getProjectsShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    // "empty" expects ApiException "Empty response from server", and "type" expects a
    // JsonTypeError.
    QTest::addColumn<QString>("failure"); // "empty", "type" or "" for success

    QTest::newRow("no body") << QByteArray() << "empty";
    // A JSON null body counts as empty, just like no body at all.
    QTest::newRow("null body") << QByteArray("null") << "empty";
    QTest::newRow("array body") << QByteArray("[]") << "type";
    QTest::newRow("items is an object") << QByteArray(R"({"items": {}})") << "type";
    QTest::newRow("included is an array") << QByteArray(R"({"items": [], "included": []})") << "type";
    QTest::newRow("boards is a string") << QByteArray(R"({"included": {"boards": "x"}})") << "type";
    // A membership flag must be a boolean. A string is a type error, not a silent false.
    QTest::newRow("flag is a string")
        << QByteArray(R"({"included": {"boardMemberships": [{"canUseInbox": "yes"}]}})") << "type";
    // Null collections and an object without keys are accepted as an empty result.
    QTest::newRow("null collections") << QByteArray(R"({"items": null, "included": null})") << "";
    QTest::newRow("empty object") << QByteArray("{}") << "";
}

void TestKorvelApi::getProjectsShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);

    signIn();
    m_server->inject("GET", "/api/projects", rawReply(body));
    if (failure == "empty") {
        const auto error = failureOf<ApiException>(m_api->getProjects());
        QVERIFY(error);
        QCOMPARE(error->message(), "Empty response from server");
    } else if (failure == "type") {
        QVERIFY(failureOf<JsonTypeError>(m_api->getProjects()));
    } else {
        const ProjectsResult result = TestSupport::runTask(m_api->getProjects());
        QVERIFY(result.projects.isEmpty() && result.boards.isEmpty() && result.memberships.isEmpty());
    }
}

void TestKorvelApi::getBoardFullFromFixture()
{
    signIn();
    const BoardData data = TestSupport::runTask(m_api->getBoardFull(Fixture::boardWithInbox));
    // The board id is sent as the last path segment.
    QCOMPARE(m_server->requests().last().rawPath, "/api/boards/" + Fixture::boardWithInbox);

    QCOMPARE(data.board.id, Fixture::boardWithInbox);
    QCOMPARE(data.board.name, "Roadmap");
    QCOMPARE(data.lists.size(), 6);
    QCOMPARE(data.lists[1].id, Fixture::listTodo);
    QCOMPARE(data.lists[1].name, "To do");
    // The board with an inbox yields its inbox list. The board without one, below, leaves
    // inboxList empty.
    QVERIFY(data.inboxList);
    QCOMPARE(data.inboxList->id, Fixture::listInbox);
    QCOMPARE(data.labels.size(), 4);
    // A label may have no name, which yields nullopt.
    QCOMPARE(data.labels[2].name, std::nullopt);
    QCOMPARE(data.users.size(), 4);
    QVERIFY(!data.cardLabels.isEmpty());
    QVERIFY(!data.cardMemberships.isEmpty());

    const BoardData other = TestSupport::runTask(m_api->getBoardFull(Fixture::boardWithoutInbox));
    QCOMPARE(other.lists.size(), 3);
    QVERIFY(!other.inboxList);
}

void TestKorvelApi::getBoardFullFirstInboxWins()
{
    signIn();
    // Editing the server's stored lists changes what the next getBoardFull reply contains.
    m_server->data.list(Fixture::listInbox)->type = "active";
    m_server->data.list(Fixture::listWaiting)->type = "inbox";
    m_server->data.list(Fixture::listDone)->type = "inbox";
    const BoardData data = TestSupport::runTask(m_api->getBoardFull(Fixture::boardWithInbox));
    QVERIFY(data.inboxList);
    // Two lists are now of type inbox. The first one the server sends, listWaiting, is the one
    // chosen.
    QCOMPARE(data.inboxList->id, Fixture::listWaiting);
}

// The 2.x line adds the board's cards (with their list), every member's
// membership and the project managers.
void TestKorvelApi::repliesOfA2xServer()
{
    using F2 = TestServer::Fixture2;
    // Assigning a new server destroys the one init started. The client is configured below with
    // the new server's URL.
    m_server = std::make_unique<TestServer>(TestServer::Behaviour::Version2);
    QVERIFY(m_server->start());
    // The token is issued for this server's own user, so memberships can be checked against it.
    m_api->configure(apiUrl(), m_server->issueToken(F2::userMe));

    const ProjectsResult projects = TestSupport::runTask(m_api->getProjects());
    // This server's projects reply sets boardsNeedMembership. After switching to Ideal below it is
    // unset.
    QVERIFY(projects.boardsNeedMembership);
    QCOMPARE(projects.memberships.first().userId, F2::userMe);

    const BoardData board = TestSupport::runTask(m_api->getBoardFull(F2::boardMain));
    QVERIFY(board.cards);
    QCOMPARE(board.cards->size(), 3);
    QCOMPARE(board.cards->first().id, F2::cardWithLabels);
    // listId is optional on a card, so value_or gives a comparable string when it is missing.
    QCOMPARE(board.cards->first().listId.value_or(QString()), F2::listTodo);
    QCOMPARE(board.cards->last().listId.value_or(QString()), F2::listDone);
    QStringList members;
    for (const BoardMembership &membership : board.memberships)
        members.append(membership.userId);
    // Every member's membership comes with the board, in the server's order, not only the
    // signed-in user's.
    QCOMPARE(members, (QStringList{F2::userMe, F2::userMember, F2::userViewer}));
    QCOMPARE(board.users.size(), 4);  // the members and a card's creator
    QVERIFY(!board.inboxList);
    QCOMPARE(board.lists.size(), 5);
    QCOMPARE(board.lists[3].type, ListType::archive);
    // An archive list may come without a name, which yields nullopt.
    QCOMPARE(board.lists[3].name, std::nullopt);

    // The documented server sends no cards with a board, and no managers.
    m_server->setBehaviour(TestServer::Behaviour::Ideal);
    // Without a cards key in the reply, cards stays nullopt rather than an empty list.
    QVERIFY(!TestSupport::runTask(m_api->getBoardFull(F2::boardMain)).cards);
    QVERIFY(!TestSupport::runTask(m_api->getProjects()).boardsNeedMembership);
}

void TestKorvelApi::boardCardsKeyDecides_data()
{
    QTest::addColumn<QByteArray>("included");
    // Values 0 and up are the number of cards expected.
    QTest::addColumn<int>("cards");  // -1: none sent, -2: a type error
    QTest::newRow("absent") << QByteArray(R"({})") << -1;
    QTest::newRow("null") << QByteArray(R"({"cards": null})") << -1;
    QTest::newRow("empty") << QByteArray(R"({"cards": []})") << 0;
    // Only the object among the three entries is kept. Its numeric listId 2 becomes the text "2".
    QTest::newRow("objects only") << QByteArray(R"({"cards": [{"id": "1", "listId": 2}, 7, "x"]})") << 1;
    // A cards value that is present and not an array is a type error, while null counts as absent.
    QTest::newRow("not an array") << QByteArray(R"({"cards": {"id": "1"}})") << -2;
}

void TestKorvelApi::boardCardsKeyDecides()
{
    QFETCH(QByteArray, included);
    QFETCH(int, cards);
    signIn();
    // The body is assembled around the row's "included" object. The "*" pattern matches any board
    // id.
    m_server->inject("GET", "/api/boards/*", rawReply(R"({"item": {"id": "9"}, "included": )" + included + "}"));
    try {
        const BoardData data = TestSupport::runTask(m_api->getBoardFull(QStringLiteral("9")));
        // Fails when a row expecting a type error got a result instead.
        QVERIFY(cards != -2);
        // cards has a value exactly when the reply had a cards array, even an empty one.
        QCOMPARE(data.cards.has_value(), cards >= 0);
        if (cards > 0)
            QCOMPARE(data.cards->first().listId.value_or(QString()), QStringLiteral("2"));
        if (data.cards)
            QCOMPARE(int(data.cards->size()), cards);
    } catch (const JsonTypeError &) {
        // A JsonTypeError is only right for the row that expects it.
        QCOMPARE(cards, -2);
    }
}

// A server may send ids as JSON numbers; through the real stack every one
// keeps all its digits, also beyond 64 bits, where a double would round.
void TestKorvelApi::getBoardFullKeepsNumberIds()
{
    signIn();
    // Every id here is a JSON number too long for a double to keep exactly.
    m_server->inject("GET", "/api/boards/*", rawReply(R"({
        "item": {"id": 1357158568008091269, "projectId": 9223372036854775807},
        "included": {
            "lists": [{"id": 1357158568008091270, "type": "inbox"}],
            "labels": [{"id": 18446744073709551615}],
            "users": [{"id": 123456789012345678901234567890}],
            "cardLabels": [{"cardId": 1357158568008091271, "labelId": 18446744073709551615}],
            "cardMemberships": [{"cardId": 1357158568008091271, "userId": 123456789012345678901234567890}]
        }})"));
    // The board id is passed as text, matching the wildcard injection.
    const BoardData data = TestSupport::runTask(m_api->getBoardFull("1357158568008091269"));
    // Each comparison is against the digits as written in the reply, which would differ if the
    // value had passed through a double.
    QCOMPARE(data.board.id, "1357158568008091269");
    QCOMPARE(data.board.projectId, "9223372036854775807");
    QVERIFY(data.inboxList);
    QCOMPARE(data.inboxList->id, "1357158568008091270");
    QCOMPARE(data.labels.value(0).id, "18446744073709551615");
    QCOMPARE(data.users.value(0).id, "123456789012345678901234567890");
    QCOMPARE(data.cardLabels.value(0).cardId, "1357158568008091271");
    QCOMPARE(data.cardLabels.value(0).labelId, "18446744073709551615");
    QCOMPARE(data.cardMemberships.value(0).userId, "123456789012345678901234567890");
}

void TestKorvelApi::getBoardFullShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    // "shape" expects ApiException "Invalid board data", and "type" expects a JsonTypeError.
    QTest::addColumn<QString>("failure"); // "shape", "type" or "" for success

    // An item that is present but not an object, including null, is a shape failure, just as a
    // missing item is.
    QTest::newRow("item is an array") << QByteArray(R"({"item": []})") << "shape";
    QTest::newRow("item is null") << QByteArray(R"({"item": null})") << "shape";
    QTest::newRow("item missing") << QByteArray(R"({"included": {}})") << "shape";
    // An empty body is a type error here, unlike bootstrap, where it is a shape failure.
    QTest::newRow("no body") << QByteArray() << "type";
    QTest::newRow("array body") << QByteArray(R"([{"item": {}}])") << "type";
    QTest::newRow("lists is an object") << QByteArray(R"({"item": {}, "included": {"lists": {}}})") << "type";
    QTest::newRow("included is a string") << QByteArray(R"({"item": {}, "included": "x"})") << "type";
    QTest::newRow("avatar is a string")
        << QByteArray(R"({"item": {}, "included": {"users": [{"avatar": "u"}]}})") << "type";
    // Nested values are type-checked as well: avatar must be an object and thumbnailUrls must not
    // be a number.
    QTest::newRow("thumbnails are a number")
        << QByteArray(R"({"item": {}, "included": {"users": [{"avatar": {"thumbnailUrls": 5}}]}})") << "type";
    // Non-object list entries are skipped. The one list left, of type inbox, becomes inboxList,
    // and the numeric board id 9 becomes "9".
    QTest::newRow("non-objects skipped")
        << QByteArray(R"({"item": {"id": 9}, "included": {"lists": [1, "x", null, {"id": "L", "type": "inbox"}]}})")
        << "";
    // 1e400 overflows a double, and a board id that cannot be read fails the whole board as a
    // shape failure.
    QTest::newRow("board id beyond a double") << QByteArray(R"({"item": {"id": 1e400}, "included": {}})") << "shape";
    // An overflowing flag is a type error instead, since it cannot be read as a boolean.
    QTest::newRow("permission beyond a double")
        << QByteArray(R"({"item": {}, "included": {"boardMemberships": [{"canUseInbox": 1e400}]}})") << "type";
}

void TestKorvelApi::getBoardFullShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);

    signIn();
    // The board id "9" below is only used to match the wildcard.
    m_server->inject("GET", "/api/boards/*", rawReply(body));
    if (failure == "shape") {
        const auto error = failureOf<ApiException>(m_api->getBoardFull("9"));
        QVERIFY(error);
        QCOMPARE(error->message(), "Invalid board data");
    } else if (failure == "type") {
        QVERIFY(failureOf<JsonTypeError>(m_api->getBoardFull("9")));
    } else {
        const BoardData data = TestSupport::runTask(m_api->getBoardFull("9"));
        QCOMPARE(data.board.id, "9");
        QCOMPARE(data.lists.size(), 1);
        // Dereferenced without a check. Only the success row reaches this line, and its reply
        // contains an inbox list.
        QCOMPARE(data.inboxList->id, "L");
    }
}

// What users met: one broken list name made the whole board unreadable, so no
// list could be chosen and nothing captured. The server sends the bytes as
// they are.
void TestKorvelApi::oneBadRecordSpoilsNothingElse_data()
{
    QTest::addColumn<QByteArray>("list");
    // A list kept without a name is shown as "-".
    QTest::addColumn<QStringList>("names"); // of the lists kept, "-" for none

    // Every invalid UTF-8 sequence in a name is expected to come out as this character.
    const QString bad(QChar::ReplacementCharacter);
    // The literal is split before "do" because a hex escape keeps reading hex digits, so \xfedo
    // would run into the "d". The two bytes 0xff and 0xfe each give one replacement character.
    QTest::newRow("name not UTF-8") << QByteArray("{\"id\": \"b\", \"name\": \"To \xff\xfe" "do\"}")
                                    << QStringList{"Inbox", "To " + bad + bad + "do", "Done"};
    // A multi-byte sequence cut off by the closing quote gives a single replacement character.
    QTest::newRow("name cut inside a character") << QByteArray("{\"id\": \"b\", \"name\": \"Caf\xc3\"}")
                                                 << QStringList{"Inbox", "Caf" + bad, "Done"};
    // A name that overflows a double drops only the name: the list is kept, with nullopt as its
    // name.
    QTest::newRow("name beyond a double") << QByteArray(R"({"id": "b", "name": 1e400, "type": "closed"})")
                                          << QStringList{"Inbox", "-", "Done"};
    // An id that overflows drops the whole list, so only Inbox and Done remain.
    QTest::newRow("id beyond a double") << QByteArray(R"({"id": -1e400, "name": "Gone"})")
                                        << QStringList{"Inbox", "Done"};
}

void TestKorvelApi::oneBadRecordSpoilsNothingElse()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, names);

    signIn();
    // The row's list sits between two good lists. The labels carry their own bad bytes and an
    // overflowing name, so one reply tests both record kinds.
    m_server->inject("GET", "/api/boards/*", rawReply(R"({"item": {"id": "9", "name": "Board"}, "included": {
        "lists": [{"id": "a", "name": "Inbox", "type": "inbox"}, )" + list + R"(, {"id": "c", "name": "Done"}],
        "labels": [{"id": "L1", "name": "Bug )" "\xff" R"("}, {"id": "L2", "name": 1e400, "color": "berry-red"}]}})"));
    const BoardData data = TestSupport::runTask(m_api->getBoardFull("9"));
    QCOMPARE(data.board.name, "Board");
    QStringList kept;
    for (const BoardList &boardList : data.lists)
        kept.append(boardList.name.value_or("-"));
    // The neighbours of the bad list are read as usual, and its own fate depends on which field is
    // broken.
    QCOMPARE(kept, names);
    QVERIFY(data.inboxList);
    QCOMPARE(data.inboxList->id, "a");
    QCOMPARE(data.labels.size(), 2);
    QCOMPARE(data.labels[0].name, QStringLiteral("Bug \uFFFD"));
    QCOMPARE(data.labels[1].name, std::nullopt);
    // A label that loses its name still keeps its other fields, such as its color.
    QCOMPARE(data.labels[1].color, "berry-red");
}

void TestKorvelApi::getListCards()
{
    signIn();
    const ListCardsResult result = TestSupport::runTask(m_api->getListCards(Fixture::listTodo));
    // Cards of a list are fetched from the list's own cards path, not from the board.
    QCOMPARE(m_server->requests().last().rawPath, "/api/lists/" + Fixture::listTodo + "/cards");
    QCOMPARE(result.cards.size(), 3);
    QCOMPARE(result.cards[0].id, Fixture::cardWithLabels);
    QCOMPARE(result.cards[1].id, Fixture::cardPlain);
    // A card without a description yields nullopt.
    QCOMPARE(result.cards[1].description, std::nullopt);
    QCOMPARE(result.cardLabels.size(), 2);
    QCOMPARE(result.cardLabels[0].cardId, Fixture::cardWithLabels);
    QCOMPARE(result.cardMemberships.size(), 3);
}

void TestKorvelApi::getListCardsShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    // Values 0 and up are the number of cards expected.
    QTest::addColumn<int>("cards"); // -1: a type error

    // An empty body is a type error here, while getProjects reports it as an empty response.
    QTest::newRow("no body") << QByteArray() << -1;
    QTest::newRow("string body") << QByteArray(R"("cards")") << -1;
    QTest::newRow("items is a string") << QByteArray(R"({"items": "x"})") << -1;
    QTest::newRow("cardLabels is a number") << QByteArray(R"({"included": {"cardLabels": 1}})") << -1;
    QTest::newRow("items null") << QByteArray(R"({"items": null})") << 0;
    // Of four entries only the two objects become cards, so 2 are expected.
    QTest::newRow("non-objects skipped") << QByteArray(R"({"items": [1, {"id": 5}, [], {"id": 6}]})") << 2;
}

void TestKorvelApi::getListCardsShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, cards);

    signIn();
    m_server->inject("GET", "/api/lists/*/cards", rawReply(body));
    if (cards < 0) {
        QVERIFY(failureOf<JsonTypeError>(m_api->getListCards("1")));
    } else {
        QCOMPARE(TestSupport::runTask(m_api->getListCards("1")).cards.size(), cards);
    }
}

void TestKorvelApi::createCardBody_data()
{
    QTest::addColumn<CardType>("type");
    // An invalid QVariant means no description is passed.
    QTest::addColumn<QVariant>("description");
    QTest::addColumn<QByteArray>("body");

    // The body is compared byte for byte: keys in the order type, name, position, description,
    // with position 65536 in every row.
    QTest::newRow("story with description")
        << CardType::story << QVariant("Details") << QByteArray(R"({"type":"story","name":"Buy milk","position":65536,"description":"Details"})");
    // Without a description the key is left out entirely rather than sent as null.
    QTest::newRow("project without description")
        << CardType::project << QVariant() << QByteArray(R"({"type":"project","name":"Buy milk","position":65536})");
    QTest::newRow("link without description")
        << CardType::link << QVariant() << QByteArray(R"({"type":"link","name":"Buy milk","position":65536})");
}

void TestKorvelApi::createCardBody()
{
    QFETCH(CardType, type);
    QFETCH(QVariant, description);
    QFETCH(QByteArray, body);

    signIn();
    // Turns the row's QVariant into the optional argument that createCard takes.
    const std::optional<QString> text =
        description.isValid() ? std::optional<QString>(description.toString()) : std::nullopt;
    const Card card = TestSupport::runTask(m_api->createCard(Fixture::listTodo, "Buy milk", type, text));

    const auto request = m_server->requests().last();
    QCOMPARE(request.method, "POST");
    QCOMPARE(request.rawPath, "/api/lists/" + Fixture::listTodo + "/cards");
    QCOMPARE(request.body, body);
    QCOMPARE(card.name, "Buy milk");
    QCOMPARE(card.description, text);
    // The card is stored on the server in the requested list, with the type written as its wire
    // string.
    const auto *stored = m_server->data.card(card.id);
    QVERIFY(stored);
    QCOMPARE(stored->listId, Fixture::listTodo);
    QCOMPARE(stored->type, toWireString(type));
}

void TestKorvelApi::updateCardDescription_data()
{
    // Picks which kind of DescriptionChange the test builds.
    QTest::addColumn<QString>("change"); // "keep", "set", "empty", "clear"
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // An invalid QVariant means the stored card has no description afterwards.
    QTest::addColumn<QVariant>("stored"); // the card's description afterwards

    // A default DescriptionChange leaves the key out, so the server keeps "Old".
    QTest::newRow("not given") << "keep" << QByteArray(R"({"name":"Renamed"})") << 200 << QVariant("Old");
    QTest::newRow("text") << "set" << QByteArray(R"({"name":"Renamed","description":"New"})") << 200
                          << QVariant("New");
    // An empty text is still sent as "". The test server rejects it with 400, and the description
    // stays "Old".
    QTest::newRow("empty text is sent") << "empty" << QByteArray(R"({"name":"Renamed","description":""})")
                                        << 400 << QVariant("Old");
    // clear() sends an explicit null, which removes the stored description.
    QTest::newRow("null clears") << "clear" << QByteArray(R"({"name":"Renamed","description":null})") << 200
                                 << QVariant();
}

void TestKorvelApi::updateCardDescription()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QVariant, stored);

    signIn();
    // Seeds a known description so each row can show whether it changed.
    m_server->data.card(Fixture::cardPlain)->description = "Old";
    const DescriptionChange description = change == "keep"    ? DescriptionChange()
                                          : change == "set"   ? DescriptionChange(QStringLiteral("New"))
                                          : change == "empty" ? DescriptionChange(QString(""))
                                                              : DescriptionChange::clear();
    // The task is created once and run by whichever branch matches the expected status.
    auto task = m_api->updateCard(Fixture::cardPlain, "Renamed", description);
    if (status == 200) {
        const Card card = TestSupport::runTask(std::move(task));
        QCOMPARE(card.id, Fixture::cardPlain);
        QCOMPARE(card.name, "Renamed");
    } else {
        const auto error = failureOf<HttpError>(std::move(task));
        QVERIFY(error);
        QCOMPARE(error->statusCode(), status);
    }
    const auto request = m_server->requests().last();
    QCOMPARE(request.method, "PATCH");
    QCOMPARE(request.rawPath, "/api/cards/" + Fixture::cardPlain);
    QCOMPARE(request.body, body);
    const auto *card = m_server->data.card(Fixture::cardPlain);
    // Checks the server's stored description, not the reply, so the test sees what the request
    // actually did.
    QCOMPARE(card->description ? QVariant(*card->description) : QVariant(), stored);
}

void TestKorvelApi::singleObjectShapes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("body");
    // An empty message means a JsonTypeError is expected instead of an ApiException.
    QTest::addColumn<QString>("message"); // "" for a type error

    // Each operation that returns a single record, paired with the message it reports for a bad
    // reply.
    const QList<QPair<QString, QString>> shapes{
        {"getCurrentUser", "Invalid user response"},   {"createCard", "Invalid card response"},
        {"updateCard", "Invalid card response"},       {"addLabelToCard", "Invalid card label response"},
        {"addUserToCard", "Invalid card membership response"},
    };
    // Five rows per operation. The row name joins the operation name with the case, such as
    // "createCard: no body".
    for (const auto &[operation, message] : shapes) {
        const QByteArray name = operation.toUtf8();
        QTest::newRow(name + ": no body") << operation << QByteArray() << message;
        QTest::newRow(name + ": item is a string") << operation << QByteArray(R"({"item": "x"})") << message;
        QTest::newRow(name + ": item missing") << operation << QByteArray(R"({"items": [{}]})") << message;
        QTest::newRow(name + ": array body") << operation << QByteArray(R"([{"item": {}}])") << QString();
        // 1e400 and -1e400 overflow a double, which leaves the record's id or cardId unreadable.
        // labelId and userId are valid strings, so only the overflowing field causes the failure.
        QTest::newRow(name + ": its id beyond a double")
            << operation << QByteArray(R"({"item": {"id": 1e400, "cardId": -1e400, "labelId": "1", "userId": "1"}})")
            << message;
    }
}

void TestKorvelApi::singleObjectShapes()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    signIn();
    // These two patterns cover every path these operations use. Paths such as /api/users/me and
    // /api/cards/<id> have two segments after /api, and card-label, card-membership and list-card
    // paths have three.
    m_server->inject("", "/api/*/*", rawReply(body), -1);
    m_server->inject("", "/api/*/*/*", rawReply(body), -1);
    if (message.isEmpty()) {
        QVERIFY(failureOf<JsonTypeError>(callOperation(*m_api, operation)));
    } else {
        const auto error = failureOf<ApiException>(callOperation(*m_api, operation));
        QVERIFY(error);
        QCOMPARE(error->message(), message);
    }
    // Exactly one request is sent, so a bad reply is not retried.
    QCOMPARE(m_server->requests().size(), 1);
}

void TestKorvelApi::deleteCardIgnoresReply()
{
    signIn();
    // The first delete runs against the server's real handler and removes the stored card.
    TestSupport::runTask(m_api->deleteCard(Fixture::cardPlain));
    QVERIFY(!m_server->data.card(Fixture::cardPlain));
    QCOMPARE(m_server->requests().last().method, "DELETE");
    QCOMPARE(m_server->requests().last().rawPath, "/api/cards/" + Fixture::cardPlain);

    // A 200 reply whose body is not JSON still counts as success, because the reply body of a
    // delete is not parsed.
    m_server->inject("DELETE", "/api/cards/*", rawReply("not json at all"));
    TestSupport::runTask(m_api->deleteCard(Fixture::cardDue));
    // A 204 with an empty body succeeds as well.
    m_server->inject("DELETE", "/api/cards/*", rawReply("", 204));
    TestSupport::runTask(m_api->deleteCard(Fixture::cardDue));
}

void TestKorvelApi::labelsAndMembers()
{
    signIn();
    const CardLabel label = TestSupport::runTask(m_api->addLabelToCard(Fixture::cardPlain, Fixture::labelUrgent));
    QCOMPARE(label.cardId, Fixture::cardPlain);
    QCOMPARE(label.labelId, Fixture::labelUrgent);
    const CardMembership member = TestSupport::runTask(m_api->addUserToCard(Fixture::cardPlain, Fixture::userPlain));
    QCOMPARE(member.cardId, Fixture::cardPlain);
    QCOMPARE(member.userId, Fixture::userPlain);
    TestSupport::runTask(m_api->removeLabelFromCard(Fixture::cardPlain, Fixture::labelUrgent));
    TestSupport::runTask(m_api->removeUserFromCard(Fixture::cardPlain, Fixture::userPlain));

    const auto log = m_server->requests();
    QCOMPARE(log.size(), 4);
    const QString card = "/api/cards/" + Fixture::cardPlain;
    QCOMPARE(log[0].method, "POST");
    QCOMPARE(log[0].rawPath, card + "/card-labels");
    // The body names the label to attach, as a single-key JSON object.
    QCOMPARE(log[0].body, R"({"labelId":")" + Fixture::labelUrgent.toUtf8() + "\"}");
    QCOMPARE(log[1].method, "POST");
    QCOMPARE(log[1].rawPath, card + "/card-memberships");
    QCOMPARE(log[1].body, R"({"userId":")" + Fixture::userPlain.toUtf8() + "\"}");
    QCOMPARE(log[2].method, "DELETE");
    // Detaching addresses the link by a "labelId:" segment under the card, not by a link id.
    QCOMPARE(log[2].rawPath, card + "/card-labels/labelId:" + Fixture::labelUrgent);
    QCOMPARE(log[3].method, "DELETE");
    QCOMPARE(log[3].rawPath, card + "/card-memberships/userId:" + Fixture::userPlain);
    const auto &data = m_server->data;
    // Nothing links the card to a label or a user any more, so both removals reached the server's
    // data.
    QVERIFY(std::none_of(data.cardLabels.cbegin(), data.cardLabels.cend(),
                         [&](const auto &l) { return l.cardId == Fixture::cardPlain; }));
    QVERIFY(std::none_of(data.cardMemberships.cbegin(), data.cardMemberships.cend(),
                         [&](const auto &m) { return m.cardId == Fixture::cardPlain; }));

    // Attaching twice is the server's conflict, passed on as it is.
    const auto error = failureOf<HttpError>(m_api->addLabelToCard(Fixture::cardWithLabels, Fixture::labelBug));
    QVERIFY(error);
    QCOMPARE(error->statusCode(), 409);
    // The 409 comes through with the server's own error body.
    QCOMPARE(error->body(), QJsonValue(errorBody("E_CONFLICT", "Label already in card")));
}

void TestKorvelApi::httpFailuresPassThrough_data()
{
    addOperationRows();
}

// A token the server no longer accepts: every call surfaces the 401 with
// the server's body.
void TestKorvelApi::httpFailuresPassThrough()
{
    QFETCH(QString, operation);

    // The server does not accept this token, so every authenticated call is answered with 401.
    m_api->configure(apiUrl(), QStringLiteral("expired"));
    // login sends no token, so a 401 with the same body as the other calls is injected just for
    // it.
    if (operation == "login")
        m_server->failNext("POST", "/api/access-tokens", 401, R"({"code":"E_UNAUTHORIZED","message":"Invalid access token"})");
    const auto error = failureOf<HttpError>(callOperation(*m_api, operation));
    QVERIFY(error);
    QCOMPARE(error->kind(), HttpError::Kind::HttpStatus);
    QCOMPARE(error->statusCode(), 401);
    // The message is the status text, while the server's own words stay in body().
    QCOMPARE(error->message(), "Unauthorized");
    QCOMPARE(error->body(), QJsonValue(errorBody("E_UNAUTHORIZED", "Invalid access token")));
    // One request per operation: a 401 triggers no retry and no new login.
    QCOMPARE(m_server->requests().size(), 1);
}

void TestKorvelApi::noReplyFailures_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<HttpError::Kind>("kind");

    // Each row is a way of getting no HTTP reply, paired with the kind of error it must be
    // reported as.
    QTest::newRow("connection refused") << "closed port" << HttpError::Kind::ConnectionRefused;
    QTest::newRow("dropped connection") << "drop" << HttpError::Kind::ConnectionClosed;
    QTest::newRow("silent server") << "stall" << HttpError::Kind::Timeout;
    QTest::newRow("trickling server") << "trickle" << HttpError::Kind::Deadline;
}

void TestKorvelApi::noReplyFailures()
{
    QFETCH(QString, scenario);
    QFETCH(HttpError::Kind, kind);

    // The transfer timeout is shorter than the overall deadline. A silent server trips the first,
    // while a server that keeps sending slowly only trips the deadline.
    HttpClient::setDefaultTransferTimeout(400ms);
    HttpClient::setDefaultDeadline(1s);
    QString url = apiUrl();
    if (scenario == "closed port") {
        // Points at a port nobody listens on, so the connection is refused and the test server is
        // never reached.
        url = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
    } else if (scenario == "drop") {
        m_server->dropNext("GET", "/api/projects", -1);
    } else if (scenario == "trickle") {
        m_server->trickleNext("GET", "/api/projects", 100);
    } else {
        m_server->stallNext("GET", "/api/projects", -1);
    }
    // configure comes last because the URL depends on the scenario.
    m_api->configure(url, m_server->issueToken());

    const auto error = failureOf<HttpError>(m_api->getProjects());
    QVERIFY(error);
    QCOMPARE(error->kind(), kind);
    // With no reply there is no status code and no body, but the message must still say what went
    // wrong.
    QCOMPARE(error->statusCode(), std::nullopt);
    QVERIFY(!error->message().isEmpty());
    QVERIFY(error->body().isUndefined());
}

void TestKorvelApi::idsStayOneSegment_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("encoded");

    // Slashes, "?", "=" and "#" are percent-encoded, so an id can neither add path segments nor
    // start a query or fragment.
    QTest::newRow("walks up") << "../users/me" << "..%2Fusers%2Fme";
    QTest::newRow("query") << "5?x=1" << "5%3Fx%3D1";
    QTest::newRow("slash") << "a/b" << "a%2Fb";
    // "%" itself is encoded as %25, so text that already looks encoded is not decoded into a
    // slash.
    QTest::newRow("encoded slash") << "%2F" << "%252F";
    QTest::newRow("fragment") << "a#b" << "a%23b";
    // Non-ASCII characters are encoded as their UTF-8 bytes, and the space as %20.
    QTest::newRow("space and umlaut") << QStringLiteral("ä b") << "%C3%A4%20b";
    // Dots inside a longer id are left alone. Only ids that are exactly "." or ".." are refused,
    // in dotIdsAreRefused.
    QTest::newRow("dots inside") << "a..b" << "a..b";
    // An empty id leaves an empty last segment, which the server answers with 404.
    QTest::newRow("empty") << "" << "";
}

// Ids come from server replies; none may change which endpoint is called.
void TestKorvelApi::idsStayOneSegment()
{
    QFETCH(QString, id);
    QFETCH(QString, encoded);

    signIn();
    const auto board = failureOf<HttpError>(m_api->getBoardFull(id));
    QVERIFY(board);
    QCOMPARE(board->statusCode(), 404);
    // The message shows that the board route handled the request, not some other endpoint that a
    // "../" could reach.
    QCOMPARE(board->body()["message"].toString(), "Board not found");
    QCOMPARE(m_server->requests().last().rawPath, "/api/boards/" + encoded);
    // Nothing in any id may start a query string.
    QCOMPARE(m_server->requests().last().query, "");

    const auto label = failureOf<HttpError>(m_api->removeLabelFromCard(Fixture::cardWithLabels, id));
    QVERIFY(label);
    QCOMPARE(label->statusCode(), 404);
    // Ids are encoded in the "labelId:" segment of the detach path too.
    QCOMPARE(m_server->requests().last().rawPath,
             "/api/cards/" + Fixture::cardWithLabels + "/card-labels/labelId:" + encoded);

    const auto cards = failureOf<HttpError>(m_api->getListCards(id));
    QVERIFY(cards);
    QCOMPARE(cards->statusCode(), 404);
    QCOMPARE(m_server->requests().last().rawPath, "/api/lists/" + encoded + "/cards");

    QCOMPARE(cards->body()["message"].toString(), "List not found");

    const auto card = failureOf<HttpError>(m_api->deleteCard(id));
    QVERIFY(card);
    QCOMPARE(card->body()["message"].toString(), "Card not found");
    // path is the server's decoded form, so it equals the id again, while rawPath above is
    // compared with the encoded form.
    QCOMPARE(m_server->requests().last().path, "/api/cards/" + id);
    // The card with labels still exists, so no id reached a different card.
    QVERIFY(m_server->data.card(Fixture::cardWithLabels));
}

void TestKorvelApi::dotIdsAreRefused_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("dot") << ".";
    QTest::newRow("two dots") << "..";
}

// A path segment of "." or ".." is resolved by every web server, and URLs
// never keep dots encoded: such an id cannot be sent at all.
void TestKorvelApi::dotIdsAreRefused()
{
    QFETCH(QString, id);

    signIn();
    // These ids are refused in the client with "Invalid id" before anything is sent.
    const auto board = failureOf<ApiException>(m_api->getBoardFull(id));
    QVERIFY(board);
    QCOMPARE(QString::fromUtf8(board->what()), "Exception: Invalid id");
    QVERIFY(failureOf<ApiException>(m_api->deleteCard(id)));
    QVERIFY(failureOf<ApiException>(m_api->getListCards(id)));
    QVERIFY(failureOf<ApiException>(m_api->removeUserFromCard(Fixture::cardWithLabels, id)));
    // None of the four calls reached the server.
    QCOMPARE(m_server->requests().size(), 0);
}

void TestKorvelApi::redirectToOtherOriginKeepsToken()
{
    TestServer other;
    QVERIFY(other.start());
    // The first server answers the projects request with a redirect to a second server on another
    // port, which is another origin.
    m_server->redirect("GET", "/api/projects", QUrl(other.url().toString() + "/api/projects"));
    signIn();

    const auto error = failureOf<HttpError>(m_api->getProjects());
    QVERIFY(error);
    // The redirect is not followed and counts as its own failure, with no HTTP status.
    QCOMPARE(error->kind(), HttpError::Kind::RedirectRefused);
    QCOMPARE(error->statusCode(), std::nullopt);
    // The token went only to the configured server.
    QVERIFY(!m_server->requests().last().header("authorization").isEmpty());
    // The other origin received nothing, so the token never reached it.
    QCOMPARE(other.requests().size(), 0);
}

// A sign-in replaces the client while a board load is still under way.
void TestKorvelApi::requestFinishesOnItsOwnClient()
{
    signIn();
    // Holds back the reply to the next projects request, keeping the task pending while the client
    // is reconfigured.
    m_server->delayNext("GET", "/api/projects", 300);
    auto pending = m_api->getProjects();
    // Reconfigures without a token, which replaces the client the pending request was made on.
    m_api->configure(apiUrl());
    // The pending request still gets both fixture projects, so it completed with the client and
    // token in place when getProjects was called. Without the token the server answers 401, as
    // configureWithoutTokenDropsAuthorization shows.
    QCOMPARE(TestSupport::runTask(std::move(pending)).projects.size(), 2);
}

// The address helpers every layer uses: the server client, the sign-in and
// the card pages must agree on them.
void TestKorvelApi::addressHelpers_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("cardId");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("dotSegment");
    // An empty card page means cardWebAddress must return an invalid QUrl.
    QTest::addColumn<QString>("cardPage"); // "" for none

    const QString host = QStringLiteral("https://k.example");
    QTest::newRow("plain") << host << QStringLiteral("1357158568008091501") << host << false
                           << QStringLiteral("https://k.example/cards/1357158568008091501");
    // Trailing slashes are trimmed before "/cards/" is appended, so the result never contains a
    // double slash.
    QTest::newRow("trailing slashes") << QStringLiteral("https://k.example//") << QStringLiteral("42") << host
                                      << false << QStringLiteral("https://k.example/cards/42");
    // A path after the host is kept, and only its trailing slash goes.
    QTest::newRow("under a path with a slash") << QStringLiteral("http://host:8080/korvel/") << QStringLiteral("42")
                                               << QStringLiteral("http://host:8080/korvel") << false
                                               << QStringLiteral("http://host:8080/korvel/cards/42");
    // The id is encoded as one segment, so "../", "?" and "#" stay inside it.
    QTest::newRow("reserved characters stay in the segment")
        << host << QStringLiteral("../admin?x=1#y") << host << false
        << QStringLiteral("https://k.example/cards/..%2Fadmin%3Fx%3D1%23y");
    QTest::newRow("non-ASCII") << host << QStringLiteral("a b\u00e9") << host << false
                               << QStringLiteral("https://k.example/cards/a%20b%C3%A9");
    // "." and ".." are dot segments and get no card page at all.
    QTest::newRow("dot") << host << QStringLiteral(".") << host << true << QString();
    QTest::newRow("dot dot") << host << QStringLiteral("..") << host << true << QString();
    // Three dots are not a dot segment and are kept as they are.
    QTest::newRow("three dots are a name") << host << QStringLiteral("...") << host << false
                                           << QStringLiteral("https://k.example/cards/...");
    // An empty card id or an empty server both give no card page.
    QTest::newRow("empty id") << host << QString() << host << false << QString();
    QTest::newRow("no server") << QString() << QStringLiteral("42") << QString() << false << QString();
}

void TestKorvelApi::addressHelpers()
{
    QFETCH(QString, server);
    QFETCH(QString, cardId);
    QFETCH(QString, trimmed);
    QFETCH(bool, dotSegment);
    QFETCH(QString, cardPage);

    QCOMPARE(ServerAddress::withoutTrailingSlashes(server), trimmed);
    QCOMPARE(ServerAddress::isDotSegment(cardId), dotSegment);
    // The card page is built from the untrimmed server address, so it does its own trimming.
    const QUrl page = ServerAddress::cardWebAddress(server, cardId);
    if (cardPage.isEmpty())
        QVERIFY(!page.isValid());
    else
        QCOMPARE(QString::fromLatin1(page.toEncoded()), cardPage);
}

// Creates a QCoreApplication without a GUI, whose event loop the network code and coroutine tasks
// need.
QTEST_GUILESS_MAIN(TestKorvelApi)
#include "tst_korvel_api.moc"
