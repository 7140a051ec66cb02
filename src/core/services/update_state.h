#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

// The phase of the latest update check.
enum class UpdateStatus {
    idle,         // no check yet
    checking,     // a request is under way
    available,    // the server's release is newer than the running program
    notAvailable, // it is not newer
    error,        // the check failed
};

// The latest release as the update server announces it.
struct UpdateInfo
{
    QString version;     // without a leading "v"
    QString downloadUrl; // always our own download page, never taken from the server

    bool operator==(const UpdateInfo &other) const = default;
};

// Named values for UpdateState::copyWith; a value left out keeps the old one,
// and the error is emptied only through clearError:
//   state.copyWith({.status = UpdateStatus::checking, .clearError = true})
struct UpdateStateChanges
{
    std::optional<UpdateStatus> status = {};
    std::optional<QString> currentVersion = {};
    std::optional<UpdateInfo> updateInfo = {};
    std::optional<QString> error = {};
    bool clearError = false;
};

// What the update service knows. Immutable: a change is a new record made by
// copyWith.
class UpdateState
{
public:
    UpdateState() = default;

    UpdateState copyWith(const UpdateStateChanges &changes) const;

    UpdateStatus status() const { return m_status; }
    // The running program's version; "" until it was looked up.
    const QString &currentVersion() const { return m_currentVersion; }
    // The release found by the latest successful check.
    const std::optional<UpdateInfo> &updateInfo() const { return m_updateInfo; }
    // The description of the latest failure.
    const std::optional<QString> &error() const { return m_error; }

    bool operator==(const UpdateState &other) const = default;

private:
    UpdateStatus m_status = UpdateStatus::idle;
    QString m_currentVersion;
    std::optional<UpdateInfo> m_updateInfo;
    std::optional<QString> m_error;
};

Q_DECLARE_METATYPE(UpdateState)
