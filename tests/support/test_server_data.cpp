/*
 * Turns the test server's in-memory records into the JSON objects the server sends, and keeps
 * those records consistent as tests build and tear them down. Builders take a fresh id from one
 * rising counter, place the new object behind its siblings with nextPosition and stamp creation
 * times. Look-ups hand out pointers straight into the lists. Removal cascades: a card takes its
 * label and member links with it, and a list takes its cards and their links. Add a list and a
 * board membership before its cards, since addCard and addCards copy the board id and creator at
 * the time of the call.
 */
#include "test_server_data.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace TestSupport {

namespace {

QJsonValue orNull(const std::optional<QString> &text)
{
    // An empty optional becomes an explicit JSON null, so the key is always present, unlike the
    // flags that putFlag writes.
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

void putFlag(QJsonObject &object, const char *key, std::optional<bool> flag)
{
    // An empty flag leaves the key out entirely rather than writing null or false.
    if (flag)
        object.insert(QLatin1String(key), *flag);
}

template<typename T>
T *findById(QList<T> &items, const QString &id)
{
    // Linear scan in list order; when ids repeat, the first match hides the later ones.
    const auto it = std::find_if(items.begin(), items.end(), [&](const T &item) { return item.id == id; });
    // The pointer aims into the QList's own storage and dangles once that list reallocates or
    // loses the element.
    return it == items.end() ? nullptr : &*it;
}

// Behind the last of the items that `sameParent` picks, one step of 65536.
template<typename T, typename Pick>
double nextPosition(const QList<T> &items, Pick sameParent)
{
    // Starting at 0 puts the first child of a parent at 65536; siblings at 65536 and 131072 give
    // 196608. Items of other parents never count, whatever their position.
    double last = 0;
    for (const T &item : items) {
        if (sameParent(item))
            last = std::max(last, item.position);
    }
    return last + 65536;
}

} // namespace

QJsonObject ServerProject::toJson() const
{
    return {{"id", id}, {"name", name}};
}

QJsonObject ServerProjectManager::toJson() const
{
    return {{"id", id}, {"projectId", projectId}, {"userId", userId}};
}

QJsonObject ServerBoard::toJson() const
{
    return {{"id", id},
            {"projectId", projectId},
            {"name", name},
            {"type", type},
            {"defaultCardType", orNull(defaultCardType)},
            {"position", position}};
}

QJsonObject ServerBoardMembership::toJson() const
{
    QJsonObject object{{"id", id}, {"boardId", boardId}, {"userId", userId}, {"role", role}};
    putFlag(object, "canAccessInbox", canAccessInbox);
    putFlag(object, "canUseInbox", canUseInbox);
    putFlag(object, "canCreateCards", canCreateCards);
    putFlag(object, "canComment", canComment);
    return object;
}

QJsonObject ServerList::toJson() const
{
    return {{"id", id}, {"boardId", boardId}, {"type", type}, {"position", position}, {"name", orNull(name)}};
}

QJsonObject ServerLabel::toJson() const
{
    return {{"id", id}, {"boardId", boardId}, {"name", orNull(name)}, {"color", color}, {"position", position}};
}

QJsonObject ServerUser::toJson() const
{
    QJsonValue avatarJson(QJsonValue::Null);
    // With no avatar the key carries null; with one, thumbnailUrls appears only when cover180 is
    // set.
    if (avatar) {
        QJsonObject object{{"url", avatar->url}};
        if (avatar->cover180)
            object.insert("thumbnailUrls", QJsonObject{{"cover180", *avatar->cover180}});
        avatarJson = object;
    }
    // password, termsPending and signInRefusal stay server-side and are never written here.
    return {{"id", id},
            {"name", name},
            {"username", username},
            {"email", email},
            {"avatar", avatarJson},
            {"gravatarUrl", orNull(gravatarUrl)}};
}

QJsonObject ServerCard::toJson() const
{
    // listChangedAt is not part of this object, so any caller that sends it must add it.
    return {{"id", id},
            {"boardId", boardId},
            {"listId", listId},
            {"creatorUserId", creatorUserId},
            {"type", type},
            {"position", position},
            {"name", name},
            {"description", orNull(description)},
            {"dueDate", orNull(dueDate)},
            {"createdAt", createdAt},
            {"updatedAt", orNull(updatedAt)}};
}

QJsonObject ServerCardLabel::toJson() const
{
    return {{"id", id}, {"cardId", cardId}, {"labelId", labelId}, {"createdAt", createdAt}};
}

QJsonObject ServerCardMembership::toJson() const
{
    return {{"id", id}, {"cardId", cardId}, {"userId", userId}, {"createdAt", createdAt}};
}

void TestServerData::clear()
{
    projects.clear();
    projectManagers.clear();
    boards.clear();
    boardMemberships.clear();
    lists.clear();
    labels.clear();
    users.clear();
    cards.clear();
    cardLabels.clear();
    cardMemberships.clear();
}

QString TestServerData::newId()
{
    // Post-increment returns the current value and then advances, so ids rise by one per call and
    // are not reused, even after clear().
    return QString::number(m_nextId++);
}

QString TestServerData::timestamp()
{
    // ISODateWithMs on a UTC time gives milliseconds and a trailing "Z".
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

ServerProject *TestServerData::project(const QString &id) { return findById(projects, id); }
ServerBoard *TestServerData::board(const QString &id) { return findById(boards, id); }
ServerList *TestServerData::list(const QString &id) { return findById(lists, id); }
ServerLabel *TestServerData::label(const QString &id) { return findById(labels, id); }
ServerUser *TestServerData::user(const QString &id) { return findById(users, id); }
ServerCard *TestServerData::card(const QString &id) { return findById(cards, id); }

ServerUser *TestServerData::userByLogin(const QString &emailOrUsername)
{
    // Both fields compare case-insensitively and the first user in list order wins, so an e-mail
    // equal to another user's user name resolves to whichever user comes first.
    const auto it = std::find_if(users.begin(), users.end(), [&](const ServerUser &user) {
        return emailOrUsername.compare(user.email, Qt::CaseInsensitive) == 0
            || emailOrUsername.compare(user.username, Qt::CaseInsensitive) == 0;
    });
    return it == users.end() ? nullptr : &*it;
}

QString TestServerData::firstMemberOf(const QString &boardId) const
{
    // Memberships are checked in insertion order; a board without members yields an empty string.
    for (const ServerBoardMembership &membership : boardMemberships) {
        if (membership.boardId == boardId)
            return membership.userId;
    }
    return {};
}

QString TestServerData::addProject(const QString &name)
{
    projects.append({newId(), name});
    // append stores a copy, so the id is read back from the stored element.
    return projects.last().id;
}

QString TestServerData::addProjectManager(const QString &projectId, const QString &userId)
{
    projectManagers.append({newId(), projectId, userId});
    return projectManagers.last().id;
}

QString TestServerData::addBoard(const QString &projectId, const QString &name, const QString &type,
                                 std::optional<QString> defaultCardType)
{
    ServerBoard board{newId(), projectId, name, type, std::move(defaultCardType)};
    // Boards are ordered within their own project, not across all boards.
    board.position = nextPosition(boards, [&](const ServerBoard &b) { return b.projectId == projectId; });
    boards.append(board);
    return board.id;
}

QString TestServerData::addList(const QString &boardId, std::optional<QString> name, const QString &type)
{
    ServerList list{newId(), boardId, std::move(name), type};
    list.position = nextPosition(lists, [&](const ServerList &l) { return l.boardId == boardId; });
    lists.append(list);
    return list.id;
}

QString TestServerData::addLabel(const QString &boardId, std::optional<QString> name, const QString &color)
{
    ServerLabel label{newId(), boardId, std::move(name), color};
    label.position = nextPosition(labels, [&](const ServerLabel &l) { return l.boardId == boardId; });
    labels.append(label);
    return label.id;
}

QString TestServerData::addMembership(const QString &boardId, const QString &userId, const QString &role,
                                      std::optional<bool> canAccessInbox, std::optional<bool> canUseInbox,
                                      std::optional<bool> canCreateCards)
{
    // The trailing {} leaves canComment empty; a 2.x flag has to be set on the stored struct
    // afterwards.
    boardMemberships.append({newId(), boardId, userId, role, canAccessInbox, canUseInbox, canCreateCards, {}});
    return boardMemberships.last().id;
}

QString TestServerData::addCard(const QString &listId, const QString &name, std::optional<QString> description,
                                std::optional<QString> dueDate)
{
    ServerCard card;
    card.id = newId();
    card.listId = listId;
    // With an unknown list id the card keeps an empty board id, and its creator is empty unless
    // some membership has an empty board id.
    if (const ServerList *owner = list(listId))
        card.boardId = owner->boardId;
    // Only memberships that exist at this moment are considered; members added later do not change
    // the creator.
    card.creatorUserId = firstMemberOf(card.boardId);
    card.position = nextPosition(cards, [&](const ServerCard &c) { return c.listId == listId; });
    card.name = name;
    card.description = std::move(description);
    card.dueDate = std::move(dueDate);
    card.createdAt = timestamp();
    cards.append(card);
    return card.id;
}

void TestServerData::addCards(const QString &listId, int count, const QString &prefix)
{
    const ServerList *owner = list(listId);
    const QString boardId = owner ? owner->boardId : QString();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString createdAt = now.toString(Qt::ISODateWithMs);
    const QString creator = firstMemberOf(boardId);
    // Computed once, so that filling a list with thousands of cards does not rescan all cards for
    // each one. For an empty list and count 3 the positions are 65536, 131072 and 196608.
    const double start = nextPosition(cards, [&](const ServerCard &c) { return c.listId == listId; });
    // One allocation up front instead of growing the list card by card.
    cards.reserve(cards.size() + count);
    for (int i = 1; i <= count; ++i) {
        ServerCard card;
        card.id = newId();
        card.boardId = boardId;
        card.listId = listId;
        card.creatorUserId = creator;
        card.position = start + 65536.0 * (i - 1);
        // With prefix "Card" and i = 2 the name is "Card 2"; numbering starts at 1, not at the
        // list's existing card count.
        card.name = prefix + QLatin1Char(' ') + QString::number(i);
        // All cards of one call share a single createdAt; only listChangedAt tells them apart.
        card.createdAt = createdAt;
        // One millisecond apart, so "newest list change first" is one order.
        card.listChangedAt = now.addMSecs(i - 1).toString(Qt::ISODateWithMs);
        cards.append(std::move(card));
    }
}

QString TestServerData::attachLabel(const QString &cardId, const QString &labelId)
{
    cardLabels.append({newId(), cardId, labelId, timestamp()});
    return cardLabels.last().id;
}

QString TestServerData::assignUser(const QString &cardId, const QString &userId)
{
    cardMemberships.append({newId(), cardId, userId, timestamp()});
    return cardMemberships.last().id;
}

bool TestServerData::removeCard(const QString &cardId)
{
    // removeIf returns how many it removed; zero means there was no such card, and no links are
    // touched.
    if (cards.removeIf([&](const ServerCard &card) { return card.id == cardId; }) == 0)
        return false;
    cardLabels.removeIf([&](const ServerCardLabel &link) { return link.cardId == cardId; });
    cardMemberships.removeIf([&](const ServerCardMembership &link) { return link.cardId == cardId; });
    return true;
}

bool TestServerData::removeList(const QString &listId)
{
    if (lists.removeIf([&](const ServerList &list) { return list.id == listId; }) == 0)
        return false;
    // Links point at card ids, not list ids, so the cards' ids are collected before the cards are
    // removed.
    QSet<QString> doomed;
    for (const ServerCard &card : std::as_const(cards)) {
        if (card.listId == listId)
            doomed.insert(card.id);
    }
    // Labels and memberships of the board itself stay; only the links of the removed cards go.
    cards.removeIf([&](const ServerCard &card) { return doomed.contains(card.id); });
    cardLabels.removeIf([&](const ServerCardLabel &link) { return doomed.contains(link.cardId); });
    cardMemberships.removeIf([&](const ServerCardMembership &link) { return doomed.contains(link.cardId); });
    return true;
}

} // namespace TestSupport
