/*
 * Answers the KORVEL HTTP API for the test server: handle() takes one recorded request and returns
 * an HttpReply (status, body, headers) without touching the network. It splits the path into
 * segments and parses the JSON body of POST and PATCH, then serves the routes that need no token.
 * Every other request must pass authenticate() before route() and routeCards() pick a per-endpoint
 * handler. The handlers read and change the TestServerData given to the constructor in place, next
 * to this object's own tokens, pending terms tokens and terms texts. m_behaviour, tested through
 * isV2(), picks where the 2.x answers differ.
 */
#include "test_server_api.h"

#include "test_server.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace TestSupport {

namespace {

HttpReply jsonReply(int status, const QJsonObject &object)
{
    // The header list is left empty, so the caller decides the content type.
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), {}};
}

HttpReply errorReply(int status, const QString &code, const QString &message)
{
    // Every error has the shape {"code", "message"}; only termsStep adds further keys.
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

// Wraps one object as {"item": ...} and adds "included" only when it has keys. card() always sends
// included, and createCard sends none.
HttpReply itemReply(const QJsonObject &item, const QJsonObject &included = {})
{
    QJsonObject envelope{{"item", item}};
    if (!included.isEmpty())
        envelope.insert("included", included);
    return jsonReply(200, envelope);
}

// Serialises each element through its own toJson(), keeping the list's order.
template<typename T>
QJsonArray toJsonArray(const QList<T> &items)
{
    QJsonArray array;
    for (const T &item : items)
        array.append(item.toJson());
    return array;
}

// Same as above, but skips the elements for which `keep` returns false. Lambdas passed here may
// also collect ids as a side effect, as projects() does.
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
    // A leading "/" gives an empty first piece, which is dropped. A trailing "/" or a doubled "//"
    // leaves an empty segment, so "/api/projects/" becomes {"api", "projects", ""} and matches no
    // route.
    QStringList raw = rawPath.split(QLatin1Char('/'));
    if (!raw.isEmpty() && raw.first().isEmpty())
        raw.removeFirst();
    QStringList segments;
    for (const QString &segment : std::as_const(raw)) {
        // Dot segments are compared before decoding. An encoded "%2E%2E" therefore stays a literal
        // ".." segment, while "/api/cards/7/../9" resolves to {"api", "cards", "9"}.
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            // A ".." at the root has nothing to remove and is dropped, so "/../api/projects" still
            // reaches the projects route.
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        // Each segment is decoded only after the split, so "/api/cards/a%2Fb" gives the single id
        // "a/b".
        segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    }
    return segments;
}

bool isOneOf(const QJsonValue &value, std::initializer_list<const char *> words)
{
    // A non-string value, such as a number or null, never matches, so a "type" sent as a number is
    // rejected.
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
    // Only text that Qt parses as an ISO date (milliseconds allowed) passes. An empty string
    // fails, so clearing a date needs null.
    return value.isNull() || (value.isString() && QDateTime::fromString(value.toString(), Qt::ISODateWithMs).isValid());
}

// Both null and a missing key give nullopt, which leaves the field empty. Callers validate first,
// so only strings reach toString here.
std::optional<QString> optionalText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return value.toString();
}

// "labelId:7" with prefix "labelId:" gives "7". A bare "labelId:" or a wrong prefix gives "",
// which routeCards treats as no route.
QString idSuffix(const QString &segment, const QString &prefix)
{
    return segment.startsWith(prefix) ? segment.mid(prefix.size()) : QString();
}

QString randomHex(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    // Fills bytes/4 random 32-bit words. With 32 bytes that is 8 words, which toHex turns into 64
    // hex characters.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(random.data()), bytes / 4);
    return QString::fromLatin1(random.toHex());
}

