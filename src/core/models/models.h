#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

// The records the KORVEL server sends, decoded leniently from its JSON:
// missing keys take defaults, identifiers are always text (whatever JSON type
// the server used), unknown enumeration strings take a fixed fall-back.
//
// Records are plain values: hold them by value or const reference and make a
// changed copy rather than editing one that others share.

// A value of the wrong JSON type where no lenient reading exists (an "avatar"
// that is not an object, a permission flag that is not a boolean, a reply that
// is not an object, a collection that is not an array). what() reads e.g.
// "Type error: \"avatar\" is a string, expected an object".
class JsonTypeError : public std::runtime_error
{
public:
    explicit JsonTypeError(const QString &message);
};

// A record whose identifier (or one it refers by) is unusable: a number no
// double can hold. The record cannot be told apart or linked to, so a reply
// goes on without it; fromJson throws this for such an object.
class UnusableRecord : public std::runtime_error
{
public:
    explicit UnusableRecord(QLatin1StringView key);
};

enum class BoardType { project, library, collection };
enum class ListType { inbox, inactive, active, waiting, closed, recurring, library, archive, trash };
enum class CardType { project, story, link };
enum class BoardRole { editor, worker, guest, viewer };

// Wire strings: each value's own name ("project", "inbox", "story", "editor").
QString toWireString(BoardType type);
QString toWireString(ListType type);
QString toWireString(CardType type);
QString toWireString(BoardRole role);

// "library" and "collection"; anything else is a project board.
BoardType parseBoardType(const QString &text);
// "story" and "link"; anything else is a project card.
CardType parseCardType(const QString &text);

struct Project
{
    QString id;
    QString name;

    bool operator==(const Project &other) const = default;
    static Project fromJson(const QJsonObject &json);
};

struct Board
{
    QString id;
    QString projectId;
    QString name;
    BoardType type = BoardType::project;
    std::optional<CardType> defaultCardType;

    bool operator==(const Board &other) const = default;
    static Board fromJson(const QJsonObject &json);
};

// One list (column) of a board.
struct BoardList
{
    QString id;
    std::optional<QString> name;
    ListType type = ListType::active;

    bool operator==(const BoardList &other) const = default;
    static BoardList fromJson(const QJsonObject &json);
    // Exact, case-sensitive match of a wire string; anything else is active.
    static ListType _parseListType(const QString &text);
};

// A label defined on a board; color is the server's colour name.
struct Label
{
    QString id;
    std::optional<QString> name;
    QString color = QStringLiteral("grey-stone");

    bool operator==(const Label &other) const = default;
    static Label fromJson(const QJsonObject &json);
};

struct UserAvatar
{
    QString url;
    std::optional<QString> cover180; // "thumbnailUrls"."cover180"

    bool operator==(const UserAvatar &other) const = default;
    static UserAvatar fromJson(const QJsonObject &json);
};

struct User
{
    QString id;
    QString name;
    std::optional<UserAvatar> avatar;
    std::optional<QString> gravatarUrl;

    bool operator==(const User &other) const = default;
    static User fromJson(const QJsonObject &json);
    // One or two upper-case letters standing for the user where no picture
    // exists: "Anna Maria Berg" -> "AM", "bob" -> "B", "" -> "?".
    QString initials() const;
};

// The signed-in user's membership of one board. An absent flag is not the
// same as false: the state decides per role what an absent flag means.
struct BoardMembership
{
    QString boardId;
    BoardRole role = BoardRole::guest;
    std::optional<bool> canAccessInbox;
    std::optional<bool> canUseInbox;
    std::optional<bool> canCreateCards;
    QString userId = {}; // whose membership: boards name all of theirs, projects the user's own

    bool operator==(const BoardMembership &other) const = default;
    static BoardMembership fromJson(const QJsonObject &json);
    // "editor", "worker", "guest"; anything else (also "viewer") is a viewer.
    static BoardRole _parseRole(const QString &text);
};

struct Card
{
    QString id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> dueDate;   // the server's date-time text
    std::optional<QString> createdAt; // the server's date-time text
    std::optional<QString> listId = {}; // sent where cards of several lists come in one reply

    bool operator==(const Card &other) const = default;
    static Card fromJson(const QJsonObject &json);
};

// A label attached to a card.
struct CardLabel
{
    QString cardId;
    QString labelId;

    bool operator==(const CardLabel &other) const = default;
    static CardLabel fromJson(const QJsonObject &json);
};

// A user assigned to a card.
struct CardMembership
{
    QString cardId;
    QString userId;

    bool operator==(const CardMembership &other) const = default;
    static CardMembership fromJson(const QJsonObject &json);
};

// The server's self-description.
struct BootstrapInfo
{
    QString version;

    static BootstrapInfo fromJson(const QJsonObject &json);
};

// One full board fetch.
struct BoardData
{
    Board board;
    QList<BoardList> lists;
    QList<Label> labels;
    QList<User> users;
    QList<CardLabel> cardLabels;
    QList<CardMembership> cardMemberships;
    std::optional<BoardList> inboxList; // the first list of type inbox
    // Every membership of the board (all users, not only the signed-in one).
    QList<BoardMembership> memberships = {};
    // The cards of the board, where the reply carries them ("included"."cards");
    // absent when the server sends cards by list only.
    std::optional<QList<Card>> cards = {};
};

// The projects the user can see, with their boards and the user's memberships.
struct ProjectsResult
{
    QList<Board> boards;
    QList<BoardMembership> memberships;
    QList<Project> projects;
    // The reply names project managers ("included"."projectManagers"): such a
    // server shows managers boards they are no member of, and only members
    // may add cards there.
    bool boardsNeedMembership = false;
};

// The cards of one list in the server's order, with their labels and members.
struct ListCardsResult
{
    QList<CardLabel> cardLabels;
    QList<CardMembership> cardMemberships;
    QList<Card> cards;
};
