/*
 * Builds the screen tests' surroundings. setUpProgram runs once per test program: it isolates user
 * folders, names the credential entry and puts the light theme and English in force. Each
 * ScreenRig then clears stored settings and drafts, starts the test server and builds a notifier
 * over a settings store and update service aimed at it. g_credentialService is shared by the rig,
 * stored() and forgetStoredSettings, so setUpProgram must run before any rig. Helpers show a
 * screen in a window, make a page stack follow the sign-in state, and drive combo boxes by key
 * presses.
 */
#include "screen_support/screen_rig.h"

#include "build_config.h"
#include "core/l10n/app_localizations.h"
#include "core/services/draft_store.h"
#include "ui/l10n/language_manager.h"
#include "ui/widgets/enter_key.h"
#include "ui/screens/login_screen.h"
#include "ui/widgets/page_stack.h"
#include "support/run_task.h"
#include "support/test_env.h"
#include "ui/theme/theme_controller.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using TestSupport::runTask;

namespace ScreenTest {

namespace {

// Empty until setUpProgram sets it.
QString g_credentialService;

LanguageManager &languageManager()
{
    // Built on first use and kept for the whole program, so the installed language stays in force
    // between tests.
    static LanguageManager manager;
    return manager;
}

void forgetStoredSettings()
{
    StorageService store(g_credentialService);
    // Some tests put a folder where the settings file belongs.
    if (QFileInfo(store.settingsLocation()).isDir())
        QDir(store.settingsLocation()).removeRecursively();
    runTask(store.clearAuth());
    TestSupport::removeSettingsAt(store.settingsLocation());
    // Nor a draft of an earlier test, whose server may have had this address.
    QFile::remove(DraftStore::defaultFilePath());
}

} // namespace

bool RecordingUrlLauncher::canOpen(const QUrl &url) const
{
    // With refuse set, no URL can be opened. Otherwise the real launcher decides, while open only
    // records the URL and reports success.
    return !refuse && DesktopUrlLauncher::canOpen(url);
}

bool RecordingUrlLauncher::open(const QUrl &url)
{
    opened.append(url);
    return true;
}

void setUpProgram(const QString &testName)
{
    TestSupport::isolateUserFolders();
    g_credentialService = QString::fromLatin1(BuildConfig::appId) + u'.' + testName;
    // The application's look; each rig's controller puts it in force again.
    ThemeController().apply(QStringLiteral("light"));
    useLanguage(QStringLiteral("en"));
}

void useLanguage(const QString &code)
{
    if (!languageManager().setLanguage(code))
        qFatal("language %s could not be installed", qPrintable(code));
}

ScreenRig::ScreenRig()
{
    theme.apply(QStringLiteral("light"));
    pressButtonsOnEnter();
    // Cleared before the store is built, so the rig starts with no settings, token or draft.
    forgetStoredSettings();
    if (!server.start())
        qFatal("the test server did not start");
    storage = std::make_unique<StorageService>(g_credentialService);
    UpdateService::Options options;
    options.updateServerUrl = url();
    updates = std::make_unique<UpdateService>(options);
    notifier = std::make_unique<AppNotifier>(api, *storage, *updates);
}

ScreenRig::~ScreenRig()
{
    // What the screens started in passing (a selection being stored, ...)
    // ends before the store goes away. The store runs its operations in the
    // order they came, so one more, awaited, comes after all of them.
    notifier.reset();
    try {
        runTask(storage->getSettings());
    } catch (...) {
        // Some tests leave the settings unreadable on purpose.
    }
}

QString ScreenRig::url() const
{
    return server.url().toString();
}

void ScreenRig::signIn()
{
    runTask(notifier->login(url(), F::email, F::password));
    if (!state().isLoggedIn())
        qFatal("the fixture's user could not sign in");
    server.clearRequests();
}

QStringList ScreenRig::requestLines() const
{
    QStringList lines;
    for (const TestSupport::RecordedRequest &request : server.requests())
        lines.append(QString::fromLatin1(request.method) + u' ' + request.path);
    return lines;
}

AppSettings ScreenRig::stored() const
{
    // A fresh store over the same credential entry, so the value comes from what was saved rather
    // than what the rig's own store holds.
    StorageService store(g_credentialService);
    return runTask(store.getSettings());
}

QString unreachableAddress()
{
    // The port was free a moment ago and is closed again, so an address on it gives a refused
    // connection rather than a reply.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

QWidget *showInWindow(QWidget *screen)
{
    pressButtonsOnEnter();
    auto *window = new QWidget;
    // The window deletes itself, and the screen inside it, when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(450, 650);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the test window was not exposed");
    return window;
}

void actAsRootView(ScreenRig &rig, PageStack *stack)
{
    // The stack is the connection's context, so it ends with the stack. The rig is captured by
    // reference and must outlive it.
    QObject::connect(rig.notifier.get(), &AppNotifier::stateChanged, stack, [&rig, stack] {
        // A LoginScreen is set only when signed out and not already shown, so repeated state
        // changes do not rebuild it.
        if (!rig.state().isLoggedIn() && !qobject_cast<LoginScreen *>(stack->baseScreen()))
            stack->setBaseScreen(new LoginScreen(rig.n(), rig.launcher, rig.theme));
        // Each state change reapplies the language from the state's locale.
        useLanguage(AppLocalizations::resolveLanguage(rig.state().locale(), {}));
    });
}

void chooseEntry(QComboBox *list, const QString &text)
{
    // findText matches exactly; -1 stops the program with the missing text.
    const int wanted = list->findText(text);
    if (wanted < 0)
        qFatal("no entry %s", qPrintable(text));
    list->setFocus(Qt::TabFocusReason);
    // Moves with arrow keys as a user would, e.g. from 0 to 2 with two Down presses, so the box's
    // own key handling runs.
    while (list->currentIndex() < wanted)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > wanted)
        QTest::keyClick(list, Qt::Key_Up);
}

QStringList entries(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

} // namespace ScreenTest