// Shaped like the JWT a 2.x server hands out; only the server reads it back.
QString pendingTokenText(const QString &userId, const QDateTime &expires)
{
    // Each part is compact JSON in URL-safe Base64 without "=" padding, as a JWT segment is
    // written.
    const auto part = [](const QJsonObject &object) {
        return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(QByteArray::Base64UrlEncoding
                                                                             | QByteArray::OmitTrailingEquals);
    };
    // header.payload.random: the payload carries the user id and the expiry in seconds. The third
    // part is random hex, and acceptTerms only looks the whole text up in m_pendingTokens.
    const QByteArray text = part({{"alg", "HS256"}, {"typ", "JWT"}}) + '.'
        + part({{"sub", userId}, {"exp", expires.toSecsSinceEpoch()}}) + '.' + randomHex(32).toLatin1();
    return QString::fromLatin1(text);
}

// The default English terms. Their signature() is what a client must send back to accept them.
const QString defaultTermsEn = QStringLiteral(
    "# Terms of Use\n\nBy using this server you agree to these terms.\n\n"
    "## Your content\n\n- You keep the rights to what you write.\n- Do **not** share other people's secrets.\n");
const QString defaultTermsDe = QStringLiteral(
    "# Nutzungsbedingungen\n\nMit der Nutzung dieses Servers stimmen Sie diesen Bedingungen zu.\n\n"
    "## Ihre Inhalte\n\n- Die Rechte an Ihren Texten bleiben bei Ihnen.\n");

} // namespace

