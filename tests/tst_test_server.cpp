// The test server itself, checked over real HTTP with QNetworkAccessManager
// (and a raw socket where the exact bytes on the wire matter): other tests
// lean on it, so what it promises must hold. korvel-dev-server, the same
// server as a program of its own, is run as a process and used through the
// program's own server client.

#include "core/services/korvel_api.h"
#include "support/run_task.h"
#include "support/test_server.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using TestSupport::InjectedReply;
using TestSupport::RecordedRequest;
using TestSupport::TestServer;
using F = TestServer::Fixture;
using F2 = TestServer::Fixture2;

namespace {

// Tests TestServer over real HTTP, plus the same server run as a separate program. Before each
// test, init() starts a new server on a free loopback port, creates a QNetworkAccessManager that
// does not follow redirects, and issues a token; cleanup() destroys both afterwards. send() builds
// a JSON request with an optional bearer token, and finish() waits for the reply and collects
// status, error, body and Location into an Answer. call() is send() with the current token. Tests
// then compare the answers with the server's stored data, request log and injected rules, which
// they read and change directly. useVersion2() swaps in a server with Version2 behaviour.
struct Answer {
    int status = 0;  // 0: no HTTP answer at all
    // Stays NoError for any HTTP answer, including 4xx. Dropped, aborted or refused connections
    // set it, for example RemoteHostClosedError, while status stays 0.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray location;

    // A body that is not a JSON object, including an empty one, gives an empty object, so a check
    // with isEmpty() means no JSON answer.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    QJsonObject item() const { return json().value("item").toObject(); }
    QJsonArray items() const { return json().value("items").toArray(); }
    // Reads the array stored under key inside the reply's "included" object. A missing key gives
    // an empty array.
    QJsonArray included(const char *key) const
    {
        return json().value("included").toObject().value(QLatin1String(key)).toArray();
    }
};

// Undefined means no body at all, which GET and DELETE calls use. Any other value is sent as its
// object form in compact JSON, so a non-object value becomes "{}".
QByteArray toBody(const QJsonValue &value)
{
    if (value.isUndefined())
        return {};
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Keeps one entry per element, in order. An element without the key adds an empty string, so a
// count comparison still sees it.
QStringList idsOf(const QJsonArray &array, const char *key = "id")
{
    QStringList ids;
    for (const QJsonValue &value : array)
        ids.append(value.toObject().value(QLatin1String(key)).toString());
    return ids;
}

// Returns an empty object when no element has the id, which is how tests check that something is
// absent.
QJsonObject findById(const QJsonArray &array, const QString &id)
{
    for (const QJsonValue &value : array) {
        if (value.toObject().value("id").toString() == id)
            return value.toObject();
    }
    return {};
}

// Accepts only a JSON string of 1 to 19 decimal digits. A number-typed id fails even when its
// digits would match.
bool looksLikeServerId(const QJsonValue &value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,19}$"));
    return value.isString() && digits.match(value.toString()).hasMatch();
}

// Sends one request over a fresh connection exactly as written and returns the
// raw answer, so that a path reaches the server without any client tidying it.
// The request must ask for "Connection: close"; the server's close ends it.
QByteArray rawExchange(quint16 port, const QByteArray &requestHead)
{
    // Data is collected as it arrives. The final readAll() picks up anything left after the
    // disconnect, or after the 10 second wait ends because the server never closed.
    QTcpSocket socket;
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write(requestHead);
    closed.wait(10000);
    return answer + socket.readAll();
}

// Ends the demo server. QProcess::terminate() asks a Windows program to
// close its windows, and a console program has none: there it is killed.
void stop(QProcess &server)
{
#ifdef Q_OS_WIN
    server.kill();
#else
    server.terminate();
#endif
}

} // namespace

// The slots run in the order declared, each between init() and cleanup(). The private helpers
// below do the HTTP work that the slots share.
class TestTestServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listensOnLoopbackWithFreePort();
    void publicEndpointsNeedNoToken_data();
    void publicEndpointsNeedNoToken();
    void everyOtherCallNeedsBearerToken_data();
    void everyOtherCallNeedsBearerToken();
    void signIn_data();
    void signIn();
    void revokedTokensAreRefused();
    void signOutEndsTheToken();

    void projectsWithBoardsAndOwnMemberships();
    void fullBoardWithEveryVariant();
    void listCardsInPositionOrder();
    void unknownIdsGive404_data();
    void unknownIdsGive404();
    void encodedSlashStaysInsideOneId();
    void dotSegmentsAreResolvedLikeAWebServer();

    void createCard();
    void createCardRefusals_data();
    void createCardRefusals();
    void updateCard_data();
    void updateCard();
    void deleteCardTakesItsLinksAlong();
    void labelsAttachOnceAndDetach();
    void membersAssignOnceAndUnassign();
    void largeListIsServedWhole();
    void changesToDataAreServed();

    void requestLogKeepsEverything();
    void requestLogFilter();
    void injectedStatusForTheNextRequests();
    void injectedRulesMatchByPattern_data();
    void injectedRulesMatchByPattern();
    void injectedRulesAreUsedInOrder();
    void injectedRawBodyAsOk();
    void droppedConnection();
    void stalledRequestStaysSilent();
    void delayedAnswerDoesNotBlockOthers();
    void delayedAnswerIsComputedOnArrival();
    void redirectToAnotherOrigin();

    void latestDocument_data();
    void latestDocument();
    void bootstrapVersion();
    void demoDataSignsInAndHasBoards();
    void devServerServesTheProgram();
    void devServerRefusesBadPorts_data();
    void devServerRefusesBadPorts();

    // --- as a 2.x server ---
    void v2SignIn_data();
    void v2SignIn();
    void v2TermsAcceptedCompleteTheSignIn();
    void v2TermsInEachLanguage_data();
    void v2TermsInEachLanguage();
    void v2StalePendingTokenIsRefused();
    void v2EndedSessionRefusesEveryCall();
    void v2ProjectsShowWhatTheUserSees();
    void v2BoardReplyWithCardsOfOpenLists();
    void v2ListCardsStopAtFifty();
    void v2RefusalsOfCardChanges_data();
    void v2RefusalsOfCardChanges();
    void v2DevServerIsTheDefault();
    void plainHttpRedirectsToHttps();

private:
    // Replaces the server that init() started and the token for it. Call it first in a test,
    // before any request.
    void useVersion2();
    QNetworkReply *send(const QByteArray &method, const QString &path, const QJsonValue &body = QJsonValue::Undefined,
                        const QString &token = QString());
    Answer finish(QNetworkReply *reply);
    Answer call(const QByteArray &method, const QString &path, const QJsonValue &body = QJsonValue::Undefined)
    {
        return finish(send(method, path, body, m_token));
    }
    QUrl urlOf(const QString &path, const TestServer *server = nullptr) const;

    // Started again for each test. useVersion2() replaces it, and tests read and change its data,
    // log and rules directly.
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // The bearer token that call() sends. Tests assign a new token to act as another user, or
    // after the server has revoked the old ones.
    QString m_token;
};

void TestTestServer::init()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->start());
    m_network = std::make_unique<QNetworkAccessManager>();
    // With manual redirects a 3xx reply comes back as it is, with its Location header, which the
    // redirect tests read. redirectToAnotherOrigin changes this policy for the rest of its own
    // test.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // A token for the default user. Tests expect it to identify F::userMe, for example as a new
    // card's creator.
    m_token = m_server->issueToken();
}

void TestTestServer::useVersion2()
{
    // Assigning the new server destroys the one from init(). The old token belonged to that
    // server, so a new token for F2::userMe is issued on the new one.
    m_server = std::make_unique<TestServer>(TestServer::Behaviour::Version2);
    QVERIFY(m_server->start());
    m_token = m_server->issueToken(F2::userMe);
}

void TestTestServer::cleanup()
{
    // The client is destroyed before the server it was talking to.
    m_network.reset();
    m_server.reset();
}

QUrl TestTestServer::urlOf(const QString &path, const TestServer *server) const
{
    const TestServer *target = server ? server : m_server.get();
    // The path's bytes are appended to the already encoded base and parsed strictly, so escapes
    // such as %2F reach the server as written. url() has no trailing slash, so every path starts
    // with '/'.
    return QUrl::fromEncoded(target->url().toEncoded() + path.toUtf8(), QUrl::StrictMode);
}

QNetworkReply *TestTestServer::send(const QByteArray &method, const QString &path, const QJsonValue &body,
                                    const QString &token)
{
    QNetworkRequest request(urlOf(path));
    // The JSON content type is set even when there is no body.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // sendCustomRequest covers every method, including PATCH and DELETE with a body.
    return m_network->sendCustomRequest(request, method, toBody(body));
}

Answer TestTestServer::finish(QNetworkReply *reply)
{
    // Takes ownership, so the reply is deleted when finish() returns and must not be used
    // afterwards.
    std::unique_ptr<QNetworkReply> owned(reply);
    // A reply may already be finished, for example when a test waited on it first. A spy created
    // now would never fire for it.
    if (!reply->isFinished()) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // After 30 seconds without an answer the reply is aborted, and the test then sees status 0
        // with OperationCanceledError.
        if (!finished.wait(30000))
            reply->abort();
    }
    Answer answer;
    // Without an HTTP answer the attribute is missing and toInt() gives 0, which matches the
    // meaning of Answer::status.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.error = reply->error();
    // An aborted reply can be closed, and its body then stays empty.
    if (reply->isOpen())
        answer.body = reply->readAll();
    answer.location = reply->rawHeader("Location");
    return answer;
}

// --- transport and sign-in -------------------------------------------------

void TestTestServer::listensOnLoopbackWithFreePort()
{
    // A second server must get a different free port.
    TestServer second;
    QVERIFY(second.start());
    QVERIFY(second.port() != m_server->port());
    QCOMPARE(m_server->url().toString(), QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()));
    QVERIFY(!m_server->url().toString().endsWith('/'));

    TestServer clash;
    // Starting on a port that is taken must fail and log a critical "listen failed" message. QTest
    // fails the test if the message does not appear.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("listen failed")));
    QVERIFY(!clash.start(m_server->port()));
}

void TestTestServer::publicEndpointsNeedNoToken_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("bootstrap") << QByteArray("GET") << QStringLiteral("/api/bootstrap");
    QTest::newRow("latest") << QByteArray("GET") << QStringLiteral("/api/latest");
}

void TestTestServer::publicEndpointsNeedNoToken()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    // Sent without any Authorization header.
    const Answer answer = finish(send(method, path));
    QCOMPARE(answer.status, 200);
    QVERIFY(!answer.json().isEmpty());
}

