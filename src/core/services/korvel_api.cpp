#include "core/services/korvel_api.h"

#include "core/services/api_exception.h"
#include "core/services/http_client.h"
#include "core/services/http_error.h"
#include "core/services/reply_decoder.h"
#include "core/services/server_address.h"
#include "core/services/terms_acceptance_required.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Every new card goes to this position; the server places it.
constexpr int newCardPosition = 65536;

// An id as one path segment. Percent-encoding keeps "/", "?", "#" and "%"
// from changing the path; "." and ".." would still be read as steps up or
// in place (URLs never keep dots percent-encoded), so they are refused.
QString segment(const QString &id)
{
    if (ServerAddress::isDotSegment(id))
        throw ApiException(QStringLiteral("Invalid id"));
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

const QString bootstrapPath = QStringLiteral("/api/bootstrap");

// Sign-out must never wait on a server that does not answer.
constexpr std::chrono::seconds endSessionTimeLimit{5};

// The bootstrap document is a few hundred bytes, and the user waits for it at
// the login screen: a server that has not sent it whole by then is too slow
// to work with. (A shorter default deadline, as in tests, applies instead.)
constexpr std::chrono::seconds serverCheckDeadline{30};

// The server check follows a redirect within the same origin, or one that
// only moves from http to https on the same host (servers behind a proxy
// do that); anything else could take the address somewhere else.
bool isAcceptableRedirect(const QUrl &from, const QUrl &to)
{
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0 || !to.userInfo().isEmpty())
        return false;
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    if (fromScheme == toScheme)
        return from.port(fromScheme == "https"_L1 ? 443 : 80) == to.port(toScheme == "https"_L1 ? 443 : 80);
    return fromScheme == "http"_L1 && toScheme == "https"_L1;
}

// The server address behind the bootstrap address a check ended at; the
// address asked when the reply came from elsewhere.
QString serverUrlAfterCheck(const QString &asked, const QUrl &answeredFrom)
{
    const QString answered = answeredFrom.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!answered.endsWith(bootstrapPath))
        return asked;
    return answered.chopped(bootstrapPath.size());
}

QJsonObject objectOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// "de-DE" and friends from a bootstrap reply; anything else is skipped.
QStringList termsLanguagesOf(const QByteArray &bootstrapReply)
{
    QStringList languages;
    const QJsonValue item = objectOf(bootstrapReply).value("item"_L1);
    for (const QJsonValue &language : item.toObject().value("termsLanguages"_L1).toArray()) {
        if (language.isString())
            languages.append(language.toString());
    }
    return languages;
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
    DescriptionChange change;
    change.m_mode = Mode::Clear;
    return change;
}

KorvelApi::KorvelApi() = default;
KorvelApi::~KorvelApi() = default;

void KorvelApi::configure(const QString &serverUrl, const std::optional<QString> &accessToken)
{
    m_serverUrl = ServerAddress::withoutTrailingSlashes(serverUrl);
    m_accessToken = accessToken;
    _createClient();
}

void KorvelApi::setAccessToken(const QString &token)
{
    m_accessToken = token;
    _createClient();
}

void KorvelApi::_createClient()
{
    HttpClient::Options options;
    options.baseUrl = QUrl(m_serverUrl + "/api"_L1);
    options.decodeBody = false; // ReplyDecoder reads the bytes
    options.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    if (m_accessToken)
        options.headers.append({QByteArray("Authorization"), "Bearer " + m_accessToken->toUtf8()});
    m_client = HttpClient::create(options);
}

std::shared_ptr<HttpClient> KorvelApi::_requireClient() const
{
    if (!m_client)
        throw ApiException(QStringLiteral("API not configured"));
    return m_client;
}

QCoro::Task<BootstrapInfo> KorvelApi::bootstrap(QString serverUrl)
{
    const ServerCheck check = co_await checkServer(std::move(serverUrl));
    co_return BootstrapInfo{check.version};
}

QCoro::Task<ServerCheck> KorvelApi::checkServer(QString serverUrl)
{
    // A client of its own with nothing set: the server check must work
    // before, and independently of, any configure.
    HttpClient::Options options;
    options.decodeBody = false; // ReplyDecoder reads the bytes
    options.redirectCheck = isAcceptableRedirect;
    options.deadline = std::min<std::chrono::milliseconds>(options.deadline, serverCheckDeadline);
    const auto client = HttpClient::create(options);
    const QString address = ServerAddress::withoutTrailingSlashes(serverUrl);
    const HttpReply reply = co_await client->get(address + bootstrapPath);
    const BootstrapInfo info = required(ReplyDecoder::bootstrapInfo(reply.bytes), "Invalid bootstrap response");
    co_return ServerCheck{serverUrlAfterCheck(address, reply.url), info.version};
}

