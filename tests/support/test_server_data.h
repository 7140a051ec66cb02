#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The in-memory data of the KORVEL test server. Plain structs that tests may
// read and change directly (add a board, fill a list with 10,000 cards, change
// a list's type, remove a list ...); the server reads them on every request.
// Every id is a string of up to 19 digits, as the real server sends them.
// Optional fields that are empty go out as JSON null, except the membership
// flags, whose key is left out when they are empty.
namespace TestSupport {

struct ServerProject {
    QString id;
    QString name;
    QJsonObject toJson() const;
};

// A user who manages a project: sees all its boards, member of them or not.
struct ServerProjectManager {
    QString id;
    QString projectId;
    QString userId;
    QJsonObject toJson() const;
};

struct ServerBoard {
    QString id;
    QString projectId;
    QString name;
    QString type = QStringLiteral("project");  // "project", "library", "collection"
    std::optional<QString> defaultCardType;     // "project", "story", "link"; null when empty
    double position = 65536;
    QJsonObject toJson() const;
};

struct ServerBoardMembership {
    QString id;
    QString boardId;
    QString userId;
    QString role = QStringLiteral("editor");  // "editor", "worker", "guest", "viewer"
    std::optional<bool> canAccessInbox;        // key left out when empty
    std::optional<bool> canUseInbox;
    std::optional<bool> canCreateCards;
    std::optional<bool> canComment = {};       // the 2.x servers' only flag
    QJsonObject toJson() const;
};

struct ServerList {
    QString id;
    QString boardId;
    std::optional<QString> name;             // null when empty
    QString type = QStringLiteral("active");  // one of the nine list types
    double position = 65536;
    QJsonObject toJson() const;
};

struct ServerLabel {
    QString id;
    QString boardId;
    std::optional<QString> name;  // null when empty
    QString color = QStringLiteral("berry-red");
    double position = 65536;
    QJsonObject toJson() const;
};

struct ServerUserAvatar {
    QString url;
    std::optional<QString> cover180;  // "thumbnailUrls" is left out when empty
};

struct ServerUser {
    QString id;
    QString name;
    QString username;
    QString email;
    QString password;                        // never sent
    std::optional<ServerUserAvatar> avatar;  // null when empty
    std::optional<QString> gravatarUrl;      // null when empty
    // Sign-in answers 403 "Terms acceptance required" with a pending token
    // until the terms are accepted (servers of the 2.x line only).
    bool termsPending = false;
    // Sign-in answers 403 with this message even with the right password,
    // e.g. "Use single sign-on" or "Admin login required to initialize instance".
    std::optional<QString> signInRefusal = {};
    QJsonObject toJson() const;
};

struct ServerCard {
    QString id;
    QString boardId;
    QString listId;
    QString creatorUserId;
    QString type = QStringLiteral("project");  // "project", "story", "link"
    double position = 65536;
    QString name;
    std::optional<QString> description;  // null when empty
    std::optional<QString> dueDate;      // ISO 8601 with milliseconds and "Z"; null when empty
    QString createdAt;                   // ISO 8601 with milliseconds and "Z"
    std::optional<QString> updatedAt;
    QString listChangedAt = {};          // sent by 2.x servers only; createdAt when empty
    QJsonObject toJson() const;
};

struct ServerCardLabel {
    QString id;
    QString cardId;
    QString labelId;
    QString createdAt;
    QJsonObject toJson() const;
};

struct ServerCardMembership {
    QString id;
    QString cardId;
    QString userId;
    QString createdAt;
    QJsonObject toJson() const;
};

class TestServerData
{
public:
    QList<ServerProject> projects;
    QList<ServerProjectManager> projectManagers;
    QList<ServerBoard> boards;
    QList<ServerBoardMembership> boardMemberships;
    QList<ServerList> lists;
    QList<ServerLabel> labels;
    QList<ServerUser> users;
    QList<ServerCard> cards;
    QList<ServerCardLabel> cardLabels;
    QList<ServerCardMembership> cardMemberships;

    // Removes everything (the id counter keeps counting).
    void clear();

    // The test fixture: every variant the client must read (see TestServerFixture
    // for the ids). Replaces the current data.
    void seedFixture();
    // The same kind of data as a server of the 2.x line holds it (see
    // TestServerFixture2). Replaces the current data.
    void seedFixture2();
    // A small, friendly data set for the demo program. Replaces the current data.
    void seedDemoData();
    // The demo data shaped as a 2.x server holds it: no inbox lists, roles
    // editor and viewer, the demo user's terms still to accept, a list of 60.
    void seedDemoData2();

    // A fresh id of 19 digits, never given out before by this data set.
    QString newId();
    // Now in ISO 8601 with milliseconds and "Z", as the server writes dates.
    static QString timestamp();

    // Look-ups by id; nullptr when there is no such object. The pointers stay
    // valid until the list they point into changes.
    ServerProject *project(const QString &id);
    ServerBoard *board(const QString &id);
    ServerList *list(const QString &id);
    ServerLabel *label(const QString &id);
    ServerUser *user(const QString &id);
    ServerCard *card(const QString &id);
    // The user whose e-mail address or user name is `emailOrUsername`.
    ServerUser *userByLogin(const QString &emailOrUsername);

    // Builders that fill in ids and dates; they return the new object's id.
    // New boards, lists, labels and cards go behind the last one of their
    // project, board or list; a new card's creator is the board's first member.
    QString addProject(const QString &name);
    QString addProjectManager(const QString &projectId, const QString &userId);
    QString addBoard(const QString &projectId, const QString &name,
                     const QString &type = QStringLiteral("project"),
                     std::optional<QString> defaultCardType = std::nullopt);
    QString addList(const QString &boardId, std::optional<QString> name,
                    const QString &type = QStringLiteral("active"));
    QString addLabel(const QString &boardId, std::optional<QString> name, const QString &color);
    QString addMembership(const QString &boardId, const QString &userId, const QString &role,
                          std::optional<bool> canAccessInbox = std::nullopt,
                          std::optional<bool> canUseInbox = std::nullopt,
                          std::optional<bool> canCreateCards = std::nullopt);
    QString addCard(const QString &listId, const QString &name,
                    std::optional<QString> description = std::nullopt,
                    std::optional<QString> dueDate = std::nullopt);
    // `count` cards named "<prefix> 1" ... "<prefix> <count>" at rising positions.
    void addCards(const QString &listId, int count, const QString &prefix = QStringLiteral("Card"));
    QString attachLabel(const QString &cardId, const QString &labelId);
    QString assignUser(const QString &cardId, const QString &userId);

    // Removes a card with its labels and members; false when there is no such card.
    bool removeCard(const QString &cardId);
    // Removes a list with its cards; false when there is no such list.
    bool removeList(const QString &listId);

private:
    QString firstMemberOf(const QString &boardId) const;

    qint64 m_nextId = 1357158568008100001;  // above every fixture id
};

} // namespace TestSupport
