#include "core/services/storage_service.h"

#include "build_config.h"
#include "core/models/json_reader.h"
#include "core/services/signal_wait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <qt6keychain/keychain.h>

#include <memory>
#include <stdexcept>

SettingsWriteError::SettingsWriteError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

const QString entryKey = QStringLiteral("korvel_settings");
const QString tokenKey = QStringLiteral("accessToken");

std::chrono::milliseconds g_credentialStorePatience{5000};

// The token's entry in the credential store. Windows names a credential by
// its key alone, in one list shared by every program, so there the key
// carries the program's id (elsewhere the entry's service does).
QString credentialKey([[maybe_unused]] const QString &service)
{
#ifdef Q_OS_WIN
    return service + u'/' + tokenKey;
#else
    return tokenKey;
#endif
}

// ~/.config/korvel-notes/settings.conf on Linux, HKCU\Software\korvel-notes\settings on Windows.

std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(BuildConfig::executableName),
                                       QStringLiteral("settings"));
}

// The entry as written. A hand-edited INI value with bare commas comes back
// as a list; joined again it is the text that was there.
QString entryText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

AppSettings decodeEntry(const QString &text)
{
    const std::optional<QJsonValue> json = JsonReader::parse(text.toUtf8());
    if (!json)
        throw SettingsDecodeError(QStringLiteral("Invalid settings: the stored text is not JSON"));
    if (!json->isObject()) {
        throw SettingsDecodeError(QStringLiteral("Invalid settings: the stored JSON is %1, expected an object")
                                      .arg(JsonReader::typeName(*json)));
    }
    return AppSettings::fromJson(json->toObject());
}

AppSettings withToken(const AppSettings &settings, const std::optional<QString> &token)
{
    return AppSettings({
        .serverUrl = settings.serverUrl(),
        .accessToken = token,
        .selectedProjectId = settings.selectedProjectId(),
        .selectedBoardId = settings.selectedBoardId(),
        .selectedListId = settings.selectedListId(),
        .preferences = allOf(settings.preferences()),
        .lastTarget = settings.lastTarget(),
    });
}

struct KeychainReply
{
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;

    bool ok() const { return error == QKeychain::NoError; }
    bool notFound() const { return error == QKeychain::EntryNotFound; }
};

// The service went away while one of its operations waited on the credential
// store: the operation ends here instead of going on in a freed object.
struct StorageClosed : std::runtime_error
{
    StorageClosed() : std::runtime_error("The settings store was closed") {}
};

// Runs one credential-store job for `owner` without blocking the event loop.
QCoro::Task<KeychainReply> runJob(QKeychain::Job *job, const QObject *owner)
{
    const QPointer<const QObject> alive(owner);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(credentialKey(job->service()));
    SignalWait finished(job, &QKeychain::Job::finished, g_credentialStorePatience);
    job->start();
    const bool answered = co_await std::move(finished);
    if (!alive) {
        if (answered)
            job->deleteLater();
        else
            QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        throw StorageClosed();
    }
    if (!answered) {
        // A store that waits for a password prompt or hangs: this run goes
        // on without it. The job cannot be stopped; it goes when it ends.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return KeychainReply{QKeychain::OtherError,
                                QStringLiteral("The credential store did not answer in time"), {}};
    }

    KeychainReply reply{job->error(), job->errorString(), {}};
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
        reply.text = read->textData();
    job->deleteLater();
    co_return reply;
}

} // namespace

// One operation's turn: while it is held, every other operation waits.
class StorageService::Turn
{
public:
    explicit Turn(StorageService *owner) : m_owner(owner) {}
    Turn(Turn &&other) noexcept : m_owner(std::exchange(other.m_owner, QPointer<StorageService>())) {}
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;
    Turn &operator=(Turn &&) = delete;
    ~Turn()
    {
        if (m_owner)
            m_owner->_passTurn();
    }

private:
    // Not kept alive by the turn: an operation cut short by the service's
    // end has no one to pass the turn to.
    QPointer<StorageService> m_owner;
};

struct StorageService::TurnAwaiter
{
    StorageService *owner;

    bool await_ready() const noexcept
    {
        if (owner->m_busy)
            return false;
        owner->m_busy = true;
        return true;
    }
    void await_suspend(std::coroutine_handle<> waiting) { owner->m_waiting.push_back(waiting); }
    Turn await_resume() const noexcept { return Turn(owner); }
};

// The record as read, and whether its token is known: when the credential
// store could not be asked, an absent token means "unknown", not "none".
struct StorageService::StoredSettings
{
    AppSettings settings;
    bool tokenKnown = true;
};

StorageService::StorageService(QObject *parent)
    : StorageService(QString::fromLatin1(BuildConfig::appId), parent)
{
}

StorageService::StorageService(const QString &credentialService, QObject *parent)
    : QObject(parent)
    , m_credentialService(credentialService)
{
}

QString StorageService::settingsLocation() const
{
    return openStore()->fileName();
}