QCoro::Task<QString> KorvelApi::checkProVersion(QString serverUrl)
{
    const ServerCheck check = co_await checkServer(std::move(serverUrl));
    co_return check.version;
}

QCoro::Task<QString> KorvelApi::login(QString emailOrUsername, QString password)
{
    const auto client = _requireClient();
    // Bodies are built before co_await: GCC 12 cannot keep an initializer
    // list alive across the suspension.
    const JsonBody body = JsonBody::object({{QStringLiteral("emailOrUsername"), emailOrUsername},
                                            {QStringLiteral("password"), password}});
    HttpReply reply;
    // Failures leave the handler before anything is thrown: GCC 12 coroutines
    // lose track of an exception thrown inside a catch block.
    std::exception_ptr failure;
    QString pendingToken;
    try {
        reply = co_await client->post(QStringLiteral("/access-tokens"), body);
    } catch (const HttpError &error) {
        failure = std::current_exception();
        const QJsonObject answer = error.body().toObject();
        if (error.statusCode() == 403 && answer.value("step"_L1).toString() == "accept-terms"_L1)
            pendingToken = answer.value("pendingToken"_L1).toString();
    }
    if (!pendingToken.isEmpty())
        throw TermsAcceptanceRequired(pendingToken);
    if (failure)
        std::rethrow_exception(failure);
    const QString token = ReplyDecoder::itemText(reply.bytes);
    if (token.isEmpty())
        throw ApiException(QStringLiteral("Invalid login response"));
    setAccessToken(token);
    co_return token;
}

QCoro::Task<SignInTerms> KorvelApi::getTerms(QString languageCode)
{
    const auto client = _requireClient();
    QStringList offered;
    try {
        const HttpReply bootstrapReply = co_await client->get(QStringLiteral("/bootstrap"));
        offered = termsLanguagesOf(bootstrapReply.bytes);
    } catch (const HttpError &) {
        // The server's default terms then.
    }
    QString path = QStringLiteral("/terms");
    // Only a well-formed tag is chosen, and it goes in encoded as a value.
    if (const auto language = chooseTermsLanguage(offered, languageCode))
        path += "?language="_L1 + QString::fromLatin1(QUrl::toPercentEncoding(*language));
    const HttpReply reply = co_await client->get(path);
    const QJsonValue item = objectOf(reply.bytes).value("item"_L1);
    const QJsonValue content = item["content"_L1];
    const QJsonValue signature = item["signature"_L1];
    if (!content.isString() || !signature.isString() || signature.toString().isEmpty())
        throw ApiException(QStringLiteral("Invalid terms response"));
    co_return SignInTerms{item["language"_L1].toString(), content.toString(), signature.toString()};
}

QCoro::Task<QString> KorvelApi::acceptTerms(QString pendingToken, QString signature)
{
    const auto client = _requireClient();
    const JsonBody body = JsonBody::object({{QStringLiteral("pendingToken"), pendingToken},
                                            {QStringLiteral("signature"), signature}});
    const HttpReply reply = co_await client->post(QStringLiteral("/access-tokens/accept-terms"), body);
    const QString token = ReplyDecoder::itemText(reply.bytes);
    if (token.isEmpty())
        throw ApiException(QStringLiteral("Invalid login response"));
    setAccessToken(token);
    co_return token;
}

QCoro::Task<> KorvelApi::endSession()
{
    if (!m_client || !m_accessToken)
        co_return;
    HttpClient::Options options = m_client->options();
    options.transferTimeout = endSessionTimeLimit;
    options.deadline = std::min<std::chrono::milliseconds>(options.deadline, endSessionTimeLimit);
    const auto client = HttpClient::create(options);
    // Signed out here whatever the server says.
    configure(m_serverUrl);
    try {
        co_await client->del(QStringLiteral("/access-tokens/me"));
    } catch (...) {
    }
}