QString ServerTerms::signature() const
{
    // The SHA-256 of the UTF-8 content as 64 lowercase hex characters. Any change to the text
    // changes the signature, and acceptTerms compares against this value.
    return QString::fromLatin1(QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// en-US is put first, so it is the default that termsDocument falls back to.
TestServerApi::TestServerApi(TestServerData &data)
    : m_data(data)
    , m_terms{{QStringLiteral("en-US"), defaultTermsEn}, {QStringLiteral("de-DE"), defaultTermsDe}}
{
}

void TestServerApi::setBehaviour(ServerBehaviour behaviour)
{
    m_behaviour = behaviour;
}

void TestServerApi::setTerms(const QString &language, const QString &markdown)
{
    // An existing language keeps its place in the list and gets new content. A new language is
    // appended, so it never replaces the first one as the default.
    for (ServerTerms &terms : m_terms) {
        if (terms.language == language) {
            terms.content = markdown;
            return;
        }
    }
    m_terms.append({language, markdown});
}

void TestServerApi::expirePendingTokens()
{
    // Expiry is set one second in the past, so acceptTerms's "expires <= now" check refuses these
    // tokens. The entries stay in the map.
    for (PendingSignIn &pending : m_pendingTokens)
        pending.expires = QDateTime::currentDateTimeUtc().addSecs(-1);
}

QString TestServerApi::issueToken(const QString &userId)
{
    // The token is 64 hex characters mapped to the user. It is the same kind of token that sign-in
    // and acceptTerms hand out.
    const QString token = randomHex(32);
    m_tokens.insert(token, userId);
    return token;
}

void TestServerApi::revokeTokens()
{
    // Clears every token at once, whereas signOut removes only the token it was called with.
    m_tokens.clear();
}

void TestServerApi::setAccessTokenValid(bool valid)
{
    // Checked in authenticate separately from m_tokens, so tokens issued before false work again
    // once it is set back to true.
    m_tokensValid = valid;
}

void TestServerApi::setServerVersion(const QString &version)
{
    m_serverVersion = version;
}

void TestServerApi::setLatestVersion(const QString &version)
{
    m_latestVersion = version;
    // Resetting the document makes latest() build its default object again, now with the new
    // version.
    m_latestDocument = QJsonValue::Undefined;
}

void TestServerApi::setLatestDocument(const QJsonValue &document)
{
    m_latestDocument = document;
}

HttpReply TestServerApi::handle(const RecordedRequest &request)
{
    // Segments come from rawPath, not from the decoded path, so that an encoded "/" stays inside
    // its id.
    Call call{request, pathSegments(request.rawPath), {}, {}, {}};
    // Anything outside /api, including "/" itself, gets 404 "Route not found" before any token
    // check.
    if (call.segments.value(0) != QLatin1String("api"))
        return notFound(QStringLiteral("Route"));
    call.segments.removeFirst();

    const QByteArray &method = request.method;
    // The body is parsed before routing. A POST or PATCH with a non-object body gets 400 even on
    // an unknown route or without a token. DELETE and GET bodies are ignored.
    if (method == "POST" || method == "PATCH") {
        const QJsonDocument document = QJsonDocument::fromJson(request.body);
        if (!document.isObject()) {
            return errorReply(400, QStringLiteral("E_MISSING_OR_INVALID_PARAMS"),
                              QStringLiteral("The request body must be a JSON object"));
        }
        call.body = document.object();
    }

    const QStringList &s = call.segments;
    // These routes are served before authenticate, so they need no token. In the 1.x behaviour,
    // accept-terms and terms fall through: 401 without a token, and 404 Route with one.
    if (method == "GET" && s == QStringList{"bootstrap"})
        return bootstrap();
    if (method == "GET" && s == QStringList{"latest"})
        return latest();
    if (method == "POST" && s == QStringList{"access-tokens"})
        return signIn(call);
    if (isV2() && method == "POST" && s == QStringList{"access-tokens", "accept-terms"})
        return acceptTerms(call);
    if (isV2() && method == "GET" && s == QStringList{"terms"})
        return termsDocument(call);

    // authenticate fills call.token and call.userId, which signOut, currentUser and the 2.x
    // visibility checks read.
    if (std::optional<HttpReply> refusal = authenticate(call))
        return *refusal;
    return route(call);
}

// 2.x servers give one message for a token missing, unknown, revoked or expired.
HttpReply TestServerApi::refuseToken(const QString &idealMessage) const
{
    // The 1.x behaviour keeps the specific message, for example "Access token is missing" when no
    // header is sent.
    return unauthorized(isV2() ? QStringLiteral("Access token is missing, invalid or expired") : idealMessage);
}

std::optional<HttpReply> TestServerApi::authenticate(Call &call) const
{
    const QByteArray authorization = call.request.header("authorization");
    if (authorization.isEmpty())
        return refuseToken(QStringLiteral("Access token is missing"));
    const QByteArray scheme = "bearer ";
    // The scheme is matched on a lowered copy, so "Bearer " and "BEARER " both pass. Text without
    // the space, such as "Basic x", is refused.
    if (!authorization.toLower().startsWith(scheme))
        return refuseToken(QStringLiteral("Invalid access token"));
    // The token is cut from the original header after the seven scheme characters and trimmed, so
    // "Bearer  abc " yields "abc".
    const QString token = QString::fromLatin1(authorization.mid(scheme.size()).trimmed());
    const auto it = m_tokens.constFind(token);
    // A known token is still refused while m_tokensValid is false.
    if (!m_tokensValid || it == m_tokens.constEnd())
        return refuseToken(QStringLiteral("Invalid access token"));
    call.token = token;
    call.userId = it.value();
    return std::nullopt;
}

const ServerBoardMembership *TestServerApi::membershipOf(const QString &userId, const QString &boardId) const
{
    // Returns a pointer into m_data.boardMemberships, so it must not be kept across changes to
    // that list. The first matching row wins.
    for (const ServerBoardMembership &membership : m_data.boardMemberships) {
        if (membership.boardId == boardId && membership.userId == userId)
            return &membership;
    }
    return nullptr;
}

bool TestServerApi::canSeeBoard(const QString &userId, const QString &boardId) const
{
    // Membership is checked first, so a membership row gives true even for a board id missing from
    // m_data.boards.
    if (membershipOf(userId, boardId))
        return true;
    const auto board = std::find_if(m_data.boards.cbegin(), m_data.boards.cend(),
                                    [&](const ServerBoard &b) { return b.id == boardId; });
    if (board == m_data.boards.cend())
        return false;
    // Without membership, a user sees the board only as manager of the board's project.
    return std::any_of(m_data.projectManagers.cbegin(), m_data.projectManagers.cend(),
                       [&](const ServerProjectManager &m) { return m.projectId == board->projectId && m.userId == userId; });
}

QJsonObject TestServerApi::cardJson(const ServerCard &card) const
{
    QJsonObject object = card.toJson();
    if (isV2()) {
        const auto list = std::find_if(m_data.lists.cbegin(), m_data.lists.cend(),
                                       [&](const ServerList &l) { return l.id == card.listId; });
        // Cards without a recorded list change report createdAt instead, the same fallback that
        // listCards sorts by.
        object.insert("listChangedAt", card.listChangedAt.isEmpty() ? card.createdAt : card.listChangedAt);
        // A card whose list is not found reports isClosed false.
        object.insert("isClosed", list != m_data.lists.cend() && list->type == QLatin1String("closed"));
    }
    return object;
}

QJsonObject TestServerApi::listJson(const ServerList &list) const
{
    QJsonObject object = list.toJson();
    // Only the 2.x behaviour blanks these two fields. Active and closed lists, and every list in
    // 1.x, keep their stored values.
    if (isV2() && (list.type == QLatin1String("archive") || list.type == QLatin1String("trash"))) {
        object.insert("name", QJsonValue::Null);
        object.insert("position", QJsonValue::Null);
    }
    return object;
}

HttpReply TestServerApi::route(Call &call)
{
    const QByteArray &method = call.request.method;
    const QStringList &s = call.segments;
    const qsizetype n = s.size();
    // Method and path both have to match. A known path with another method, such as PUT
    // /api/projects, ends in 404 Route rather than 405.
    if (method == "DELETE" && s == QStringList{"access-tokens", "me"})
        return signOut(call);
    if (method == "GET" && s == QStringList{"users", "me"})
        return currentUser(call);
    if (method == "GET" && s == QStringList{"projects"})
        return projects(call);
    // Exactly two segments are required, so /api/boards/<id>/anything is no route.
    if (method == "GET" && n == 2 && s[0] == QLatin1String("boards"))
        return board(call, s[1]);
    if (n == 3 && s[0] == QLatin1String("lists") && s[2] == QLatin1String("cards")) {
        if (method == "GET")
            return listCards(call, s[1]);
        if (method == "POST")
            return createCard(call, s[1]);
    }
    // Any path of two or more segments under "cards" goes to routeCards, which relies on s[1]
    // existing.
    if (n >= 2 && s[0] == QLatin1String("cards"))
        return routeCards(call);
    return notFound(QStringLiteral("Route"));
}

HttpReply TestServerApi::routeCards(Call &call)
{
    const QByteArray &method = call.request.method;
    const QStringList &s = call.segments;
    // The card id is the whole decoded segment, so an id containing "/" arrives here intact.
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
        // Both suffixes are computed, and only the one matching s[2] is used.
        // "card-labels/userId:5" has no labelId, and for the membership branch it has the wrong
        // s[2], so it gets 404 Route.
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
    // "oidc" is always null, so no single sign-on configuration is offered.
    QJsonObject item{{"version", m_serverVersion}, {"oidc", QJsonValue::Null}};
    if (isV2()) {
        QStringList languages;
        for (const ServerTerms &terms : m_terms)
            languages.append(terms.language);
        // Sorted, so the list is {"de-DE", "en-US"} whatever order setTerms added languages in.
        languages.sort();
        item.insert("termsLanguages", QJsonArray::fromStringList(languages));
    }
    return itemReply(item);
}

HttpReply TestServerApi::latest() const
{
    if (m_latestDocument.isUndefined()) {
        // The default update document is built from m_latestVersion with fixed release notes and
        // download entries.
        return jsonReply(200, {{"version", m_latestVersion},
                               {"releaseNotes", QStringLiteral("Bug fixes and small improvements.")},
                               {"windows", QJsonObject{{"url", "https://korvel.io/notes/download"}}},
                               {"linux", QJsonObject{{"url", "https://korvel.io/notes/download"}}}});
    }
    // QJsonDocument holds only objects and arrays; wrap anything else in an
    // array and cut the brackets off again.
    const QByteArray wrapped = QJsonDocument(QJsonArray{m_latestDocument}).toJson(QJsonDocument::Compact);
    // A string "1.0" is wrapped as ["1.0"], and mid(1, size - 2) leaves "1.0" with its quotes. An
    // array [1,2] becomes [[1,2]] and then [1,2] again.
    return {200, wrapped.mid(1, wrapped.size() - 2), {}};
}

HttpReply TestServerApi::signIn(const Call &call)
{
    const QJsonValue login = call.body.value("emailOrUsername");
    const QJsonValue password = call.body.value("password");
    // Parameters are checked before the user lookup, so an empty login gives 400 even when no user
    // exists.
    if (!login.isString() || login.toString().isEmpty())
        return invalidParam(QStringLiteral("emailOrUsername"));
    if (!password.isString())
        return invalidParam(QStringLiteral("password"));
    const ServerUser *user = m_data.userByLogin(login.toString());
    // An unknown login and a wrong password give the same 401, so neither reveals whether the user
    // exists.
    if (!user || user->password != password.toString())
        return unauthorized(QStringLiteral("Invalid credentials"));
    // A refusal is checked before the terms step, so a refused user with terms pending sees the
    // refusal.
    if (user->signInRefusal)
        return errorReply(403, QStringLiteral("E_FORBIDDEN"), *user->signInRefusal);
    // The 1.x behaviour ignores termsPending and signs such a user straight in.
    if (isV2() && user->termsPending)
        return termsStep(user->id);
    return jsonReply(200, {{"item", issueToken(user->id)}});
}

HttpReply TestServerApi::termsStep(const QString &userId)
{
    // Each sign-in attempt adds a new pending token valid for 600 seconds. Earlier ones stay
    // usable until they expire.
    const QDateTime expires = QDateTime::currentDateTimeUtc().addSecs(10 * 60);
    const QString pendingToken = pendingTokenText(userId, expires);
    m_pendingTokens.insert(pendingToken, {userId, expires});
    return jsonReply(403, {{"code", "E_FORBIDDEN"},
                           {"message", "Terms acceptance required"},
                           {"step", "accept-terms"},
                           {"pendingToken", pendingToken}});
}

HttpReply TestServerApi::acceptTerms(const Call &call)
{
    const QJsonValue pendingToken = call.body.value("pendingToken");
    const QJsonValue signature = call.body.value("signature");
    // Missing or empty fields give 400 before the pending token is looked up.
    if (!pendingToken.isString() || pendingToken.toString().isEmpty())
        return invalidParam(QStringLiteral("pendingToken"));
    if (!signature.isString() || signature.toString().isEmpty())
        return invalidParam(QStringLiteral("signature"));
    const auto pending = m_pendingTokens.constFind(pendingToken.toString());
    // An expiry equal to the current time already counts as stale.
    if (pending == m_pendingTokens.constEnd() || pending->expires <= QDateTime::currentDateTimeUtc())
        return unauthorized(QStringLiteral("Invalid pending token"));
    // A signature of any stored language is accepted, not only the language that was fetched.
    const bool known = std::any_of(m_terms.cbegin(), m_terms.cend(),
                                   [&](const ServerTerms &t) { return t.signature() == signature.toString(); });
    // A wrong signature leaves the pending token in place, so the client can retry with the right
    // one.
    if (!known)
        return invalidParam(QStringLiteral("signature"));
    const QString userId = pending->userId;
    // Erasing makes the pending token single-use: a second accept answers 401.
    m_pendingTokens.erase(pending);
    // A user removed from the data in the meantime still receives a token; only the pending flag
    // update is skipped.
    if (ServerUser *user = m_data.user(userId))
        user->termsPending = false;
    return jsonReply(200, {{"item", issueToken(userId)}});
}

HttpReply TestServerApi::termsDocument(const Call &call) const
{
    // With no terms stored at all, the answer is 404 "Terms not found".
    if (m_terms.isEmpty())
        return notFound(QStringLiteral("Terms"));
    // A missing query or missing language parameter gives "", which matches no language and so
    // keeps the default.
    const QString language = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("language"));
    // Without a language, or with one it does not have, the server gives its default.
    ServerTerms chosen = m_terms.first();
    for (const ServerTerms &terms : m_terms) {
        if (terms.language == language)
            chosen = terms;
    }
    return itemReply({{"language", chosen.language}, {"content", chosen.content}, {"signature", chosen.signature()}});
}

HttpReply TestServerApi::signOut(const Call &call)
{
    // Only the token that made this call ends. Other tokens of the same user keep working.
    m_tokens.remove(call.token);
    return jsonReply(200, {{"item", call.token}});
}

HttpReply TestServerApi::currentUser(const Call &call)
{
    // A valid token whose user was removed from the data gets 404 User.
    const ServerUser *user = m_data.user(call.userId);
    if (!user)
        return notFound(QStringLiteral("User"));
    return itemReply(user->toJson());
}

HttpReply TestServerApi::projects(const Call &call) const
{
    const QString userId = call.userId;
    // Boards are listed in full, but memberships only for the calling user, in both behaviours.
    const QJsonObject idealIncluded{
        {"boards", toJsonArray(m_data.boards)},
        {"boardMemberships",
         toJsonArray(m_data.boardMemberships, [&](const ServerBoardMembership &m) { return m.userId == userId; })},
    };
    if (!isV2())
        return jsonReply(200, {{"items", toJsonArray(m_data.projects)}, {"included", idealIncluded}});

    // Only what the user sees: boards by membership or as project manager, and
    // the projects of those boards or that they manage.
    QSet<QString> projectIds;
    // The filter also records the project of each visible board in projectIds as a side effect.
    const QJsonArray boards = toJsonArray(m_data.boards, [&](const ServerBoard &b) {
        const bool seen = canSeeBoard(userId, b.id);
        if (seen)
            projectIds.insert(b.projectId);
        return seen;
    });
    // Managed projects are added even when they have no boards, so they still appear in items.
    for (const ServerProjectManager &manager : m_data.projectManagers) {
        if (manager.userId == userId)
            projectIds.insert(manager.projectId);
    }
    const QJsonObject included{
        {"boards", boards},
        {"boardMemberships", idealIncluded.value("boardMemberships")},
        {"projectManagers",
         toJsonArray(m_data.projectManagers, [&](const ServerProjectManager &m) { return projectIds.contains(m.projectId); })},
    };
    // Projects keep their order in m_data.projects; only those in projectIds are sent.
    const QJsonArray items = toJsonArray(m_data.projects, [&](const ServerProject &p) { return projectIds.contains(p.id); });
    return jsonReply(200, {{"items", items}, {"included", included}});
}

HttpReply TestServerApi::board(const Call &call, const QString &boardId)
{
    const ServerBoard *found = m_data.board(boardId);
    // In 2.x an unseen board gets the same 404 as a missing one, so the reply does not reveal that
    // it exists.
    if (!found || (isV2() && !canSeeBoard(call.userId, boardId)))
        return notFound(QStringLiteral("Board"));
    QSet<QString> userIds;
    for (const ServerBoardMembership &membership : std::as_const(m_data.boardMemberships)) {
        if (membership.boardId == boardId)
            userIds.insert(membership.userId);
    }
    // 2.x: only the cards of the board's active and closed lists.
    QSet<QString> shownLists;
    // In 1.x every list of the board counts, so cardIds covers all its cards. In 2.x archive and
    // trash cards are left out, together with their labels and members.
    for (const ServerList &list : std::as_const(m_data.lists)) {
        const bool open = list.type == QLatin1String("active") || list.type == QLatin1String("closed");
        if (list.boardId == boardId && (!isV2() || open))
            shownLists.insert(list.id);
    }
    QSet<QString> cardIds;
    QJsonArray cards;
    for (const ServerCard &c : std::as_const(m_data.cards)) {
        // Cards are matched by their own boardId, not through their list.
        if (c.boardId != boardId || (isV2() && !shownLists.contains(c.listId)))
            continue;
        cardIds.insert(c.id);
        cards.append(cardJson(c));
        // 2.x names everyone who created a card on the board, member or not.
        if (isV2() && !c.creatorUserId.isEmpty())
            userIds.insert(c.creatorUserId);
    }
    const auto onBoard = [&](const auto &item) { return item.boardId == boardId; };
    QJsonArray projects;
    if (const ServerProject *project = m_data.project(found->projectId))
        projects.append(project->toJson());
    QJsonArray lists;
    // Every list of the board is sent, archive and trash included, even though their cards are
    // not.
    for (const ServerList &list : std::as_const(m_data.lists)) {
        if (list.boardId == boardId)
            lists.append(listJson(list));
    }
    QJsonObject included{
        {"projects", projects},
        {"boardMemberships", toJsonArray(m_data.boardMemberships, onBoard)},
        {"lists", lists},
        {"labels", toJsonArray(m_data.labels, onBoard)},
        {"users", toJsonArray(m_data.users, [&](const ServerUser &u) { return userIds.contains(u.id); })},
        {"cardLabels", toJsonArray(m_data.cardLabels, [&](const auto &l) { return cardIds.contains(l.cardId); })},
        {"cardMemberships",
         toJsonArray(m_data.cardMemberships, [&](const auto &m) { return cardIds.contains(m.cardId); })},
    };
    // The documented reply names the cards' labels and members, not the cards.
    if (isV2())
        included.insert("cards", cards);
    return itemReply(found->toJson(), included);
}

HttpReply TestServerApi::listCards(const Call &call, const QString &listId)
{
    const ServerList *list = m_data.list(listId);
    // The 1.x behaviour does no visibility check: any valid token can read any list.
    if (!list || (isV2() && !canSeeBoard(call.userId, list->boardId)))
        return notFound(QStringLiteral("List"));
    QList<const ServerCard *> cards;
    for (const ServerCard &c : std::as_const(m_data.cards)) {
        if (c.listId == listId)
            cards.append(&c);
    }
    if (isV2()) {
        // One page of 50, the newest list change first; later ids win a tie.
        const auto changed = [](const ServerCard *c) { return c->listChangedAt.isEmpty() ? c->createdAt : c->listChangedAt; };
        std::stable_sort(cards.begin(), cards.end(), [&](const ServerCard *a, const ServerCard *b) {
            if (changed(a) != changed(b))
                return changed(a) > changed(b);
            // Ties are broken by numeric order of digit ids, without overflow: the longer id comes
            // first, so "100" precedes "99"; equal lengths compare as text.
            return a->id.size() != b->id.size() ? a->id.size() > b->id.size() : a->id > b->id;
        });
        // Only the first page of 50 is sent. Later cards of the list are never returned.
        if (cards.size() > 50)
            cards.resize(50);
    } else {
        // Stable, so cards with equal positions keep their order in m_data.cards.
        std::stable_sort(cards.begin(), cards.end(),
                         [](const ServerCard *a, const ServerCard *b) { return a->position < b->position; });
    }
    QJsonArray items;
    QSet<QString> cardIds;
    for (const ServerCard *c : std::as_const(cards)) {
        items.append(cardJson(*c));
        cardIds.insert(c->id);
    }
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
    // In 2.x only a board membership allows creating: a manager who sees the list still gets 404.
    // Only the role "editor" passes; any other role gets 403.
    if (isV2()) {
        // A project manager sees the board but, not being a member, cannot add to it.
        const ServerBoardMembership *membership = membershipOf(call.userId, list->boardId);
        if (!membership)
            return notFound(QStringLiteral("List"));
        if (membership->role != QLatin1String("editor"))
            return errorReply(403, QStringLiteral("E_FORBIDDEN"), QStringLiteral("Not enough rights"));
    }
    const QJsonObject &body = call.body;
    // The checks run in this order and the first failure answers. A body missing both name and
    // position gives 400 for name, not 422.
    if (!body.value("name").isString() || body.value("name").toString().isEmpty())
        return invalidParam(QStringLiteral("name"));
    if (!isOneOf(body.value("type"), {"project", "story", "link"}))
        return invalidParam(QStringLiteral("type"));
    if (body.contains("description") && !isNullOrNonEmptyText(body.value("description")))
        return invalidParam(QStringLiteral("description"));
    if (body.contains("dueDate") && !isNullOrDate(body.value("dueDate")))
        return invalidParam(QStringLiteral("dueDate"));
    const QJsonValue position = body.value("position");
    // A missing or null position is 422, while a non-number or negative one is 400. Zero is
    // allowed.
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
    // A new card's list-change time equals its creation time, which puts it first in a 2.x
    // listCards page.
    card.createdAt = TestServerData::timestamp();
    card.listChangedAt = card.createdAt;
    // The card is appended to m_data.cards, so a later listCards or board call returns it.
    m_data.cards.append(card);
    return itemReply(cardJson(card));
}

HttpReply TestServerApi::card(const QString &cardId)
{
    // No visibility check is made here in either behaviour.
    const ServerCard *found = m_data.card(cardId);
    if (!found)
        return notFound(QStringLiteral("Card"));
    const QJsonObject included{
        {"cardLabels", toJsonArray(m_data.cardLabels, [&](const auto &l) { return l.cardId == cardId; })},
        {"cardMemberships", toJsonArray(m_data.cardMemberships, [&](const auto &m) { return m.cardId == cardId; })},
    };
    return itemReply(cardJson(*found), included);
}

HttpReply TestServerApi::updateCard(const Call &call, const QString &cardId)
{
    ServerCard *found = m_data.card(cardId);
    if (!found)
        return notFound(QStringLiteral("Card"));
    const QJsonObject &body = call.body;
    // Every field is validated before any is written, so one bad value leaves the card unchanged.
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
    // A present null clears the description through optionalText. A key that is absent leaves the
    // field untouched.
    if (body.contains("description"))
        found->description = optionalText(body.value("description"));
    if (body.contains("dueDate"))
        found->dueDate = optionalText(body.value("dueDate"));
    // Changing position moves the card only within its list. listId and listChangedAt are never
    // changed here.
    if (body.contains("position"))
        found->position = body.value("position").toDouble();
    // updatedAt is set even for an empty body.
    found->updatedAt = TestServerData::timestamp();
    return itemReply(cardJson(*found));
}

HttpReply TestServerApi::deleteCard(const QString &cardId)
{
    const ServerCard *found = m_data.card(cardId);
    if (!found)
        return notFound(QStringLiteral("Card"));
    // The reply is taken before removeCard, so it describes the card as it was.
    const QJsonObject item = cardJson(*found);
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
    // A label of another board gets the same 404 as a label that does not exist.
    if (!label || label->boardId != found->boardId)
        return notFound(QStringLiteral("Label"));
    const bool attached = std::any_of(m_data.cardLabels.cbegin(), m_data.cardLabels.cend(), [&](const auto &l) {
        return l.cardId == cardId && l.labelId == label->id;
    });
    if (attached)
        return errorReply(409, QStringLiteral("E_CONFLICT"), QStringLiteral("Label already in card"));
    // The reply reads back the last entry of cardLabels as the attachment just made.
    m_data.attachLabel(cardId, label->id);
    return itemReply(m_data.cardLabels.last().toJson());
}

HttpReply TestServerApi::removeCardLabel(const QString &cardId, const QString &labelId)
{
    // An unknown card is checked first, then the pair. The label's board is not checked when
    // removing.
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
    const ServerCard *found = m_data.card(cardId);
    if (!found)
        return notFound(QStringLiteral("Card"));
    const QJsonValue userId = call.body.value("userId");
    if (!userId.isString() || userId.toString().isEmpty())
        return invalidParam(QStringLiteral("userId"));
    // An unknown user and, in 2.x, a user who is not a board member give the same 404 "User not
    // found".
    if (!m_data.user(userId.toString()))
        return notFound(QStringLiteral("User"));
    // 2.x: only members of the card's board can be put on it.
    if (isV2() && !membershipOf(userId.toString(), found->boardId))
        return notFound(QStringLiteral("User"));
    const bool assigned = std::any_of(m_data.cardMemberships.cbegin(), m_data.cardMemberships.cend(),
                                      [&](const auto &m) { return m.cardId == cardId && m.userId == userId.toString(); });
    if (assigned)
        return errorReply(409, QStringLiteral("E_CONFLICT"), QStringLiteral("User already in card"));
    // The reply reads back the last entry of cardMemberships as the membership just made.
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
    // A user who is not on the card gets 404 "User in card not found", even when the user exists.
    if (it == m_data.cardMemberships.end())
        return notFound(QStringLiteral("User in card"));
    const QJsonObject item = it->toJson();
    m_data.cardMemberships.erase(it);
    return itemReply(item);
}

} // namespace TestSupport
