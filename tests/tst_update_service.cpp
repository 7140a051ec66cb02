/*
 * Tests UpdateService, which asks an update server for the latest release, compares it with the
 * running program's version and publishes its progress as a series of UpdateState values. A local
 * TestServer answers the GET on the latest path, can inject errors, delays, dropped connections
 * and redirects, and records every request so cases can count them. A RecordingLauncher captures
 * which page the service asks to open. initTestCase starts the shared server once, and init resets
 * its requests, injections and latest version and hands each case a fresh launcher, so no case
 * depends on the one before it.
 */
#include "platform/desktop_url_launcher.h"
#include "core/services/http_client.h"
#include "core/services/update_service.h"
#include "core/services/url_launcher.h"

#include "support/run_task.h"
#include "support/test_env.h"
#include "support/test_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using TestSupport::InjectedReply;
using TestSupport::runTask;
using TestSupport::TestServer;
using namespace std::chrono_literals;

// Registering both types with QVariant lets them be used as QTest data columns and read back out
// of QSignalSpy argument lists.
Q_DECLARE_METATYPE(UpdateStatus)
Q_DECLARE_METATYPE(TestSupport::InjectedReply)

namespace {

// The service's own download page; checkComparesWithServer expects this address even when the
// server's answer names another one.
const QString downloadPage = QStringLiteral("https://korvel.io/notes/download");
// Path every update check requests on the test server; latestRequestCount counts GETs sent to it.
const QString latestPath = QStringLiteral("/api/latest");

// Records what would have been opened. A test must never start the user's
// real browser, so this stands in for the desktop launcher here.
class RecordingLauncher : public UrlLauncher
{
public:
    // Records every URL it is asked about, even when the answer is no, and answers with willOpen
    // so a case can make the launcher refuse; asked is mutable only because this method is const.
    bool canOpen(const QUrl &url) const override
    {
        asked.append(url);
        return willOpen;
    }
    // Always reports success, so whether the service got this far shows only in opened.
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    bool willOpen = true;
    mutable QList<QUrl> asked;
    QList<QUrl> opened;
};

// The version string is passed through unchanged, so a "v1.5.2" given here reaches the service
// with its prefix.
PackageInfo runningProgram(const QString &version)
{
    return {QStringLiteral("KORVEL Notes"), version};
}

// Reads argument 0 of each recorded stateChanged emission as an UpdateState, keeping the order in
// which they arrived.
QList<UpdateStatus> statusesOf(const QSignalSpy &spy)
{
    QList<UpdateStatus> statuses;
    for (const QList<QVariant> &arguments : spy)
        statuses.append(arguments.at(0).value<UpdateState>().status());
    return statuses;
}

} // namespace

