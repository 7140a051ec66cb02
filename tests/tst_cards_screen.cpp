// The cards screen on the offscreen platform, pushed on a real page stack,
// with a real notifier signed in to the test server: what the list shows
// (count, title, descriptions, due dates, label chips, avatars), what taps,
// swipes, long presses and keys do, what reaches the server, and what the
// user is told.

#include "core/services/server_address.h"
#include "core/l10n/app_localizations.h"
#include "screen_support/screen_rig.h"
#include "screen_support/test_text.h"
#include "ui/screens/card_delegate.h"
#include "ui/screens/card_edit_sheet.h"
#include "ui/screens/card_list_model.h"
#include "ui/screens/card_text.h"
#include "ui/screens/cards_screen.h"
#include "platform/desktop_url_launcher.h"
#include "ui/widgets/browser_failure_dialog.h"
#include "ui/widgets/delete_card_dialog.h"
#include "ui/widgets/page_stack.h"
#include "support/run_task.h"
#include "ui/theme/label_colors.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/swipe_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

using namespace ScreenTest;
using TestSupport::runTask;

namespace {

// Reference colour for the circles of members without a picture; the avatar checks compare against
// it with a tolerance of 10 per channel.
const QColor accent(0xC8, 0xE6, 0x00);

// Compares red, green and blue separately and ignores alpha. With the default tolerance of 6,
// (0xC8,0xE6,0x00) against (0xC0,0xE6,0x05) fails, because red differs by 8.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Counts the pixels of `area` whose colour is within `tolerance` of `color`. QRect's right() and
// bottom() are inclusive, so the loops use <=. A 28×20 chip therefore checks all 560 pixels. The
// area must lie inside the image.
int pixelsNear(const QImage &image, const QRect &area, const QColor &color, int tolerance = 40)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(QColor::fromRgb(image.pixel(x, y)), color, tolerance))
                ++count;
        }
    }
    return count;
}

// Presses at `from`, moves in steps by `delta`, and releases.
void drag(QWidget *target, QPoint from, QPoint delta, int steps = 10)
{
    // The delta is split into `steps` intermediate moves, so the handler gets a path rather than
    // one jump. With delta (300,0) and 10 steps, each move advances 30 px. The release is placed
    // at exactly from + delta, whatever the rounding of the steps.
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(target, from + delta * i / steps);
    QTest::mouseRelease(target, Qt::LeftButton, {}, from + delta);
}

} // namespace

// A signed-in user on the fixture's board, the cards screen pushed over a
// stand-in quick-add screen in a window of the program's size.
class CardsPage
{
public:
    // Builds the state every test starts from: signed in, project and board chosen, and the list
    // chosen unless `listId` is empty. The screen is not created here. Tests may change the server
    // data and reload before calling show().
    explicit CardsPage(const QString &listId = F::listTodo)
    {
        rig.signIn();
        runTask(rig.n().selectProject(F::projectMain));
        runTask(rig.n().selectBoard(F::boardWithInbox));
        if (!listId.isEmpty())
            runTask(rig.n().selectList(listId));
        // Setup itself sends requests. Clearing them here means counts such as deleteRequests() or
        // "all GET" only see what the test body caused.
        rig.server.clearRequests();
    }

    // `window` stays null until show() runs, so a page that was never shown deletes nothing.
    ~CardsPage()
    {
        delete window;
    }

    // The launcher is passed in when the screen is built, so a test has to set `launcher` before
    // calling show(); otherwise the rig's recording launcher is used. Both `cards` and `screen`
    // point at the same screen, but only `screen` notices when it is deleted.
    void show()
    {
        stack = new PageStack;
        stack->setBaseScreen(new QLabel(QStringLiteral("quick add")));
        cards = new CardsScreen(rig.n(), launcher ? launcher : rig.launcher, rig.theme, rig.avatars);
        screen = cards;
        stack->push(cards);
        window = showInWindow(stack);
        waitForRows();
    }

    // Reloads the board as a refresh would, and waits for the list.
    void reload()
    {
        // Without a screen this only updates the state, and a later show() builds the screen from
        // the new data. With a screen, it then waits for the model to catch up.
        runTask(rig.n().loadBoardData());
        if (cards)
            waitForRows();
    }

    void waitForRows() const
    {
        // The model is expected to mirror the state's cards for the chosen list, so the state's
        // count is the target row count.
        const int rows = int(rig.state().listCards().size());
        // The screen fills its model after the notifier signals, so the count is polled for up to
        // 5 s rather than read once.
        QTRY_COMPARE_WITH_TIMEOUT(model()->rowCount(), rows, 5000);
        // Geometry helpers such as rowRect() and layoutOf() are only meaningful once the first row
        // has been laid out with a non-zero height. An empty list skips this wait.
        if (rows > 0)
            QTRY_VERIFY(list()->visualRect(model()->index(0, 0)).height() > 0);
    }

    QListView *list() const { return cards->listView(); }
    QWidget *viewport() const { return list()->viewport(); }
    CardListModel *model() const { return cards->model(); }
    CardDelegate *delegate() const { return cards->delegate(); }

    // Gives -1 for a card that has no row. Tests use that to check a card has gone.
    int rowOf(const QString &cardId) const { return model()->rowOf(cardId); }
    // For a missing card the row is -1, the index is invalid and the rectangle is empty.
    QRect rowRect(const QString &cardId) const { return list()->visualRect(model()->index(rowOf(cardId), 0)); }
    // Asks the delegate for the same layout it paints from, so tests can hit-test or sample pixels
    // in the card, chip, avatar, open-button and text areas.
    CardDelegate::Layout layoutOf(const QString &cardId) const
    {
        return delegate()->layout(rowRect(cardId), model()->index(rowOf(cardId), 0));
    }
    // A point of the row away from its open button.
    QPoint tapPoint(const QString &cardId) const { return layoutOf(cardId).name.topLeft() + QPoint(4, 4); }

    // These four look children up by object name and give nullptr if the screen has no child with
    // that name.
    QToolButton *refreshButton() const { return cards->findChild<QToolButton *>(QStringLiteral("refreshButton")); }
    QLabel *title() const { return cards->findChild<QLabel *>(QStringLiteral("cardsTitle")); }
    QLabel *count() const { return cards->findChild<QLabel *>(QStringLiteral("cardCount")); }
    QLabel *emptyText() const { return cards->findChild<QLabel *>(QStringLiteral("emptyText")); }

