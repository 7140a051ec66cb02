#pragma once

#include "core/models/models.h"
#include "core/providers/app_error.h"
#include "core/services/preferences.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Named values for building or changing AppState. A value left out (or given
// as std::nullopt) keeps the fresh or the old value; error, selectedBoardId,
// selectedListId and inboxList are emptied only through their clear flags:
//   state.copyWith({.isLoading = false, .clearError = true})
// (Every member has an initializer so that GCC 12 does not warn about the
// members a designated initializer leaves out.)
struct AppStateChanges
{
    std::optional<bool> isLoading = {};
    std::optional<AppError> error = {};
    std::optional<bool> isLoggedIn = {};
    std::optional<QString> serverUrl = {};
    std::optional<User> currentUser = {};
    std::optional<QList<Project>> projects = {};
    std::optional<QList<Board>> boards = {};
    std::optional<QList<BoardMembership>> boardMemberships = {};
    std::optional<QString> selectedProjectId = {};
    std::optional<QString> selectedBoardId = {};
    std::optional<QString> selectedListId = {};
    std::optional<QList<BoardList>> boardLists = {};
    std::optional<BoardList> inboxList = {};
    std::optional<QList<Card>> listCards = {};
    std::optional<QList<Label>> boardLabels = {};
    std::optional<QList<User>> boardUsers = {};
    std::optional<QList<CardLabel>> cardLabels = {};
    std::optional<QList<CardMembership>> cardMemberships = {};
    PreferenceChanges preferences = {};
    std::optional<bool> boardsNeedMembership = {};
    std::optional<QStringList> boardMemberIds = {};

    bool clearError = false;
    bool clearSelectedBoardId = false;
    bool clearSelectedListId = false;
    bool clearInboxList = false;
};

// Everything the screens show, as one immutable value. A change is a new
// record made by copyWith; lists that do not change are shared between the
// old and the new record, not copied.
class AppState : public PreferenceAccessors<AppState>
{
public:
    // The parts of the state, as watchers use them: a publication says which
    // of them differ from the state before it.
    enum class Part : quint32 {
        Loading = 1u << 0,     // isLoading
        Error = 1u << 1,       // error
        SignIn = 1u << 2,      // isLoggedIn
        Server = 1u << 3,      // serverUrl
        CurrentUser = 1u << 4, // currentUser
        Projects = 1u << 5,    // projects, boards, boardMemberships, boardsNeedMembership
        Selection = 1u << 6,   // selectedProjectId, selectedBoardId, selectedListId
        Lists = 1u << 7,       // boardLists, inboxList
        Labels = 1u << 8,      // boardLabels
        Members = 1u << 9,     // boardUsers, boardMemberIds
        Cards = 1u << 10,      // listCards, cardLabels, cardMemberships
        Theme = 1u << 11,      // theme
        Locale = 1u << 12,     // locale
        Preferences = 1u << 13, // the other preferences (tray, start, updates, hotkey)
    };
    Q_DECLARE_FLAGS(Changes, Part)

    // Every part: for a first render that has no state before it.
    static Changes allParts();

    AppState() = default;
    explicit AppState(const AppStateChanges &values);

    AppState copyWith(const AppStateChanges &changes) const;

    // The parts in which this state differs from `before`.
    Changes changesFrom(const AppState &before) const;

    bool isLoading() const { return m_isLoading; }
    const std::optional<AppError> &error() const { return m_error; }
    bool isLoggedIn() const { return m_isLoggedIn; }
    const std::optional<QString> &serverUrl() const { return m_serverUrl; }
    const std::optional<User> &currentUser() const { return m_currentUser; }
    const QList<Project> &projects() const { return m_projects; }
    const QList<Board> &boards() const { return m_boards; }
    const QList<BoardMembership> &boardMemberships() const { return m_boardMemberships; }
    // "" means no project chosen.
    const std::optional<QString> &selectedProjectId() const { return m_selectedProjectId; }
    // Absent or "" means no board chosen.
    const std::optional<QString> &selectedBoardId() const { return m_selectedBoardId; }
    // "inbox" stands for the board's inbox list, whatever its real id.
    const std::optional<QString> &selectedListId() const { return m_selectedListId; }
    const QList<BoardList> &boardLists() const { return m_boardLists; }
    const std::optional<BoardList> &inboxList() const { return m_inboxList; }
    const QList<Card> &listCards() const { return m_listCards; }
    const QList<Label> &boardLabels() const { return m_boardLabels; }
    const QList<User> &boardUsers() const { return m_boardUsers; }
    const QList<CardLabel> &cardLabels() const { return m_cardLabels; }
    const QList<CardMembership> &cardMemberships() const { return m_cardMemberships; }
    const Preferences &preferences() const { return m_preferences; }
    // The server offers boards without a membership of the user (to project
    // managers); there only members may add cards.
    bool boardsNeedMembership() const { return m_boardsNeedMembership; }
    // The users with a membership of the chosen board; empty when the board
    // reply named none.
    const QStringList &boardMemberIds() const { return m_boardMemberIds; }

    // Derived views, computed on each call.

    // The first project whose id is selectedProjectId.
    std::optional<Project> selectedProject() const;
    // The first board whose id is selectedBoardId.
    std::optional<Board> selectedBoard() const;
    // The inbox list while no list or "inbox" is chosen, else the chosen list
    // of boardLists (no fall-back to the inbox when it is missing).
    std::optional<BoardList> selectedList() const;
    // The lists that may be chosen: every list that is not an inbox.
    QList<BoardList> selectableLists() const;
    // The boards of the chosen project that the user may add cards to.
    QList<Board> projectBoards() const;
    // The labels attached to the card, in the order of boardLabels, each once.
    QList<Label> getCardLabels(const QString &cardId) const;
    // The members of the card, in the order of boardUsers, each once.
    QList<User> getCardUsers(const QString &cardId) const;
    // The same joins for many cards at once, as positions into boardLabels
    // and boardUsers: one list per given card id, sorted (board order) and
    // without repeats; a card id given twice gets the same positions twice.
    QList<QList<int>> cardLabelPositions(const QStringList &cardIds) const;
    QList<QList<int>> cardUserPositions(const QStringList &cardIds) const;
    // The users that can be put on a card: the board's members, in the order
    // of boardUsers (every board user when no memberships are known). Others
    // the board reply names, such as former members who created cards, the
    // server refuses.
    QList<User> assignableUsers() const;

private:
    bool m_isLoading = false;
    std::optional<AppError> m_error;
    bool m_isLoggedIn = false;
    std::optional<QString> m_serverUrl;
    std::optional<User> m_currentUser;
    QList<Project> m_projects;
    QList<Board> m_boards;
    QList<BoardMembership> m_boardMemberships;
    std::optional<QString> m_selectedProjectId;
    std::optional<QString> m_selectedBoardId;
    std::optional<QString> m_selectedListId;
    QList<BoardList> m_boardLists;
    std::optional<BoardList> m_inboxList;
    QList<Card> m_listCards;
    QList<Label> m_boardLabels;
    QList<User> m_boardUsers;
    QList<CardLabel> m_cardLabels;
    QList<CardMembership> m_cardMemberships;
    Preferences m_preferences;
    bool m_boardsNeedMembership = false;
    QStringList m_boardMemberIds;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AppState::Changes)
