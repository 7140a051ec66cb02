/*
 * Extends the screen tests' rig: it bundles the rig's services with a native desktop service and
 * builds or stores sign-in settings. It then either runs the program's start-up or builds the root
 * view directly in a shown window. The root view and its window are held by QPointer, so they read
 * as null once a test deletes them.
 */
#include "shell/shell_rig.h"

#include "app/startup.h"
#include "support/run_task.h"
#include "ui/theme/app_theme.h"

#include <QPalette>
#include <QTest>

using TestSupport::runTask;

namespace ShellTest {

ShellRig::ShellRig()
    : desktop(DesktopPlatform::native())
{
}

ShellRig::~ShellRig()
{
    // The root view is deleted before its window, while the rig's members still exist. A QPointer
    // already cleared yields null, and deleting null does nothing.
    delete root.data();
    delete m_window.data();
}

AppServices ShellRig::services()
{
    return AppServices{
        .api = rig.api,
        .storage = *rig.storage,
        .notifier = rig.n(),
        .desktop = desktop,
        .updates = *rig.updates,
        .theme = rig.theme,
        .avatars = rig.avatars,
        .urls = rig.launcher,
    };
}

void ShellRig::store(const AppSettings &settings)
{
    runTask(rig.storage->saveSettings(settings));
}

// Only builds the settings; store() must write them before a start can find them. The test server
// issues a fresh token for each call.
AppSettings ShellRig::signIn(const std::optional<QString> &boardId)
{
    return AppSettings({
        .serverUrl = rig.url(),
        .accessToken = rig.server.issueToken(),
        .selectedProjectId = F::projectMain,
        .selectedBoardId = boardId,
        .preferences = {.autoUpdate = false},
    });
}

KorvelProNotesApp *ShellRig::start(std::chrono::milliseconds settingsPatience)
{
    root = runTask(startUp(services(), settingsPatience));
    return root.data();
}

KorvelProNotesApp *ShellRig::showRootView(const QString &theme, const QString &locale)
{
    // The look is stored first, so the view's own settings load finds the same theme and locale.
    const AppSettingsChanges look{.preferences = {.theme = theme, .locale = locale}};
    runTask(rig.storage->updateSettings(look));
    root = new KorvelProNotesApp(services(), theme, locale);
    m_window = ScreenTest::showInWindow(root);
    // Until loadSettings has put the stored look into the state, so that it
    // cannot overwrite what a test changes next.
    const bool loaded = QTest::qWaitFor([this, theme, locale] {
        return rig.state().theme() == theme && rig.state().locale() == locale;
    });
    if (!loaded)
        qWarning("the stored settings did not reach the state");
    return root;
}

QColor windowColor(bool dark)
{
    // Reads the window colour from the theme's palette itself, so tests compare against whatever
    // the theme defines.
    return (dark ? AppTheme::dark() : AppTheme::light()).palette().color(QPalette::Window);
}

} // namespace ShellTest
