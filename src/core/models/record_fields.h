#pragma once

#include "core/models/models.h"

#include <QLatin1StringView>

#include <optional>

// How each record is read from the fields of one JSON object, written once
// for every kind of JSON tree. `Fields` wraps one object and offers:
//
//   std::optional<QString> text(QLatin1StringView key)   text form; nothing when missing, null
//                                                        or an unusable number
//   bool isUnusable(QLatin1StringView key)               a number no double can hold
//   std::optional<bool> flag(QLatin1StringView key)      nothing when missing or null;
//                                                        JsonTypeError when not a boolean
//   std::optional<Fields> object(QLatin1StringView key)  nothing when missing or null;
//                                                        JsonTypeError when not an object
namespace RecordFields {

JsonTypeError wrongType(QLatin1StringView key, const QString &actual, const char *expected);

template<typename Fields>
QString text(const Fields &fields, QLatin1StringView key, const QString &fallback = {})
{
    return fields.text(key).value_or(fallback);
}

// An identifier: without a usable one the record is of no use at all
// (UnusableRecord); a missing one is "" as ever.
template<typename Fields>
QString id(const Fields &fields, QLatin1StringView key)
{
    if (fields.isUnusable(key))
        throw UnusableRecord(key);
    return text(fields, key);
}

template<typename Fields>
Project project(const Fields &f)
{
    return {id(f, QLatin1StringView("id")), text(f, QLatin1StringView("name"))};
}

template<typename Fields>
Board board(const Fields &f)
{
    Board board;
    board.id = id(f, QLatin1StringView("id"));
    board.projectId = id(f, QLatin1StringView("projectId"));
    board.name = text(f, QLatin1StringView("name"));
    board.type = parseBoardType(text(f, QLatin1StringView("type")));
    if (const auto cardType = f.text(QLatin1StringView("defaultCardType")))
        board.defaultCardType = parseCardType(*cardType);
    return board;
}

template<typename Fields>
BoardList boardList(const Fields &f)
{
    BoardList list;
    list.id = id(f, QLatin1StringView("id"));
    list.name = f.text(QLatin1StringView("name"));
    list.type = BoardList::_parseListType(text(f, QLatin1StringView("type")));
    return list;
}

template<typename Fields>
Label label(const Fields &f)
{
    Label label;
    label.id = id(f, QLatin1StringView("id"));
    label.name = f.text(QLatin1StringView("name"));
    label.color = text(f, QLatin1StringView("color"), QStringLiteral("grey-stone"));
    return label;
}

template<typename Fields>
UserAvatar userAvatar(const Fields &f)
{
    UserAvatar avatar;
    avatar.url = text(f, QLatin1StringView("url"));
    if (const auto thumbnails = f.object(QLatin1StringView("thumbnailUrls")))
        avatar.cover180 = thumbnails->text(QLatin1StringView("cover180"));
    return avatar;
}

template<typename Fields>
User user(const Fields &f)
{
    User user;
    user.id = id(f, QLatin1StringView("id"));
    user.name = text(f, QLatin1StringView("name"));
    if (const auto avatar = f.object(QLatin1StringView("avatar")))
        user.avatar = userAvatar(*avatar);
    user.gravatarUrl = f.text(QLatin1StringView("gravatarUrl"));
    return user;
}

template<typename Fields>
BoardMembership boardMembership(const Fields &f)
{
    BoardMembership membership;
    membership.boardId = id(f, QLatin1StringView("boardId"));
    membership.userId = id(f, QLatin1StringView("userId"));
    membership.role = BoardMembership::_parseRole(text(f, QLatin1StringView("role"), QStringLiteral("guest")));
    membership.canAccessInbox = f.flag(QLatin1StringView("canAccessInbox"));
    membership.canUseInbox = f.flag(QLatin1StringView("canUseInbox"));
    membership.canCreateCards = f.flag(QLatin1StringView("canCreateCards"));
    return membership;
}

template<typename Fields>
Card card(const Fields &f)
{
    Card card;
    card.id = id(f, QLatin1StringView("id"));
    card.name = text(f, QLatin1StringView("name"));
    card.description = f.text(QLatin1StringView("description"));
    card.dueDate = f.text(QLatin1StringView("dueDate"));
    card.createdAt = f.text(QLatin1StringView("createdAt"));
    card.listId = f.text(QLatin1StringView("listId"));
    return card;
}

template<typename Fields>
CardLabel cardLabel(const Fields &f)
{
    return {id(f, QLatin1StringView("cardId")), id(f, QLatin1StringView("labelId"))};
}

template<typename Fields>
CardMembership cardMembership(const Fields &f)
{
    return {id(f, QLatin1StringView("cardId")), id(f, QLatin1StringView("userId"))};
}

template<typename Fields>
BootstrapInfo bootstrapInfo(const Fields &f)
{
    return {text(f, QLatin1StringView("version"))};
}

} // namespace RecordFields
