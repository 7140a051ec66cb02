// The small widgets the screens are built from, on the offscreen platform:
// snack bar, bottom sheet, progress ring, switch, count badge and icons.

#include "support/run_task.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/count_badge.h"
#include "ui/widgets/focus_trap.h"
#include "ui/widgets/overlay_dialog.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/toggle_switch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <memory>

// Registers the enum with the meta-type system so the test data table can hold it in a column and
// QFETCH can read it back out.
Q_DECLARE_METATYPE(SnackBar::Kind)

namespace {

// Counts pixels of `image` close to `color` (antialiased edges differ a little).
int pixelsNear(const QImage &image, const QColor &color, int tolerance = 24)
{
    // Converts to ARGB32 first so that pixel() gives ARGB values whatever format the grab came in.
    // Only pixels with alpha above 200 count, which leaves out faint antialiased edges. For
    // example, with the default tolerance of 24 and the colour 0x22C55E (34,197,94), a pixel of
    // (50,180,100) counts: its channels differ by 16, 17 and 6.
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor pixel = QColor::fromRgba(rgb.pixel(x, y));
            if (pixel.alpha() > 200 && std::abs(pixel.red() - color.red()) <= tolerance
                && std::abs(pixel.green() - color.green()) <= tolerance
                && std::abs(pixel.blue() - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Compares only red, green and blue and ignores alpha. Each channel may differ by up to
// `tolerance`, so (200,230,0) is near 0xC8E600 with the default of 16.
bool isNear(const QColor &a, const QColor &b, int tolerance = 16)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// A window the size of the program's, with a field that has the focus, as
// a screen's title field would.
struct Window
{
    // `window` is declared first, so it is built before `field` and `button` call window.get().
    // Both are children of the window, so they go when the unique_ptr releases it.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *field = new QLineEdit(window.get());
    QPushButton *button = new QPushButton(QStringLiteral("Behind"), window.get());

    // The 450×650 size is the one the placement numbers in the snack-bar and dialog tests are
    // worked out from, for example 650 - 1 - 16 = 633 for a message's bottom edge.
    Window()
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(field);
        layout->addWidget(button);
        layout->addStretch();
        window->resize(450, 650);
        window->show();
        window->activateWindow();
        field->setFocus();
    }
};

// A sheet body with two controls.
struct SheetBody
{
    // The widget is created without a parent. The sheet tests give it to BottomSheet::setContent,
    // and `edit` and `action` are its children.
    QWidget *widget = new QWidget;
    QLineEdit *edit = new QLineEdit(widget);
    QPushButton *action = new QPushButton(QStringLiteral("Action"), widget);

    SheetBody()
    {
        auto *layout = new QVBoxLayout(widget);
        layout->addWidget(edit);
        layout->addWidget(action);
    }
};

// Looks the panel up by its object name and returns null if no child has that name.
QWidget *panelOf(BottomSheet *sheet)
{
    return sheet->findChild<QWidget *>(QStringLiteral("bottomSheetPanel"));
}

// Opens a sheet with `body` over `window` and waits until it has fully risen.
BottomSheet *openSheet(QWidget *host, SheetBody &body, const QString &title = QStringLiteral("Labels"))
{
    // The host may be any widget deep inside the window; the sheet is measured against
    // host->window().
    auto *sheet = new BottomSheet(host);
    sheet->setTitle(title);
    sheet->setContent(body.widget);
    sheet->open();
    QWidget *window = host->window();
    QWidget *panel = panelOf(sheet);
    // QTRY_COMPARE returns from the enclosing function when it fails, which only compiles in a
    // void function. The immediately called lambda gives it one inside this pointer-returning
    // helper. "Fully risen" means the panel's bottom row is the window's last row, for example 649
    // in a 650-high window.
    [&] { QTRY_COMPARE(panel->geometry().bottom(), window->height() - 1); }();
    return sheet;
}

} // namespace

// Each private slot runs as one test. A slot ending in _data fills the rows for the slot of the
// same name, which then runs once per row.
class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once before all the tests; init runs before each one.
    void initTestCase();
    void init();

    // snack bar
    void snackBarShowsKindAtWindowBottom_data();
    void snackBarShowsKindAtWindowBottom();
    void snackBarReplacesTheOneShown();
    void snackBarHidesAfterItsTime();
    void snackBarNotShownForGoneHost();
    void snackBarOutlivesClosingSheet();
    void snackBarFollowsWindowSize();
    void snackBarClickDismisses();
    void snackBarIsAnAlertForAccessibility();
    void snackBarKeepsClearOf_data();
    void snackBarKeepsClearOf();

    // in-window dialog
    void overlayDialogAnswers_data();
    void overlayDialogAnswers();
    void overlayDialogCoversTheWindowAndKeepsTab();
    void overlayDialogClickInsideKeepsItOpen();
    void overlayDialogAnswersNoWhenItsPageGoes();

    // focus kept inside an overlay
    void focusTrapCyclesOverReachableControls_data();
    void focusTrapCyclesOverReachableControls();
    void focusTrapHandsFocusBack_data();
    void focusTrapHandsFocusBack();

    // bottom sheet
    void sheetTakesFocusAndRises();
    void sheetCloses_data();
    void sheetCloses();
    void sheetShortDragSpringsBack();
    void sheetTabStaysInside();
    void sheetEscapeWinsOverWindowShortcut();
    void sheetNestedEscapeClosesTopOnly();
    void sheetUntilClosedCompletes();
    void sheetUntilClosedCompletesWhenWindowGoes();
    void sheetHeightIsBounded_data();
    void sheetHeightIsBounded();
    void sheetHeaderWidgetsAndInitialFocus();
    void sheetCloseButtonFollowsLanguage();

    // progress ring
    void ringHasDefaultSize();
    void ringAnimatesOnlyWhileVisible();
    void ringDrawsInItsColour();

    // switch
    void switchTogglesByClickAndSpace();
    void switchDisabledIgnoresInput();
    void switchReportsStateToAccessibility();
    void switchKnobFollowsState();
    void switchShowsFocusRingForKeyboard();

    // count badge
    void badgeShowsPositiveCounts_data();
    void badgeShowsPositiveCounts();
    void badgeSitsOnAnchorCorner();

    // icons
    void iconRendersCrisp_data();
    void iconRendersCrisp();
    void iconFollowsPaletteTextColour();
    void iconFixedColourFadesWhenDisabled();

private:
    // Kept out of the slot section so that it is not run as a test of its own.
    void dragHeader(BottomSheet *sheet, int distance);

    // What the dialogs here are drawn with; the look itself is set directly.
    ThemeController m_theme;
};

// The translator is static because an installed translator has to stay alive for as long as it is
// installed.
void TestWidgets::initTestCase()
{
    // The program's texts, as the program installs them.
    static QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/korvel_notes_en.qm")));
    QCoreApplication::installTranslator(&english);
    // A fixed style and the light palette keep the colours that the pixel checks sample the same
    // from run to run.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(AppTheme::light().palette());
    SnackBar::setDuration(SnackBar::defaultDurationMs);
}

void TestWidgets::init()
{
    // The snack-bar duration is static state shared by all tests; one test shortens it to 300 ms,
    // so it is put back to the default before every test.
    SnackBar::setDuration(SnackBar::defaultDurationMs);
}

// --- snack bar ---

void TestWidgets::snackBarShowsKindAtWindowBottom_data()
{
    // One row per message kind: the kind, its expected fill and its expected text colour.
    QTest::addColumn<SnackBar::Kind>("kind");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    // Dark text: white on these fills stays under 4.5:1.
    QTest::newRow("success") << SnackBar::Kind::Success << QColor(0x22C55E) << QColor(0x1A1A1A);
    // The neutral kind takes the theme's colours rather than a fixed fill.
    QTest::newRow("error") << SnackBar::Kind::Error << QColor(0xEF4444) << QColor(0x1A1A1A);
    QTest::newRow("neutral, theme colours") << SnackBar::Kind::Neutral << QColor(0x18181B) << QColor(0xFAFAFA);
}

// The row's kind is passed on to the bar; the fill and text colours it reports must equal the
// row's.
void TestWidgets::snackBarShowsKindAtWindowBottom()
{
    QFETCH(SnackBar::Kind, kind);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    Window w;
    // Shown from a widget deep inside the window: it still belongs to the window.
    SnackBar *bar = SnackBar::showMessage(w.field, QStringLiteral("Card created!"), kind);
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), w.window.get());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->text(), QStringLiteral("Card created!"));
    QCOMPARE(bar->backgroundColor(), background);
    QCOMPARE(bar->textColor(), text);
    // The bar rises into place, so its bottom edge is awaited: a 16 px margin from the window's
    // last row, 650 - 1 - 16 = 633.
    QTRY_COMPARE(bar->geometry().bottom(), w.window->height() - 1 - 16);
    QVERIFY(bar->geometry().left() >= 16);
    QVERIFY(bar->geometry().right() <= w.window->width() - 16);
    // More than half of the grabbed area must be close to the fill colour, so the fill has to
    // cover the bar and not just its reported colour.
    QVERIFY(pixelsNear(bar->grab().toImage(), background) > bar->width() * bar->height() / 2);
    QCOMPARE(SnackBar::current(w.window.get()), bar);
}

