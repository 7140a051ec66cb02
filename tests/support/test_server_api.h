#pragma once

#include "test_server_data.h"

#include <QByteArray>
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

    std::optional<HttpReply> authenticate(Call &call) const;
    HttpReply route(Call &call);
    HttpReply routeCards(Call &call);

    HttpReply bootstrap() const;
    HttpReply latest() const;
    HttpReply signIn(const Call &call);
    HttpReply signOut(const Call &call);
    HttpReply currentUser(const Call &call);
    HttpReply projects(const Call &call) const;
    HttpReply board(const QString &boardId);
    HttpReply listCards(const QString &listId);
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
    QString m_serverVersion = QStringLiteral("2.1.0");
    QString m_latestVersion = QStringLiteral("1.5.2");
    QJsonValue m_latestDocument = QJsonValue::Undefined;  // replaces the default document when set
};

} // namespace TestSupport
