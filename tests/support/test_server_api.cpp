#include "test_server_api.h"

#include "test_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace TestSupport {

namespace {

HttpReply jsonReply(int status, const QJsonObject &object)
{
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), {}};
}

HttpReply errorReply(int status, const QString &code, const QString &message)
{
    return jsonReply(status, {{"code", code}, {"message", message}});
}

HttpReply notFound(const QString &what)
{
    return errorReply(404, QStringLiteral("E_NOT_FOUND"), what + QStringLiteral(" not found"));
}

HttpReply invalidParam(const QString &key)
{
    return errorReply(400, QStringLiteral("E_MISSING_OR_INVALID_PARAMS"), QStringLiteral("Invalid \"%1\"").arg(key));
}

HttpReply unauthorized(const QString &message)
{
    return errorReply(401, QStringLiteral("E_UNAUTHORIZED"), message);
}

HttpReply itemReply(const QJsonObject &item, const QJsonObject &included = {})
{
    QJsonObject envelope{{"item", item}};
    if (!included.isEmpty())
        envelope.insert("included", included);
    return jsonReply(200, envelope);
}

template<typename T>
QJsonArray toJsonArray(const QList<T> &items)
{
    QJsonArray array;
    for (const T &item : items)
        array.append(item.toJson());
    return array;
}

template<typename T, typename Keep>
QJsonArray toJsonArray(const QList<T> &items, Keep keep)
{
    QJsonArray array;
    for (const T &item : items) {
        if (keep(item))
            array.append(item.toJson());
    }
    return array;
}

// Splits the raw path into segments the way a web server does: dot segments
// are resolved first, then each segment is percent-decoded on its own, so an
// encoded "/" stays inside its segment.
QStringList pathSegments(const QString &rawPath)
{
    QStringList raw = rawPath.split(QLatin1Char('/'));
    if (!raw.isEmpty() && raw.first().isEmpty())
        raw.removeFirst();
    QStringList segments;
    for (const QString &segment : std::as_const(raw)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    }
    return segments;
}

bool isOneOf(const QJsonValue &value, std::initializer_list<const char *> words)
{
    return value.isString()
        && std::any_of(words.begin(), words.end(), [&](const char *word) { return value.toString() == QLatin1String(word); });
}

// A text field that may be null (clears it) but not empty, as the server checks
// names and descriptions.
bool isNullOrNonEmptyText(const QJsonValue &value)
{
    return value.isNull() || (value.isString() && !value.toString().isEmpty());
}

bool isNullOrDate(const QJsonValue &value)
{
    return value.isNull() || (value.isString() && QDateTime::fromString(value.toString(), Qt::ISODateWithMs).isValid());
}

std::optional<QString> optionalText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return value.toString();
}

QString idSuffix(const QString &segment, const QString &prefix)
{
    return segment.startsWith(prefix) ? segment.mid(prefix.size()) : QString();
}

} // namespace

TestServerApi::TestServerApi(TestServerData &data)
    : m_data(data)
{
}

QString TestServerApi::issueToken(const QString &userId)
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    const QString token = QString::fromLatin1(bytes.toHex());
    m_tokens.insert(token, userId);
    return token;
}

void TestServerApi::revokeTokens()
{
    m_tokens.clear();
}

void TestServerApi::setAccessTokenValid(bool valid)
{
    m_tokensValid = valid;
}

void TestServerApi::setServerVersion(const QString &version)
{
    m_serverVersion = version;
}

void TestServerApi::setLatestVersion(const QString &version)
{
    m_latestVersion = version;
    m_latestDocument = QJsonValue::Undefined;
}

void TestServerApi::setLatestDocument(const QJsonValue &document)
{
    m_latestDocument = document;
}

HttpReply TestServerApi::handle(const RecordedRequest &request)
{
    Call call{request, pathSegments(request.rawPath), {}, {}, {}};
    if (call.segments.value(0) != QLatin1String("api"))
        return notFound(QStringLiteral("Route"));
    call.segments.removeFirst();

    const QByteArray &method = request.method;
    if (method == "POST" || method == "PATCH") {
        const QJsonDocument document = QJsonDocument::fromJson(request.body);
        if (!document.isObject()) {
            return errorReply(400, QStringLiteral("E_MISSING_OR_INVALID_PARAMS"),
                              QStringLiteral("The request body must be a JSON object"));
        }
        call.body = document.object();
    }

    const QStringList &s = call.segments;
    if (method == "GET" && s == QStringList{"bootstrap"})
        return bootstrap();
    if (method == "GET" && s == QStringList{"latest"})
        return latest();
    if (method == "POST" && s == QStringList{"access-tokens"})
        return signIn(call);

    if (std::optional<HttpReply> refusal = authenticate(call))
        return *refusal;
    return route(call);
}