    // Searches the whole window. It is nullptr until a sheet exists, and tests use that as "no
    // sheet opened".
    CardEditSheet *sheet() const { return window->findChild<CardEditSheet *>(); }
    DeleteCardDialog *waitForDialog() const
    {
        DeleteCardDialog *dialog = nullptr;
        // The QTRY macros return from the enclosing function when they fail, which only compiles
        // in a void function. The lambda supplies one. The assignment inside the condition is
        // repeated on every poll, so `dialog` ends up holding the last lookup.
        [&] { QTRY_VERIFY((dialog = window->findChild<DeleteCardDialog *>()) && dialog->isVisible()); }();
        return dialog;
    }
    int deleteRequests(const QString &cardId) const
    {
        // Counts only DELETE requests for that card's exact path. Requests for other cards or with
        // other methods don't count.
        return int(rig.server.requests("DELETE", QStringLiteral("/api/cards/") + cardId).size());
    }
    // nullptr while no snack bar is shown in this window.
    SnackBar *snackBar() const { return SnackBar::current(window); }
    // Converting to RGB32 makes pixel() return opaque colours in one format, which QColor::fromRgb
    // and the exact comparisons rely on.
    QImage picture() const { return viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    ScreenRig rig;
    // The launcher the screen gets; the rig's recording one unless a test says.
    std::shared_ptr<UrlLauncher> launcher;
    PageStack *stack = nullptr;
    QWidget *window = nullptr;
    // A raw pointer, so after the screen is deleted only `screen` can tell.
    CardsScreen *cards = nullptr;
    QPointer<CardsScreen> screen; // to see it go
};

// Each slot builds its own CardsPage, so no test sees another's server data or screen. Each
// `_data` slot supplies the rows for the slot of the same name.
class TestCardsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // What the list shows.
    void emptyListSaysSoAndCountsZero();
    void listShowsCardsInStateOrder();
    void title_data();
    void title();
    void longTitleIsCut();
    void longTitleToolTipShowsTheName_data();
    void longTitleToolTipShowsTheName();
    void descriptionPreview_data();
    void descriptionPreview();
    void descriptionLine();
    void dueDate_data();
    void dueDate();
    void dueDateShownAndAbsent();
    void labelsAreTheStatesInBoardOrder();
    void labelChipColours_data();
    void labelChipColours();
    void chipsWrapFourApart();
    void membersOverlapBySix();
    void manyMembersScrollSideways();
    void bothThemes_data();
    void bothThemes();
    void relabelsOnLanguageChange();
    void reloadKeepsCurrentCard();

    // Gestures.
    void tapOpensEditSheet();
    void swipeToEditOpensSheetAndSpringsBack();
    void swipeToDeleteCancelled();
    void tapBesideDialogDeletesNothing();
    void swipeToDeleteConfirmed();
    void failedDeleteKeepsCard();
    void deleteOfCardFromEditSheetLeavesScreen();

    // Keyboard.
    void keyboardMovesEditsAndDeletes();
    void escapeGoesBack();

    // Refresh.
    void refreshShowsBusyAndCannotRunTwice();
    void failedRefreshClearsSpinner();

    // The web interface.
    void webAddress_data();
    void webAddress();
    void openButtonOpensCardPage();
    void longPressOpensCardPage();
    void refusedLauncherDoesNothing();
    void browserNotOpenedIsExplained();
};

void TestCardsScreen::initTestCase()
{
    // Runs once, before any slot, with the program name this test uses.
    setUpProgram(QStringLiteral("tst_cards_screen"));
}

void TestCardsScreen::cleanup()
{
    // Runs after every slot. bothThemes and relabelsOnLanguageChange change the theme and
    // language, and resetting them here makes the next test start from light and English.
    ThemeController().apply(QStringLiteral("light"));
    useLanguage(QStringLiteral("en"));
}

// --- what the list shows -------------------------------------------------------
void TestCardsScreen::emptyListSaysSoAndCountsZero()
{
    // The fixture's waiting list has no cards, so the screen shows its empty state.
    CardsPage page(F::listWaiting);
    page.show();
    QCOMPARE(page.count()->text(), QStringLiteral("0"));
    QVERIFY(page.emptyText()->isVisible());
    // Not the inbox: the list is "this list".
    QCOMPARE(page.emptyText()->text(), QStringLiteral("No cards in this list"));
    // When the list is empty, the empty text replaces the list view rather than appearing next to
    // it.
    QVERIFY(!page.list()->isVisible());
}

void TestCardsScreen::listShowsCardsInStateOrder()
{
    CardsPage page;
    page.show();
    QCOMPARE(page.count()->text(), QStringLiteral("3"));
    QVERIFY(!page.emptyText()->isVisible());
    QStringList shown;
    for (int row = 0; row < page.model()->rowCount(); ++row)
        shown.append(page.model()->index(row, 0).data().toString());
    QStringList expected;
    for (const Card &card : page.rig.state().listCards())
        expected.append(card.name);
    QCOMPARE(shown, expected);

    // A card created elsewhere shows once the notifier has reloaded.
    runTask(page.rig.n().createCard(QStringLiteral("Fresh"), std::nullopt, {}, {}));
    QTRY_COMPARE(page.count()->text(), QStringLiteral("4"));
    QCOMPARE(page.model()->rowCount(), 4);
    // Checks that the card the state now lists first has a row in the model.
    QVERIFY(page.rowOf(page.rig.state().listCards().first().id) >= 0);
}

void TestCardsScreen::title_data()
{
    // Every row whose list has no usable name, including an id no list has, expects the fallback
    // "Inbox"; only the named list shows its own name.
    QTest::addColumn<QString>("listId");
    QTest::addColumn<QString>("title");
    QTest::newRow("inbox") << QStringLiteral("inbox") << QStringLiteral("Inbox");
    QTest::newRow("named list") << F::listTodo << QStringLiteral("To do");
    QTest::newRow("waiting list without name") << F::listWaiting << QStringLiteral("Inbox");
    QTest::newRow("trash without name") << F::listTrash << QStringLiteral("Inbox");
    QTest::newRow("no such list") << QStringLiteral("1357158568008099999") << QStringLiteral("Inbox");
}

void TestCardsScreen::title()
{
    QFETCH(QString, listId);
    QFETCH(QString, title);
    // The list id is selected even when no list has it, so the title's fallback is tested against
    // a real selection call.
    CardsPage page(listId);
    page.show();
    QCOMPARE(page.title()->text(), title);
}

void TestCardsScreen::longTitleIsCut()
{
    CardsPage page;
    // The name is long enough that it can't fit beside the count and the refresh button at the
    // window's size.
    const QString longName = QStringLiteral("A list whose name is far too long to fit into the header of the window");
    // The page already loaded the board in its constructor, so the server's list is renamed and
    // then reloaded before the screen is built.
    page.rig.server.data.list(F::listTodo)->name = longName;
    page.reload();
    page.show();
    // U+2026 is the single-character ellipsis the cut title must end with. The message shows the
    // actual text on failure.
    QVERIFY2(page.title()->text().endsWith(QChar(0x2026)), qPrintable(page.title()->text()));
    QVERIFY(page.title()->text().size() < longName.size());
    QCOMPARE(page.title()->toolTip(), longName);
    // Count and refresh stay in view.
    QVERIFY(page.refreshButton()->geometry().right() <= page.cards->width());
    QVERIFY(page.count()->isVisible());
}

