#pragma once

#include "core/providers/app_notifier.h"
#include "core/providers/app_state.h"
#include "core/services/app_settings.h"
#include "core/services/desktop_integration.h"
#include "core/services/korvel_api.h"
#include "core/services/storage_service.h"
#include "screen_support/test_text.h"
#include "core/services/update_service.h"
#include "support/test_server.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

// What the notifier tests share: a notifier wired to the real test server,
// the real settings store (in a temporary folder, under a credential entry
// of the tests' own) and the real update service.
namespace NotifierTest {

using F = TestSupport::TestServer::Fixture;

// The desktop side of the preference setters, recorded as calls. A fake
// because the real desktop service needs a window system and a tray and
// lives in the Widgets library, which these headless tests do not link.
class RecordingDesktop : public DesktopIntegration
{
public:
    // "setMinimizeToTray(false)", "setOpenAtLogin(true)", "registerHotkey(Alt+K)"
    QStringList calls;
    HotkeyStatus hotkeyAnswer = HotkeyStatus::Active;
    // Runs at each call, e.g. to look at what was stored by then.
    std::function<void(const QString &call)> onCall;

    QCoro::Task<> setMinimizeToTray(bool value) override;
    QCoro::Task<> setOpenAtLogin(bool enabled) override;
    QCoro::Task<HotkeyStatus> registerHotkey(QString hotkey) override;

private:
    void record(const QString &call);
};

// The credential entry of these tests, never the program's own.
QString credentialService();
// Removes the stored settings and token of these tests.
void forgetStoredSettings();

// One notifier with everything it talks to, for one test.
class NotifierRig
{
public:
    NotifierRig();
    ~NotifierRig();

    TestSupport::TestServer server;
    RecordingDesktop desktop;
    std::unique_ptr<StorageService> storage;
    std::unique_ptr<KorvelApi> api;
    std::unique_ptr<UpdateService> updates;
    std::unique_ptr<AppNotifier> notifier;
    // Every state the notifier published, in order.
    QList<AppState> published;

    AppNotifier &n() { return *notifier; }
    const AppState &state() const { return notifier->state(); }
    QString url() const;

    // The program starts anew: a new settings store, server client and
    // notifier over the same stored settings and credential store.
    void restart();

    // Signs in as the fixture's user, then forgets the requests and
    // publications that took.
    void signIn();
    // Signs in and chooses the fixture's main project and the board.
    void openBoard(const QString &boardId);
    void forgetHistory();

    // The logged requests as "GET /api/projects", in order.
    QStringList requestLines() const;
    // What the settings store holds now.
    AppSettings stored() const;

private:
    void buildNotifier();
};

// "GET /api/boards/<id>" and friends, for expected request logs.
QString line(const char *method, const QString &path);

// Every field of the state, one "name: value" line each (lists as their ids),
// so that QCOMPARE shows which field differs.
QString dump(const AppState &state);
// The seven preference fields only.
QString dumpPreferences(const AppState &state);

// Runs the task on while the test goes on.
class Running
{
public:
    explicit Running(QCoro::Task<> task);
    bool done() const { return m_outcome->done; }
    std::exception_ptr failure() const { return m_outcome->failure; }

private:
    struct Outcome
    {
        bool done = false;
        std::exception_ptr failure;
    };
    static QCoro::Task<> observe(QCoro::Task<> task, std::shared_ptr<Outcome> outcome);

    std::shared_ptr<Outcome> m_outcome;
    QCoro::Task<> m_task;
};

using ScreenTest::idsOf;

} // namespace NotifierTest
