#include "core/providers/app_notifier.h"

#include "core/models/json_reader.h"
#include "core/providers/remembered_target.h"
#include "core/services/http_error.h"
#include "core/services/ignoring_failure.h"
#include "core/services/outside_text.h"
#include "core/services/server_address.h"
#include "core/services/storage_service.h"
#include "core/services/terms_acceptance_required.h"
#include "core/services/update_service.h"

#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

// Values handed to an awaited call are named first: GCC 12 destroys a braced
// temporary inside a co_await expression twice. Likewise the result of an
// await is named before a condition uses it.

namespace {

const QString inboxId = u"inbox"_s;

// Newest first by creation time; a card without a readable one counts as
// created at local midnight of 1 January 1970.
QList<Card> newestFirst(const QList<Card> &cards)
{
    const qint64 unknown = QDateTime(QDate(1970, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    QList<std::pair<qint64, Card>> keyed;
    keyed.reserve(cards.size());
    for (const Card &card : cards) {
        const QDateTime created = card.createdAt ? QDateTime::fromString(*card.createdAt, Qt::ISODateWithMs)
                                                 : QDateTime();
        keyed.append({created.isValid() ? created.toMSecsSinceEpoch() : unknown, card});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<Card> sorted;
    sorted.reserve(keyed.size());
    for (const auto &entry : std::as_const(keyed))
        sorted.append(entry.second);
    return sorted;
}

bool hasList(const QList<BoardList> &lists, const QString &listId)
{
    return std::any_of(lists.cbegin(), lists.cend(), [&](const BoardList &list) { return list.id == listId; });
}

bool isBin(const BoardList &list)
{
    return list.type == ListType::archive || list.type == ListType::trash;
}

// The list that is current after a board load: the chosen one, else the
// inbox, else the first list that is not an inbox, preferring one that is
// not an archive or trash.
std::optional<QString> currentListAfterLoad(const std::optional<QString> &chosen, const BoardData &board)
{
    if (chosen)
        return chosen;
    if (board.inboxList)
        return inboxId;
    const auto firstWhere = [&](auto keep) {
        return std::find_if(board.lists.cbegin(), board.lists.cend(), keep);
    };
    auto first = firstWhere([](const BoardList &list) { return list.type != ListType::inbox && !isBin(list); });
    if (first == board.lists.cend())
        first = firstWhere([](const BoardList &list) { return list.type != ListType::inbox; });
    if (first != board.lists.cend())
        return first->id;
    return std::nullopt;
}

// The list behind an id that currentListAfterLoad gave, "inbox" resolved.
std::optional<BoardList> listOfBoard(const std::optional<QString> &listId, const BoardData &board)
{
    if (!listId)
        return std::nullopt;
    if (*listId == inboxId)
        return board.inboxList;
    const auto found = std::find_if(board.lists.cbegin(), board.lists.cend(),
                                    [&](const BoardList &list) { return list.id == *listId; });
    return found == board.lists.cend() ? std::nullopt : std::optional<BoardList>(*found);
}

// Servers that send a board's cards with the board leave out those of its
// archive and trash.
bool carriesCardsOf(bool boardHasCards, const BoardList &list)
{
    return boardHasCards && !isBin(list);
}

QList<Card> cardsOfList(const QList<Card> &cards, const QString &listId)
{
    QList<Card> result;
    std::copy_if(cards.cbegin(), cards.cend(), std::back_inserter(result),
                 [&](const Card &card) { return card.listId == listId; });
    return result;
}

QStringList userIdsOf(const QList<BoardMembership> &memberships)
{
    QStringList ids;
    for (const BoardMembership &membership : memberships) {
        if (!membership.userId.isEmpty() && !ids.contains(membership.userId))
            ids.append(membership.userId);
    }
    return ids;
}

// Already attached counts as done: the card ends up as asked.
bool alreadyAttached(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        return error.statusCode() == 409;
    } catch (...) {
        return false;
    }
}

// Awaits one attach or detach: true when the card ends up as asked.
template<typename T>
QCoro::Task<bool> succeeded(QCoro::Task<T> step, bool adding)
{
    try {
        co_await std::move(step);
        co_return true;
    } catch (...) {
        co_return adding && alreadyAttached(std::current_exception());
    }
}

QList<Board> withBoardReplaced(QList<Board> boards, const Board &board)
{
    std::replace_if(boards.begin(), boards.end(), [&](const Board &b) { return b.id == board.id; }, board);
    return boards;
}

// The entries that belong to one of the cards.
template<typename Pair>
QList<Pair> ofCards(const QList<Pair> &pairs, const QList<Card> &cards)
{
    QSet<QString> ids;
    for (const Card &card : cards)
        ids.insert(card.id);
    QList<Pair> result;
    std::copy_if(pairs.cbegin(), pairs.cend(), std::back_inserter(result),
                 [&](const Pair &pair) { return ids.contains(pair.cardId); });
    return result;
}

using RememberedTarget::cardTypeFor;

} // namespace

AppNotifierError::AppNotifierError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

// One run of loadBoardData: the board it was started for, the sign-in it
// belongs to and its number.
struct AppNotifier::BoardLoad
{
    QString boardId;
    quint64 session;
    quint64 number;
};

AppNotifier::AppNotifier(KorvelApi &api, StorageService &storage, UpdateService &updates, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_storage(storage)
    , m_updates(updates)
    , m_whyNotRemembered(storage.credentialStoreAvailable() ? NotRemembered::None
                                                            : NotRemembered::NoCredentialStore)
    , m_sender(m_outbox, api,
               [this](Capture capture, std::function<void(QString)> onCreated) {
                   return _deliverCapture(std::move(capture), std::move(onCreated));
               })
{
    connect(&m_storage, &StorageService::credentialStoreAvailableChanged, this,
            &AppNotifier::_updateSignInRemembered);
    m_api.setTokenRefusedHandler([this] { _endSession(); });
    connect(&m_sender, &CaptureSender::delivered, this, [this](const QString &id) { _captureDelivered(id); });
    connect(&m_sender, &CaptureSender::deferred, this, &AppNotifier::captureDeferred);
    connect(&m_sender, &CaptureSender::refused, this, &AppNotifier::captureRefused);
    m_outbox.load();
    m_drafts.load();
    connect(&m_reconnect, &RetrySchedule::due, this, [this] {
        if (m_state.isLoggedIn())
            _reachServer();
    });
}

AppNotifier::~AppNotifier()
{
    m_api.setTokenRefusedHandler({});
}

void AppNotifier::_publish(AppState next)
{
    const AppState::Changes changed = next.changesFrom(m_state);
    m_state = std::move(next);
    if (changed & (AppState::Part::Selection | AppState::Part::Lists | AppState::Part::Projects))
        _rememberTarget();
    Q_EMIT stateChanged(changed);
}

// ---- sign-in ----

QCoro::Task<> AppNotifier::loadSettings()
{
    const QPointer<AppNotifier> self(this);
    const quint64 session = m_session;
    try {
        const AppSettings settings = co_await m_storage.getSettings();
        if (!self || m_session != session)
            co_return;
        _publish({
            .serverUrl = settings.serverUrl(),
            .selectedProjectId = settings.selectedProjectId(),
            .selectedBoardId = settings.selectedBoardId(),
            .selectedListId = settings.selectedListId(),
            .preferences = allOf(settings.preferences()),
        });
        // An address that is no server address is no sign-in: the user signs in again.
        if (!settings.serverUrl() || !settings.accessToken() || !ServerAddress::isUsable(*settings.serverUrl()))
            co_return;

        m_api.configure(*settings.serverUrl(), settings.accessToken());
        // Whose sign-in it is shows only once the server answers: until then
        // the draft written last on this server is taken as this user's.
        _adoptDraft(DraftStore::Unknown::AssumeLast);
        _publish({.isLoggedIn = true});
        _publishRememberedTarget(settings);
        m_sender.setIdentity(m_api.serverUrl(), QString());
        co_await _reachServer();
    } catch (...) {
        // A start without stored settings, or with a failing project load
        // (whose error text is already shown), is not a failure of the start.
    }
}

QCoro::Task<ServerCheck> AppNotifier::checkServer(QString serverUrl)
{
    co_return co_await m_api.checkServer(std::move(serverUrl));
}

QCoro::Task<SignInTerms> AppNotifier::signInTerms(QString languageCode)
{
    co_return co_await m_api.getTerms(std::move(languageCode));
}

QCoro::Task<> AppNotifier::login(QString serverUrl, QString emailOrUsername, QString password)
{
    const QString address = ServerAddress::withoutTrailingSlashes(serverUrl);
    // Named, not a temporary: GCC 12 destroys a lambda temporary in a
    // co_await twice, releasing the strings it captured once too often.
    std::function<QCoro::Task<QString>()> requestToken = [this, address, emailOrUsername, password] {
        m_api.configure(address);
        return m_api.login(emailOrUsername, password);
    };
    co_await _signIn(address, std::move(requestToken));
}

QCoro::Task<> AppNotifier::acceptTerms(QString serverUrl, QString pendingToken, QString signature)
{
    const QString address = ServerAddress::withoutTrailingSlashes(serverUrl);
    // Named, not a temporary: see login().
    std::function<QCoro::Task<QString>()> requestToken = [this, address, pendingToken, signature] {
        m_api.configure(address);
        return m_api.acceptTerms(pendingToken, signature);
    };
    co_await _signIn(address, std::move(requestToken));
}

bool AppNotifier::cancelSignIn()
{
    // Once the server has given its token, the sign-in is being stored; given
    // up then, the stored sign-in would come back at the next start.
    if (m_state.isLoggedIn() || m_signInStoring)
        return false;
    ++m_session;
    if (m_state.isLoading())
        _publish({.isLoading = false});
    return true;
}

QCoro::Task<> AppNotifier::_signIn(QString serverUrl, std::function<QCoro::Task<QString>()> requestToken)
{
    const QPointer<AppNotifier> self(this);
    const quint64 session = ++m_session;
    // Selections kept from an ended session belong to that server only.
    const bool otherServer = m_state.serverUrl() != serverUrl;
    // Whoever signs in now may be someone else: nothing is sent for anyone
    // until it is known who it is.
    m_sender.clearIdentity();
    _publish({.isLoading = true, .clearError = true});
    std::exception_ptr termsStep;
    try {
        // Never stored or sent: a password in the address would sit in the
        // settings in the clear.
        if (!QUrl(serverUrl).userInfo().isEmpty())
            throw AppNotifierError(u"The server address must not contain a user name or password"_s);
        const QString token = co_await requestToken();
        if (!self || m_session != session)
            co_return;
        m_signInStoring = true;
        co_await _rememberSignIn(serverUrl, token);
        if (!self)
            co_return;
        if (otherServer && m_state.selectedProjectId()) {
            _publish({.selectedProjectId = QString(), .clearSelectedBoardId = true, .clearSelectedListId = true,
                      .clearInboxList = true});
            const AppSettingsChanges noSelection{.selectedProjectId = QString(), .selectedBoardId = QString(),
                                                 .selectedListId = QString()};
            co_await ignoringFailure(m_storage.updateSettings(noSelection));
            if (!self)
                co_return;
        }
        m_signInStoring = false;
        if (m_session != session)
            co_return;
        m_sessionEnded = false;
        m_signOutNotStoredIn.reset();
        _adoptDraft();
        _publish({.isLoading = false, .isLoggedIn = true, .serverUrl = serverUrl});
        m_sender.setIdentity(m_api.serverUrl(), QString());
    } catch (const TermsAcceptanceRequired &) {
        termsStep = std::current_exception();
    } catch (...) {
        // A sign-in given up has nothing more to say.
        if (self && m_session == session)
            _publish({.isLoading = false, .error = AppError::from(AppError::Action::SignIn, std::current_exception())});
        throw;
    }
    if (termsStep) {
        // Not a failure: the screen asks the user to accept the terms.
        if (self && m_session == session)
            _publish({.isLoading = false});
        std::rethrow_exception(termsStep);
    }

    co_await loadCurrentUser();
    if (!self || m_session != session)
        co_return;
    try {
        co_await loadProjects(true);
    } catch (...) {
        // Signed in all the same; the screens show what went wrong.
        if (self && m_session == session)
            _publish({.error = AppError::from(AppError::Action::Load, std::current_exception())});
    }
}

// Stores the sign-in. The server has accepted it, so a store that cannot keep
// it only means that it is not remembered: it is used for this run anyway.
QCoro::Task<> AppNotifier::_rememberSignIn(QString serverUrl, QString accessToken)
{
    const QPointer<AppNotifier> self(this);
    bool saved = true;
    try {
        const AppSettingsChanges changes{.serverUrl = serverUrl, .accessToken = accessToken};
        co_await m_storage.updateSettings(changes);
    } catch (...) {
        saved = false;
    }
    if (!self)
        co_return;
    m_signInUnsaved = !saved;
    _updateSignInRemembered();
}

void AppNotifier::_updateSignInRemembered()
{
    // An unwritable settings file is the cause the user can act on; a
    // working credential store is not blamed for it.
    const NotRemembered why = m_signInUnsaved                          ? NotRemembered::SettingsNotWritten
                            : !m_storage.credentialStoreAvailable() ? NotRemembered::NoCredentialStore
                                                                      : NotRemembered::None;
    if (why == m_whyNotRemembered)
        return;
    m_whyNotRemembered = why;
    Q_EMIT signInRememberedChanged(why == NotRemembered::None);
}

QCoro::Task<> AppNotifier::logout()
{
    const QPointer<AppNotifier> self(this);
    // At once: whatever of the session still comes in (its user, its
    // projects) belongs to no one now, also while the sign-out is stored.
    ++m_session;
    // Told, not awaited: a server that does not answer delays nothing.
    ignoringFailure(m_api.endSession());
    // Kept on disk for this account's next sign-in; shown to no one else.
    if (m_drafts.setAccount({}))
        Q_EMIT quickAddDraftReplaced();
    m_sessionEnded = false;
    // Signed out in the program whatever the storage does: a failure to
    // store it is said, never left to keep the session going.
    std::optional<AppError> notStored;
    try {
        co_await m_storage.clearAuth();
    } catch (...) {
        notStored = AppError::from(AppError::Action::SignOut, std::current_exception());
    }
    if (!self)
        co_return;
    m_signOutNotStoredIn.reset();
    if (notStored) {
        m_signOutNotStoredIn = m_storage.settingsLocation();
        notStored->detail = *m_signOutNotStoredIn;
    }
    m_sender.clearIdentity();
    m_reconnect.stop();
    _setOffline(false);
    m_lastTarget.reset();
    m_signInUnsaved = false;
    _updateSignInRemembered();
    _publish(AppState({
        .error = notStored,
        .serverUrl = m_state.serverUrl(),
        .preferences = allOf(m_state.preferences()),
    }));
}

void AppNotifier::_endSession()
{
    if (!m_state.isLoggedIn())
        return;
    ++m_session;
    m_sessionEnded = true;
    m_reconnect.stop();
    _setOffline(false);
    m_api.configure(m_state.serverUrl().value_or(QString()));
    ignoringFailure(m_storage.forgetAccessToken());
    _publish(AppState({
        .serverUrl = m_state.serverUrl(),
        .selectedProjectId = m_state.selectedProjectId(),
        .selectedBoardId = m_state.selectedBoardId(),
        .selectedListId = m_state.selectedListId(),
        .preferences = allOf(m_state.preferences()),
    }));
}

// The board and list of the last run, shown (and taken for captures) until
// the server tells what it has now.
void AppNotifier::_publishRememberedTarget(const AppSettings &settings)
{
    const std::optional<LastTarget> &target = settings.lastTarget();
    if (!target || settings.selectedBoardId() != target->boardId)
        return;
    // No list chosen means the one the board load picked, which is the one remembered.
    const QString chosen = settings.selectedListId().value_or(QString());
    if (chosen != target->listId && !chosen.isEmpty() && !(target->inbox && chosen == inboxId))
        return;
    m_lastTarget = target;
    m_boardDataFor = target->boardId;
    _publish(RememberedTarget::asState(*target));
}

// Stores where captures go whenever that changes, so that the next start
// can take captures before the server answers.
void AppNotifier::_rememberTarget()
{
    if (!m_state.isLoggedIn())
        return;
    const std::optional<LastTarget> target = RememberedTarget::of(m_state);
    if (!target || target == m_lastTarget)
        return;
    m_lastTarget = target;
    const AppSettingsChanges changes{.lastTarget = target};
    ignoringFailure(m_storage.updateSettings(changes));
}

QString AppNotifier::settingsSetAsidePath() const
{
    return m_storage.setAsidePath();
}

void AppNotifier::setReconnectPauses(std::chrono::milliseconds first, std::chrono::milliseconds longest)
{
    m_reconnect.setPauses(first, longest);
}

void AppNotifier::_setOffline(bool offline)
{
    if (m_offline == offline)
        return;
    m_offline = offline;
    Q_EMIT offlineChanged(offline);
}

// Who is signed in, then the projects and boards. While the server cannot
// be reached this is tried again and again, with growing pauses.
QCoro::Task<> AppNotifier::_reachServer()
{
    const QPointer<AppNotifier> self(this);
    const quint64 session = m_session;
    try {
        const User user = co_await m_api.getCurrentUser();
        if (!self || m_session != session)
            co_return;
        _publish({.currentUser = user});
        m_sender.setIdentity(m_api.serverUrl(), user.id);
        // Now it is known whose sign-in it is: only that account's draft shows.
        _adoptDraft();
    } catch (const HttpError &error) {
        if (!self || m_session != session)
            co_return;
        if (!error.statusCode() || *error.statusCode() >= 500) {
            _setOffline(true);
            m_reconnect.failed();
            co_return;
        }
        // The server answered: the user's name and picture are a nicety.
    } catch (...) {
        if (!self || m_session != session)
            co_return;
    }
    _setOffline(false);
    m_reconnect.stop();
    try {
        co_await loadProjects();
    } catch (const HttpError &error) {
        if (self && m_session == session && (!error.statusCode() || *error.statusCode() >= 500)) {
            _setOffline(true);
            m_reconnect.failed();
        }
    } catch (...) {
        // Shown by loadProjects itself; nothing may escape a task nobody awaits.
    }
}

QCoro::Task<> AppNotifier::loadCurrentUser()
{
    const QPointer<AppNotifier> self(this);
    const quint64 session = m_session;
    try {
        const User user = co_await m_api.getCurrentUser();
        if (self && m_session == session) {
            _publish({.currentUser = user});
            m_sender.setIdentity(m_api.serverUrl(), user.id);
            _adoptDraft();
        }
    } catch (...) {
        // The user's name and picture are a nicety; everything works without.
    }
}

QCoro::Task<> AppNotifier::loadProjects(bool silent)
{
    const QPointer<AppNotifier> self(this);
    const quint64 session = m_session;
    if (!silent)
        _publish({.isLoading = true, .clearError = true});
    try {
        const ProjectsResult result = co_await m_api.getProjects();
        // After a sign-out the answer belongs to no one; whoever came since
        // owns isLoading.
        if (!self || m_session != session)
            co_return;
        _publish({
            .isLoading = false,
            .projects = result.projects,
            .boards = result.boards,
            .boardMemberships = result.memberships,
            .boardsNeedMembership = result.boardsNeedMembership,
        });
        if (m_state.selectedBoardId())
            co_await loadBoardData();
    } catch (...) {
        if (self && !silent && m_session == session)
            _publish({.isLoading = false, .error = AppError::from(AppError::Action::Load, std::current_exception())});
        throw;
    }
}

// ---- selection ----

QCoro::Task<> AppNotifier::selectProject(QString projectId)
{
    _publish({.selectedProjectId = projectId, .clearSelectedBoardId = true, .clearInboxList = true});
    const AppSettingsChanges changes{.selectedProjectId = projectId, .selectedBoardId = QString()};
    co_await m_storage.updateSettings(changes);
}

QCoro::Task<> AppNotifier::selectBoard(QString boardId)
{
    const QPointer<AppNotifier> self(this);
    _publish({.selectedBoardId = boardId, .clearSelectedListId = true});
    const AppSettingsChanges changes{.selectedBoardId = boardId, .selectedListId = QString()};
    std::exception_ptr notStored;
    try {
        co_await m_storage.updateSettings(changes);
    } catch (...) {
        notStored = std::current_exception();
    }
    if (!self)
        co_return;
    // Chosen for this run all the same: show this board, not the last one.
    co_await loadBoardData();
    if (notStored)
        std::rethrow_exception(notStored);
}

bool AppNotifier::_isStale(const BoardLoad &load) const
{
    return load.session != m_session || m_state.selectedBoardId() != load.boardId
        || load.number < m_boardLoadShown;
}

QCoro::Task<> AppNotifier::loadBoardData()
{
    const std::optional<QString> boardId = m_state.selectedBoardId();
    if (!boardId)
        co_return;
    const BoardLoad load{*boardId, m_session, ++m_boardLoadsStarted};
    // No board chosen: the path "/boards/" would name the collection, not a board.
    if (boardId->isEmpty()) {
        _publishBoardCleared(load);
        co_return;
    }

    const QPointer<AppNotifier> self(this);
    try {
        const BoardData board = co_await m_api.getBoardFull(*boardId);
        if (!self || _isStale(load))
            co_return;

        // The chosen list counts only while the board still has it.
        const std::optional<QString> chosenAsFound = m_state.selectedListId();
        std::optional<QString> chosen = chosenAsFound;
        if (chosen && *chosen != inboxId && !hasList(board.lists, *chosen))
            chosen.reset();

        // The list that becomes current has its cards shown in this same
        // load, from the board reply where it carries them.
        const std::optional<QString> current = currentListAfterLoad(chosen, board);
        QList<Card> cards;
        QList<CardLabel> cardLabels = board.cardLabels;
        QList<CardMembership> cardMemberships = board.cardMemberships;
        const quint64 fetch = ++m_cardFetchesStarted;
        if (const std::optional<BoardList> list = listOfBoard(current, board)) {
            if (carriesCardsOf(board.cards.has_value(), *list)) {
                cards = newestFirst(cardsOfList(*board.cards, list->id));
            } else {
                const ListCardsResult answer = co_await m_api.getListCards(list->id);
                if (!self || _isStale(load))
                    co_return;
                cards = newestFirst(answer.cards);
                cardLabels += answer.cardLabels;
                cardMemberships += answer.cardMemberships;
            }
        }

        AppStateChanges changes{
            .boards = withBoardReplaced(m_state.boards(), board.board),
            .boardLists = board.lists,
            .inboxList = board.inboxList,
            .boardLabels = board.labels,
            .boardUsers = board.users,
            .boardMemberIds = userIdsOf(board.memberships),
            // Never keep another board's inbox: cards would go there.
            .clearInboxList = !board.inboxList,
        };
        m_boardCarriesCards = board.cards.has_value();
        if (m_state.selectedListId() == chosenAsFound && fetch > m_cardFetchShown) {
            m_cardFetchShown = fetch;
            changes.selectedListId = current;
            changes.listCards = cards;
            changes.cardLabels = cardLabels;
            changes.cardMemberships = cardMemberships;
        } else {
            // Another list was chosen meanwhile and its cards are shown, or on
            // their way: keep them, with their labels and members.
            changes.cardLabels = board.cardLabels + ofCards(m_state.cardLabels(), m_state.listCards());
            changes.cardMemberships = board.cardMemberships + ofCards(m_state.cardMemberships(), m_state.listCards());
        }
        m_boardLoadShown = load.number;
        m_boardDataFor = load.boardId;
        _publish(changes);
    } catch (...) {
        if (self && !_isStale(load)) {
            // What was shown of this board stays usable (a card can still be
            // made in its list); another board's data must go.
            if (m_boardDataFor == load.boardId) {
                m_boardLoadShown = load.number;
                Q_EMIT boardLoadFailed();
            } else {
                _publishBoardCleared(load);
            }
        }
    }
}

void AppNotifier::_publishBoardCleared(const BoardLoad &load)
{
    m_boardLoadShown = load.number;
    m_boardCarriesCards = false;
    m_boardDataFor.clear();
    _publish({
        .boardLists = QList<BoardList>(),
        .listCards = QList<Card>(),
        .boardLabels = QList<Label>(),
        .boardUsers = QList<User>(),
        .cardLabels = QList<CardLabel>(),
        .cardMemberships = QList<CardMembership>(),
        .boardMemberIds = QStringList(),
        .clearInboxList = true,
    });
}

bool AppNotifier::_boardCarriesCardsOf(const BoardList &list) const
{
    return carriesCardsOf(m_boardCarriesCards, list);
}

QCoro::Task<> AppNotifier::selectList(QString listId)
{
    const QPointer<AppNotifier> self(this);
    _publish({.selectedListId = listId});
    const AppSettingsChanges changes{.selectedListId = listId};
    std::exception_ptr notStored;
    try {
        co_await m_storage.updateSettings(changes);
    } catch (...) {
        notStored = std::current_exception();
    }
    if (!self)
        co_return;
    // Chosen for this run all the same: the cards shown must be this list's.
    co_await loadListCards();
    if (notStored)
        std::rethrow_exception(notStored);
}

QCoro::Task<> AppNotifier::loadListCards()
{
    const std::optional<BoardList> list = m_state.selectedList();
    if (!list)
        co_return;
    // One board request gives every card of the list, where the list
    // endpoint may give only a first page.
    if (_boardCarriesCardsOf(*list)) {
        co_await loadBoardData();
        co_return;
    }
    const std::optional<QString> boardId = m_state.selectedBoardId();
    const quint64 session = m_session;
    const quint64 fetch = ++m_cardFetchesStarted;

    const QPointer<AppNotifier> self(this);
    try {
        const ListCardsResult answer = co_await m_api.getListCards(list->id);
        if (!self)
            co_return;
        const std::optional<BoardList> current = m_state.selectedList();
        const bool stillChosen = m_session == session && m_state.selectedBoardId() == boardId && current
            && current->id == list->id;
        if (!stillChosen || fetch < m_cardFetchShown)
            co_return;
        m_cardFetchShown = fetch;
        _publish({
            .listCards = newestFirst(answer.cards),
            .cardLabels = m_state.cardLabels() + answer.cardLabels,
            .cardMemberships = m_state.cardMemberships() + answer.cardMemberships,
        });
    } catch (...) {
        // The cards shown so far stay; the next load tries again.
    }
}

// ---- cards ----

QCoro::Task<CardChoiceFailures> AppNotifier::createCard(QString name, std::optional<QString> description,
                                                        QStringList labelIds, QStringList userIds)
{
    const std::optional<BoardList> list = m_state.selectedList();
    if (!list) {
        const QString message = u"No list selected"_s;
        _publish({.error = AppError{.action = AppError::Action::CreateCard, .cause = AppError::Cause::NoListSelected}});
        throw AppNotifierError(message);
    }

    const QPointer<AppNotifier> self(this);
    _publish({.isLoading = true, .clearError = true});
    try {
        const CardType type = cardTypeFor(m_state.selectedBoard());
        const Card card = co_await m_api.createCard(list->id, name, type, description);
        CardChoiceFailures failures;
        if (!self)
            co_return failures;
        failures = co_await _attachToCard(card.id, labelIds, userIds);
        if (!self)
            co_return failures;
        _publish({.isLoading = false});
        co_await loadBoardData();
        co_return failures;
    } catch (...) {
        if (self)
            _publish({.isLoading = false, .error = AppError::from(AppError::Action::CreateCard, std::current_exception())});
        throw;
    }
}

// One at a time, in the given order; a label or member that cannot be
// attached does not undo the card, but is reported.
QCoro::Task<CardChoiceFailures> AppNotifier::_attachToCard(QString cardId, QStringList labelIds, QStringList userIds)
{
    const QPointer<AppNotifier> self(this);
    CardChoiceFailures failures;
    for (const QString &labelId : std::as_const(labelIds)) {
        try {
            co_await m_api.addLabelToCard(cardId, labelId);
        } catch (...) {
            if (!alreadyAttached(std::current_exception()))
                failures.labelIds.append(labelId);
        }
        if (!self)
            co_return failures;
    }
    for (const QString &userId : std::as_const(userIds)) {
        try {
            co_await m_api.addUserToCard(cardId, userId);
        } catch (...) {
            if (!alreadyAttached(std::current_exception()))
                failures.userIds.append(userId);
        }
        if (!self)
            co_return failures;
    }
    co_return failures;
}

void AppNotifier::_adoptDraft(DraftStore::Unknown unknown)
{
    const DraftAccount account{m_api.serverUrl(), m_state.currentUser() ? m_state.currentUser()->id : QString()};
    if (m_drafts.setAccount(account, unknown))
        Q_EMIT quickAddDraftReplaced();
}

// ---- captures ----

QString AppNotifier::captureCard(QString name, std::optional<QString> description, QStringList labelIds,
                                 QStringList userIds, QString targetName)
{
    const std::optional<BoardList> list = m_state.selectedList();
    if (!list) {
        const QString message = u"No list selected"_s;
        _publish({.error = AppError{.action = AppError::Action::Capture, .cause = AppError::Cause::NoListSelected}});
        throw AppNotifierError(message);
    }
    Capture capture;
    capture.id = Capture::newId();
    capture.serverUrl = m_api.serverUrl();
    capture.userId = m_state.currentUser() ? m_state.currentUser()->id : QString();
    capture.boardId = m_state.selectedBoardId().value_or(QString());
    capture.listId = list->id;
    capture.targetName = targetName;
    capture.cardType = cardTypeFor(m_state.selectedBoard());
    capture.title = name;
    capture.description = description;
    capture.labelIds = labelIds;
    capture.memberIds = userIds;
    capture.capturedAt = QDateTime::currentDateTimeUtc();
    m_captureBoards.insert(capture.id, capture.boardId);
    m_sender.submit(capture);
    return capture.id;
}

QCoro::Task<QString> AppNotifier::_deliverCapture(Capture capture, std::function<void(QString)> onCreated)
{
    // The client may have been pointed at another server since.
    if (m_api.serverUrl() != capture.serverUrl)
        throw HttpError(HttpError::Kind::ConnectionRefused, u"Another server"_s);
    const QPointer<AppNotifier> self(this);
    QString cardId = capture.cardId;
    if (cardId.isEmpty()) {
        const Card card = co_await m_api.createCard(capture.listId, capture.title, capture.cardType,
                                                    capture.description);
        cardId = card.id;
        onCreated(cardId);
        if (!self)
            co_return cardId;
    }
    const CardChoiceFailures failures = co_await _attachToCard(cardId, capture.labelIds, capture.memberIds);
    if (self && !failures.isEmpty())
        m_capturesPartlyAttached.insert(capture.id);
    co_return cardId;
}

// The cards count follows what the server has before the card is announced.
QCoro::Task<> AppNotifier::_captureDelivered(QString captureId)
{
    const QPointer<AppNotifier> self(this);
    const QString boardId = m_captureBoards.take(captureId);
    if (boardId.isEmpty() || m_state.selectedBoardId() == boardId)
        co_await loadBoardData();
    if (self)
        Q_EMIT captureDelivered(captureId, m_capturesPartlyAttached.remove(captureId));
}

void AppNotifier::resendCapture(const QString &captureId)
{
    std::optional<Capture> capture = m_outbox.find(captureId);
    if (!capture)
        return;
    // A create that went out before may have left a card: search first.
    if (capture->state == Capture::State::Refused)
        capture->state = capture->sentAt && capture->cardId.isEmpty() ? Capture::State::Uncertain
                                                                      : Capture::State::Waiting;
    capture->reason = Capture::Reason::None;
    capture->serverMessage.clear();
    m_outbox.update(*capture);
    m_sender.kick();
}

bool AppNotifier::editCapture(const QString &captureId, const QString &title, const std::optional<QString> &description)
{
    std::optional<Capture> capture = m_outbox.find(captureId);
    if (!capture || title.trimmed().isEmpty())
        return false;
    capture->title = title.trimmed();
    capture->description = description;
    if (capture->state == Capture::State::Refused) {
        capture->state = Capture::State::Waiting;
        capture->reason = Capture::Reason::None;
        capture->serverMessage.clear();
    }
    m_outbox.update(*capture);
    m_sender.kick();
    return true;
}

bool AppNotifier::moveCaptureToSelectedList(const QString &captureId, const QString &targetName)
{
    std::optional<Capture> capture = m_outbox.find(captureId);
    const std::optional<BoardList> list = m_state.selectedList();
    if (!capture || !list)
        return false;
    const QString boardId = m_state.selectedBoardId().value_or(QString());
    // Labels and members belong to a board; they do not travel to another one.
    if (capture->boardId != boardId) {
        capture->labelIds.clear();
        capture->memberIds.clear();
    }
    capture->boardId = boardId;
    capture->listId = list->id;
    capture->targetName = targetName;
    capture->cardType = cardTypeFor(m_state.selectedBoard());
    capture->state = Capture::State::Waiting;
    capture->reason = Capture::Reason::None;
    capture->serverMessage.clear();
    m_captureBoards.insert(captureId, capture->boardId);
    m_outbox.update(*capture);
    m_sender.kick();
    return true;
}

void AppNotifier::discardCapture(const QString &captureId)
{
    m_captureBoards.remove(captureId);
    m_outbox.remove(captureId);
}

QCoro::Task<> AppNotifier::updateCard(QString cardId, QString name, DescriptionChange description)
{
    const QPointer<AppNotifier> self(this);
    _publish({.isLoading = true, .clearError = true});
    try {
        co_await m_api.updateCard(cardId, name, description);
        if (!self)
            co_return;
        _publish({.isLoading = false});
        co_await loadBoardData();
    } catch (...) {
        if (self)
            _publish({.isLoading = false, .error = AppError::from(AppError::Action::UpdateCard, std::current_exception())});
        throw;
    }
}

QCoro::Task<CardChoiceFailures> AppNotifier::updateCardChoices(QString cardId, CardChoiceChanges changes)
{
    const QPointer<AppNotifier> self(this);
    CardChoiceFailures failures;
    // Each step on its own: one refusal does not stop the others.
    for (const QString &labelId : std::as_const(changes.labelsToAdd)) {
        if (!co_await succeeded(m_api.addLabelToCard(cardId, labelId), true))
            failures.labelIds.append(labelId);
        if (!self)
            co_return failures;
    }
    for (const QString &labelId : std::as_const(changes.labelsToRemove)) {
        if (!co_await succeeded(m_api.removeLabelFromCard(cardId, labelId), false))
            failures.labelIds.append(labelId);
        if (!self)
            co_return failures;
    }
    for (const QString &userId : std::as_const(changes.membersToAdd)) {
        if (!co_await succeeded(m_api.addUserToCard(cardId, userId), true))
            failures.userIds.append(userId);
        if (!self)
            co_return failures;
    }
    for (const QString &userId : std::as_const(changes.membersToRemove)) {
        if (!co_await succeeded(m_api.removeUserFromCard(cardId, userId), false))
            failures.userIds.append(userId);
        if (!self)
            co_return failures;
    }
    co_return failures;
}

QCoro::Task<CardChoiceFailures> AppNotifier::saveCard(QString cardId, QString name, DescriptionChange description,
                                                      CardChoiceChanges choices)
{
    const QPointer<AppNotifier> self(this);
    co_await updateCard(cardId, name, description);
    CardChoiceFailures failures;
    if (!self)
        co_return failures;
    // A refused label or member does not stop the others.
    failures = co_await updateCardChoices(cardId, choices);
    if (!self)
        co_return failures;
    co_await loadBoardData();
    co_return failures;
}

QCoro::Task<> AppNotifier::deleteCard(QString cardId)
{
    const QPointer<AppNotifier> self(this);
    _publish({.isLoading = true, .clearError = true});
    try {
        co_await m_api.deleteCard(cardId);
        if (!self)
            co_return;
        _publish({.isLoading = false});
        co_await loadBoardData();
    } catch (...) {
        if (self)
            _publish({.isLoading = false, .error = AppError::from(AppError::Action::DeleteCard, std::current_exception())});
        throw;
    }
}

// ---- preferences: publish, store, then tell the service concerned ----

// Publishes the value, then stores it; true when this notifier is still
// there to tell the service concerned.
template<typename T>
QCoro::Task<bool> AppNotifier::_setPreference(std::optional<T> PreferenceChanges::*field, T value)
{
    const QPointer<AppNotifier> self(this);
    PreferenceChanges change;
    change.*field = value;
    _publish({.preferences = change});
    const AppSettingsChanges stored{.preferences = change};
    co_await m_storage.updateSettings(stored);
    co_return !self.isNull();
}

QCoro::Task<> AppNotifier::setAutoUpdate(bool value)
{
    const bool stillHere = co_await _setPreference(&PreferenceChanges::autoUpdate, value);
    if (!stillHere)
        co_return;
    if (value)
        m_updates.setAutoCheckInterval();
    else
        m_updates.stopAutoCheck();
}

QCoro::Task<> AppNotifier::setStartMinimized(bool value)
{
    co_await _setPreference(&PreferenceChanges::startMinimized, value);
}

QCoro::Task<> AppNotifier::setMinimizeToTray(bool value)
{
    const bool stillHere = co_await _setPreference(&PreferenceChanges::minimizeToTray, value);
    if (stillHere && m_desktop)
        co_await m_desktop->setMinimizeToTray(value);
}

QCoro::Task<> AppNotifier::setOpenAtLogin(bool value)
{
    const bool stillHere = co_await _setPreference(&PreferenceChanges::openAtLogin, value);
    if (stillHere && m_desktop)
        co_await m_desktop->setOpenAtLogin(value);
}

QCoro::Task<> AppNotifier::setHotkey(QString hotkey)
{
    const QPointer<AppNotifier> self(this);
    const bool stillHere = co_await _setPreference(&PreferenceChanges::hotkey, hotkey);
    if (!stillHere || !m_desktop)
        co_return;
    const HotkeyStatus status = co_await m_desktop->registerHotkey(hotkey);
    if (self && m_desktop)
        noteHotkeyStatus(status, m_desktop->hotkeyTrigger());
}

void AppNotifier::noteHotkeyStatus(HotkeyStatus status, const QString &trigger)
{
    m_hotkeyStatus = status;
    m_hotkeyTrigger = trigger;
    Q_EMIT hotkeyStatusChanged(status);
}

QCoro::Task<> AppNotifier::setLocale(QString locale)
{
    co_await _setPreference(&PreferenceChanges::locale, locale);
}

QCoro::Task<> AppNotifier::setTheme(QString theme)
{
    co_await _setPreference(&PreferenceChanges::theme, theme);
}