// The second message comes from another widget of the same window, and it still replaces the
// first.
void TestWidgets::snackBarReplacesTheOneShown()
{
    Window w;
    SnackBar *firstBar = SnackBar::showSuccess(w.field, QStringLiteral("Card created!"));
    QPointer<SnackBar> first = firstBar;
    SnackBar *second = SnackBar::showError(w.button, QStringLiteral("Failed to create card"));
    QVERIFY(firstBar);
    QVERIFY(second);
    // The old bar is hidden at once but is only gone once the event loop has run, so its QPointer
    // is waited on.
    QVERIFY(!firstBar->isVisible());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(SnackBar::current(w.window.get()), second);
    // Only one bar may remain among the window's children.
    QCOMPARE(w.window->findChildren<SnackBar *>().size(), 1);
    QVERIFY(second->isVisible());
}

void TestWidgets::snackBarHidesAfterItsTime()
{
    // The check pins the default duration, and then 300 ms keeps this test short.
    QCOMPARE(SnackBar::defaultDurationMs, 4000);
    SnackBar::setDuration(300);
    Window w;
    QElapsedTimer clock;
    clock.start();
    SnackBar *shown = SnackBar::showSuccess(w.field, QStringLiteral("Card updated!"));
    QPointer<SnackBar> bar = shown;
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    // The 5000 ms limit leaves room above the 300 ms for the hiding itself. The elapsed check
    // below shows the bar did not leave early.
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), 5000);
    QVERIFY(clock.elapsed() >= 300);
    QCOMPARE(SnackBar::current(w.window.get()), nullptr);
}

// A QPointer to a deleted widget reads as null, so both calls hand showError and showSuccess a
// null host. Each must return nullptr and create no bar.
void TestWidgets::snackBarNotShownForGoneHost()
{
    Window w;
    QPointer<QWidget> screen = new QWidget(w.window.get());
    delete screen.data();
    QVERIFY(screen.isNull());
    QCOMPARE(SnackBar::showError(screen, QStringLiteral("Failed to delete card")), nullptr);
    QCOMPARE(SnackBar::showSuccess(nullptr, QStringLiteral("Card deleted!")), nullptr);
    QVERIFY(w.window->findChildren<SnackBar *>().isEmpty());
}

// The edit sheet closes itself and then reports: the message stays on the
// window the user lands on.
void TestWidgets::snackBarOutlivesClosingSheet()
{
    // The message is shown from a button inside the sheet that is already closing. It must end up
    // on the window, not the sheet, so it survives when the sheet is deleted.
    Window w;
    SheetBody body;
    BottomSheet *closing = openSheet(w.field, body);
    QPointer<BottomSheet> sheet = closing;
    closing->dismiss();
    SnackBar *shown = SnackBar::showSuccess(body.action, QStringLiteral("Card deleted!"));
    QPointer<SnackBar> bar = shown;
    QVERIFY(shown);
    QTRY_VERIFY(sheet.isNull());
    QVERIFY(!bar.isNull());
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->parentWidget(), w.window.get());
}

// At 800×500 the bar is at most 560 wide and centred, so its left edge is (800 - width) / 2 and
// its bottom edge is 500 - 1 - 16 = 483. At 300 wide it fills the width less 16 px on each side:
// 268.
void TestWidgets::snackBarFollowsWindowSize()
{
    Window w;
    SnackBar *bar = SnackBar::showMessage(w.field, QStringLiteral("Checking for updates..."));
    w.window->resize(800, 500);
    QTRY_COMPARE(bar->geometry().bottom(), 500 - 1 - 16);
    QVERIFY(bar->width() <= 560);
    QCOMPARE(bar->geometry().left(), (800 - bar->width()) / 2);
    w.window->resize(300, 400);
    QTRY_COMPARE(bar->geometry().bottom(), 400 - 1 - 16);
    QCOMPARE(bar->width(), 300 - 32);
}

// A click anywhere on the bar removes it before its time runs out.
void TestWidgets::snackBarClickDismisses()
{
    Window w;
    SnackBar *shown = SnackBar::showSuccess(w.field, QStringLiteral("Card created!"));
    QPointer<SnackBar> bar = shown;
    QTest::mouseClick(shown, Qt::LeftButton);
    QTRY_VERIFY(bar.isNull());
}

