#pragma once

#include "test_server_api.h"
#include "test_server_data.h"
#include "test_server_fixture.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <memory>

namespace TestSupport {

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;                     // "GET", "POST", "PATCH", "DELETE", ...
    QString rawPath;                       // as received, still percent-encoded, without the query
    QString path;                          // rawPath percent-decoded ("%2F" becomes "/")
    QString query;                         // as received, without "?"; "" when none
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    bool secure = false;                   // came over the TLS listener (see startTls)

    // The header `name` (any case), or an empty array.
    QByteArray header(const QByteArray &name) const;
    // The body decoded as JSON; undefined when it is empty or not JSON.
    QJsonValue json() const;
};

// A reply the server sends instead of its normal one (see TestServer::inject).
struct InjectedReply {
    enum class Kind {
        Respond,   // send `status` with `body` (and `headers`), after `delayMs`
        Drop,      // close the connection without any answer
        NoAnswer,  // keep the connection open and silent for ever
        Delay,     // the normal answer, computed (and applied) on arrival, sent after `delayMs`
        DropAfterApply,  // the request is applied to the data, then the connection closes unanswered
        // `status` with a body of `chunkedBytes` bytes (a JSON string: '"', then
        // 'a's, then '"') sent chunked, without a Content-Length, `chunkBytes`
        // at a time: `delayMs` apart, or with no delay as fast as the client
        // takes them (never more than a few hundred KB waiting in the server).
        // The server stops when the client goes away.
        Chunked,
    };
    Kind kind = Kind::Respond;
    int status = 500;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // a body goes out as application/json unless given
    int delayMs = 0;
    qint64 chunkedBytes = 0;  // Chunked only
    int chunkBytes = 64 * 1024;  // Chunked only
};

// A KORVEL server for tests: real HTTP/1.1 on 127.0.0.1, every endpoint the
// client uses, answered from the in-memory `data`. Lives in the thread that
// creates it and answers from its event loop, so client and server can run
// in one test process. Also answers GET /api/latest as the update server.
//
// Behaves like the real server where that is known: ids are strings of up to
// 19 digits; errors are {"code": ..., "message": ...}; a missing or unknown
// bearer token gives 401; unknown ids 404; a PATCH with "description": ""
// gives 400 while null clears it; a card create without "position" 422;
// attaching the same label or member twice 409.
//
// Routes (each path segment is percent-decoded on its own, after dot segments
// are resolved, so an id sent as one encoded segment stays one id):
//   GET    /api/bootstrap                         no token; {"item": {"version"}}
//   GET    /api/latest                            no token; the update document
//   POST   /api/access-tokens                     {"emailOrUsername", "password"} -> {"item": token}
//   DELETE /api/access-tokens/me                  ends the token
//   GET    /api/users/me                          {"item": user}
//   GET    /api/projects                          items; included boards, boardMemberships (own)
//   GET    /api/boards/<id>                       item; included projects, boardMemberships, lists,
//                                                 labels, users (the members), cardLabels, cardMemberships
//   GET    /api/lists/<id>/cards                  items by position; included cardLabels, cardMemberships
//   POST   /api/lists/<id>/cards                  {"type", "name", "position", "description"?} -> item
//   GET    /api/cards/<id>                        item; included cardLabels, cardMemberships
//   PATCH  /api/cards/<id>                        {"name"?, "description"?, "dueDate"?, "position"?} -> item
//   DELETE /api/cards/<id>                        item (with its labels and members gone)
//   POST   /api/cards/<id>/card-labels            {"labelId"} -> item
//   DELETE /api/cards/<id>/card-labels/labelId:<labelId>
//   POST   /api/cards/<id>/card-memberships       {"userId"} -> item
//   DELETE /api/cards/<id>/card-memberships/userId:<userId>
//
// Behaviour::Version2 answers as the servers of the 2.x line do (what is
// listed here is what differs from the routes above):
//   GET    /api/bootstrap       also "termsLanguages": ["de-DE", "en-US"]
//   GET    /api/terms?language= no token; {"item": {"language", "content" (Markdown), "signature"}};
//                               without (or with an unknown) language the default, en-US
//   POST   /api/access-tokens   a user with terms pending: 403 {"code": "E_FORBIDDEN",
//                               "message": "Terms acceptance required", "step": "accept-terms",
//                               "pendingToken": <JWT-shaped, valid 10 minutes>}
//   POST   /api/access-tokens/accept-terms {"pendingToken", "signature"} -> {"item": token};
//                               a stale or unknown pending token 401, an unknown signature 400
//   every call with a token missing, revoked or expired: 401 {"code": "E_UNAUTHORIZED",
//                               "message": "Access token is missing, invalid or expired"}
//   GET    /api/projects        only projects and boards the user sees (a board by membership,
//                               or every board of a project the user manages); included
//                               "projectManagers"
//   GET    /api/boards/<id>     404 for a board not seen; archive and trash lists with name and
//                               position null; included "cards": those of active and closed lists,
//                               each with "listChangedAt" and "isClosed"; included users are the
//                               members plus the creators of the board's cards
//   GET    /api/lists/<id>/cards at most 50 cards, the newest list change first
//   POST   /api/lists/<id>/cards not a member of the board (a project manager): 404 "List not
//                               found"; a viewer: 403 "Not enough rights"
//   POST   /api/cards/<id>/card-memberships a user who is not a board member: 404 "User not found"
// In both behaviours a user with `signInRefusal` gets 403 with that message at
// sign-in, e.g. "Use single sign-on".
class TestServer : public QObject
{
    Q_OBJECT

public:
    using Fixture = TestServerFixture;
    using Fixture2 = TestServerFixture2;
    using Demo = TestServerDemo;
    using Behaviour = ServerBehaviour;

