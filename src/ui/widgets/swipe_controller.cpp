/*
 * Drives one row's swipe through a phase machine fed by the viewport's mouse events. The press
 * records the row, position and scroll value. The move decides, once past the drag distance,
 * whether the drag is a swipe or a scroll, and then tracks the shift. The release springs the row
 * back and signals when it passed the threshold. The offset and the swiped index are the state the
 * delegate reads through offset() and paintBackground(). An animation brings the offset back to 0,
 * and settle() forgets the row afterwards.
 */
#include "ui/widgets/swipe_controller.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QScroller>
#include <QVariantAnimation>

namespace {

// The icon is 24 px square and sits 20 px in from the uncovered edge of the row.
constexpr int iconSize = 24;
constexpr int iconMargin = 20;

} // namespace

SwipeController::SwipeController(QAbstractItemView *view)
    : QObject(view), m_view(view), m_viewport(view->viewport()), m_spring(new QVariantAnimation(this))
{
    // Mouse events of an item view arrive at its viewport, not at the view itself.
    m_view->viewport()->installEventFilter(this);
    m_spring->setDuration(springBackMs);
    m_spring->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_spring, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setOffset(value.toInt()); });
    // When the spring ends, settle() zeroes the offset and may forget the row.
    connect(m_spring, &QVariantAnimation::finished, this, &SwipeController::settle);
}

void SwipeController::setThreshold(qreal share)
{
    // 0 becomes 0.05 and 1.5 becomes 1.0, so a swipe always needs some distance and never more
    // than the full width.
    m_threshold = std::clamp(share, 0.05, 1.0);
}

void SwipeController::setDirections(Directions directions)
{
    m_directions = directions;
}

void SwipeController::setStartBackground(const QColor &color, const QIcon &icon)
{
    m_start = {color, icon};
}

void SwipeController::setEndBackground(const QColor &color, const QIcon &icon)
{
    m_end = {color, icon};
}

int SwipeController::offset(const QModelIndex &index) const
{
    // Only the swiped row reports a shift; an invalid index never matches.
    return m_offset != 0 && index.isValid() && index == m_index ? m_offset : 0;
}

