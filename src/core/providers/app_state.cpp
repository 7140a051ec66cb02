/*
 * Implements AppState's value behaviour and its derived views. copyWith copies the whole record,
 * overwrites each given field, then applies the clear flags. changesFrom compares a state with the
 * one before it and reports the differing parts as flag bits for watchers. The views (selected
 * project, board and list, offered boards, card labels and members, assignable users) are
 * recomputed from the stored lists on every call. The card joins go through attachedPositions,
 * which indexes the cards and the records once each and returns positions that atPositions turns
 * back into records.
 */
#include "core/providers/app_state.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// A given value replaces the old one; an absent one keeps it.
template<typename Field, typename T>
void apply(Field &field, const std::optional<T> &value)
{
    // The field's type may differ from T: an std::optional<QString> field, for example, is given
    // the QString held inside the change.
    if (value)
        field = *value;
}

template<typename T>
std::optional<T> firstWithId(const QList<T> &records, const std::optional<QString> &id)
{
    // No id selected means no record, even when some record has an empty id.
    if (!id)
        return std::nullopt;
    const auto found = std::find_if(records.cbegin(), records.cend(), [&](const T &r) { return r.id == *id; });
    // When ids repeat, the first match wins.
    return found == records.cend() ? std::nullopt : std::optional<T>(*found);
}

// Whether the user may add cards to the board: boards without a membership
// pass unless the server requires one; otherwise the role decides, then an
// explicit "no" to creating cards.
bool membershipAllows(const Board &board, const QList<BoardMembership> &memberships, bool membershipNeeded)
{
    // Only the first membership that names the board is looked at.
    const auto membership = std::find_if(memberships.cbegin(), memberships.cend(),
                                         [&](const BoardMembership &m) { return m.boardId == board.id; });
    if (membership == memberships.cend())
        return !membershipNeeded;
    bool roleAllows = false;
    switch (membership->role) {
    case BoardRole::editor:
        roleAllows = true;
        break;
    case BoardRole::worker: // inbox flags count only when true, not when absent
        // Example: a worker whose canAccessInbox is absent gets false here, so the board is not
        // offered.
        roleAllows = membership->canAccessInbox == true;
        break;
    case BoardRole::guest:
        roleAllows = membership->canUseInbox == true;
        break;
    case BoardRole::viewer:
        // A viewer is refused whatever canCreateCards says.
        roleAllows = false;
        break;
    }
    // An absent flag (the server did not send it) does not forbid anything.
    return roleAllows && membership->canCreateCards != false;
}

// The records whose id is in the set, in their own order.
template<typename T>
QList<T> withIdIn(const QList<T> &records, const QSet<QString> &ids)
{
    QList<T> result;
    // An empty set gives an empty result without walking the records.
    if (ids.isEmpty())
        return result;
    std::copy_if(records.cbegin(), records.cend(), std::back_inserter(result),
                 [&](const T &record) { return ids.contains(record.id); });
    return result;
}

// Positions of every entry with a given id (a board may, against the rules,
// hold one id twice: both entries then count).
template<typename T>
QHash<QString, QList<int>> positionsById(const QList<T> &records)
{
    QHash<QString, QList<int>> positions;
    positions.reserve(records.size());
    for (int i = 0; i < records.size(); ++i)
        positions[records.at(i).id].append(i);
    return positions;
}

