#pragma once

#include <QString>

#include <optional>
#include <tuple>

// The user's choices that survive a sign-out: the one declaration of them.
// Settings, state, storage and the notifier's setters all go through
// preferenceFields, so a new preference is added here and nowhere else.
struct Preferences
{
    QString theme = QStringLiteral("auto");
    QString locale = QStringLiteral("auto");
    bool minimizeToTray = true;
    bool startMinimized = false;
    bool openAtLogin = false;
    bool autoUpdate = true;
    QString hotkey = QStringLiteral("Ctrl+Shift+P");

    bool operator==(const Preferences &other) const = default;
};

// Each preference as an accessor of a record that holds them in
// `preferences()` (the settings and the state).
template<typename Record>
class PreferenceAccessors
{
public:
    const QString &theme() const { return all().theme; }
    const QString &locale() const { return all().locale; }
    bool minimizeToTray() const { return all().minimizeToTray; }
    bool startMinimized() const { return all().startMinimized; }
    bool openAtLogin() const { return all().openAtLogin; }
    bool autoUpdate() const { return all().autoUpdate; }
    const QString &hotkey() const { return all().hotkey; }

    bool operator==(const PreferenceAccessors &) const = default;

private:
    const Preferences &all() const { return static_cast<const Record &>(*this).preferences(); }
};

// Named values for changing some preferences; a value left out keeps the old
// one. (Every member has an initializer so that GCC 12 does not warn about
// the members a designated initializer leaves out.)
struct PreferenceChanges
{
    std::optional<QString> theme = {};
    std::optional<QString> locale = {};
    std::optional<bool> minimizeToTray = {};
    std::optional<bool> startMinimized = {};
    std::optional<bool> openAtLogin = {};
    std::optional<bool> autoUpdate = {};
    std::optional<QString> hotkey = {};
};

// One preference: its key in the stored settings, its value and its change.
template<typename T>
struct PreferenceField
{
    using Type = T;
    const char *key;
    T Preferences::*value;
    std::optional<T> PreferenceChanges::*change;
};

// Every preference, in the order of the stored settings.
inline constexpr std::tuple preferenceFields{
    PreferenceField<QString>{"theme", &Preferences::theme, &PreferenceChanges::theme},
    PreferenceField<QString>{"locale", &Preferences::locale, &PreferenceChanges::locale},
    PreferenceField<bool>{"minimizeToTray", &Preferences::minimizeToTray, &PreferenceChanges::minimizeToTray},
    PreferenceField<bool>{"startMinimized", &Preferences::startMinimized, &PreferenceChanges::startMinimized},
    PreferenceField<bool>{"openAtLogin", &Preferences::openAtLogin, &PreferenceChanges::openAtLogin},
    PreferenceField<bool>{"autoUpdate", &Preferences::autoUpdate, &PreferenceChanges::autoUpdate},
    PreferenceField<QString>{"hotkey", &Preferences::hotkey, &PreferenceChanges::hotkey},
};

// Calls `visit` with each field of preferenceFields, in order.
template<typename Visit>
constexpr void forEachPreference(Visit &&visit)
{
    std::apply([&](const auto &...field) { (visit(field), ...); }, preferenceFields);
}

// `preferences` with every given change applied.
inline Preferences withChanges(Preferences preferences, const PreferenceChanges &changes)
{
    forEachPreference([&](const auto &field) {
        if (const auto &given = changes.*field.change)
            preferences.*field.value = *given;
    });
    return preferences;
}

// Every value of `preferences` as a change, to carry them over whole.
inline PreferenceChanges allOf(const Preferences &preferences)
{
    PreferenceChanges changes;
    forEachPreference([&](const auto &field) { changes.*field.change = preferences.*field.value; });
    return changes;
}
