/*
 * Paints a count as a rounded pill in the palette's highlight colour, sized from the text width,
 * and stays hidden while the count is 0. After attachTo(), it filters the anchor's resize events.
 * Together with its own font changes, these re-place it at the anchor's top-right corner through
 * placeOnAnchor().
 */
#include "ui/widgets/count_badge.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int badgeHeight = 18;
constexpr int horizontalPadding = 5;
constexpr int fontPixelSize = 11;
// A fixed dark text colour, the same in every theme, drawn on the highlight fill.
const QColor textOnAccent(0x1A, 0x1A, 0x1A);

} // namespace

CountBadge::CountBadge(QWidget *parent) : QWidget(parent)
{
    QFont badgeFont = font();
    badgeFont.setPixelSize(fontPixelSize);
    badgeFont.setWeight(QFont::DemiBold);
    setFont(badgeFont);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents); // clicks belong to the button below
    hide();
}

void CountBadge::setCount(int count)
{
    // Negative counts clamp to 0, which hides the badge.
    if (count < 0)
        count = 0;
    // Skips the work only when the count is unchanged and visibility already matches it. A badge
    // hidden elsewhere while holding 3 is shown again.
    if (count == m_count && isHidden() == (count == 0))
        return;
    m_count = count;
    setAccessibleName(text());
    updateGeometry();
    if (m_anchor)
        placeOnAnchor();
    setVisible(m_count > 0);
    update();
}

QString CountBadge::text() const
{
    return QString::number(m_count);
}

void CountBadge::attachTo(QWidget *anchor)
{
    // Only one anchor is watched at a time. Passing null removes the filter and leaves the parent
    // as it is.
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = anchor;
    if (!anchor)
        return;
    setParent(anchor);
    setVisible(m_count > 0);
    anchor->installEventFilter(this);
    placeOnAnchor();
    raise();
}

QSize CountBadge::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // Never narrower than tall: one digit gives an 18×18 circle, while "128" grows to its text
    // width plus 5 pixels each side.
    return {std::max(badgeHeight, textWidth + 2 * horizontalPadding), badgeHeight};
}

QSize CountBadge::minimumSizeHint() const
{
    return sizeHint();
}

void CountBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Active, QPalette::Highlight));
    const QRectF pill = QRectF(rect());
    // A radius of half the height makes both ends semicircles.
    painter.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    painter.setPen(textOnAccent);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

bool CountBadge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_anchor && event->type() == QEvent::Resize)
        placeOnAnchor();
    // The event is only observed; the base result lets the anchor still handle its own resize.
    return QWidget::eventFilter(watched, event);
}

void CountBadge::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        if (m_anchor)
            placeOnAnchor();
    }
    QWidget::changeEvent(event);
}

void CountBadge::placeOnAnchor()
{
    const QSize size = sizeHint();
    setGeometry(m_anchor->width() - size.width(), 0, size.width(), size.height());
}