void TestTestServer::everyOtherCallNeedsBearerToken_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    const QString card = F::cardWithLabels;
    // The same card body that create-card tests use. Here it must be refused before any check of
    // its fields.
    const QJsonObject newCard{{"type", "project"}, {"name", "x"}, {"position", 65536}};
    QTest::newRow("current user") << QByteArray("GET") << QStringLiteral("/api/users/me") << QJsonObject();
    QTest::newRow("projects") << QByteArray("GET") << QStringLiteral("/api/projects") << QJsonObject();
    QTest::newRow("board") << QByteArray("GET") << "/api/boards/" + F::boardWithInbox << QJsonObject();
    QTest::newRow("list cards") << QByteArray("GET") << "/api/lists/" + F::listTodo + "/cards" << QJsonObject();
    QTest::newRow("create card") << QByteArray("POST") << "/api/lists/" + F::listTodo + "/cards" << newCard;
    QTest::newRow("update card") << QByteArray("PATCH") << "/api/cards/" + card << QJsonObject{{"name", "y"}};
    QTest::newRow("delete card") << QByteArray("DELETE") << "/api/cards/" + card << QJsonObject();
    QTest::newRow("add label") << QByteArray("POST") << "/api/cards/" + card + "/card-labels"
                               << QJsonObject{{"labelId", F::labelUrgent}};
    QTest::newRow("remove label") << QByteArray("DELETE") << "/api/cards/" + card + "/card-labels/labelId:" + F::labelBug
                                  << QJsonObject();
    QTest::newRow("add member") << QByteArray("POST") << "/api/cards/" + card + "/card-memberships"
                                << QJsonObject{{"userId", F::userPlain}};
    QTest::newRow("remove member") << QByteArray("DELETE")
                                   << "/api/cards/" + card + "/card-memberships/userId:" + F::userMe << QJsonObject();
    QTest::newRow("unknown route") << QByteArray("GET") << QStringLiteral("/api/nothing-here") << QJsonObject();
}

void TestTestServer::everyOtherCallNeedsBearerToken()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    // An empty object in the table means no body is sent.
    const QJsonValue sent = body.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(body);
    const int cardsBefore = int(m_server->data.cards.size());
    const int labelsBefore = int(m_server->data.cardLabels.size());
    const int membersBefore = int(m_server->data.cardMemberships.size());

    // Four forms must all be refused: no header, an unknown bearer token, the real token under the
    // Basic scheme, and the real token with no scheme.
    const QList<QByteArray> authorizations{QByteArray(), "Bearer not-a-token", "Basic " + m_token.toUtf8(),
                                           m_token.toUtf8()};
    for (const QByteArray &authorization : authorizations) {
        QNetworkRequest request(urlOf(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
        const Answer answer = finish(m_network->sendCustomRequest(request, method, toBody(sent)));
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.json().value("code").toString(), QStringLiteral("E_UNAUTHORIZED"));
        QVERIFY(!answer.json().value("message").toString().isEmpty());
    }
    // The counts and the card name taken before the loop prove that no refused request changed the
    // stored data.
    QCOMPARE(int(m_server->data.cards.size()), cardsBefore);
    QCOMPARE(int(m_server->data.cardLabels.size()), labelsBefore);
    QCOMPARE(int(m_server->data.cardMemberships.size()), membersBefore);
    QCOMPARE(m_server->data.card(F::cardWithLabels)->name, QStringLiteral("Write release notes"));
}

void TestTestServer::signIn_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("e-mail") << F::email << F::password << true;
    QTest::newRow("user name") << F::username << F::password << true;
    // Sign-in must accept the e-mail address in any case.
    QTest::newRow("e-mail in capitals") << F::email.toUpper() << F::password << true;
    QTest::newRow("wrong password") << F::email << QStringLiteral("Secret") << false;
    QTest::newRow("empty password") << F::email << QString() << false;
    QTest::newRow("unknown user") << QStringLiteral("nobody@example.com") << F::password << false;
}

void TestTestServer::signIn()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    const Answer answer = finish(send("POST", "/api/access-tokens", QJsonObject{{"emailOrUsername", login},
                                                                                {"password", password}}));
    if (!accepted) {
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.json(), (QJsonObject{{"code", "E_UNAUTHORIZED"}, {"message", "Invalid credentials"}}));
        return;
    }
    QCOMPARE(answer.status, 200);
    // On success the token is the string in "item". It must differ from the token issued in
    // init().
    const QString token = answer.json().value("item").toString();
    QVERIFY(!token.isEmpty());
    QVERIFY(token != m_token);

    const Answer me = finish(send("GET", "/api/users/me", QJsonValue::Undefined, token));
    QCOMPARE(me.status, 200);
    QCOMPARE(me.item().value("id").toString(), F::userMe);
    // The user record must never carry a password field.
    QVERIFY(!me.item().contains("password"));
}

void TestTestServer::revokedTokensAreRefused()
{
    QCOMPARE(call("GET", "/api/users/me").status, 200);
    // Turning token validity off and on again must change the answer each time, from 200 to 401
    // and back.
    m_server->setAccessTokenValid(false);
    QCOMPARE(call("GET", "/api/users/me").status, 401);
    m_server->setAccessTokenValid(true);
    QCOMPARE(call("GET", "/api/users/me").status, 200);

    // revokeTokens() ends every token already issued. A token issued afterwards works and names
    // the user it was issued for.
    m_server->revokeTokens();
    const Answer refused = call("GET", "/api/projects");
    QCOMPARE(refused.status, 401);
    QCOMPARE(refused.json().value("code").toString(), QStringLiteral("E_UNAUTHORIZED"));
    m_token = m_server->issueToken(F::userGravatar);
    const Answer again = call("GET", "/api/users/me");
    QCOMPARE(again.status, 200);
    QCOMPARE(again.item().value("id").toString(), F::userGravatar);
}

void TestTestServer::signOutEndsTheToken()
{
    // The token issued here stays valid after the sign-out below, so signing out ends only the
    // token sent with the DELETE.
    const QString other = m_server->issueToken();
    QCOMPARE(call("DELETE", "/api/access-tokens/me").status, 200);
    QCOMPARE(call("GET", "/api/users/me").status, 401);
    QCOMPARE(finish(send("GET", "/api/users/me", QJsonValue::Undefined, other)).status, 200);
}

// --- reading -----------------------------------------------------------------

void TestTestServer::projectsWithBoardsAndOwnMemberships()
{
    const Answer answer = call("GET", "/api/projects");
    QCOMPARE(answer.status, 200);
    QCOMPARE(idsOf(answer.items()), (QStringList{F::projectMain, F::projectOther}));
    for (const QJsonValue &project : answer.items())
        QVERIFY(looksLikeServerId(project.toObject().value("id")));
    QCOMPARE(idsOf(answer.included("boards")),
             (QStringList{F::boardWithInbox, F::boardWithoutInbox, F::boardLibrary, F::boardCollection}));

    const QJsonArray memberships = answer.included("boardMemberships");
    // Memberships are checked by position: 0 editor, 1 worker, 2 one with canUseInbox and
    // canCreateCards both false, 3 viewer. Which flags are present or absent depends on the role.
    QCOMPARE(int(memberships.size()), 4);  // only the signed-in user's
    for (const QJsonValue &membership : memberships)
        QCOMPARE(membership.toObject().value("userId").toString(), F::userMe);
    const QJsonObject editor = memberships.at(0).toObject();
    QCOMPARE(editor.value("role").toString(), QStringLiteral("editor"));
    QCOMPARE(editor.value("canCreateCards"), QJsonValue(true));
    const QJsonObject worker = memberships.at(1).toObject();
    QCOMPARE(worker.value("role").toString(), QStringLiteral("worker"));
    QVERIFY(!worker.contains("canAccessInbox") && !worker.contains("canUseInbox") && !worker.contains("canCreateCards"));
    const QJsonObject guest = memberships.at(2).toObject();
    QCOMPARE(guest.value("canUseInbox"), QJsonValue(false));
    QCOMPARE(guest.value("canCreateCards"), QJsonValue(false));
    const QJsonObject viewer = memberships.at(3).toObject();
    QCOMPARE(viewer.value("role").toString(), QStringLiteral("viewer"));
    QCOMPARE(viewer.value("canAccessInbox"), QJsonValue(true));
    QCOMPARE(viewer.value("canUseInbox"), QJsonValue(false));
    QVERIFY(!viewer.contains("canCreateCards"));

    const QJsonArray boards = answer.included("boards");
    QCOMPARE(findById(boards, F::boardWithInbox).value("defaultCardType").toString(), QStringLiteral("story"));
    // A board without an inbox list has a null defaultCardType, not a missing one.
    QVERIFY(findById(boards, F::boardWithoutInbox).value("defaultCardType").isNull());
    QCOMPARE(findById(boards, F::boardLibrary).value("type").toString(), QStringLiteral("library"));
    QCOMPARE(findById(boards, F::boardCollection).value("type").toString(), QStringLiteral("collection"));
}

void TestTestServer::fullBoardWithEveryVariant()
{
    const Answer answer = call("GET", "/api/boards/" + F::boardWithInbox);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.item().value("id").toString(), F::boardWithInbox);
    QCOMPARE(answer.item().value("projectId").toString(), F::projectMain);

    const QJsonArray lists = answer.included("lists");
    QCOMPARE(idsOf(lists), (QStringList{F::listInbox, F::listTodo, F::listWaiting, F::listDone, F::listArchive,
                                        F::listTrash}));
    QCOMPARE(findById(lists, F::listInbox).value("type").toString(), QStringLiteral("inbox"));
    // The inbox list's name is JSON null.
    QVERIFY(findById(lists, F::listInbox).value("name").isNull());
    QCOMPARE(findById(lists, F::listTodo).value("name").toString(), QStringLiteral("To do"));

    const QJsonArray labels = answer.included("labels");
    QCOMPARE(int(labels.size()), 4);
    QVERIFY(findById(labels, F::labelUnnamed).value("name").isNull());
    QCOMPARE(findById(labels, F::labelBug).value("color").toString(), QStringLiteral("berry-red"));

    const QJsonArray users = answer.included("users");
    QCOMPARE(idsOf(users), (QStringList{F::userMe, F::userGravatar, F::userPlain, F::userAvatarUrlOnly}));
    // The four users cover each avatar form in turn: cover thumbnails, gravatar only, nothing at
    // all, and an avatar URL without thumbnails.
    const QJsonObject withCover = findById(users, F::userMe).value("avatar").toObject();
    QVERIFY(!withCover.value("thumbnailUrls").toObject().value("cover180").toString().isEmpty());
    QVERIFY(findById(users, F::userGravatar).value("avatar").isNull());
    QVERIFY(!findById(users, F::userGravatar).value("gravatarUrl").toString().isEmpty());
    QVERIFY(findById(users, F::userPlain).value("avatar").isNull());
    QVERIFY(findById(users, F::userPlain).value("gravatarUrl").isNull());
    const QJsonObject urlOnly = findById(users, F::userAvatarUrlOnly).value("avatar").toObject();
    QVERIFY(!urlOnly.value("url").toString().isEmpty());
    QVERIFY(!urlOnly.contains("thumbnailUrls"));
    for (const QJsonValue &user : users)
        QVERIFY(!user.toObject().contains("password"));

    // Attachments of this board's cards only: cardBacklog's label lives on another board.
    QCOMPARE(idsOf(answer.included("cardLabels"), "labelId"), (QStringList{F::labelBug, F::labelFeature, F::labelUnnamed}));
    QCOMPARE(idsOf(answer.included("cardMemberships"), "userId"), (QStringList{F::userMe, F::userGravatar, F::userPlain}));
}