// Screen readers get the bar as an alert whose name is the message. Because the bar takes no
// focus, the field keeps the keyboard.
void TestWidgets::snackBarIsAnAlertForAccessibility()
{
    Window w;
    SnackBar *bar = SnackBar::showError(w.field, QStringLiteral("Failed to update card"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::AlertMessage);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Failed to update card"));
    QCOMPARE(bar->focusPolicy(), Qt::NoFocus); // the user's typing stays where it is
    QCOMPARE(w.window->focusWidget(), w.field);
}

// --- bottom sheet ---

void TestWidgets::sheetTakesFocusAndRises()
{
    // The sheet fills the whole window, and that full-size area is the backdrop. The first control
    // of the body gets the focus as soon as open() returns, before the panel has finished rising.
    Window w;
    SheetBody body;
    auto *sheet = new BottomSheet(w.field);
    sheet->setTitle(QStringLiteral("Members"));
    sheet->setContent(body.widget);
    QVERIFY(!sheet->isVisible());
    sheet->open();
    QVERIFY(sheet->isOpen());
    QCOMPARE(sheet->geometry(), w.window->rect());
    QCOMPARE(w.window->focusWidget(), body.edit);
    QWidget *panel = panelOf(sheet);
    QTRY_COMPARE(panel->geometry().bottom(), w.window->height() - 1);
    QVERIFY(panel->height() < w.window->height());
    // The backdrop is dimmed over the page: darker than the page's white.
    const QImage shot = w.window->grab().toImage();
    // The pixel at (5,5) lies on the backdrop, above the panel, because the panel is shorter than
    // the window.
    QVERIFY(QColor(shot.pixel(5, 5)).lightness() < 200);
    sheet->dismiss();
}

void TestWidgets::sheetCloses_data()
{
    // One row for each way a sheet can be closed; each must end the same way.
    QTest::addColumn<QString>("how");
    for (const char *how : {"escape", "backdrop click", "drag down", "close button", "close button by keyboard",
                            "dismiss"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// Whatever the way, isOpen() is false at once, `closed` comes exactly once, and the focus goes
// back to the field that had it before the sheet opened.
void TestWidgets::sheetCloses()
{
    QFETCH(QString, how);
    Window w;
    SheetBody body;
    BottomSheet *sheet = openSheet(w.field, body);
    QPointer<BottomSheet> alive = sheet;
    QSignalSpy closed(sheet, &BottomSheet::closed);
    QCOMPARE(w.window->focusWidget(), body.edit);

    if (how == QLatin1String("escape")) {
        QTest::keyClick(body.edit, Qt::Key_Escape);
    } else if (how == QLatin1String("backdrop click")) {
        // The point (20,20) is on the backdrop, above the panel.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(20, 20));
    } else if (how == QLatin1String("drag down")) {
        // Dragging by half the panel's height is enough to close the sheet; the short-drag test
        // shows that 12 px is not.
        dragHeader(sheet, panelOf(sheet)->height() / 2);
    } else if (how == QLatin1String("close button")) {
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    } else if (how == QLatin1String("close button by keyboard")) {
        sheet->closeButton()->setFocus();
        QTest::keyClick(sheet->closeButton(), Qt::Key_Space);
    } else {
        sheet->dismiss();
    }

    QVERIFY(!sheet->isOpen());
    // The count is checked again after the sheet is deleted, so a second `closed` sent during
    // deletion would fail the test.
    QTRY_COMPARE(closed.count(), 1);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(closed.count(), 1);
    // Back to where the user was.
    QCOMPARE(w.window->focusWidget(), w.field);
}

// A 12 px drag leaves the sheet open, and the panel slides back to its resting top.
void TestWidgets::sheetShortDragSpringsBack()
{
    Window w;
    SheetBody body;
    BottomSheet *sheet = openSheet(w.field, body);
    QWidget *panel = panelOf(sheet);
    const int restingTop = panel->y();
    dragHeader(sheet, 12);
    QVERIFY(sheet->isOpen());
    QTRY_COMPARE(panel->y(), restingTop);
    QVERIFY(sheet->isOpen());
    sheet->dismiss();
}

// Takes the first QLabel in the sheet as the title. Each event's local position is worked out
// again from the global one, because the title moves with the panel. With a distance of 12, the
// pointer moves to +6 and then to +12, and the panel's y must be top + 12.
void TestWidgets::dragHeader(BottomSheet *sheet, int distance)
{
    // The title is part of the header: grabbing it drags the sheet. The
    // pointer's screen position is what counts; the title moves under it.
    auto *title = sheet->findChild<QLabel *>();
    QVERIFY(title);
    const QPoint start = title->rect().center();
    const QPoint globalStart = title->mapToGlobal(start);
    auto send = [title](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint local = title->mapFromGlobal(global);
        QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(title, &event);
    };
    QWidget *panel = panelOf(sheet);
    const int top = panel->y();
    send(QEvent::MouseButtonPress, globalStart, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, globalStart + QPoint(0, distance / 2), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, globalStart + QPoint(0, distance), Qt::NoButton, Qt::LeftButton);
    // The position is read before the release, and compared only after it, so a failed comparison
    // cannot return with the button still pressed.
    const int followed = panel->y();
    send(QEvent::MouseButtonRelease, globalStart + QPoint(0, distance), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(followed, top + distance); // the sheet followed the pointer
}

// Seven presses of Tab over three controls go round more than twice. Every focus must be one of
// the three, and each of them must be reached.
void TestWidgets::sheetTabStaysInside()
{
    Window w;
    SheetBody body;
    BottomSheet *sheet = openSheet(w.field, body);
    const QList<QWidget *> inside{body.edit, body.action, sheet->closeButton()};
    QSet<QWidget *> visited;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(w.window->focusWidget(), Qt::Key_Tab);
        QWidget *focus = w.window->focusWidget();
        QVERIFY2(inside.contains(focus), qPrintable(focus ? focus->metaObject()->className() : "none"));
        visited.insert(focus);
    }
    QCOMPARE(visited.size(), inside.size());
    // Shift+Tab must also stay among the same three controls.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(w.window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(inside.contains(w.window->focusWidget()));
    }
    sheet->dismiss();
    QCOMPARE(w.window->focusWidget(), w.field);
}

// A page stack pops on Escape; with a sheet open, Escape closes the sheet only.
void TestWidgets::sheetEscapeWinsOverWindowShortcut()
{
    // The Escape shortcut on the window stands for a page stack going back; its `activated`
    // signals are counted.
    Window w;
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), w.window.get());
    QSignalSpy popped(shortcut, &QShortcut::activated);
    SheetBody body;
    QPointer<BottomSheet> sheet = openSheet(w.field, body);
    QTest::keyClick(body.edit, Qt::Key_Escape);
    QTRY_VERIFY(sheet.isNull());
    QCOMPARE(popped.count(), 0);
    // Without a sheet the window's shortcut works as before.
    QTest::keyClick(w.field, Qt::Key_Escape);
    QCOMPARE(popped.count(), 1);
}

// A picker opens over the edit sheet: Escape closes the picker, the focus
// returns into the edit sheet, which stays open.
void TestWidgets::sheetNestedEscapeClosesTopOnly()
{
    // The inner sheet's host is the outer sheet's button, which has the focus when the inner sheet
    // opens. That is where the focus must return when the inner sheet closes.
    Window w;
    SheetBody outerBody;
    BottomSheet *outerSheet = openSheet(w.field, outerBody, QStringLiteral("Update Card"));
    QPointer<BottomSheet> outer = outerSheet;
    outerBody.action->setFocus();
    SheetBody innerBody;
    QPointer<BottomSheet> inner = openSheet(outerBody.action, innerBody);
    QCOMPARE(w.window->focusWidget(), innerBody.edit);

    QTest::keyClick(innerBody.edit, Qt::Key_Escape);
    QTRY_VERIFY(inner.isNull());
    QVERIFY(!outer.isNull());
    QVERIFY(outerSheet->isOpen());
    QCOMPARE(w.window->focusWidget(), outerBody.action);

    QTest::keyClick(outerBody.action, Qt::Key_Escape);
    QTRY_VERIFY(outer.isNull());
    QCOMPARE(w.window->focusWidget(), w.field);
}

// The coroutine gets the sheet and the flag as parameters, which are kept in its frame, instead of
// as captures. `running` keeps the task alive while it waits.
void TestWidgets::sheetUntilClosedCompletes()
{
    Window w;
    SheetBody body;
    BottomSheet *sheet = openSheet(w.field, body);
    bool done = false;
    auto waiter = [](BottomSheet *s, bool &flag) -> QCoro::Task<> {
        co_await s->untilClosed();
        flag = true;
    };
    auto running = waiter(sheet, done);
    // The task has not finished, so it is waiting on the sheet and not on anything else.
    QVERIFY(!done);
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(done);

    // Awaiting a sheet that has closed already does not wait.
    SheetBody second;
    BottomSheet *other = openSheet(w.field, second);
    QPointer<BottomSheet> alive = other;
    QSignalSpy closed(other, &BottomSheet::closed);
    other->dismiss();
    QTRY_COMPARE(closed.count(), 1);
    // The second part only runs if the closed sheet is still there after `closed`. Awaiting it
    // must then finish without waiting, so the flag is set before the call returns.
    if (!alive.isNull()) {
        bool immediate = false;
        auto again = waiter(other, immediate);
        QVERIFY(immediate);
    }
}

// Deleting the window deletes the sheet inside it. A task waiting on that sheet must still finish
// instead of hanging.
void TestWidgets::sheetUntilClosedCompletesWhenWindowGoes()
{
    auto w = std::make_unique<Window>();
    SheetBody body;
    BottomSheet *sheet = openSheet(w->field, body);
    bool done = false;
    auto waiter = [](BottomSheet *s, bool &flag) -> QCoro::Task<> {
        co_await s->untilClosed();
        flag = true;
    };
    auto running = waiter(sheet, done);
    w.reset(); // the window and the sheet in it go
    QTRY_VERIFY(done);
}

void TestWidgets::sheetHeightIsBounded_data()
{
    // The ratio caps the panel's height as a share of the window's height. A -1 row expects the
    // panel to be exactly round(height × ratio) tall, for example round(650 × 9/16) =
    // round(365.625) = 366, or 650 for 1.0.
    QTest::addColumn<int>("bodyHeight");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("expectedBodyHeight"); // -1: bounded by the ratio
    QTest::newRow("short body takes what it needs") << 120 << 9.0 / 16.0 << 120;
    QTest::newRow("tall body stops at 9/16") << 2000 << 9.0 / 16.0 << -1;
    QTest::newRow("form may fill the window") << 2000 << 1.0 << -1;
}

// The body's height is fixed through its minimum height, so a 2000 px body can only be cut to fit
// by the ratio.
void TestWidgets::sheetHeightIsBounded()
{
    QFETCH(int, bodyHeight);
    QFETCH(qreal, ratio);
    QFETCH(int, expectedBodyHeight);
    Window w;
    auto *body = new QWidget;
    body->setMinimumHeight(bodyHeight);
    auto *sheet = new BottomSheet(w.field);
    sheet->setTitle(QStringLiteral("Update Card"));
    sheet->setMaximumHeightRatio(ratio);
    sheet->setContent(body);
    sheet->open();
    QWidget *panel = panelOf(sheet);
    QTRY_COMPARE(panel->geometry().bottom(), w.window->height() - 1);
    if (expectedBodyHeight < 0) {
        QCOMPARE(panel->height(), qRound(w.window->height() * ratio));
    } else {
        // All of the body shows, nothing more.
        QCOMPARE(body->height(), expectedBodyHeight);
        // The body's rectangle in panel coordinates must lie fully inside the panel and end on the
        // panel's last row.
        const QRect bodyInPanel(body->mapTo(panel, QPoint(0, 0)), body->size());
        QVERIFY(panel->rect().contains(bodyInPanel));
        QCOMPARE(bodyInPanel.bottom(), panel->rect().bottom());
    }
    sheet->dismiss();
}

// A widget added to the header shows to the left of the close button. setInitialFocus overrides
// the default of focusing the body's first control.
void TestWidgets::sheetHeaderWidgetsAndInitialFocus()
{
    Window w;
    SheetBody body;
    auto *refresh = new QToolButton;
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    auto *sheet = new BottomSheet(w.field);
    sheet->setTitle(QStringLiteral("Select List"));
    sheet->addHeaderWidget(refresh);
    sheet->setContent(body.widget);
    sheet->setInitialFocus(body.action);
    sheet->open();
    QCOMPARE(w.window->focusWidget(), body.action);
    QVERIFY(refresh->isVisible());
    QVERIFY(refresh->geometry().right() < sheet->closeButton()->geometry().left());
    QVERIFY(!sheet->closeButton()->accessibleName().isEmpty());
    QCOMPARE(sheet->title(), QStringLiteral("Select List"));
    sheet->dismiss();
}

// The close button's name and tooltip follow the installed translators. Changing them takes a
// QTRY, because the update can come through the event loop.
void TestWidgets::sheetCloseButtonFollowsLanguage()
{
    Window w;
    SheetBody body;
    BottomSheet *sheet = openSheet(w.field, body);
    QCOMPARE(sheet->closeButton()->accessibleName(), QStringLiteral("Close"));
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/i18n/korvel_notes_de.qm")));
    QCoreApplication::installTranslator(&german);
    QTRY_COMPARE(sheet->closeButton()->accessibleName(), QStringLiteral("Schließen"));
    QCOMPARE(sheet->closeButton()->toolTip(), QStringLiteral("Schließen"));
    // The German translator is removed before it goes out of scope, and the English name must come
    // back.
    QCoreApplication::removeTranslator(&german);
    QTRY_COMPARE(sheet->closeButton()->accessibleName(), QStringLiteral("Close"));
    sheet->dismiss();
}

// --- progress ring ---

void TestWidgets::ringHasDefaultSize()
{
    // By default the ring is 18×18 with a 2 px stroke; setDiameter changes the size hint in both
    // directions. Assistive tools see it as a progress bar.
    ProgressRing ring;
    QCOMPARE(ring.sizeHint(), QSize(18, 18));
    QCOMPARE(ring.strokeWidth(), 2.0);
    ring.setDiameter(16);
    QCOMPARE(ring.sizeHint(), QSize(16, 16));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&ring);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ProgressBar);
}