std::optional<HttpReply> TestServerApi::authenticate(Call &call) const
{
    const QByteArray authorization = call.request.header("authorization");
    if (authorization.isEmpty())
        return unauthorized(QStringLiteral("Access token is missing"));
    const QByteArray scheme = "bearer ";
    if (!authorization.toLower().startsWith(scheme))
        return unauthorized(QStringLiteral("Invalid access token"));
    const QString token = QString::fromLatin1(authorization.mid(scheme.size()).trimmed());
    const auto it = m_tokens.constFind(token);
    if (!m_tokensValid || it == m_tokens.constEnd())
        return unauthorized(QStringLiteral("Invalid access token"));
    call.token = token;
    call.userId = it.value();
    return std::nullopt;
}

HttpReply TestServerApi::route(Call &call)
{
    const QByteArray &method = call.request.method;
    const QStringList &s = call.segments;
    const qsizetype n = s.size();
    if (method == "DELETE" && s == QStringList{"access-tokens", "me"})
        return signOut(call);
    if (method == "GET" && s == QStringList{"users", "me"})
        return currentUser(call);
    if (method == "GET" && s == QStringList{"projects"})
        return projects(call);
    if (method == "GET" && n == 2 && s[0] == QLatin1String("boards"))
        return board(s[1]);
    if (n == 3 && s[0] == QLatin1String("lists") && s[2] == QLatin1String("cards")) {
        if (method == "GET")
            return listCards(s[1]);
        if (method == "POST")
            return createCard(call, s[1]);
    }
    if (n >= 2 && s[0] == QLatin1String("cards"))
        return routeCards(call);
    return notFound(QStringLiteral("Route"));
}

HttpReply TestServerApi::routeCards(Call &call)
{
    const QByteArray &method = call.request.method;
    const QStringList &s = call.segments;
    const QString &cardId = s[1];
    if (s.size() == 2) {
        if (method == "GET")
            return card(cardId);
        if (method == "PATCH")
            return updateCard(call, cardId);
        if (method == "DELETE")
            return deleteCard(cardId);
    }
    if (s.size() == 3 && method == "POST") {
        if (s[2] == QLatin1String("card-labels"))
            return addCardLabel(call, cardId);
        if (s[2] == QLatin1String("card-memberships"))
            return addCardMembership(call, cardId);
    }
    if (s.size() == 4 && method == "DELETE") {
        const QString labelId = idSuffix(s[3], QStringLiteral("labelId:"));
        if (s[2] == QLatin1String("card-labels") && !labelId.isEmpty())
            return removeCardLabel(cardId, labelId);
        const QString userId = idSuffix(s[3], QStringLiteral("userId:"));
        if (s[2] == QLatin1String("card-memberships") && !userId.isEmpty())
            return removeCardMembership(cardId, userId);
    }
    return notFound(QStringLiteral("Route"));
}

HttpReply TestServerApi::bootstrap() const
{
    return itemReply({{"version", m_serverVersion}, {"oidc", QJsonValue::Null}});
}

HttpReply TestServerApi::latest() const
{
    if (m_latestDocument.isUndefined()) {
        return jsonReply(200, {{"version", m_latestVersion},
                               {"releaseNotes", QStringLiteral("Bug fixes and small improvements.")},
                               {"windows", QJsonObject{{"url", "https://korvel.io/notes/download"}}},
                               {"linux", QJsonObject{{"url", "https://korvel.io/notes/download"}}}});
    }
    // QJsonDocument holds only objects and arrays; wrap anything else in an
    // array and cut the brackets off again.
    const QByteArray wrapped = QJsonDocument(QJsonArray{m_latestDocument}).toJson(QJsonDocument::Compact);
    return {200, wrapped.mid(1, wrapped.size() - 2), {}};
}

HttpReply TestServerApi::signIn(const Call &call)
{
    const QJsonValue login = call.body.value("emailOrUsername");
    const QJsonValue password = call.body.value("password");
    if (!login.isString() || login.toString().isEmpty())
        return invalidParam(QStringLiteral("emailOrUsername"));
    if (!password.isString())
        return invalidParam(QStringLiteral("password"));
    const ServerUser *user = m_data.userByLogin(login.toString());
    if (!user || user->password != password.toString())
        return unauthorized(QStringLiteral("Invalid credentials"));
    return jsonReply(200, {{"item", issueToken(user->id)}});
}

HttpReply TestServerApi::signOut(const Call &call)
{
    m_tokens.remove(call.token);
    return jsonReply(200, {{"item", call.token}});
}

HttpReply TestServerApi::currentUser(const Call &call)
{
    const ServerUser *user = m_data.user(call.userId);
    if (!user)
        return notFound(QStringLiteral("User"));
    return itemReply(user->toJson());
}