void TestTestServer::listCardsInPositionOrder()
{
    // Changing the stored data directly moves cardPlain to the front, because the list's cards are
    // returned in position order.
    m_server->data.card(F::cardPlain)->position = 1;  // now first
    const Answer answer = call("GET", "/api/lists/" + F::listTodo + "/cards");
    QCOMPARE(answer.status, 200);
    QCOMPARE(idsOf(answer.items()), (QStringList{F::cardPlain, F::cardWithLabels, F::cardDue}));
    const QJsonObject withLabels = findById(answer.items(), F::cardWithLabels);
    QCOMPARE(withLabels.value("createdAt").toString(), QStringLiteral("2024-03-04T08:15:30.250Z"));
    QCOMPARE(withLabels.value("dueDate").toString(), QStringLiteral("2024-06-01T12:00:00.000Z"));
    QVERIFY(!withLabels.value("description").toString().isEmpty());
    QVERIFY(findById(answer.items(), F::cardPlain).value("description").isNull());
    QVERIFY(findById(answer.items(), F::cardPlain).value("dueDate").isNull());

    // Both label links belong to cardWithLabels, so this list's reply carries two entries with the
    // same cardId.
    QCOMPARE(idsOf(answer.included("cardLabels"), "cardId"), (QStringList{F::cardWithLabels, F::cardWithLabels}));
    QCOMPARE(idsOf(answer.included("cardMemberships"), "userId"), (QStringList{F::userMe, F::userGravatar, F::userPlain}));

    const Answer empty = call("GET", "/api/lists/" + F::listWaiting + "/cards");
    QCOMPARE(empty.status, 200);
    QVERIFY(empty.items().isEmpty());
    // An empty list still has "items" as an array, not a missing key.
    QVERIFY(empty.json().value("items").isArray());
}

void TestTestServer::unknownIdsGive404_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    const QString unknown = QStringLiteral("1357158568008099999");
    const QString card = F::cardWithLabels;
    QTest::newRow("board") << QByteArray("GET") << "/api/boards/" + unknown << QJsonObject();
    QTest::newRow("list cards") << QByteArray("GET") << "/api/lists/" + unknown + "/cards" << QJsonObject();
    QTest::newRow("create in list") << QByteArray("POST") << "/api/lists/" + unknown + "/cards"
                                    << QJsonObject{{"type", "project"}, {"name", "x"}, {"position", 65536}};
    QTest::newRow("card") << QByteArray("GET") << "/api/cards/" + unknown << QJsonObject();
    QTest::newRow("update card") << QByteArray("PATCH") << "/api/cards/" + unknown << QJsonObject{{"name", "y"}};
    QTest::newRow("delete card") << QByteArray("DELETE") << "/api/cards/" + unknown << QJsonObject();
    QTest::newRow("label of unknown card") << QByteArray("POST") << "/api/cards/" + unknown + "/card-labels"
                                           << QJsonObject{{"labelId", F::labelBug}};
    QTest::newRow("unknown label") << QByteArray("POST") << "/api/cards/" + card + "/card-labels"
                                   << QJsonObject{{"labelId", unknown}};
    // The label exists but belongs to another board, so it counts as not found for this card.
    QTest::newRow("label of another board") << QByteArray("POST") << "/api/cards/" + card + "/card-labels"
                                            << QJsonObject{{"labelId", F::labelIdea}};
    QTest::newRow("label not on card") << QByteArray("DELETE")
                                       << "/api/cards/" + card + "/card-labels/labelId:" + F::labelUrgent << QJsonObject();
    QTest::newRow("unknown user") << QByteArray("POST") << "/api/cards/" + card + "/card-memberships"
                                  << QJsonObject{{"userId", unknown}};
    QTest::newRow("member not on card") << QByteArray("DELETE")
                                        << "/api/cards/" + card + "/card-memberships/userId:" + F::userPlain
                                        << QJsonObject();
    // Detaching needs the "labelId:" prefix. Without it the route does not match, and the answer
    // is also 404.
    QTest::newRow("label path without prefix") << QByteArray("DELETE")
                                               << "/api/cards/" + card + "/card-labels/" + F::labelBug << QJsonObject();
    QTest::newRow("unknown route") << QByteArray("GET") << QStringLiteral("/api/nothing-here") << QJsonObject();
    QTest::newRow("outside the api") << QByteArray("GET") << QStringLiteral("/projects") << QJsonObject();
    // The server does not merge a doubled slash, so the route does not match.
    QTest::newRow("double slash") << QByteArray("GET") << QStringLiteral("/api//projects") << QJsonObject();
}

void TestTestServer::unknownIdsGive404()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    const Answer answer = call(method, path, body.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(body));
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.json().value("code").toString(), QStringLiteral("E_NOT_FOUND"));
    QVERIFY(answer.json().value("message").toString().endsWith(QStringLiteral("not found")));
}

void TestTestServer::encodedSlashStaysInsideOneId()
{
    // %2F stays inside one path segment, so the whole "../users/me" is looked up as a board id and
    // is not followed as a path.
    const Answer answer = call("GET", "/api/boards/..%2Fusers%2Fme");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.json().value("message").toString(), QStringLiteral("Board not found"));
    const RecordedRequest recorded = m_server->requests().last();
    // The log keeps the path as sent in rawPath and its decoded form in path.
    QCOMPARE(recorded.rawPath, QStringLiteral("/api/boards/..%2Fusers%2Fme"));
    QCOMPARE(recorded.path, QStringLiteral("/api/boards/../users/me"));

    // A percent-encoded id that exists is found.
    QCOMPARE(call("GET", "/api/boards/%31" + F::boardWithInbox.mid(1)).status, 200);
}

void TestTestServer::dotSegmentsAreResolvedLikeAWebServer()
{
    // Sent over a raw socket, so the dot segments reach the server exactly as written.
    const QByteArray answer = rawExchange(m_server->port(), "GET /api/boards/../users/me HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                            "Authorization: Bearer " + m_token.toUtf8()
                                                            + "\r\nConnection: close\r\n\r\n");
    // The server resolves ".." the way a web server does, so the request is answered by
    // /api/users/me. The log still keeps the raw path.
    QVERIFY2(answer.startsWith("HTTP/1.1 200 OK\r\n"), answer.constData());
    QVERIFY(answer.contains(F::userMe.toUtf8()));
    QCOMPARE(m_server->requests().last().rawPath, QStringLiteral("/api/boards/../users/me"));
}

// --- writing -----------------------------------------------------------------

void TestTestServer::createCard()
{
    // The one second margin on each side allows for clock resolution between taking this time and
    // the server creating the card.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1000);
    const Answer answer = call("POST", "/api/lists/" + F::listTodo + "/cards",
                               QJsonObject{{"type", "story"}, {"name", "New idea"}, {"position", 65536},
                                           {"description", "Some words"}});
    QCOMPARE(answer.status, 200);
    const QJsonObject card = answer.item();
    QVERIFY(looksLikeServerId(card.value("id")));
    QCOMPARE(card.value("name").toString(), QStringLiteral("New idea"));
    QCOMPARE(card.value("description").toString(), QStringLiteral("Some words"));
    QCOMPARE(card.value("listId").toString(), F::listTodo);
    // boardId is not in the request. It comes from the list the card was created in.
    QCOMPARE(card.value("boardId").toString(), F::boardWithInbox);
    QCOMPARE(card.value("type").toString(), QStringLiteral("story"));
    QCOMPARE(card.value("creatorUserId").toString(), F::userMe);
    const QString createdAt = card.value("createdAt").toString();
    // createdAt must have exactly three millisecond digits and a trailing Z.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"))
                 .match(createdAt).hasMatch(), qPrintable(createdAt));
    const QDateTime created = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    QVERIFY(created >= before && created <= QDateTime::currentDateTimeUtc().addMSecs(1000));

    // The new card must be in the server's stored data and also in the list reply.
    QVERIFY(m_server->data.card(card.value("id").toString()));
    QVERIFY(idsOf(call("GET", "/api/lists/" + F::listTodo + "/cards").items()).contains(card.value("id").toString()));

    // A second card gets a new id.
    const Answer second = call("POST", "/api/lists/" + F::listTodo + "/cards",
                               QJsonObject{{"type", "project"}, {"name", "Other"}, {"position", 65536}});
    QCOMPARE(second.status, 200);
    QVERIFY(second.item().value("id") != card.value("id"));
    // A card created without a description has a null description.
    QVERIFY(second.item().value("description").isNull());
}

void TestTestServer::createCardRefusals_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // A missing or null position gives 422, while every other invalid field below gives 400.
    QTest::newRow("no position") << QByteArray(R"({"type":"project","name":"x"})") << 422;
    QTest::newRow("null position") << QByteArray(R"({"type":"project","name":"x","position":null})") << 422;
    QTest::newRow("text position") << QByteArray(R"({"type":"project","name":"x","position":"1"})") << 400;
    QTest::newRow("no name") << QByteArray(R"({"type":"project","position":65536})") << 400;
    QTest::newRow("empty name") << QByteArray(R"({"type":"project","name":"","position":65536})") << 400;
    QTest::newRow("unknown type") << QByteArray(R"({"type":"task","name":"x","position":65536})") << 400;
    QTest::newRow("no type") << QByteArray(R"({"name":"x","position":65536})") << 400;
    QTest::newRow("empty description") << QByteArray(R"({"type":"project","name":"x","position":65536,"description":""})")
                                       << 400;
    // The body is posted as raw bytes, not through toBody(), so bodies that are not JSON, or are
    // arrays, reach the server unchanged.
    QTest::newRow("body not json") << QByteArray("name=x") << 400;
    QTest::newRow("body an array") << QByteArray("[]") << 400;
}

