/*
 * Draws the switch from one number, m_knobPosition, which an animation moves between 0 and 1: the
 * track blends from the palette's Mid colour to Highlight, and the knob slides by the same
 * fraction. User toggles arrive through nextCheckState() and programmatic ones through
 * checkStateSet(). Both slide the knob through slideKnobTo(), except while hidden, where the knob
 * jumps. The reason for focus decides whether the focus ring shows, and any key press brings it
 * back.
 */
#include "ui/widgets/toggle_switch.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVariantAnimation>

namespace {

constexpr int trackWidth = 40;
constexpr int trackHeight = 22;
constexpr int knobMargin = 3;
constexpr int focusRingWidth = 2;
constexpr int focusRingGap = 2;
constexpr int slideMs = 120;

// Each channel, alpha included, moves linearly: t = 0 gives from, t = 1 gives to, and t = 0.5 the
// midpoint.
QColor blend(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent), m_slide(new QVariantAnimation(this))
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover); // repaint on enter and leave
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slide->setDuration(slideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_knobPosition = value.toReal();
        update();
    });
}

QSize ToggleSwitch::sizeHint() const
{
    const int margin = focusRingWidth + focusRingGap;
    // A margin of 4 gives 48x30, leaving room around the 40x22 track for the focus ring.
    return {trackWidth + 2 * margin, trackHeight + 2 * margin};
}

QSize ToggleSwitch::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout never cuts off the ring.
    return sizeHint();
}

bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    // The whole widget, ring margin included, counts as the button.
    return rect().contains(pos);
}

// setChecked() from code.
void ToggleSwitch::checkStateSet()
{
    // No slide while the switch is not on screen.
    if (isVisible())
        slideKnobTo(isChecked());
    else
        m_knobPosition = isChecked() ? 1.0 : 0.0;
    // Both paths repaint here; during a slide, each animation step repaints as well.
    update();
}

// A click or Space (QAbstractButton skips checkStateSet() for these).
void ToggleSwitch::nextCheckState()
{
    // The base flips the checked state first, so isChecked() below reads the new value.
    QAbstractButton::nextCheckState();
    slideKnobTo(isChecked());
}

void ToggleSwitch::focusInEvent(QFocusEvent *event)
{
    // Mouse focus hides the ring, Tab and other reasons show it, and returning to the window
    // leaves it as it was.
    if (event->reason() == Qt::MouseFocusReason)
        m_focusRingVisible = false;
    else if (event->reason() != Qt::ActiveWindowFocusReason)
        m_focusRingVisible = true;
    QAbstractButton::focusInEvent(event);
}

void ToggleSwitch::keyPressEvent(QKeyEvent *event)
{
    // Pressing Space after a click therefore brings the ring back.
    if (!m_focusRingVisible) {
        m_focusRingVisible = true;
        update();
    }
    QAbstractButton::keyPressEvent(event);
}

void ToggleSwitch::slideKnobTo(bool checked)
{
    const qreal target = checked ? 1.0 : 0.0;
    // Stopping first lets a quick second toggle restart from where the knob is, for example going
    // from 0.5 back to 0.
    m_slide->stop();
    // A knob already at its target, as after setChecked() with an unchanged state, gets no
    // animation.
    if (m_knobPosition == target)
        return;
    m_slide->setStartValue(m_knobPosition);
    m_slide->setEndValue(target);
    m_slide->start();
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    const QPalette &pal = palette();
    const bool enabled = isEnabled();
    // The track is centred, so in a 48x30 widget it starts at (4, 4).
    const QRectF track(QRectF(0, 0, trackWidth, trackHeight)
                           .translated((width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0));
    const qreal radius = track.height() / 2.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor accent = pal.color(QPalette::Active, QPalette::Highlight);
    const QColor offTrack = pal.color(QPalette::Active, QPalette::Mid);
    QColor trackColor = blend(offTrack, accent, m_knobPosition);
    if (!enabled)
        trackColor.setAlphaF(trackColor.alphaF() * 0.4f);
    if (isDown() || underMouse())
        trackColor = isDown() ? trackColor.darker(112) : trackColor.lighter(106);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, radius, radius);

    // The knob is 22 - 6 = 16 px wide and travels 40 - 6 - 16 = 18 px, from the track's left + 3
    // to left + 21.
    const qreal knobDiameter = track.height() - 2 * knobMargin;
    const qreal travel = track.width() - 2 * knobMargin - knobDiameter;
    const QRectF knob(track.left() + knobMargin + travel * m_knobPosition, track.top() + knobMargin,
                      knobDiameter, knobDiameter);
    // The knob is white when off and takes the highlighted text colour when on.
    QColor knobColor = blend(QColor(Qt::white), pal.color(QPalette::Active, QPalette::HighlightedText),
                             m_knobPosition);
    if (!enabled)
        knobColor.setAlphaF(0.7f);
    painter.setBrush(knobColor);
    painter.drawEllipse(knob);

    if (hasFocus() && enabled && m_focusRingVisible) {
        // The 2 px pen is centred 3 px outside the track, so it spans 2 to 4 px out: a 2 px gap,
        // and it ends exactly at the margin sizeHint() leaves.
        const qreal grow = focusRingGap + focusRingWidth / 2.0;
        // The link colour is the accent's readable shade; the brand colour
        // itself is too faint for a ring on a light page.
        QPen ring(pal.color(QPalette::Active, QPalette::Link), focusRingWidth);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
}