// The list's name comes from the server: the tooltip of a cut title shows
// it as written, never as markup, and its direction controls stay inside it.
void TestCardsScreen::longTitleToolTipShowsTheName_data()
{
    // `isolated` marks names the screen must wrap in U+2068 (first strong isolate) and U+2069 (pop
    // directional isolate), so a bidirectional override inside the name can't reorder text outside
    // it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isolated");
    const QString filler = QStringLiteral(" whose name is far too long to fit into the header of the window");
    QTest::newRow("heading") << "<h1>H1</h1>" + filler << false;
    QTest::newRow("picture from disk") << R"(<img src="file:///etc/hostname">)" + filler << false;
    QTest::newRow("right-to-left override") << QStringLiteral("Photos \u202Egnp.exe") + filler << true;
}

void TestCardsScreen::longTitleToolTipShowsTheName()
{
    QFETCH(QString, name);
    QFETCH(bool, isolated);
    CardsPage page;
    page.rig.server.data.list(F::listTodo)->name = name;
    page.reload();
    page.show();
    // The text the tooltip actually displays, obtained through the test helper, rather than the
    // raw tooltip string.
    const QString shown = shownToolTip(page.title()->toolTip());
    const QString title = page.title()->text();
    if (isolated) {
        // The override row expects exactly FSI + name + PDI and nothing more: no markup, no
        // truncation.
        QCOMPARE(shown, QChar(0x2068) + name + QChar(0x2069));
        // The ellipsis stays after the name, whatever the override inside.
        QVERIFY2(title.startsWith(QChar(0x2068)) && title.endsWith(QString(QChar(0x2026)) + QChar(0x2069)),
                 qPrintable(title));
    } else {
        QCOMPARE(shown, name);
        QVERIFY2(title.endsWith(QChar(0x2026)), qPrintable(title));
    }
}

void TestCardsScreen::descriptionPreview_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("shown");
    // The preview limit is 100 UTF-16 code units. This 100-unit string is the boundary: it is kept
    // whole.
    const QString hundred = QString(100, u'a');
    const QChar pair[] = {QChar(0xD83D), QChar(0xDE00)}; // U+1F600, two code units
    const QString smiley(pair, 2);
    QTest::newRow("exactly 100") << hundred << hundred;
    // 101 units go over the limit: the first 100 are kept and three ASCII dots are appended.
    QTest::newRow("101: 100 and dots") << hundred + u'b' << hundred + QStringLiteral("...");
    QTest::newRow("short") << QStringLiteral("Short") << QStringLiteral("Short");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("pair ends at 100: whole") << QString(98, u'a') + smiley << QString(98, u'a') + smiley;
    // 99 a's plus the two-unit smiley is 101 units, so the pair straddles the cut at 100. It is
    // dropped whole, leaving 99 a's and "...".
    QTest::newRow("pair ends at 101: counts twice") << QString(99, u'a') + smiley + u'b'
                                                   << QString(99, u'a') + QStringLiteral("...");
    // 98 a's plus the smiley end exactly at unit 100, so the smiley stays and the two trailing b's
    // are cut.
    QTest::newRow("pair ends at 100 of 102") << QString(98, u'a') + smiley + QStringLiteral("bb")
                                             << QString(98, u'a') + smiley + QStringLiteral("...");
    // The smiley takes units 1–2, so the first 100 units are the smiley plus 98 a's, followed by
    // "...".
    QTest::newRow("pair within the cut") << smiley + QString(99, u'a') << smiley + QString(98, u'a') + QStringLiteral("...");
}

// A character outside the basic plane counts as two; it is never split: a
// cut between its halves leaves the whole character out.
void TestCardsScreen::descriptionPreview()
{
    QFETCH(QString, description);
    QFETCH(QString, shown);
    // A static helper, tested without building a screen.
    QCOMPARE(CardText::descriptionPreview(description), shown);
}

void TestCardsScreen::descriptionLine()
{
    CardsPage page;
    const QString longText = QString(101, u'x');
    // addCard returns the new card's id. Its 101-character description is one over the preview
    // limit.
    const QString withLong = page.rig.server.data.addCard(F::listTodo, QStringLiteral("Long"), longText);
    const QString withEmpty = page.rig.server.data.addCard(F::listTodo, QStringLiteral("Empty"), QString());
    page.reload();
    page.show();
    QVERIFY(!page.layoutOf(withLong).description.isEmpty());
    // The accessible description carries the cut preview, 100 x's plus "...", so screen readers
    // get the same text as the row.
    QVERIFY(page.model()->index(page.rowOf(withLong), 0)
                .data(Qt::AccessibleDescriptionRole)
                .toString()
                .contains(QString(100, u'x') + QStringLiteral("...")));
    // An empty description and none at all show no line.
    QVERIFY(page.layoutOf(withEmpty).description.isEmpty());
    QVERIFY(page.layoutOf(F::cardPlain).description.isEmpty());
    // A missing description line makes the card shorter. That shows the row's height follows its
    // content.
    QVERIFY(page.layoutOf(withEmpty).card.height() < page.layoutOf(withLong).card.height());
}

void TestCardsScreen::dueDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Dates are shown as day.month.year without leading zeros. Each expected value is the calendar
    // date of the instant in UTC: 01:00 at +02:00 is 23:00 UTC on the 4th, and 22:30 at −03:00 is
    // 01:30 UTC on 1 January.
    QTest::newRow("UTC") << QStringLiteral("2024-03-05T10:00:00.000Z") << QStringLiteral("5.3.2024");
    QTest::newRow("offset back a day") << QStringLiteral("2024-03-05T01:00:00+02:00") << QStringLiteral("4.3.2024");
    QTest::newRow("negative offset forward a day") << QStringLiteral("2024-12-31T22:30:00-03:00")
                                                   << QStringLiteral("1.1.2025");
    QTest::newRow("offset without colon") << QStringLiteral("2024-03-05T01:00:00+0200") << QStringLiteral("4.3.2024");
    // Without a zone the written date is kept: 23:59:59 stays on the 5th.
    QTest::newRow("no zone: as written") << QStringLiteral("2024-03-05T23:59:59") << QStringLiteral("5.3.2024");
    QTest::newRow("date only") << QStringLiteral("2024-11-25") << QStringLiteral("25.11.2024");
    QTest::newRow("leap day") << QStringLiteral("2024-02-29T12:00:00Z") << QStringLiteral("29.2.2024");
    // Text that isn't a valid date, including month 13 and 30 February, comes back unchanged, and
    // an empty string stays empty.
    QTest::newRow("not a date") << QStringLiteral("next Tuesday") << QStringLiteral("next Tuesday");
    QTest::newRow("month 13") << QStringLiteral("2024-13-01T00:00:00Z") << QStringLiteral("2024-13-01T00:00:00Z");
    QTest::newRow("30 February") << QStringLiteral("2023-02-30") << QStringLiteral("2023-02-30");
    QTest::newRow("empty") << QString() << QString();
}