QCoro::Task<HttpReply> KorvelApi::_authorized(std::shared_ptr<HttpClient> client, QCoro::Task<HttpReply> request)
{
    std::optional<HttpReply> reply;
    std::exception_ptr failure;
    bool refused = false;
    try {
        reply = co_await std::move(request);
    } catch (const HttpError &error) {
        failure = std::current_exception();
        refused = error.statusCode() == 401;
    }
    if (reply)
        co_return std::move(*reply);
    // Only the token in use now: a refusal of an earlier one says nothing.
    if (refused && m_accessToken && client == m_client && m_tokenRefused)
        m_tokenRefused();
    std::rethrow_exception(failure);
}

QCoro::Task<User> KorvelApi::getCurrentUser()
{
    const auto client = _requireClient();
    const HttpReply reply = co_await _authorized(client, client->get(QStringLiteral("/users/me")));
    co_return required(ReplyDecoder::user(reply.bytes), "Invalid user response");
}

QCoro::Task<ProjectsResult> KorvelApi::getProjects()
{
    const auto client = _requireClient();
    const HttpReply reply = co_await _authorized(client, client->get(QStringLiteral("/projects")));
    co_return required(ReplyDecoder::projects(reply.bytes), "Empty response from server");
}

QCoro::Task<BoardData> KorvelApi::getBoardFull(QString boardId)
{
    const auto client = _requireClient();
    const HttpReply reply = co_await _authorized(client, client->get("/boards/"_L1 + segment(boardId)));
    co_return required(ReplyDecoder::boardFull(reply.bytes), "Invalid board data");
}

QCoro::Task<ListCardsResult> KorvelApi::getListCards(QString listId)
{
    const auto client = _requireClient();
    const HttpReply reply = co_await _authorized(
        client, client->get("/lists/"_L1 + segment(listId) + "/cards"_L1));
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
    if (description)
        members.append({QStringLiteral("description"), *description});
    // Never sent twice by the network stack: a second card would be a copy.
    const HttpReply reply = co_await _authorized(
        client, client->postOnce("/lists/"_L1 + segment(listId) + "/cards"_L1, JsonBody::object(members)));
    co_return required(ReplyDecoder::card(reply.bytes), "Invalid card response");
}

QCoro::Task<Card> KorvelApi::updateCard(QString cardId, QString name, DescriptionChange description)
{
    const auto client = _requireClient();
    QList<JsonBody::Member> members{{QStringLiteral("name"), name}};
    if (description.mode() == DescriptionChange::Mode::Set)
        members.append({QStringLiteral("description"), description.text()});
    else if (description.mode() == DescriptionChange::Mode::Clear)
        members.append({QStringLiteral("description"), QJsonValue::Null});
    const HttpReply reply = co_await _authorized(
        client, client->patch("/cards/"_L1 + segment(cardId), JsonBody::object(members)));
    co_return required(ReplyDecoder::card(reply.bytes), "Invalid card response");
}

QCoro::Task<> KorvelApi::deleteCard(QString cardId)
{
    const auto client = _requireClient();
    co_await _authorized(client, client->del("/cards/"_L1 + segment(cardId)));
}

QCoro::Task<CardLabel> KorvelApi::addLabelToCard(QString cardId, QString labelId)
{
    const auto client = _requireClient();
    const JsonBody body = JsonBody::object({{QStringLiteral("labelId"), labelId}});
    const HttpReply reply = co_await _authorized(
        client, client->post("/cards/"_L1 + segment(cardId) + "/card-labels"_L1, body));
    co_return required(ReplyDecoder::cardLabel(reply.bytes), "Invalid card label response");
}

QCoro::Task<> KorvelApi::removeLabelFromCard(QString cardId, QString labelId)
{
    const auto client = _requireClient();
    co_await _authorized(
        client, client->del("/cards/"_L1 + segment(cardId) + "/card-labels/labelId:"_L1 + segment(labelId)));
}

QCoro::Task<CardMembership> KorvelApi::addUserToCard(QString cardId, QString userId)
{
    const auto client = _requireClient();
    const JsonBody body = JsonBody::object({{QStringLiteral("userId"), userId}});
    const HttpReply reply =
        co_await _authorized(
            client, client->post("/cards/"_L1 + segment(cardId) + "/card-memberships"_L1, body));
    co_return required(ReplyDecoder::cardMembership(reply.bytes), "Invalid card membership response");
}

QCoro::Task<> KorvelApi::removeUserFromCard(QString cardId, QString userId)
{
    const auto client = _requireClient();
    co_await _authorized(
        client, client->del("/cards/"_L1 + segment(cardId) + "/card-memberships/userId:"_L1 + segment(userId)));
}

KorvelApi &korvelApi()
{
    static KorvelApi instance;
    return instance;
}