void TestWidgets::ringAnimatesOnlyWhileVisible()
{
    // The ring runs only while it can be seen: hiding the ring or its window stops it, and showing
    // it again starts it.
    QWidget window;
    auto *ring = new ProgressRing(&window);
    QVERIFY(!ring->isAnimating()); // not on screen yet
    window.show();
    QVERIFY(ring->isAnimating());
    // It really turns: the picture changes over time.
    const QImage first = ring->grab().toImage();
    // Two grabs at different times must differ, so the animation actually paints.
    QTRY_VERIFY(ring->grab().toImage() != first);

    ring->hide();
    QVERIFY(!ring->isAnimating());
    ring->show();
    QVERIFY(ring->isAnimating());
    window.hide(); // the window goes to the tray
    QVERIFY(!ring->isAnimating());
    window.show();
    QVERIFY(ring->isAnimating());
}

void TestWidgets::ringDrawsInItsColour()
{
    // After setColor no pixel near the accent may remain, so the new colour replaces the default
    // everywhere.
    ProgressRing ring;
    ring.resize(ring.sizeHint());
    QVERIFY(pixelsNear(ring.grab().toImage(), QColor(0xC8E600)) > 0); // the accent by default
    ring.setColor(QColor(0x0F0F0F));
    const QImage dark = ring.grab().toImage();
    QVERIFY(pixelsNear(dark, QColor(0x0F0F0F)) > 0);
    QCOMPARE(pixelsNear(dark, QColor(0xC8E600)), 0);
}

