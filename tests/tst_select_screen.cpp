// The project and board selection screen, driven with clicks and keys over a
// notifier signed in to the test server.

#include "core/l10n/app_localizations.h"
#include "screen_support/required_child.h"
#include "screen_support/screen_rig.h"
#include "ui/widgets/page_stack.h"
#include "ui/screens/select_screen.h"
#include "ui/widgets/selection_list.h"
#include "ui/widgets/sign_in_notice.h"
#include "ui/screens/simple_settings_page.h"
#include "support/run_task.h"
#include "support/test_env.h"
#include "support/test_server_data.h"
#include "ui/widgets/progress_ring.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace ScreenTest;
using namespace Qt::StringLiterals;
using TestSupport::runTask;
using Body = SelectScreen::Body;

namespace {

// One selection screen as the base of a page stack in a window of its own,
// over a notifier signed in as the fixture's user.
class SelectHarness
{
public:
    // `prepare` changes the server before the sign-in loads the projects.
    explicit SelectHarness(const std::function<void(ScreenRig &)> &prepare = {})
    {
        // An empty std::function is skipped, so the default harness signs in to the fixture data
        // exactly as it stands.
        if (prepare)
            prepare(rig);
        // The sign-in comes before the screen is built, so the project list is already there when
        // the screen is made and the tests read it at once, with no wait.
        rig.signIn();
        stack = new PageStack;
        screen = new SelectScreen(rig.n(), rig.theme);
        // The screen is the stack's base and not a pushed page, so the stack's depth counts only
        // what is pushed over it, such as the settings page below.
        stack->setBaseScreen(screen);
        // As the root view answers it.
        QObject::connect(screen, &SelectScreen::settingsRequested, stack,
                         [this] { stack->push(new SimpleSettingsPage(rig.n(), rig.theme)); });
        // Kept in a QPointer, so a window that is already gone reads as null when the harness is
        // destroyed.
        window = showInWindow(stack);
    }
    ~SelectHarness()
    {
        // Deleting a null pointer does nothing; stack and screen are raw pointers that the harness
        // never deletes itself.
        delete window.data();
    }

    // Declared first, so it is built before the constructor body runs and destroyed only after the
    // destructor has deleted the window that shows widgets made over its notifier.
    ScreenRig rig;
    // Both are set in the constructor and are not owned by the harness.
    PageStack *stack = nullptr;
    SelectScreen *screen = nullptr;
    QPointer<QWidget> window;

    template<typename T>
    T *child(const QString &name) const
    {
        // Looks the child up by object name under the screen; every accessor below searches again
        // on each call rather than keeping a pointer.
        return requiredChild<T>(screen, name);
    }
    QLabel *title() const { return child<QLabel>(u"title"_s); }
    QToolButton *backButton() const { return child<QToolButton>(u"backButton"_s); }
    QToolButton *refreshButton() const { return child<QToolButton>(u"refreshButton"_s); }
    QToolButton *settingsButton() const { return child<QToolButton>(u"settingsButton"_s); }
    QLineEdit *searchField() const { return child<QLineEdit>(u"searchField"_s); }
    SelectionList *list() const { return child<SelectionList>(u"selectionList"_s); }
    QLabel *projectStrip() const { return child<QLabel>(u"projectStrip"_s); }

    // The names of the rows shown, "" when no list is shown.
    QStringList shownNames() const
    {
        QStringList names;
        // Rows are read only in the List body; under NoResults, NoOptions or Loading the list is
        // not consulted and the result is an empty list.
        if (screen->body() == Body::List) {
            for (const SelectionList::Row &row : list()->rows())
                names.append(row.name);
        }
        return names;
    }

    void clickRow(const QString &id)
    {
        const QRect row = list()->rowRect(id);
        // An empty rectangle means the id has no shown row; qFatal ends the whole run and names
        // the id, rather than clicking somewhere arbitrary.
        if (row.isEmpty())
            qFatal("no row %s", qPrintable(id));
        // The click goes to the viewport, with the rectangle's centre taken as a point in it, as
        // doubleClickChoosesNoBoard also does.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row.center());
    }