// Each private slot is one case; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestUpdateService : public QObject
{
    Q_OBJECT

private:
    // Shared by most cases and started once; cases that must not see stray requests start their
    // own servers.
    TestServer m_server;
    // Handed to each service through options.urlLauncher, so a case can inspect afterwards what
    // the service asked for and opened.
    std::shared_ptr<RecordingLauncher> m_launcher;

    // A service asking the test server, with timings short enough for a test
    // and the running program at `version`.
    std::unique_ptr<UpdateService> makeService(const QString &version = QStringLiteral("1.5.2"),
                                               std::chrono::milliseconds firstCheckDelay = 5s,
                                               std::chrono::milliseconds checkInterval = 4h)
    {
        UpdateService::Options options;
        options.updateServerUrl = m_server.url().toString();
        options.downloadPageUrl = downloadPage;
        options.firstCheckDelay = firstCheckDelay;
        options.checkInterval = checkInterval;
        // The version is captured by value, so the callback still works after makeService returns.
        options.packageInfo = [version] { return runningProgram(version); };
        options.urlLauncher = m_launcher;
        return std::make_unique<UpdateService>(options);
    }

    // Counts only GETs recorded since the last clearRequests, that is, update checks that actually
    // reached the server.
    int latestRequestCount() const { return int(m_server.requests("GET", latestPath).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolateUserFolders();
        // A failed QVERIFY here aborts the whole run, since no case can work without the server.
        QVERIFY(m_server.start());
    }

    void init()
    {
        // The default latest version 1.5.2 equals makeService's default running version, so a case
        // that sets nothing up gets notAvailable.
        m_server.clearRequests();
        m_server.clearInjections();
        m_server.setLatestVersion(QStringLiteral("1.5.2"));
        m_launcher = std::make_shared<RecordingLauncher>();
    }

    // --- version rules ---

    void parseVersion_data()
    {
        // The rows show that only one lowercase 'v' in the first position is removed; everything
        // else comes back as given, and "v" alone becomes empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading v") << "v1.3.0" << "1.3.0";
        QTest::newRow("plain") << "1.3.0" << "1.3.0";
        QTest::newRow("capital V stays") << "V1.3.0" << "V1.3.0";
        QTest::newRow("only one v") << "vv2" << "v2";
        QTest::newRow("v alone") << "v" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("v not first") << " v1.0" << " v1.0";
    }

    void parseVersion()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(UpdateService::_parseVersion(text), expected);
    }

    void isNewerVersion_data()
    {
        // The rows fix the comparison. The first three dot-separated parts are compared as
        // numbers. A missing part, or one that is not plain digits, counts as 0, and a fourth part
        // is ignored. For example, "1.2.4-beta" becomes 1.2.0, which is not newer than 1.2.3,
        // while "2.0.0-beta" becomes 2.0.0, which is newer than 1.9.9. "V1.3.0" becomes 0.3.0. A
        // value that does not fit in 64 bits is 0, while 4294967296 against 4294967295 still
        // compares correctly.
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        // 10 is greater than 9 here, although "10" sorts before "9" as text.
        QTest::newRow("numeric, not textual") << "1.2.10" << "1.2.9" << true;
        QTest::newRow("minor") << "1.3.0" << "1.2.9" << true;
        QTest::newRow("major") << "2.0.0" << "1.99.99" << true;
        QTest::newRow("older") << "1.2.8" << "1.2.9" << false;
        QTest::newRow("older major, newer minor") << "1.9.0" << "2.0.0" << false;
        QTest::newRow("equal") << "1.5.2" << "1.5.2" << false;
        QTest::newRow("missing part is 0") << "1.2" << "1.2.0" << false;
        QTest::newRow("missing part, newer") << "1.3" << "1.2.9" << true;
        QTest::newRow("single number") << "2" << "1.9.9" << true;
        QTest::newRow("fourth part ignored") << "1.2.3.1" << "1.2.3" << false;
        QTest::newRow("fourth part ignored, other side") << "1.2.3" << "1.2.3.9" << false;
        QTest::newRow("capital V counts as 0") << "V1.3.0" << "1.2.0" << false;
        QTest::newRow("pre-release part is 0") << "1.2.4-beta" << "1.2.3" << false;
        QTest::newRow("pre-release of a major") << "2.0.0-beta" << "1.9.9" << true;
        QTest::newRow("empty latest") << "" << "1.0.0" << false;
        // An empty current version counts as 0.0.0, so 0.0.1 is newer but 0.0.0 is not.
        QTest::newRow("against empty") << "0.0.1" << "" << true;
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("zero against empty") << "0.0.0" << "" << false;
        QTest::newRow("sign is not plain") << "+2.0.0" << "1.0.0" << false;
        QTest::newRow("space is not plain") << "1. 3.0" << "1.2.0" << false;
        QTest::newRow("beyond 32 bits") << "1.2.4294967296" << "1.2.4294967295" << true;
        QTest::newRow("beyond 64 bits is 0") << "99999999999999999999.0.0" << "1.0.0" << false;
    }

    void isNewerVersion()
    {
        QFETCH(QString, latest);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(UpdateService::_isNewerVersion(latest, current), newer);
    }

    // --- one check against the server ---

    void checkComparesWithServer_data()
    {
        // version is a QJsonValue so rows can send a string, a number, null or no field at all;
        // infoVersion is what the state records, with a leading v stripped, the number 2 as "2"
        // (compared as 2.0.0) and an empty string for null or missing.
        QTest::addColumn<QJsonValue>("version");
        QTest::addColumn<QString>("running");
        QTest::addColumn<UpdateStatus>("status");
        QTest::addColumn<QString>("infoVersion");
        QTest::newRow("v prefix, newer") << QJsonValue("v1.3.0") << "1.2.9" << UpdateStatus::available << "1.3.0";
        QTest::newRow("numeric comparison") << QJsonValue("1.2.10") << "1.2.9" << UpdateStatus::available << "1.2.10";
        QTest::newRow("same") << QJsonValue("1.5.2") << "1.5.2" << UpdateStatus::notAvailable << "1.5.2";
        QTest::newRow("older") << QJsonValue("1.4.0") << "1.5.2" << UpdateStatus::notAvailable << "1.4.0";
        // The running version also loses its prefix for the comparison, yet currentVersion keeps
        // "v1.5.2", as the check of currentVersion against running shows.
        QTest::newRow("running with v") << QJsonValue("1.5.3") << "v1.5.2" << UpdateStatus::available << "1.5.3";
        QTest::newRow("capital V") << QJsonValue("V1.3.0") << "1.2.0" << UpdateStatus::notAvailable << "V1.3.0";
        QTest::newRow("number") << QJsonValue(2) << "1.5.2" << UpdateStatus::available << "2";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "1.5.2" << UpdateStatus::notAvailable << "";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "1.5.2" << UpdateStatus::notAvailable << "";
    }

    void checkComparesWithServer()
    {
        QFETCH(QJsonValue, version);
        QFETCH(QString, running);
        QFETCH(UpdateStatus, status);
        QFETCH(QString, infoVersion);
        // The answer carries a download address of its own, which the service must not take over.
        QJsonObject document{{"releaseNotes", "Fixes"}, {"linux", QJsonObject{{"url", "https://elsewhere.example/x"}}}};
        // The missing row leaves the key out of the document entirely instead of sending null.
        if (!version.isUndefined())
            document.insert(QStringLiteral("version"), version);
        m_server.setLatestDocument(document);
        auto service = makeService(running);

        runTask(service->checkForUpdates());

        const UpdateState &state = service->state();
        QCOMPARE(state.status(), status);
        // Update info is present even when nothing newer was found or the version was empty.
        QVERIFY(state.updateInfo());
        QCOMPARE(state.updateInfo()->version, infoVersion);
        // Always our own page, never an address from the server's answer.
        QCOMPARE(state.updateInfo()->downloadUrl, downloadPage);
        QCOMPARE(state.error(), std::nullopt);
        QCOMPARE(state.currentVersion(), running);
    }

    void checkSendsOneJsonGet()
    {
        UpdateService::Options options;
        // The trailing slash on the base URL must not change the path sent, which is still exactly
        // latestPath.
        options.updateServerUrl = m_server.url().toString() + QStringLiteral("/");
        options.packageInfo = [] { return runningProgram(QStringLiteral("1.0.0")); };
        options.urlLauncher = m_launcher;
        UpdateService service(options);

        runTask(service.checkForUpdates());

        const auto requests = m_server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).method, QByteArray("GET"));
        QCOMPARE(requests.at(0).path, latestPath);
        QCOMPARE(requests.at(0).header("Accept"), QByteArray("application/json"));
        // The server's default 1.5.2 is newer than the running 1.0.0.
        QCOMPARE(service.state().status(), UpdateStatus::available);
    }

    // --- failures ---

    void failuresKeepEarlierRelease_data()
    {
        // requestsSent is the number of GETs the failing check is expected to cause. An array and
        // a web page both get the "expected a JSON object" message, so a 200 status alone is not
        // enough. The 204 row shows that other success codes also fail.
        QTest::addColumn<InjectedReply>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("requestsSent");
        InjectedReply serverError;
        serverError.status = 500;
        serverError.body = R"({"code":"E_INTERNAL","message":"boom"})";
        QTest::newRow("500") << serverError << "Failed to check for updates: 500" << 1;
        InjectedReply notFound;
        notFound.status = 404;
        notFound.body = "Not found";
        notFound.headers = {{"Content-Type", "text/plain"}};
        QTest::newRow("404") << notFound << "Failed to check for updates: 404" << 1;
        InjectedReply noContent;
        noContent.status = 204;
        QTest::newRow("204 is not 200") << noContent << "Failed to check for updates: 204" << 1;
        InjectedReply array;
        array.status = 200;
        array.body = R"([{"version":"9.9.9"}])";
        QTest::newRow("200 with an array")
            << array << "Failed to check for updates: Invalid answer from the update server (expected a JSON object)" << 1;
        InjectedReply text;
        text.status = 200;
        text.body = "<html>maintenance</html>";
        text.headers = {{"Content-Type", "text/html"}};
        QTest::newRow("200 with a web page")
            << text << "Failed to check for updates: Invalid answer from the update server (expected a JSON object)" << 1;
        InjectedReply dropped;
        dropped.kind = InjectedReply::Kind::Drop;
        // Qt sends a GET once more by itself when a kept-alive connection
        // closes without an answer.
        QTest::newRow("dropped connection")
            << dropped << "Failed to check for updates: Connection closed by the server" << 2;
        InjectedReply silent;
        silent.kind = InjectedReply::Kind::NoAnswer;
        // With no bytes coming back, the 500 ms transfer timeout set in the test slot ends this
        // check.
        QTest::newRow("no answer") << silent << "Failed to check for updates: Operation timed out" << 1;
        InjectedReply trickle;
        trickle.kind = InjectedReply::Kind::Chunked;
        trickle.status = 200;
        trickle.chunkedBytes = 1024 * 1024;
        trickle.chunkBytes = 1;
        trickle.delayMs = 100;
        // One byte every 100 ms for 1048576 bytes would take about 29 hours. Bytes keep arriving,
        // so the 1 s deadline is what ends the transfer, and the message names that limit.
        QTest::newRow("answer that trickles")
            << trickle << "Failed to check for updates: Server answered too slowly (no complete reply within 1 s)"
            << 1;
    }

    void failuresKeepEarlierRelease()
    {
        QFETCH(InjectedReply, reply);
        QFETCH(QString, error);
        QFETCH(int, requestsSent);
        // Only the silent and the trickling server need short time limits.
        const auto savedTimeout = HttpClient::defaultTransferTimeout();
        const auto savedDeadline = HttpClient::defaultDeadline();
        // The service takes the default limits when it is built. Setting them just before
        // makeService and restoring them right after gives only this service the short limits.
        HttpClient::setDefaultTransferTimeout(500ms);
        HttpClient::setDefaultDeadline(1s);
        auto service = makeService(QStringLiteral("1.5.2"));
        HttpClient::setDefaultTransferTimeout(savedTimeout);
        HttpClient::setDefaultDeadline(savedDeadline);
        // A successful first check against v1.6.0 produces the earlier update info that the
        // failure below must keep.
        m_server.setLatestVersion(QStringLiteral("v1.6.0"));
        runTask(service->checkForUpdates());
        QCOMPARE(service->state().status(), UpdateStatus::available);
        const UpdateInfo earlier = *service->state().updateInfo();

        // Only the failing check's requests are counted from here on.
        m_server.clearRequests();
        m_server.inject("GET", latestPath, reply, -1);
        runTask(service->checkForUpdates());
        // Cleared before the next check so that check gets the normal answer again.
        m_server.clearInjections();

        const UpdateState &state = service->state();
        // A failure sets status error with the prefixed message, but keeps both the earlier update
        // info and the current version.
        QCOMPARE(state.status(), UpdateStatus::error);
        QCOMPARE(state.error(), std::optional<QString>(error));
        QCOMPARE(state.updateInfo(), std::optional<UpdateInfo>(earlier));
        QCOMPARE(state.currentVersion(), QStringLiteral("1.5.2"));
        QCOMPARE(latestRequestCount(), requestsSent);

        // The next check drops the old error as soon as it starts, and its
        // good answer leaves none.
        auto next = service->checkForUpdates();
        // The status is already checking and the old error is gone before the task is run, so
        // checkForUpdates changes the state synchronously when it is called.
        QCOMPARE(service->state().status(), UpdateStatus::checking);
        QCOMPARE(service->state().error(), std::nullopt);
        QCOMPARE(service->state().updateInfo(), std::optional<UpdateInfo>(earlier));
        runTask(std::move(next));
        QCOMPARE(service->state().status(), UpdateStatus::available);
        QCOMPARE(service->state().error(), std::nullopt);
    }

    void unreachableServerIsAnError()
    {
        UpdateService::Options options;
        {
            // A port that was just free and is closed again.
            TestServer gone;
            QVERIFY(gone.start());
            options.updateServerUrl = gone.url().toString();
        }
        options.packageInfo = [] { return runningProgram(QStringLiteral("1.0.0")); };
        options.urlLauncher = m_launcher;
        UpdateService service(options);

        runTask(service.checkForUpdates());

        QCOMPARE(service.state().status(), UpdateStatus::error);
        QCOMPARE(service.state().error(),
                 std::optional<QString>(QStringLiteral("Failed to check for updates: Connection refused")));
        // With no earlier successful check there is no update info to keep.
        QCOMPARE(service.state().updateInfo(), std::nullopt);
    }

    void followsRedirectToAnotherServer()
    {
        // Both servers belong to this case alone, so a late request of an
        // earlier case (a retried drop, say) cannot be counted here.
        TestServer origin;
        TestServer moved;
        QVERIFY(origin.start());
        QVERIFY(moved.start());
        moved.setLatestVersion(QStringLiteral("1.7.0"));
        // Only the moved server knows 1.7.0, so reading that version proves the redirect was
        // followed.
        origin.redirect("GET", latestPath, QUrl(moved.url().toString() + latestPath));
        UpdateService::Options options;
        options.updateServerUrl = origin.url().toString();
        options.packageInfo = [] { return runningProgram(QStringLiteral("1.5.2")); };
        options.urlLauncher = m_launcher;
        UpdateService service(options);

        runTask(service.checkForUpdates());

        QCOMPARE(service.state().status(), UpdateStatus::available);
        QCOMPARE(service.state().updateInfo()->version, QStringLiteral("1.7.0"));
        // Qt's HTTP stack now and then sends the GET to the first server a
        // second time (it resends an idempotent request whose connection it
        // finds closed); the answer still comes from the moved server, once.
        const qsizetype sentToOrigin = origin.requests("GET", latestPath).size();
        QVERIFY2(sentToOrigin == 1 || sentToOrigin == 2, qPrintable(QString::number(sentToOrigin)));
        QCOMPARE(moved.requests("GET", latestPath).size(), 1);
    }

    // --- checks that meet ---

    void secondCheckWhileCheckingReturnsAtOnce()
    {
        auto service = makeService();
        m_server.setLatestVersion(QStringLiteral("2.0.0"));
        // The 300 ms delay keeps the first request in flight while the second call is made.
        m_server.delayNext("GET", latestPath, 300);
        // Waiting for requestReceived ensures the first request has reached the server before the
        // second check is attempted.
        QSignalSpy received(&m_server, &TestServer::requestReceived);

        auto first = service->checkForUpdates();
        QCOMPARE(service->state().status(), UpdateStatus::checking);
        QVERIFY(received.wait());
        auto second = service->checkForUpdates();
        // The second call returns a task that has already finished and sends nothing; the count of
        // 1 below confirms it.
        QVERIFY(second.isReady());
        QCOMPARE(service->state().status(), UpdateStatus::checking);

        runTask(std::move(first));
        QCOMPARE(service->state().status(), UpdateStatus::available);
        QCOMPARE(latestRequestCount(), 1);
    }

    // --- the stream of states ---

    void statesArriveInOrderFromTheEventLoop()
    {
        // A 20 ms first-check delay lets the automatic check follow initialize quickly.
        auto service = makeService(QStringLiteral("1.5.2"), 20ms);
        m_server.setLatestVersion(QStringLiteral("1.6.0"));
        QSignalSpy spy(service.get(), &UpdateService::stateChanged);

        runTask(service->initialize());
        // Delivered later from the event loop, never from inside the call.
        QCOMPARE(spy.count(), 0);

        // Three emissions are expected: idle with the current version and no update info from
        // initialize, then checking and available from the automatic check.
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(statusesOf(spy),
                 (QList{UpdateStatus::idle, UpdateStatus::checking, UpdateStatus::available}));
        const auto first = spy.at(0).at(0).value<UpdateState>();
        QCOMPARE(first.currentVersion(), QStringLiteral("1.5.2"));
        QCOMPARE(first.updateInfo(), std::nullopt);
        const auto last = spy.at(2).at(0).value<UpdateState>();
        // The last emitted state equals the one the service now holds.
        QCOMPARE(last, service->state());
        QCOMPARE(last.updateInfo()->version, QStringLiteral("1.6.0"));
    }

    // --- automatic checks ---

    void initializeRunsOnce()
    {
        // The one-hour interval keeps periodic checks out of the picture, so only the 100 ms first
        // check can send a request.
        auto service = makeService(QStringLiteral("1.5.2"), 100ms, 1h);
        QSignalSpy spy(service.get(), &UpdateService::stateChanged);

        runTask(service->initialize());
        runTask(service->initialize());
        QVERIFY(service->isAutoCheckActive());
        QCOMPARE(latestRequestCount(), 0); // the first check waits for its delay

        QTRY_COMPARE(service->state().status(), UpdateStatus::notAvailable);
        QCOMPARE(latestRequestCount(), 1);
        runTask(service->initialize());
        // Long enough for a second first check, had one been scheduled.
        QTest::qWait(400);
        QCOMPARE(latestRequestCount(), 1);
        // A single idle emission shows that the repeated initialize calls published nothing
        // further.
        QCOMPARE(statusesOf(spy),
                 (QList{UpdateStatus::idle, UpdateStatus::checking, UpdateStatus::notAvailable}));
    }

    void firstCheckSurvivesStopAutoCheck()
    {
        auto service = makeService(QStringLiteral("1.5.2"), 100ms, 1h);
        runTask(service->initialize());

        // stopAutoCheck turns off automatic checking, but the first check already scheduled by
        // initialize still runs, as the assertions below show.
        service->stopAutoCheck();
        QVERIFY(!service->isAutoCheckActive());

        QTRY_COMPARE(latestRequestCount(), 1);
        QTRY_COMPARE(service->state().status(), UpdateStatus::notAvailable);
        QVERIFY(!service->isAutoCheckActive());
    }

    void periodicCheckStartsOnePeriodLater()
    {
        const auto period = 1000ms;
        // A one-hour first-check delay means only the periodic timer can cause a request here.
        auto service = makeService(QStringLiteral("1.5.2"), 1h, period);
        QVERIFY(!service->isAutoCheckActive());

        service->setAutoCheckInterval();
        QVERIFY(service->isAutoCheckActive());
        QTest::qWait(300);
        QCOMPARE(latestRequestCount(), 0); // no immediate check

        // Restarting puts the next tick one whole period after the restart.
        QElapsedTimer sinceRestart;
        sinceRestart.start();
        // Without a restart, the first tick would come 1000 ms after the first call, about 700 ms
        // from here. Requiring at least 900 ms proves the timer was restarted.
        service->setAutoCheckInterval();
        QTRY_COMPARE_WITH_TIMEOUT(latestRequestCount(), 1, 5000);
        // Coarse timers may fire up to 5 % early.
        QVERIFY2(sinceRestart.elapsed() >= period.count() * 9 / 10,
                 qPrintable(QString::number(sinceRestart.elapsed())));

        // And it keeps ticking until stopped.
        QTRY_COMPARE_WITH_TIMEOUT(latestRequestCount(), 2, 5000);
        service->stopAutoCheck();
        QVERIFY(!service->isAutoCheckActive());
        // Waits for any check in flight to finish, so the count below is stable. Waiting two
        // periods, 2000 ms, then shows that no further ticks follow.
        QTRY_VERIFY(service->state().status() != UpdateStatus::checking);
        QTest::qWait(int(period.count()) * 2);
        QCOMPARE(latestRequestCount(), 2);
    }

    // --- manual checks ---

    void manualCheckWithoutInitializeUsesRunningVersion_data()
    {
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<UpdateStatus>("status");
        QTest::newRow("same as running") << "1.5.2" << UpdateStatus::notAvailable;
        QTest::newRow("newer than running") << "1.5.3" << UpdateStatus::available;
    }

    void manualCheckWithoutInitializeUsesRunningVersion()
    {
        QFETCH(QString, serverVersion);
        QFETCH(UpdateStatus, status);
        auto service = makeService(QStringLiteral("1.5.2"));
        m_server.setLatestVersion(serverVersion);
        // Before initialize or any check, the current version is still empty; a manual check fills
        // it in.
        QCOMPARE(service->state().currentVersion(), QString());

        runTask(service->checkForUpdates());

        QCOMPARE(service->state().status(), status);
        QCOMPARE(service->state().currentVersion(), QStringLiteral("1.5.2"));
        // A manual check does not turn on automatic checking.
        QVERIFY(!service->isAutoCheckActive());
    }

    void failingVersionLookupIsAnError()
    {
        UpdateService::Options options;
        options.updateServerUrl = m_server.url().toString();
        // The version lookup throws, and the exception's message becomes the error text below.
        options.packageInfo = []() -> PackageInfo { throw std::runtime_error("no version resource"); };
        options.urlLauncher = m_launcher;
        UpdateService service(options);

        // initialize swallows the failure, and automatic checking is still switched on.
        runTask(service.initialize()); // does not fail: the checks still start
        QVERIFY(service.isAutoCheckActive());
        runTask(service.checkForUpdates());

        QCOMPARE(service.state().status(), UpdateStatus::error);
        QCOMPARE(service.state().error(),
                 std::optional<QString>(QStringLiteral("Failed to check for updates: no version resource")));
        // No request is sent, because the running version is needed before the server is asked.
        QCOMPARE(latestRequestCount(), 0);
        // Stops the timers initialize started before the service goes out of scope.
        service.dispose();
    }

    void packageInfoOfRunningProgram()
    {
        // Without options, the package info comes from the application's name and version.
        UpdateService service;
        QCoreApplication::setApplicationName(QStringLiteral("KORVEL Notes"));
        // The build metadata after '+' is dropped, leaving "1.5.2".
        QCoreApplication::setApplicationVersion(QStringLiteral("1.5.2+build.7"));
        const PackageInfo info = runTask(service.getPackageInfo());
        QCOMPARE(info.appName, QStringLiteral("KORVEL Notes"));
        QCOMPARE(info.version, QStringLiteral("1.5.2"));

        QCoreApplication::setApplicationVersion(QString());
        // With no application version set, the version falls back to BuildConfig::appVersion.
        QCOMPARE(runTask(service.getPackageInfo()).version, QString::fromUtf8(BuildConfig::appVersion));
    }

    // --- download page ---

    void openDownloadPage_data()
    {
        // Only an https address with a host, together with a willing launcher, gets opened. Plain
        // http, empty, file and hostless addresses never reach open.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("launcherWilling");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << downloadPage << true << true;
        QTest::newRow("launcher refuses") << downloadPage << false << false;
        QTest::newRow("plain http") << "http://korvel.io/notes/download" << true << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("local file") << "file:///etc/passwd" << true << false;
        QTest::newRow("no host") << "https://" << true << false;
    }

    void openDownloadPage()
    {
        QFETCH(QString, address);
        QFETCH(bool, launcherWilling);
        QFETCH(bool, opened);
        m_launcher->willOpen = launcherWilling;
        UpdateService::Options options;
        options.downloadPageUrl = address;
        options.urlLauncher = m_launcher;
        UpdateService service(options);

        runTask(service.openDownloadPage());

        QCOMPARE(m_launcher->opened, opened ? QList{QUrl(address)} : QList<QUrl>());
        // Opening the page never contacts the update server; these options have no update server
        // address at all.
        QCOMPARE(m_server.requests().size(), 0);
    }

    void openDownloadPageAfterCheck()
    {
        auto service = makeService(QStringLiteral("1.0.0"));
        runTask(service->checkForUpdates());
        QCOMPARE(service->state().status(), UpdateStatus::available);

        runTask(service->openDownloadPage());

        // The launcher is asked about the configured page exactly once and then opens that page,
        // whatever the server answered.
        QCOMPARE(m_launcher->asked, QList{QUrl(downloadPage)});
        QCOMPARE(m_launcher->opened, QList{QUrl(downloadPage)});
    }

    // Only asks; opening would start the browser.
    void desktopLauncherAcceptsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        // Unlike the service, the desktop launcher accepts plain http, and scheme matching ignores
        // case.
        QTest::newRow("https") << "https://korvel.io/notes/download" << true;
        QTest::newRow("http") << "http://korvel.io/" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://korvel.io/" << true;
        QTest::newRow("file") << "file:///usr/bin/xterm" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("mailto") << "mailto:someone@example.com" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty") << "" << false;
    }

    void desktopLauncherAcceptsOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(DesktopUrlLauncher().canOpen(QUrl(address)), accepted);
    }

    // --- end of life ---

    void disposeStopsTimersAndStream()
    {
        // A 150 ms interval would fire several times during the 500 ms wait below if dispose left
        // the timers running.
        auto service = makeService(QStringLiteral("1.5.2"), 100ms, 150ms);
        QSignalSpy spy(service.get(), &UpdateService::stateChanged);
        runTask(service->initialize());
        QVERIFY(service->isAutoCheckActive());

        service->dispose();

        QVERIFY(!service->isAutoCheckActive());
        // The state published by initialize() had not been delivered yet.
        QTest::qWait(500);
        // Not even the idle state queued by initialize is delivered after dispose.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(latestRequestCount(), 0);
        // After dispose, setAutoCheckInterval does not start the timer again.
        service->setAutoCheckInterval();
        QVERIFY(!service->isAutoCheckActive());

        // A check still works, quietly.
        m_server.setLatestVersion(QStringLiteral("1.6.0"));
        runTask(service->checkForUpdates());
        QCOMPARE(service->state().status(), UpdateStatus::available);
        QCoreApplication::processEvents();
        // The manual check updates the state but emits no stateChanged.
        QCOMPARE(spy.count(), 0);
    }

    void destroyedDuringCheck()
    {
        auto service = makeService();
        // The 200 ms delay keeps the request in flight while the service is destroyed.
        m_server.delayNext("GET", latestPath, 200);
        auto check = service->checkForUpdates();
        service.reset();

        runTask(std::move(check)); // resumes, finds the service gone, ends
        // The request did go out once, even though nobody was left to take the answer.
        QCOMPARE(latestRequestCount(), 1);
    }

    void copyWithKeepsWhatIsNotGiven()
    {
        const UpdateInfo info{QStringLiteral("1.6.0"), downloadPage};
        const UpdateState failed = UpdateState().copyWith(
            {.status = UpdateStatus::error, .currentVersion = QStringLiteral("1.5.2"),
             .updateInfo = info, .error = QStringLiteral("Failed to check for updates: 500")});

        // Fields not given keep their values, including the error, which is dropped only through
        // clearError.
        const UpdateState checking = failed.copyWith({.status = UpdateStatus::checking});
        QCOMPARE(checking.currentVersion(), QStringLiteral("1.5.2"));
        QCOMPARE(checking.updateInfo(), std::optional<UpdateInfo>(info));
        QCOMPARE(checking.error(), failed.error());

        const UpdateState cleared = failed.copyWith({.clearError = true});
        QCOMPARE(cleared.error(), std::nullopt);
        QCOMPARE(cleared.status(), UpdateStatus::error);
        // copyWith returns a new state and leaves the one it was called on unchanged.
        QCOMPARE(failed.error(), std::optional<QString>(QStringLiteral("Failed to check for updates: 500")));
    }
};

// Runs with a QCoreApplication, so no GUI is needed; the event loop still drives timers, network
// replies and queued signals.
QTEST_GUILESS_MAIN(TestUpdateService)
#include "tst_update_service.moc"