QCoro::Task<AppSettings> StorageService::getSettings()
{
    const Turn turn = co_await _waitForTurn();
    _moveAsideUnreadableFile();
    std::optional<AppSettings> stored;
    try {
        stored = _readEntry();
    } catch (const SettingsDecodeError &) {
        // Kept for the user now, not only at the next write: they are told where.
        try {
            _backUpBrokenEntry();
        } catch (const SettingsWriteError &) {
        }
        throw;
    }
    if (!stored)
        co_return withToken(AppSettings(), m_sessionToken);
    co_return (co_await _withStoredToken(*stored)).settings;
}

QCoro::Task<> StorageService::saveSettings(AppSettings settings)
{
    const Turn turn = co_await _waitForTurn();
    co_await _write(std::move(settings), true);
}

QCoro::Task<> StorageService::updateSettings(AppSettingsChanges changes)
{
    const Turn turn = co_await _waitForTurn();
    const StoredSettings current = co_await _readForUpdate();
    const AppSettings next = current.settings.copyWith(changes);
    // Never remove a token that could not be read: the store may just be locked.
    co_await _write(next, current.tokenKnown || next.accessToken().has_value());
}

QCoro::Task<> StorageService::clearAuth()
{
    const Turn turn = co_await _waitForTurn();
    const AppSettings current = _readEntryOrDefaults();
    // A named record: GCC 12 destroys a braced temporary inside a co_await
    // expression twice.
    AppSettings addressAndPreferences({.serverUrl = current.serverUrl(), .preferences = allOf(current.preferences())});
    co_await _write(std::move(addressAndPreferences), true);
}

QCoro::Task<> StorageService::forgetAccessToken()
{
    const Turn turn = co_await _waitForTurn();
    // A named record: see clearAuth().
    AppSettings withoutToken = withToken(_readEntryOrDefaults(), std::nullopt);
    co_await _write(std::move(withoutToken), true);
}

StorageService::TurnAwaiter StorageService::_waitForTurn()
{
    return TurnAwaiter{this};
}

void StorageService::_passTurn()
{
    if (m_waiting.empty()) {
        m_busy = false;
        return;
    }
    // The next operation gets the turn directly (m_busy stays set); it resumes
    // from the event loop, not from inside the one that just ended.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    QMetaObject::invokeMethod(this, [next] { next.resume(); }, Qt::QueuedConnection);
}

AppSettings StorageService::_readEntryOrDefaults() const
{
    try {
        return _readEntry().value_or(AppSettings());
    } catch (const SettingsDecodeError &) {
        // Replaced (after a backup) by the defaults when written.
        return AppSettings();
    }
}

std::optional<AppSettings> StorageService::_readEntry() const
{
    const QVariant value = openStore()->value(entryKey);
    if (!value.isValid())
        return std::nullopt;
    return decodeEntry(entryText(value));
}

QCoro::Task<StorageService::StoredSettings> StorageService::_withStoredToken(AppSettings stored)
{
    // A token kept in memory is newer than anything stored.
    if (m_sessionToken)
        co_return StoredSettings{withToken(stored, m_sessionToken)};
    // Whatever the credential store still holds was meant to be removed.
    if (m_tokenRemovalPending)
        co_return StoredSettings{stored};

    const KeychainReply reply = co_await runJob(new QKeychain::ReadPasswordJob(m_credentialService), this);
    if (reply.ok()) {
        _setCredentialStoreAvailable(true);
        co_return StoredSettings{withToken(stored, reply.text)};
    }
    // Otherwise a token in the JSON text (from an earlier form of the
    // settings) is used; the next write moves it out of the text.
    if (reply.notFound())
        co_return StoredSettings{stored};
    _setCredentialStoreAvailable(false, reply.errorString);
    co_return StoredSettings{stored, false};
}

QCoro::Task<StorageService::StoredSettings> StorageService::_readForUpdate()
{
    std::optional<AppSettings> stored;
    try {
        stored = _readEntry();
    } catch (const SettingsDecodeError &) {
        // Start again from the defaults; _write keeps a backup of the entry.
        // The token was not looked at, so it is left where it is.
        co_return StoredSettings{AppSettings(), false};
    }
    if (!stored)
        co_return StoredSettings{withToken(AppSettings(), m_sessionToken)};
    co_return co_await _withStoredToken(*stored);
}

QCoro::Task<> StorageService::_write(AppSettings settings, bool updateCredentialStore)
{
    try {
        (void)_readEntry();
    } catch (const SettingsDecodeError &) {
        _backUpBrokenEntry();
    }
    if (updateCredentialStore)
        co_await _storeToken(settings.accessToken());
    try {
        _writeEntry(settings.toJson());
    } catch (const SettingsWriteError &) {
        // Without the settings that name its server, the token in the
        // credential store would pass for a stale one and be removed by the
        // next write: it is this run's, kept in memory like one the store
        // could not take.
        if (settings.accessToken())
            m_sessionToken = settings.accessToken();
        throw;
    }
}

