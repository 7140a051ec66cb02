/*
 * Wraps the server's REST API in coroutines: each builds a path, awaits the HTTP call and turns
 * the reply bytes into records through ReplyDecoder. configure and setAccessToken rebuild the
 * shared HttpClient with the /api base and, when a token is set, a Bearer header. Calls other than
 * bootstrap and checkProVersion take that client through _requireClient and hold their own copy
 * across the await. login stores the returned token, so later calls carry it. Ids reach paths only
 * through segment, and a missing record becomes an ApiException with a message for that call.
 */
#include "services/korvel_api.h"

#include "services/api_exception.h"
#include "services/http_client.h"
#include "services/reply_decoder.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Every new card goes to this position; the server places it.
constexpr int newCardPosition = 65536;

QString withoutTrailingSlashes(QString url)
{
    // Compiled once and reused: "host//" becomes "host", so appending "/api" never produces a
    // double slash.
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    return url.remove(trailingSlashes);
}

// An id as one path segment. Percent-encoding keeps "/", "?", "#" and "%"
// from changing the path; "." and ".." would still be read as steps up or
// in place (URLs never keep dots percent-encoded), so they are refused.
QString segment(const QString &id)
{
    // Refused by throwing before any request is made.
    if (id == "."_L1 || id == ".."_L1)
        throw ApiException(QStringLiteral("Invalid id"));
    // Everything outside the unreserved characters is encoded, so "a/b" becomes "a%2Fb" and stays
    // one segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// A record read from "item", or the failure with the operation's shape message.
template<typename Record>
Record required(std::optional<Record> record, const char *shapeMessage)
{
    if (!record)
        throw ApiException(QString::fromLatin1(shapeMessage));
    return std::move(*record);
}

} // namespace

DescriptionChange DescriptionChange::clear()
{
    // Only the mode is set here; updateCard sends JSON null for it and never reads the text.
    DescriptionChange change;
    change.m_mode = Mode::Clear;
    return change;
}

KorvelApi::KorvelApi() = default;
KorvelApi::~KorvelApi() = default;

void KorvelApi::configure(const QString &serverUrl, const std::optional<QString> &accessToken)
{
    // Trailing slashes are removed before the client is built, so the base is the server URL plus
    // "/api" exactly.
    m_serverUrl = withoutTrailingSlashes(serverUrl);
    m_accessToken = accessToken;
    _createClient();
}

void KorvelApi::setAccessToken(const QString &token)
{
    // A call already running keeps the client it copied; calls that start later get the new one,
    // with the new header.
    m_accessToken = token;
    _createClient();
}

void KorvelApi::_createClient()
{
    HttpClient::Options options;
    options.baseUrl = QUrl(m_serverUrl + "/api"_L1);
    options.decodeBody = false; // ReplyDecoder reads the bytes
    options.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    // Without a token, no Authorization header is sent at all.
    if (m_accessToken)
        options.headers.append({QByteArray("Authorization"), "Bearer " + m_accessToken->toUtf8()});
    m_client = HttpClient::create(options);
}

std::shared_ptr<HttpClient> KorvelApi::_requireClient() const
{
    // Thrown inside the calling coroutine, so a call made before configure reaches its awaiting
    // caller as an ApiException.
    if (!m_client)
        throw ApiException(QStringLiteral("API not configured"));
    return m_client;
}

QCoro::Task<BootstrapInfo> KorvelApi::bootstrap(QString serverUrl)
{
    // A client of its own with nothing set: the server check must work
    // before, and independently of, any configure.
    HttpClient::Options options;
    options.decodeBody = false; // ReplyDecoder reads the bytes
    const auto client = HttpClient::create(options);
    // The full address is built here because this client has no base URL.
    const HttpReply reply = co_await client->get(withoutTrailingSlashes(serverUrl) + "/api/bootstrap"_L1);
    co_return required(ReplyDecoder::bootstrapInfo(reply.bytes), "Invalid bootstrap response");
}

QCoro::Task<QString> KorvelApi::checkProVersion(QString serverUrl)
{
    // Only the version of the bootstrap reply is kept; a failure in bootstrap passes through
    // unchanged.
    const BootstrapInfo info = co_await bootstrap(std::move(serverUrl));
    co_return info.version;
}

QCoro::Task<QString> KorvelApi::login(QString emailOrUsername, QString password)
{
    // The client is copied before the first await, so a reconfigure during the call does not
    // switch clients halfway.
    const auto client = _requireClient();
    // Bodies are built before co_await: GCC 12 cannot keep an initializer
    // list alive across the suspension.
    const JsonBody body = JsonBody::object({{QStringLiteral("emailOrUsername"), emailOrUsername},
                                            {QStringLiteral("password"), password}});
    const HttpReply reply = co_await client->post(QStringLiteral("/access-tokens"), body);
    const QString token = ReplyDecoder::itemText(reply.bytes);
    // An empty or missing token is a failure, and nothing is stored then.
    if (token.isEmpty())
        throw ApiException(QStringLiteral("Invalid login response"));
    // The client is rebuilt with the Bearer header before returning, so the caller's next request
    // carries the token.
    setAccessToken(token);
    co_return token;
}

