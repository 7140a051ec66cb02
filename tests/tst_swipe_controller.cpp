// Swiping rows of a real QListView with a delegate, as the cards list does,
// by mouse and by touch on the offscreen platform.

#include "ui/widgets/swipe_controller.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <memory>

namespace {

// Checks SwipeController on a real QListView set up like a card list. A CardList builds a 100-row
// view whose delegate asks the controller for each row's horizontal shift. When that shift is not
// zero, the delegate lets the controller paint the uncovered background before it paints the
// opaque row moved by the shift. Tests send mouse or touch events to the viewport, watch the
// controller's signals with QSignalSpy, and read offset() and isSwiping(). They also grab the
// viewport to see which colour shows near a row's edges. Each test builds its own CardList, so
// tests share no state.
const QColor startColor(0xC8E600);
const QColor endColor(0xEF4444);
const QColor rowColor(0xF4F4F5);

// Paints every row opaque, shifted as the controller says: what a screen's
// delegate does.
class ShiftingDelegate : public QStyledItemDelegate
{
public:
    ShiftingDelegate(SwipeController *swipe, QObject *parent) : QStyledItemDelegate(parent), m_swipe(swipe) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The controller reports the row's horizontal shift in pixels. Only a row with a non-zero
        // shift gets a background, which is why an unmoved row next to a swiped one still shows
        // rowColor at the same x.
        const int shift = m_swipe->offset(index);
        if (shift != 0)
            m_swipe->paintBackground(painter, option.rect, index);
        // The same painter draws every row, so save() and restore() stop the translation from
        // moving the rows painted after this one.
        painter->save();
        painter->translate(shift, 0);
        // The fill is moved by the shift, which leaves a strip as wide as the shift for the
        // background painted before it. For example, a shift of 120 on a 400 px row leaves x 0 to
        // 119 showing the background, and a shift of -120 leaves x 280 to 399.
        painter->fillRect(option.rect, rowColor);
        painter->restore();
    }

    // Each row is a fixed 400 by 60 pixels. The 40 % threshold in the data table is worked out
    // from this 400 px width, which gives 160 px.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {400, 60}; }

private:
    SwipeController *m_swipe;
};

// Members are built in the order they are declared, so the view already exists when swipe is
// created from view.get().
struct CardList
{
    std::unique_ptr<QListView> view = std::make_unique<QListView>();
    QStringListModel model;
    SwipeController *swipe = new SwipeController(view.get());

    CardList()
    {
        QStringList cards;
        // 100 rows of 60 px cannot fit in a 400 px view, so the list can scroll, which
        // noSwipeWhileListScrolls needs.
        for (int i = 0; i < 100; ++i)
            cards << QStringLiteral("Card %1").arg(i);
        model.setStringList(cards);
        view->setModel(&model);
        view->setItemDelegate(new ShiftingDelegate(swipe, view.get()));
        view->setSelectionMode(QAbstractItemView::NoSelection);
        // In per-pixel mode the scroll bar counts pixels, so setValue(120) moves the list by two
        // 60 px rows.
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // With no scroll bars and no frame, the viewport covers the whole 400 by 400 view, and a
        // row's visualRect spans the full width that the pixel checks sample.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setFrameShape(QFrame::NoFrame);
        view->resize(400, 400);
        // Empty icons leave only the colour in the uncovered strip, so sampled pixels match
        // startColor or endColor exactly.
        swipe->setStartBackground(startColor, QIcon());
        swipe->setEndBackground(endColor, QIcon());
        view->show();
    }

    QWidget *viewport() const { return view->viewport(); }
    QModelIndex row(int r) const { return model.index(r, 0); }
    // Gives viewport coordinates. Row 2 covers y 120 to 179, so its centre is (199, 149).
    QPoint centreOf(int r) const { return view->visualRect(row(r)).center(); }
};

// Presses at `from`, moves in steps by `delta`, and releases.
void drag(QWidget *target, QPoint from, QPoint delta, int steps = 8)
{
    // Each step moves to from + delta * i / steps. QPoint division rounds, so a delta of (250, 0)
    // in 8 steps lands at x offsets 31, 63, 94 and so on. The release is at exactly from + delta.
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(target, from + delta * i / steps);
    QTest::mouseRelease(target, Qt::LeftButton, {}, from + delta);
}

} // namespace

class TestSwipeController : public QObject
{
    Q_OBJECT

private slots:
    // Each slot is one test function. QTest runs the _data functions first to fill the rows that
    // QFETCH reads.
    void dragDecides_data();
    void dragDecides();
    void rowFollowsPointerAndUncoversItsSide_data();
    void rowFollowsPointerAndUncoversItsSide();
    void swipeIsNoClickButATapIs();
    void rightToLeftSwapsSides();
    void disabledDirectionDoesNotMove();
    void noSwipeWhileListScrolls();
    void touchSwipes();
    void rowRemovedDuringSwipeIsHarmless();
};

