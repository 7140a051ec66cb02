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

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isNull() || value.isUndefined())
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
    if (value.isNull() || value.isUndefined())
        return fallback;
    if (!value.isBool()) {
        throw SettingsDecodeError(QStringLiteral("Invalid settings: \"%1\" is %2, expected a boolean")
                                      .arg(key, JsonReader::typeName(value)));
    }
    return value.toBool();
}

// A stored preference read as its kind: a text or a flag.
QString preferenceOr(const QJsonObject &json, const QString &key, const QString &fallback)
{
    return textOr(json, key, fallback);
}

bool preferenceOr(const QJsonObject &json, const QString &key, bool fallback)
{
    return flagOr(json, key, fallback);
}

QJsonValue jsonOf(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// One JSON value as compact text; QJsonDocument only writes arrays and
// objects, so the value goes through a one-element array.
QByteArray compact(const QJsonValue &value)
{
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
    AppSettings settings;
    settings.m_serverUrl = optionalText(json, QStringLiteral("serverUrl"));
    settings.m_accessToken = optionalText(json, QStringLiteral("accessToken"));
    settings.m_selectedProjectId = optionalText(json, QStringLiteral("selectedProjectId"));
    settings.m_selectedBoardId = optionalText(json, QStringLiteral("selectedBoardId"));
    settings.m_selectedListId = optionalText(json, QStringLiteral("selectedListId"));
    forEachPreference([&](const auto &field) {
        auto &value = settings.m_preferences.*field.value;
        value = preferenceOr(json, QString::fromLatin1(field.key), value);
    });
    return settings;
}

QByteArray AppSettings::toJson() const
{
    QList<std::pair<const char *, QJsonValue>> members = {
        {"serverUrl", jsonOf(m_serverUrl)},
        {"accessToken", QJsonValue(QJsonValue::Null)},
        {"selectedProjectId", jsonOf(m_selectedProjectId)},
        {"selectedBoardId", jsonOf(m_selectedBoardId)},
        {"selectedListId", jsonOf(m_selectedListId)},
    };
    forEachPreference([&](const auto &field) { members.append({field.key, QJsonValue(m_preferences.*field.value)}); });
    QByteArray text = "{";
    for (const auto &[key, value] : members) {
        if (text.size() > 1)
            text += ',';
        text += '"' + QByteArray(key) + "\":" + compact(value);
    }
    return text + '}';
}

AppSettings AppSettings::copyWith(const AppSettingsChanges &changes) const
{
    AppSettings copy = *this;
    apply(copy.m_serverUrl, changes.serverUrl);
    apply(copy.m_accessToken, changes.accessToken);
    apply(copy.m_selectedProjectId, changes.selectedProjectId);
    apply(copy.m_selectedBoardId, changes.selectedBoardId);
    apply(copy.m_selectedListId, changes.selectedListId);
    copy.m_preferences = withChanges(copy.m_preferences, changes.preferences);
    return copy;
}