HttpReply TestServerApi::projects(const Call &call) const
{
    const QString userId = call.userId;
    const QJsonObject included{
        {"boards", toJsonArray(m_data.boards)},
        {"boardMemberships",
         toJsonArray(m_data.boardMemberships, [&](const ServerBoardMembership &m) { return m.userId == userId; })},
    };
    return jsonReply(200, {{"items", toJsonArray(m_data.projects)}, {"included", included}});
}

HttpReply TestServerApi::board(const QString &boardId)
{
    const ServerBoard *found = m_data.board(boardId);
    if (!found)
        return notFound(QStringLiteral("Board"));
    QSet<QString> memberIds;
    for (const ServerBoardMembership &membership : std::as_const(m_data.boardMemberships)) {
        if (membership.boardId == boardId)
            memberIds.insert(membership.userId);
    }
    QSet<QString> cardIds;
    for (const ServerCard &c : std::as_const(m_data.cards)) {
        if (c.boardId == boardId)
            cardIds.insert(c.id);
    }
    const auto onBoard = [&](const auto &item) { return item.boardId == boardId; };
    QJsonArray projects;
    if (const ServerProject *project = m_data.project(found->projectId))
        projects.append(project->toJson());
    const QJsonObject included{
        {"projects", projects},
        {"boardMemberships", toJsonArray(m_data.boardMemberships, onBoard)},
        {"lists", toJsonArray(m_data.lists, onBoard)},
        {"labels", toJsonArray(m_data.labels, onBoard)},
        {"users", toJsonArray(m_data.users, [&](const ServerUser &u) { return memberIds.contains(u.id); })},
        {"cards", toJsonArray(m_data.cards, onBoard)},
        {"cardLabels", toJsonArray(m_data.cardLabels, [&](const auto &l) { return cardIds.contains(l.cardId); })},
        {"cardMemberships",
         toJsonArray(m_data.cardMemberships, [&](const auto &m) { return cardIds.contains(m.cardId); })},
    };
    return itemReply(found->toJson(), included);
}

HttpReply TestServerApi::listCards(const QString &listId)
{
    if (!m_data.list(listId))
        return notFound(QStringLiteral("List"));
    QList<const ServerCard *> cards;
    QSet<QString> cardIds;
    for (const ServerCard &c : std::as_const(m_data.cards)) {
        if (c.listId == listId) {
            cards.append(&c);
            cardIds.insert(c.id);
        }
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [](const ServerCard *a, const ServerCard *b) { return a->position < b->position; });
    QJsonArray items;
    for (const ServerCard *c : std::as_const(cards))
        items.append(c->toJson());
    const QJsonObject included{
        {"cardLabels", toJsonArray(m_data.cardLabels, [&](const auto &l) { return cardIds.contains(l.cardId); })},
        {"cardMemberships",
         toJsonArray(m_data.cardMemberships, [&](const auto &m) { return cardIds.contains(m.cardId); })},
    };
    return jsonReply(200, {{"items", items}, {"included", included}});
}

HttpReply TestServerApi::createCard(const Call &call, const QString &listId)
{
    const ServerList *list = m_data.list(listId);
    if (!list)
        return notFound(QStringLiteral("List"));
    const QJsonObject &body = call.body;
    if (!body.value("name").isString() || body.value("name").toString().isEmpty())
        return invalidParam(QStringLiteral("name"));
    if (!isOneOf(body.value("type"), {"project", "story", "link"}))
        return invalidParam(QStringLiteral("type"));
    if (body.contains("description") && !isNullOrNonEmptyText(body.value("description")))
        return invalidParam(QStringLiteral("description"));
    if (body.contains("dueDate") && !isNullOrDate(body.value("dueDate")))
        return invalidParam(QStringLiteral("dueDate"));
    const QJsonValue position = body.value("position");
    if (position.isUndefined() || position.isNull())
        return errorReply(422, QStringLiteral("E_UNPROCESSABLE_ENTITY"), QStringLiteral("Position must be present"));
    if (!position.isDouble() || position.toDouble() < 0)
        return invalidParam(QStringLiteral("position"));

    ServerCard card;
    card.id = m_data.newId();
    card.boardId = list->boardId;
    card.listId = listId;
    card.creatorUserId = call.userId;
    card.type = body.value("type").toString();
    card.position = position.toDouble();
    card.name = body.value("name").toString();
    card.description = optionalText(body.value("description"));
    card.dueDate = optionalText(body.value("dueDate"));
    card.createdAt = TestServerData::timestamp();
    m_data.cards.append(card);
    return itemReply(card.toJson());
}

HttpReply TestServerApi::card(const QString &cardId)
{
    const ServerCard *found = m_data.card(cardId);
    if (!found)
        return notFound(QStringLiteral("Card"));
    const QJsonObject included{
        {"cardLabels", toJsonArray(m_data.cardLabels, [&](const auto &l) { return l.cardId == cardId; })},
        {"cardMemberships", toJsonArray(m_data.cardMemberships, [&](const auto &m) { return m.cardId == cardId; })},
    };
    return itemReply(found->toJson(), included);
}

