/*
 * Adapts a parsed QJsonObject so that the RecordFields functions can read its fields, and builds
 * every model's fromJson on that adapter. It also maps the board, list, card and role enums to and
 * from their wire strings through fixed name tables, and derives a user's initials by grapheme
 * rather than by code unit. Field reads go through JsonReader, so null and missing fields come
 * back empty while fields of the wrong type throw JsonTypeError.
 */
#include "core/models/models.h"

#include "core/models/json_reader.h"
#include "core/models/record_fields.h"

#include <QTextBoundaryFinder>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

JsonTypeError::JsonTypeError(const QString &message)
    : std::runtime_error(("Type error: " + message).toStdString())
{
}

// For the key "id" the message is "\"id\" is out of range".
UnusableRecord::UnusableRecord(QLatin1StringView key)
    : std::runtime_error(QStringLiteral("\"%1\" is out of range").arg(key).toStdString())
{
}

// With the prefix JsonTypeError adds, the key "isClosed" holding a string gives "Type error:
// \"isClosed\" is a string, expected a boolean".
JsonTypeError RecordFields::wrongType(QLatin1StringView key, const QString &actual, const char *expected)
{
    return JsonTypeError(
        QStringLiteral("\"%1\" is %2, expected %3").arg(key, actual, QLatin1StringView(expected)));
}

namespace {

// The fields of a QJsonObject, as RecordFields reads them.
class QJsonFields
{
public:
    explicit QJsonFields(const QJsonObject &object) : m_object(object) {}

    std::optional<QString> text(QLatin1StringView key) const
    {
        const QJsonValue value = m_object.value(key);
        // Only null, missing and unusable numbers give nothing; any other type is read through
        // textForm, so 42 gives "42" and an object gives compact JSON, and no type error is ever
        // thrown here.
        if (value.isNull() || value.isUndefined() || JsonReader::isUnusable(value))
            return std::nullopt;
        return JsonReader::textForm(value);
    }

    bool isUnusable(QLatin1StringView key) const { return JsonReader::isUnusable(m_object.value(key)); }

    std::optional<bool> flag(QLatin1StringView key) const
    {
        const QJsonValue value = m_object.value(key);
        if (value.isNull() || value.isUndefined())
            return std::nullopt;
        // A present field of another type throws instead of reading as false.
        if (!value.isBool())
            throw RecordFields::wrongType(key, JsonReader::typeName(value), "a boolean");
        return value.toBool();
    }

    std::optional<QJsonFields> object(QLatin1StringView key) const
    {
        const QJsonValue value = m_object.value(key);
        if (value.isNull() || value.isUndefined())
            return std::nullopt;
        if (!value.isObject())
            throw RecordFields::wrongType(key, JsonReader::typeName(value), "an object");
        // QJsonObject is implicitly shared, so wrapping the nested object by value does not copy
        // its members.
        return QJsonFields(value.toObject());
    }

private:
    QJsonObject m_object;
};

template<typename Enum, std::size_t N>
Enum fromWireString(const std::array<std::pair<Enum, const char *>, N> &names, const QString &text,
                    Enum fallback)
{
    // An exact, case-sensitive match on the first pair whose name equals the text; any unknown or
    // empty text gives the fallback.
    for (const auto &[value, name] : names) {
        if (text == QLatin1StringView(name))
            return value;
    }
    return fallback;
}

template<typename Enum, std::size_t N>
QString toWireString(const std::array<std::pair<Enum, const char *>, N> &names, Enum value)
{
    for (const auto &[candidate, name] : names) {
        if (candidate == value)
            return QString::fromLatin1(name);
    }
    // A value missing from the table gives an empty string.
    return {};
}

constexpr std::array<std::pair<BoardType, const char *>, 3> boardTypeNames{{
    {BoardType::project, "project"},
    {BoardType::library, "library"},
    {BoardType::collection, "collection"},
}};

constexpr std::array<std::pair<ListType, const char *>, 9> listTypeNames{{
    {ListType::inbox, "inbox"},
    {ListType::inactive, "inactive"},
    {ListType::active, "active"},
    {ListType::waiting, "waiting"},
    {ListType::closed, "closed"},
    {ListType::recurring, "recurring"},
    {ListType::library, "library"},
    {ListType::archive, "archive"},
    {ListType::trash, "trash"},
}};

constexpr std::array<std::pair<CardType, const char *>, 3> cardTypeNames{{
    {CardType::project, "project"},
    {CardType::story, "story"},
    {CardType::link, "link"},
}};

constexpr std::array<std::pair<BoardRole, const char *>, 4> boardRoleNames{{
    {BoardRole::editor, "editor"},
    {BoardRole::worker, "worker"},
    {BoardRole::guest, "guest"},
    {BoardRole::viewer, "viewer"},
}};

// The first user-perceived character, so that an accented letter written
// with a combining mark or a character outside the basic plane stays whole.
QString firstGrapheme(const QString &text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary gives -1 when it finds no boundary, and in that case one code unit is taken.
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : 1);
}

