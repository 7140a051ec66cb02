/*
 * Writes a LastTarget as a JSON object with one key per field and reads it back. The two enum
 * fields travel as their wire strings. Reading gives nothing unless both a board id and a list id
 * come back non-empty.
 */
#include "core/services/last_target.h"

#include <QJsonValue>

using namespace Qt::StringLiterals;

QJsonObject LastTarget::toJson() const
{
    return {
        {"projectId"_L1, projectId},
        {"boardId"_L1, boardId},
        {"boardName"_L1, boardName},
        {"cardType"_L1, toWireString(cardType)},
        {"listId"_L1, listId},
        {"listName"_L1, listName},
        {"listType"_L1, toWireString(listType)},
        {"inbox"_L1, inbox},
    };
}

std::optional<LastTarget> LastTarget::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    // A missing or non-string key reads as an empty string, which the id check below then turns
    // into no result.
    const auto text = [&](QLatin1StringView key) { return object.value(key).toString(); };
    LastTarget target;
    target.projectId = text("projectId"_L1);
    target.boardId = text("boardId"_L1);
    target.boardName = text("boardName"_L1);
    target.cardType = parseCardType(text("cardType"_L1));
    target.listId = text("listId"_L1);
    target.listName = text("listName"_L1);
    target.listType = BoardList::_parseListType(text("listType"_L1));
    // A missing or non-boolean "inbox" reads as false.
    target.inbox = object.value("inbox"_L1).toBool();
    if (target.boardId.isEmpty() || target.listId.isEmpty())
        return std::nullopt;
    return target;
}
