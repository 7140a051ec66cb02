#pragma once

#include "core/providers/app_notifier.h"
#include "platform/desktop_url_launcher.h"
#include "core/services/korvel_api.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"
#include "support/test_server.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class PageStack;
class QComboBox;
class QWidget;

// What the screen tests share: a notifier wired to the real test server and
// the real settings store (in a temporary folder, under a credential entry of
// the test's own), a launcher that records instead of opening a browser, a
// theme controller (in the light theme) and avatar loader of the test's own,
// and the English catalogue installed.
namespace ScreenTest {

using F = TestSupport::TestServer::Fixture;

// Judges addresses as the program's launcher does, but records what it is
// asked to open: a test must never start a browser.
class RecordingUrlLauncher : public DesktopUrlLauncher
{
public:
    QList<QUrl> opened;
    bool refuse = false;

    bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;
};

// Call first in initTestCase(): private user folders, the light theme, English.
void setUpProgram(const QString &testName);
// Puts the program into `code` ("en", "de") as the root view does.
void useLanguage(const QString &code);

// One notifier with everything it talks to, for one test.
class ScreenRig
{
public:
    ScreenRig();
    ~ScreenRig();

    // What the screens are built with; they go last.
    ThemeController theme;
    AvatarLoader avatars;
    TestSupport::TestServer server;
    std::unique_ptr<StorageService> storage;
    KorvelApi api;
    std::unique_ptr<UpdateService> updates;
    std::unique_ptr<AppNotifier> notifier;
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();

    AppNotifier &n() { return *notifier; }
    const AppState &state() const { return notifier->state(); }
    // The test server's address, "http://127.0.0.1:<port>".
    QString url() const;

    // Signs in as the fixture's user through the notifier.
    void signIn();
    // The logged requests as "GET /api/projects", in order.
    QStringList requestLines() const;
    // What a fresh settings store reads back: the settings as a restart finds them.
    AppSettings stored() const;
};

// An address on this machine where nothing listens.
QString unreachableAddress();

// Shows `screen` in a top-level window of the program's size and waits until
// it is exposed; the window owns the screen.
QWidget *showInWindow(QWidget *screen);

// Does the root view's two duties for `stack` from now on: the login screen
// replaces the base when the user is signed out, and the language setting
// is installed.
void actAsRootView(ScreenRig &rig, PageStack *stack);

// Chooses the entry `text` of a list with the keyboard, as a user stepping
// through it with the arrow keys.
void chooseEntry(QComboBox *list, const QString &text);
// The texts of a list's entries, in order.
QStringList entries(const QComboBox *list);

} // namespace ScreenTest