// --- switch ---

void TestWidgets::switchTogglesByClickAndSpace()
{
    // A click and two Spaces give three `toggled` signals, and the last one carries true.
    QWidget window;
    auto *toggle = new ToggleSwitch(&window);
    window.show();
    QSignalSpy toggled(toggle, &ToggleSwitch::toggled);
    QVERIFY(toggle->isCheckable());
    QVERIFY(!toggle->isChecked());

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->isChecked());
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    QVERIFY(!toggle->isChecked());
    QTest::keyClick(toggle, Qt::Key_Space);
    QVERIFY(toggle->isChecked());
    QCOMPARE(toggled.count(), 3);
    QCOMPARE(toggled.last().first().toBool(), true);
    // The switch can be reached with Tab.
    QVERIFY(toggle->focusPolicy() & Qt::TabFocus);
}

// A disabled switch takes neither the click nor the Space and stays off.
void TestWidgets::switchDisabledIgnoresInput()
{
    QWidget window;
    auto *toggle = new ToggleSwitch(&window);
    window.show();
    toggle->setEnabled(false);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::keyClick(toggle, Qt::Key_Space);
    QVERIFY(!toggle->isChecked());
}

// Screen readers see the switch as a checkable check box with its accessible name. Its checked
// state follows both a click and setChecked.
void TestWidgets::switchReportsStateToAccessibility()
{
    QWidget window;
    auto *toggle = new ToggleSwitch(&window);
    toggle->setAccessibleName(QStringLiteral("Minimize to Tray"));
    window.show();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(toggle);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::CheckBox);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Minimize to Tray"));
    QVERIFY(accessible->state().checkable);
    QVERIFY(!accessible->state().checked);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(accessible->state().checked);
    toggle->setChecked(false);
    QVERIFY(!accessible->state().checked);
}

// The colour of the track beside the knob, and of the focus ring's top edge.
QColor trackBesideKnob(ToggleSwitch *toggle)
{
    // The knob sits right when checked and left when not, so the sample is taken 12 px to the
    // other side of the centre.
    const QImage image = toggle->grab().toImage();
    const QPoint centre = image.rect().center();
    const int side = toggle->isChecked() ? -12 : 12; // away from the knob
    return QColor(image.pixel(centre.x() + side, centre.y()));
}

QColor focusRingTop(ToggleSwitch *toggle)
{
    // Samples the second row from the top, in the middle, where the focus ring's top edge is
    // drawn.
    const QImage image = toggle->grab().toImage();
    return QColor(image.pixel(image.width() / 2, 1));
}

// setChecked before the switch is shown puts the knob at the end straight away. Once it is shown,
// a click slides it, so the position is awaited.
void TestWidgets::switchKnobFollowsState()
{
    QWidget window;
    auto *toggle = new ToggleSwitch(&window);
    toggle->setChecked(true); // not on screen: no slide
    QCOMPARE(toggle->knobPosition(), 1.0);
    window.show();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!toggle->isChecked());
    QTRY_COMPARE(toggle->knobPosition(), 0.0);
    // The theme's divider grey, a shade lighter while the pointer is on it.
    QVERIFY(isNear(trackBesideKnob(toggle), QColor(0xD4D4D8)));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTRY_COMPARE(toggle->knobPosition(), 1.0);
    QVERIFY(isNear(trackBesideKnob(toggle), QColor(0xC8E600))); // the accent
}

void TestWidgets::switchShowsFocusRingForKeyboard()
{
    // The switch is placed at (10,200) inside the shared window, and the window has to be active
    // before any keyboard focus can show.
    Window w;
    auto *toggle = new ToggleSwitch(w.window.get());
    toggle->move(10, 200);
    toggle->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // The accent's readable shade: the brand colour is too faint on a light page.
    const QColor accent = AppTheme::light().accentText;
    QVERIFY(focusRingTop(toggle) != accent);
    w.field->setFocus();
    // Two Tabs go from the field to the button and then to the switch.
    QTest::keyClick(w.field, Qt::Key_Tab); // field, button, switch
    QTest::keyClick(w.window->focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), toggle);
    QCOMPARE(focusRingTop(toggle), accent);

    // A click focuses it too, without the ring; a key brings the ring back.
    w.field->setFocus();
    QVERIFY(focusRingTop(toggle) != accent);
    // Focus given for a mouse reason, and a click, draw no ring. The Space afterwards draws it,
    // and it also turns the switch from checked, after the click, back to off.
    toggle->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), toggle);
    QVERIFY(focusRingTop(toggle) != accent);
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(focusRingTop(toggle), accent);
    QVERIFY(!toggle->isChecked());
}

// --- count badge ---