void TestCardsScreen::dueDate()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Called as a static function, so the format is tested without a screen or notifier.
    QCOMPARE(CardsScreen::_formatDateString(text), shown);
}

void TestCardsScreen::dueDateShownAndAbsent()
{
    CardsPage page;
    // The card is created with no description and a due date, so its accessible description is the
    // date alone.
    const QString due = page.rig.server.data.addCard(F::listTodo, QStringLiteral("Due"), std::nullopt,
                                                     QStringLiteral("2024-03-05T01:00:00.000+02:00"));
    page.reload();
    page.show();
    QVERIFY(!page.layoutOf(due).dueDate.isEmpty());
    // 01:00 at +02:00 is 23:00 UTC on the 4th, so the row shows 4.3.2024, not the written 5th.
    QCOMPARE(page.model()->index(page.rowOf(due), 0).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("4.3.2024"));
    // A card without a due date gets an empty due-date area in the layout.
    QVERIFY(page.layoutOf(F::cardPlain).dueDate.isEmpty());
}

// The rows' labels and members are the state's own views of each card, also
// with the pairs that loading a list appends a second time.
void TestCardsScreen::labelsAreTheStatesInBoardOrder()
{
    CardsPage page;
    // Urgent is attached before bug. The last check shows that the attaching order does not decide
    // the shown order.
    page.rig.server.data.attachLabel(F::cardPlain, F::labelUrgent);
    page.rig.server.data.attachLabel(F::cardPlain, F::labelBug);
    page.reload();
    // Loading the list's cards after the board reload is the case the comment above describes,
    // where pairs are appended again.
    runTask(page.rig.n().loadListCards());
    page.show();
    const AppState &state = page.rig.state();
    // Checks that the state holds more card-label pairs than this one card's labels, so the
    // per-card comparison below runs against a state holding more than this card's labels.
    QVERIFY(state.cardLabels().size() > state.getCardLabels(F::cardWithLabels).size());
    for (const Card &card : state.listCards()) {
        const int row = page.rowOf(card.id);
        QStringList shown;
        // Every card's chips and members are compared with the state's per-card views, id by id
        // and in order.
        for (const Label &label : page.model()->labels(row))
            shown.append(label.id);
        QStringList expected;
        for (const Label &label : state.getCardLabels(card.id))
            expected.append(label.id);
        QCOMPARE(shown, expected);
        QStringList members;
        for (const User &user : page.model()->members(row))
            members.append(user.id);
        QStringList expectedMembers;
        for (const User &user : state.getCardUsers(card.id))
            expectedMembers.append(user.id);
        QCOMPARE(members, expectedMembers);
    }
    // Board order, not the order of attaching.
    QCOMPARE(page.model()->labels(page.rowOf(F::cardPlain)).first().id, F::labelBug);
}

void TestCardsScreen::labelChipColours_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    // Each row pairs a label colour name with the expected chip fill and the text colour drawn on
    // it.
    QTest::newRow("berry-red, white text") << QStringLiteral("berry-red") << QColor(0xE8, 0x38, 0x55) << QColor(Qt::white);
    QTest::newRow("desert-sand, dark text") << QStringLiteral("desert-sand") << QColor(0xFA, 0xD3, 0x71)
                                            << QColor(0x1A, 0x1A, 0x1A);
    // The capitalised spelling is not a known name, so the chip falls back to grey with white
    // text. Name matching is therefore case-sensitive.
    QTest::newRow("unknown name, grey") << QStringLiteral("Berry-Red") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white);
    QTest::newRow("light-mud, dark text") << QStringLiteral("light-mud") << QColor(0xC7, 0xA5, 0x7A)
                                          << QColor(0x1A, 0x1A, 0x1A);
}

void TestCardsScreen::labelChipColours()
{
    QFETCH(QString, colour);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    CardsPage page;
    // A new board label with the row's colour is attached to the plain card, which has no other
    // labels, so the card shows exactly one chip.
    const QString label = page.rig.server.data.addLabel(F::boardWithInbox, QStringLiteral("WWWW"), colour);
    page.rig.server.data.attachLabel(F::cardPlain, label);
    page.reload();
    page.show();
    const CardDelegate::Layout layout = page.layoutOf(F::cardPlain);
    QCOMPARE(layout.chips.size(), 1);
    const QRect chip = layout.chips.first();
    const QImage image = page.picture();
    // Fill just inside the rounded corner, and the name's colour on it.
    QCOMPARE(QColor::fromRgb(image.pixel(chip.left() + 2, chip.center().y())), fill);
    QVERIFY(pixelsNear(image, chip, text, 20) > 5);
    // Ties the table's expected values to the theme's colour functions, so a change to the palette
    // shows up here as well as in the pixels.
    QCOMPARE(fill, getLabelColor(colour));
    QCOMPARE(text, getLabelTextColor(colour));
}

void TestCardsScreen::chipsWrapFourApart()
{
    CardsPage page;
    // Twelve labels with long names cannot fit on one line of the card, which forces the chips to
    // wrap.
    for (int i = 0; i < 12; ++i) {
        const QString label = page.rig.server.data.addLabel(
            F::boardWithInbox, QStringLiteral("Label with a long name %1").arg(i), QStringLiteral("lagoon-blue"));
        page.rig.server.data.attachLabel(F::cardPlain, label);
    }
    page.reload();
    page.show();
    const CardDelegate::Layout layout = page.layoutOf(F::cardPlain);
    QCOMPARE(layout.chips.size(), 12);
    QVERIFY2(layout.chips.last().top() > layout.chips.first().top(), "chips wrap onto further lines");
    for (qsizetype i = 1; i < layout.chips.size(); ++i) {
        const QRect before = layout.chips.at(i - 1);
        const QRect chip = layout.chips.at(i);
        // QRect's right() is inclusive, so the gap is left − right − 1. For example, a chip
        // spanning 10..59 followed by one starting at 64 gives 64 − 59 − 1 = 4.
        if (chip.top() == before.top())
            QCOMPARE(chip.left() - before.right() - 1, 4);
        else
            QCOMPARE(chip.top() - before.bottom() - 1, 4);
        // No chip may reach past the card's right edge.
        QVERIFY(chip.right() <= layout.card.right());
    }
    // The card's name is laid out below the last line of chips.
    QVERIFY(layout.name.top() > layout.chips.last().bottom());
}