QCoro::Task<User> KorvelApi::getCurrentUser()
{
    const auto client = _requireClient();
    const HttpReply reply = co_await client->get(QStringLiteral("/users/me"));
    co_return required(ReplyDecoder::user(reply.bytes), "Invalid user response");
}

QCoro::Task<ProjectsResult> KorvelApi::getProjects()
{
    const auto client = _requireClient();
    const HttpReply reply = co_await client->get(QStringLiteral("/projects"));
    co_return required(ReplyDecoder::projects(reply.bytes), "Empty response from server");
}

QCoro::Task<BoardData> KorvelApi::getBoardFull(QString boardId)
{
    const auto client = _requireClient();
    const HttpReply reply = co_await client->get("/boards/"_L1 + segment(boardId));
    co_return required(ReplyDecoder::boardFull(reply.bytes), "Invalid board data");
}

QCoro::Task<ListCardsResult> KorvelApi::getListCards(QString listId)
{
    const auto client = _requireClient();
    const HttpReply reply = co_await client->get("/lists/"_L1 + segment(listId) + "/cards"_L1);
    // Unlike the other reads, the list reply is returned as decoded, without the required check.
    co_return ReplyDecoder::listCards(reply.bytes);
}

QCoro::Task<Card> KorvelApi::createCard(QString listId, QString name, CardType type,
                                        std::optional<QString> description)
{
    const auto client = _requireClient();
    QList<JsonBody::Member> members{
        {QStringLiteral("type"), toWireString(type)},
        {QStringLiteral("name"), name},
        {QStringLiteral("position"), newCardPosition},
    };
    // The description key is added only when one is given, so an absent description leaves it out
    // of the body.
    if (description)
        members.append({QStringLiteral("description"), *description});
    // Never sent twice by the network stack: a second card would be a copy.
    const HttpReply reply = co_await client->postOnce("/lists/"_L1 + segment(listId) + "/cards"_L1,
                                                  JsonBody::object(members));
    co_return required(ReplyDecoder::card(reply.bytes), "Invalid card response");
}

QCoro::Task<Card> KorvelApi::updateCard(QString cardId, QString name, DescriptionChange description)
{
    const auto client = _requireClient();
    QList<JsonBody::Member> members{{QStringLiteral("name"), name}};
    // Set sends the text and Clear sends JSON null; any other mode leaves the key out, and only
    // the name is sent.
    if (description.mode() == DescriptionChange::Mode::Set)
        members.append({QStringLiteral("description"), description.text()});
    else if (description.mode() == DescriptionChange::Mode::Clear)
        members.append({QStringLiteral("description"), QJsonValue::Null});
    const HttpReply reply = co_await client->patch("/cards/"_L1 + segment(cardId), JsonBody::object(members));
    co_return required(ReplyDecoder::card(reply.bytes), "Invalid card response");
}

QCoro::Task<> KorvelApi::deleteCard(QString cardId)
{
    const auto client = _requireClient();
    // Nothing of the reply is read; the task completes once the request has been awaited.
    co_await client->del("/cards/"_L1 + segment(cardId));
}

QCoro::Task<CardLabel> KorvelApi::addLabelToCard(QString cardId, QString labelId)
{
    const auto client = _requireClient();
    const JsonBody body = JsonBody::object({{QStringLiteral("labelId"), labelId}});
    const HttpReply reply = co_await client->post("/cards/"_L1 + segment(cardId) + "/card-labels"_L1, body);
    co_return required(ReplyDecoder::cardLabel(reply.bytes), "Invalid card label response");
}

QCoro::Task<> KorvelApi::removeLabelFromCard(QString cardId, QString labelId)
{
    const auto client = _requireClient();
    // Both ids are encoded; the label id follows the literal "labelId:" inside the same path
    // segment.
    co_await client->del("/cards/"_L1 + segment(cardId) + "/card-labels/labelId:"_L1 + segment(labelId));
}

QCoro::Task<CardMembership> KorvelApi::addUserToCard(QString cardId, QString userId)
{
    const auto client = _requireClient();
    const JsonBody body = JsonBody::object({{QStringLiteral("userId"), userId}});
    const HttpReply reply =
        co_await client->post("/cards/"_L1 + segment(cardId) + "/card-memberships"_L1, body);
    co_return required(ReplyDecoder::cardMembership(reply.bytes), "Invalid card membership response");
}

QCoro::Task<> KorvelApi::removeUserFromCard(QString cardId, QString userId)
{
    const auto client = _requireClient();
    // Built like the label removal, with the user id after the literal "userId:".
    co_await client->del("/cards/"_L1 + segment(cardId) + "/card-memberships/userId:"_L1 + segment(userId));
}

KorvelApi &korvelApi()
{
    // One instance for the whole process, created on first use; a function-local static is
    // initialised once, even with several threads.
    static KorvelApi instance;
    return instance;
}