QString firstGraphemes(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // Stops early when the text runs out, leaving end at the last boundary found, so asking for
    // two graphemes of "a" gives "a".
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace

QString toWireString(BoardType type) { return toWireString(boardTypeNames, type); }
QString toWireString(ListType type) { return toWireString(listTypeNames, type); }
QString toWireString(CardType type) { return toWireString(cardTypeNames, type); }
QString toWireString(BoardRole role) { return toWireString(boardRoleNames, role); }

BoardType parseBoardType(const QString &text)
{
    // Unknown text, "" included, reads as a project board.
    return fromWireString(boardTypeNames, text, BoardType::project);
}

CardType parseCardType(const QString &text)
{
    return fromWireString(cardTypeNames, text, CardType::project);
}

ListType BoardList::_parseListType(const QString &text)
{
    // Unknown text reads as an active list.
    return fromWireString(listTypeNames, text, ListType::active);
}

// Compares the names directly rather than through boardRoleNames, but gives the same results:
// "viewer" and any unknown text both fall through to viewer.
BoardRole BoardMembership::_parseRole(const QString &text)
{
    if (text == QLatin1StringView("editor"))
        return BoardRole::editor;
    if (text == QLatin1StringView("worker"))
        return BoardRole::worker;
    if (text == QLatin1StringView("guest"))
        return BoardRole::guest;
    return BoardRole::viewer;
}

Project Project::fromJson(const QJsonObject &json)
{
    return RecordFields::project(QJsonFields(json));
}

Board Board::fromJson(const QJsonObject &json)
{
    return RecordFields::board(QJsonFields(json));
}

BoardList BoardList::fromJson(const QJsonObject &json)
{
    return RecordFields::boardList(QJsonFields(json));
}

Label Label::fromJson(const QJsonObject &json)
{
    return RecordFields::label(QJsonFields(json));
}

UserAvatar UserAvatar::fromJson(const QJsonObject &json)
{
    return RecordFields::userAvatar(QJsonFields(json));
}

User User::fromJson(const QJsonObject &json)
{
    return RecordFields::user(QJsonFields(json));
}

BoardMembership BoardMembership::fromJson(const QJsonObject &json)
{
    return RecordFields::boardMembership(QJsonFields(json));
}

Card Card::fromJson(const QJsonObject &json)
{
    return RecordFields::card(QJsonFields(json));
}

CardLabel CardLabel::fromJson(const QJsonObject &json)
{
    return RecordFields::cardLabel(QJsonFields(json));
}

CardMembership CardMembership::fromJson(const QJsonObject &json)
{
    return RecordFields::cardMembership(QJsonFields(json));
}

BootstrapInfo BootstrapInfo::fromJson(const QJsonObject &json)
{
    return RecordFields::bootstrapInfo(QJsonFields(json));
}

QString User::initials() const
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // Split at every single space: consecutive spaces give empty parts,
    // which contribute nothing but still count as parts.
    const QStringList parts = name.split(u' ');
    // For "ana  maria" the parts are "ana", "" and "maria", so joined is "am" and the result is
    // "AM"; for "madonna" it is "M".
    QString joined;
    for (const QString &part : parts)
        joined += firstGrapheme(part);
    // Fewer letters than asked for give what there is; a name of spaces
    // only gives "".
    return firstGraphemes(joined.toUpper(), parts.size() >= 2 ? 2 : 1);
}
