#pragma once

#include "app/app_services.h"
#include "app/korvel_pro_notes_app.h"
#include "screen_support/screen_rig.h"
#include "platform/windows_desktop_service.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

// What the shell tests share: the screen tests' rig (a notifier on the real
// test server and the real settings store, under a credential entry of the
// test's own) with a real desktop service of its own (its window; no tray
// and no global hotkey on the offscreen platform), and the root view once a
// test has built one.
namespace ShellTest {

using F = ScreenTest::F;

class ShellRig
{
public:
    ShellRig();
    // The root view goes first: it releases the desktop service as it goes.
    ~ShellRig();

    ScreenTest::ScreenRig rig;
    WindowsDesktopService desktop;
    QPointer<KorvelProNotesApp> root;

    AppNotifier &n() { return rig.n(); }
    AppServices services();

    // Replaces what a start finds stored (the token in the credential store,
    // or in memory for this run where no credential store answers).
    void store(const AppSettings &settings);
    // A stored sign-in to the test server, with `boardId` chosen when given.
    AppSettings signIn(const std::optional<QString> &boardId);

    // Runs the program's start-up with these services; the root view.
    KorvelProNotesApp *start(std::chrono::milliseconds settingsPatience = std::chrono::seconds(3));

    // Stores the look and builds the root view with it, as start-up does, in
    // a shown window of its own.
    KorvelProNotesApp *showRootView(const QString &theme = QStringLiteral("light"),
                                    const QString &locale = QStringLiteral("en"));

private:
    QPointer<QWidget> m_window;
};

// The window colour of the light or the dark theme.
QColor windowColor(bool dark);

} // namespace ShellTest
