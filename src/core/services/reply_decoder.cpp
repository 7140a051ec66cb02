/*
 * Decodes reply bodies into a JsonDom document and hands each object to a RecordFields decoder
 * through DomFields, which reads the fields of one object. parse handles blank and null bodies,
 * envelope requires an object root, and array and included check the container types. records and
 * usable turn elements into records, dropping any whose decoder throws UnusableRecord. Each
 * ReplyDecoder function picks which of these steps run, and whether a missing body gives nothing
 * or throws.
 */
#include "core/services/reply_decoder.h"

#include "core/models/json_dom.h"
#include "core/models/record_fields.h"

#include <algorithm>
#include <string_view>
#include <utility>

using JsonDom::Value;

namespace {

// JsonDom values are indexed by std::string_view; this views the key's bytes without copying them.
std::string_view view(QLatin1StringView key)
{
    return {key.data(), size_t(key.size())};
}

// The fields of one object of the reply tree, as RecordFields reads them.
class DomFields
{
public:
    explicit DomFields(Value object) : m_object(object) {}

    std::optional<QString> text(QLatin1StringView key) const
    {
        // Any usable value comes back in its text form, so numbers also read as text; missing,
        // null and unusable values all read as absent.
        const Value value = m_object[view(key)];
        if (value.isMissingOrNull() || value.isUnusable())
            return std::nullopt;
        return value.textForm();
    }

    // Lets a decoder tell a present but unusable value apart from a missing one, which text()
    // reports alike.
    bool isUnusable(QLatin1StringView key) const { return m_object[view(key)].isUnusable(); }

    std::optional<bool> flag(QLatin1StringView key) const
    {
        const Value value = m_object[view(key)];
        if (value.isMissingOrNull())
            return std::nullopt;
        // A present non-boolean throws the wrongType error naming the key, the type found and the
        // type expected.
        if (!value.isBool())
            throw RecordFields::wrongType(key, value.typeName(), "a boolean");
        return value.toBool();
    }

