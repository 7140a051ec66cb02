#pragma once

#include "build_config.h"
#include "core/services/package_info.h"
#include "core/services/update_state.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class HttpClient;
struct HttpReply;
class UrlLauncher;

// Asks our update server whether a newer release exists, keeps the answer in
// an UpdateState and opens the download page on request.
//
// After initialize() it checks once shortly after start and then every four
// hours; the settings screen runs checkForUpdates() on demand. Every new state
// is published through stateChanged(), always delivered from the event loop
// (never from inside the call that made the change), in the order the states
// were made.
class UpdateService : public QObject
{
    Q_OBJECT

public:
    struct Options {
        // The program asks <updateServerUrl>/api/latest.
        QString updateServerUrl = QString::fromUtf8(BuildConfig::updateServerUrl);
        // Opened by openDownloadPage(); only an https address is ever opened.
        QString downloadPageUrl = QString::fromUtf8(BuildConfig::downloadPageUrl);
        std::chrono::milliseconds firstCheckDelay = std::chrono::seconds(5);
        std::chrono::milliseconds checkInterval = std::chrono::hours(4);
        // Name and version of the running program; may throw.
        std::function<PackageInfo()> packageInfo = &PackageInfo::current;
        // Opens the download page; null opens nothing.
        std::shared_ptr<UrlLauncher> urlLauncher = {};
    };

    explicit UpdateService(QObject *parent = nullptr);
    explicit UpdateService(Options options, QObject *parent = nullptr);
    ~UpdateService() override;

    // Reads the program's version and starts the automatic checks: one after
    // the first-check delay, then one per check interval. Only the first call
    // does anything.
    QCoro::Task<> initialize();
    // One check; completes when the new state is set. Never fails: a failure
    // becomes the error status. Returns at once while another check runs.
    QCoro::Task<> checkForUpdates();
    // The running program's name and version.
    QCoro::Task<PackageInfo> getPackageInfo();
    // Opens the download page in the browser; skipped when it is not an https
    // address or the launcher refuses it.
    QCoro::Task<> openDownloadPage();
    // What opens the download page from now on (the program's browser).
    void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher) { m_urlLauncher = std::move(launcher); }

    // (Re)starts the periodic check; the first tick comes one interval from now.
    void setAutoCheckInterval();
    // Stops the periodic check. A first check already scheduled still runs.
    void stopAutoCheck();
    bool isAutoCheckActive() const;

    // Stops every automatic check and closes the stream: no stateChanged()
    // is emitted afterwards.
    void dispose();

    const UpdateState &state() const { return m_state; }

Q_SIGNALS:
    void stateChanged(const UpdateState &state);

private:
    friend class TestUpdateService;

    static QString _parseVersion(const QString &version);
    static bool _isNewerVersion(const QString &latest, const QString &current);

    UpdateState _stateFromReply(const HttpReply &reply) const;
    UpdateState _failedState(const QString &description) const;
    void _publish(const UpdateState &state);
    void _startCheck();

    Options m_options;
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<UrlLauncher> m_urlLauncher;
    UpdateState m_state;
    QTimer m_firstCheckTimer;
    QTimer m_periodicTimer;
    bool m_isInitialized = false;
    bool m_disposed = false;
};

// The program's one update service, created on first use.
UpdateService &updateService();