void TestSwipeController::dragDecides_data()
{
    // toEnd and toStart are the number of swipedToEnd and swipedToStart signals expected from one
    // drag.
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("toEnd");
    QTest::addColumn<int>("toStart");
    // Threshold: 40 % of the 400 pixel row.
    QTest::newRow("far towards the end") << QPoint(250, 0) << 1 << 0;
    QTest::newRow("far towards the start") << QPoint(-250, 0) << 0 << 1;
    // 161 is one pixel past 160, and 4 px of vertical drift does not stop the swipe.
    QTest::newRow("just past the threshold") << QPoint(161, 4) << 1 << 0;
    // A 159 px drag falls one pixel short of 160, so no signal is sent in either direction.
    QTest::newRow("just short of the threshold") << QPoint(-159, 0) << 0 << 0;
    QTest::newRow("short drag") << QPoint(40, 0) << 0 << 0;
    // When a drag moves more down than across, it counts as a scroll. With (180, 190), the 180 px
    // across would pass the threshold, yet nothing is sent.
    QTest::newRow("vertical drag is a scroll") << QPoint(30, 200) << 0 << 0;
    QTest::newRow("diagonal, more down than across") << QPoint(180, 190) << 0 << 0;
}

void TestSwipeController::dragDecides()
{
    QFETCH(QPoint, delta);
    QFETCH(int, toEnd);
    QFETCH(int, toStart);
    CardList list;
    QSignalSpy endSpy(list.swipe, &SwipeController::swipedToEnd);
    QSignalSpy startSpy(list.swipe, &SwipeController::swipedToStart);
    // The drag starts at row 2. Each swipe signal carries the row number as its first argument,
    // which the checks below read.
    drag(list.viewport(), list.centreOf(2), delta);
    QCOMPARE(endSpy.count(), toEnd);
    QCOMPARE(startSpy.count(), toStart);
    if (toEnd)
        QCOMPARE(endSpy.first().first().toInt(), 2);
    if (toStart)
        QCOMPARE(startSpy.first().first().toInt(), 2);
    // Whatever happened, the row springs back into place.
    QTRY_COMPARE(list.swipe->offset(list.row(2)), 0);
    QVERIFY(!list.swipe->isSwiping());
}

void TestSwipeController::rowFollowsPointerAndUncoversItsSide_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<QColor>("uncovered");
    QTest::newRow("towards the end uncovers the start side") << 120 << startColor;
    QTest::newRow("towards the start uncovers the end side") << -120 << endColor;
}

void TestSwipeController::rowFollowsPointerAndUncoversItsSide()
{
    QFETCH(int, dx);
    QFETCH(QColor, uncovered);
    CardList list;
    const QPoint from = list.centreOf(1);
    QSignalSpy started(list.swipe, &SwipeController::swipeStarted);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    // Four moves of dx / 4, for example 30 px each for 120, so the swipe starts before the
    // release.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(list.viewport(), from + QPoint(dx * step / 4, 0));
    QVERIFY(list.swipe->isSwiping());
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toInt(), 1);
    // While swiping, the row follows the pointer one to one: after dx pixels of movement the
    // offset is exactly dx.
    QCOMPARE(list.swipe->offset(list.row(1)), dx);
    QCOMPARE(list.swipe->offset(list.row(0)), 0); // only the dragged row moves

    const QImage shot = list.viewport()->grab().toImage();
    const QRect rowRect = list.view->visualRect(list.row(1));
    // The samples sit 5 px inside the row's edges. For dx = 120 the uncovered strip is x 0 to 119,
    // so x 5 shows the background and x 394 is still covered by the shifted row.
    const int uncoveredX = dx > 0 ? rowRect.left() + 5 : rowRect.right() - 5;
    const int coveredX = dx > 0 ? rowRect.right() - 5 : rowRect.left() + 5;
    QCOMPARE(QColor(shot.pixel(uncoveredX, rowRect.center().y())), uncovered);
    QCOMPARE(QColor(shot.pixel(coveredX, rowRect.center().y())), rowColor);
    const QRect otherRow = list.view->visualRect(list.row(0));
    // Row 0 has offset 0, so at the same x it must show its own colour and no background.
    QCOMPARE(QColor(shot.pixel(uncoveredX, otherRow.center().y())), rowColor);

    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, from + QPoint(dx, 0));
    QTRY_COMPARE(list.swipe->offset(list.row(1)), 0);
}

void TestSwipeController::swipeIsNoClickButATapIs()
{
    CardList list;
    QSignalSpy clicked(list.view.get(), &QAbstractItemView::clicked);
    QSignalSpy swiped(list.swipe, &SwipeController::swipedToEnd);
    // This short drag stays below the threshold and springs back. It must not count as a click
    // either.
    drag(list.viewport(), list.centreOf(3), QPoint(60, 0)); // short: springs back
    drag(list.viewport(), list.centreOf(3), QPoint(300, 0));
    QCOMPARE(swiped.count(), 1);
    QCOMPARE(clicked.count(), 0);

    // A press and release with no movement must reach the view as clicked for row 3, and must not
    // count as a swipe.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.centreOf(3));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().value<QModelIndex>().row(), 3);
    QCOMPARE(swiped.count(), 1);
}

