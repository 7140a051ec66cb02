/*
 * Builds a single column: connection header and card, appearance header and card, sign-out button,
 * then a stretch that holds them at the top. The title and section headers start empty and get
 * their text only in retranslate. retranslate runs once at construction and again on each language
 * change. Sign-out is passed on as the page's closeAllRequested signal.
 */
#include "ui/screens/simple_settings_page.h"

#include "core/l10n/app_localizations.h"
#include "ui/widgets/appearance_card.h"
#include "ui/widgets/connection_card.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/section_header.h"
#include "ui/widgets/sign_out_button.h"

#include <QComboBox>
#include <QEvent>
#include <QVBoxLayout>

SimpleSettingsPage::SimpleSettingsPage(AppNotifier &notifier, const ThemeController &theme, QWidget *parent)
    : TitledPage(parent)
    , m_connectionHeader(new SectionHeader)
    , m_appearanceHeader(new SectionHeader)
    , m_appearance(new AppearanceCard(notifier))
{
    setObjectName(QStringLiteral("simpleSettingsPage"));

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 16, 16, 16);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_connectionHeader);
    contentLayout->addSpacing(8);
    contentLayout->addWidget(new ConnectionCard(notifier, theme));
    contentLayout->addSpacing(24);
    contentLayout->addWidget(m_appearanceHeader);
    contentLayout->addSpacing(8);
    contentLayout->addWidget(m_appearance);
    contentLayout->addSpacing(32);
    auto *signOut = new SignOutButton(notifier, theme);
    // Signed out is passed on as closeAllRequested, not closeRequested.
    connect(signOut, &SignOutButton::signedOut, this, &TitledPage::closeAllRequested);
    contentLayout->addWidget(signOut);
    contentLayout->addStretch(1);
    setContent(content);

    // Opened from the keyboard, the first setting is ready to change.
    setFocusProxy(m_appearance->themeList());
    // The title and headers were created empty, and this fills them before the page is first
    // shown.
    retranslate();
}

void SimpleSettingsPage::changeEvent(QEvent *event)
{
    TitledPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SimpleSettingsPage::retranslate()
{
    titleBar()->setTitle(AppLocalizations::settingsTitle());
    m_connectionHeader->setText(AppLocalizations::settingsConnection());
    m_appearanceHeader->setText(AppLocalizations::settingsAppearance());
}
