/*
 * A danger-styled push button whose click runs signOut as a coroutine, with ButtonProgress showing
 * its caption, or a red ring while busy. The caption is set again on each language change.
 */
#include "ui/widgets/sign_out_button.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/button_progress.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/progress_ring.h"

#include <QEvent>
#include <QPointer>

SignOutButton::SignOutButton(AppNotifier &notifier, const ThemeController &theme, QWidget *parent)
    : QPushButton(parent)
    , m_notifier(notifier)
    , m_progress(new ButtonProgress(this))
{
    setObjectName(QStringLiteral("signOutButton"));
    setProperty("variant", QStringLiteral("danger"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(44);
    setCursor(Qt::PointingHandCursor);
    m_progress->ring()->setColor(theme.theme().error);
    connect(this, &QPushButton::clicked, this, [this] { signOut(); });
    retranslate();
}

void SignOutButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SignOutButton::retranslate()
{
    m_progress->setText(AppLocalizations::settingsLogout());
}

QCoro::Task<> SignOutButton::signOut()
{
    // Clicks while a sign-out is running are ignored.
    if (m_progress->isBusy())
        co_return;
    m_progress->setBusy(true);
    // The button may be deleted while the logout is awaited; the QPointer tells whether it still
    // exists.
    const QPointer<SignOutButton> self(this);
    bool done = false;
    try {
        co_await m_notifier.logout();
        done = true;
    } catch (...) {
        // Still signed in; the button is there to try again.
    }
    if (!self)
        co_return;
    // A failure clears the busy state without signedOut; a success clears it and then emits.
    m_progress->setBusy(false);
    if (!done)
        co_return;
    emit signedOut();
}