// The card/record join: for each card id, the positions in `records` of the
// records that `pairs` attach to it, found through one index of each side
// rather than a search per card.
template<typename Record, typename Pair>
QList<QList<int>> attachedPositions(const QStringList &cardIds, const QList<Record> &records,
                                    const QList<Pair> &pairs, QString Pair::*recordId)
{
    // Each card id maps to its first position, so a repeated card id later takes the attachments
    // of its first occurrence.
    QHash<QString, qsizetype> firstOfCard;
    firstOfCard.reserve(cardIds.size());
    for (qsizetype i = 0; i < cardIds.size(); ++i) {
        if (!firstOfCard.contains(cardIds.at(i)))
            firstOfCard.insert(cardIds.at(i), i);
    }
    QList<QList<int>> result(cardIds.size());
    const QHash<QString, QList<int>> positions = positionsById(records);
    // Each pair costs two hash lookups; a pair naming an unknown card or record is dropped.
    // Example: records L1, L2 and pairs (c2, L2), (c2, L1), (c2, L2) give c2 the positions [1, 0,
    // 1] before sorting.
    for (const Pair &pair : pairs) {
        const auto card = firstOfCard.constFind(pair.cardId);
        const auto record = positions.constFind(pair.*recordId);
        if (card != firstOfCard.constEnd() && record != positions.constEnd())
            result[*card].append(*record);
    }
    for (qsizetype i = 0; i < cardIds.size(); ++i) {
        const qsizetype first = firstOfCard.value(cardIds.at(i));
        if (first != i) {
            // The first occurrence has a smaller index, so the loop has already sorted it.
            result[i] = result.at(first);
            continue;
        }
        // Sorted positions are board order; repeated attachments count once.
        QList<int> &own = result[i];
        std::sort(own.begin(), own.end());
        // Continuing the example, [1, 0, 1] becomes [0, 1].
        own.erase(std::unique(own.begin(), own.end()), own.end());
    }
    return result;
}

template<typename T>
QList<T> atPositions(const QList<T> &records, const QList<int> &positions)
{
    QList<T> result;
    result.reserve(positions.size());
    // In getCardLabels and getCardUsers the positions come from the same list they index into.
    for (int position : positions)
        result.append(records.at(position));
    return result;
}

} // namespace

AppState::AppState(const AppStateChanges &values)
    : AppState(AppState().copyWith(values))
{
}

AppState AppState::copyWith(const AppStateChanges &changes) const
{
    // The copy shares its unchanged lists with this state through Qt's implicit sharing, which
    // keeps copying and the comparisons in changesFrom cheap.
    AppState copy = *this;
    apply(copy.m_isLoading, changes.isLoading);
    apply(copy.m_error, changes.error);
    apply(copy.m_isLoggedIn, changes.isLoggedIn);
    apply(copy.m_serverUrl, changes.serverUrl);
    apply(copy.m_currentUser, changes.currentUser);
    apply(copy.m_projects, changes.projects);
    apply(copy.m_boards, changes.boards);
    apply(copy.m_boardMemberships, changes.boardMemberships);
    apply(copy.m_selectedProjectId, changes.selectedProjectId);
    apply(copy.m_selectedBoardId, changes.selectedBoardId);
    apply(copy.m_selectedListId, changes.selectedListId);
    apply(copy.m_boardLists, changes.boardLists);
    apply(copy.m_inboxList, changes.inboxList);
    apply(copy.m_listCards, changes.listCards);
    apply(copy.m_boardLabels, changes.boardLabels);
    apply(copy.m_boardUsers, changes.boardUsers);
    apply(copy.m_cardLabels, changes.cardLabels);
    apply(copy.m_cardMemberships, changes.cardMemberships);
    // Preferences merge through withChanges rather than apply, since their changes are held per
    // preference, not as one optional.
    copy.m_preferences = withChanges(copy.m_preferences, changes.preferences);
    apply(copy.m_boardsNeedMembership, changes.boardsNeedMembership);
    apply(copy.m_boardMemberIds, changes.boardMemberIds);

    // Clear flags run after the values, so they win: {.error = e, .clearError = true} leaves no
    // error.
    if (changes.clearError)
        copy.m_error.reset();
    if (changes.clearSelectedBoardId)
        copy.m_selectedBoardId.reset();
    if (changes.clearSelectedListId)
        copy.m_selectedListId.reset();
    if (changes.clearInboxList)
        copy.m_inboxList.reset();
    return copy;
}

AppState::Changes AppState::allParts()
{
    Changes all;
    // Walks every bit from Loading (1) to Preferences (1 << 13), 14 parts, mask 16383; a part
    // added after Preferences needs this bound moved.
    for (quint32 bit = 1; bit <= quint32(Part::Preferences); bit <<= 1)
        all |= Part(bit);
    return all;
}

