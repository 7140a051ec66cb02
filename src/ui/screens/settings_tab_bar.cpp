/*
 * Draws a tab bar whose tabs each stack an icon over a label, with an underline under the chosen
 * tab. addTab records one icon per tab in m_icons, next to QTabBar's own tab list. tabSizeHint and
 * paintEvent use the same label font, paddings and icon size, so each tab's requested size fits
 * what is painted in it. Colours are read from the theme on every paint, so a theme change only
 * needs a repaint.
 */
#include "ui/screens/settings_tab_bar.h"

#include "ui/theme/theme_controller.h"

#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {

// Padding around each tab's content, in pixels: the horizontal value is applied on both sides and
// the vertical one above and below.
constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 8;
constexpr int iconTextGap = 4;
// Height of the underline under the selected tab, reserved at the bottom of every tab.
constexpr int indicatorHeight = 2;

} // namespace

SettingsTabBar::SettingsTabBar(const ThemeController &theme, QWidget *parent)
    : QTabBar(parent)
    , m_theme(theme)
{
    setExpanding(true);
    setDrawBase(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A plain repaint is enough because paintEvent reads the colours from the theme each time.
    connect(&m_theme, &ThemeController::themeChanged, this, qOverload<>(&QWidget::update));
}

int SettingsTabBar::addTab(SvgIcon::Name icon, const QString &text)
{
    // Icons are matched to tabs by index, so this relies on each new tab being appended at the
    // end.
    m_icons.append(icon);
    return QTabBar::addTab(text);
}

QFont SettingsTabBar::labelFont() const
{
    QFont labelFont = font();
    // A fixed 13-pixel medium weight keeps every label the same size, whatever font the bar
    // inherits.
    labelFont.setPixelSize(13);
    labelFont.setWeight(QFont::Medium);
    return labelFont;
}

QSize SettingsTabBar::tabSizeHint(int index) const
{
    const QFontMetrics metrics(labelFont());
    // Example: a 60-pixel label gives max(60, 18) + 32 = 92 pixels; a label narrower than the icon
    // still leaves room for the icon.
    const int width = qMax(metrics.horizontalAdvance(tabText(index)), iconSize) + 2 * horizontalPadding;
    // Example: with a 16-pixel text line the height is 8 + 18 + 4 + 16 + 8 + 2 = 56 pixels.
    const int height = 2 * verticalPadding + iconSize + iconTextGap + metrics.height() + indicatorHeight;
    return {width, height};
}

QSize SettingsTabBar::minimumTabSizeHint(int index) const
{
    // Labels elide rather than push the bar wider than a narrow window.
    return {iconSize + 2 * horizontalPadding, tabSizeHint(index).height()};
}

void SettingsTabBar::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = m_theme.theme();
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);

    for (int index = 0; index < count(); ++index) {
        const QRect rect = tabRect(index);
        const bool selected = index == currentIndex();
        const QColor colour = selected ? theme.text.body : theme.text.bodySmall;

        const int contentHeight = iconSize + iconTextGap + metrics.height();
        // Centres the icon and label in the part of the tab above the underline strip.
        const int top = rect.top() + (rect.height() - indicatorHeight - contentHeight) / 2;
        const QRect iconRect(rect.left() + (rect.width() - iconSize) / 2, top, iconSize, iconSize);
        // A tab without a recorded icon falls back to the Settings icon.
        const SvgIcon::Name icon = m_icons.value(index, SvgIcon::Name::Settings);
        painter.drawPixmap(iconRect, SvgIcon::pixmap(icon, iconRect.size(), colour, devicePixelRatioF()));

        // A 4-pixel inset on each side keeps elided text off the tab's edges.
        const QRect textRect(rect.left() + 4, iconRect.bottom() + 1 + iconTextGap, rect.width() - 8,
                             metrics.height());
        painter.setPen(colour);
        painter.drawText(textRect, Qt::AlignCenter,
                         metrics.elidedText(tabText(index), Qt::ElideRight, textRect.width()));

        if (selected)
            painter.fillRect(rect.left(), rect.bottom() + 1 - indicatorHeight, rect.width(), indicatorHeight,
                             theme.focusRing);
        if (selected && hasFocus()) {
            painter.setPen(QPen(theme.focusRing, 1));
            painter.setBrush(Qt::NoBrush);
            // Inset by 2.5 so the 1-pixel pen falls on pixel centres, and lifted above the
            // underline.
            painter.drawRoundedRect(QRectF(rect).adjusted(2.5, 2.5, -2.5, -2.5 - indicatorHeight), 6, 6);
        }
    }
}