void TestTestServer::createCardRefusals()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const int cardsBefore = int(m_server->data.cards.size());
    QNetworkRequest request(urlOf("/api/lists/" + F::listTodo + "/cards"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    const Answer answer = finish(m_network->post(request, body));
    QCOMPARE(answer.status, status);
    QVERIFY(!answer.json().value("code").toString().isEmpty());
    QVERIFY(!answer.json().value("message").toString().isEmpty());
    // No refused create may add a card.
    QCOMPARE(int(m_server->data.cards.size()), cardsBefore);
}

void TestTestServer::updateCard_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    // The expected state after the request. For refused rows it is the name and description the
    // card had before.
    QTest::addColumn<QJsonValue>("description");  // as the card has it afterwards
    const QString oldName = QStringLiteral("Write release notes");
    const QJsonValue oldDescription(QStringLiteral("Collect the changes since 1.4 and write them up."));
    QTest::newRow("name and text") << QByteArray(R"({"name":"Renamed","description":"New words"})") << 200
                                   << QStringLiteral("Renamed") << QJsonValue(QStringLiteral("New words"));
    // A field left out of a PATCH keeps its stored value.
    QTest::newRow("name only keeps the description") << QByteArray(R"({"name":"Renamed"})") << 200
                                                     << QStringLiteral("Renamed") << oldDescription;
    // An explicit null clears the description, while an empty string is refused.
    QTest::newRow("null clears the description") << QByteArray(R"({"name":"Renamed","description":null})") << 200
                                                 << QStringLiteral("Renamed") << QJsonValue(QJsonValue::Null);
    QTest::newRow("empty description is refused") << QByteArray(R"({"name":"Renamed","description":""})") << 400
                                                  << oldName << oldDescription;
    QTest::newRow("empty name is refused") << QByteArray(R"({"name":""})") << 400 << oldName << oldDescription;
    QTest::newRow("body not json") << QByteArray("{") << 400 << oldName << oldDescription;
}

void TestTestServer::updateCard()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(QJsonValue, description);
    QNetworkRequest request(urlOf("/api/cards/" + F::cardWithLabels));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    // The bytes are sent as written, so a broken body such as "{" reaches the server.
    const Answer answer = finish(m_network->sendCustomRequest(request, "PATCH", body));
    QCOMPARE(answer.status, status);
    if (status == 200) {
        QCOMPARE(answer.item().value("name").toString(), name);
        QCOMPARE(answer.item().value("description"), description);
    } else {
        QCOMPARE(answer.json().value("code").toString(), QStringLiteral("E_MISSING_OR_INVALID_PARAMS"));
    }
    // The card is read back from the list, so the stored state is checked as well as the reply.
    const QJsonObject stored = findById(call("GET", "/api/lists/" + F::listTodo + "/cards").items(), F::cardWithLabels);
    QCOMPARE(stored.value("name").toString(), name);
    QCOMPARE(stored.value("description"), description);
}

void TestTestServer::deleteCardTakesItsLinksAlong()
{
    const Answer answer = call("DELETE", "/api/cards/" + F::cardWithLabels);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.item().value("id").toString(), F::cardWithLabels);
    QVERIFY(!m_server->data.card(F::cardWithLabels));

    const Answer list = call("GET", "/api/lists/" + F::listTodo + "/cards");
    // Deleting the card also removes its label and member links. Only cardDue's membership is left
    // in this list.
    QCOMPARE(idsOf(list.items()), (QStringList{F::cardPlain, F::cardDue}));
    QVERIFY(list.included("cardLabels").isEmpty());
    QCOMPARE(idsOf(list.included("cardMemberships"), "cardId"), QStringList{F::cardDue});

    // A second delete of the same card gives 404.
    QCOMPARE(call("DELETE", "/api/cards/" + F::cardWithLabels).status, 404);
}

void TestTestServer::labelsAttachOnceAndDetach()
{
    const QString path = "/api/cards/" + F::cardPlain + "/card-labels";
    const Answer added = call("POST", path, QJsonObject{{"labelId", F::labelUrgent}});
    QCOMPARE(added.status, 200);
    QCOMPARE(added.item().value("cardId").toString(), F::cardPlain);
    QCOMPARE(added.item().value("labelId").toString(), F::labelUrgent);
    QVERIFY(looksLikeServerId(added.item().value("id")));

    // Attaching the same label twice gives 409 with E_CONFLICT.
    const Answer twice = call("POST", path, QJsonObject{{"labelId", F::labelUrgent}});
    QCOMPARE(twice.status, 409);
    QCOMPARE(twice.json().value("code").toString(), QStringLiteral("E_CONFLICT"));

    // A labelId that is a number, not a string, is refused with 400.
    QCOMPARE(call("POST", path, QJsonObject{{"labelId", 7}}).status, 400);

    // Detach, detach again, then attach again: the second detach finds nothing, and the attach
    // works again after the detach.
    QCOMPARE(call("DELETE", path + "/labelId:" + F::labelUrgent).status, 200);
    QCOMPARE(call("DELETE", path + "/labelId:" + F::labelUrgent).status, 404);
    QCOMPARE(call("POST", path, QJsonObject{{"labelId", F::labelUrgent}}).status, 200);
}

void TestTestServer::membersAssignOnceAndUnassign()
{
    const QString path = "/api/cards/" + F::cardPlain + "/card-memberships";
    const Answer added = call("POST", path, QJsonObject{{"userId", F::userAvatarUrlOnly}});
    QCOMPARE(added.status, 200);
    QCOMPARE(added.item().value("cardId").toString(), F::cardPlain);
    QCOMPARE(added.item().value("userId").toString(), F::userAvatarUrlOnly);

    // Assigning the same member twice gives 409, as labels do.
    const Answer twice = call("POST", path, QJsonObject{{"userId", F::userAvatarUrlOnly}});
    QCOMPARE(twice.status, 409);
    QCOMPARE(twice.json().value("code").toString(), QStringLiteral("E_CONFLICT"));

    QCOMPARE(call("DELETE", path + "/userId:" + F::userAvatarUrlOnly).status, 200);
    QCOMPARE(call("DELETE", path + "/userId:" + F::userAvatarUrlOnly).status, 404);
    // After unassigning, the member must be gone from the list reply as well.
    const QJsonArray left = call("GET", "/api/lists/" + F::listTodo + "/cards").included("cardMemberships");
    QVERIFY(!idsOf(left, "userId").contains(F::userAvatarUrlOnly));
}

void TestTestServer::largeListIsServedWhole()
{
    const QString listId = m_server->data.addList(F::boardWithInbox, QStringLiteral("Huge"));
    // addCards names the cards "Card 1" to "Card 10000" in order, and all of them must come back
    // in a single reply.
    m_server->data.addCards(listId, 10000);
    const Answer answer = call("GET", "/api/lists/" + listId + "/cards");
    QCOMPARE(answer.status, 200);
    QCOMPARE(int(answer.items().size()), 10000);
    QCOMPARE(answer.items().first().toObject().value("name").toString(), QStringLiteral("Card 1"));
    QCOMPARE(answer.items().last().toObject().value("name").toString(), QStringLiteral("Card 10000"));

    const Answer created = call("POST", "/api/lists/" + listId + "/cards",
                                QJsonObject{{"type", "project"}, {"name", "One more"}, {"position", 65536}});
    QCOMPARE(created.status, 200);
    // A card created afterwards makes it 10001, so the size check is not a fixed limit.
    QCOMPARE(int(call("GET", "/api/lists/" + listId + "/cards").items().size()), 10001);
}

void TestTestServer::changesToDataAreServed()
{
    // Changes made directly to the stored data are served by the next request without any restart.
    m_server->data.list(F::listTodo)->type = QStringLiteral("inbox");
    QVERIFY(m_server->data.removeList(F::listInbox));
    const QString boardId = m_server->data.addBoard(F::projectOther, QStringLiteral("Fresh"), QStringLiteral("project"));

    const Answer board = call("GET", "/api/boards/" + F::boardWithInbox);
    QCOMPARE(findById(board.included("lists"), F::listTodo).value("type").toString(), QStringLiteral("inbox"));
    QVERIFY(findById(board.included("lists"), F::listInbox).isEmpty());
    // Removing a list also removes the cards in it, and their links disappear from the board
    // reply.
    QVERIFY(!m_server->data.card(F::cardInbox));  // went with its list
    QVERIFY(!idsOf(board.included("cardLabels"), "cardId").contains(F::cardInbox));

    QVERIFY(idsOf(call("GET", "/api/projects").included("boards")).contains(boardId));
    // The removed list's cards route now gives 404.
    QCOMPARE(call("GET", "/api/lists/" + F::listInbox + "/cards").status, 404);
}

// --- request log ---------------------------------------------------------------

void TestTestServer::requestLogKeepsEverything()
{
    // The query is logged still encoded and separate from the path.
    call("GET", "/api/projects?expand=all%20of%20it");
    // A sign-in without a token, with wrong credentials, is logged like any other request.
    finish(send("POST", "/api/access-tokens", QJsonObject{{"emailOrUsername", "bob"}, {"password", "nope"}}));
    call("DELETE", "/api/cards/" + F::cardDone);

    const QList<RecordedRequest> log = m_server->requests();
    QCOMPARE(int(log.size()), 3);
    QCOMPARE(log[0].method, QByteArray("GET"));
    QCOMPARE(log[0].path, QStringLiteral("/api/projects"));
    QCOMPARE(log[0].query, QStringLiteral("expand=all%20of%20it"));
    QCOMPARE(log[0].header("Authorization"), "Bearer " + m_token.toUtf8());
    // Header names are stored in lower case, while header() finds a name in any case.
    QCOMPARE(log[0].headers.value("authorization"), "Bearer " + m_token.toUtf8());
    QVERIFY(log[0].headers.contains("host"));
    QVERIFY(log[0].body.isEmpty());
    // A request without a body has an undefined json().
    QVERIFY(log[0].json().isUndefined());

    QCOMPARE(log[1].method, QByteArray("POST"));
    QCOMPARE(log[1].path, QStringLiteral("/api/access-tokens"));
    QCOMPARE(log[1].header("content-type"), QByteArray("application/json"));
    QVERIFY(log[1].header("authorization").isEmpty());
    QCOMPARE(log[1].json().toObject().value("emailOrUsername").toString(), QStringLiteral("bob"));

    QCOMPARE(log[2].method, QByteArray("DELETE"));
    QCOMPARE(log[2].path, "/api/cards/" + F::cardDone);

    m_server->clearRequests();
    QVERIFY(m_server->requests().isEmpty());
}