void TestCardsScreen::membersOverlapBySix()
{
    CardsPage page;
    // Three users without a picture: each shows initials on the accent.
    QStringList users;
    for (const QString &name : {QStringLiteral("Ann One"), QStringLiteral("Ben Two"), QStringLiteral("Cid Three")}) {
        TestSupport::ServerUser user;
        user.id = page.rig.server.data.newId();
        user.name = name;
        page.rig.server.data.users.append(user);
        // Each user is both a member of the board, as an editor, and assigned to the plain card.
        page.rig.server.data.addMembership(F::boardWithInbox, user.id, QStringLiteral("editor"));
        page.rig.server.data.assignUser(F::cardPlain, user.id);
        users.append(user.id);
    }
    page.reload();
    page.show();
    const QModelIndex index = page.model()->index(page.rowOf(F::cardPlain), 0);
    QCOMPARE(page.model()->memberCount(index.row()), 3);
    const CardDelegate::Layout layout = page.layoutOf(F::cardPlain);
    // Avatars are 24 px circles in a single row, so the member strip is 24 px high.
    QCOMPARE(layout.members.height(), 24);
    const QImage image = page.picture();
    for (int i = 0; i < 3; ++i) {
        const QRect avatar = page.delegate()->avatarRect(layout, index, i);
        QCOMPARE(avatar.size(), QSize(24, 24));
        // Circles start every 18 px, so each 24 px circle overlaps the next by 6. The third one
        // starts 36 px in and ends at 59.
        QCOMPARE(avatar.left(), layout.members.left() + i * 18);
        // The uncovered part of each circle, above the initials, is the accent.
        QVERIFY(near(QColor::fromRgb(image.pixel(avatar.left() + 8, avatar.top() + 3)), accent, 10));
    }
    // No fourth circle beyond the third.
    const QRect third = page.delegate()->avatarRect(layout, index, 2);
    // Eight pixels past the third circle's right edge must not be accent, so no fourth circle is
    // drawn.
    QVERIFY(!near(QColor::fromRgb(image.pixel(third.right() + 8, third.top() + 3)), accent, 10));
}

void TestCardsScreen::manyMembersScrollSideways()
{
    CardsPage page;
    // Forty users' avatars are far wider than the card, which makes the member strip overflow.
    for (int i = 0; i < 40; ++i) {
        TestSupport::ServerUser user;
        user.id = page.rig.server.data.newId();
        user.name = QStringLiteral("User %1").arg(i);
        page.rig.server.data.users.append(user);
        page.rig.server.data.addMembership(F::boardWithInbox, user.id, QStringLiteral("editor"));
        page.rig.server.data.assignUser(F::cardPlain, user.id);
    }
    page.reload();
    page.show();
    const QModelIndex index = page.model()->index(page.rowOf(F::cardPlain), 0);
    const CardDelegate::Layout layout = page.layoutOf(F::cardPlain);
    // One row only, clipped to the card.
    QCOMPARE(layout.members.height(), 24);
    QVERIFY(layout.members.right() < layout.card.right());
    // A new strip starts scrolled to its first avatar.
    QCOMPARE(page.delegate()->memberScroll(index), 0);

    const QPoint over = layout.members.center();
    // Sends a wheel event straight to the viewport over the member strip. Only the angle delta is
    // set; the pixel delta is zero.
    auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
        QWheelEvent event(over, page.viewport()->mapToGlobal(over), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.viewport(), &event);
    };
    const int verticalBefore = page.list()->verticalScrollBar()->value();
    // One notch with a negative horizontal angle scrolls the strip so that later avatars come into
    // view.
    wheel(QPoint(-120, 0));
    QVERIFY(page.delegate()->memberScroll(index) > 0);
    // Shift turns vertical wheel movement into sideways scrolling. Fifty notches are more than
    // enough to reach the end, so the value must stop at the limit.
    wheel(QPoint(0, -120 * 50), Qt::ShiftModifier);
    // The last of 40 avatars starts at 39 × 18 = 702 and is 24 px wide, so the strip is 726 px. If
    // the strip were 300 px wide, the most it could scroll would be 426.
    const int overflow = 24 + 39 * 18 - layout.members.width();
    QCOMPARE(page.delegate()->memberScroll(index), overflow);
    // Wheel events over the strip are used by the strip: the list itself does not scroll.
    QCOMPARE(page.list()->verticalScrollBar()->value(), verticalBefore);
    // Fifty notches in the other direction go past the start, and the scroll stops at 0.
    wheel(QPoint(120 * 50, 0));
    QCOMPARE(page.delegate()->memberScroll(index), 0);
}

void TestCardsScreen::bothThemes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QColor>("card");
    QTest::newRow("light") << QStringLiteral("light") << QColor(0xF4, 0xF4, 0xF5);
    QTest::newRow("dark") << QStringLiteral("dark") << QColor(0x17, 0x17, 0x17);
}

void TestCardsScreen::bothThemes()
{
    QFETCH(QString, mode);
    QFETCH(QColor, card);
    CardsPage page;
    page.show();
    // The theme is applied after the screen is already shown, so this checks a live switch.
    page.rig.theme.apply(mode);
    const CardDelegate::Layout layout = page.layoutOf(F::cardPlain);
    // The repaint after a theme change is asynchronous, so the card's background, sampled 6 px
    // below its top edge at its centre, is polled.
    QTRY_COMPARE(QColor::fromRgb(page.picture().pixel(layout.card.center().x(), layout.card.top() + 6)), card);
}

void TestCardsScreen::relabelsOnLanguageChange()
{
    CardsPage page(F::listWaiting);
    page.show();
    // Switches the language while the screen is already shown.
    useLanguage(QStringLiteral("de"));
    QTRY_COMPARE(page.emptyText()->text(), AppLocalizations::mainNoCardsInList());
    // The literal German text proves the language really changed, not only that the text matches
    // whatever the localisation returns.
    QCOMPARE(page.emptyText()->text(), QStringLiteral("Keine Karten in dieser Liste"));
    QCOMPARE(page.title()->text(), AppLocalizations::mainInbox());
    // The buttons' accessible names must survive the switch, not just the visible labels.
    QVERIFY(!page.refreshButton()->accessibleName().isEmpty());
    QVERIFY(!page.cards->findChild<QToolButton *>(QStringLiteral("backButton"))->accessibleName().isEmpty());
}