void TestWidgets::badgeShowsPositiveCounts_data()
{
    // A zero or negative count hides the badge and shows "0"; positive counts are shown as
    // written.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << false << QStringLiteral("0");
    QTest::newRow("one") << 1 << true << QStringLiteral("1");
    QTest::newRow("many") << 1234 << true << QStringLiteral("1234");
    QTest::newRow("negative counts as none") << -3 << false << QStringLiteral("0");
}

// The badge starts hidden even after its window is shown. When shown, it is at least as wide as it
// is tall, wide enough for its text, and filled with the accent.
void TestWidgets::badgeShowsPositiveCounts()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *badge = new CountBadge;
    layout->addWidget(badge);
    window.show();
    QVERIFY(!badge->isVisible());
    badge->setCount(count);
    QCOMPARE(badge->isVisible(), shown);
    QCOMPARE(badge->text(), text);
    if (shown) {
        QVERIFY(badge->width() >= badge->height());
        QVERIFY(badge->sizeHint().width() >= badge->fontMetrics().horizontalAdvance(text));
        QVERIFY(pixelsNear(badge->grab().toImage(), QColor(0xC8E600)) > 0);
    }
    badge->setCount(0);
    QVERIFY(!badge->isVisible());
}

void TestWidgets::badgeSitsOnAnchorCorner()
{
    // attachTo makes the button the badge's parent. The badge's top-right corner is the button's
    // last column in row 0: 39 for a width of 40 and 59 for 60. It follows a resize without any
    // further call.
    QWidget window;
    auto *button = new QToolButton(&window);
    button->setGeometry(10, 10, 40, 40);
    auto *badge = new CountBadge;
    badge->attachTo(button);
    window.show();
    QCOMPARE(badge->parentWidget(), button);
    QVERIFY(!badge->isVisible());
    badge->setCount(7);
    QVERIFY(badge->isVisible());
    QCOMPARE(badge->geometry().topRight(), QPoint(39, 0));
    button->resize(60, 40);
    QCOMPARE(badge->geometry().topRight(), QPoint(59, 0));
    badge->setCount(42); // wider text, same corner
    QCOMPARE(badge->geometry().topRight(), QPoint(59, 0));
    // Clicks on the badge pass through to the button under it.
    QVERIFY(badge->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// --- icons ---

// A message moves off the control or card it reports on: above it, else
// below it, else to the top of the window.
void TestWidgets::snackBarKeepsClearOf_data()
{
    // The window is 450×650 and the bar is taken to be 48 high, so 650 - 16 - 48 = 586 is a bar
    // resting at the bottom. That value stands for "at the bottom edge" in the check. A -1 row
    // means the bar's bottom must be above the area's top, with at most 16 px between them.
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("ownerShown");
    QTest::addColumn<int>("expectedTop"); // -1: just above the area
    QTest::newRow("button at the bottom") << QRect(16, 586, 418, 48) << true << -1;
    QTest::newRow("card low in the list") << QRect(16, 500, 418, 120) << true << -1;
    // The card spans rows 10 to 89, and the bar ends up at the window's bottom.
    QTest::newRow("card near the top") << QRect(16, 10, 418, 80) << true << 650 - 16 - 48;
    QTest::newRow("most of the window") << QRect(0, 80, 450, 570) << true << -1;
    QTest::newRow("owner hidden: the bottom edge") << QRect(16, 586, 418, 48) << false << 650 - 16 - 48;
}

// keepClear takes the owner and a function giving the rectangle to avoid, in the owner's
// coordinates.
void TestWidgets::snackBarKeepsClearOf()
{
    QFETCH(QRect, area);
    QFETCH(bool, ownerShown);
    QFETCH(int, expectedTop);
    Window w;
    auto *owner = new QWidget(w.window.get());
    owner->setGeometry(area);
    owner->setVisible(ownerShown);
    SnackBar::keepClear(owner, [owner] { return owner->rect(); });
    SnackBar *bar = SnackBar::showSuccess(w.field, QStringLiteral("Card created!"));
    // Where it comes to rest once it has risen.
    const auto placed = [&] {
        const QRect shown = bar->geometry();
        if (expectedTop == -1)
            return shown.bottom() < area.top() && area.top() - shown.bottom() <= 16;
        if (expectedTop == 650 - 16 - 48)
            return shown.bottom() == 650 - 1 - 16;
        return shown.top() == expectedTop;
    };
    QTRY_VERIFY(placed());
    const QRect shown = bar->geometry();
    // Wherever it goes, the bar stays inside the window, and it never overlaps an owner that is
    // shown.
    QVERIFY(QRect(0, 0, 450, 650).contains(shown));
    if (ownerShown)
        QVERIFY(!shown.intersects(area));
    // Deleted with its owner: the next message sits at the bottom again.
    delete owner;
    // Deleting the owner must drop its area, so the next message goes back to the bottom.
    SnackBar *next = SnackBar::showMessage(w.field, QStringLiteral("Again"));
    QTRY_COMPARE(next->geometry().bottom(), 650 - 1 - 16);
}

// --- in-window dialog -----------------------------------------------------------

namespace {

// The dialog together with its two buttons, so that a test can click or tab to either of them.
struct Question
{
    OverlayDialog *dialog;
    QPushButton *no;
    QPushButton *yes;
};

// Delete is the accepting button and Cancel the rejecting one. Cancel is the default, so Enter
// with no other choice rejects.
Question ask(const ThemeController &theme, QWidget *host)
{
    auto *dialog = new OverlayDialog(theme, host);
    dialog->setTitle(QStringLiteral("Delete Card"));
    dialog->setText(QStringLiteral("This cannot be undone."));
    QPushButton *no = dialog->addButton(QStringLiteral("Cancel"), OverlayDialog::Rejected);
    QPushButton *yes = dialog->addButton(QStringLiteral("Delete"), OverlayDialog::Accepted);
    dialog->setDefaultButton(no);
    dialog->open();
    return {dialog, no, yes};
}

} // namespace

// Each row is one way of answering, with the result `finished` must carry. Only Tab to Delete, or
// a click on it, accepts.
void TestWidgets::overlayDialogAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("Escape") << QStringLiteral("escape") << int(OverlayDialog::Rejected);
    QTest::newRow("click on the backdrop") << QStringLiteral("backdrop") << int(OverlayDialog::Rejected);
    QTest::newRow("closed") << QStringLiteral("close") << int(OverlayDialog::Rejected);
    QTest::newRow("Enter: the default button") << QStringLiteral("enter") << int(OverlayDialog::Rejected);
    QTest::newRow("Tab, then Enter") << QStringLiteral("tab-enter") << int(OverlayDialog::Accepted);
    QTest::newRow("Tab, then Space") << QStringLiteral("tab-space") << int(OverlayDialog::Accepted);
    QTest::newRow("click on yes") << QStringLiteral("yes") << int(OverlayDialog::Accepted);
    QTest::newRow("click on no") << QStringLiteral("no") << int(OverlayDialog::Rejected);
}

// The field must have the focus before the dialog opens, because that is where the focus has to
// return. The default button, Cancel, is expected to take the focus.
void TestWidgets::overlayDialogAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, expected);
    Window w;
    QTRY_VERIFY(w.field->hasFocus());
    const Question q = ask(m_theme, w.field);
    QSignalSpy finished(q.dialog, &OverlayDialog::finished);
    const QPointer<OverlayDialog> alive(q.dialog);
    QTRY_COMPARE(QApplication::focusWidget(), q.no);

    if (how == QLatin1String("escape")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == QLatin1String("backdrop")) {
        // The click goes to the window handle, so it reaches the widget under (4,600), the
        // backdrop. The other dialog test shows the panel keeps at least 16 px from the window's
        // edges.
        QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, QPoint(4, 600));
    } else if (how == QLatin1String("close")) {
        q.dialog->close();
    } else if (how == QLatin1String("enter")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (how.startsWith(QLatin1String("tab-"))) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), q.yes);
        QTest::keyClick(QApplication::focusWidget(), how.endsWith(QLatin1String("enter")) ? Qt::Key_Return : Qt::Key_Space);
    } else {
        QTest::mouseClick(how == QLatin1String("yes") ? q.yes : q.no, Qt::LeftButton);
    }

    // Exactly one `finished`, with the row's result as its first argument.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.constFirst().constFirst().toInt(), expected);
    QTRY_VERIFY(alive.isNull());
    // The keyboard is back where it was; nothing behind got the keys.
    QCOMPARE(QApplication::focusWidget(), w.field);
    // The empty field shows that no key pressed during the dialog reached the page behind it.
    QVERIFY(w.field->text().isEmpty());
}