QCoro::Task<> StorageService::_storeToken(std::optional<QString> token)
{
    if (token) {
        auto *job = new QKeychain::WritePasswordJob(m_credentialService);
        job->setTextData(*token);
        const KeychainReply reply = co_await runJob(job, this);
        if (reply.ok()) {
            m_sessionToken.reset();
            m_tokenRemovalPending = false;
            _setCredentialStoreAvailable(true);
        } else {
            m_sessionToken = token;
            _setCredentialStoreAvailable(false, reply.errorString);
        }
        co_return;
    }

    m_sessionToken.reset();
    const KeychainReply reply = co_await runJob(new QKeychain::DeletePasswordJob(m_credentialService), this);
    // A removal that "succeeds" proves little (a locked store may find nothing
    // to remove), so it leaves the availability as it is.
    if (reply.ok() || reply.notFound()) {
        m_tokenRemovalPending = false;
    } else {
        // The settings text still forgets the server address, so a stale token
        // is never used; the next write of this run tries the removal again.
        m_tokenRemovalPending = true;
        _setCredentialStoreAvailable(false, reply.errorString);
    }
}

// A settings file that cannot be read at all (no permission, a folder in its
// place) is moved out of the way, so that it is neither taken for no settings
// and written over, nor a reason for every later write to fail.
void StorageService::_moveAsideUnreadableFile()
{
#ifdef Q_OS_UNIX
    const QFileInfo file(openStore()->fileName());
    if (!file.exists() || (file.isFile() && file.isReadable()))
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString aside = file.absoluteFilePath() + QStringLiteral(".unreadable-") + stamp;
    _noteSetAside(QFile::rename(file.absoluteFilePath(), aside) ? aside : file.absoluteFilePath());
#endif
}

void StorageService::_noteSetAside(const QString &path)
{
    m_setAsidePath = path;
    Q_EMIT settingsSetAside(path);
}

void StorageService::_backUpBrokenEntry()
{
    const std::unique_ptr<QSettings> store = openStore();
    const QFileInfo settingsFile(store->fileName());
    // The registry has no folder of its own; the backup then goes to the
    // program's config folder.
    const QString folder = settingsFile.absoluteDir().exists()
        ? settingsFile.absolutePath()
        : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QByteArray text = entryText(store->value(entryKey)).toUtf8();
    if (m_entryBackedUp && text == m_backedUpEntry)
        return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString suffix = attempt == 0 ? QString() : QStringLiteral("-%1").arg(attempt);
        QFile backup(QDir(folder).filePath(
            QStringLiteral("%1.broken-%2%3.json").arg(settingsFile.fileName(), stamp, suffix)));
        // Owner only: an old entry may hold a token in the clear.
        if (!backup.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (backup.exists())
                continue;
            throw SettingsWriteError(QStringLiteral("Could not back up the unreadable settings to %1: %2")
                                         .arg(backup.fileName(), backup.errorString()));
        }
        if (backup.write(text) != text.size() || !backup.flush()) {
            throw SettingsWriteError(QStringLiteral("Could not back up the unreadable settings to %1: %2")
                                         .arg(backup.fileName(), backup.errorString()));
        }
        m_backedUpEntry = text;
        m_entryBackedUp = true;
        _noteSetAside(backup.fileName());
        return;
    }
    throw SettingsWriteError(QStringLiteral("Could not back up the unreadable settings in %1").arg(folder));
}

void StorageService::_writeEntry(const QByteArray &text) const
{
    const std::unique_ptr<QSettings> store = openStore();
    // The settings name the user's server and boards: the folder and the
    // file are the user's alone (the folder first, so that the file is never
    // readable by others, not even before its own mode is set).
    const QFileInfo file(store->fileName());
#ifdef Q_OS_UNIX
    const bool inFile = file.isAbsolute() && QDir().mkpath(file.absolutePath());
#else
    const bool inFile = false; // the registry
#endif
    if (inFile)
        QFile::setPermissions(file.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    store->setValue(entryKey, QString::fromUtf8(text));
    store->sync();
    if (store->status() == QSettings::AccessError)
        throw SettingsWriteError(QStringLiteral("Could not write the settings to %1").arg(store->fileName()));
    if (inFile)
        QFile::setPermissions(file.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void StorageService::_setCredentialStoreAvailable(bool available, const QString &error)
{
    m_credentialStoreError = available ? QString() : error;
    if (available == m_credentialStoreAvailable)
        return;
    m_credentialStoreAvailable = available;
    Q_EMIT credentialStoreAvailableChanged(available);
}

std::chrono::milliseconds StorageService::credentialStorePatience()
{
    return g_credentialStorePatience;
}

void StorageService::setCredentialStorePatience(std::chrono::milliseconds patience)
{
    g_credentialStorePatience = patience;
}

StorageService &storageService()
{
    static StorageService instance;
    return instance;
}