void TestTestServer::requestLogFilter()
{
    call("GET", "/api/lists/" + F::listTodo + "/cards");
    call("POST", "/api/lists/" + F::listTodo + "/cards", QJsonObject{{"type", "project"}, {"name", "x"}, {"position", 1}});
    call("GET", "/api/boards/" + F::boardWithInbox);
    QCOMPARE(int(m_server->requests("GET", "/api/lists/*/cards").size()), 1);
    QCOMPARE(int(m_server->requests("", "/api/lists/*/cards").size()), 2);
    QCOMPARE(int(m_server->requests("", "/api/boards/*").size()), 1);
    QCOMPARE(int(m_server->requests("", "/api/*").size()), 0);
    QCOMPARE(int(m_server->requests("PATCH", "/api/lists/*/cards").size()), 0);
}

// --- chosen replies --------------------------------------------------------------

void TestTestServer::injectedStatusForTheNextRequests()
{
    const QByteArray body = R"({"code":"E_INTERNAL","message":"Boom"})";
    // The last argument is how many requests the rule serves: this rule answers two GETs, and the
    // third is answered for real.
    m_server->failNext("GET", "/api/projects", 503, body, 2);
    for (int i = 0; i < 2; ++i) {
        const Answer failed = call("GET", "/api/projects");
        QCOMPARE(failed.status, 503);
        QCOMPARE(failed.body, body);
    }
    QCOMPARE(call("GET", "/api/projects").status, 200);

    // A count of -1 keeps the rule active until clearInjections().
    m_server->failNext("GET", "/api/projects", 500, "{}", -1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(call("GET", "/api/projects").status, 500);
    m_server->clearInjections();
    QCOMPARE(call("GET", "/api/projects").status, 200);

    // An injected failure applies nothing.
    m_server->failNext("DELETE", "/api/cards/*", 500, "{}");
    QCOMPARE(call("DELETE", "/api/cards/" + F::cardDone).status, 500);
    QVERIFY(m_server->data.card(F::cardDone));
    // Injected answers are logged too: 2 + 1 + 3 + 1 + 1 requests make 8.
    QCOMPARE(int(m_server->requests().size()), 8);
}

void TestTestServer::injectedRulesMatchByPattern_data()
{
    QTest::addColumn<QByteArray>("ruleMethod");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("matches");
    const QString cards = "/api/lists/" + F::listTodo + "/cards";
    QTest::newRow("exact") << QByteArray("GET") << cards << QByteArray("GET") << cards << true;
    QTest::newRow("other method") << QByteArray("POST") << cards << QByteArray("GET") << cards << false;
    // An empty rule method matches any request method.
    QTest::newRow("any method") << QByteArray() << cards << QByteArray("GET") << cards << true;
    QTest::newRow("star in segment") << QByteArray("GET") << QStringLiteral("/api/lists/*/cards") << QByteArray("GET")
                                     << cards << true;
    QTest::newRow("star stops at slash") << QByteArray("GET") << QStringLiteral("/api/*") << QByteArray("GET") << cards
                                         << false;
    QTest::newRow("exact is whole path") << QByteArray("GET") << QStringLiteral("/api/lists") << QByteArray("GET")
                                         << cards << false;
    // A pattern is compared with the decoded path, so "a b" matches a request for a%20b.
    QTest::newRow("decoded path") << QByteArray("GET") << QStringLiteral("/api/boards/a b") << QByteArray("GET")
                                  << QStringLiteral("/api/boards/a%20b") << true;
}

void TestTestServer::injectedRulesMatchByPattern()
{
    QFETCH(QByteArray, ruleMethod);
    QFETCH(QString, pattern);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(bool, matches);
    // 418 marks a hit on the rule. Any other status means the request went past it.
    m_server->failNext(ruleMethod, pattern, 418, "{}");
    QCOMPARE(call(method, path).status == 418, matches);
}

void TestTestServer::injectedRulesAreUsedInOrder()
{
    // Each rule serves one request, and the earlier rule is used first even when both match: first
    // 500, then 502, then the real answer.
    m_server->failNext("GET", "/api/users/me", 500, "{}");
    m_server->failNext("GET", "/api/users/*", 502, "{}");
    QCOMPARE(call("GET", "/api/users/me").status, 500);
    QCOMPARE(call("GET", "/api/users/me").status, 502);
    QCOMPARE(call("GET", "/api/users/me").status, 200);
}

void TestTestServer::injectedRawBodyAsOk()
{
    InjectedReply reply;
    reply.status = 200;
    reply.body = R"({"items":[{"id":1357158568008091001,"name":"Numbers"}]})";
    reply.headers = {{"X-Test", "yes"}};
    m_server->inject("GET", "/api/projects", reply);
    // The reply is kept open here so its headers can be read before finish() deletes it.
    QNetworkReply *network = send("GET", "/api/projects", QJsonValue::Undefined, m_token);
    QSignalSpy finished(network, &QNetworkReply::finished);
    QVERIFY(finished.wait());
    // Headers given in the rule are sent with the reply.
    QCOMPARE(network->rawHeader("X-Test"), QByteArray("yes"));
    // The JSON content type with a utf-8 charset is added even though the injected reply did not
    // set one.
    QCOMPARE(network->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("application/json; charset=utf-8"));
    const Answer answer = finish(network);
    // The body is sent byte for byte, so the large numeric id stays as written and is not turned
    // into a double.
    QCOMPARE(answer.body, reply.body);
}

void TestTestServer::droppedConnection()
{
    // QNetworkAccessManager sends a request once more when its connection
    // closes before any answer, so the drop must hold for both attempts.
    m_server->dropNext("POST", "/api/lists/*/cards", 2);
    const QJsonObject newCard{{"type", "project"}, {"name", "x"}, {"position", 65536}};
    const int cardsBefore = int(m_server->data.cards.size());
    const Answer answer = call("POST", "/api/lists/" + F::listTodo + "/cards", newCard);
    // A dropped connection gives no HTTP status at all. Both attempts were logged, and neither
    // stored a card.
    QCOMPARE(answer.status, 0);
    QCOMPARE(answer.error, QNetworkReply::RemoteHostClosedError);
    QCOMPARE(int(m_server->data.cards.size()), cardsBefore);
    QCOMPARE(int(m_server->requests("POST", "/api/lists/*/cards").size()), 2);

    // Used up: the next one is answered.
    QCOMPARE(call("POST", "/api/lists/" + F::listTodo + "/cards", newCard).status, 200);
    QCOMPARE(int(m_server->data.cards.size()), cardsBefore + 1);
}

void TestTestServer::stalledRequestStaysSilent()
{
    m_server->stallNext("GET", "/api/boards/*");
    // requestReceived carries the RecordedRequest as its first argument. Waiting on it confirms
    // the stalled request has reached the server.
    QSignalSpy received(m_server.get(), &TestServer::requestReceived);
    QNetworkReply *stalled = send("GET", "/api/boards/" + F::boardWithInbox, QJsonValue::Undefined, m_token);
    QVERIFY(received.wait());
    QCOMPARE(received.first().first().value<RecordedRequest>().path, "/api/boards/" + F::boardWithInbox);
    // The stalled request holds one connection open.
    QCOMPARE(m_server->openConnectionCount(), 1);

    // The server goes on answering others while this one waits.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(call("GET", "/api/projects").status, 200);
    QVERIFY(!stalled->isFinished());
    // The other calls need a connection of their own while the stalled one is busy, so the count
    // is at least 2.
    QVERIFY(m_server->openConnectionCount() >= 2);

    // Aborting from the client side ends the stalled request, and the count falls back to 1 once
    // its connection closes.
    stalled->abort();
    const Answer answer = finish(stalled);
    QCOMPARE(answer.error, QNetworkReply::OperationCanceledError);
    QCOMPARE(answer.status, 0);
    QTRY_COMPARE(m_server->openConnectionCount(), 1);
}

void TestTestServer::delayedAnswerDoesNotBlockOthers()
{
    m_server->delayNext("GET", "/api/boards/*", 1000);
    QStringList finishedOrder;
    QNetworkReply *slow = send("GET", "/api/boards/" + F::boardWithInbox, QJsonValue::Undefined, m_token);
    connect(slow, &QNetworkReply::finished, this, [&] { finishedOrder << QStringLiteral("slow"); });
    QSignalSpy received(m_server.get(), &TestServer::requestReceived);
    // The fast request is sent only after the slow one has reached the server, so the recorded
    // order shows that the delay did not hold up the later request.
    QVERIFY(received.wait());
    QNetworkReply *fast = send("GET", "/api/projects", QJsonValue::Undefined, m_token);
    connect(fast, &QNetworkReply::finished, this, [&] { finishedOrder << QStringLiteral("fast"); });

    // The lambdas capture finishedOrder by reference. finish() deletes each reply, which also
    // removes its connection.
    const Answer fastAnswer = finish(fast);
    const Answer slowAnswer = finish(slow);
    QCOMPARE(finishedOrder, (QStringList{"fast", "slow"}));
    QCOMPARE(fastAnswer.status, 200);
    QCOMPARE(slowAnswer.status, 200);
    QCOMPARE(slowAnswer.item().value("id").toString(), F::boardWithInbox);

    // Injected replies can come late as well.
    InjectedReply late;
    late.status = 409;
    late.body = R"({"code":"E_CONFLICT","message":"Late"})";
    // Injected replies can carry their own delay.
    late.delayMs = 100;
    m_server->inject("GET", "/api/users/me", late);
    const Answer lateAnswer = call("GET", "/api/users/me");
    QCOMPARE(lateAnswer.status, 409);
    QCOMPARE(lateAnswer.json().value("message").toString(), QStringLiteral("Late"));
}

void TestTestServer::delayedAnswerIsComputedOnArrival()
{
    m_server->delayNext("GET", "/api/lists/*/cards", 1000);
    QSignalSpy received(m_server.get(), &TestServer::requestReceived);
    QNetworkReply *stale = send("GET", "/api/lists/" + F::listTodo + "/cards", QJsonValue::Undefined, m_token);
    QVERIFY(received.wait());
    const Answer created = call("POST", "/api/lists/" + F::listTodo + "/cards",
                                QJsonObject{{"type", "project"}, {"name", "Newer"}, {"position", 65536}});
    QCOMPARE(created.status, 200);
    QVERIFY(!stale->isFinished());

    const Answer answer = finish(stale);
    QCOMPARE(answer.status, 200);
    // The reply is built when the request arrives, before the card is created, so it holds the
    // list's earlier 3 cards even though it is sent afterwards.
    QCOMPARE(int(answer.items().size()), 3);  // the state when the request came in
    QVERIFY(!idsOf(answer.items()).contains(created.item().value("id").toString()));
}

void TestTestServer::redirectToAnotherOrigin()
{
    TestServer other;
    QVERIFY(other.start());
    const QUrl target = urlOf(QStringLiteral("/api/projects"), &other);
    m_server->redirect("GET", "/api/projects", target, 307);

    const Answer manual = call("GET", "/api/projects");
    QCOMPARE(manual.status, 307);
    // Under the manual policy the 307 comes back with the target URL, and the other server gets no
    // request.
    QCOMPARE(manual.location, target.toEncoded());
    QVERIFY(other.requests().isEmpty());

    // Followed by a client that does not care, the other origin sees the token:
    // this is what a client under test must not do.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    const Answer followed = call("GET", "/api/projects");
    QCOMPARE(followed.status, 401);  // the other server never issued this token
    QCOMPARE(int(other.requests().size()), 1);
    QCOMPARE(other.requests().first().header("authorization"), "Bearer " + m_token.toUtf8());

    // The same-origin policy refuses the cross-origin redirect. The reply ends with an error, and
    // the other server gets no second request.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    const Answer refused = call("GET", "/api/projects");
    QVERIFY(refused.error != QNetworkReply::NoError);
    QCOMPARE(int(other.requests().size()), 1);
}

// --- server descriptions -------------------------------------------------------------

void TestTestServer::latestDocument_data()
{
    QTest::addColumn<QString>("version");     // given to setLatestVersion, unless empty
    QTest::addColumn<QJsonValue>("document"); // given to setLatestDocument, unless undefined
    // A value starting with "=" means only the "version" field is compared. Otherwise the whole
    // body is compared byte for byte.
    QTest::addColumn<QByteArray>("expected"); // the body, or a "version" when it starts with "="
    QTest::newRow("default") << QString() << QJsonValue(QJsonValue::Undefined) << QByteArray("=1.5.2");
    QTest::newRow("chosen version") << QStringLiteral("v1.6.0") << QJsonValue(QJsonValue::Undefined)
                                    << QByteArray("=v1.6.0");
    QTest::newRow("array") << QString() << QJsonValue(QJsonArray{1, 2}) << QByteArray("[1,2]");
    QTest::newRow("object") << QString() << QJsonValue(QJsonObject{{"version", 2}}) << QByteArray(R"({"version":2})");
    QTest::newRow("text") << QString() << QJsonValue(QStringLiteral("1.0")) << QByteArray(R"("1.0")");
}

void TestTestServer::latestDocument()
{
    QFETCH(QString, version);
    QFETCH(QJsonValue, document);
    QFETCH(QByteArray, expected);
    if (!version.isEmpty())
        m_server->setLatestVersion(version);
    if (!document.isUndefined())
        m_server->setLatestDocument(document);
    const Answer answer = finish(send("GET", "/api/latest"));
    QCOMPARE(answer.status, 200);
    if (expected.startsWith('=')) {
        QCOMPARE(answer.json().value("version").toString(), QString::fromUtf8(expected.mid(1)));
        return;
    }
    QCOMPARE(answer.body, expected);

    // A version set later replaces the document again; failures come from inject.
    m_server->setLatestVersion(QStringLiteral("3.0.0"));
    QCOMPARE(finish(send("GET", "/api/latest")).json().value("version").toString(), QStringLiteral("3.0.0"));
    m_server->failNext("GET", "/api/latest", 500, "oops");
    QCOMPARE(finish(send("GET", "/api/latest")).status, 500);
}

void TestTestServer::bootstrapVersion()
{
    // The bootstrap version has a default, and setServerVersion() changes it for later requests.
    QCOMPARE(finish(send("GET", "/api/bootstrap")).item().value("version").toString(), QStringLiteral("2.1.0"));
    m_server->setServerVersion(QStringLiteral("2.4.1"));
    QCOMPARE(finish(send("GET", "/api/bootstrap")).item().value("version").toString(), QStringLiteral("2.4.1"));
}

void TestTestServer::demoDataSignsInAndHasBoards()
{
    // Seeding adds the demo account, whose credentials are used to sign in below.
    m_server->seedDemoData();
    const Answer signedIn = finish(send("POST", "/api/access-tokens", QJsonObject{{"emailOrUsername", TestServer::Demo::email},
                                                                                  {"password", TestServer::Demo::password}}));
    QCOMPARE(signedIn.status, 200);
    m_token = signedIn.json().value("item").toString();

    const Answer projects = call("GET", "/api/projects");
    QVERIFY(projects.items().size() >= 2);
    int withInbox = 0;
    int withoutInbox = 0;
    for (const QJsonValue &board : projects.included("boards")) {
        const Answer full = call("GET", "/api/boards/" + board.toObject().value("id").toString());
        QCOMPARE(full.status, 200);
        const QJsonArray lists = full.included("lists");
        const bool hasInbox = std::any_of(lists.begin(), lists.end(),
                                          [](const QJsonValue &list) { return list.toObject().value("type") == "inbox"; });
        (hasInbox ? withInbox : withoutInbox) += 1;
        for (const QJsonValue &id : {board.toObject().value("id"), board.toObject().value("projectId")})
            QVERIFY(looksLikeServerId(id));
    }
    QVERIFY(withInbox >= 1);
    QVERIFY(withoutInbox >= 1);
    QVERIFY(m_server->data.users.size() >= 3);
    QVERIFY(!m_server->data.labels.isEmpty());
}

// korvel-dev-server started as a user would: it says where it listens and
// how to sign in, and the program's own client does a whole round with it.
void TestTestServer::devServerServesTheProgram()
{
    QProcess devServer;
    QByteArray printed;
    connect(&devServer, &QProcess::readyReadStandardOutput, this,
            [&] { printed += devServer.readAllStandardOutput(); });
    // Text: on Windows it ends its lines with "\r\n".
    devServer.start(QStringLiteral(KORVEL_DEV_SERVER),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ideal")},
                    QIODevice::ReadWrite | QIODevice::Text);
    QVERIFY(devServer.waitForStarted());
    // The program prints "Press Ctrl+C" once it is ready. The address and credentials are read
    // only after that.
    QTRY_VERIFY_WITH_TIMEOUT(printed.contains("Press Ctrl+C"), 15000);

    // The regular expression needs a port that does not start with 0, and the newline that text
    // mode gives on every platform.
    const QRegularExpression addressLine(QStringLiteral("at (http://127\\.0\\.0\\.1:[1-9][0-9]*)\n"));
    const QRegularExpressionMatch address = addressLine.match(QString::fromUtf8(printed));
    QVERIFY2(address.hasMatch(), printed.constData());
    QVERIFY(printed.contains(TestServer::Demo::email.toUtf8()));
    QVERIFY(printed.contains(TestServer::Demo::username.toUtf8()));
    QVERIFY(printed.contains("password " + TestServer::Demo::password.toUtf8()));

    KorvelApi api;
    api.configure(address.captured(1));
    // From here on, only the program's own client talks to the server.
    const QString token = TestSupport::runTask(api.login(TestServer::Demo::email, TestServer::Demo::password));
    QCOMPARE(TestSupport::runTask(api.getCurrentUser()).name, QStringLiteral("Demo User"));
    const ProjectsResult projects = TestSupport::runTask(api.getProjects());
    QVERIFY(projects.projects.size() >= 2);

    std::optional<BoardData> inboxBoard;
    bool boardWithoutInbox = false;
    QSet<QString> users;
    for (const Board &board : projects.boards) {
        BoardData data = TestSupport::runTask(api.getBoardFull(board.id));
        for (const User &user : std::as_const(data.users))
            users.insert(user.id);
        // The first board that has an inbox, labels and at least two users is kept for the round
        // below. Any board without an inbox sets the other flag.
        if (!data.inboxList)
            boardWithoutInbox = true;
        else if (!inboxBoard && !data.labels.isEmpty() && data.users.size() >= 2)
            inboxBoard = std::move(data);
    }
    QVERIFY(inboxBoard);
    QVERIFY(boardWithoutInbox);
    QVERIFY(users.size() >= 3);

    // A capture with a label and a member, then gone again.
    const QString inbox = inboxBoard->inboxList->id;
    const Card card = TestSupport::runTask(api.createCard(inbox, QStringLiteral("From the test"), CardType::story,
                                                          QStringLiteral("Details")));
    const QString labelId = inboxBoard->labels.first().id;
    // The last user of the chosen board is assigned, and the board holds at least two users.
    const QString userId = inboxBoard->users.last().id;
    QCOMPARE(TestSupport::runTask(api.addLabelToCard(card.id, labelId)).labelId, labelId);
    QCOMPARE(TestSupport::runTask(api.addUserToCard(card.id, userId)).userId, userId);
    ListCardsResult cards = TestSupport::runTask(api.getListCards(inbox));
    QVERIFY(std::any_of(cards.cards.cbegin(), cards.cards.cend(), [&](const Card &c) {
        return c.id == card.id && c.description == QStringLiteral("Details") && c.createdAt;
    }));
    QVERIFY(std::any_of(cards.cardLabels.cbegin(), cards.cardLabels.cend(),
                        [&](const CardLabel &l) { return l.cardId == card.id && l.labelId == labelId; }));
    QVERIFY(std::any_of(cards.cardMemberships.cbegin(), cards.cardMemberships.cend(),
                        [&](const CardMembership &m) { return m.cardId == card.id && m.userId == userId; }));
    TestSupport::runTask(api.deleteCard(card.id));
    cards = TestSupport::runTask(api.getListCards(inbox));
    QVERIFY(std::none_of(cards.cards.cbegin(), cards.cards.cend(), [&](const Card &c) { return c.id == card.id; }));

    // Each request is shown by method and path; tokens and passwords never.
    QTRY_VERIFY(printed.contains("DELETE /api/cards/" + card.id.toUtf8()));
    QVERIFY(printed.contains("POST /api/access-tokens\n"));
    // The printed log must show neither the token nor any Authorization value.
    QVERIFY(!printed.contains(token.toUtf8()));
    QVERIFY(!printed.contains("Bearer"));

    stop(devServer);
    QVERIFY(devServer.waitForFinished(10000));
}

void TestTestServer::devServerRefusesBadPorts_data()
{
    // "in use" is replaced by this test's own server port, so the program cannot listen on it.
    QTest::addColumn<QString>("port"); // "in use": the port of this test's own server
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("in use") << "in use" << 1 << "cannot listen on 127.0.0.1:";
    QTest::newRow("not a number") << "http" << 2 << "not a port number: http";
    // 65536 does not fit in a 16-bit port, so it is refused like text, with exit code 2. A port in
    // use gives 1.
    QTest::newRow("too large") << "65536" << 2 << "not a port number: 65536";
}

void TestTestServer::devServerRefusesBadPorts()
{
    QFETCH(QString, port);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    if (port == "in use")
        port = QString::number(m_server->port());
    QProcess devServer;
    devServer.start(QStringLiteral(KORVEL_DEV_SERVER), {QStringLiteral("--port"), port});
    QVERIFY(devServer.waitForFinished(15000));
    QCOMPARE(devServer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(devServer.exitCode(), exitCode);
    const QString errors = QString::fromUtf8(devServer.readAllStandardError());
    QVERIFY2(errors.contains(message), qPrintable(errors));
    // A refused start writes only to standard error.
    QVERIFY(devServer.readAllStandardOutput().isEmpty());
}

// --- as a 2.x server ---------------------------------------------------------

void TestTestServer::v2SignIn_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    // A row with status 200 expects a token instead of a message.
    QTest::addColumn<QString>("message");  // "" for a token
    QTest::newRow("signed in") << F2::username << F2::password << 200 << QString();
    QTest::newRow("wrong password") << F2::email << QStringLiteral("nope") << 401 << "Invalid credentials";
    QTest::newRow("unknown user") << QStringLiteral("nobody") << F2::password << 401 << "Invalid credentials";
    QTest::newRow("terms pending") << F2::newcomerLogin << F2::newcomerPassword << 403 << "Terms acceptance required";
    // The newcomer with a wrong password gets 401 and not the terms step, so the password is
    // checked before the terms.
    QTest::newRow("terms pending, wrong password") << F2::newcomerLogin << F2::password << 401 << "Invalid credentials";
    QTest::newRow("single sign-on") << F2::ssoLogin << F2::ssoPassword << 403 << "Use single sign-on";
    QTest::newRow("administrator first") << F2::waitingLogin << F2::waitingPassword << 403
                                         << "Admin login required to initialize instance";
}

void TestTestServer::v2SignIn()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QString, message);
    useVersion2();
    const Answer answer = finish(send("POST", "/api/access-tokens", QJsonObject{{"emailOrUsername", login},
                                                                                {"password", password}}));
    QCOMPARE(answer.status, status);
    if (status == 200) {
        QVERIFY(!answer.json().value("item").toString().isEmpty());
        return;
    }
    QCOMPARE(answer.json().value("code").toString(),
             QString::fromLatin1(status == 401 ? "E_UNAUTHORIZED" : "E_FORBIDDEN"));
    QCOMPARE(answer.json().value("message").toString(), message);
    const bool termsStep = message == QLatin1String("Terms acceptance required");
    // Only the terms step carries "step" and a pendingToken made of three dot-separated base64url
    // parts. No refusal carries "item".
    QCOMPARE(answer.json().value("step").toString(), termsStep ? QStringLiteral("accept-terms") : QString());
    static const QRegularExpression jwt(QStringLiteral("^[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+$"));
    QCOMPARE(jwt.match(answer.json().value("pendingToken").toString()).hasMatch(), termsStep);
    QVERIFY(!answer.json().contains("item"));
}