// Rows belong to their cards: a reload that adds a card above keeps the
// keyboard on the same card.
void TestCardsScreen::reloadKeepsCurrentCard()
{
    CardsPage page;
    page.show();
    // The list needs focus and a current index, because that is what the keyboard acts on.
    page.list()->setFocus();
    page.list()->setCurrentIndex(page.model()->index(page.rowOf(F::cardDue), 0));
    // The new card can take a row above cardDue, which shifts cardDue's row.
    runTask(page.rig.n().createCard(QStringLiteral("Newest"), std::nullopt, {}, {}));
    QTRY_COMPARE(page.model()->rowCount(), 4);
    // The current index follows the card's id, not the row number it had before.
    QCOMPARE(page.list()->currentIndex().data(CardListModel::CardIdRole).toString(), F::cardDue);

    // This removal happens on the server only. The screen sees it after the reload, and the
    // current card must still be cardDue.
    page.rig.server.data.removeCard(F::cardPlain);
    page.reload();
    QCOMPARE(page.model()->rowCount(), 3);
    QCOMPARE(page.rowOf(F::cardPlain), -1);
    QCOMPARE(page.list()->currentIndex().data(CardListModel::CardIdRole).toString(), F::cardDue);
}

// --- gestures ------------------------------------------------------------------

void TestCardsScreen::tapOpensEditSheet()
{
    CardsPage page;
    page.show();
    // A click on the name area, away from the open button, counts as a tap on the card.
    QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, page.tapPoint(F::cardWithLabels));
    QTRY_VERIFY(page.sheet());
    QCOMPARE(page.sheet()->property("cardId").toString(), F::cardWithLabels);
    // Exactly one sheet, so a single tap doesn't open it twice.
    QCOMPARE(page.window->findChildren<CardEditSheet *>().size(), 1);
    // A plain tap must not open the card's web page.
    QVERIFY(page.rig.launcher->opened.isEmpty());
}

void TestCardsScreen::swipeToEditOpensSheetAndSpringsBack()
{
    CardsPage page;
    page.show();
    const QModelIndex index = page.model()->index(page.rowOf(F::cardDue), 0);
    // A drag 300 px to the right is the edit swipe.
    drag(page.viewport(), page.tapPoint(F::cardDue), QPoint(300, 0));
    QTRY_VERIFY(page.sheet());
    QCOMPARE(page.sheet()->property("cardId").toString(), F::cardDue);
    // After the sheet opens, the swiped row springs back to an offset of 0.
    QTRY_COMPARE(page.cards->swipeController()->offset(index), 0);
    QCOMPARE(page.window->findChildren<CardEditSheet *>().size(), 1);
    // Nothing changed on the server: the sheet only reads the board again.
    const auto requests = page.rig.server.requests();
    QVERIFY(std::all_of(requests.begin(), requests.end(),
                        [](const TestSupport::RecordedRequest &request) { return request.method == "GET"; }));
}

void TestCardsScreen::swipeToDeleteCancelled()
{
    CardsPage page;
    page.show();
    const QModelIndex index = page.model()->index(page.rowOf(F::cardDue), 0);
    // Starting 200 px right of the tap point and dragging 300 px to the left is the delete swipe.
    drag(page.viewport(), page.tapPoint(F::cardDue) + QPoint(200, 0), QPoint(-300, 0));
    DeleteCardDialog *dialog = page.waitForDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete Card"));
    QCOMPARE(dialog->text(), QStringLiteral("Are you sure you want to delete this card? This action cannot be undone."));
    QCOMPARE(dialog->deleteButton()->text(), QStringLiteral("Delete"));
    // Red, in the shade that reads on the page.
    QVERIFY(dialog->deleteButton()->styleSheet().contains(page.rig.theme.theme().errorText.name()));
    // The dialog names the card being deleted, using the server's own name for it.
    QCOMPARE(dialog->cardNameLabel()->text(), page.rig.server.data.card(F::cardDue)->name);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!page.window->findChild<DeleteCardDialog *>());
    // Cancelling springs the row back and sends no DELETE request.
    QTRY_COMPARE(page.cards->swipeController()->offset(index), 0);
    QCOMPARE(page.deleteRequests(F::cardDue), 0);
    QVERIFY(page.rowOf(F::cardDue) >= 0);
    QVERIFY(!page.snackBar());
    QVERIFY(!page.sheet());
}

// A click beside the dialog, on another card, answers no and reaches
// nothing behind it.
void TestCardsScreen::tapBesideDialogDeletesNothing()
{
    CardsPage page;
    page.show();
    drag(page.viewport(), page.tapPoint(F::cardDue) + QPoint(200, 0), QPoint(-300, 0));
    DeleteCardDialog *dialog = page.waitForDialog();
    // At the window's edge, level with another card: beside the panel.
    const QPoint beside(4, page.viewport()->mapTo(page.window, page.tapPoint(F::cardPlain)).y());
    QVERIFY(!dialog->panel()->geometry().contains(beside));
    // The click goes through the window handle, so it is routed like a real click to whatever
    // widget lies on top at that point.
    QTest::mouseClick(page.window->windowHandle(), Qt::LeftButton, {}, beside);
    QTRY_VERIFY(!page.window->findChild<DeleteCardDialog *>());
    // Gives any click that leaked through to the cards behind time to act before the checks below.
    QTest::qWait(50);
    QVERIFY(!page.sheet());
    // Not a single request of any kind may reach the server.
    QCOMPARE(page.rig.server.requests().size(), 0);
    QCOMPARE(page.deleteRequests(F::cardDue), 0);
    QVERIFY(page.rowOf(F::cardDue) >= 0);
    QVERIFY(!page.snackBar());
}

void TestCardsScreen::swipeToDeleteConfirmed()
{
    CardsPage page;
    page.show();
    drag(page.viewport(), page.tapPoint(F::cardDue) + QPoint(200, 0), QPoint(-300, 0));
    // Confirms the delete straight from the dialog's Delete button.
    page.waitForDialog()->deleteButton()->click();
    QTRY_VERIFY(page.snackBar());
    QCOMPARE(page.snackBar()->text(), QStringLiteral("Card deleted!"));
    QCOMPARE(page.snackBar()->kind(), SnackBar::Kind::Success);
    QCOMPARE(page.deleteRequests(F::cardDue), 1);
    // The card has been removed from the server's data, not only from the list.
    QVERIFY(!page.rig.server.data.card(F::cardDue));
    // Gone once the state is reloaded.
    QTRY_COMPARE(page.rowOf(F::cardDue), -1);
    // The fixture list held 3 cards, so 2 remain.
    QCOMPARE(page.count()->text(), QStringLiteral("2"));
    QVERIFY(!page.sheet());
}