AppState::Changes AppState::changesFrom(const AppState &before) const
{
    // Lists shared with the state before compare in constant time.
    Changes changed;
    // A part that groups several fields is set when any one of them differs.
    const auto note = [&changed](Part part, bool differs) {
        if (differs)
            changed |= part;
    };
    note(Part::Loading, m_isLoading != before.m_isLoading);
    note(Part::Error, m_error != before.m_error);
    note(Part::SignIn, m_isLoggedIn != before.m_isLoggedIn);
    note(Part::Server, m_serverUrl != before.m_serverUrl);
    note(Part::CurrentUser, m_currentUser != before.m_currentUser);
    note(Part::Projects, m_projects != before.m_projects || m_boards != before.m_boards
                             || m_boardMemberships != before.m_boardMemberships
                             || m_boardsNeedMembership != before.m_boardsNeedMembership);
    note(Part::Selection, m_selectedProjectId != before.m_selectedProjectId
                              || m_selectedBoardId != before.m_selectedBoardId
                              || m_selectedListId != before.m_selectedListId);
    note(Part::Lists, m_boardLists != before.m_boardLists || m_inboxList != before.m_inboxList);
    note(Part::Labels, m_boardLabels != before.m_boardLabels);
    note(Part::Members, m_boardUsers != before.m_boardUsers || m_boardMemberIds != before.m_boardMemberIds);
    note(Part::Cards, m_listCards != before.m_listCards || m_cardLabels != before.m_cardLabels
                          || m_cardMemberships != before.m_cardMemberships);
    note(Part::Theme, m_preferences.theme != before.m_preferences.theme);
    note(Part::Locale, m_preferences.locale != before.m_preferences.locale);
    // The others, whatever preferences come to be added.
    Preferences others = before.m_preferences;
    others.theme = m_preferences.theme;
    others.locale = m_preferences.locale;
    // Example: when only the theme changed, `others` equals m_preferences, so Theme is noted and
    // Preferences is not.
    note(Part::Preferences, m_preferences != others);
    return changed;
}

std::optional<Project> AppState::selectedProject() const
{
    // "" means none chosen, even if some project came without an id.
    if (m_selectedProjectId && m_selectedProjectId->isEmpty())
        return std::nullopt;
    return firstWithId(m_projects, m_selectedProjectId);
}

std::optional<Board> AppState::selectedBoard() const
{
    return firstWithId(m_boards, m_selectedBoardId);
}

std::optional<BoardList> AppState::selectedList() const
{
    // With no list chosen the result is the inbox, which may itself be absent.
    if (!m_selectedListId || *m_selectedListId == QLatin1String("inbox"))
        return m_inboxList;
    return firstWithId(m_boardLists, m_selectedListId);
}

QList<BoardList> AppState::selectableLists() const
{
    QList<BoardList> lists;
    std::copy_if(m_boardLists.cbegin(), m_boardLists.cend(), std::back_inserter(lists),
                 [](const BoardList &list) { return list.type != ListType::inbox; });
    return lists;
}

QList<Board> AppState::projectBoards() const
{
    QList<Board> offered;
    // With no project selected, no boards are offered.
    if (!m_selectedProjectId)
        return offered;
    std::copy_if(m_boards.cbegin(), m_boards.cend(), std::back_inserter(offered), [&](const Board &board) {
        return board.projectId == *m_selectedProjectId
            && membershipAllows(board, m_boardMemberships, m_boardsNeedMembership);
    });
    return offered;
}

QList<Label> AppState::getCardLabels(const QString &cardId) const
{
    // One card id yields exactly one position list, so constFirst has an element.
    return atPositions(m_boardLabels, cardLabelPositions({cardId}).constFirst());
}

QList<User> AppState::getCardUsers(const QString &cardId) const
{
    return atPositions(m_boardUsers, cardUserPositions({cardId}).constFirst());
}

QList<QList<int>> AppState::cardLabelPositions(const QStringList &cardIds) const
{
    return attachedPositions(cardIds, m_boardLabels, m_cardLabels, &CardLabel::labelId);
}

QList<QList<int>> AppState::cardUserPositions(const QStringList &cardIds) const
{
    return attachedPositions(cardIds, m_boardUsers, m_cardMemberships, &CardMembership::userId);
}

QList<User> AppState::assignableUsers() const
{
    // With no known member ids, nothing is filtered out.
    if (m_boardMemberIds.isEmpty())
        return m_boardUsers;
    // A set gives constant-time lookups; the result keeps the order of boardUsers.
    const QSet<QString> memberIds(m_boardMemberIds.cbegin(), m_boardMemberIds.cend());
    return withIdIn(m_boardUsers, memberIds);
}
