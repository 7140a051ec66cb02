/*
 * Reads and writes the program's stored settings as JSON and merges changes into them. fromJson
 * starts from default settings and takes each known key only when it has the right JSON kind, so a
 * missing or ill-typed value keeps its default. toJson builds the text member by member in a fixed
 * key order, writing absent values as null. copyWith overwrites only the values a change gives.
 */
#include "core/services/app_settings.h"

#include "core/models/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>

SettingsDecodeError::SettingsDecodeError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

// Texts and ids; an id may have been written as a number.
std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    // Booleans, null, arrays and objects count as absent; only strings and numbers are read as
    // text.
    if (!value.isString() && !value.isDouble())
        return std::nullopt;
    return JsonReader::textForm(value);
}

QString textOr(const QJsonObject &json, const QString &key, const QString &fallback)
{
    return optionalText(json, key).value_or(fallback);
}

bool flagOr(const QJsonObject &json, const QString &key, bool fallback)
{
    const QJsonValue value = json.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

// A stored preference read as its kind: a text or a flag.
QString preferenceOr(const QJsonObject &json, const QString &key, const QString &fallback)
{
    return textOr(json, key, fallback);
}

// Which overload runs depends on the fallback's type, so the generic lambda in fromJson reads each
// preference by its field's own type.
bool preferenceOr(const QJsonObject &json, const QString &key, bool fallback)
{
    return flagOr(json, key, fallback);
}

QJsonValue jsonOf(const std::optional<QString> &text)
{
    // Absent text becomes JSON null, which optionalText reads back as absent.
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// One JSON value as compact text; QJsonDocument only writes arrays and
// objects, so the value goes through a one-element array.
QByteArray compact(const QJsonValue &value)
{
    // Example: the string a becomes ["a"], and mid(1, size - 2) strips the brackets, leaving "a".
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

// A given value replaces the old one; an absent one keeps it.
template<typename Field, typename T>
void apply(Field &field, const std::optional<T> &value)
{
    if (value)
        field = *value;
}

} // namespace

AppSettings::AppSettings(const AppSettingsChanges &values)
    : AppSettings(AppSettings().copyWith(values))
{
}

AppSettings AppSettings::fromJson(const QJsonObject &json)
{
    // Every value the JSON lacks keeps this default.
    AppSettings settings;
    // A number is no address: taken as none, so the user signs in again.
    if (const QJsonValue url = json.value(QStringLiteral("serverUrl")); url.isString())
        settings.m_serverUrl = url.toString();
    // The token and ids go through optionalText, so an id stored as a number is still read.
    settings.m_accessToken = optionalText(json, QStringLiteral("accessToken"));
    settings.m_selectedProjectId = optionalText(json, QStringLiteral("selectedProjectId"));
    settings.m_selectedBoardId = optionalText(json, QStringLiteral("selectedBoardId"));
    settings.m_selectedListId = optionalText(json, QStringLiteral("selectedListId"));
    forEachPreference([&](const auto &field) {
        auto &value = settings.m_preferences.*field.value;
        // The current value, still the default, is the fallback.
        value = preferenceOr(json, QString::fromLatin1(field.key), value);
    });
    settings.m_lastTarget = LastTarget::fromJson(json.value(QStringLiteral("lastTarget")));
    return settings;
}

QByteArray AppSettings::toJson() const
{
    // QJsonObject would write its keys sorted; building the text by hand keeps this order.
    QList<std::pair<const char *, QJsonValue>> members = {
        {"serverUrl", jsonOf(m_serverUrl)},
        {"accessToken", QJsonValue(QJsonValue::Null)},
        {"selectedProjectId", jsonOf(m_selectedProjectId)},
        {"selectedBoardId", jsonOf(m_selectedBoardId)},
        {"selectedListId", jsonOf(m_selectedListId)},
    };
    forEachPreference([&](const auto &field) { members.append({field.key, QJsonValue(m_preferences.*field.value)}); });
    members.append({"lastTarget", m_lastTarget ? QJsonValue(m_lastTarget->toJson()) : QJsonValue(QJsonValue::Null)});
    QByteArray text = "{";
    for (const auto &[key, value] : members) {
        // After "{" alone the size is 1, so the first member gets no comma in front.
        if (text.size() > 1)
            text += ',';
        text += '"' + QByteArray(key) + "\":" + compact(value);
    }
    return text + '}';
}

AppSettings AppSettings::copyWith(const AppSettingsChanges &changes) const
{
    // Starts as a full copy, so every value the change leaves out carries over.
    AppSettings copy = *this;
    apply(copy.m_serverUrl, changes.serverUrl);
    apply(copy.m_accessToken, changes.accessToken);
    apply(copy.m_selectedProjectId, changes.selectedProjectId);
    apply(copy.m_selectedBoardId, changes.selectedBoardId);
    apply(copy.m_selectedListId, changes.selectedListId);
    copy.m_preferences = withChanges(copy.m_preferences, changes.preferences);
    apply(copy.m_lastTarget, changes.lastTarget);
    return copy;
}
