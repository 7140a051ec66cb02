/*
 * Keeps one base screen, built for the kind that screenFor derives from the notifier's state. The
 * constructor builds the first screen and subscribes to stateChanged. Only sign-in or selection
 * changes reach follow, which compares kinds and calls replaceScreen only on a difference. build
 * connects each screen's requests to the navigator's own signals, and buildPage makes the pages
 * that pageRequested hands to the receiver.
 */
#include "app/app_navigator.h"

#include "core/providers/app_notifier.h"
#include "ui/screens/about_screen.h"
#include "ui/screens/cards_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/outbox_screen.h"
#include "ui/screens/select_screen.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/simple_settings_page.h"

#include <QVBoxLayout>

AppNavigator::Screen AppNavigator::screenFor(const AppState &state)
{
    if (!state.isLoggedIn())
        return Screen::Login;
    // An absent selected id and an empty one both count as no board, so an empty id never leads to
    // the quick-add screen.
    if (state.selectedBoardId().value_or(QString()).isEmpty())
        return Screen::Select;
    return Screen::QuickAdd;
}

AppNavigator::AppNavigator(AppNotifier &notifier, UpdateService &updates, const ThemeController &theme,
                           AvatarLoader &avatars, std::shared_ptr<UrlLauncher> urls, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_updates(updates)
    , m_theme(theme)
    , m_avatars(avatars)
    , m_urls(std::move(urls))
{
    setObjectName(QStringLiteral("appNavigator"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // m_kind is set together with the first screen, so the first publication compares against what
    // is shown: starting signed in with a board chosen gives QuickAdd, and a later Selection
    // change that keeps a board builds nothing.
    m_kind = screenFor(notifier.state());
    m_screen = build(m_kind);
    layout->addWidget(m_screen);
    connect(&notifier, &AppNotifier::stateChanged, this, [this](AppState::Changes changed) {
        // Theme, locale and other parts cannot change the kind of screen, so they are not passed
        // on.
        if (changed & (AppState::Part::SignIn | AppState::Part::Selection))
            follow(m_notifier.state());
    });
}

AppNavigator::~AppNavigator() = default;

void AppNavigator::follow(const AppState &state)
{
    const Screen wanted = screenFor(state);
    if (wanted != m_kind)
        replaceScreen(wanted);
}

void AppNavigator::replaceScreen(Screen kind)
{
    // The old screen may be the caller of the publication that brought us
    // here (a sign-in finishing inside the login screen): it goes out of
    // sight now and is deleted once that code has returned.
    QWidget *old = m_screen;
    m_kind = kind;
    m_screen = build(kind);
    // replaceWidget returns the layout item that held the old screen; deleting it removes only
    // that item, while the widget itself goes through deleteLater below.
    delete layout()->replaceWidget(old, m_screen);
    old->hide();
    old->deleteLater();
    m_screen->show();
    emit screenChanged(kind);
}

QWidget *AppNavigator::build(Screen kind)
{
    switch (kind) {
    case Screen::Login: return new LoginScreen(m_notifier, m_urls, m_theme, this);
    case Screen::Select: {
        auto *screen = new SelectScreen(m_notifier, m_theme, this);
        connect(screen, &SelectScreen::settingsRequested, this,
                [this] { emit pageRequested(new SimpleSettingsPage(m_notifier, m_theme)); });
        return screen;
    }
    case Screen::QuickAdd: {
        auto *screen = new MainScreen(m_notifier, m_theme, m_avatars, this);
        connect(screen, &MainScreen::pageRequested, this,
                [this](MainScreen::Page page) { emit pageRequested(buildPage(page)); });
        connect(screen, &MainScreen::quitRequested, this, &AppNavigator::quitRequested);
        return screen;
    }
    }
    // Every enumerator returns above; this only marks the end of the switch.
    Q_UNREACHABLE();
}

QWidget *AppNavigator::buildPage(MainScreen::Page page) const
{
    switch (page) {
    case MainScreen::Page::Cards: return new CardsScreen(m_notifier, m_urls, m_theme, m_avatars);
    case MainScreen::Page::Settings: return new SettingsScreen(m_notifier, m_updates, m_theme);
    case MainScreen::Page::About: return new AboutScreen(m_urls, m_theme);
    case MainScreen::Page::Outbox: return new OutboxScreen(m_notifier, m_theme);
    }
    Q_UNREACHABLE();
}