HttpReply TestServerApi::updateCard(const Call &call, const QString &cardId)
{
    ServerCard *found = m_data.card(cardId);
    if (!found)
        return notFound(QStringLiteral("Card"));
    const QJsonObject &body = call.body;
    if (body.contains("name") && (!body.value("name").isString() || body.value("name").toString().isEmpty()))
        return invalidParam(QStringLiteral("name"));
    if (body.contains("description") && !isNullOrNonEmptyText(body.value("description")))
        return invalidParam(QStringLiteral("description"));
    if (body.contains("dueDate") && !isNullOrDate(body.value("dueDate")))
        return invalidParam(QStringLiteral("dueDate"));
    if (body.contains("position") && (!body.value("position").isDouble() || body.value("position").toDouble() < 0))
        return invalidParam(QStringLiteral("position"));

    if (body.contains("name"))
        found->name = body.value("name").toString();
    if (body.contains("description"))
        found->description = optionalText(body.value("description"));
    if (body.contains("dueDate"))
        found->dueDate = optionalText(body.value("dueDate"));
    if (body.contains("position"))
        found->position = body.value("position").toDouble();
    found->updatedAt = TestServerData::timestamp();
    return itemReply(found->toJson());
}

HttpReply TestServerApi::deleteCard(const QString &cardId)
{
    const ServerCard *found = m_data.card(cardId);
    if (!found)
        return notFound(QStringLiteral("Card"));
    const QJsonObject item = found->toJson();
    m_data.removeCard(cardId);
    return itemReply(item);
}

HttpReply TestServerApi::addCardLabel(const Call &call, const QString &cardId)
{
    const ServerCard *found = m_data.card(cardId);
    if (!found)
        return notFound(QStringLiteral("Card"));
    const QJsonValue labelId = call.body.value("labelId");
    if (!labelId.isString() || labelId.toString().isEmpty())
        return invalidParam(QStringLiteral("labelId"));
    const ServerLabel *label = m_data.label(labelId.toString());
    if (!label || label->boardId != found->boardId)
        return notFound(QStringLiteral("Label"));
    const bool attached = std::any_of(m_data.cardLabels.cbegin(), m_data.cardLabels.cend(), [&](const auto &l) {
        return l.cardId == cardId && l.labelId == label->id;
    });
    if (attached)
        return errorReply(409, QStringLiteral("E_CONFLICT"), QStringLiteral("Label already in card"));
    m_data.attachLabel(cardId, label->id);
    return itemReply(m_data.cardLabels.last().toJson());
}

HttpReply TestServerApi::removeCardLabel(const QString &cardId, const QString &labelId)
{
    if (!m_data.card(cardId))
        return notFound(QStringLiteral("Card"));
    const auto it = std::find_if(m_data.cardLabels.begin(), m_data.cardLabels.end(), [&](const auto &l) {
        return l.cardId == cardId && l.labelId == labelId;
    });
    if (it == m_data.cardLabels.end())
        return notFound(QStringLiteral("Label in card"));
    const QJsonObject item = it->toJson();
    m_data.cardLabels.erase(it);
    return itemReply(item);
}

HttpReply TestServerApi::addCardMembership(const Call &call, const QString &cardId)
{
    if (!m_data.card(cardId))
        return notFound(QStringLiteral("Card"));
    const QJsonValue userId = call.body.value("userId");
    if (!userId.isString() || userId.toString().isEmpty())
        return invalidParam(QStringLiteral("userId"));
    if (!m_data.user(userId.toString()))
        return notFound(QStringLiteral("User"));
    const bool assigned = std::any_of(m_data.cardMemberships.cbegin(), m_data.cardMemberships.cend(),
                                      [&](const auto &m) { return m.cardId == cardId && m.userId == userId.toString(); });
    if (assigned)
        return errorReply(409, QStringLiteral("E_CONFLICT"), QStringLiteral("User already in card"));
    m_data.assignUser(cardId, userId.toString());
    return itemReply(m_data.cardMemberships.last().toJson());
}

HttpReply TestServerApi::removeCardMembership(const QString &cardId, const QString &userId)
{
    if (!m_data.card(cardId))
        return notFound(QStringLiteral("Card"));
    const auto it = std::find_if(m_data.cardMemberships.begin(), m_data.cardMemberships.end(), [&](const auto &m) {
        return m.cardId == cardId && m.userId == userId;
    });
    if (it == m_data.cardMemberships.end())
        return notFound(QStringLiteral("User in card"));
    const QJsonObject item = it->toJson();
    m_data.cardMemberships.erase(it);
    return itemReply(item);
}

} // namespace TestSupport
