#pragma once

// Swipeable rows for a list view built from a model and a delegate: the
// controller watches the view's viewport for a sideways drag (mouse, or touch
// through Qt's synthesised mouse events) on one row, tells the delegate how
// far that row's content is shifted, paints the background the shift
// uncovers, and when the row is let go past the threshold emits
// swipedToEnd() or swipedToStart(). Either way the row springs back into
// place: what a swipe does is up to the screen. A drag that starts out
// vertical, or while the list scrolls, stays a scroll; a drag shorter than
// the threshold only springs back; a drag that became a swipe is no click.
//
// In the delegate's paint():
//     const int shift = swipe->offset(index);
//     if (shift != 0)
//         swipe->paintBackground(painter, option.rect, index);
//     painter->translate(shift, 0);   // then draw the row as usual

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>

class QAbstractItemView;
class QMouseEvent;
class QPainter;
class QRect;
class QVariantAnimation;

class SwipeController : public QObject
{
    Q_OBJECT

public:
    enum Direction {
        StartToEnd = 0x1, // from the start edge towards the end edge (rightwards left-to-right)
        EndToStart = 0x2,
    };
    Q_DECLARE_FLAGS(Directions, Direction)

    static constexpr qreal defaultThreshold = 0.4;
    static constexpr int springBackMs = 200;

    // Watches `view`'s viewport; the view owns the controller.
    explicit SwipeController(QAbstractItemView *view);

    // Share of the row's width a swipe must pass to count (default 0.4).
    qreal threshold() const { return m_threshold; }
    void setThreshold(qreal share);
    Directions directions() const { return m_directions; }
    void setDirections(Directions directions);

    // What a swipe uncovers: the start side (StartToEnd) and the end side
    // (EndToStart), a colour with an icon near that edge.
    void setStartBackground(const QColor &color, const QIcon &icon);
    void setEndBackground(const QColor &color, const QIcon &icon);

    // How far the row's content is shifted to the right, in pixels (negative
    // to the left); 0 for every row but the one being swiped or springing back.
    int offset(const QModelIndex &index) const;
    // Whether a drag is moving a row now.
    bool isSwiping() const { return m_phase == Phase::Swiping; }
    // Paints the background `index`'s shift uncovers inside `rowRect`.
    void paintBackground(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const;

signals:
    // A drag has become a swipe of `row` (cancel a pending long press).
    void swipeStarted(int row);
    void swipedToEnd(int row);
    void swipedToStart(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Phase { Idle, Pressed, Swiping, Ignoring };
    struct Background {
        QColor color;
        QIcon icon;
    };

    bool press(QMouseEvent *event);
    bool move(QMouseEvent *event);
    bool release(QMouseEvent *event);
    bool verticalScrollUnderway() const;
    bool allows(int shift) const;
    void setOffset(int offset);
    void springBack();
    void settle();
    void updateRow();

    QAbstractItemView *m_view;
    // Compared with what the filter sees: asking m_view for it fails while
    // the view is being destroyed and its viewport still gets events.
    QPointer<QWidget> m_viewport;
    QVariantAnimation *m_spring;
    Phase m_phase = Phase::Idle;
    QPersistentModelIndex m_index;
    QPoint m_pressPos;
    int m_pressScroll = 0;
    int m_offset = 0;
    qreal m_threshold = defaultThreshold;
    Directions m_directions = Directions(StartToEnd | EndToStart);
    Background m_start;
    Background m_end;
    bool m_releasingView = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SwipeController::Directions)
