/*
 * Tests the root view and the screen chooser against the real notifier, test server and settings
 * store. It covers which screen the sign-in state selects and which publications keep a screen and
 * its typed text. It also covers how an ended session returns to the same draft, and a
 * keyboard-only path from server address to created card. Further tests check how the page stack
 * closes pages on Escape or a screen change, and how theme and language follow the state. The last
 * ones check what the root view hands to the avatar loader and update service. Each test makes its
 * own ShellRig, so no state carries over.
 */
#include "shell/shell_rig.h"

#include "app/app_navigator.h"
#include "ui/screens/about_screen.h"
#include "ui/screens/cards_screen.h"
#include "ui/screens/settings_screen.h"
#include "core/providers/app_state.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/main_screen.h"
#include "ui/widgets/page_stack.h"
#include "ui/screens/select_screen.h"
#include "support/run_task.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace ShellTest;
using TestSupport::runTask;
using Screen = AppNavigator::Screen;

// Lets the data-driven test hold an optional board id in a column, so absent and empty ids can be
// tried separately.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Only visible labels count, and the text must match exactly.
bool showsLabel(const QWidget *widget, const QString &text)
{
    const QList<QLabel *> labels = widget->findChildren<QLabel *>();
    return std::any_of(labels.cbegin(), labels.cend(),
                       [&](const QLabel *label) { return label->isVisible() && label->text() == text; });
}

// A pushed page with a text field, as the settings pages have.
QWidget *pageWithField(const QString &name)
{
    // The field is named so tests can find and focus it.
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *field = new QLineEdit(page);
    field->setObjectName(QStringLiteral("field"));
    return page;
}

} // namespace

// The root view and the screen chooser, on the real notifier, test server
// and settings store.
class TestAppShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ScreenTest::setUpProgram(QStringLiteral("tst_app_shell")); }
    // Each rig starts in the light theme.
    void init() { ScreenTest::useLanguage(QStringLiteral("en")); }

    void choosesScreenFromSignInState_data();
    void choosesScreenFromSignInState();
    void keepsLoginScreenAcrossPublications();
    void keepsQuickAddScreenWhileBoardStaysChosen();
    void endedSessionKeepsWhatWasTyped();
    void keyboardOnlyFromAddressToCard();
    void closesPagesWhenScreenChanges();
    void escapeClosesTopmostPage();
    void quickAddScreenOpensItsPages();
    void followsThemeAndLanguageOfState();
    void keepsAvatarLoaderSignedIn();
    void releasesServicesWhenGone();
};

void TestAppShell::choosesScreenFromSignInState_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<std::optional<QString>>("boardId");
    QTest::addColumn<Screen>("expected");

    // An empty board id counts as no board, and being signed out wins over a chosen board.
    const std::optional<QString> none;
    const std::optional<QString> empty = QString();
    const std::optional<QString> board = F::boardWithInbox;
    QTest::newRow("signed out") << false << none << Screen::Login;
    QTest::newRow("signed out, board still chosen") << false << board << Screen::Login;
    QTest::newRow("signed in, no board") << true << none << Screen::Select;
    QTest::newRow("signed in, board id empty") << true << empty << Screen::Select;
    QTest::newRow("signed in, board chosen") << true << board << Screen::QuickAdd;
}

void TestAppShell::choosesScreenFromSignInState()
{
    QFETCH(bool, signedIn);
    QFETCH(std::optional<QString>, boardId);
    QFETCH(Screen, expected);

    // screenFor depends only on the state, so no rig or window is needed.
    const AppState state({.isLoggedIn = signedIn, .selectedBoardId = boardId});
    QCOMPARE(AppNavigator::screenFor(state), expected);
}

