#include "core/services/update_service.h"

#include "core/services/url_launcher.h"

#include "core/models/json_reader.h"
#include "core/services/http_client.h"
#include "core/services/http_error.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <exception>

namespace {

const QString failurePrefix = QStringLiteral("Failed to check for updates: ");

// The address of the release document; slashes at the end of the server
// address are dropped so that the path never doubles them.
QString latestReleaseUrl(QString serverUrl)
{
    while (serverUrl.endsWith(QLatin1Char('/')))
        serverUrl.chop(1);
    return serverUrl + QStringLiteral("/api/latest");
}

std::shared_ptr<HttpClient> makeClient()
{
    HttpClient::Options options;
    options.headers = {{"Accept", "application/json"}};
    // Nothing secret goes with this request, so the update server may move
    // to another host, as long as it stays on https.
    options.redirectPolicy = QNetworkRequest::NoLessSafeRedirectPolicy;
    // The release document is a few hundred bytes; a server too slow to send
    // it within this time would only keep the check (and its "Checking"
    // state) hanging. (A shorter default deadline, as in tests, applies instead.)
    options.deadline = std::min<std::chrono::milliseconds>(options.deadline, std::chrono::seconds(30));
    return HttpClient::create(std::move(options));
}

// A part of a version that is not a plain run of digits counts as 0.
qint64 versionPart(const QString &part)
{
    if (part.isEmpty())
        return 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 value = part.toLongLong(&ok);
    return ok ? value : 0;
}

// The first three numbers of a dotted version, missing ones as 0; any further
// parts never decide which release is newer.
std::array<qint64, 3> versionNumbers(const QString &version)
{
    std::array<qint64, 3> numbers{0, 0, 0};
    const QStringList parts = version.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qsizetype(numbers.size()) && i < parts.size(); ++i)
        numbers[size_t(i)] = versionPart(parts.at(i));
    return numbers;
}

} // namespace

UpdateService::UpdateService(QObject *parent)
    : UpdateService(Options{}, parent)
{
}

UpdateService::UpdateService(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_client(makeClient())
    , m_urlLauncher(m_options.urlLauncher)
{
    qRegisterMetaType<UpdateState>();
    m_firstCheckTimer.setSingleShot(true);
    m_firstCheckTimer.setInterval(m_options.firstCheckDelay);
    connect(&m_firstCheckTimer, &QTimer::timeout, this, &UpdateService::_startCheck);
    m_periodicTimer.setInterval(m_options.checkInterval);
    connect(&m_periodicTimer, &QTimer::timeout, this, &UpdateService::_startCheck);
}

UpdateService::~UpdateService() = default;

QCoro::Task<> UpdateService::initialize()
{
    if (m_isInitialized)
        co_return;
    m_isInitialized = true;
    // Should the lookup fail, the version stays empty and every check looks
    // it up again (and reports the failure), so the automatic checks still start.
    try {
        _publish(m_state.copyWith({.currentVersion = m_options.packageInfo().version}));
    } catch (...) {
    }
    if (m_disposed)
        co_return;
    m_firstCheckTimer.start();
    setAutoCheckInterval();
}

QCoro::Task<> UpdateService::checkForUpdates()
{
    if (m_state.status() == UpdateStatus::checking)
        co_return;
    _publish(m_state.copyWith({.status = UpdateStatus::checking, .clearError = true}));

    const QPointer<UpdateService> self(this);
    UpdateState outcome;
    try {
        if (m_state.currentVersion().isEmpty())
            m_state = m_state.copyWith({.currentVersion = m_options.packageInfo().version});
        const HttpReply reply = co_await m_client->get(latestReleaseUrl(m_options.updateServerUrl));
        if (!self)
            co_return;
        outcome = _stateFromReply(reply);
    } catch (const HttpError &error) {
        if (!self)
            co_return;
        outcome = _failedState(error.statusCode() ? QString::number(*error.statusCode())
                                                  : error.message());
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        outcome = _failedState(QString::fromUtf8(error.what()));
    } catch (...) {
        if (!self)
            co_return;
        outcome = _failedState(QStringLiteral("Unknown error"));
    }
    _publish(outcome);
}

QCoro::Task<PackageInfo> UpdateService::getPackageInfo()
{
    co_return m_options.packageInfo();
}

QCoro::Task<> UpdateService::openDownloadPage()
{
    const QString address = m_state.updateInfo() ? m_state.updateInfo()->downloadUrl
                                                 : m_options.downloadPageUrl;
    // Only ever our own page over https: never a plain-http or local address.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        co_return;
    if (m_urlLauncher && m_urlLauncher->canOpen(url))
        m_urlLauncher->open(url);
}

void UpdateService::setAutoCheckInterval()
{
    if (m_disposed)
        return;
    m_periodicTimer.start();
}

void UpdateService::stopAutoCheck()
{
    m_periodicTimer.stop();
}

bool UpdateService::isAutoCheckActive() const
{
    return m_periodicTimer.isActive();
}

void UpdateService::dispose()
{
    m_disposed = true;
    m_firstCheckTimer.stop();
    m_periodicTimer.stop();
}

QString UpdateService::_parseVersion(const QString &version)
{
    return version.startsWith(QLatin1Char('v')) ? version.mid(1) : version;
}

bool UpdateService::_isNewerVersion(const QString &latest, const QString &current)
{
    return versionNumbers(latest) > versionNumbers(current);
}

UpdateState UpdateService::_stateFromReply(const HttpReply &reply) const
{
    if (reply.statusCode != 200)
        return _failedState(QString::number(reply.statusCode));
    if (!reply.body.isObject())
        return _failedState(QStringLiteral("Invalid answer from the update server (expected a JSON object)"));

    const QString latest = _parseVersion(JsonReader::textForm(reply.body.toObject().value(QLatin1String("version"))));
    const QString current = _parseVersion(m_state.currentVersion());
    const bool newer = _isNewerVersion(latest, current);
    return m_state.copyWith({
        .status = newer ? UpdateStatus::available : UpdateStatus::notAvailable,
        .updateInfo = UpdateInfo{latest, m_options.downloadPageUrl},
        .clearError = true,
    });
}

UpdateState UpdateService::_failedState(const QString &description) const
{
    return m_state.copyWith({.status = UpdateStatus::error, .error = failurePrefix + description});
}

void UpdateService::_publish(const UpdateState &state)
{
    m_state = state;
    if (m_disposed)
        return;
    // Queued, so that listeners never run inside the call that changed the state.
    QMetaObject::invokeMethod(this, [this, state] {
        if (!m_disposed)
            Q_EMIT stateChanged(state);
    }, Qt::QueuedConnection);
}

void UpdateService::_startCheck()
{
    // Not awaited; checkForUpdates() catches its own failures.
    checkForUpdates();
}

UpdateService &updateService()
{
    static UpdateService instance;
    return instance;
}