    // Seeds `data` with the fixture (Fixture) and answers as the documented API.
    explicit TestServer(QObject *parent = nullptr);
    // Behaviour::Version2 seeds the 2.x fixture (Fixture2) and reports version 2.1.1.
    explicit TestServer(Behaviour behaviour, QObject *parent = nullptr);
    ~TestServer() override;

    // Changes only how requests are answered; `data` stays as it is.
    void setBehaviour(Behaviour behaviour);
    Behaviour behaviour() const;

    // Listens on 127.0.0.1 on a free port (or on `port` when it is not 0).
    bool start(quint16 port = 0);
    quint16 port() const;
    // Down: stops listening and drops every open connection, so clients are
    // refused as by a server that is not running. Up: listens on the same port again.
    void goDown();
    bool comeUp();
    // "http://127.0.0.1:<port>", without a trailing slash. The client's server
    // address; the API lives under url() + "/api".
    QUrl url() const;

    // The data the server answers from; change it freely between requests.
    TestServerData data;
    void seedFixture() { data.seedFixture(); }
    void seedDemoData() { data.seedDemoData(); }
    void seedFixture2() { data.seedFixture2(); }
    void seedDemoData2() { data.seedDemoData2(); }

    // --- sign-in ---
    // A valid token for `userId`, as a sign-in would give (no request is logged).
    QString issueToken(const QString &userId = Fixture::userMe);
    // Every token given out so far stops working (401), as after a server-side
    // sign-out; new sign-ins work again.
    void revokeTokens();
    // false: every token is refused with 401 until set back to true.
    void setAccessTokenValid(bool valid);
    // Pending tokens of the terms step given out so far go stale: accepting answers 401.
    void expirePendingTokens();
    // The terms of `language` (replaced, or added; the first one is the default).
    // en-US and de-DE are there from the start.
    void setTerms(const QString &language, const QString &markdown);
    QList<ServerTerms> terms() const;

    // --- server descriptions ---
    // "version" of GET /api/bootstrap (default "2.1.0").
    void setServerVersion(const QString &version);
    // "version" of GET /api/latest (default "1.5.2").
    void setLatestVersion(const QString &version);
    // The whole body of GET /api/latest (status 200), for example a JSON array.
    void setLatestDocument(const QJsonValue &document);

