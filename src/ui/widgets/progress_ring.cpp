/*
 * Draws an indeterminate spinner. A looping animation runs a phase from 0 to 1 every cycleMs, each
 * step repaints, and paintEvent turns the phase into the arc's start and length. The animation
 * runs only between show and hide. A factory installed once makes screen readers report the ring
 * as a progress bar.
 */
#include "ui/widgets/progress_ring.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace {

// One turn of the ring takes this long; the arc grows and shrinks twice in it.
constexpr int cycleMs = 1400;

// Qt passes the class name; returning nullptr leaves other classes to other factories.
QAccessibleInterface *accessibleRing(const QString &className, QObject *object)
{
    if (className == QLatin1String("ProgressRing") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ProgressBar);
    return nullptr;
}

} // namespace

ProgressRing::ProgressRing(QWidget *parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    // The static runs its lambda once per process, so only the first ring installs the factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleRing);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(cycleMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ProgressRing::setDiameter(int diameter)
{
    // Zero, negative and unchanged diameters are ignored; updateGeometry follows because sizeHint
    // is the diameter.
    if (diameter == m_diameter || diameter <= 0)
        return;
    m_diameter = diameter;
    updateGeometry();
    update();
}

void ProgressRing::setStrokeWidth(qreal width)
{
    if (width == m_strokeWidth || width <= 0)
        return;
    m_strokeWidth = width;
    update();
}

void ProgressRing::setColor(const QColor &color)
{
    m_color = color;
    update();
}

bool ProgressRing::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

QSize ProgressRing::sizeHint() const
{
    return {m_diameter, m_diameter};
}

QSize ProgressRing::minimumSizeHint() const
{
    return sizeHint();
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    // At phase 0 the sweep is 30 degrees; at 0.25 the cosine is -1 and it is 270; at 0.5 it is
    // back to 30. So the arc swells twice per cycle while the start falls by 720 degrees.
    const qreal phase = m_animation->currentValue().toReal();
    // The arc's length swings between a sliver and most of the circle while
    // the whole ring turns, as the familiar indeterminate spinner does.
    const qreal sweep = 30.0 + 240.0 * (0.5 - 0.5 * std::cos(phase * 4.0 * std::numbers::pi));
    const qreal start = -phase * 720.0;

    const qreal side = std::min(width(), height());
    // Insetting by half the stroke keeps the pen inside the widget: 18 x 18 with a stroke of 2
    // gives the rectangle (1, 1, 16, 16).
    const qreal inset = m_strokeWidth / 2.0;
    const QRectF ring((width() - side) / 2.0 + inset, (height() - side) / 2.0 + inset,
                      side - m_strokeWidth, side - m_strokeWidth);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color.isValid() ? m_color : palette().color(QPalette::Active, QPalette::Highlight));
    pen.setWidthF(m_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // drawArc takes sixteenths of a degree; the negative sweep draws clockwise from the start.
    painter.drawArc(ring, qRound(start * 16), qRound(-sweep * 16));
}

void ProgressRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_animation->start();
}

void ProgressRing::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_animation->stop();
}
