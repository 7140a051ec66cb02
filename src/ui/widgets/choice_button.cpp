/*
 * Builds a card form's choice button from three children: an icon label, an eliding caption and a
 * count badge. They sit centred between two stretches in a horizontal layout. setCaption() and
 * setCount() store their value and call render(), which also runs on each theme change. render()
 * recolours every part and rebuilds the button's local style and accessible name from the current
 * count.
 */
#include "ui/widgets/choice_button.h"

#include "ui/widgets/elided_label.h"
#include "ui/widgets/local_style.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/count_badge.h"
#include "ui/widgets/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int captionIconSize = 18;

} // namespace

ChoiceButton::ChoiceButton(SvgIcon::Name icon, const ThemeController &theme, QWidget *parent)
    : QPushButton(parent),
      m_theme(theme),
      m_iconName(icon),
      m_icon(plainText(new QLabel(this))),
      m_caption(new ElidedLabel(this)),
      m_badge(new CountBadge(this))
{
    // At least 44 pixels tall; sizeHint() and minimumSizeHint() keep this height too.
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    m_icon->setFixedSize(captionIconSize, captionIconSize);
    // Lets clicks on the icon reach the button.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_caption->setTextFormat(Qt::PlainText);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(m_icon);
    layout->addWidget(m_caption);
    layout->addWidget(m_badge);
    layout->addStretch(1);

    connect(&m_theme, &ThemeController::themeChanged, this, &ChoiceButton::render);
    render();
}

void ChoiceButton::setCaption(const QString &caption)
{
    m_captionText = caption;
    render();
}

void ChoiceButton::setCount(qsizetype count)
{
    m_count = count;
    render();
}

// The caption and the badge are children, not the button's own text.
QSize ChoiceButton::sizeHint() const
{
    // Example: a layout hint of 120×20 becomes 120×44, because only the height is raised to the
    // minimum.
    return layout()->sizeHint().expandedTo(QSize(0, minimumHeight()));
}

QSize ChoiceButton::minimumSizeHint() const
{
    return layout()->minimumSize().expandedTo(QSize(0, minimumHeight()));
}

void ChoiceButton::render()
{
    const AppTheme &theme = m_theme.theme();
    const bool chosen = m_count > 0;
    const QColor colour = chosen ? theme.accentText : theme.text.bodySmall;
    // Drawn at the device pixel ratio so it stays sharp on high-density screens, in the same
    // colour as the caption.
    m_icon->setPixmap(SvgIcon::pixmap(m_iconName, m_icon->size(), colour, devicePixelRatioF()));
    m_caption->setFullText(m_captionText);
    setLocalStyle(m_caption, QStringLiteral("color: %1;").arg(colour.name()));
    m_badge->setCount(int(m_count));
    // A chosen button is already outlined in the ring's colour, so the
    // keyboard focus shows as a thicker outline, chosen or not.
    const QString focused = QStringLiteral("QPushButton:focus { border: 2px solid %1; }").arg(theme.focusRing.name());
    // Unchosen buttons keep the style sheet's default border; chosen ones also take the ring
    // colour for their normal border.
    setLocalStyle(this, chosen ? QStringLiteral("QPushButton { border-color: %1; } %2").arg(theme.focusRing.name(), focused)
                               : focused);
    // Example: the caption "Labels" with a count of 2 reads as "Labels (2)" to assistive tools;
    // with 0 it reads just "Labels".
    setAccessibleName(chosen ? QStringLiteral("%1 (%2)").arg(m_captionText).arg(m_count) : m_captionText);
}