    std::optional<DomFields> object(QLatin1StringView key) const
    {
        const Value value = m_object[view(key)];
        if (value.isMissingOrNull())
            return std::nullopt;
        if (!value.isObject())
            throw RecordFields::wrongType(key, value.typeName(), "an object");
        // The nested object is read by the same rules.
        return DomFields(value);
    }

private:
    Value m_object;
};

// Only space, tab, newline and carriage return count as blank, so an empty body is blank too.
bool isBlank(const QByteArray &body)
{
    return std::all_of(body.cbegin(), body.cend(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The parsed reply; nothing when it has no body.
std::optional<JsonDom::Document> parse(const QByteArray &body)
{
    if (isBlank(body))
        return std::nullopt;
    std::optional<JsonDom::Document> document = JsonDom::Document::parse(body);
    if (!document)
        throw JsonTypeError(QStringLiteral("the reply is not JSON, expected an object"));
    // A JSON null body counts as no body, the same as an empty one.
    if (document->root().isNull())
        return std::nullopt;
    return document;
}

Value envelope(const JsonDom::Document &document)
{
    const Value root = document.root();
    // Any other root, such as an array or a number, throws with its type name in the message.
    if (!root.isObject())
        throw JsonTypeError(QStringLiteral("the reply is %1, expected an object").arg(root.typeName()));
    return root;
}

// A value that must be `expected` ("an array", "an object") when present.
Value optionalOf(Value parent, QLatin1StringView key, bool (Value::*is)() const, const char *expected)
{
    // Missing or null gives a default Value rather than an error; only a present value of the
    // wrong type throws.
    const Value value = parent[view(key)];
    if (value.isMissingOrNull())
        return {};
    if (!(value.*is)())
        throw RecordFields::wrongType(key, value.typeName(), expected);
    return value;
}

Value array(Value parent, QLatin1StringView key)
{
    return optionalOf(parent, key, &Value::isArray, "an array");
}

Value included(Value envelope)
{
    // "included" is optional, so an absent one leaves every related collection empty.
    return optionalOf(envelope, QLatin1StringView("included"), &Value::isObject, "an object");
}

// The record of one object; nothing when it has no usable identifier, so
// that one broken record spoils nothing else.
template<typename Record>
std::optional<Record> usable(Value object, Record (*decode)(const DomFields &))
{
    // Only UnusableRecord is caught; other exceptions from the decoder, such as type errors, still
    // end the whole decode.
    try {
        return decode(DomFields(object));
    } catch (const UnusableRecord &) {
        return std::nullopt;
    }
}

template<typename Record>
QList<Record> records(Value array, Record (*decode)(const DomFields &))
{
    QList<Record> result;
    // The count is an upper bound, since elements that are not objects or not usable are skipped;
    // the rest keep the server's order.
    result.reserve(array.count());
    array.forEachElement([&](Value element) {
        if (!element.isObject())
            return;
        if (std::optional<Record> record = usable(element, decode))
            result.append(std::move(*record));
    });
    return result;
}

template<typename Record>
std::optional<Record> item(const QByteArray &body, Record (*decode)(const DomFields &))
{
    const std::optional<JsonDom::Document> document = parse(body);
    if (!document)
        return std::nullopt;
    // An "item" that is missing, null or not an object gives nothing, not an error; only a
    // non-object root throws.
    const Value value = envelope(*document)["item"];
    if (!value.isObject())
        return std::nullopt;
    return usable(value, decode);
}

} // namespace

namespace ReplyDecoder {

std::optional<BootstrapInfo> bootstrapInfo(const QByteArray &body)
{
    return item(body, &RecordFields::bootstrapInfo<DomFields>);
}

std::optional<User> user(const QByteArray &body)
{
    return item(body, &RecordFields::user<DomFields>);
}

std::optional<Card> card(const QByteArray &body)
{
    return item(body, &RecordFields::card<DomFields>);
}

std::optional<CardLabel> cardLabel(const QByteArray &body)
{
    return item(body, &RecordFields::cardLabel<DomFields>);
}

std::optional<CardMembership> cardMembership(const QByteArray &body)
{
    return item(body, &RecordFields::cardMembership<DomFields>);
}

// Unlike the record readers, this does not require "item" to be an object; whatever it holds is
// given in its text form.
QString itemText(const QByteArray &body)
{
    const std::optional<JsonDom::Document> document = parse(body);
    if (!document)
        return {};
    return envelope(*document)["item"].textForm();
}

std::optional<ProjectsResult> projects(const QByteArray &body)
{
    const std::optional<JsonDom::Document> document = parse(body);
    if (!document)
        return std::nullopt;
    const Value json = envelope(*document);
    const Value related = included(json);
    ProjectsResult result;
    result.boards = records(array(related, QLatin1StringView("boards")), &RecordFields::board<DomFields>);
    result.memberships = records(array(related, QLatin1StringView("boardMemberships")),
                                 &RecordFields::boardMembership<DomFields>);
    // Only the presence of a projectManagers array is recorded; its elements are not read.
    result.boardsNeedMembership = array(related, QLatin1StringView("projectManagers")).isArray();
    // A project without a usable name cannot be shown or chosen.
    array(json, QLatin1StringView("items")).forEachElement([&](Value project) {
        // The name is checked before decoding, so a project with an empty or missing name is
        // skipped even when its decoder would accept it.
        if (!project.isObject() || project["name"].textForm().isEmpty())
            return;
        if (auto record = usable(project, &RecordFields::project<DomFields>))
            result.projects.append(std::move(*record));
    });
    return result;
}

std::optional<BoardData> boardFull(const QByteArray &body)
{
    const std::optional<JsonDom::Document> document = parse(body);
    if (!document)
        throw JsonTypeError(QStringLiteral("the reply has no body, expected an object"));
    const Value json = envelope(*document);
    const Value item = json["item"];
    // A board that is missing, not an object, or without a usable identifier makes the whole
    // result absent, and the included collections are then not read.
    std::optional<Board> board = item.isObject() ? usable(item, &RecordFields::board<DomFields>) : std::nullopt;
    if (!board)
        return std::nullopt;
    const Value related = included(json);
    BoardData data;
    data.board = std::move(*board);
    data.lists = records(array(related, QLatin1StringView("lists")), &RecordFields::boardList<DomFields>);
    data.labels = records(array(related, QLatin1StringView("labels")), &RecordFields::label<DomFields>);
    data.users = records(array(related, QLatin1StringView("users")), &RecordFields::user<DomFields>);
    data.cardLabels =
        records(array(related, QLatin1StringView("cardLabels")), &RecordFields::cardLabel<DomFields>);
    data.cardMemberships = records(array(related, QLatin1StringView("cardMemberships")),
                                   &RecordFields::cardMembership<DomFields>);
    data.memberships = records(array(related, QLatin1StringView("boardMemberships")),
                               &RecordFields::boardMembership<DomFields>);
    // Cards are decoded only when the reply includes them as an array.
    const Value cards = array(related, QLatin1StringView("cards"));
    if (cards.isArray())
        data.cards = records(cards, &RecordFields::card<DomFields>);
    // The first list of type inbox becomes inboxList; with none, inboxList keeps its default.
    const auto inbox = std::find_if(data.lists.cbegin(), data.lists.cend(),
                                    [](const BoardList &list) { return list.type == ListType::inbox; });
    if (inbox != data.lists.cend())
        data.inboxList = *inbox;
    return data;
}

ListCardsResult listCards(const QByteArray &body)
{
    const std::optional<JsonDom::Document> document = parse(body);
    if (!document)
        throw JsonTypeError(QStringLiteral("the reply has no body, expected an object"));
    const Value json = envelope(*document);
    const Value related = included(json);
    ListCardsResult result;
    // Cards come from the top-level items array, and their labels and memberships from included.
    result.cards = records(array(json, QLatin1StringView("items")), &RecordFields::card<DomFields>);
    result.cardLabels =
        records(array(related, QLatin1StringView("cardLabels")), &RecordFields::cardLabel<DomFields>);
    result.cardMemberships = records(array(related, QLatin1StringView("cardMemberships")),
                                     &RecordFields::cardMembership<DomFields>);
    return result;
}

} // namespace ReplyDecoder