void TestAppShell::keepsLoginScreenAcrossPublications()
{
    ShellRig s;
    // A navigator without a page stack, owned by the window showInWindow makes; the unique_ptr
    // deletes both when the test ends.
    auto *navigator = new AppNavigator(s.n(), *s.rig.updates, s.rig.theme, s.rig.avatars, s.rig.launcher);
    std::unique_ptr<QWidget> window(ScreenTest::showInWindow(navigator));
    auto *login = qobject_cast<LoginScreen *>(navigator->currentScreen());
    QVERIFY(login);
    auto *field = login->findChild<QLineEdit *>(QStringLiteral("serverField"));
    QVERIFY(field);
    // The typed address shows whether the same login screen instance survives.
    field->setText(QStringLiteral("https://korvel.exam"));

    // Publications that leave the user signed out.
    runTask(s.n().setTheme(QStringLiteral("dark")));
    runTask(s.n().loadSettings());
    // The failed sign-in throws from the task; the test expects that and checks the screen
    // afterwards.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             runTask(s.n().login(ScreenTest::unreachableAddress(), F::email, F::password)));

    QCOMPARE(navigator->currentScreen(), login);
    QCOMPARE(field->text(), QStringLiteral("https://korvel.exam"));
}

void TestAppShell::keepsQuickAddScreenWhileBoardStaysChosen()
{
    ShellRig s;
    s.rig.signIn();
    auto *navigator = new AppNavigator(s.n(), *s.rig.updates, s.rig.theme, s.rig.avatars, s.rig.launcher);
    std::unique_ptr<QWidget> window(ScreenTest::showInWindow(navigator));
    // The spy is made after the navigator already shows the chooser, so that first screen is not
    // counted.
    QSignalSpy changes(navigator, &AppNavigator::screenChanged);
    QCOMPARE(navigator->currentKind(), Screen::Select);
    QVERIFY(qobject_cast<SelectScreen *>(navigator->currentScreen()));

    runTask(s.n().selectProject(F::projectMain));
    runTask(s.n().selectBoard(F::boardWithInbox));
    QCOMPARE(navigator->currentKind(), Screen::QuickAdd);
    QPointer<MainScreen> quickAdd = qobject_cast<MainScreen *>(navigator->currentScreen());
    QVERIFY(quickAdd);
    auto *title = quickAdd->findChild<QLineEdit *>(QStringLiteral("titleInput"));
    QVERIFY(title);
    title->setText(QStringLiteral("half a thought"));

    // Reloads, another list, other preferences: the same screen, re-rendered.
    runTask(s.n().loadBoardData());
    runTask(s.n().selectList(F::listTodo));
    runTask(s.n().loadProjects());
    runTask(s.n().setLocale(QStringLiteral("de")));
    window->hide();
    window->show();
    QCOMPARE(navigator->currentScreen(), quickAdd.data());
    QCOMPARE(title->text(), QStringLiteral("half a thought"));
    // One change so far: from the chooser to quick-add.
    QCOMPARE(changes.count(), 1);

    // Back to the board list, then another board: a new quick-add screen.
    runTask(s.n().selectBoard(QString()));
    QCOMPARE(navigator->currentKind(), Screen::Select);
    // The old screen goes away some time after the switch, so the check polls until the QPointer
    // reads null.
    QTRY_VERIFY(!quickAdd);
    runTask(s.n().selectBoard(F::boardWithoutInbox));
    QCOMPARE(navigator->currentKind(), Screen::QuickAdd);
    QVERIFY(qobject_cast<MainScreen *>(navigator->currentScreen()));

    runTask(s.n().logout());
    QCOMPARE(navigator->currentKind(), Screen::Login);
    QVERIFY(qobject_cast<LoginScreen *>(navigator->currentScreen()));
    // The four changes are quick-add, the chooser, quick-add for the other board, and login.
    QCOMPARE(changes.count(), 4);
}

