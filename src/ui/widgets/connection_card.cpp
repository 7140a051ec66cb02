/*
 * Builds the connection card as one column. The column holds a server row (title and address), a
 * divider, a status row (title, coloured dot and word), and a sign-in notice under its own
 * divider. Three paths keep it current. retranslate() runs at construction and on each language
 * change; it sets the titles and status word, then calls render(). render() runs on each
 * stateChanged and refreshes the address. renderColors() runs on each theme change and restyles
 * the dot and the word. The notice row shows only while the notifier reports that the sign-in is
 * not remembered.
 */
#include "ui/widgets/connection_card.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/settings_card_rows.h"
#include "ui/widgets/sign_in_notice.h"
#include "ui/theme/color_contrast.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ConnectionCard::ConnectionCard(AppNotifier &notifier, const ThemeController &theme, QWidget *parent)
    : QFrame(parent)
    , m_notifier(notifier)
    , m_theme(theme)
    , m_serverTitle(SettingsCardRows::title(this))
    , m_serverUrl(plainText(new QLabel(this)))
    , m_statusTitle(SettingsCardRows::title(this))
    , m_statusDot(new QWidget(this))
    , m_statusText(plainText(new QLabel(this)))
{
    setProperty("variant", QStringLiteral("card"));

    m_serverUrl->setObjectName(QStringLiteral("serverUrl"));
    m_serverUrl->setTextFormat(Qt::PlainText);
    m_serverUrl->setProperty("variant", QStringLiteral("secondary"));
    QFont urlFont = m_serverUrl->font();
    urlFont.setPixelSize(13);
    m_serverUrl->setFont(urlFont);
    m_serverUrl->setWordWrap(true);
    // Mouse selection lets the address be copied; the label stays read-only.
    m_serverUrl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An empty line when there is no address.
    m_serverUrl->setMinimumHeight(m_serverUrl->fontMetrics().height());
    auto *serverRow = new QWidget(this);
    auto *serverLayout = new QVBoxLayout(serverRow);
    serverLayout->setContentsMargins(SettingsCardRows::margins());
    serverLayout->setSpacing(2);
    serverLayout->addWidget(m_serverTitle);
    serverLayout->addWidget(m_serverUrl);

    m_statusDot->setObjectName(QStringLiteral("statusDot"));
    m_statusDot->setFixedSize(8, 8);
    m_statusDot->setAttribute(Qt::WA_StyledBackground);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    auto *statusRow = new QWidget(this);
    auto *statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setContentsMargins(SettingsCardRows::margins());
    statusLayout->setSpacing(8);
    // Stretch 1 on the title pushes the dot and the word to the row's right edge.
    statusLayout->addWidget(m_statusTitle, 1);
    // Vertical centring keeps the 8-pixel dot level with the word's text.
    statusLayout->addWidget(m_statusDot, 0, Qt::AlignVCenter);
    statusLayout->addWidget(m_statusText);

    auto *notice = new SignInNotice(notifier, theme, this);
    notice->setObjectName(QStringLiteral("signInNotice"));
    auto *noticeRow = new QWidget(this);
    auto *noticeLayout = new QVBoxLayout(noticeRow);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    noticeLayout->setSpacing(0);
    auto *noticeDivider = SettingsCardRows::divider(noticeRow);
    noticeLayout->addWidget(noticeDivider);
    noticeLayout->addWidget(notice);
    // The notice carries the row margins itself, while its row has none, so the divider above it
    // runs edge to edge.
    notice->setContentsMargins(SettingsCardRows::margins());
    // The divider comes and goes with the line it separates.
    noticeRow->setVisible(!notifier.signInRemembered());
    // noticeRow is the context object, so this connection ends when the row is destroyed.
    connect(&notifier, &AppNotifier::signInRememberedChanged, noticeRow,
            [noticeRow](bool remembered) { noticeRow->setVisible(!remembered); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(serverRow);
    layout->addWidget(SettingsCardRows::divider(this));
    layout->addWidget(statusRow);
    layout->addWidget(noticeRow);

    // No separate first render() is needed: retranslate() below ends by calling it.
    connect(&m_notifier, &AppNotifier::stateChanged, this, &ConnectionCard::render);
    connect(&m_theme, &ThemeController::themeChanged, this, &ConnectionCard::renderColors);
    renderColors();
    retranslate();
}

void ConnectionCard::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void ConnectionCard::retranslate()
{
    m_serverTitle->setText(AppLocalizations::settingsServer());
    m_statusTitle->setText(AppLocalizations::settingsStatus());
    m_statusText->setText(AppLocalizations::settingsConnected());
    render();
}

void ConnectionCard::render()
{
    // A missing address shows as an empty string, and the minimum height set above keeps the
    // line's space.
    m_serverUrl->setText(m_notifier.state().serverUrl().value_or(QString()));
}

void ConnectionCard::renderColors()
{
    const QString success = m_theme.theme().success.name();
    // A radius of 4, half the 8-pixel side, turns the square dot into a circle.
    m_statusDot->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 4px;").arg(success));
    // The dot keeps the signal green; the word takes a shade that reads on the card.
    const AppTheme &theme = m_theme.theme();
    // Both the card colour and the page background are passed, with minimumTextContrast as the
    // target, while the dot above keeps the unaltered success colour.
    const QColor readable = readableShade(theme.success, {theme.card, theme.background}, minimumTextContrast);
    m_statusText->setStyleSheet(QStringLiteral("color: %1;").arg(readable.name()));
}
