#pragma once

#include "core/models/models.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// One thought taken from the quick-add form, on its way to the server: what
// the card will hold, where it goes and for whom. Self-contained, so that it
// can be sent after a restart without anything else; never holds a token.
struct Capture
{
    enum class State {
        Waiting,   // not sent yet, or known not to have reached the server
        Uncertain, // a create request may have reached the server
        Refused,   // the server refused it for good; waits for the user
    };
    // Why it waits, for the user; kept as a kind so that it is shown in the
    // language in force.
    enum class Reason { None, Offline, ServerError, SessionEnded, ListGone, Refused };

    QString id; // made here, unique
    QString serverUrl;
    QString userId; // "" when the user was not known when it was taken
    QString boardId;
    QString listId; // the list's real id, never "inbox"
    QString targetName; // board and list as the user saw them, for display
    CardType cardType = CardType::project;
    QString title;
    std::optional<QString> description;
    QStringList labelIds;
    QStringList memberIds;
    QDateTime capturedAt;

    State state = State::Waiting;
    Reason reason = Reason::None;
    QString serverMessage; // the server's own words for a refusal, bounded
    std::optional<QDateTime> sentAt; // the first create that may have reached the server
    QString cardId; // set once the server has the card; attachments may still follow

    QJsonObject toJson() const;
    // Absent for an entry that lacks what is needed to send it.
    static std::optional<Capture> fromJson(const QJsonObject &json);
    static QString newId();
};