    // --- request log ---
    QList<RecordedRequest> requests() const;
    // The recorded requests whose method and decoded path match (see inject).
    QList<RecordedRequest> requests(const QByteArray &method, const QString &pathPattern) const;
    void clearRequests();

    // --- replies chosen by the test ---
    // The next `times` requests whose method and path match get `reply`
    // instead of the normal answer (times -1: every matching request from now
    // on). `method` "" matches every method. `pathPattern` is matched against
    // the decoded path: exact, or with "*" for any run of characters other
    // than "/" (so "/api/lists/*/cards"; "?" and "[...]" work as in file
    // name patterns). The request is logged all the same,
    // and nothing is applied to the data unless the kind is Delay. When several
    // rules match, the one added first is used up first. With status 200 and a
    // body of your own this also serves to send any raw JSON the client must
    // survive (numbers for ids, arrays, missing keys ...).
    void inject(const QByteArray &method, const QString &pathPattern, const InjectedReply &reply,
                int times = 1);
    // Short forms of inject. Mind that QNetworkAccessManager sends a request
    // once more when its connection closes before any answer: a drop the client
    // should see needs times 2 or more (or -1).
    void failNext(const QByteArray &method, const QString &pathPattern, int status,
                  const QByteArray &body, int times = 1);
    void dropNext(const QByteArray &method, const QString &pathPattern, int times = 1);
    void stallNext(const QByteArray &method, const QString &pathPattern, int times = 1);
    void delayNext(const QByteArray &method, const QString &pathPattern, int delayMs, int times = 1);
    // The server does the work and then loses the connection before it answers.
    void dropAfterApplyNext(const QByteArray &method, const QString &pathPattern, int times = 1);
    // 200 with a chunked body of `bodyBytes` (no Content-Length), sent as fast
    // as the client takes it: a reply whose size shows only while it comes.
    void chunkedNext(const QByteArray &method, const QString &pathPattern, qint64 bodyBytes, int times = 1);
    // 200 at once, then the body one byte every `intervalMs` (chunked), up to
    // `bodyBytes`: a server that never falls silent long enough for a
    // transfer time-out and yet never finishes.
    void trickleNext(const QByteArray &method, const QString &pathPattern, int intervalMs,
                     qint64 bodyBytes = 1024 * 1024, int times = 1);
    // Body bytes of Chunked replies handed to the network so far; a client
    // that gives up early keeps this low.
    qint64 chunkedBytesSent() const;
    // Answers matching requests with `status` (302 or 307) and "Location: <location>"
    // until cleared, for example to a second TestServer's url() + path.
    void redirect(const QByteArray &method, const QString &pathPattern, const QUrl &location,
                  int status = 302, int times = -1);
    // Removes every injected reply still waiting.
    void clearInjections();

    // Connections currently open (stalled ones included).
    int openConnectionCount() const;

    // --- https ---
    // A second listener on 127.0.0.1 speaking TLS with a self-signed certificate
    // for 127.0.0.1 made at this moment with the openssl tool; it answers
    // exactly like the plain one. false when openssl or TLS is not available.
    bool startTls();
    // "https://127.0.0.1:<tls port>"; empty before startTls.
    QUrl httpsUrl() const;
    // The certificate to trust in the client (empty before startTls).
    QSslCertificate tlsCertificate() const;
    // From now on the plain listener answers every request with `status` and
    // "Location: <httpsUrl><same path and query>", as a proxy that sends http
    // on to https; the same host, only the scheme and port differ. Logged with
    // secure false. Needs startTls.
    void redirectPlainToHttps(int status = 301);
    void stopRedirectingPlain();

signals:
    // Emitted when a request has been read completely and logged, before it is
    // answered; handy with QSignalSpy for stalled requests.
    void requestReceived(const TestSupport::RecordedRequest &request);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::RecordedRequest)