// The server ends the session while a card is half typed: the login screen
// asks for the password again, and the quick-add screen after it holds what
// was typed and chosen.
void TestAppShell::endedSessionKeepsWhatWasTyped()
{
    ShellRig s;
    s.rig.signIn();
    runTask(s.n().selectProject(F::projectMain));
    runTask(s.n().selectBoard(F::boardWithInbox));
    auto *navigator = new AppNavigator(s.n(), *s.rig.updates, s.rig.theme, s.rig.avatars, s.rig.launcher);
    std::unique_ptr<QWidget> window(ScreenTest::showInWindow(navigator));
    auto *quickAdd = qobject_cast<MainScreen *>(navigator->currentScreen());
    QVERIFY(quickAdd);
    auto *title = quickAdd->findChild<QLineEdit *>(QStringLiteral("titleInput"));
    // Focus comes first so the typed keys land in the field as a user's would.
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Call the bank"));
    auto *description = quickAdd->findChild<QPlainTextEdit *>(QStringLiteral("descriptionInput"));
    QTest::keyClicks(description, QStringLiteral("before noon"));

    // With every token revoked, the next server call is refused, which ends the session.
    s.rig.server.revokeTokens();
    runTask(s.n().loadBoardData());

    QCOMPARE(navigator->currentKind(), Screen::Login);
    auto *login = qobject_cast<LoginScreen *>(navigator->currentScreen());
    QVERIFY(login);
    // The login screen opens past its address stage, since the server is already known.
    QVERIFY(login->isServerChecked());
    QCOMPARE(login->errorMessage(), QStringLiteral("Your session has ended. Please sign in again."));
    // Focus reaches the email field after the screen change, so it is polled.
    QTRY_COMPARE(QApplication::focusWidget(), login->findChild<QLineEdit *>(QStringLiteral("emailField")));
    QTest::keyClicks(QApplication::focusWidget(), F::username);
    // Return in the email field moves on to the password; Return there signs in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), F::password);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QTRY_COMPARE(navigator->currentKind(), Screen::QuickAdd);
    quickAdd = qobject_cast<MainScreen *>(navigator->currentScreen());
    QVERIFY(quickAdd);
    QCOMPARE(quickAdd->findChild<QLineEdit *>(QStringLiteral("titleInput"))->text(), QStringLiteral("Call the bank"));
    QCOMPARE(quickAdd->findChild<QPlainTextEdit *>(QStringLiteral("descriptionInput"))->toPlainText(),
             QStringLiteral("before noon"));

    // Signing out on purpose leaves nothing behind for the next sign-in.
    runTask(s.n().logout());
    // The draft kept across the ended session is cleared when the user signs out on purpose.
    QVERIFY(s.n().quickAddDraft().isEmpty());
}

// A brand-new account on a 2.x server, its terms pending, from the address
// field to a card on the server without touching the mouse.
void TestAppShell::keyboardOnlyFromAddressToCard()
{
    using F2 = TestSupport::TestServer::Fixture2;
    ShellRig s;
    // The server speaks the second version's protocol and holds the second fixture. The newcomer
    // is made an editor of the main board so the board can be chosen and written to.
    s.rig.server.setBehaviour(TestSupport::TestServer::Behaviour::Version2);
    s.rig.server.seedFixture2();
    s.rig.server.data.addMembership(F2::boardMain, F2::userNewcomer, QStringLiteral("editor"));
    auto *navigator = new AppNavigator(s.n(), *s.rig.updates, s.rig.theme, s.rig.avatars, s.rig.launcher);
    std::unique_ptr<QWidget> window(ScreenTest::showInWindow(navigator));
    const auto type = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };

    // Typing goes wherever focus is, so the test waits until the login screen has placed it.
    QTRY_VERIFY(QApplication::focusWidget());
    // Ctrl+A selects any address already in the field, so the typed one replaces it.
    press(Qt::Key_A, Qt::ControlModifier);
    type(s.rig.url());
    press(Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("emailField"));
    type(F2::newcomerLogin);
    press(Qt::Key_Return);
    type(F2::newcomerPassword);
    press(Qt::Key_Return);
    // The pending terms put focus on the accept button, and Return accepts them.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("acceptButton"));
    press(Qt::Key_Return);

    QTRY_COMPARE(navigator->currentKind(), Screen::Select);
    // The search is typed only once the projects have arrived in the state.
    QTRY_VERIFY(!s.n().state().projects().isEmpty());
    QTRY_VERIFY(QApplication::focusWidget());
    // Ctrl+F, a filter text and Return choose the project; the same keys again choose the board.
    press(Qt::Key_F, Qt::ControlModifier);
    type(QStringLiteral("Product"));
    press(Qt::Key_Return);
    QTRY_COMPARE(s.n().state().selectedProjectId(), F2::projectMain);
    press(Qt::Key_F, Qt::ControlModifier);
    type(QStringLiteral("Roadmap"));
    press(Qt::Key_Return);

    QTRY_COMPARE(navigator->currentKind(), Screen::QuickAdd);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("titleInput"));
    // As a user waits for the board's first list to show.
    QTRY_VERIFY(s.n().state().selectedList());
    type(QStringLiteral("First card of a newcomer"));
    press(Qt::Key_Return);

    // Finds the card by name and counts it only if it landed in the to-do list. The check is
    // polled until the server holds it.
    const auto created = [&] {
        for (const auto &card : s.rig.server.data.cards) {
            if (card.name == QStringLiteral("First card of a newcomer"))
                return card.listId == F2::listTodo;
        }
        return false;
    };
    QTRY_VERIFY(created());
}