    void search(const QString &text)
    {
        // The field gets focus first so that the key clicks below arrive as typing.
        searchField()->setFocus(Qt::MouseFocusReason);
        // Select all and Backspace empty the field through key events, as a user would; with an
        // empty text nothing is typed afterwards, so search(QString()) just clears the field.
        QTest::keyClick(searchField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(searchField(), Qt::Key_Backspace);
        QTest::keyClicks(searchField(), text);
    }

    void openProject(const QString &projectId)
    {
        clickRow(projectId);
        // Board mode can come after the click returns, so it is polled; a timeout records a
        // failure for the current test.
        QTRY_VERIFY(screen->isBoardMode());
    }
};

// Projects and boards for the search: "Work" twice in each list, in names of
// different case.
void addWorkItems(ScreenRig &rig)
{
    TestSupport::TestServerData &data = rig.server.data;
    // Added after the fixture's Product and Personal: "WORK" then matches Work and Framework, in
    // that order, and neither fixture project.
    data.addProject(u"Work"_s);
    data.addProject(u"Framework"_s);
    // Both boards go to projectMain, so opening it shows Roadmap, Workflow and HOMEWORK, the order
    // keyboardChoosesProjectAndBoard checks.
    data.addBoard(F::projectMain, u"Workflow"_s);
    data.addBoard(F::projectMain, u"HOMEWORK"_s);
}

bool ringShown(const QWidget *widget)
{
    // findChild searches all descendants and returns the first ring; no ring at all counts as not
    // shown.
    const auto *ring = widget->findChild<ProgressRing *>();
    return ring && ring->isVisible();
}

} // namespace

// Each slot builds its own SelectHarness, so no screen carries over from one test to the next;
// only the language needs resetting.
class TestSelectScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void listsTheProjects();
    void choosingAProjectListsItsBoards();
    void choosingABoardHandsOver();
    void searchIgnoresCase_data();
    void searchIgnoresCase();
    void searchIsEmptiedOnChangeOfProject();
    void goingBackShowsProjectsUnmarked();
    void keyboardChoosesProjectAndBoard();
    void tabOrderReadsTopToBottom();
    void doubleClickChoosesNoBoard();
    void noProjectsShowErrorAndRefresh_data();
    void noProjectsShowErrorAndRefresh();
    void noBoardsShowNoRefresh();
    void refreshButtonIsBusyWhileLoading();
    void refreshByKey();
    void credentialStoreLine();
    void settingsButtonPushesThePage();
    void relabelsOnLanguageChange();
};

void TestSelectScreen::initTestCase()
{
    setUpProgram(u"tst_select_screen"_s);
}

void TestSelectScreen::cleanup()
{
    // Runs after every test, even one that failed midway, so a switch to German does not leak into
    // the next test.
    useLanguage(u"en"_s);
}

void TestSelectScreen::listsTheProjects()
{
    SelectHarness h;
    // A fresh screen starts in project mode.
    QVERIFY(!h.screen->isBoardMode());
    QCOMPARE(h.title()->text(), u"Select Project"_s);
    // Hidden but still laid out, which the title position below relies on.
    QVERIFY(h.backButton()->isHidden());
    // Its space stays, so the title does not move between the modes.
    QCOMPARE(h.title()->x(), h.backButton()->x() + h.backButton()->width() + 8);
    QVERIFY(h.projectStrip()->isHidden());
    QCOMPARE(h.searchField()->placeholderText(), u"Search..."_s);
    QCOMPARE(h.screen->body(), Body::List);
    // The server's order, nothing sorted; nothing chosen yet.
    QCOMPARE(h.shownNames(), QStringList({u"Product"_s, u"Personal"_s}));
    QCOMPARE(h.list()->markedId(), QString());
    QCOMPARE(h.settingsButton()->accessibleName(), u"Settings"_s);
    QCOMPARE(h.refreshButton()->accessibleName(), u"Refresh"_s);
    // Focus reaches the search field only once the window is active, so it is polled.
    QTRY_COMPARE(QApplication::focusWidget(), h.searchField());
}