void SwipeController::paintBackground(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const
{
    const int shift = offset(index);
    if (shift == 0)
        return;
    // The side the content moved away from is uncovered.
    const bool uncoveredLeft = shift > 0;
    const bool rightToLeft = m_view->layoutDirection() == Qt::RightToLeft;
    // Left-to-right, content moved right uncovers the start side; right-to-left, the left edge is
    // the end side. For a shift of +30 left-to-right, m_start fills a 30 px strip at the left.
    const Background &side = (uncoveredLeft != rightToLeft) ? m_start : m_end;
    const QRect uncovered = uncoveredLeft
                                ? QRect(rowRect.left(), rowRect.top(), shift, rowRect.height())
                                : QRect(rowRect.right() + 1 + shift, rowRect.top(), -shift, rowRect.height());

    painter->save();
    painter->setClipRect(uncovered, Qt::IntersectClip);
    painter->fillRect(uncovered, side.color);
    if (!side.icon.isNull()) {
        // The icon stays pinned near the row's edge instead of following the content, and the clip
        // reveals it only as the strip grows past the margin.
        const int x = uncoveredLeft ? rowRect.left() + iconMargin : rowRect.right() + 1 - iconMargin - iconSize;
        const QRect iconRect(x, rowRect.center().y() - iconSize / 2 + 1, iconSize, iconSize);
        side.icon.paint(painter, iconRect);
    }
    painter->restore();
}

bool SwipeController::eventFilter(QObject *watched, QEvent *event)
{
    // Events for other objects, and the synthetic release this controller sends itself, pass
    // through untouched.
    if (watched != m_viewport || m_releasingView)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return press(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return move(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return release(static_cast<QMouseEvent *>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool SwipeController::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // A press during spring-back ends the animation at once, so the new gesture starts from offset
    // 0.
    if (m_spring->state() == QAbstractAnimation::Running) {
        m_spring->stop();
        settle();
    }
    const QModelIndex index = m_view->indexAt(event->position().toPoint());
    // With no allowed directions, every press is ignored.
    m_phase = index.isValid() && m_directions ? Phase::Pressed : Phase::Ignoring;
    m_index = index;
    m_pressPos = event->position().toPoint();
    // The scroll value is kept so that a scroll that started after the press is recognised in
    // move().
    m_pressScroll = m_view->verticalScrollBar()->value();
    return false; // the view still sees the press: it may become a click
}

bool SwipeController::move(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return false;
    const QPoint delta = event->position().toPoint() - m_pressPos;
    if (m_phase == Phase::Pressed) {
        // Until either axis reaches the drag distance nothing is decided: with a distance of 10, a
        // move of (6, 8) stays pending.
        if (std::max(std::abs(delta.x()), std::abs(delta.y())) < QApplication::startDragDistance())
            return false;
        // Ties go to scrolling, so a move of (12, 12) is a scroll.
        if (std::abs(delta.y()) >= std::abs(delta.x()) || verticalScrollUnderway() || !m_index.isValid()) {
            m_phase = Phase::Ignoring;
            return false;
        }
        m_phase = Phase::Swiping;
        // Let the view finish its press where no row is, so that the end of
        // this drag is neither a click nor a selection.
        m_releasingView = true;
        // While m_releasingView is set, the filter lets this release reach the view.
        QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1),
                           event->globalPosition(), Qt::LeftButton, Qt::NoButton, event->modifiers(),
                           event->pointingDevice());
        QCoreApplication::sendEvent(m_view->viewport(), &cancel);
        m_releasingView = false;
        emit swipeStarted(m_index.row());
    }
    if (m_phase != Phase::Swiping)
        return false;
    if (!m_index.isValid()) { // the row went away under the finger
        m_phase = Phase::Ignoring;
        setOffset(0);
        return true;
    }
    const int width = m_view->visualRect(m_index).width();
    // The shift is held within one row width each way. A direction that is not allowed pins at 0
    // instead of reversing: with only StartToEnd allowed left-to-right, a drag of -50 shows 0.
    const int shift = std::clamp(delta.x(), -width, width);
    setOffset(allows(shift) ? shift : 0);
    // Returning true keeps the moves of a swipe from reaching the view.
    return true;
}

bool SwipeController::release(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const Phase phase = m_phase;
    // Any left release ends the gesture, whatever the phase was.
    m_phase = Phase::Idle;
    if (phase != Phase::Swiping)
        return false;

    // These are read before springBack(), because at offset 0 it settles at once and clears
    // m_index.
    const int shift = m_offset;
    const int row = m_index.row();
    const bool valid = m_index.isValid();
    const int width = valid ? m_view->visualRect(m_index).width() : 0;
    springBack();
    // With a width of 400 and threshold 0.4 the bar is 160: a shift of 150 only springs back,
    // while 170 emits.
    if (!valid || shift == 0 || std::abs(shift) < m_threshold * width)
        return true;
    const bool towardsRight = shift > 0;
    const bool toEnd = towardsRight != (m_view->layoutDirection() == Qt::RightToLeft);
    // The slot may open a dialog with its own event loop; the row springs
    // back meanwhile.
    if (toEnd)
        emit swipedToEnd(row);
    else
        emit swipedToStart(row);
    return true;
}

bool SwipeController::verticalScrollUnderway() const
{
    if (m_view->verticalScrollBar()->value() != m_pressScroll)
        return true;
    if (QScroller::hasScroller(m_view->viewport()))
        return QScroller::scroller(m_view->viewport())->state() != QScroller::Inactive;
    return false;
}

bool SwipeController::allows(int shift) const
{
    if (shift == 0)
        return true;
    const bool towardsRight = shift > 0;
    const bool toEnd = towardsRight != (m_view->layoutDirection() == Qt::RightToLeft);
    return m_directions.testFlag(toEnd ? StartToEnd : EndToStart);
}

void SwipeController::setOffset(int offset)
{
    // An unchanged offset schedules no repaint.
    if (offset == m_offset)
        return;
    // The row's rect is scheduled for repaint, and the delegate reads the new offset when it
    // paints.
    updateRow();
    m_offset = offset;
    updateRow();
}

void SwipeController::springBack()
{
    m_spring->stop();
    // Already at 0 there is nothing to animate, so the row settles at once.
    if (m_offset == 0) {
        settle();
        return;
    }
    // The animation runs from the current shift to 0, for example 170 down to 0 over springBackMs,
    // and each value goes through setOffset().
    m_spring->setStartValue(m_offset);
    m_spring->setEndValue(0);
    m_spring->start();
}

void SwipeController::settle()
{
    setOffset(0);
    // The row is forgotten only when no gesture is under way.
    if (m_phase == Phase::Idle)
        m_index = QPersistentModelIndex();
}

void SwipeController::updateRow()
{
    // A row that has gone away is not repainted.
    if (m_index.isValid())
        m_view->viewport()->update(m_view->visualRect(m_index));
}