void TestAppShell::closesPagesWhenScreenChanges()
{
    ShellRig s;
    KorvelProNotesApp *root = s.showRootView();
    s.rig.signIn();
    // Signing in after the view is shown brings up the chooser.
    QCOMPARE(root->appNavigator()->currentKind(), Screen::Select);

    PageStack *pages = root->pages();
    pages->push(pageWithField(QStringLiteral("settingsPage")));
    // depth counts pushed pages only; the navigator at the base is not counted.
    QCOMPARE(pages->depth(), 1);

    // A publication that keeps the screen keeps the page.
    runTask(s.n().selectProject(F::projectMain));
    QCOMPARE(pages->depth(), 1);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("settingsPage"));

    // Choosing a board changes the screen, which empties the stack back to the navigator.
    runTask(s.n().selectBoard(F::boardWithInbox));
    QCOMPARE(pages->depth(), 0);
    QCOMPARE(pages->currentWidget(), root->appNavigator());
}

void TestAppShell::escapeClosesTopmostPage()
{
    ShellRig s;
    KorvelProNotesApp *root = s.showRootView();
    PageStack *pages = root->pages();
    QWidget *login = root->appNavigator()->currentScreen();

    pages->push(pageWithField(QStringLiteral("first")));
    QPointer<QWidget> second = pageWithField(QStringLiteral("second"));
    pages->push(second);
    auto *field = second->findChild<QLineEdit *>(QStringLiteral("field"));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    // Escape is sent to the focused field, so it must reach the page through the field.
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(pages->depth(), 1);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("first"));
    // The closed page is deleted some time after the pop, so this polls.
    QTRY_VERIFY(!second);

    QTest::keyClick(pages->currentWidget(), Qt::Key_Escape);
    QCOMPARE(pages->depth(), 0);

    // Nothing left to close: the screen below stays.
    QTest::keyClick(login, Qt::Key_Escape);
    QCOMPARE(pages->depth(), 0);
    QCOMPARE(root->appNavigator()->currentScreen(), login);
}

// The cards, settings and about pages come from the root view: each opens
// over the quick-add screen, works on the root view's notifier and closes
// back to it with Escape.
void TestAppShell::quickAddScreenOpensItsPages()
{
    ShellRig s;
    KorvelProNotesApp *root = s.showRootView();
    s.rig.signIn();
    runTask(s.n().selectProject(F::projectMain));
    runTask(s.n().selectBoard(F::boardWithInbox));
    QTRY_COMPARE(root->appNavigator()->currentKind(), Screen::QuickAdd);
    auto *quickAdd = qobject_cast<MainScreen *>(root->appNavigator()->currentScreen());
    QVERIFY(quickAdd);
    PageStack *pages = root->pages();

    // Each page is reached through the screen's own controls, found by object name, and must come
    // up at depth one.
    auto *cardsButton = quickAdd->findChild<QToolButton *>(QStringLiteral("cardsButton"));
    QVERIFY(cardsButton);
    cardsButton->click();
    QCOMPARE(pages->depth(), 1);
    QVERIFY(qobject_cast<CardsScreen *>(pages->currentWidget()));
    QTest::keyClick(pages->currentWidget(), Qt::Key_Escape);
    QCOMPARE(pages->depth(), 0);

    auto *menu = quickAdd->findChild<QMenu *>(QStringLiteral("accountMenu"));
    QVERIFY(menu);
    // The account menu's actions are triggered directly instead of opening the menu.
    menu->findChild<QAction *>(QStringLiteral("settings"))->trigger();
    QCOMPARE(pages->depth(), 1);
    QVERIFY(qobject_cast<SettingsScreen *>(pages->currentWidget()));
    QTest::keyClick(pages->currentWidget(), Qt::Key_Escape);
    QCOMPARE(pages->depth(), 0);

    menu->findChild<QAction *>(QStringLiteral("about"))->trigger();
    QCOMPARE(pages->depth(), 1);
    QVERIFY(qobject_cast<AboutScreen *>(pages->currentWidget()));
    QTest::keyClick(pages->currentWidget(), Qt::Key_Escape);
    QCOMPARE(pages->depth(), 0);
    // After all three pages the same quick-add screen is still shown, not a rebuilt one.
    QCOMPARE(root->appNavigator()->currentScreen(), quickAdd);
}