void TestSelectScreen::choosingAProjectListsItsBoards()
{
    SelectHarness h;
    h.clickRow(F::projectMain);

    // Opening a project may finish after the click, hence the poll.
    QTRY_VERIFY(h.screen->isBoardMode());
    QCOMPARE(h.rig.state().selectedProjectId(), F::projectMain);
    QCOMPARE(h.title()->text(), u"Select Board"_s);
    QVERIFY(!h.backButton()->isHidden());
    QVERIFY(!h.projectStrip()->isHidden());
    QCOMPARE(h.projectStrip()->text(), u"Product"_s);
    // Only the board the user may add cards to.
    QCOMPARE(h.shownNames(), QStringList{u"Roadmap"_s});
    // Nothing is marked in the board list although a project is now chosen.
    QCOMPARE(h.list()->markedId(), QString());
    // state() changes at once, while stored() reads the settings store, which is written later;
    // hence the poll.
    QTRY_COMPARE(h.rig.stored().selectedProjectId(), F::projectMain);
}

void TestSelectScreen::choosingABoardHandsOver()
{
    SelectHarness h;
    h.openProject(F::projectMain);
    // Only requests caused by the board click are left to inspect.
    h.rig.server.clearRequests();
    h.clickRow(F::boardWithInbox);

    // Unlike opening a project, choosing a board is checked straight after the click, with no
    // wait.
    QCOMPARE(h.rig.state().selectedBoardId(), F::boardWithInbox);
    QCOMPARE(h.list()->markedId(), F::boardWithInbox);
    // Choosing a board asks the server for that board, with its id at the end of the path.
    QTRY_VERIFY(h.rig.requestLines().contains(u"GET /api/boards/"_s + F::boardWithInbox));
    QTRY_COMPARE(h.rig.stored().selectedBoardId(), F::boardWithInbox);
}

void TestSelectScreen::searchIgnoresCase_data()
{
    QTest::addColumn<QString>("projectId"); // "" for the project list
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("names");

    // Rows with an empty project id search the project list; the others open projectMain first.
    QTest::newRow("projects, upper case") << u""_s << u"WORK"_s << QStringList{u"Work"_s, u"Framework"_s};
    QTest::newRow("projects, mixed case") << u""_s << u"pRoD"_s << QStringList{u"Product"_s};
    QTest::newRow("projects, inside a word") << u""_s << u"sona"_s << QStringList{u"Personal"_s};
    QTest::newRow("boards, lower case") << F::projectMain << u"work"_s
                                        << QStringList{u"Workflow"_s, u"HOMEWORK"_s};
    QTest::newRow("boards, upper case") << F::projectMain << u"ROAD"_s << QStringList{u"Roadmap"_s};
    // A board of projectMain that the user may not add cards to: no row matches, so the screen
    // shows the NoResults body.
    QTest::newRow("boards that are not offered stay out") << F::projectMain << u"sprint"_s << QStringList();
}

