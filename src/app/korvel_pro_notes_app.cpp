#include "app/korvel_pro_notes_app.h"

#include "app/app_navigator.h"
#include "ui/l10n/language_manager.h"
#include "core/providers/app_notifier.h"
#include "ui/screens/main_screen.h"
#include "ui/widgets/page_stack.h"
#include "core/services/ignoring_failure.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"
#include "platform/native_color_scheme.h"
#include "platform/windows_desktop_service.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"

#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

KorvelProNotesApp::KorvelProNotesApp(AppServices services, const QString &storedTheme,
                                     const QString &storedLocale, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_languages(std::make_unique<LanguageManager>())
{
    setObjectName(QStringLiteral("korvelProNotesApp"));
    // The look first, so that every screen is built in it.
    services.theme.setSystemScheme(nativeSystemColorScheme());
    services.theme.apply(storedTheme);
    m_languages->applySetting(storedLocale);
    services.desktop.retranslate();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pages = new PageStack(this);
    m_navigator = new AppNavigator(services.notifier, services.updates, services.theme, services.avatars,
                                   services.urls, m_pages);
    m_pages->setBaseScreen(m_navigator);
    layout->addWidget(m_pages);
    connect(m_navigator, &AppNavigator::pageRequested, m_pages, &PageStack::push);
    _offerQuit();

    // Pages belong to the screen they were opened from.
    connect(m_navigator, &AppNavigator::screenChanged, m_pages, &PageStack::popAll);
    connect(&services.notifier, &AppNotifier::stateChanged, this,
            [this](AppState::Changes changed) { _followState(m_services.notifier.state(), changed); });
    _followSignIn(services.notifier.state());

    // Right after the start-up code that built this view has run.
    QTimer::singleShot(0, this, [notifier = &services.notifier] { ignoringFailure(notifier->loadSettings()); });
}

KorvelProNotesApp::~KorvelProNotesApp()
{
    ignoringFailure(m_services.desktop.dispose());
    m_services.updates.dispose();
}

void KorvelProNotesApp::showForQuickAdd()
{
    if (auto *screen = qobject_cast<MainScreen *>(m_navigator->currentScreen()))
        screen->showForQuickAdd();
}

// Without a tray host the window has no other way out; with one, the
// keyboard still needs one.
void KorvelProNotesApp::_offerQuit()
{
    auto *quit = new QAction(this);
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(quit);
    WindowsDesktopService *desktop = &m_services.desktop;
    const auto quitProgram = [desktop] { ignoringFailure(desktop->quit()); };
    connect(quit, &QAction::triggered, this, quitProgram);
    connect(m_navigator, &AppNavigator::quitRequested, this, quitProgram);
}

QString KorvelProNotesApp::language() const
{
    return m_languages->language();
}

void KorvelProNotesApp::_followState(const AppState &state, AppState::Changes changed)
{
    _followLook(state, changed);
    if (changed & (AppState::Part::SignIn | AppState::Part::Server))
        _followSignIn(state);
}

void KorvelProNotesApp::_followLook(const AppState &state, AppState::Changes changed)
{
    // A change after the first look fades over 200 ms (ThemeController).
    if (changed & AppState::Part::Theme)
        m_services.theme.apply(state.theme());
    if (changed & AppState::Part::Locale) {
        m_languages->applySetting(state.locale());
        m_services.desktop.retranslate();
    }
}

void KorvelProNotesApp::_followSignIn(const AppState &state)
{
    const QString server = state.isLoggedIn() ? state.serverUrl().value_or(QString()) : QString();
    if (server == m_avatarServer)
        return;
    m_avatarServer = server;
    const quint64 ticket = ++m_avatarTicket;
    if (!server.isEmpty()) {
        ignoringFailure(_signInAvatars(server, ticket));
    } else if (m_avatarAuthSet) {
        m_avatarAuthSet = false;
        m_services.avatars.setServerAuth(QUrl(), QString());
    }
}

// The server client keeps its token to itself; the settings store has the
// one of the stored sign-in (or of this run, when no credential store could
// keep it).
QCoro::Task<> KorvelProNotesApp::_signInAvatars(QString serverUrl, quint64 ticket)
{
    QPointer<KorvelProNotesApp> self(this);
    StorageService &storage = m_services.storage;
    QString token;
    try {
        const AppSettings stored = co_await storage.getSettings();
        // Never the token of another server.
        if (stored.serverUrl() == serverUrl)
            token = stored.accessToken().value_or(QString());
    } catch (...) {
        // Avatars from the server then load without the sign-in, or not at all.
    }
    KorvelProNotesApp *view = self.data();
    if (!view || ticket != view->m_avatarTicket)
        co_return;
    view->m_avatarAuthSet = true;
    view->m_services.avatars.setServerAuth(QUrl(serverUrl), token);
}