void TestTestServer::v2TermsAcceptedCompleteTheSignIn()
{
    useVersion2();
    const QJsonObject credentials{{"emailOrUsername", F2::newcomerLogin}, {"password", F2::newcomerPassword}};
    const QString pendingToken = finish(send("POST", "/api/access-tokens", credentials)).json().value("pendingToken").toString();
    const Answer bootstrap = finish(send("GET", "/api/bootstrap"));
    QCOMPARE(bootstrap.item().value("termsLanguages").toArray(), (QJsonArray{"de-DE", "en-US"}));
    QCOMPARE(bootstrap.item().value("version").toString(), QStringLiteral("2.1.1"));
    // The signature shown by the terms endpoint is what accept-terms expects. A wrong one gives
    // 400.
    const QString signature = finish(send("GET", "/api/terms")).item().value("signature").toString();
    QCOMPARE(signature.size(), 64);

    const Answer wrongSignature = finish(send("POST", "/api/access-tokens/accept-terms",
                                              QJsonObject{{"pendingToken", pendingToken}, {"signature", "00ff"}}));
    QCOMPARE(wrongSignature.status, 400);
    const QJsonObject acceptance{{"pendingToken", pendingToken}, {"signature", signature}};
    const Answer accepted = finish(send("POST", "/api/access-tokens/accept-terms", acceptance));
    QCOMPARE(accepted.status, 200);
    const QString token = accepted.json().value("item").toString();
    const Answer me = finish(send("GET", "/api/users/me", QJsonValue::Undefined, token));
    QCOMPARE(me.status, 200);
    QCOMPARE(me.item().value("id").toString(), F2::userNewcomer);

    // A pending token serves once; from now on the sign-in goes straight through.
    QCOMPARE(finish(send("POST", "/api/access-tokens/accept-terms", acceptance)).status, 401);
    QCOMPARE(finish(send("POST", "/api/access-tokens", credentials)).status, 200);
}