void TestSwipeController::rightToLeftSwapsSides()
{
    CardList list;
    // In right-to-left layout the start edge is on the right, so each direction's signal and
    // background colour swap sides.
    list.view->setLayoutDirection(Qt::RightToLeft);
    QSignalSpy endSpy(list.swipe, &SwipeController::swipedToEnd);
    QSignalSpy startSpy(list.swipe, &SwipeController::swipedToStart);
    // The start edge is on the right: a drag to the left goes towards the end.
    drag(list.viewport(), list.centreOf(0), QPoint(-250, 0));
    QCOMPARE(endSpy.count(), 1);
    QCOMPARE(startSpy.count(), 0);

    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, list.centreOf(0));
    QTest::mouseMove(list.viewport(), list.centreOf(0) + QPoint(-60, 0));
    QTest::mouseMove(list.viewport(), list.centreOf(0) + QPoint(-120, 0));
    const QImage shot = list.viewport()->grab().toImage();
    const QRect rowRect = list.view->visualRect(list.row(0));
    // Dragging to the left in right-to-left layout uncovers the start side on the right, so
    // startColor shows near the right edge.
    QCOMPARE(QColor(shot.pixel(rowRect.right() - 5, rowRect.center().y())), startColor);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.centreOf(0) + QPoint(-120, 0));
}

void TestSwipeController::disabledDirectionDoesNotMove()
{
    CardList list;
    // Only StartToEnd is allowed. A drag towards the start must leave the row unmoved while the
    // button is down, and must send no swipedToStart on release.
    list.swipe->setDirections(SwipeController::StartToEnd);
    QSignalSpy startSpy(list.swipe, &SwipeController::swipedToStart);
    const QPoint from = list.centreOf(0);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list.viewport(), from + QPoint(-100, 0));
    QTest::mouseMove(list.viewport(), from + QPoint(-250, 0));
    QCOMPARE(list.swipe->offset(list.row(0)), 0);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, from + QPoint(-250, 0));
    QCOMPARE(startSpy.count(), 0);
}

void TestSwipeController::noSwipeWhileListScrolls()
{
    CardList list;
    QSignalSpy swiped(list.swipe, &SwipeController::swipedToEnd);
    const QPoint from = list.centreOf(2);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    // The list moves under the finger (a wheel, kinetic scrolling) before the
    // drag has decided what it is.
    list.view->verticalScrollBar()->setValue(120);
    QTest::mouseMove(list.viewport(), from + QPoint(100, 0));
    QTest::mouseMove(list.viewport(), from + QPoint(300, 0));
    QVERIFY(!list.swipe->isSwiping());
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, from + QPoint(300, 0));
    QCOMPARE(swiped.count(), 0);
}

void TestSwipeController::touchSwipes()
{
    CardList list;
    // Touch events are only delivered to a window that is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(list.view.get()));
    QSignalSpy endSpy(list.swipe, &SwipeController::swipedToEnd);
    std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    // Touch events go to the view, not the viewport, so the row centre is mapped from viewport
    // coordinates into view coordinates.
    const QPoint from = list.viewport()->mapTo(list.view.get(), list.centreOf(4));
    QTest::touchEvent(list.view.get(), screen.get()).press(0, from, list.view.get());
    for (int step = 1; step <= 8; ++step)
        QTest::touchEvent(list.view.get(), screen.get()).move(0, from + QPoint(step * 35, 0), list.view.get());
    QTest::touchEvent(list.view.get(), screen.get()).release(0, from + QPoint(280, 0), list.view.get());
    QTRY_COMPARE(endSpy.count(), 1);
    QCOMPARE(endSpy.first().first().toInt(), 4);
    QTRY_COMPARE(list.swipe->offset(list.row(4)), 0);
}

void TestSwipeController::rowRemovedDuringSwipeIsHarmless()
{
    CardList list;
    QSignalSpy endSpy(list.swipe, &SwipeController::swipedToEnd);
    const QPoint from = list.centreOf(1);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list.viewport(), from + QPoint(100, 0));
    QTest::mouseMove(list.viewport(), from + QPoint(200, 0));
    // Rows 0 to 4 are removed while row 1 is being dragged. The release must then send no signal
    // for a row that is gone, and the rows now at 0 to 4 must have no offset.
    list.model.removeRows(0, 5); // the state was reloaded meanwhile
    QTest::mouseMove(list.viewport(), from + QPoint(250, 0));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, from + QPoint(250, 0));
    QCOMPARE(endSpy.count(), 0);
    for (int r = 0; r < 5; ++r)
        QCOMPARE(list.swipe->offset(list.row(r)), 0);
}

// QTEST_MAIN creates a QApplication, which the widgets and the viewport grabs need.
QTEST_MAIN(TestSwipeController)
#include "tst_swipe_controller.moc"
