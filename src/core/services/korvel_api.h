#pragma once

#include "core/models/models.h"
#include "core/services/sign_in_terms.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HttpClient;
struct HttpReply;

// A server that answered its check: the address to use from now on (the
// https address where the server redirected http to it) and its version.
struct ServerCheck
{
    QString serverUrl;
    QString version;
};

// What updateCard does with a card's description: leave it as it is (not
// sent), set it to a text (an empty text is sent as ""), or clear it (sent
// as JSON null).
class DescriptionChange
{
public:
    enum class Mode { Keep, Set, Clear };

    DescriptionChange() = default;
    DescriptionChange(const QString &text) : m_mode(Mode::Set), m_text(text) {} // NOLINT
    DescriptionChange(const std::optional<QString> &text) // NOLINT
        : m_mode(text ? Mode::Set : Mode::Keep), m_text(text.value_or(QString()))
    {
    }
    static DescriptionChange clear();

    Mode mode() const { return m_mode; }
    QString text() const { return m_text; }

private:
    Mode m_mode = Mode::Keep;
    QString m_text;
};

// The one place that talks to the KORVEL server's REST interface under
// <server address>/api. Holds the address and the access token; every
// operation fails with ApiException for the client's own checks ("API not
// configured", "Invalid board data", ...), with HttpError for failed
// requests and with JsonTypeError for replies of the wrong shape.
//
// Identifiers are put into paths as one percent-encoded segment each, so no
// id can change which endpoint is called; the ids "." and ".." cannot be
// sent that way and fail with "Invalid id" before anything is sent.
class KorvelApi
{
public:
    KorvelApi();
    ~KorvelApi();
    KorvelApi(const KorvelApi &) = delete;
    KorvelApi &operator=(const KorvelApi &) = delete;

    // Trailing slashes of `serverUrl` are dropped; no token clears the token.
    void configure(const QString &serverUrl, const std::optional<QString> &accessToken = std::nullopt);
    void setAccessToken(const QString &token);
    // The address given to configure, without trailing slashes.
    QString serverUrl() const { return m_serverUrl; }

    // Work without configure, on a client of their own. The check follows a
    // redirect within the same origin or from http to https on the same
    // host, nothing else.
    QCoro::Task<BootstrapInfo> bootstrap(QString serverUrl);
    QCoro::Task<QString> checkProVersion(QString serverUrl);
    QCoro::Task<ServerCheck> checkServer(QString serverUrl);

    // Signs in; on success later requests carry the returned token. A server
    // that wants its terms accepted first fails it with TermsAcceptanceRequired.
    QCoro::Task<QString> login(QString emailOrUsername, QString password);
    // The terms to accept: in `languageCode` ("de") when the server offers
    // them in it, else in the server's default language.
    QCoro::Task<SignInTerms> getTerms(QString languageCode);
    // Accepts the terms for a pending sign-in; on success later requests
    // carry the returned token.
    QCoro::Task<QString> acceptTerms(QString pendingToken, QString signature);
    // Ends the session on the server, best effort: the token is dropped here
    // at once, the request is given a few seconds and its failure ignored.
    QCoro::Task<> endSession();

    // Called when the server refuses the token in use (401): the session
    // has ended on the server. Not called for answers to an earlier token.
    void setTokenRefusedHandler(std::function<void()> handler) { m_tokenRefused = std::move(handler); }
    QCoro::Task<User> getCurrentUser();
    QCoro::Task<ProjectsResult> getProjects();
    QCoro::Task<BoardData> getBoardFull(QString boardId);
    QCoro::Task<ListCardsResult> getListCards(QString listId);

    QCoro::Task<Card> createCard(QString listId, QString name, CardType type,
                                 std::optional<QString> description = std::nullopt);
    QCoro::Task<Card> updateCard(QString cardId, QString name, DescriptionChange description = {});
    QCoro::Task<> deleteCard(QString cardId);

    QCoro::Task<CardLabel> addLabelToCard(QString cardId, QString labelId);
    QCoro::Task<> removeLabelFromCard(QString cardId, QString labelId);
    QCoro::Task<CardMembership> addUserToCard(QString cardId, QString userId);
    QCoro::Task<> removeUserFromCard(QString cardId, QString userId);

private:
    void _createClient();
    std::shared_ptr<HttpClient> _requireClient() const;
    // Awaits a request made with the token and reports a refused token.
    QCoro::Task<HttpReply> _authorized(std::shared_ptr<HttpClient> client, QCoro::Task<HttpReply> request);

    std::shared_ptr<HttpClient> m_client;
    QString m_serverUrl;
    std::optional<QString> m_accessToken;
    std::function<void()> m_tokenRefused;
};

// The program's one server client, created on first use.
KorvelApi &korvelApi();