void TestTestServer::v2TermsInEachLanguage_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("German") << QStringLiteral("?language=de-DE") << "de-DE" << "# Nutzungsbedingungen";
    QTest::newRow("English") << QStringLiteral("?language=en-US") << "en-US" << "# Terms of Use";
    // A missing or unknown language falls back to en-US.
    QTest::newRow("no language: the default") << QString() << "en-US" << "# Terms of Use";
    QTest::newRow("unknown language: the default") << QStringLiteral("?language=fr-FR") << "en-US" << "# Terms of Use";
}

void TestTestServer::v2TermsInEachLanguage()
{
    QFETCH(QString, query);
    QFETCH(QString, language);
    QFETCH(QString, heading);
    useVersion2();
    const Answer answer = finish(send("GET", "/api/terms" + query));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.item().value("language").toString(), language);
    QVERIFY(answer.item().value("content").toString().startsWith(heading));
    const auto terms = m_server->terms();
    const auto served = std::find_if(terms.cbegin(), terms.cend(), [&](const auto &t) { return t.language == language; });
    QVERIFY(served != terms.cend());
    // The served signature must equal the one the server holds for that language.
    QCOMPARE(answer.item().value("signature").toString(), served->signature());
}

void TestTestServer::v2StalePendingTokenIsRefused()
{
    useVersion2();
    const QJsonObject credentials{{"emailOrUsername", F2::newcomerLogin}, {"password", F2::newcomerPassword}};
    const QString pendingToken = finish(send("POST", "/api/access-tokens", credentials)).json().value("pendingToken").toString();
    // Expiring makes the pending token stale. Accepting with it gives 401, and the terms stay
    // pending.
    m_server->expirePendingTokens();
    const Answer stale = finish(send("POST", "/api/access-tokens/accept-terms",
                                     QJsonObject{{"pendingToken", pendingToken},
                                                 {"signature", m_server->terms().first().signature()}}));
    QCOMPARE(stale.status, 401);
    QCOMPARE(stale.json().value("code").toString(), QStringLiteral("E_UNAUTHORIZED"));
    // The terms are still to be accepted.
    QCOMPARE(finish(send("POST", "/api/access-tokens", credentials)).status, 403);
}

void TestTestServer::v2EndedSessionRefusesEveryCall()
{
    useVersion2();
    const QStringList paths{QStringLiteral("/api/users/me"), QStringLiteral("/api/projects"),
                            "/api/boards/" + F2::boardMain, "/api/lists/" + F2::listTodo + "/cards",
                            "/api/cards/" + F2::cardWithLabels};
    // In this mode every refused call gets this exact body, whether the token was ended, is
    // missing, or was revoked.
    const QJsonObject ended{{"code", "E_UNAUTHORIZED"}, {"message", "Access token is missing, invalid or expired"}};
    for (const QString &path : paths)
        QCOMPARE(call("GET", path).status, 200);

    QCOMPARE(call("DELETE", "/api/access-tokens/me").status, 200);
    for (const QString &path : paths) {
        const Answer answer = call("GET", path);
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.json(), ended);
    }
    QCOMPARE(call("POST", "/api/lists/" + F2::listTodo + "/cards",
                  QJsonObject{{"type", "project"}, {"name", "x"}, {"position", 1}}).json(), ended);
    QCOMPARE(finish(send("GET", "/api/projects")).json(), ended);  // no token at all

    m_token = m_server->issueToken(F2::userMe);
    QCOMPARE(call("GET", "/api/projects").status, 200);
    m_server->revokeTokens();
    QCOMPARE(call("GET", "/api/projects").json(), ended);
}

void TestTestServer::v2ProjectsShowWhatTheUserSees()
{
    useVersion2();
    const Answer answer = call("GET", "/api/projects");
    QCOMPARE(answer.status, 200);
    QCOMPARE(idsOf(answer.items()), (QStringList{F2::projectMain, F2::projectOther}));
    // boardManaged is listed through the project manager role even though it has no membership
    // below. A hidden board is missing from the list and answers 404, not 403.
    QCOMPARE(idsOf(answer.included("boards")),
             (QStringList{F2::boardMain, F2::boardReadOnly, F2::boardManaged, F2::boardPersonal}));
    QCOMPARE(idsOf(answer.included("projectManagers"), "userId"), QStringList{F2::userMe});
    QCOMPARE(idsOf(answer.included("projectManagers"), "projectId"), QStringList{F2::projectMain});

    const QJsonArray memberships = answer.included("boardMemberships");
    QCOMPARE(idsOf(memberships, "boardId"), (QStringList{F2::boardMain, F2::boardReadOnly, F2::boardPersonal}));
    for (const QJsonValue &value : memberships) {
        const QJsonObject membership = value.toObject();
        const bool editor = membership.value("role") == QStringLiteral("editor");
        QVERIFY(editor || membership.value("role") == QStringLiteral("viewer"));
        // canComment is true exactly for editors, and no inbox or card-creation flags are sent.
        QCOMPARE(membership.value("canComment"), QJsonValue(editor));
        QVERIFY(!membership.contains("canCreateCards") && !membership.contains("canUseInbox")
                && !membership.contains("canAccessInbox"));
    }
    // A board the user does not see is not there at all.
    QCOMPARE(call("GET", "/api/boards/" + F2::boardHidden).status, 404);
    QCOMPARE(call("GET", "/api/boards/" + F2::boardManaged).status, 200);
}

