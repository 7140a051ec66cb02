#pragma once

#include "core/services/app_settings.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <coroutine>
#include <deque>
#include <optional>
#include <stdexcept>

// The settings entry could not be written (or an unreadable entry could not be
// backed up before being replaced).
class SettingsWriteError : public std::runtime_error
{
public:
    explicit SettingsWriteError(const QString &message);
};

// Keeps AppSettings across restarts: the record as compact JSON text under
// the key "korvel_settings" of the user's QSettings, the access token apart
// in the system's credential store (never in the clear).
//
// Operations run one after another in the order they were called, so an
// update that overlaps another never loses a change.
//
// When no credential store answers (none running, locked, refused), the token
// is kept in memory for this run only and the rest is still written;
// credentialStoreAvailable() turns false so the user can be told that the
// sign-in will not be remembered.
class StorageService : public QObject
{
    Q_OBJECT

public:
    explicit StorageService(QObject *parent = nullptr);
    // Keeps the token under another credential entry than the program's own
    // (tests use this so that they never touch a real sign-in).
    explicit StorageService(const QString &credentialService, QObject *parent = nullptr);

    // How long one request to the credential store may take before this run
    // goes on without it, as when there is none (default 5 s).
    static std::chrono::milliseconds credentialStorePatience();
    static void setCredentialStorePatience(std::chrono::milliseconds patience);

    // The stored record, or all defaults when nothing was stored yet. Throws
    // SettingsDecodeError when the entry cannot be read.
    QCoro::Task<AppSettings> getSettings();
    // Replaces the stored record; an absent token removes the stored one.
    QCoro::Task<> saveSettings(AppSettings settings);
    // Changes only the given fields. An unreadable entry is backed up beside
    // the settings file and replaced, starting from the defaults.
    //
    // Inside a coroutine, name the changes before awaiting: GCC 12 destroys a
    // braced temporary within a co_await expression twice, so
    //   const AppSettingsChanges changes{.selectedListId = listId};
    //   co_await storageService().updateSettings(changes);
    // and never co_await storageService().updateSettings({.selectedListId = listId}).
    QCoro::Task<> updateSettings(AppSettingsChanges changes);
    // Forgets the sign-in (token, selections); the server address stays for
    // the next sign-in, and the preferences stay.
    QCoro::Task<> clearAuth();
    // Forgets only the token; the server address and selections stay, ready
    // for the next sign-in to the same server.
    QCoro::Task<> forgetAccessToken();

    // False since the last attempt to reach the credential store failed.
    bool credentialStoreAvailable() const { return m_credentialStoreAvailable; }
    // The credential store's own words for the last failure, for details.
    QString credentialStoreError() const { return m_credentialStoreError; }

    // Where the settings live (a file path, or the registry path on Windows).
    QString settingsLocation() const;
    // Where settings that could not be read were kept (moved aside when the
    // file could not be read at all, copied when its entry was damaged);
    // empty when none was found in this run.
    QString setAsidePath() const { return m_setAsidePath; }

Q_SIGNALS:
    void credentialStoreAvailableChanged(bool available);
    void settingsSetAside(const QString &path);

private:
    class Turn;
    struct TurnAwaiter;
    struct StoredSettings;

    TurnAwaiter _waitForTurn();
    void _passTurn();

    AppSettings _readEntryOrDefaults() const;
    std::optional<AppSettings> _readEntry() const;
    QCoro::Task<StoredSettings> _withStoredToken(AppSettings stored);
    QCoro::Task<StoredSettings> _readForUpdate();
    QCoro::Task<> _write(AppSettings settings, bool updateCredentialStore);
    QCoro::Task<> _storeToken(std::optional<QString> token);
    void _backUpBrokenEntry();
    void _moveAsideUnreadableFile();
    void _noteSetAside(const QString &path);
    void _writeEntry(const QByteArray &text) const;
    void _setCredentialStoreAvailable(bool available, const QString &error = {});

    QString m_credentialService;
    // The token of this run when the credential store could not keep it, or
    // the settings naming its server could not be written.
    std::optional<QString> m_sessionToken;
    // A removal from the credential store failed: what it still holds is stale.
    bool m_tokenRemovalPending = false;
    bool m_credentialStoreAvailable = true;
    QString m_setAsidePath;
    // The broken entry already backed up, so that it is kept once.
    QByteArray m_backedUpEntry;
    bool m_entryBackedUp = false;
    QString m_credentialStoreError;

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

// The program's one settings store, created on first use.
StorageService &storageService();
