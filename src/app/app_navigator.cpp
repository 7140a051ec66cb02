#include "app/app_navigator.h"

#include "providers/app_notifier.h"
#include "screens/login_screen.h"
#include "screens/main_screen.h"
#include "screens/select_screen.h"

#include <QVBoxLayout>

AppNavigator::Screen AppNavigator::screenFor(const AppState &state)
{
    if (!state.isLoggedIn())
        return Screen::Login;
    if (state.selectedBoardId().value_or(QString()).isEmpty())
        return Screen::Select;
    return Screen::QuickAdd;
}

AppNavigator::AppNavigator(AppNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("appNavigator"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_kind = screenFor(notifier.state());
    m_screen = build(m_kind);
    layout->addWidget(m_screen);
    connect(&notifier, &AppNotifier::stateChanged, this, [this](AppState::Changes changed) {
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
    delete layout()->replaceWidget(old, m_screen);
    old->hide();
    old->deleteLater();
    m_screen->show();
    emit screenChanged(kind);
}

QWidget *AppNavigator::build(Screen kind)
{
    switch (kind) {
    case Screen::Login: return new LoginScreen(m_notifier, this);
    case Screen::Select: return new SelectScreen(m_notifier, this);
    case Screen::QuickAdd: return new MainScreen(m_notifier, this);
    }
    Q_UNREACHABLE();
}
