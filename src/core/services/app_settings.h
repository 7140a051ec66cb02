#pragma once

#include "core/services/last_target.h"
#include "core/services/preferences.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

// A stored settings entry that cannot be read: not JSON, or not a JSON object.
class SettingsDecodeError : public std::runtime_error
{
public:
    explicit SettingsDecodeError(const QString &message);
};

// Named values for building or changing AppSettings; a value left out (or
// given as std::nullopt) keeps the default or the old value:
//   settings.copyWith({.preferences = {.theme = QStringLiteral("dark")}})
// (Every member has an initializer so that GCC 12 does not warn about the
// members a designated initializer leaves out.)
struct AppSettingsChanges
{
    std::optional<QString> serverUrl = {};
    std::optional<QString> accessToken = {};
    std::optional<QString> selectedProjectId = {};
    std::optional<QString> selectedBoardId = {};
    std::optional<QString> selectedListId = {};
    PreferenceChanges preferences = {};
    std::optional<LastTarget> lastTarget = {};
};

// Everything that survives a restart. Immutable: a change is a new record
// made by copyWith. The ids use "" for "none chosen"; a field that holds a
// value can never become absent again through copyWith.
class AppSettings : public PreferenceAccessors<AppSettings>
{
public:
    AppSettings() = default;
    explicit AppSettings(const AppSettingsChanges &values);

    // Reads a stored object leniently: missing or null members take their
    // defaults, numbers their text form. A member of the wrong kind (a flag
    // that is not true or false, a server address that is not a string, an
    // array or object where a text belongs) counts as missing.
    static AppSettings fromJson(const QJsonObject &json);

    // The compact JSON text of the thirteen members in their fixed order, absent
    // fields as null. "accessToken" is always null: the token belongs in the
    // credential store and never goes into this text. (A text, not a
    // QJsonObject, because QJsonObject would sort the members.)
    QByteArray toJson() const;

    AppSettings copyWith(const AppSettingsChanges &changes) const;

    const std::optional<QString> &serverUrl() const { return m_serverUrl; }
    const std::optional<QString> &accessToken() const { return m_accessToken; }
    const std::optional<QString> &selectedProjectId() const { return m_selectedProjectId; }
    const std::optional<QString> &selectedBoardId() const { return m_selectedBoardId; }
    const std::optional<QString> &selectedListId() const { return m_selectedListId; }
    const Preferences &preferences() const { return m_preferences; }
    // Where the last capture could go, for a start without the server.
    const std::optional<LastTarget> &lastTarget() const { return m_lastTarget; }

    bool operator==(const AppSettings &other) const = default;

private:
    std::optional<QString> m_serverUrl;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_selectedProjectId;
    std::optional<QString> m_selectedBoardId;
    std::optional<QString> m_selectedListId;
    Preferences m_preferences;
    std::optional<LastTarget> m_lastTarget;
};
