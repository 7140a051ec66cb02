/*
 * Turns a Capture into a JSON object for storage and reads it back. toJson always writes the core
 * members and writes description, serverMessage, sentAt and cardId only when they hold something.
 * State and reason go out as fixed names. fromJson drops an entry that lacks any member a send
 * needs, and cuts long texts to a bound. It reads unknown names as Waiting and None, so an odd
 * entry loses detail rather than failing outright.
 */
#include "core/services/capture.h"

#include <QJsonArray>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// Limit for the title, target name, description and server message when they are read back, so a
// huge stored text never reaches memory whole.
constexpr qsizetype maxTextLength = 100000;

const char *stateName(Capture::State state)
{
    switch (state) {
    case Capture::State::Waiting: return "waiting";
    case Capture::State::Uncertain: return "uncertain";
    case Capture::State::Refused: return "refused";
    }
    // Reached only for a value outside the enumerators; it falls back to the default state's name.
    return "waiting";
}

Capture::State stateFrom(const QString &name)
{
    if (name == "uncertain"_L1)
        return Capture::State::Uncertain;
    if (name == "refused"_L1)
        return Capture::State::Refused;
    return Capture::State::Waiting;
}

const char *reasonName(Capture::Reason reason)
{
    switch (reason) {
    // None is written as "". reasonFrom maps that back to None because its loop leaves None out.
    case Capture::Reason::None: return "";
    case Capture::Reason::Offline: return "offline";
    case Capture::Reason::ServerError: return "serverError";
    case Capture::Reason::SessionEnded: return "sessionEnded";
    case Capture::Reason::ListGone: return "listGone";
    case Capture::Reason::Refused: return "refused";
    }
    return "";
}

Capture::Reason reasonFrom(const QString &name)
{
    // Compares the text with each kind's name. For example, "listGone" gives ListGone, while "" or
    // any unknown text gives None.
    for (auto reason : {Capture::Reason::Offline, Capture::Reason::ServerError, Capture::Reason::SessionEnded,
                        Capture::Reason::ListGone, Capture::Reason::Refused}) {
        if (name == QLatin1String(reasonName(reason)))
            return reason;
    }
    return Capture::Reason::None;
}

QJsonArray toArray(const QStringList &ids)
{
    return QJsonArray::fromStringList(ids);
}

QStringList idsFrom(const QJsonValue &value)
{
    QStringList ids;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &id : array) {
        // Non-string and empty ids are dropped, and a member that is not an array yields an empty
        // list.
        if (id.isString() && !id.toString().isEmpty())
            ids.append(id.toString());
    }
    return ids;
}

QString dateText(const QDateTime &time)
{
    // Always in UTC with milliseconds, the same format fromJson parses, so the instant reads back
    // unchanged.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

QString Capture::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject Capture::toJson() const
{
    QJsonObject json{
        {u"id"_s, id},
        {u"serverUrl"_s, serverUrl},
        {u"userId"_s, userId},
        {u"boardId"_s, boardId},
        {u"listId"_s, listId},
        {u"targetName"_s, targetName},
        {u"cardType"_s, toWireString(cardType)},
        {u"title"_s, title},
        {u"labelIds"_s, toArray(labelIds)},
        {u"memberIds"_s, toArray(memberIds)},
        {u"capturedAt"_s, dateText(capturedAt)},
        {u"state"_s, QLatin1String(stateName(state))},
        {u"reason"_s, QLatin1String(reasonName(reason))},
    };
    // Left out rather than written empty, so a read-back tells an absent description from an empty
    // one.
    if (description)
        json.insert(u"description"_s, *description);
    if (!serverMessage.isEmpty())
        json.insert(u"serverMessage"_s, serverMessage);
    if (sentAt)
        json.insert(u"sentAt"_s, dateText(*sentAt));
    if (!cardId.isEmpty())
        json.insert(u"cardId"_s, cardId);
    return json;
}

std::optional<Capture> Capture::fromJson(const QJsonObject &json)
{
    Capture capture;
    capture.id = json.value("id"_L1).toString();
    capture.serverUrl = json.value("serverUrl"_L1).toString();
    capture.listId = json.value("listId"_L1).toString();
    capture.title = json.value("title"_L1).toString().left(maxTextLength);
    // A missing or non-string member reads as "", so any of these four being absent rejects the
    // whole entry.
    if (capture.id.isEmpty() || capture.serverUrl.isEmpty() || capture.listId.isEmpty() || capture.title.isEmpty())
        return std::nullopt;
    capture.userId = json.value("userId"_L1).toString();
    capture.boardId = json.value("boardId"_L1).toString();
    capture.targetName = json.value("targetName"_L1).toString().left(maxTextLength);
    capture.cardType = parseCardType(json.value("cardType"_L1).toString());
    // Only a string counts: a missing or null description stays absent.
    if (json.value("description"_L1).isString())
        capture.description = json.value("description"_L1).toString().left(maxTextLength);
    capture.labelIds = idsFrom(json.value("labelIds"_L1));
    capture.memberIds = idsFrom(json.value("memberIds"_L1));
    capture.capturedAt = QDateTime::fromString(json.value("capturedAt"_L1).toString(), Qt::ISODateWithMs);
    capture.state = stateFrom(json.value("state"_L1).toString());
    capture.reason = reasonFrom(json.value("reason"_L1).toString());
    capture.serverMessage = json.value("serverMessage"_L1).toString().left(maxTextLength);
    // A missing or unparsable sentAt gives an invalid time, which leaves sentAt unset.
    const QDateTime sent = QDateTime::fromString(json.value("sentAt"_L1).toString(), Qt::ISODateWithMs);
    if (sent.isValid())
        capture.sentAt = sent;
    capture.cardId = json.value("cardId"_L1).toString();
    return capture;
}
