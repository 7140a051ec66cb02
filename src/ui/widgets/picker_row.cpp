/*
 * Paints a checkable button as a row: an optional leading drawing, text elided from the right, and
 * a check icon at the right edge. nextCheckState is empty, so a click emits clicked but never
 * toggles; only setChecked from outside changes the check. Enter clicks the row, and Up and Down
 * move the focus among visible, enabled sibling rows in on-screen order. focusInEvent records
 * whether the focus came from the mouse, and paintEvent shows the focus tint and bar only when it
 * did not.
 */
#include "ui/widgets/picker_row.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/svg_icon.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The minimum row height; a taller leading item raises it.
constexpr int rowHeight = 48;
constexpr int horizontalPadding = 16;
constexpr int gap = 12;
constexpr int checkSize = 20;
constexpr int focusBarWidth = 3;

} // namespace

PickerRow::PickerRow(const QString &text, const ThemeController &theme, QWidget *parent)
    : QAbstractButton(parent), m_theme(theme)
{
    setText(text);
    // Checkable so that screen readers hear the state; nextCheckState()
    // keeps a click from changing it.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void PickerRow::setLeading(const QSize &size, LeadingPainter paint)
{
    m_leadingSize = size;
    m_paintLeading = std::move(paint);
    updateGeometry();
    // updateGeometry() because sizeHint depends on the leading size.
    update();
}

void PickerRow::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

QSize PickerRow::sizeHint() const
{
    const int leading = m_paintLeading ? m_leadingSize.width() + gap : 0;
    // Example: text 100 pixels wide with no leading gives 32 + 0 + 100 + 12 + 20 = 164; a 24-pixel
    // leading item adds 36, giving 200.
    const int width = 2 * horizontalPadding + leading + fontMetrics().horizontalAdvance(text()) + gap + checkSize;
    // A 40-pixel-high leading item gives max(48, 56) = 56.
    const int height = std::max(rowHeight, m_leadingSize.height() + 16);
    return {width, height};
}

QSize PickerRow::minimumSizeHint() const
{
    // Only the padding and the check mark are required; the text elides into whatever width is
    // left.
    return {2 * horizontalPadding + checkSize, sizeHint().height()};
}

void PickerRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor accent = m_theme.theme().focusRing;

    // Hover, keyboard focus and press as ever stronger tints of the text
    // colour; a row that was clicked shows no focus of its own.
    float tint = 0.0f;
    if (underMouse())
        tint = 0.06f;
    // Later assignments win, so a press beats keyboard focus, which beats hover.
    if (hasFocus() && m_keyboardFocus)
        tint = 0.09f;
    if (isDown())
        tint = 0.12f;
    if (tint > 0.0f) {
        QColor fill = text;
        fill.setAlphaF(tint);
        painter.fillRect(rect(), fill);
    }
    if (hasFocus() && m_keyboardFocus) {
        // A bar at the front edge, so that the focus shows on any background.
        painter.fillRect(QRect(0, 0, focusBarWidth, height()), accent);
    }

    int left = horizontalPadding;
    if (m_paintLeading) {
        // The leading item is centred vertically at the left padding.
        const QRect area(QPoint(left, (height() - m_leadingSize.height()) / 2), m_leadingSize);
        m_paintLeading(&painter, area);
        left += m_leadingSize.width() + gap;
    }

    const int right = width() - horizontalPadding;
    const QRect checkArea(right - checkSize, (height() - checkSize) / 2, checkSize, checkSize);
    if (isChecked())
        painter.drawPixmap(checkArea, SvgIcon::pixmap(SvgIcon::Name::Check, checkArea.size(), accent,
                                                      devicePixelRatioF()));

    // The text ends one gap before the check area, and its width never goes below 0.
    const QRect textArea(left, 0, std::max(0, checkArea.left() - gap - left), height());
    painter.setPen(m_textColor.isValid() ? m_textColor : text);
    painter.setFont(font());
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(this->text(), Qt::ElideRight, textArea.width()));
}

void PickerRow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with any other modifier falls through to the base class; Space is left to
        // QAbstractButton.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            click();
            return;
        }
        break;
    case Qt::Key_Down:
        moveFocus(+1);
        return;
    case Qt::Key_Up:
        moveFocus(-1);
        return;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void PickerRow::focusInEvent(QFocusEvent *event)
{
    // Focus from the mouse shows no focus tint or bar; Tab, Backtab and the arrow moves (which use
    // the tab reasons) do show them.
    m_keyboardFocus = event->reason() != Qt::MouseFocusReason;
    QAbstractButton::focusInEvent(event);
}

void PickerRow::nextCheckState()
{
    // The sheet sets the state from the owner's selection.
}

void PickerRow::moveFocus(int step)
{
    if (!parentWidget())
        return;
    // Only direct children of the same parent count; hidden or disabled rows are skipped.
    QList<PickerRow *> rows = parentWidget()->findChildren<PickerRow *>(Qt::FindDirectChildrenOnly);
    rows.removeIf([](const PickerRow *row) { return !row->isVisible() || !row->isEnabled(); });
    // Sorted by y, so Up and Down follow the order on screen.
    std::sort(rows.begin(), rows.end(), [](const PickerRow *a, const PickerRow *b) { return a->y() < b->y(); });
    const qsizetype index = rows.indexOf(this) + step;
    // There is no wrap-around: Up on the first row or Down on the last does nothing.
    if (index >= 0 && index < rows.size())
        rows.at(index)->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
