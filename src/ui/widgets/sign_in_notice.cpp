/*
 * Shows an info icon beside a small wrapped line saying why the sign-in will not be remembered,
 * with the reason taken from the notifier. render() sets the text and shows the widget only when
 * there is a reason. It runs at construction, on each change from the notifier and on a language
 * change. The icon is drawn again in the theme's small-text colour on each theme change.
 */
#include "ui/widgets/sign_in_notice.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/svg_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

SignInNotice::SignInNotice(AppNotifier &notifier, const ThemeController &theme, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_theme(theme)
    , m_icon(plainText(new QLabel(this)))
    , m_text(plainText(new QLabel(this)))
{
    QFont small = m_text->font();
    // Small enough to stay on one line inside a settings card.
    small.setPixelSize(11);
    m_text->setFont(small);
    m_text->setProperty("variant", QStringLiteral("secondary"));
    // Word wrap lets a longer text break rather than widen the card.
    m_text->setWordWrap(true);
    m_icon->setFixedSize(16, 16);
    m_icon->setAlignment(Qt::AlignCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The icon stays at the top when the text wraps to more lines.
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);

    const auto paintIcon = [this] {
        const QColor color = m_theme.theme().text.bodySmall;
        // The pixmap is drawn at the widget's device pixel ratio so it stays sharp.
        m_icon->setPixmap(SvgIcon::pixmap(SvgIcon::Name::Info, {16, 16}, color, devicePixelRatioF()));
    };
    paintIcon();
    connect(&m_theme, &ThemeController::themeChanged, this, paintIcon);
    connect(&notifier, &AppNotifier::signInRememberedChanged, this, &SignInNotice::render);
    render();
}

QString SignInNotice::text(AppNotifier::NotRemembered why)
{
    switch (why) {
    case AppNotifier::NotRemembered::SettingsNotWritten: return AppLocalizations::signInNotRememberedSettings();
    case AppNotifier::NotRemembered::NoCredentialStore: return AppLocalizations::signInNotRemembered();
    case AppNotifier::NotRemembered::None: break;
    }
    // None, and any value outside the switch, give an empty text.
    return {};
}

void SignInNotice::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        render();
    QWidget::changeEvent(event);
}

void SignInNotice::render()
{
    const AppNotifier::NotRemembered why = m_notifier.whyNotRemembered();
    m_text->setText(text(why));
    setVisible(why != AppNotifier::NotRemembered::None);
}
