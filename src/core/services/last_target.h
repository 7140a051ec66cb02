#pragma once

#include "core/models/models.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The board and list the last capture could go to, with their names, so
// that capture works at a start when the server cannot be reached.
struct LastTarget
{
    QString projectId;
    QString boardId;
    QString boardName;
    CardType cardType = CardType::project;
    // The list's real id, also when it is the board's inbox.
    QString listId;
    QString listName;
    ListType listType = ListType::active;
    // The list is the board's inbox (which may be chosen as "inbox").
    bool inbox = false;

    bool operator==(const LastTarget &other) const = default;

    QJsonObject toJson() const;
    // Absent when an id is missing or not text.
    static std::optional<LastTarget> fromJson(const QJsonValue &json);
};