// The dialog is a child widget that covers the window, not a window of its own. Its panel keeps 16
// px from each edge and is centred to within 1 px of x = 200.
void TestWidgets::overlayDialogCoversTheWindowAndKeepsTab()
{
    Window w;
    w.window->resize(400, 500);
    QTRY_VERIFY(w.field->hasFocus());
    const Question q = ask(m_theme, w.field);
    QTRY_COMPARE(QApplication::focusWidget(), q.no);
    QVERIFY(!q.dialog->isWindow());
    QCOMPARE(q.dialog->geometry(), w.window->rect());
    const QRect panel = q.dialog->panel()->geometry();
    QVERIFY(panel.left() >= 16 && panel.right() <= 400 - 16);
    QVERIFY(panel.top() >= 16 && panel.bottom() <= 500 - 16);
    QVERIFY(std::abs(panel.center().x() - 200) <= 1);
    QCOMPARE(q.dialog->accessibleName(), QStringLiteral("Delete Card"));
    // Tab and Shift+Tab go round the dialog's two buttons only.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == q.yes || QApplication::focusWidget() == q.no);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() == q.yes || QApplication::focusWidget() == q.no);
    }
    // It follows the window's size.
    w.window->resize(450, 650);
    QTRY_COMPARE(q.dialog->geometry(), w.window->rect());
    q.dialog->reject();
}

// A click six pixels inside the panel's corner must not close the dialog. The 50 ms wait gives any
// delayed closing time to happen.
void TestWidgets::overlayDialogClickInsideKeepsItOpen()
{
    Window w;
    const Question q = ask(m_theme, w.field);
    const QPoint inside = q.dialog->panel()->geometry().topLeft() + QPoint(6, 6);
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, inside);
    QTest::qWait(50);
    QVERIFY(q.dialog->isOpen());
    QVERIFY(q.dialog->isVisible());
    q.dialog->reject();
}

// `finished` has arrived, with Rejected, by the time `delete page` returns, and a slot whose
// context is the page has not run.
void TestWidgets::overlayDialogAnswersNoWhenItsPageGoes()
{
    Window w;
    auto *page = new QWidget(w.window.get());
    const Question q = ask(m_theme, page);
    QSignalSpy finished(q.dialog, &OverlayDialog::finished);
    const QPointer<OverlayDialog> alive(q.dialog);
    // The page itself is half destroyed when the answer comes: what it
    // connected must not run on it then.
    bool pageCalled = false;
    QObject::connect(q.dialog, &OverlayDialog::finished, page, [&pageCalled] { pageCalled = true; });
    delete page;
    QVERIFY(!pageCalled);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.constFirst().constFirst().toInt(), int(OverlayDialog::Rejected));
    QTRY_VERIFY(alive.isNull());
}

// QMetaEnum::fromType needs the enum registered with Q_ENUM. This adds one row per icon name,
// named after its key.
void TestWidgets::iconRendersCrisp_data()
{
    QTest::addColumn<SvgIcon::Name>("name");
    const QMetaEnum names = QMetaEnum::fromType<SvgIcon::Name>();
    for (int i = 0; i < names.keyCount(); ++i)
        QTest::newRow(names.key(i)) << SvgIcon::Name(names.value(i));
}

// At device pixel ratios of 1, 2 and 3 the pixmap is 24, 48 and 72 pixels across. Its painted
// pixel count must exceed 10, 40 and 90 respectively.
void TestWidgets::iconRendersCrisp()
{
    QFETCH(SvgIcon::Name, name);
    QVERIFY(QFile::exists(SvgIcon::resourcePath(name)));
    const QColor red(0xEF4444);
    for (const qreal dpr : {1.0, 2.0, 3.0}) {
        const QPixmap pixmap = SvgIcon::pixmap(name, QSize(24, 24), red, dpr);
        QCOMPARE(pixmap.devicePixelRatio(), dpr);
        QCOMPARE(pixmap.size(), (QSizeF(24, 24) * dpr).toSize()); // drawn at the device's pixels
        const QImage image = pixmap.toImage();
        const int painted = pixelsNear(image, red, 2);
        QVERIFY2(painted > 10 * dpr * dpr, qPrintable(QString::number(painted)));
        // One colour only: every visible pixel is the tint, at some coverage.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = QColor::fromRgba(image.pixel(x, y));
                // Pixels with partial coverage may blend, but every fully opaque pixel must be
                // exactly the tint.
                if (pixel.alpha() == 255)
                    QCOMPARE(pixel.rgb(), red.rgb());
            }
    }
    QVERIFY(!SvgIcon::icon(name).isNull());
}

// The icon is made once and drawn again after the palette changes, so its colour is taken from the
// palette each time a pixmap is made. Disabled icons use the dark theme's hint colour. The palette
// is put back at the end, so later tests still draw with the light one.
void TestWidgets::iconFollowsPaletteTextColour()
{
    const QPalette original = QApplication::palette();
    const QIcon icon = SvgIcon::icon(SvgIcon::Name::Settings);
    QVERIFY(pixelsNear(icon.pixmap(32).toImage(), QColor(0x18181B), 2) > 20); // light theme text

    QApplication::setPalette(AppTheme::dark().palette());
    QVERIFY(pixelsNear(icon.pixmap(32).toImage(), QColor(0xFAFAFA), 2) > 20);
    QCOMPARE(pixelsNear(icon.pixmap(32).toImage(), QColor(0x18181B), 2), 0);
    QVERIFY(pixelsNear(icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage(), AppTheme::dark().inputFields.hint, 2) > 20);
    QApplication::setPalette(original);
}