void TestSelectScreen::searchIgnoresCase()
{
    QFETCH(QString, projectId);
    QFETCH(QString, query);
    QFETCH(QStringList, names);

    // The extra items are added before the sign-in, so they are in the first load.
    SelectHarness h(addWorkItems);
    if (!projectId.isEmpty())
        h.openProject(projectId);
    // Taken before searching, to compare once the search is cleared.
    const QStringList all = h.shownNames();

    h.search(query);
    // The screen keeps the query in lower case: "pRoD" is held as "prod".
    QCOMPARE(h.screen->searchQuery(), query.toLower());
    // An empty expected list stands for the NoResults body, not for an empty list.
    if (names.isEmpty()) {
        QCOMPARE(h.screen->body(), Body::NoResults);
        QCOMPARE(h.child<QLabel>(u"noResults"_s)->text(), u"No results"_s);
        QVERIFY(h.child<QLabel>(u"noResults"_s)->isVisible());
    } else {
        QCOMPARE(h.shownNames(), names);
    }

    // Cleared, everything is back.
    h.search(QString());
    QCOMPARE(h.shownNames(), all);
    // Four projects or three boards, so that restoring the list is more than matching one or two
    // rows.
    QVERIFY(all.size() >= 3);
}

void TestSelectScreen::searchIsEmptiedOnChangeOfProject()
{
    SelectHarness h;
    // The search narrows the project list before the project is chosen.
    h.search(u"prod"_s);
    h.clickRow(F::projectMain);
    QTRY_VERIFY(h.screen->isBoardMode());
    QCOMPARE(h.searchField()->text(), QString());
    QCOMPARE(h.screen->searchQuery(), QString());

    // Choosing a board leaves it as it is.
    h.search(u"road"_s);
    // The row is clicked while the list is filtered by "road".
    h.clickRow(F::boardWithInbox);
    QCOMPARE(h.rig.state().selectedBoardId(), F::boardWithInbox);
    QCOMPARE(h.searchField()->text(), u"road"_s);
}

void TestSelectScreen::goingBackShowsProjectsUnmarked()
{
    SelectHarness h;
    h.openProject(F::projectMain);
    h.search(u"road"_s);

    // Going back takes effect at once, with no wait.
    QTest::mouseClick(h.backButton(), Qt::LeftButton);
    QVERIFY(!h.screen->isBoardMode());
    // The chosen project is cleared, not just hidden.
    QCOMPARE(h.rig.state().selectedProjectId(), QString());
    QCOMPARE(h.title()->text(), u"Select Project"_s);
    QCOMPARE(h.searchField()->text(), QString());
    QCOMPARE(h.shownNames(), QStringList({u"Product"_s, u"Personal"_s}));
    QCOMPARE(h.list()->markedId(), QString());
    QTRY_COMPARE(h.rig.stored().selectedProjectId(), QString());

    // Escape (with an empty search) goes back as well.
    h.openProject(F::projectOther);
    h.search(u"x"_s);
    // The first Escape only empties a non-empty search; the screen stays in board mode.
    QTest::keyClick(h.searchField(), Qt::Key_Escape);
    QCOMPARE(h.searchField()->text(), QString());
    QVERIFY(h.screen->isBoardMode());
    // With the field now empty, the same key goes back to the projects.
    QTest::keyClick(h.searchField(), Qt::Key_Escape);
    QVERIFY(!h.screen->isBoardMode());
}

// Type to find, Enter to take the only match; Down into the list, Enter there.
void TestSelectScreen::keyboardChoosesProjectAndBoard()
{
    SelectHarness h(addWorkItems);
    // Typing starts only once focus has reached the search field.
    QTRY_COMPARE(QApplication::focusWidget(), h.searchField());
    QTest::keyClicks(h.searchField(), u"prod"_s);
    // "prod" leaves Product as the only match, so Return takes it.
    QTest::keyClick(h.searchField(), Qt::Key_Return);
    QTRY_VERIFY(h.screen->isBoardMode());
    QCOMPARE(h.rig.state().selectedProjectId(), F::projectMain);

    QCOMPARE(h.shownNames(), QStringList({u"Roadmap"_s, u"Workflow"_s, u"HOMEWORK"_s}));
    // Down moves focus from the search field into the list.
    QTest::keyClick(h.searchField(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), h.list());
    // After one Down within the list, Return chooses the row at index 1, Workflow in the order
    // checked above.
    QTest::keyClick(h.list(), Qt::Key_Down);
    QTest::keyClick(h.list(), Qt::Key_Return);
    QCOMPARE(h.rig.state().selectedBoardId(), h.list()->rows().at(1).id);
    QCOMPARE(h.list()->markedId(), h.list()->rows().at(1).id);
}

