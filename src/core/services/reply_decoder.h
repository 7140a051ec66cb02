#pragma once

#include "core/models/models.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads the KORVEL server's reply bodies into records. The envelope: a single
// object under "item", a collection under "items", related objects under
// "included" (an object of arrays). A missing or null collection is empty,
// elements that are not objects are skipped, records keep the server's order.
//
// One broken value spoils only its record: a string that is not UTF-8 reads
// with U+FFFD in place of the broken bytes, a number beyond a double's range
// reads as missing, and a record whose identifier is such a number is
// skipped (or, under "item", taken as no record).
//
// A body that is not a JSON object, a collection that is not an array, an
// "included" that is not an object, and the records' own type errors throw
// JsonTypeError. A reply "has no body" when it is empty or JSON null.
namespace ReplyDecoder {

// The record under "item"; nothing when there is no body or "item" is not an object.
std::optional<BootstrapInfo> bootstrapInfo(const QByteArray &body);
std::optional<User> user(const QByteArray &body);
std::optional<Card> card(const QByteArray &body);
std::optional<CardLabel> cardLabel(const QByteArray &body);
std::optional<CardMembership> cardMembership(const QByteArray &body);
// The text form of "item"; "" when there is no body or no "item".
QString itemText(const QByteArray &body);

// GET /projects: projects with a non-empty name, boards, memberships.
// Nothing when there is no body.
std::optional<ProjectsResult> projects(const QByteArray &body);
// GET /boards/{id}: nothing when "item" is not an object. No body is a
// JsonTypeError.
std::optional<BoardData> boardFull(const QByteArray &body);
// GET /lists/{id}/cards. No body is a JsonTypeError.
ListCardsResult listCards(const QByteArray &body);

} // namespace ReplyDecoder