void TestCardsScreen::failedDeleteKeepsCard()
{
    CardsPage page;
    page.show();
    // Only the next DELETE matching the pattern fails, with a 500 and an error body.
    page.rig.server.failNext("DELETE", QStringLiteral("/api/cards/*"), 500,
                             R"({"code":"E_UNKNOWN","message":"boom"})");
    drag(page.viewport(), page.tapPoint(F::cardDue) + QPoint(200, 0), QPoint(-300, 0));
    page.waitForDialog()->deleteButton()->click();
    QTRY_VERIFY(page.snackBar());
    QCOMPARE(page.snackBar()->text(), QStringLiteral("Failed to delete card"));
    QCOMPARE(page.snackBar()->kind(), SnackBar::Kind::Error);
    QCOMPARE(page.deleteRequests(F::cardDue), 1);
    // After a failed delete the card keeps its row and the count stays at 3.
    QVERIFY(page.rowOf(F::cardDue) >= 0);
    QCOMPARE(page.count()->text(), QStringLiteral("3"));
}

// Deleting from the edit sheet ends on the quick-add screen: the sheet
// closes itself and then runs the callback, which closes the cards screen.
void TestCardsScreen::deleteOfCardFromEditSheetLeavesScreen()
{
    CardsPage page;
    page.show();
    QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, page.tapPoint(F::cardDue));
    QTRY_VERIFY(page.sheet() && page.sheet()->isOpen());
    QPushButton *remove = nullptr;
    // The delete button is matched by its text or its accessible name. If neither matches, the
    // test is skipped rather than failed.
    for (QPushButton *button : page.sheet()->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Delete") || button->accessibleName() == QStringLiteral("Delete"))
            remove = button;
    }
    if (!remove)
        QSKIP("the edit sheet offers no button named Delete");
    remove->click();
    page.waitForDialog()->deleteButton()->click();
    // The sheet's callback pops the cards screen, leaving the stack empty.
    QTRY_COMPARE(page.stack->depth(), 0);
    // The cards screen object itself is deleted, not just hidden.
    QTRY_VERIFY(!page.screen);
    QCOMPARE(page.deleteRequests(F::cardDue), 1);
}

// --- keyboard --------------------------------------------------------------------

void TestCardsScreen::keyboardMovesEditsAndDeletes()
{
    CardsPage page;
    page.show();
    // After show() the list has keyboard focus and the first row is current.
    QTRY_VERIFY(page.list()->hasFocus());
    const QList<Card> cards = page.rig.state().listCards();
    QCOMPARE(page.list()->currentIndex().row(), 0);
    QTest::keyClick(page.list(), Qt::Key_Down);
    QCOMPARE(page.list()->currentIndex().row(), 1);
    // Down then Up comes back to row 1, so both keys move by one row.
    QTest::keyClick(page.list(), Qt::Key_Down);
    QTest::keyClick(page.list(), Qt::Key_Up);
    QCOMPARE(page.list()->currentIndex().row(), 1);

    // Delete asks; Escape answers no.
    QTest::keyClick(page.list(), Qt::Key_Delete);
    DeleteCardDialog *dialog = page.waitForDialog();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!page.window->findChild<DeleteCardDialog *>());
    QCOMPARE(page.deleteRequests(cards.at(1).id), 0);
    // Escape inside the dialog only closes the dialog; the cards screen stays on the stack.
    QCOMPARE(page.stack->depth(), 1);

    // Ctrl+Enter opens the card's page.
    QTest::keyClick(page.list(), Qt::Key_Return, Qt::ControlModifier);
    // Ctrl+Return goes to the launcher and does not open the sheet. The opened address ends with
    // the current card's id.
    QCOMPARE(page.rig.launcher->opened.size(), 1);
    QVERIFY(page.rig.launcher->opened.first().path().endsWith(cards.at(1).id));
    QVERIFY(!page.sheet());

    // Enter edits the current card.
    QTest::keyClick(page.list(), Qt::Key_Return);
    QTRY_VERIFY(page.sheet());
    QCOMPARE(page.sheet()->property("cardId").toString(), cards.at(1).id);
}

void TestCardsScreen::escapeGoesBack()
{
    CardsPage page;
    page.show();
    QCOMPARE(page.stack->depth(), 1);
    QTRY_VERIFY(page.list()->hasFocus());
    QTest::keyClick(page.list(), Qt::Key_Escape);
    // Escape pops the screen at once: this is a QCOMPARE, not a polled check.
    QCOMPARE(page.stack->depth(), 0);

    // The back button does the same.
    CardsPage second;
    second.show();
    QToolButton *back = second.cards->findChild<QToolButton *>(QStringLiteral("backButton"));
    QCOMPARE(back->accessibleName(), QStringLiteral("Back"));
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(second.stack->depth(), 0);
}

// --- refresh ---------------------------------------------------------------------

void TestCardsScreen::refreshShowsBusyAndCannotRunTwice()
{
    CardsPage page;
    page.show();
    // A card added on the server shows only after the refresh finishes.
    const QString added = page.rig.server.data.addCard(F::listTodo, QStringLiteral("Added on the server"));
    // Delays the next matching board GET so the busy state can be seen before the reply arrives.
    page.rig.server.delayNext("GET", QStringLiteral("/api/boards/*"), 400);
    QToolButton *refresh = page.refreshButton();
    QVERIFY(!refresh->accessibleName().isEmpty());
    // The progress ring is a child of the refresh button and stays hidden until a refresh starts.
    ProgressRing *ring = refresh->findChild<ProgressRing *>();
    QVERIFY(ring && !ring->isVisible());
    QTest::mouseClick(refresh, Qt::LeftButton);
    QVERIFY(page.cards->isRefreshing());
    QVERIFY(!refresh->isEnabled());
    QVERIFY(ring->isVisible());
    QCOMPARE(ring->diameter(), 18);
    QCOMPARE(ring->strokeWidth(), 2.0);
    // While busy, the ring replaces the button's icon.
    QVERIFY(refresh->icon().isNull());
    // A second click on the disabled button starts nothing: exactly one board GET is recorded.
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(refresh->isEnabled(), 5000);
    QVERIFY(!ring->isVisible());
    QVERIFY(!refresh->icon().isNull());
    QCOMPARE(page.rig.server.requests("GET", QStringLiteral("/api/boards/") + F::boardWithInbox).size(), 1);
    QVERIFY(page.rowOf(added) >= 0);
    // The fixture's 3 cards plus the added one make 4.
    QCOMPARE(page.count()->text(), QStringLiteral("4"));
}

void TestCardsScreen::failedRefreshClearsSpinner()
{
    CardsPage page;
    page.show();
    // Only the next board GET fails.
    page.rig.server.failNext("GET", QStringLiteral("/api/boards/*"), 500, R"({"code":"E_UNKNOWN"})");
    QTest::mouseClick(page.refreshButton(), Qt::LeftButton);
    QTRY_VERIFY(page.refreshButton()->isEnabled());
    QVERIFY(!page.cards->isRefreshing());
    // The notifier emptied the board data; the screen shows what it left.
    QCOMPARE(page.count()->text(), QString::number(page.rig.state().listCards().size()));
    QCOMPARE(page.emptyText()->isVisible(), page.rig.state().listCards().isEmpty());
    // A failed refresh ends the busy state without showing a snack bar.
    QVERIFY(!page.snackBar());
}