void TestSelectScreen::tabOrderReadsTopToBottom()
{
    SelectHarness h;
    h.openProject(F::projectMain);
    h.searchField()->setFocus(Qt::MouseFocusReason);
    // Forwards, Tab goes from the search field to the list.
    QTest::keyClick(h.searchField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.list());
    QTest::keyClick(h.list(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Going backwards from the list gives search field, refresh, settings and back, so forwards
    // the order is back, settings, refresh, search field, list.
    QTest::keyClick(h.searchField(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), h.refreshButton());
    QTest::keyClick(h.refreshButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), h.settingsButton());
    QTest::keyClick(h.settingsButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The back button takes focus because board mode shows it.
    QCOMPARE(QApplication::focusWidget(), h.backButton());
    // Enter on a focused icon button acts as a click.
    QTest::keyClick(h.backButton(), Qt::Key_Return);
    QVERIFY(!h.screen->isBoardMode());
}

// The second click of a double click lands on the board list that the first
// one opened; it must not choose a board.
void TestSelectScreen::doubleClickChoosesNoBoard()
{
    SelectHarness h;
    // Taken in project mode, before the first click changes the list.
    const QPoint where = h.list()->rowRect(F::projectMain).center();
    // As the window system delivers one.
    QWidget *rows = h.list()->viewport();
    QTest::mousePress(rows, Qt::LeftButton, {}, where);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, where);
    // The first press and release open projectMain; this double-click event and its release come
    // after it, over the same point.
    QTest::mouseDClick(rows, Qt::LeftButton, {}, where);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, where);
    QTRY_VERIFY(h.screen->isBoardMode());
    // Checks that the second click really fell on a board row: boardWithInbox sits where
    // projectMain was, otherwise the test would show nothing.
    QCOMPARE(h.list()->rowRect(F::boardWithInbox).center(), where);
    // The board is an optional that stays empty.
    QCOMPARE(h.rig.state().selectedBoardId(), std::nullopt);
}

void TestSelectScreen::noProjectsShowErrorAndRefresh_data()
{
    QTest::addColumn<bool>("failing");
    QTest::newRow("load failed") << true;
    QTest::newRow("no projects") << false;
}

void TestSelectScreen::noProjectsShowErrorAndRefresh()
{
    QFETCH(bool, failing);
    // The flag is captured by value, as the lambda runs inside the harness's constructor.
    SelectHarness h([failing](ScreenRig &rig) {
        if (failing)
            rig.server.failNext("GET", u"/api/projects"_s, 500, R"({"message":"boom"})");
        else
            rig.server.data.projects.clear();
    });

    // Both cases show the same NoOptions body; only the failure adds the error label.
    QCOMPARE(h.screen->body(), Body::NoOptions);
    QCOMPARE(h.child<QLabel>(u"noOptions"_s)->text(), u"No options available"_s);
    QVERIFY(h.child<QLabel>(u"noOptions"_s)->isVisible());
    QLabel *error = h.child<QLabel>(u"loadError"_s);
    if (failing) {
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), u"Your projects and boards could not be loaded.\n"
                                u"The server answered with error 500.\nboom"_s);
    } else {
        QVERIFY(!error->isVisible());
    }
    auto *refresh = h.child<QPushButton>(u"emptyRefreshButton"_s);
    QVERIFY(refresh->isVisible());
    QCOMPARE(refresh->text(), u"Refresh"_s);

    // The fixture is restored and the request log emptied, so the refresh has data to show and
    // exactly one request to check.
    h.rig.server.data.seedFixture();
    h.rig.server.clearRequests();
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_COMPARE(h.shownNames(), QStringList({u"Product"_s, u"Personal"_s}));
    QCOMPARE(h.rig.requestLines(), QStringList{u"GET /api/projects"_s});
    // A successful load clears the earlier error.
    QCOMPARE(h.rig.state().error(), std::nullopt);
}

