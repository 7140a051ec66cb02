#pragma once

#include "test_server_data.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace TestSupport {

struct RecordedRequest;

// Which server the test server plays.
enum class ServerBehaviour {
    Ideal,     // the documented API: inbox lists, every card from a list, all boards
    Version2,  // as the servers of the 2.x line answer (see TestServer)
};

// One language's terms of service, served by GET /api/terms.
struct ServerTerms {
    QString language;  // "en-US", "de-DE", ...
    QString content;   // Markdown
    QString signature() const;  // hex SHA-256 of the content
};

// An answer before it is put on the wire.
struct HttpReply {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
};

// The KORVEL protocol of the test server: routes a request to the endpoint
// and answers it from (and applies it to) the data. Knows nothing of sockets.
class TestServerApi
{
public:
    explicit TestServerApi(TestServerData &data);

    HttpReply handle(const RecordedRequest &request);

    QString issueToken(const QString &userId);
    void revokeTokens();
    void setAccessTokenValid(bool valid);
    // Pending tokens of the terms step given out so far go stale (401).
    void expirePendingTokens();

    ServerBehaviour behaviour() const { return m_behaviour; }
    void setBehaviour(ServerBehaviour behaviour);
    // Replaces (or adds) the terms of `language`; the first language added is the default.
    void setTerms(const QString &language, const QString &markdown);
    QList<ServerTerms> terms() const { return m_terms; }

    void setServerVersion(const QString &version);
    void setLatestVersion(const QString &version);
    void setLatestDocument(const QJsonValue &document);

private:
    // One request on its way through the routes: the path segments after
    // "/api", each percent-decoded, and the signed-in user once known.
    struct Call {
        const RecordedRequest &request;
        QStringList segments;
        QString token;
        QString userId;
        QJsonObject body;
    };

    struct PendingSignIn {
        QString userId;
        QDateTime expires;
    };

    bool isV2() const { return m_behaviour == ServerBehaviour::Version2; }
    HttpReply refuseToken(const QString &idealMessage) const;
    std::optional<HttpReply> authenticate(Call &call) const;
    // 2.x: boards a user sees are theirs by membership or by managing the project.
    bool canSeeBoard(const QString &userId, const QString &boardId) const;
    const ServerBoardMembership *membershipOf(const QString &userId, const QString &boardId) const;
    QJsonObject cardJson(const ServerCard &card) const;
    QJsonObject listJson(const ServerList &list) const;
    HttpReply route(Call &call);
    HttpReply routeCards(Call &call);

    HttpReply bootstrap() const;
    HttpReply latest() const;
    HttpReply signIn(const Call &call);
    HttpReply termsStep(const QString &userId);
    HttpReply acceptTerms(const Call &call);
    HttpReply termsDocument(const Call &call) const;
    HttpReply signOut(const Call &call);
    HttpReply currentUser(const Call &call);
    HttpReply projects(const Call &call) const;
    HttpReply board(const Call &call, const QString &boardId);
    HttpReply listCards(const Call &call, const QString &listId);
    HttpReply createCard(const Call &call, const QString &listId);
    HttpReply card(const QString &cardId);
    HttpReply updateCard(const Call &call, const QString &cardId);
    HttpReply deleteCard(const QString &cardId);
    HttpReply addCardLabel(const Call &call, const QString &cardId);
    HttpReply removeCardLabel(const QString &cardId, const QString &labelId);
    HttpReply addCardMembership(const Call &call, const QString &cardId);
    HttpReply removeCardMembership(const QString &cardId, const QString &userId);

    TestServerData &m_data;
    QHash<QString, QString> m_tokens;  // token -> user id
    bool m_tokensValid = true;
    QHash<QString, PendingSignIn> m_pendingTokens;  // pending token of the terms step -> sign-in
    ServerBehaviour m_behaviour = ServerBehaviour::Ideal;
    QList<ServerTerms> m_terms;
    QString m_serverVersion = QStringLiteral("2.1.0");
    QString m_latestVersion = QStringLiteral("1.5.2");
    QJsonValue m_latestDocument = QJsonValue::Undefined;  // replaces the default document when set
};

} // namespace TestSupport