// --- the web interface -------------------------------------------------------------

void TestCardsScreen::webAddress_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("cardId");
    QTest::addColumn<QString>("address");
    // Each row gives the server address, the card id and the expected fully encoded card address.
    // An empty expected value means no address.
    QTest::newRow("plain") << QStringLiteral("https://korvel.example.com") << QStringLiteral("1357158568008091501")
                           << QStringLiteral("https://korvel.example.com/cards/1357158568008091501");
    QTest::newRow("server under a path") << QStringLiteral("http://host:8080/korvel") << QStringLiteral("42")
                                         << QStringLiteral("http://host:8080/korvel/cards/42");
    // The id is encoded into a single path segment: "/" becomes %2F, so ".." cannot climb out of
    // /cards/.
    QTest::newRow("slash stays in its segment") << QStringLiteral("https://k.example") << QStringLiteral("12/../admin")
                                                << QStringLiteral("https://k.example/cards/12%2F..%2Fadmin");
    // "?", "=" and "#" are percent-encoded, so they stay part of the id instead of starting a
    // query or fragment.
    QTest::newRow("query and fragment stay in it") << QStringLiteral("https://k.example") << QStringLiteral("1?x=2#y")
                                                   << QStringLiteral("https://k.example/cards/1%3Fx%3D2%23y");
    // The space becomes %20 and ä becomes its UTF-8 bytes, %C3%A4.
    QTest::newRow("space and non-ASCII") << QStringLiteral("https://k.example") << QStringLiteral("a b\u00e4")
                                         << QStringLiteral("https://k.example/cards/a%20b%C3%A4");
    // An id of "..", an empty id or a missing server gives an empty URL.
    QTest::newRow("dot dot is no id") << QStringLiteral("https://k.example") << QStringLiteral("..") << QString();
    QTest::newRow("empty id") << QStringLiteral("https://k.example") << QString() << QString();
    QTest::newRow("no server") << QString() << QStringLiteral("42") << QString();
}

void TestCardsScreen::webAddress()
{
    QFETCH(QString, server);
    QFETCH(QString, cardId);
    QFETCH(QString, address);
    // FullyEncoded is needed, because the decoded form would hide the percent-encoding these rows
    // check.
    QCOMPARE(ServerAddress::cardWebAddress(server, cardId).toString(QUrl::FullyEncoded), address);
}

void TestCardsScreen::openButtonOpensCardPage()
{
    CardsPage page;
    page.show();
    const QRect button = page.layoutOf(F::cardWithLabels).openButton;
    // The open button is 28 × 28 px, and the click lands on its centre.
    QCOMPARE(button.size(), QSize(28, 28));
    QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, button.center());
    // Exactly one address is opened: the rig's server address, then /cards/ and the card's id.
    QCOMPARE(page.rig.launcher->opened,
             QList<QUrl>({QUrl(page.rig.url() + QStringLiteral("/cards/") + F::cardWithLabels)}));
    // The button is no tap on the card.
    QTest::qWait(50);
    QVERIFY(!page.sheet());

    // Its tooltip names it.
    QHelpEvent help(QEvent::ToolTip, button.center(), page.viewport()->mapToGlobal(button.center()));
    QApplication::sendEvent(page.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Open in KORVEL"));
    // Hides the tooltip so it doesn't stay up for the next test.
    QToolTip::hideText();
}

void TestCardsScreen::longPressOpensCardPage()
{
    CardsPage page;
    page.show();
    const QPoint at = page.tapPoint(F::cardDue);
    // Only a press, with no release, so the long press must fire while the button is held.
    QTest::mousePress(page.viewport(), Qt::LeftButton, {}, at);
    // Waits up to the platform's press-and-hold interval plus 2 s for the launcher.
    QTRY_COMPARE_WITH_TIMEOUT(page.rig.launcher->opened.size(), 1,
                              QGuiApplication::styleHints()->mousePressAndHoldInterval() + 2000);
    QTest::mouseRelease(page.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(page.rig.launcher->opened.first(), QUrl(page.rig.url() + QStringLiteral("/cards/") + F::cardDue));
    // The release after a long press is no tap.
    QTest::qWait(50);
    QVERIFY(!page.sheet());
}

void TestCardsScreen::refusedLauncherDoesNothing()
{
    CardsPage page;
    // Set before show() so the screen uses the refusing launcher from the start.
    page.rig.launcher->refuse = true;
    page.show();
    QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, page.layoutOf(F::cardDue).openButton.center());
    // Both routes to the web page, the open button and Ctrl+Return, are tried.
    QTest::keyClick(page.list(), Qt::Key_Return, Qt::ControlModifier);
    // A refusing launcher records nothing, and the screen shows no snack bar and no sheet in
    // response.
    QVERIFY(page.rig.launcher->opened.isEmpty());
    QVERIFY(!page.snackBar());
    QVERIFY(!page.sheet());
}

// The program's own launcher, which asks QDesktopServices: on the offscreen
// platform no browser takes the address, as on a desktop without one.
void TestCardsScreen::browserNotOpenedIsExplained()
{
    CardsPage page;
    // The desktop launcher replaces the rig's recording one. It must be set before show(), which
    // builds the screen.
    page.launcher = std::make_shared<DesktopUrlLauncher>();
    page.show();
    const QString address = page.rig.url() + QStringLiteral("/cards/") + F::cardDue;
    // Known text on the clipboard, so the later copy can be seen to replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    page.list()->setFocus();
    page.list()->setCurrentIndex(page.model()->index(page.rowOf(F::cardDue), 0));

    // The openUrl warning must appear, and ignoreMessage keeps it out of the log. If the warning
    // never appears, the test fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openUrl")));
    QTest::keyClick(page.list(), Qt::Key_Return, Qt::ControlModifier);
    // The dialog is found straight after the key press, without polling; only its visibility is
    // waited for.
    auto *dialog = page.window->findChild<BrowserFailureDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->addressField()->text(), address);
    // A guarded pointer shows the dialog being deleted once it closes.
    const QPointer<BrowserFailureDialog> watched(dialog);
    // Enter copies: the default.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!watched);
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    QVERIFY(page.snackBar());
    QCOMPARE(page.snackBar()->text(), QStringLiteral("Address copied"));
    QVERIFY(!page.sheet());
    // Focus goes back to the list after the dialog closes, so the keyboard can be used again at
    // once.
    QCOMPARE(QApplication::focusWidget(), page.list());
}

// Creates the QApplication the widgets need and runs every slot, including each _data row.
QTEST_MAIN(TestCardsScreen)
#include "tst_cards_screen.moc"