// A project whose boards are all closed to the user: the board icon and the
// text, without error or refresh; the header's refresh still works.
void TestSelectScreen::noBoardsShowNoRefresh()
{
    SelectHarness h;
    // projectOther has only boards that the user may not add cards to.
    h.openProject(F::projectOther);
    QCOMPARE(h.screen->body(), Body::NoOptions);
    QCOMPARE(h.child<QLabel>(u"noOptions"_s)->text(), u"No options available"_s);
    QVERIFY(!h.child<QLabel>(u"loadError"_s)->isVisible());
    QVERIFY(!h.child<QPushButton>(u"emptyRefreshButton"_s)->isVisible());

    // The header's refresh button still works here, although the body has none.
    QTest::mouseClick(h.refreshButton(), Qt::LeftButton);
    QTRY_VERIFY(!h.screen->isRefreshing());
    // The refresh asks only for the projects, and the body stays NoOptions after it.
    QCOMPARE(h.rig.requestLines(), QStringList{u"GET /api/projects"_s});
    QCOMPARE(h.screen->body(), Body::NoOptions);
}

void TestSelectScreen::refreshButtonIsBusyWhileLoading()
{
    SelectHarness h;
    // The next projects request is held back 400 ms, so the busy look can be seen.
    h.rig.server.delayNext("GET", u"/api/projects"_s, 400);
    QTest::mouseClick(h.refreshButton(), Qt::LeftButton);

    // Refreshing starts within the click, so the busy state is checked without waiting.
    QVERIFY(h.screen->isRefreshing());
    QVERIFY(!h.refreshButton()->isEnabled());
    // The icon is removed while the ring turns in its place.
    QVERIFY(h.refreshButton()->icon().isNull());
    QVERIFY(ringShown(h.refreshButton()));
    QCOMPARE(h.screen->body(), Body::Loading);
    QVERIFY(h.rig.state().isLoading());
    // The window answers meanwhile: typing works.
    QTest::keyClicks(h.searchField(), u"p"_s);
    QCOMPARE(h.searchField()->text(), u"p"_s);
    // A click on the disabled button does nothing: there is still only one request once the
    // refresh ends.
    QTest::mouseClick(h.refreshButton(), Qt::LeftButton);

    QTRY_VERIFY(!h.screen->isRefreshing());
    QVERIFY(h.refreshButton()->isEnabled());
    QVERIFY(!h.refreshButton()->icon().isNull());
    QVERIFY(!ringShown(h.refreshButton()));
    QCOMPARE(h.screen->body(), Body::List);
    QCOMPARE(h.shownNames(), QStringList({u"Product"_s, u"Personal"_s}));
    QCOMPARE(h.rig.requestLines(), QStringList{u"GET /api/projects"_s});
}

void TestSelectScreen::refreshByKey()
{
    SelectHarness h;
    QTRY_COMPARE(QApplication::focusWidget(), h.searchField());
    // F5 in the search field starts a refresh at once, like the header button.
    QTest::keyClick(h.searchField(), Qt::Key_F5);
    QVERIFY(h.screen->isRefreshing());
    QTRY_VERIFY(!h.screen->isRefreshing());
    QCOMPARE(h.rig.requestLines(), QStringList{u"GET /api/projects"_s});
}