// A fixed tint is kept, but when disabled it fades: the most opaque pixel must be visible but
// below 128.
void TestWidgets::iconFixedColourFadesWhenDisabled()
{
    const QIcon icon = SvgIcon::icon(SvgIcon::Name::Delete, QColor(0xEF4444));
    const QImage normal = icon.pixmap(QSize(32, 32)).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    QVERIFY(pixelsNear(normal, QColor(0xEF4444), 2) > 20);
    int maxAlpha = 0;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            maxAlpha = std::max(maxAlpha, qAlpha(disabled.pixel(x, y)));
    QVERIFY(maxAlpha > 0 && maxAlpha < 128);
}

using namespace Qt::StringLiterals;

namespace {

// A window with a field, and an overlay over it whose panel holds four
// buttons of which `spoil` (when not empty) cannot be reached by Tab.
struct TrapRig
{
    // The window is not shown here. The overlay is hidden at the end, so each test shows it only
    // once the field has the focus.
    TrapRig()
    {
        window.resize(400, 500);
        field = new QLineEdit(&window);
        overlay = new QWidget(&window);
        overlay->setGeometry(window.rect());
        panel = new QWidget(overlay);
        panel->setGeometry(20, 20, 300, 300);
        auto *layout = new QVBoxLayout(panel);
        for (const char *name : {"first", "second", "third", "fourth"}) {
            auto *button = new QPushButton(QString::fromLatin1(name), panel);
            button->setObjectName(QString::fromLatin1(name));
            // StrongFocus makes every button reachable with Tab, until a row makes one of them
            // unreachable.
            button->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(button);
            buttons.append(button);
        }
        overlay->hide();
    }

    // The window is a value member, and the field, overlay, panel and buttons are all its
    // children.
    QWidget window;
    QLineEdit *field = nullptr;
    QWidget *overlay = nullptr;
    QWidget *panel = nullptr;
    QList<QPushButton *> buttons;
};

} // namespace

// `spoil` names one button to hide; with "-disabled" or "-click" added, it names one to disable or
// to limit to click focus. `order` is the focus seen after each Tab, starting from "first".
void TestWidgets::focusTrapCyclesOverReachableControls_data()
{
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QStringList>("order"); // Tab from "first", round once
    const QStringList all{u"second"_s, u"third"_s, u"fourth"_s, u"first"_s};
    QTest::newRow("all reachable") << QString() << all;
    QTest::newRow("hidden") << u"third"_s << QStringList{u"second"_s, u"fourth"_s, u"first"_s};
    QTest::newRow("disabled") << u"third-disabled"_s << QStringList{u"second"_s, u"fourth"_s, u"first"_s};
    QTest::newRow("click focus only") << u"third-click"_s << QStringList{u"second"_s, u"fourth"_s, u"first"_s};
    QTest::newRow("last hidden, wraps") << u"fourth"_s << QStringList{u"second"_s, u"third"_s, u"first"_s};
}

// The row's name is matched against each button's object name, alone or with a suffix, to choose
// how that button is spoiled.
void TestWidgets::focusTrapCyclesOverReachableControls()
{
    QFETCH(QString, spoil);
    QFETCH(QStringList, order);
    TrapRig rig;
    for (QPushButton *button : rig.buttons) {
        if (spoil == button->objectName())
            button->hide();
        else if (spoil == button->objectName() + u"-disabled"_s)
            button->setEnabled(false);
        else if (spoil == button->objectName() + u"-click"_s)
            button->setFocusPolicy(Qt::ClickFocus);
    }
    rig.window.show();
    rig.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.field->setFocus();
    FocusTrap trap(rig.panel);
    rig.overlay->show();
    // With no widget given, enter() focuses the first button.
    trap.enter();
    QCOMPARE(QApplication::focusWidget(), rig.buttons.first());

    QStringList forward;
    for (qsizetype i = 0; i < order.size(); ++i) {
        trap.focusNextPrevChild(true);
        forward.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(forward, order);
    // Backwards from "first" is the same round, the other way.
    QStringList backward;
    for (qsizetype i = 0; i < order.size(); ++i) {
        trap.focusNextPrevChild(false);
        backward.append(QApplication::focusWidget()->objectName());
    }
    // The backward round is `order` reversed, then rotated by one. With all four reachable:
    // reversed gives first, fourth, third, second; moving first to the end gives fourth, third,
    // second, first.
    QStringList expected(order.crbegin(), order.crend());
    expected.append(expected.takeFirst());
    QCOMPARE(backward, expected);
    // Going round never lets the focus out to the field behind the overlay.
    QVERIFY(!rig.field->hasFocus());
}

// Each row changes the field while the panel is open. Only a field that is still shown and enabled
// gets the focus back.
void TestWidgets::focusTrapHandsFocusBack_data()
{
    QTest::addColumn<QString>("before"); // what happens to the field while the panel is open
    QTest::addColumn<bool>("fieldGetsFocus");
    QTest::newRow("field still there") << u"nothing"_s << true;
    QTest::newRow("field hidden meanwhile") << u"hide"_s << false;
    QTest::newRow("field disabled meanwhile") << u"disable"_s << false;
    QTest::newRow("field deleted meanwhile") << u"delete"_s << false;
}

// enter() can also be given the control to focus, here the third button.
void TestWidgets::focusTrapHandsFocusBack()
{
    QFETCH(QString, before);
    QFETCH(bool, fieldGetsFocus);
    TrapRig rig;
    rig.window.show();
    rig.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.field->setFocus();
    FocusTrap trap(rig.panel);
    rig.overlay->show();
    trap.enter(rig.buttons.at(2));
    QCOMPARE(QApplication::focusWidget(), rig.buttons.at(2));

    QPointer<QLineEdit> field = rig.field;
    if (before == u"hide"_s)
        field->hide();
    else if (before == u"disable"_s)
        field->setEnabled(false);
    else if (before == u"delete"_s)
        delete field.data();
    // leave() is called after the field has changed, so that it sees the field as it is now.
    trap.leave();
    rig.overlay->hide();

    if (fieldGetsFocus) {
        QCOMPARE(QApplication::focusWidget(), field.data());
    } else {
        // Nothing in the closed overlay keeps the keyboard.
        QWidget *focus = QApplication::focusWidget();
        // Whether no widget has the focus or some other one does, it must not be inside the
        // overlay.
        QVERIFY(!focus || !rig.overlay->isAncestorOf(focus));
    }
}

// QTEST_MAIN creates the application object and runs the test slots. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