void TestTestServer::v2BoardReplyWithCardsOfOpenLists()
{
    useVersion2();
    const Answer answer = call("GET", "/api/boards/" + F2::boardMain);
    QCOMPARE(answer.status, 200);
    const QJsonArray lists = answer.included("lists");
    QCOMPARE(idsOf(lists), (QStringList{F2::listTodo, F2::listDoing, F2::listDone, F2::listArchive, F2::listTrash}));
    for (const QString &bin : {F2::listArchive, F2::listTrash}) {
        QVERIFY(findById(lists, bin).value("name").isNull());
        // The archive and trash lists have null name and position.
        QVERIFY(findById(lists, bin).value("position").isNull());
    }
    QCOMPARE(findById(lists, F2::listTodo).value("position").toDouble(), 65536.0);

    const QJsonArray cards = answer.included("cards");
    QCOMPARE(idsOf(cards), (QStringList{F2::cardWithLabels, F2::cardByOutsider, F2::cardDone}));
    QCOMPARE(findById(cards, F2::cardDone).value("isClosed"), QJsonValue(true));
    QCOMPARE(findById(cards, F2::cardWithLabels).value("isClosed"), QJsonValue(false));
    QCOMPARE(findById(cards, F2::cardByOutsider).value("creatorUserId").toString(), F2::userCreator);
    for (const QJsonValue &card : cards) {
        QVERIFY(QDateTime::fromString(card.toObject().value("listChangedAt").toString(), Qt::ISODateWithMs).isValid());
        QVERIFY(!card.toObject().value("listId").toString().isEmpty());
    }
    QCOMPARE(idsOf(answer.included("cardLabels"), "labelId"), QStringList{F2::labelBug});
    QCOMPARE(idsOf(answer.included("cardMemberships"), "userId"), (QStringList{F2::userMe, F2::userMember}));
    // Members and card creators; the creator has no membership.
    QCOMPARE(idsOf(answer.included("users")), (QStringList{F2::userMe, F2::userMember, F2::userViewer, F2::userCreator}));
    QCOMPARE(idsOf(answer.included("boardMemberships"), "userId"), (QStringList{F2::userMe, F2::userMember, F2::userViewer}));
}

void TestTestServer::v2ListCardsStopAtFifty()
{
    useVersion2();
    // 60 cards are added. The list endpoint returns only 50, newest first: "Card 60" down to "Card
    // 11".
    m_server->data.addCards(F2::listDoing, 60);
    const Answer page = call("GET", "/api/lists/" + F2::listDoing + "/cards");
    QCOMPARE(page.status, 200);
    QCOMPARE(int(page.items().size()), 50);
    QCOMPARE(page.items().first().toObject().value("name").toString(), QStringLiteral("Card 60"));
    QCOMPARE(page.items().last().toObject().value("name").toString(), QStringLiteral("Card 11"));

    const Answer board = call("GET", "/api/boards/" + F2::boardMain);
    const QJsonArray all = board.included("cards");
    // The board reply still includes all 60 cards of the list.
    QCOMPARE(int(std::count_if(all.begin(), all.end(), [](const QJsonValue &card) {
                 return card.toObject().value("listId").toString() == F2::listDoing;
             })),
             60);

    // The documented API hands out the whole list, in position order.
    m_server->setBehaviour(TestServer::Behaviour::Ideal);
    const Answer whole = call("GET", "/api/lists/" + F2::listDoing + "/cards");
    QCOMPARE(int(whole.items().size()), 60);
    QCOMPARE(whole.items().first().toObject().value("name").toString(), QStringLiteral("Card 1"));
}

void TestTestServer::v2RefusalsOfCardChanges_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QJsonObject newCard{{"type", "project"}, {"name", "x"}, {"position", 65536}};
    const QString members = "/api/cards/" + F2::cardWithLabels + "/card-memberships";
    QTest::newRow("card on a board seen as project manager")
        << QByteArray("POST") << "/api/lists/" + F2::listPlanning + "/cards" << newCard << 404 << "List not found";
    QTest::newRow("card as viewer") << QByteArray("POST") << "/api/lists/" + F2::listReports + "/cards" << newCard
                                    << 403 << "Not enough rights";
    QTest::newRow("card as editor") << QByteArray("POST") << "/api/lists/" + F2::listTodo + "/cards" << newCard << 200
                                    << QString();
    // Only board members can be assigned. The card creator without membership and a user of
    // another board both give 404.
    QTest::newRow("card creator who is no member") << QByteArray("POST") << members
                                                   << QJsonObject{{"userId", F2::userCreator}} << 404 << "User not found";
    QTest::newRow("user of another board") << QByteArray("POST") << members
                                           << QJsonObject{{"userId", F2::userNewcomer}} << 404 << "User not found";
    QTest::newRow("viewer of the board") << QByteArray("POST") << members << QJsonObject{{"userId", F2::userViewer}}
                                         << 200 << QString();
    QTest::newRow("empty description") << QByteArray("PATCH") << "/api/cards/" + F2::cardWithLabels
                                       << QJsonObject{{"description", ""}} << 400 << "Invalid \"description\"";
    QTest::newRow("null description") << QByteArray("PATCH") << "/api/cards/" + F2::cardWithLabels
                                      << QJsonObject{{"description", QJsonValue::Null}} << 200 << QString();
}

void TestTestServer::v2RefusalsOfCardChanges()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    useVersion2();
    const int cards = int(m_server->data.cards.size());
    const int members = int(m_server->data.cardMemberships.size());
    const Answer answer = call(method, path, body);
    QCOMPARE(answer.status, status);
    if (status != 200) {
        QCOMPARE(answer.json().value("message").toString(), message);
        QCOMPARE(int(m_server->data.cards.size()), cards);
        QCOMPARE(int(m_server->data.cardMemberships.size()), members);
    } else if (method == "POST" && path.endsWith("/cards")) {
        // A new card's listChangedAt equals its createdAt, and the card is not closed.
        QCOMPARE(answer.item().value("listChangedAt"), answer.item().value("createdAt"));
        QCOMPARE(answer.item().value("isClosed"), QJsonValue(false));
    }
}

// The demo server meets a person with the 2.x behaviour unless told otherwise.
void TestTestServer::v2DevServerIsTheDefault()
{
    QProcess devServer;
    QByteArray printed;
    connect(&devServer, &QProcess::readyReadStandardOutput, this,
            [&] { printed += devServer.readAllStandardOutput(); });
    // Without --ideal the program behaves as a 2.x server, so the demo sign-in stops at the terms
    // step.
    devServer.start(QStringLiteral(KORVEL_DEV_SERVER), {QStringLiteral("--port"), QStringLiteral("0")},
                    QIODevice::ReadWrite | QIODevice::Text);
    QVERIFY(devServer.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(printed.contains("Press Ctrl+C"), 15000);
    const QRegularExpression addressLine(QStringLiteral("at (http://127\\.0\\.0\\.1:[1-9][0-9]*)\n"));
    const QString address = addressLine.match(QString::fromUtf8(printed)).captured(1);
    QVERIFY(!address.isEmpty());
    QVERIFY(printed.contains("terms"));

    // Works like send(), but aimed at the program's address, with the token passed in.
    const auto ask = [&](const QByteArray &method, const QString &path, const QJsonValue &body, const QString &token) {
        QNetworkRequest request(QUrl(address + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        return finish(m_network->sendCustomRequest(request, method, toBody(body)));
    };
    const Answer step = ask("POST", "/api/access-tokens",
                            QJsonObject{{"emailOrUsername", TestServer::Demo::username},
                                        {"password", TestServer::Demo::password}}, {});
    QCOMPARE(step.status, 403);
    QCOMPARE(step.json().value("step").toString(), QStringLiteral("accept-terms"));
    // The signature for en-US, together with the pendingToken from the refused sign-in, completes
    // the sign-in.
    const QString signature = ask("GET", "/api/terms?language=en-US", QJsonValue::Undefined, {}).item().value("signature").toString();
    const QString token = ask("POST", "/api/access-tokens/accept-terms",
                              QJsonObject{{"pendingToken", step.json().value("pendingToken")}, {"signature", signature}},
                              {}).json().value("item").toString();
    QVERIFY(!token.isEmpty());

    const Answer projects = ask("GET", "/api/projects", QJsonValue::Undefined, token);
    QVERIFY(!projects.included("projectManagers").isEmpty());
    int longest = 0;
    for (const QJsonValue &board : projects.included("boards")) {
        const Answer full = ask("GET", "/api/boards/" + board.toObject().value("id").toString(), QJsonValue::Undefined, token);
        QCOMPARE(full.status, 200);
        QHash<QString, int> perList;
        for (const QJsonValue &list : full.included("lists"))
            QVERIFY(list.toObject().value("type") != QStringLiteral("inbox"));
        for (const QJsonValue &card : full.included("cards"))
            longest = std::max(longest, ++perList[card.toObject().value("listId").toString()]);
    }
    QVERIFY(longest > 50);

    stop(devServer);
    QVERIFY(devServer.waitForFinished(10000));
}

// A proxy's http -> https redirect, with a real TLS listener on another port of
// the same host.
void TestTestServer::plainHttpRedirectsToHttps()
{
    // startTls() fails where TLS support is missing, and the test is then skipped.
    if (!m_server->startTls())
        QSKIP("openssl or TLS support is missing");
    const QUrl https = m_server->httpsUrl();
    QCOMPARE(https.scheme(), QStringLiteral("https"));
    QCOMPARE(https.host(), m_server->url().host());
    QVERIFY(https.port() != m_server->url().port());

    m_server->redirectPlainToHttps();
    const Answer redirected = finish(send("GET", "/api/bootstrap?x=1"));
    QCOMPARE(redirected.status, 301);
    // The redirect keeps both path and query, and the plain request is logged with secure set to
    // false.
    QCOMPARE(redirected.location, https.toEncoded() + "/api/bootstrap?x=1");
    QCOMPARE(m_server->requests().last().secure, false);

    // Trusting the test certificate, the https address answers as the plain one did.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The test certificate is trusted only for this request, by adding it as a CA to a copy of the
    // default configuration.
    tls.addCaCertificate(m_server->tlsCertificate());
    QNetworkRequest request(QUrl(https.toString() + "/api/users/me"));
    request.setSslConfiguration(tls);
    request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    const Answer secure = finish(m_network->get(request));
    QCOMPARE(secure.status, 200);
    QCOMPARE(secure.item().value("id").toString(), F::userMe);
    QCOMPARE(m_server->requests().last().secure, true);

    // Not trusted (on a fresh client: no connection to reuse): the connection
    // fails before any request is read.
    const int logged = int(m_server->requests().size());
    // A new manager cannot reuse the connection that was already trusted, so this request does its
    // own handshake. The handshake fails, and no request is logged.
    QNetworkAccessManager fresh;
    const Answer untrusted = finish(fresh.get(QNetworkRequest(QUrl(https.toString() + "/api/bootstrap"))));
    QCOMPARE(untrusted.error, QNetworkReply::SslHandshakeFailedError);
    QCOMPARE(int(m_server->requests().size()), logged);

    // Once plain redirects are stopped, the http address answers directly again.
    m_server->stopRedirectingPlain();
    QCOMPARE(finish(send("GET", "/api/bootstrap")).status, 200);
}

// The server tests need no widgets, so no QApplication is created.
QTEST_GUILESS_MAIN(TestTestServer)
#include "tst_test_server.moc"