// The line shows exactly while the notifier says that the sign-in will not
// survive a restart.
void TestSelectScreen::credentialStoreLine()
{
    SelectHarness h;
    auto *notice = h.child<SignInNotice>(u"signInNotice"_s);
    // The notice is hidden exactly when the notifier says the sign-in is remembered.
    QCOMPARE(notice->isHidden(), h.rig.n().signInRemembered());
    QVERIFY(notice->findChild<QLabel *>());

    // Skipped where there is no settings file to replace with a folder.
    if (const QString missing = TestSupport::settingsFileMissing(h.rig.storage->settingsLocation()); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // A folder where the settings file belongs: the sign-in cannot be stored.
    runTask(h.rig.n().logout());
    // With the file removed and a folder made at its path, writing the settings fails on the next
    // sign-in.
    QFile::remove(h.rig.storage->settingsLocation());
    QVERIFY(QDir().mkpath(h.rig.storage->settingsLocation()));
    runTask(h.rig.n().login(h.rig.url(), F::email, F::password));
    QVERIFY(h.rig.state().isLoggedIn());
    // The sign-in works, but it is not remembered.
    QVERIFY(!h.rig.n().signInRemembered());
    QVERIFY(notice->isVisible());
    QStringList texts;
    for (const QLabel *label : notice->findChildren<QLabel *>())
        texts.append(label->text());
    // The store itself works: the notice blames what failed, the settings.
    QCOMPARE(h.rig.n().whyNotRemembered(), h.rig.storage->credentialStoreAvailable()
                                               ? AppNotifier::NotRemembered::SettingsNotWritten
                                               : AppNotifier::NotRemembered::NoCredentialStore);
    // Among the notice's labels is the text for the reason the notifier gives.
    QVERIFY(texts.contains(SignInNotice::text(h.rig.n().whyNotRemembered())));
    QCOMPARE(SignInNotice::text(AppNotifier::NotRemembered::SettingsNotWritten),
             u"Sign-in will not be remembered: the settings could not be saved"_s);
    QCOMPARE(SignInNotice::text(AppNotifier::NotRemembered::NoCredentialStore),
             u"Sign-in will not be remembered: no credential store is available"_s);
}

void TestSelectScreen::settingsButtonPushesThePage()
{
    SelectHarness h;
    QTest::mouseClick(h.settingsButton(), Qt::LeftButton);
    // The depth counts pushed pages only; the selection screen is the base.
    QCOMPARE(h.stack->depth(), 1);
    QVERIFY(qobject_cast<SimpleSettingsPage *>(h.stack->currentWidget()));

    // Escape goes to whatever has focus on the settings page, which closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(h.stack->depth(), 0);
    QCOMPARE(h.stack->currentWidget(), h.screen);
}

void TestSelectScreen::relabelsOnLanguageChange()
{
    SelectHarness h;
    // A query with no matches puts the NoResults body in place, so its label can be checked after
    // the switch.
    h.search(u"zzz"_s);
    QCOMPARE(h.screen->body(), Body::NoResults);

    useLanguage(u"de"_s);
    // Relabelling follows the language change, so the first text is polled.
    QTRY_COMPARE(h.title()->text(), u"Projekt wählen"_s);
    QCOMPARE(h.searchField()->placeholderText(), u"Suchen..."_s);
    QCOMPARE(h.child<QLabel>(u"noResults"_s)->text(), u"Keine Treffer"_s);
    QCOMPARE(h.settingsButton()->accessibleName(), u"Einstellungen"_s);
    // Qt's own words for the icon-only buttons.
    QCOMPARE(h.refreshButton()->accessibleName(), u"Aktualisieren"_s);
    QCOMPARE(h.backButton()->accessibleName(), u"Zurück"_s);
    // The refresh button's text follows the language too.
    QCOMPARE(h.child<QPushButton>(u"emptyRefreshButton"_s)->text(), AppLocalizations::commonRefresh());
    QCOMPARE(AppLocalizations::commonRefresh(), u"Aktualisieren"_s);

    // The search is cleared first, since with "zzz" there is no project row to click.
    h.search(QString());
    h.openProject(F::projectMain);
    // The board title is also in German, not only what was on screen at the switch.
    QCOMPARE(h.title()->text(), u"Board wählen"_s);
}

QTEST_MAIN(TestSelectScreen)
#include "tst_select_screen.moc"