void TestAppShell::followsThemeAndLanguageOfState()
{
    ShellRig s;
    KorvelProNotesApp *root = s.showRootView(QStringLiteral("light"), QStringLiteral("en"));
    // The application palette checks the global theme. The root view's palette after the switch
    // checks that the view follows too.
    QCOMPARE(qApp->palette().color(QPalette::Window), windowColor(false));
    QVERIFY(showsLabel(root, QStringLiteral("Quickly add cards to your boards")));

    runTask(s.n().setTheme(QStringLiteral("dark")));
    QCOMPARE(qApp->palette().color(QPalette::Window), windowColor(true));
    QCOMPARE(root->palette().color(QPalette::Window), windowColor(true));
    // A change while the program runs fades.
    QVERIFY(s.rig.theme.isTransitionRunning());

    runTask(s.n().setLocale(QStringLiteral("de")));
    QCOMPARE(root->language(), QStringLiteral("de"));
    QTRY_VERIFY(showsLabel(root, QStringLiteral("Schnell Karten zu deinen Boards hinzufügen")));

    // A language the program does not have falls back to English.
    runTask(s.n().setLocale(QStringLiteral("tlh")));
    QCOMPARE(root->language(), QStringLiteral("en"));
    QTRY_VERIFY(showsLabel(root, QStringLiteral("Quickly add cards to your boards")));

    runTask(s.n().setTheme(QStringLiteral("light")));
    QCOMPARE(qApp->palette().color(QPalette::Window), windowColor(false));
}

void TestAppShell::keepsAvatarLoaderSignedIn()
{
    ShellRig s;
    s.showRootView();
    s.rig.signIn();
    const QUrl server(s.rig.url());
    // The loader gets the server address some time after sign-in, hence the poll.
    QTRY_COMPARE(s.rig.avatars.serverUrl(), server);

    // Pictures from the server carry the sign-in, as a browser's would.
    // The token of this sign-in, wherever the settings store keeps it.
    const QString token = runTask(s.rig.storage->getSettings()).accessToken().value_or(QString());
    QVERIFY(!token.isEmpty());
    const QUrl picture(s.rig.url() + QStringLiteral("/avatars/shell-probe.png"));
    // Any path on the server will do; the check is on the headers of the recorded request.
    s.rig.avatars.request(picture);
    QTRY_COMPARE(s.rig.server.requests("GET", QStringLiteral("/avatars/shell-probe.png")).size(), 1);
    const QByteArray cookie = s.rig.server.requests("GET", QStringLiteral("/avatars/shell-probe.png"))
                                  .constFirst()
                                  .header("cookie");
    // The cookie is printed if the check fails.
    QVERIFY2(cookie.contains("accessToken=" + token.toUtf8()), cookie.constData());

    runTask(s.n().logout());
    // Signing out takes the server away from the loader again.
    QTRY_COMPARE(s.rig.avatars.serverUrl(), QUrl());
}

void TestAppShell::releasesServicesWhenGone()
{
    ShellRig s;
    // Initialising turns on the automatic update check, which deleting the root view must turn
    // off.
    runTask(s.rig.updates->initialize());
    QVERIFY(s.rig.updates->isAutoCheckActive());
    s.showRootView();

    // Deleting the object also clears the QPointer, so the rig's destructor later deletes null.
    delete s.root.data();
    QVERIFY(!s.rig.updates->isAutoCheckActive());
}

// Builds a main function for the test class on a QApplication, which the widgets need.
QTEST_MAIN(TestAppShell)
#include "tst_app_shell.moc"
