#include "ui/screens/update_check_section.h"

#include "core/l10n/app_localizations.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/svg_icon.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int bigIconSize = 48;
constexpr int buttonIconSize = 18;
// Between the button's icon and its caption, as between the ring and the
// caption of the checking look.
constexpr int iconCaptionGap = 8;
// What the push button itself leaves between an icon and its caption.
constexpr int styleIconSpacing = 4;

// `glyph` with clear room on its caption side: the push button's own gap is
// too narrow, and no style sheet property widens it.
QIcon iconBesideCaption(const QPixmap &glyph, Qt::LayoutDirection direction)
{
    const qreal ratio = glyph.devicePixelRatio();
    const int extra = qRound((iconCaptionGap - styleIconSpacing) * ratio);
    QPixmap padded(glyph.width() + extra, glyph.height());
    padded.setDevicePixelRatio(ratio);
    padded.fill(Qt::transparent);
    // The caption sits on the icon's right, or on its left from right to left.
    QPainter(&padded).drawPixmap(direction == Qt::RightToLeft ? qRound(extra / ratio) : 0, 0, glyph);
    return QIcon(padded);
}

QString rgba(const QColor &colour, qreal alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

} // namespace

UpdateCheckSection::UpdateCheckSection(std::function<void()> onCheckForUpdates, const ThemeController &theme,
                                       QWidget *parent)
    : QFrame(parent)
    , m_onCheckForUpdates(std::move(onCheckForUpdates))
    , m_theme(theme)
    , m_icon(plainText(new QLabel(this)))
    , m_button(new QPushButton(this))
    , m_checkingContent(new QWidget(m_button))
    , m_ring(new ProgressRing(m_checkingContent))
    , m_checkingText(plainText(new QLabel(m_checkingContent)))
{
    setProperty("variant", QStringLiteral("card"));

    m_icon->setObjectName(QStringLiteral("updateIcon"));
    m_icon->setFixedSize(bigIconSize, bigIconSize);

    m_button->setObjectName(QStringLiteral("checkForUpdatesButton"));
    m_button->setProperty("variant", QStringLiteral("primary"));
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setIconSize({buttonIconSize + iconCaptionGap - styleIconSpacing, buttonIconSize});

    // The checking look: ring and caption side by side, centred on the
    // button in place of its own icon and caption.
    m_ring->setDiameter(16);
    m_checkingText->setObjectName(QStringLiteral("checkingText"));
    m_checkingText->setFont(m_button->font());
    auto *checkingLayout = new QHBoxLayout(m_checkingContent);
    checkingLayout->setContentsMargins(0, 0, 0, 0);
    checkingLayout->setSpacing(8);
    checkingLayout->addWidget(m_ring);
    checkingLayout->addWidget(m_checkingText);
    auto *buttonLayout = new QHBoxLayout(m_button);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(m_checkingContent, 0, Qt::AlignCenter);
    m_checkingContent->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_checkingContent->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_button);

    // A child timer: it goes with the section and never touches one that
    // has left the screen.
    m_checkingLook.setSingleShot(true);
    m_checkingLook.setTimerType(Qt::PreciseTimer);
    m_checkingLook.setInterval(checkingLookMs);
    connect(&m_checkingLook, &QTimer::timeout, this, [this] { _setChecking(false); });
    connect(m_button, &QPushButton::clicked, this, &UpdateCheckSection::_startCheck);
    connect(&m_theme, &ThemeController::themeChanged, this, &UpdateCheckSection::renderColors);
    renderColors();
    retranslate();
}

void UpdateCheckSection::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::LayoutDirectionChange)
        renderColors();
}

void UpdateCheckSection::_startCheck()
{
    if (m_isChecking)
        return;
    _setChecking(true);
    m_checkingLook.start();
    if (m_onCheckForUpdates)
        m_onCheckForUpdates();
}

void UpdateCheckSection::_setChecking(bool checking)
{
    m_isChecking = checking;
    // A disabled button loses the keyboard focus to the next control; when
    // nothing else took it meanwhile, it comes back with the button.
    const bool hadFocus = m_button->hasFocus();
    m_button->setEnabled(!checking);
    if (checking) {
        m_focusToReturn = hadFocus;
        m_focusTakenBy = QApplication::focusWidget();
    } else if (m_focusToReturn && QApplication::focusWidget() == m_focusTakenBy) {
        m_button->setFocus(Qt::OtherFocusReason);
    }
    if (!checking)
        m_focusToReturn = false;
    m_checkingContent->setVisible(checking);
    retranslate();
    renderColors();
}

void UpdateCheckSection::retranslate()
{
    const QString caption = m_isChecking ? AppLocalizations::settingsCheckingForUpdates()
                                         : AppLocalizations::settingsCheckForUpdates();
    m_checkingText->setText(AppLocalizations::settingsCheckingForUpdates());
    m_button->setText(m_isChecking ? QString() : caption);
    m_button->setAccessibleName(caption);
}

void UpdateCheckSection::renderColors()
{
    const AppTheme &theme = m_theme.theme();
    m_icon->setPixmap(SvgIcon::pixmap(SvgIcon::Name::Update, m_icon->size(), theme.primary, devicePixelRatioF()));
    const QPixmap refresh = SvgIcon::pixmap(SvgIcon::Name::Refresh, {buttonIconSize, buttonIconSize},
                                            theme.primaryButton.text, devicePixelRatioF());
    m_button->setIcon(m_isChecking ? QIcon() : iconBesideCaption(refresh, m_button->layoutDirection()));
    const QColor busy = theme.primaryButton.text;
    m_ring->setColor(QColor(busy.red(), busy.green(), busy.blue(), 128));
    m_checkingText->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(rgba(busy, 0.5)));
}
