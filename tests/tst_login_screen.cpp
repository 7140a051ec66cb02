// The login screen driven as a user drives it: typing, Enter, Tab and clicks
// on the real buttons, against the test server over real HTTP.

#include "core/services/http_client.h"
#include "screen_support/required_child.h"
#include "screen_support/screen_rig.h"
#include "ui/widgets/app_footer.h"
#include "ui/screens/login_screen.h"
#include "ui/widgets/program_icon.h"
#include "ui/screens/terms_dialog.h"
#include "support/run_task.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/progress_ring.h"

#include "build_config.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>

using namespace ScreenTest;
using namespace Qt::StringLiterals;
using TestSupport::InjectedReply;

namespace {

// One login screen in a window of its own, over a fresh notifier.
class LoginHarness
{
public:
    // Builds the rig first, then the screen over the rig's notifier, launcher and theme, then a
    // window around it. Fields are initialised in declaration order, not in the order written
    // here, so rig must stay declared before screen and window, or the screen would be built over
    // a rig that does not exist yet.
    LoginHarness()
        : screen(new LoginScreen(rig.n(), rig.launcher, rig.theme))
        , window(showInWindow(screen))
    {
    }
    // The destructor body runs before the fields are destroyed, so the window is deleted while the
    // rig is still alive. If a test has already deleted the window, the QPointer reads null and
    // deleting null does nothing.
    ~LoginHarness() { delete window.data(); }

    // Test server, notifier, launcher double and theme, shared by the screen and the checks. It is
    // declared first because the screen's constructor reads it.
    ScreenRig rig;
    // The screen is not deleted on its own here; only the window is.
    LoginScreen *screen;
    // Guarded so that a test which deletes the window itself, as screenClosedDuringCheck does,
    // leaves a null pointer and no second delete in the destructor.
    QPointer<QWidget> window;

    template<typename T>
    T *child(const QString &name) const
    {
        // Looks the widget up by object name below the screen on every call. The accessors below
        // fix each name and type, so a renamed widget shows up in one place.
        return requiredChild<T>(screen, name);
    }
    // Each accessor searches again each time it is called and caches nothing, so it follows the
    // screen's current widgets.
    QLineEdit *serverField() const { return child<QLineEdit>(u"serverField"_s); }
    QLineEdit *emailField() const { return child<QLineEdit>(u"emailField"_s); }
    QLineEdit *passwordField() const { return child<QLineEdit>(u"passwordField"_s); }
    QPushButton *continueButton() const { return child<QPushButton>(u"continueButton"_s); }
    QPushButton *signInButton() const { return child<QPushButton>(u"signInButton"_s); }
    QToolButton *backButton() const { return child<QToolButton>(u"backButton"_s); }
    // The object name is "errorMessage", not the accessor's name;
    // endedSessionOpensAtTheCredentials looks it up under the same name.
    QLabel *errorLabel() const { return child<QLabel>(u"errorMessage"_s); }
    // Labels of the second stage: the address that passed the check and the version the server
    // reported.
    QLabel *checkedAddress() const { return child<QLabel>(u"checkedAddress"_s); }
    QLabel *checkedVersion() const { return child<QLabel>(u"checkedVersion"_s); }

    // The error box's text while it is shown, "" while it is not.
    QString shownError() const { return errorLabel()->isVisible() ? errorLabel()->text() : QString(); }

    // Replaces the field's text as a user does: select all, type over it.
    static void typeInto(QLineEdit *field, const QString &text)
    {
        // Focus comes first so that the key clicks below land where a user's click would have put
        // the cursor.
        field->setFocus(Qt::MouseFocusReason);
        // Ctrl+A and then Backspace empty the field whatever it held, such as an address kept from
        // an earlier sign-in; on an empty field both do nothing.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        // Types one character at a time, so the field sees each keystroke as an edit, not one text
        // change.
        QTest::keyClicks(field, text);
    }

    // Stage 1 passed with the test server's address.
    void passServerCheck()
    {
        // Continue is clicked, not Enter, so this helper does not depend on Enter handling, which
        // other tests check on their own.
        typeInto(serverField(), rig.url());
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        // Waits for the bootstrap answer; the check is asynchronous.
        QTRY_VERIFY(screen->isServerChecked());
        // Forgets the bootstrap request so that later counts and request lists see only what
        // follows the check; for example, termsAcceptedWithEnter expects exactly one GET of the
        // projects.
        rig.server.clearRequests();
    }

    int requestCount(const QByteArray &method, const QString &path) const
    {
        // Converted to int so that it compares with int data columns such as bootstrapRequests;
        // QCOMPARE needs both sides to have the same type.
        return int(rig.server.requests(method, path).size());
    }
};

// True when the button has a ProgressRing child, searched recursively, and that ring is visible;
// false when there is none.
bool ringShownOn(const QWidget *button)
{
    const auto *ring = button->findChild<ProgressRing *>();
    return ring && ring->isVisible();
}

} // namespace

// Qt Test runs these private slots in declaration order; each _data slot supplies the rows for the
// test slot of the same name, and each row runs as its own call.
class TestLoginScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void startsWithTheAddress();
    void rejectsTheAddress_data();
    void rejectsTheAddress();
    void showsProgressWhileChecking();
    void checkedServerLeadsToCredentials();
    void emptyServerVersionTakesItsLine();
    void tabOrderFollowsTheForm();
    void signInWithTheKeyboardAlone();
    void rejectsTheCredentials_data();
    void rejectsTheCredentials();
    void showsProgressWhileSigningIn();
    void cancelsTheSignIn_data();
    void cancelsTheSignIn();
    void sendsTrimmedUserAndPasswordAsTyped();
    void goingBackKeepsTheAddress();
    void authorLink_data();
    void authorLink();
    void relabelsOnLanguageChange();
    void screenClosedDuringCheck();
    void escapeCancelsTheServerCheck();
    void iconFollowsTheTheme();

    void termsAcceptedWithEnter_data();
    void termsAcceptedWithEnter();
    void termsDeclined_data();
    void termsDeclined();
    void termsAcceptedTooLate();
    void termsAreInertText();
    void refusedUsersOfTheServer_data();
    void refusedUsersOfTheServer();
    void redirectToHttpsIsFollowedAndKept();
    void pasteOverTheInitialScheme_data();
    void pasteOverTheInitialScheme();
    void endedSessionOpensAtTheCredentials();
    void localAddressWithoutSchemeOffersHttp_data();
    void localAddressWithoutSchemeOffersHttp();
    void addressStaysAfterSignOut();
};

void TestLoginScreen::initTestCase()
{
    // Runs once, before the first test.
    setUpProgram(u"tst_login_screen"_s);
}

// Runs after every test function and every data row, including ones whose checks failed, so the
// language switches and the short deadline set by some tests do not reach the next one.
void TestLoginScreen::cleanup()
{
    useLanguage(u"en"_s);
    // rejectsTheAddress shortens the deadline to one second; this puts back two minutes.
    HttpClient::setDefaultDeadline(std::chrono::minutes(2));
}

void TestLoginScreen::startsWithTheAddress()
{
    LoginHarness h;

    // The title is a fixed string and is not translated (relabelsOnLanguageChange checks it in
    // German too).
    QCOMPARE(h.child<QLabel>(u"title"_s)->text(), u"KORVEL Notes"_s);
    QCOMPARE(h.serverField()->text(), QString());
    // The placeholder comes from the build configuration, not from a string in the screen.
    QCOMPARE(h.serverField()->placeholderText(), QString::fromUtf8(BuildConfig::serverUrlExample));
    QCOMPARE(h.continueButton()->text(), u"Continue"_s);
    // Continue is enabled even with an empty field; the empty address is rejected when pressed.
    QVERIFY(h.continueButton()->isEnabled());
    QVERIFY(h.serverField()->isVisible());
    // Only the first stage is shown: the credential fields exist but are hidden.
    QVERIFY(!h.emailField()->isVisible());
    QVERIFY(!h.passwordField()->isVisible());
    QCOMPARE(h.shownError(), QString());
    // Ready to type.
    QTRY_COMPARE(QApplication::focusWidget(), h.serverField());

    // Collects the text of every label under the screen, footer included, because these strings
    // sit in labels with no object names to look up.
    const QStringList texts = [&] {
        QStringList all;
        for (const QLabel *label : h.screen->findChildren<QLabel *>())
            all.append(label->text());
        return all;
    }();
    QVERIFY(texts.contains(u"Quickly add cards to your boards"_s));
    QVERIFY(texts.contains(u"Server URL"_s));
    // The screen shows this version string in one of its labels.
    QVERIFY(texts.contains(u"v1.5.2"_s));
    QVERIFY(texts.contains(AppFooter::ownershipNotice()));
    // Opening the screen sends nothing; the first request waits for Continue.
    QCOMPARE(h.rig.server.requests().size(), 0);
}

// Every way the first stage can fail, with the text the user reads. Addresses
// that cannot be one never reach the network.
void TestLoginScreen::rejectsTheAddress_data()
{
    // {server}: the test server's address, {host}: its host and port,
    // {unreachable}: an address where nothing listens.
    QTest::addColumn<QString>("address");
    // The value "normal" matches no branch in the test, so the server answers as usual.
    QTest::addColumn<QString>("reply");   // what the test server answers to the bootstrap
    QTest::addColumn<bool>("pressEnter"); // Enter in the field instead of a click on Continue
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("bootstrapRequests");

    // Messages shared by several rows; each row's error must equal the shown text exactly.
    const QString invalid = u"Invalid server URL"_s;
    const QString refused = u"The computer at this address refused the connection. Check the port, and that the "
                            "server is running."_s;
    const QString notKorvel = u"Something answers at this address, but it is not a KORVEL server. Check the address."_s;
    const QString unknownHost = u"No server was found at this address. Check how it is spelled."_s;
    // Row order: address, reply, pressEnter, error, bootstrapRequests. The first rows are rejected
    // before any request, so the server sees none.
    QTest::newRow("emptied") << u""_s << u"normal"_s << false << invalid << 0;
    QTest::newRow("only spaces") << u"   "_s << u"normal"_s << true << invalid << 0;
    QTest::newRow("scheme only") << u"https://"_s << u"normal"_s << true << invalid << 0;
    // A space inside the host makes the text no address at all.
    QTest::newRow("spaces inside") << u"my server"_s << u"normal"_s << false << invalid << 0;
    QTest::newRow("another scheme") << u"ftp://korvel.example.com"_s << u"normal"_s << true << invalid << 0;
    // Starts with "http" but is not http or https; the row requires a rejection with no request
    // sent.
    QTest::newRow("unknown scheme that begins with http") << u"httpx://{host}"_s << u"normal"_s << true
                                                         << invalid << 0;
    // An address without a scheme is tried as https, and the message says so.
    QTest::newRow("unknown host") << u"korvel.invalid"_s << u"normal"_s << false
                                  << unknownHost + u"\nTried: https://korvel.invalid"_s << 0;
    // The host never resolves, so nothing reaches the test server and the count stays 0.
    QTest::newRow("unknown host with a scheme") << u"http://korvel.invalid"_s << u"normal"_s << false << unknownHost
                                                << 0;
    // Refused at connect: nothing listens at that address, so no request is recorded.
    QTest::newRow("nothing listens") << u"{unreachable}"_s << u"normal"_s << false << refused << 0;
    // These rows reach the test server, so exactly one bootstrap request is recorded each.
    QTest::newRow("server error") << u"{server}"_s << u"500"_s << true
                                  << u"The server reported an error. Try again later."_s << 1;
    // A 200 reply whose JSON lacks the field the check looks for counts as some other server, not
    // a failure of this one.
    QTest::newRow("bootstrap without item") << u"{server}"_s << u"no item"_s << false << notKorvel << 1;
    // A trailing slash on the address, and HTML where JSON is expected.
    QTest::newRow("not JSON") << u"{server}/"_s << u"not json"_s << false << notKorvel << 1;
    QTest::newRow("not found") << u"{server}"_s << u"404"_s << true << notKorvel << 1;
    // The reply comes in slowly; with the one-second deadline set in the test, the check gives up
    // with this message.
    QTest::newRow("answers too slowly") << u"{server}"_s << u"trickle"_s << false
                                        << u"The server is answering too slowly. Check your connection, then try "
                                           "again later."_s
                                        << 1;
    // Credentials inside the address are refused before any request, whether a password is given
    // or only a user.
    const QString credentials = u"Remove the user name and password from the server address; sign in below instead"_s;
    QTest::newRow("user and password in the address") << u"http://ada:secret@{host}"_s << u"normal"_s << true
                                                      << credentials << 0;
    QTest::newRow("user in the address") << u"http://ada@{host}"_s << u"normal"_s << false << credentials << 0;
}

void TestLoginScreen::rejectsTheAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, reply);
    QFETCH(bool, pressEnter);
    QFETCH(QString, error);
    QFETCH(int, bootstrapRequests);

    // A server that trickles is given up at the deadline, here a short one.
    HttpClient::setDefaultDeadline(std::chrono::seconds(1));
    // The harness is built after the deadline is set, so the screen's requests get the short one.
    LoginHarness h;
    const QString bootstrap = u"/api/bootstrap"_s;
    // Arranges how the test server answers the next bootstrap GET for this row.
    if (reply == u"500")
        h.rig.server.failNext("GET", bootstrap, 500, R"({"message":"boom"})", -1);
    else if (reply == u"404")
        h.rig.server.failNext("GET", bootstrap, 404, R"({"code":"E_NOT_FOUND"})", -1);
    else if (reply == u"no item")
        h.rig.server.failNext("GET", bootstrap, 200, R"({"version":"2.1.0"})", -1);
    else if (reply == u"trickle")
        h.rig.server.trickleNext("GET", bootstrap, 100);
    else if (reply == u"not json")
        h.rig.server.inject("GET", bootstrap,
                            {.status = 200, .body = "<html>hello</html>",
                             .headers = {{"Content-Type", "text/html"}}},
                            -1);
    // The placeholders are filled only now because the server's address exists only once the
    // harness has started it. QString::replace returns the string itself, so the calls chain, and
    // address keeps the filled text for the comparison after the failure.
    address.replace(u"{server}"_s, h.rig.url())
        .replace(u"{host}"_s, h.rig.server.url().authority())
        .replace(u"{unreachable}"_s, unreachableAddress());

    LoginHarness::typeInto(h.serverField(), address);
    // Both ways of submitting must fail the same way.
    if (pressEnter)
        QTest::keyClick(h.serverField(), Qt::Key_Return);
    else
        QTest::mouseClick(h.continueButton(), Qt::LeftButton);

    // Up to 20 seconds, since a failed name lookup or the trickle row can take longer than QTRY's
    // default wait.
    QTRY_COMPARE_WITH_TIMEOUT(h.shownError(), error, 20000);
    QVERIFY(!h.screen->isLoading());
    QVERIFY(!h.screen->isServerChecked());
    // Plain HTTP is offered for this computer and the local network only.
    QVERIFY(!h.child<QPushButton>(u"plainHttpButton"_s)->isVisible());
    QVERIFY(h.serverField()->isVisible());
    QCOMPARE(h.serverField()->text(), address);
    QVERIFY(h.continueButton()->isEnabled());
    QCOMPARE(h.continueButton()->text(), u"Continue"_s);
    // The button is back to its label, no progress ring.
    QVERIFY(!ringShownOn(h.continueButton()));
    // 0 for addresses refused locally or never reaching the server, 1 for those the test server
    // answered.
    QCOMPARE(h.requestCount("GET", bootstrap), bootstrapRequests);
    // Ready for a correction.
    QCOMPARE(QApplication::focusWidget(), h.serverField());
}

void TestLoginScreen::showsProgressWhileChecking()
{
    LoginHarness h;
    // A first, invalid attempt puts an error on screen, so the next attempt can show that starting
    // a check clears it.
    LoginHarness::typeInto(h.serverField(), u"ftp://korvel"_s);
    QTest::mouseClick(h.continueButton(), Qt::LeftButton);
    QCOMPARE(h.shownError(), u"Invalid server URL"_s);

    // Holds back the next bootstrap answer so the busy state can be inspected before it arrives.
    h.rig.server.delayNext("GET", u"/api/bootstrap"_s, 400);
    LoginHarness::typeInto(h.serverField(), h.rig.url());
    QTest::mouseClick(h.continueButton(), Qt::LeftButton);

    // Checked right after the click, before the event loop has handled any answer.
    QVERIFY(h.screen->isLoading());
    QCOMPARE(h.shownError(), QString());
    QVERIFY(!h.continueButton()->isEnabled());
    // While busy the button shows the ring instead of its text, but keeps "Continue" as its
    // accessible name for screen readers.
    QCOMPARE(h.continueButton()->text(), QString());
    QVERIFY(ringShownOn(h.continueButton()));
    QCOMPARE(h.continueButton()->accessibleName(), u"Continue"_s);
    // A second Enter meanwhile starts no second check.
    QTest::keyClick(h.serverField(), Qt::Key_Return);

    // The check ends once the held answer arrives.
    QTRY_VERIFY(h.screen->isServerChecked());
    QVERIFY(!h.screen->isLoading());
    // Still one request: the Enter pressed while busy was ignored.
    QCOMPARE(h.requestCount("GET", u"/api/bootstrap"_s), 1);
    QVERIFY(!ringShownOn(h.continueButton()));
}

// The address is checked and used without its trailing slashes; the second
// stage shows it with the version the server reported.
void TestLoginScreen::checkedServerLeadsToCredentials()
{
    LoginHarness h;
    h.rig.server.setServerVersion(u"2.5.0-beta"_s);
    // Trailing slashes, with spaces around the whole address added on the next line.
    const QString typed = h.rig.url() + u"//"_s;
    LoginHarness::typeInto(h.serverField(), u"  "_s + typed + u" "_s);
    QTest::keyClick(h.serverField(), Qt::Key_Return);

    QTRY_VERIFY(h.screen->isServerChecked());
    // The request path has no doubled slash, so the slashes were removed before the URL was built.
    QCOMPARE(h.rig.requestLines(), QStringList{u"GET /api/bootstrap"_s});
    QVERIFY(!h.serverField()->isVisible());
    // The label shows the address trimmed of spaces but with its slashes; the URL kept in the
    // state has none (checked after the sign-in).
    QCOMPARE(h.checkedAddress()->text(), typed);
    QCOMPARE(h.checkedVersion()->text(), u"2.5.0-beta"_s);
    QCOMPARE(h.screen->serverVersion(), u"2.5.0-beta"_s);
    QVERIFY(h.checkedVersion()->isVisible());
    QCOMPARE(h.emailField()->text(), QString());
    QCOMPARE(h.emailField()->placeholderText(), u"you@example.com or username"_s);
    QCOMPARE(h.passwordField()->text(), QString());
    QCOMPARE(h.passwordField()->placeholderText(), u"Your password"_s);
    QCOMPARE(h.passwordField()->echoMode(), QLineEdit::Password);
    QCOMPARE(h.signInButton()->text(), u"Sign In"_s);
    QCOMPARE(h.backButton()->accessibleName(), u"Back"_s);
    // The second stage opens with the cursor in the user field.
    QCOMPARE(QApplication::focusWidget(), h.emailField());

    // keyClicks sends straight to each widget, so typing into the password field needs no Tab
    // here.
    QTest::keyClicks(h.emailField(), F::email);
    QTest::keyClicks(h.passwordField(), F::password);
    QTest::mouseClick(h.signInButton(), Qt::LeftButton);
    QTRY_VERIFY(h.rig.state().isLoggedIn());
    QCOMPARE(h.rig.state().serverUrl(), h.rig.url());
    // Exactly one token request for one click.
    QCOMPARE(h.requestCount("POST", u"/api/access-tokens"_s), 1);
}

void TestLoginScreen::emptyServerVersionTakesItsLine()
{
    LoginHarness h;
    // The server reports an empty version string.
    h.rig.server.setServerVersion(QString());
    h.passServerCheck();

    QCOMPARE(h.screen->serverVersion(), QString());
    QVERIFY(h.checkedVersion()->isVisible());
    QCOMPARE(h.checkedVersion()->text(), QString());
    // The empty label still takes at least one line of text height, so the form below sits at the
    // same place with or without a version.
    QVERIFY(h.checkedVersion()->height() >= h.checkedVersion()->fontMetrics().height());
}

void TestLoginScreen::tabOrderFollowsTheForm()
{
    LoginHarness h;
    QTRY_COMPARE(QApplication::focusWidget(), h.serverField());
    // From the address field, Tab goes straight to Continue.
    QTest::keyClick(h.serverField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.continueButton());

    // The credential stage has its own order: user, password, Sign In, and Back before the user
    // field.
    h.passServerCheck();
    QCOMPARE(QApplication::focusWidget(), h.emailField());
    QTest::keyClick(h.emailField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.passwordField());
    QTest::keyClick(h.passwordField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.signInButton());
    // Qt Test sends Shift+Tab as Key_Backtab with the Shift modifier, as a real keyboard produces
    // it.
    QTest::keyClick(h.signInButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), h.passwordField());
    QTest::keyClick(h.passwordField(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Sent to the user field on the assumption that the previous Backtab left the focus there; the
    // check below only sees the end of the chain.
    QTest::keyClick(h.emailField(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), h.backButton());
}

// Address, Enter, user, Enter, password, Enter: signed in.
void TestLoginScreen::signInWithTheKeyboardAlone()
{
    LoginHarness h;
    QTRY_COMPARE(QApplication::focusWidget(), h.serverField());
    // Every key goes to whatever widget has the focus, so the test fails if the focus is not where
    // a keyboard user would be typing.
    QWidget *focus = QApplication::focusWidget();
    // The field starts empty, so Ctrl+A selects nothing and the address is simply typed.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, h.rig.url());
    QTest::keyClick(focus, Qt::Key_Return);

    QTRY_COMPARE(QApplication::focusWidget(), h.emailField());
    QTest::keyClicks(QApplication::focusWidget(), F::email);
    // Enter in the user field only moves on to the password; the next check shows no sign-in was
    // sent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), h.passwordField());
    QCOMPARE(h.rig.server.requests("POST", u"/api/access-tokens"_s).size(), 0);
    QTest::keyClicks(QApplication::focusWidget(), F::password);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QTRY_VERIFY(h.rig.state().isLoggedIn());
    // The fixture has two projects; loading them follows the sign-in.
    QTRY_COMPARE(h.rig.state().projects().size(), 2);
    // No passServerCheck here, so the bootstrap request is still in the list, followed in order by
    // the token request, the user and the projects.
    QCOMPARE(h.rig.requestLines(), QStringList({u"GET /api/bootstrap"_s, u"POST /api/access-tokens"_s,
                                                u"GET /api/users/me"_s, u"GET /api/projects"_s}));
    // The token request's JSON carries the login as typed and the password.
    const QJsonValue body = h.rig.server.requests("POST", u"/api/access-tokens"_s).constFirst().json();
    QCOMPARE(body[u"emailOrUsername"].toString(), F::email);
    QCOMPARE(body[u"password"].toString(), F::password);
    // Busy until the shell replaces the screen.
    QVERIFY(h.screen->isLoading());
    // Sign In stays disabled after success, so a second press cannot send a second sign-in.
    QVERIFY(!h.signInButton()->isEnabled());
    QCOMPARE(h.shownError(), QString());
}

// Every way the second stage can fail, with the text that tells the user
// what to do about it; the user can try again at once.
void TestLoginScreen::rejectsTheCredentials_data()
{
    // Row order: user, password, how the server answers, expected error, whether a sign-in request
    // was sent.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("reply"); // what the test server answers to the sign-in
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("sent");

    const QString fill = u"Please fill in all fields"_s;
    const QString invalid = u"Invalid credentials"_s;
    const QString failed = u"The server could not sign you in. Please try again later."_s;
    const QString unreachable =
        u"The server cannot be reached or is not answering. Check the address and your connection, then try again."_s;
    // Empty fields are caught on the screen; nothing is sent.
    QTest::newRow("both empty") << u""_s << u""_s << u"normal"_s << fill << false;
    QTest::newRow("no password") << F::username << u""_s << u"normal"_s << fill << false;
    QTest::newRow("no user") << u""_s << F::password << u"normal"_s << fill << false;
    // The user is trimmed before the emptiness check, so spaces alone count as empty.
    QTest::newRow("user of spaces") << u"   "_s << F::password << u"normal"_s << fill << false;
    QTest::newRow("wrong password") << F::email << u"wrong"_s << u"normal"_s << invalid << true;
    // The password is not trimmed: three spaces are sent as they are and the server rejects them.
    QTest::newRow("password of spaces is sent") << F::username << u"   "_s << u"normal"_s << invalid << true;
    QTest::newRow("unknown user") << u"mallory"_s << F::password << u"normal"_s << invalid << true;
    // The remaining rows reach the server; the reply column decides how it answers.
    QTest::newRow("server error") << F::email << F::password << u"500"_s << failed << true;
    QTest::newRow("server gone") << F::email << F::password << u"drop"_s << unreachable << true;
    QTest::newRow("reply without token") << F::email << F::password << u"no item"_s << failed << true;
    // For these two 403 replies the server's message is shown, followed by a colon and a line
    // saying what it means for the user.
    QTest::newRow("single sign-on") << F::email << F::password << u"sso"_s
                                    << u"Use single sign-on: this account signs in through the server's single "
                                       "sign-on, which this program does not offer."_s
                                    << true;
    QTest::newRow("administrator first")
        << F::email << F::password << u"admin"_s
        << u"Admin login required to initialize instance: an administrator must sign in on the server first."_s
        << true;
}

void TestLoginScreen::rejectsTheCredentials()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, reply);
    QFETCH(QString, error);
    QFETCH(bool, sent);

    LoginHarness h;
    // The check's request is cleared here, so the count of token requests below sees only
    // sign-ins.
    h.passServerCheck();
    const QString tokens = u"/api/access-tokens"_s;
    // Arranges how the server answers the next token POST; "normal" lets the server judge the
    // credentials itself.
    if (reply == u"500")
        h.rig.server.failNext("POST", tokens, 500, R"({"message":"boom"})", -1);
    else if (reply == u"drop")
        h.rig.server.dropNext("POST", tokens, -1);
    else if (reply == u"no item")
        h.rig.server.failNext("POST", tokens, 200, R"({"included":{}})", -1);
    else if (reply == u"sso")
        h.rig.server.failNext("POST", tokens, 403, R"({"code":"E_FORBIDDEN","message":"Use single sign-on"})", -1);
    else if (reply == u"admin")
        h.rig.server.failNext("POST", tokens, 403,
                              R"({"code":"E_FORBIDDEN","message":"Admin login required to initialize instance"})", -1);

    QTest::keyClicks(h.emailField(), user);
    QTest::keyClicks(h.passwordField(), password);
    QTest::mouseClick(h.signInButton(), Qt::LeftButton);

    // QTRY because the rows that send a request fail only once the answer arrives.
    QTRY_COMPARE(h.shownError(), error);
    QVERIFY(!h.screen->isLoading());
    QVERIFY(h.screen->isServerChecked());
    QVERIFY(h.signInButton()->isEnabled());
    QCOMPARE(h.signInButton()->text(), u"Sign In"_s);
    QVERIFY(!ringShownOn(h.signInButton()));
    QVERIFY(!h.rig.state().isLoggedIn());
    // Nothing typed is lost; the field to correct has the focus.
    QCOMPARE(h.emailField()->text(), user);
    QCOMPARE(h.passwordField()->text(), password);
    // The focus goes to the field to correct: the user field when the user is blank after trimming
    // (the "both empty" and "user of spaces" rows), otherwise the password field.
    QCOMPARE(QApplication::focusWidget(), user.trimmed().isEmpty() ? h.emailField() : h.passwordField());
    const QList<TestSupport::RecordedRequest> signIns = h.rig.server.requests("POST", tokens);
    // Rows with sent = false must leave no token request at all.
    QCOMPARE(!signIns.isEmpty(), sent);
    // The password reaches the server exactly as typed, spaces included.
    if (sent)
        QCOMPARE(signIns.constLast().json()[u"password"].toString(), password);
}

void TestLoginScreen::showsProgressWhileSigningIn()
{
    LoginHarness h;
    h.passServerCheck();
    // Holds back the token answer so the busy state can be inspected.
    h.rig.server.delayNext("POST", u"/api/access-tokens"_s, 400);
    QTest::keyClicks(h.emailField(), F::email);
    QTest::keyClicks(h.passwordField(), u"wrong"_s);
    QTest::keyClick(h.passwordField(), Qt::Key_Return);

    // Checked right after Enter, before any answer is handled.
    QVERIFY(h.screen->isLoading());
    QVERIFY(!h.signInButton()->isEnabled());
    QCOMPARE(h.signInButton()->text(), QString());
    QVERIFY(ringShownOn(h.signInButton()));
    // The way out stays open while the server thinks.
    QVERIFY(h.backButton()->isEnabled());
    // A second Enter while busy sends nothing more and keeps the second stage.
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    QVERIFY(h.screen->isServerChecked());

    QTRY_COMPARE(h.shownError(), u"Invalid credentials"_s);
    // One request despite the two Enters.
    QCOMPARE(h.rig.server.requests("POST", u"/api/access-tokens"_s).size(), 1);
    QVERIFY(h.backButton()->isEnabled());
}

void TestLoginScreen::cancelsTheSignIn_data()
{
    // false presses Escape in the password field, true clicks Back.
    QTest::addColumn<bool>("back");
    QTest::newRow("Escape") << false;
    QTest::newRow("Back") << true;
}

// A sign-in that hangs holds nobody: Escape ends the wait and keeps what was
// typed, Back also returns to the address; the late answer, a valid token,
// signs no one in and is not stored.
void TestLoginScreen::cancelsTheSignIn()
{
    QFETCH(bool, back);
    LoginHarness h;
    h.passServerCheck();
    // Holds back the token answer long enough to cancel before it comes.
    h.rig.server.delayNext("POST", u"/api/access-tokens"_s, 1500);
    QTest::keyClicks(h.emailField(), F::email);
    QTest::keyClicks(h.passwordField(), F::password);
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    QVERIFY(h.screen->isLoading());
    // The app state is busy too, not only the screen; both must end with the cancel.
    QVERIFY(h.rig.state().isLoading());

    if (back)
        QTest::mouseClick(h.backButton(), Qt::LeftButton);
    else
        QTest::keyClick(h.passwordField(), Qt::Key_Escape);

    QVERIFY(!h.screen->isLoading());
    QVERIFY(!h.rig.state().isLoading());
    QVERIFY(!ringShownOn(h.signInButton()));
    QCOMPARE(h.shownError(), QString());
    // Escape stays on the credentials, Back returns to the address.
    QCOMPARE(h.screen->isServerChecked(), !back);
    if (back) {
        QCOMPARE(QApplication::focusWidget(), h.serverField());
    } else {
        QCOMPARE(h.emailField()->text(), F::email);
        QCOMPARE(h.passwordField()->text(), F::password);
        QCOMPARE(QApplication::focusWidget(), h.passwordField());
        // After Escape the same credentials can be sent again at once.
        QVERIFY(h.signInButton()->isEnabled());
    }

    // The late answer arrives and is dropped.
    QTRY_COMPARE(h.requestCount("POST", u"/api/access-tokens"_s), 1);
    // Waits beyond the arrival of the held answer, so the checks below see what that answer
    // changed.
    QTest::qWait(1800);
    QVERIFY(!h.rig.state().isLoggedIn());
    QVERIFY(!h.rig.state().isLoading());
    QVERIFY(!h.screen->isLoading());
    QCOMPARE(h.shownError(), QString());
    // The late token was not stored.
    QCOMPARE(h.rig.stored().accessToken(), std::nullopt);

    // A new sign-in goes through.
    if (back) {
        QTest::keyClick(h.serverField(), Qt::Key_Return);
        QTRY_VERIFY(h.screen->isServerChecked());
        QTest::keyClicks(h.emailField(), F::email);
        QTest::keyClicks(h.passwordField(), F::password);
    }
    // After Escape the fields still hold the credentials, so Enter alone signs in.
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    QTRY_VERIFY(h.rig.state().isLoggedIn());
    QVERIFY(h.rig.stored().accessToken());
}

void TestLoginScreen::sendsTrimmedUserAndPasswordAsTyped()
{
    LoginHarness h;
    h.passServerCheck();
    // The fixture user's password is given spaces at both ends, so only the password as typed
    // signs in.
    h.rig.server.data.userByLogin(F::email)->password = u" secret "_s;
    // The user gets spaces around it, which must be removed before sending.
    QTest::keyClicks(h.emailField(), u"  "_s + F::username + u" "_s);
    QTest::keyClicks(h.passwordField(), u" secret "_s);
    // The keypad's Enter works like Return.
    QTest::keyClick(h.passwordField(), Qt::Key_Enter);

    QTRY_VERIFY(h.rig.state().isLoggedIn());
    const QJsonValue body = h.rig.server.requests("POST", u"/api/access-tokens"_s).constFirst().json();
    // The user is sent trimmed, the password untouched.
    QCOMPARE(body[u"emailOrUsername"].toString(), F::username);
    QCOMPARE(body[u"password"].toString(), u" secret "_s);
}

void TestLoginScreen::goingBackKeepsTheAddress()
{
    LoginHarness h;
    h.passServerCheck();
    QTest::keyClicks(h.emailField(), F::email);
    QTest::keyClicks(h.passwordField(), u"wrong"_s);
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    // The error from the failed sign-in is on screen before going back.
    QTRY_COMPARE(h.shownError(), u"Invalid credentials"_s);

    // Back clears the error and the reported version but keeps the address in the field.
    QTest::mouseClick(h.backButton(), Qt::LeftButton);
    QVERIFY(!h.screen->isServerChecked());
    QCOMPARE(h.serverField()->text(), h.rig.url());
    QCOMPARE(h.shownError(), QString());
    // No version is known again until the next check.
    QCOMPARE(h.screen->serverVersion(), std::nullopt);
    QCOMPARE(QApplication::focusWidget(), h.serverField());

    // The kept address can be checked again with a single Enter.
    QTest::keyClick(h.serverField(), Qt::Key_Return);
    QTRY_VERIFY(h.screen->isServerChecked());
    // A new credential stage starts with empty fields.
    QCOMPARE(h.emailField()->text(), QString());
    QCOMPARE(h.passwordField()->text(), QString());

    // Escape is the keyboard's way back.
    QTest::keyClicks(h.emailField(), F::email);
    // Escape in the user field leaves the second stage even with text typed.
    QTest::keyClick(h.emailField(), Qt::Key_Escape);
    QVERIFY(!h.screen->isServerChecked());
    QCOMPARE(h.serverField()->text(), h.rig.url());
}

void TestLoginScreen::authorLink_data()
{
    // Whether the launcher double declines to open the link.
    QTest::addColumn<bool>("launcherRefuses");
    QTest::newRow("opened") << false;
    QTest::newRow("launcher refuses") << true;
}

// Only the author's name is a link; it opens the build's address through the
// launcher, and only when the launcher is willing.
void TestLoginScreen::authorLink()
{
    QFETCH(bool, launcherRefuses);
    LoginHarness h;
    // Set before any click, so every open below meets the same answer.
    h.rig.launcher->refuse = launcherRefuses;
    auto *footer = h.screen->findChild<AppFooter *>();
    QVERIFY(footer);
    QPushButton *link = footer->authorLink();
    // The button's text is the author's name only; the words before it are plain labels.
    QCOMPARE(link->text(), AppFooter::authorName());
    QVERIFY(!AppFooter::authorName().isEmpty());

    // The words before the name open nothing.
    for (QLabel *label : footer->findChildren<QLabel *>())
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    QCOMPARE(h.rig.launcher->opened.size(), 0);

    // From the last button of the form, Tab reaches the link; Enter follows it.
    h.continueButton()->setFocus(Qt::TabFocusReason);
    // Tab from Continue reaches the link, so the link sits in the tab chain after the form.
    QTest::keyClick(h.continueButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    QTest::keyClick(link, Qt::Key_Return);
    // The launcher double records only the addresses it opened, so a refusal leaves its list
    // empty.
    const QList<QUrl> expected = launcherRefuses ? QList<QUrl>() : QList<QUrl>{AppFooter::authorUrl()};
    QCOMPARE(h.rig.launcher->opened, expected);
    QTest::mouseClick(link, Qt::LeftButton);
    // A mouse click opens the same address again: two entries when the launcher accepts, none when
    // it refuses.
    QCOMPARE(h.rig.launcher->opened, expected + expected);
    // The address comes from the build configuration.
    QCOMPARE(AppFooter::authorUrl(), QUrl(QString::fromUtf8(BuildConfig::authorUrl)));
}

void TestLoginScreen::relabelsOnLanguageChange()
{
    LoginHarness h;
    // An address that never resolves gives an error whose "Tried:" line the screen added itself.
    LoginHarness::typeInto(h.serverField(), u"korvel.invalid"_s);
    QTest::keyClick(h.serverField(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(h.shownError(),
                              u"No server was found at this address. Check how it is spelled.\n"
                              "Tried: https://korvel.invalid"_s,
                              20000);
    // The visible error is the text of the errorMessage label itself.
    QCOMPARE(h.child<QLabel>(u"errorMessage"_s)->text(), h.shownError());

    // The screen is already shown when the language changes; everything must follow without
    // rebuilding it.
    useLanguage(u"de"_s);
    // QTRY, since relabelling may happen after the event that switches the language.
    QTRY_COMPARE(h.continueButton()->text(), u"Weiter"_s);
    // The shown error is translated again, "Tried:" line included, so the screen keeps the error
    // in a form that can be translated again, not as fixed text.
    QCOMPARE(h.shownError(), u"Unter dieser Adresse wurde kein Server gefunden. Prüfe die Schreibweise.\n"
                             "Versucht: https://korvel.invalid"_s);
    QCOMPARE(h.child<QLabel>(u"title"_s)->text(), u"KORVEL Notes"_s);
    // The user's typing is left as it was.
    QCOMPARE(h.serverField()->text(), u"korvel.invalid"_s);
    // The footer's notice too, where the build keeps the program's own.
    if (BuildConfig::ownershipNoticeIsDefault) {
        const QList<QLabel *> labels = h.screen->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
            return label->text() == u"Unabhängige App. KORVEL ist eine Marke ihrer Inhaber."_s;
        }));
    }

    // Passing the check in German shows the second stage with German labels from the start.
    h.passServerCheck();
    QCOMPARE(h.signInButton()->text(), u"Anmelden"_s);
    QCOMPARE(h.emailField()->placeholderText(), u"you@example.com oder Benutzername"_s);
    // Qt's own word for the back action.
    QCOMPARE(h.backButton()->accessibleName(), u"Zurück"_s);

    // Back in English, the labels follow again; cleanup would also reset the language.
    useLanguage(u"en"_s);
    QTRY_COMPARE(h.signInButton()->text(), u"Sign In"_s);
    QCOMPARE(h.backButton()->accessibleName(), u"Back"_s);
}

// A screen that goes away while the server check runs is left alone when the
// answer comes.
void TestLoginScreen::screenClosedDuringCheck()
{
    LoginHarness h;
    // The answer is held back so the window can go while the check is still waiting.
    h.rig.server.delayNext("GET", u"/api/bootstrap"_s, 300);
    LoginHarness::typeInto(h.serverField(), h.rig.url());
    QTest::mouseClick(h.continueButton(), Qt::LeftButton);
    QVERIFY(h.screen->isLoading());
    // Deleting through the QPointer nulls it, so the harness destructor deletes nothing a second
    // time.
    delete h.window.data();

    // Asked later, answered later: by then the first answer has been handled.
    h.rig.server.delayNext("GET", u"/api/bootstrap"_s, 300);
    // Runs a bootstrap call of the API directly and waits for it. Its delayed answer comes after
    // the first one, so when this returns, the first answer has already been handled with the
    // screen gone.
    QCOMPARE(TestSupport::runTask(h.rig.api.checkProVersion(h.rig.url())), u"2.1.0"_s);
    // Both bootstrap requests reached the server.
    QCOMPARE(h.rig.server.requests("GET", u"/api/bootstrap"_s).size(), 2);
}

// A server that does not answer holds nobody: Escape ends the wait, and
// its late answer changes nothing.
void TestLoginScreen::escapeCancelsTheServerCheck()
{
    LoginHarness h;
    // The answer is held back long enough to press Escape before it comes.
    h.rig.server.delayNext("GET", u"/api/bootstrap"_s, 1500);
    LoginHarness::typeInto(h.serverField(), h.rig.url());
    QTest::keyClick(h.serverField(), Qt::Key_Return);
    QVERIFY(h.screen->isLoading());

    // Escape while checking cancels the check and keeps the typed address for another try.
    QTest::keyClick(h.serverField(), Qt::Key_Escape);
    QVERIFY(!h.screen->isLoading());
    QVERIFY(!h.screen->isServerChecked());
    QVERIFY(h.continueButton()->isEnabled());
    QVERIFY(!ringShownOn(h.continueButton()));
    QCOMPARE(h.shownError(), QString());
    QCOMPARE(QApplication::focusWidget(), h.serverField());

    // The late answer arrives and is ignored.
    QTRY_COMPARE(h.requestCount("GET", u"/api/bootstrap"_s), 1);
    // Waits until the held answer must have arrived and been handled.
    QTest::qWait(1800);
    QVERIFY(!h.screen->isServerChecked());
    QVERIFY(!h.screen->isLoading());

    // A new check goes through.
    QTest::keyClick(h.serverField(), Qt::Key_Return);
    QTRY_VERIFY(h.screen->isServerChecked());
}

// The outlined mark on the light theme, the filled tile on the dark one,
// drawn from the drawings compiled into the program.
void TestLoginScreen::iconFollowsTheTheme()
{
    LoginHarness h;
    auto *icon = h.screen->findChild<ProgramIcon *>();
    QVERIFY(icon);
    // The icon has a fixed size of 72 by 72.
    QCOMPARE(icon->size(), QSize(72, 72));
    // On the light theme the icon shows the drawing whose file name ends in "-dark".
    QCOMPARE(icon->source(), u":/screens/assets/icon-dark.svg"_s);
    QVERIFY(QFile::exists(icon->source()));
    // The rendered pixels on the light theme, to compare with after each theme change.
    const QImage onLight = icon->grab().toImage();

    // The theme change alone switches the drawing; the screen is not rebuilt.
    h.rig.theme.apply(u"dark"_s);
    QCOMPARE(icon->source(), u":/screens/assets/icon.svg"_s);
    QVERIFY(QFile::exists(icon->source()));
    QVERIFY(icon->grab().toImage() != onLight);
    h.rig.theme.apply(u"light"_s);
    // Back on light, the rendering is pixel for pixel the first one.
    QCOMPARE(icon->grab().toImage(), onLight);
}

namespace {

using F2 = TestSupport::TestServer::Fixture2;

// A login screen on a server of the 2.x line, past the server check.
void useVersion2(LoginHarness &h)
{
    // Behaviour and fixture are set before the check, so the check already meets the 2.x server
    // and its users.
    h.rig.server.setBehaviour(TestSupport::TestServer::Behaviour::Version2);
    h.rig.server.seedFixture2();
    h.passServerCheck();
}

// Signs in as the newcomer whose terms are pending, with the keyboard; the
// terms dialog that opens.
TermsDialog *signInAsNewcomer(LoginHarness &h)
{
    // Types the newcomer's login and password with Enter after each, the way
    // signInWithTheKeyboardAlone does.
    QTest::keyClicks(h.emailField(), F2::newcomerLogin);
    QTest::keyClick(h.emailField(), Qt::Key_Return);
    QTest::keyClicks(h.passwordField(), F2::newcomerPassword);
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    // The dialog is searched for under the screen's window. qWaitFor gives up after its default
    // timeout and then nullptr is returned, so callers fail a QVERIFY instead of using a null
    // dialog.
    TermsDialog *dialog = nullptr;
    const auto found = [&] {
        dialog = h.screen->window()->findChild<TermsDialog *>();
        return dialog && dialog->isVisible();
    };
    if (!QTest::qWaitFor(found))
        return nullptr;
    return dialog;
}

} // namespace

// The terms in the program's language where the server has them, else its
// default; Enter accepts them and completes the sign-in.
void TestLoginScreen::termsAcceptedWithEnter_data()
{
    // Row order: program language, words the dialog must show, query of the last terms request.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown"); // words of the terms shown
    QTest::addColumn<QString>("query");

    // The program's short language code is sent to the server as a regional code, en as en-US and
    // de as de-DE.
    QTest::newRow("English") << u"en"_s << u"Be kind to the cards."_s << u"language=en-US"_s;
    QTest::newRow("German") << u"de"_s << u"Sei nett zu den Karten."_s << u"language=de-DE"_s;
    // The server has no French terms, so the request for its default terms is expected with an
    // empty query and the English terms are shown.
    QTest::newRow("not offered: the default") << u"fr"_s << u"Be kind to the cards."_s << QString();
}

void TestLoginScreen::termsAcceptedWithEnter()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    QFETCH(QString, query);
    LoginHarness h;
    // Both versions are set before the sign-in, so the one shown shows which one was asked for.
    h.rig.server.setTerms(u"en-US"_s, u"# Terms\n\nBe kind to the cards."_s);
    h.rig.server.setTerms(u"de-DE"_s, u"# Bedingungen\n\nSei nett zu den Karten."_s);
    // The language is set before the sign-in, so the terms request is made in it.
    useLanguage(language);
    useVersion2(h);

    TermsDialog *dialog = signInAsNewcomer(h);
    QVERIFY(dialog);
    // The screen stays busy while the terms wait for an answer.
    QVERIFY(h.screen->isLoading());
    QVERIFY(dialog->browser()->toPlainText().contains(shown));
    QCOMPARE(h.rig.server.requests("GET", u"/api/terms"_s).constLast().query, query);
    // Accept is the default button, so Enter accepts even without the focus on it.
    QCOMPARE(dialog->defaultButton(), dialog->acceptButton());
    QTRY_COMPARE(QApplication::focusWidget(), dialog->acceptButton());
    // Nothing is signed in before the terms are accepted.
    QVERIFY(!h.rig.state().isLoggedIn());

    // Lets the test see when the answered dialog has been deleted.
    const QPointer<TermsDialog> answered(dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QTRY_VERIFY(h.rig.state().isLoggedIn());
    QTRY_VERIFY(answered.isNull()); // answered dialogs go
    const auto accepted = h.rig.server.requests("POST", u"/api/access-tokens/accept-terms"_s);
    QCOMPARE(accepted.size(), 1);
    // Accepting sends the pending token received at sign-in and a 64-character signature.
    QVERIFY(!accepted[0].json()[u"pendingToken"].toString().isEmpty());
    QCOMPARE(accepted[0].json()[u"signature"].toString().size(), 64);
    // Signed in exactly as with a plain sign-in: stored, user and projects loaded.
    QTRY_VERIFY(h.rig.state().currentUser());
    // The user loaded is the newcomer from the 2.x fixture.
    QCOMPARE(h.rig.state().currentUser()->id, F2::userNewcomer);
    QTRY_COMPARE(h.rig.server.requests("GET", u"/api/projects"_s).size(), 1);
    QCOMPARE(h.rig.stored().serverUrl(), h.rig.url());
    QVERIFY(h.rig.stored().accessToken());
}

void TestLoginScreen::termsDeclined_data()
{
    // false clicks Decline, true presses Escape in the dialog.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Decline") << false;
    QTest::newRow("Escape") << true;
}

// Declining returns to the credentials, everything typed kept; a second try
// asks again and gets through.
void TestLoginScreen::termsDeclined()
{
    QFETCH(bool, escape);
    LoginHarness h;
    useVersion2(h);
    TermsDialog *dialog = signInAsNewcomer(h);
    QVERIFY(dialog);
    if (escape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->declineButton(), Qt::LeftButton);

    // Declining fails the sign-in with its own message.
    QTRY_COMPARE(h.shownError(), u"You declined the terms of use. Signing in requires accepting them."_s);
    QVERIFY(!h.screen->isLoading());
    QVERIFY(h.screen->isServerChecked());
    QVERIFY(!h.rig.state().isLoggedIn());
    // The typed login and password are kept, so a second try needs only Enter.
    QCOMPARE(h.emailField()->text(), F2::newcomerLogin);
    QCOMPARE(h.passwordField()->text(), F2::newcomerPassword);
    QCOMPARE(QApplication::focusWidget(), h.passwordField());
    // Declining sends no acceptance to the server.
    QCOMPARE(h.rig.server.requests("POST", u"/api/access-tokens/accept-terms"_s).size(), 0);

    // Signs in again; the server sends its terms again, in a new dialog found by a fresh search.
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    QTRY_VERIFY(h.screen->window()->findChild<TermsDialog *>() && h.screen->window()->findChild<TermsDialog *>()->isVisible());
    QTest::mouseClick(h.screen->window()->findChild<TermsDialog *>()->acceptButton(), Qt::LeftButton);
    QTRY_VERIFY(h.rig.state().isLoggedIn());
}

void TestLoginScreen::termsAcceptedTooLate()
{
    LoginHarness h;
    useVersion2(h);
    TermsDialog *dialog = signInAsNewcomer(h);
    QVERIFY(dialog);
    // The pending sign-in expires on the server while the dialog is still open.
    h.rig.server.expirePendingTokens();
    // Enter on the dialog accepts the terms, too late.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QTRY_COMPARE(h.shownError(), u"The sign-in has expired. Please sign in again."_s);
    QVERIFY(!h.screen->isLoading());
    QVERIFY(!h.rig.state().isLoggedIn());
    QCOMPARE(QApplication::focusWidget(), h.passwordField());
    // The expired attempt stores no token.
    QCOMPARE(h.rig.stored().accessToken(), std::nullopt);

    // Enter again: a fresh pending sign-in, and through.
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    QTRY_VERIFY(h.screen->window()->findChild<TermsDialog *>() && h.screen->window()->findChild<TermsDialog *>()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(h.rig.state().isLoggedIn());
}

// The terms are the server's text: shown, never run. No markup, no pictures
// fetched from anywhere, a link opens only when followed and only on the web.
void TestLoginScreen::termsAreInertText()
{
    LoginHarness h;
    // The picture lies on the test server, so any fetch of it would appear among the recorded
    // requests.
    const QString picture = h.rig.url() + u"/tracker.png"_s;
    // The terms hold raw HTML, images with web and file addresses, links with web, file and
    // javascript schemes, and then maxContentLength characters of padding, so the whole text is
    // longer than the dialog's limit.
    h.rig.server.setTerms(u"en-US"_s,
                          u"# Terms\n\n<b>bold</b> <img src=\"%1\">\n\n![logo](%1) ![local](file:///etc/hostname)\n\n"
                          "[site](https://example.com/terms) [local](file:///etc/passwd) [run](javascript:alert(1))\n\n"_s
                                  .arg(picture)
                              + QString(TermsDialog::maxContentLength, u'x'));
    useVersion2(h);
    TermsDialog *dialog = signInAsNewcomer(h);
    QVERIFY(dialog);

    const QString text = dialog->browser()->toPlainText();
    // The HTML tags appear as text, so the markup was not interpreted.
    QVERIFY2(text.contains(u"<b>bold</b>"_s), qPrintable(text.left(200)));
    // Shown text is cut near the limit; the margin allows for the headings and links ahead of the
    // padding.
    QVERIFY(text.size() < TermsDialog::maxContentLength + 400);
    // Gives the browser a chance to load any resource before the server's requests are counted.
    QCoreApplication::processEvents();
    QCOMPARE(h.rig.server.requests("GET", u"/tracker.png"_s).size(), 0);
    QCOMPARE(h.rig.launcher->opened.size(), 0);
    // Long terms open at their start, to be read before they are accepted.
    QVERIFY(dialog->browser()->verticalScrollBar()->maximum() > 0);
    QCOMPARE(dialog->browser()->verticalScrollBar()->value(), 0);

    // Each link is followed as a user click would; only the https one may reach the launcher.
    for (const char *link : {"file:///etc/passwd", "javascript:alert(1)", "https://example.com/terms"})
        emit dialog->browser()->anchorClicked(QUrl(QString::fromLatin1(link)));
    QCOMPARE(h.rig.launcher->opened, QList<QUrl>{QUrl(u"https://example.com/terms"_s)});
    // Following a link leaves the terms dialog open.
    QVERIFY(dialog->isVisible());
    QCOMPARE(h.rig.server.requests("GET", u"/tracker.png"_s).size(), 0);
}

// The refusals of a 2.x server each read as what the user can do about them.
void TestLoginScreen::refusedUsersOfTheServer_data()
{
    // Row order: login, password, expected error, all from the 2.x fixture.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");

    // No reply is injected; the 2.x server itself refuses each of these users.
    QTest::newRow("wrong password") << F2::username << u"wrong"_s << u"Invalid credentials"_s;
    QTest::newRow("single sign-on")
        << F2::ssoLogin << F2::ssoPassword
        << u"Use single sign-on: this account signs in through the server's single sign-on, which this program "
           "does not offer."_s;
    QTest::newRow("administrator first")
        << F2::waitingLogin << F2::waitingPassword
        << u"Admin login required to initialize instance: an administrator must sign in on the server first."_s;
}

void TestLoginScreen::refusedUsersOfTheServer()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, error);
    LoginHarness h;
    useVersion2(h);
    QTest::keyClicks(h.emailField(), user);
    QTest::keyClicks(h.passwordField(), password);
    QTest::keyClick(h.passwordField(), Qt::Key_Return);

    // Each refusal ends as an error on the screen.
    QTRY_COMPARE(h.shownError(), error);
    QVERIFY(!h.rig.state().isLoggedIn());
    // A refused user gets no terms dialog.
    QVERIFY(h.screen->window()->findChild<TermsDialog *>() == nullptr);
    // The cursor is in the password field for another try.
    QCOMPARE(QApplication::focusWidget(), h.passwordField());
}

// A server behind a proxy that sends http on to https: the check follows it
// and the https address is what is used and kept; nothing goes over http
// after the check.
void TestLoginScreen::redirectToHttpsIsFollowedAndKept()
{
    LoginHarness h;
    // Starting the TLS listener needs TLS support and the openssl tool; without them the test is
    // skipped.
    if (!h.rig.server.startTls())
        QSKIP("no TLS or no openssl tool here");
    // Adds the test server's certificate to the default SSL configuration, so the https hop is
    // trusted.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    const QSslConfiguration original = trusting;
    trusting.addCaCertificate(h.rig.server.tlsCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    // Puts the previous configuration back when the function ends, including when a check fails
    // and returns early.
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });
    // Plain requests are now answered with a redirect to the https listener.
    h.rig.server.redirectPlainToHttps();
    const QString https = h.rig.server.httpsUrl().toString();

    // The plain http address is typed; the check follows the redirect.
    LoginHarness::typeInto(h.serverField(), h.rig.url());
    QTest::keyClick(h.serverField(), Qt::Key_Return);
    QTRY_VERIFY(h.screen->isServerChecked());
    // The second stage shows the https address the redirect led to.
    QCOMPARE(h.checkedAddress()->text(), https);
    // Only requests after the check are left, and all of them must be secure.
    h.rig.server.clearRequests();

    QTest::keyClicks(h.emailField(), F::email);
    QTest::keyClicks(h.passwordField(), F::password);
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    QTRY_VERIFY(h.rig.state().isLoggedIn());
    QTRY_COMPARE(h.rig.state().projects().size(), 2);
    // The https address is what the state uses and what is stored for the next start.
    QCOMPARE(h.rig.state().serverUrl(), https);
    QCOMPARE(h.rig.stored().serverUrl(), https);
    for (const auto &request : h.rig.server.requests())
        QVERIFY2(request.secure, qPrintable(request.path));
}

// Pasting an address behind a typed "https://" doubles the scheme; the
// pasted address is what counts.
void TestLoginScreen::pasteOverTheInitialScheme_data()
{
    // The expected field text after the paste.
    QTest::addColumn<QString>("pasted"); // {server}: the test server's address
    QTest::addColumn<QString>("address");

    // Row order: clipboard text, field text after the paste.
    QTest::newRow("https address") << u"https://korvel.example.com"_s << u"https://korvel.example.com"_s;
    QTest::newRow("http address") << u"{server}"_s << u"{server}"_s;
    // Case and a trailing slash are kept as pasted.
    QTest::newRow("upper case") << u"HTTPS://Korvel.example.com/"_s << u"HTTPS://Korvel.example.com/"_s;
    // Spaces around the pasted text are removed.
    QTest::newRow("with spaces") << u"  https://korvel.example.com "_s << u"https://korvel.example.com"_s;
    QTest::newRow("host only") << u"korvel.example.com"_s << u"https://korvel.example.com"_s;
    // A host that begins with "https" is not taken for a scheme.
    QTest::newRow("host named https") << u"https-gate.example.com"_s << u"https://https-gate.example.com"_s;
}

void TestLoginScreen::pasteOverTheInitialScheme()
{
    QFETCH(QString, pasted);
    QFETCH(QString, address);
    LoginHarness h;
    pasted.replace(u"{server}"_s, h.rig.url());
    address.replace(u"{server}"_s, h.rig.url());
    // Waits until the address field has the focus, as a user would find it.
    QTRY_COMPARE(QApplication::focusWidget(), h.serverField());
    QTest::keyClicks(h.serverField(), u"https://"_s);

    QGuiApplication::clipboard()->setText(pasted);
    // Ctrl+V pastes from the clipboard as a user does.
    QTest::keyClick(h.serverField(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.serverField()->text(), address);

    // Only the row with the test server's own address can be signed in with; the other hosts do
    // not answer.
    if (address != h.rig.url())
        return;
    QTest::keyClick(h.serverField(), Qt::Key_Return);
    QTRY_VERIFY(h.screen->isServerChecked());
    // The pasted address is the one checked and used.
    QCOMPARE(h.checkedAddress()->text(), h.rig.url());
    QTest::keyClicks(h.emailField(), F::email);
    QTest::keyClicks(h.passwordField(), F::password);
    QTest::keyClick(h.passwordField(), Qt::Key_Return);
    QTRY_VERIFY(h.rig.state().isLoggedIn());
    QCOMPARE(h.rig.state().serverUrl(), h.rig.url());
}

// After the server ended the session the screen opens at the credentials for
// the same server, saying why; signing in goes on where the user was.
void TestLoginScreen::endedSessionOpensAtTheCredentials()
{
    ScreenRig rig;
    // Signs in through the rig, without a screen.
    rig.signIn();
    // Selects a project and a board so the next sign-in can show that the board is kept.
    TestSupport::runTask(rig.n().selectProject(F::projectMain));
    TestSupport::runTask(rig.n().selectBoard(F::boardWithInbox));
    // Revoking the tokens on the server makes the next authenticated request fail.
    rig.server.revokeTokens();
    // Loading the board with the revoked token ends the session.
    TestSupport::runTask(rig.n().loadBoardData());
    QVERIFY(!rig.state().isLoggedIn());

    auto *screen = new LoginScreen(rig.n(), rig.launcher, rig.theme);
    // The window is deleted when the test ends.
    std::unique_ptr<QWidget> window(showInWindow(screen));
    // With the session ended, the screen opens directly at the second stage for the same server.
    QVERIFY(screen->isServerChecked());
    QCOMPARE(requiredChild<QLabel>(screen, u"checkedAddress"_s)->text(), rig.url());
    // The reason is shown at once.
    QCOMPARE(screen->errorMessage(), u"Your session has ended. Please sign in again."_s);
    QVERIFY(requiredChild<QLabel>(screen, u"errorMessage"_s)->isVisible());
    auto *email = requiredChild<QLineEdit>(screen, u"emailField"_s);
    QTRY_COMPARE(QApplication::focusWidget(), email);

    // The session-ended message is translated too.
    useLanguage(u"de"_s);
    QTRY_COMPARE(screen->errorMessage(), u"Deine Sitzung ist beendet. Bitte melde dich erneut an."_s);
    useLanguage(u"en"_s);

    // Signs in with the username; Enter in the user field moves to the password.
    QTest::keyClicks(email, F::username);
    QTest::keyClick(email, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), F::password);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(rig.state().isLoggedIn());
    // The board selected before the session ended is selected again.
    QCOMPARE(rig.state().selectedBoardId(), F::boardWithInbox);
    // Signing in again clears the session-ended flag.
    QVERIFY(!rig.n().sessionEnded());
}

// An address typed without a scheme is tried over HTTPS. On this computer or
// the local network, where servers often speak plain HTTP, a failed
// connection offers the http address, which one click checks.
void TestLoginScreen::localAddressWithoutSchemeOffersHttp_data()
{
    // {port}: the test server's plain port, {closed}: a port where nothing
    // listens, {tls}: the port of its TLS listener (self-signed certificate).
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    // Whether the server answers plain http at the typed address.
    QTest::addColumn<bool>("httpAnswers");

    // Row order: typed address, error after the https attempt, whether the offered http address
    // answers.
    QTest::newRow("plain server on loopback")
        << u"127.0.0.1:{port}"_s
        << u"No secure connection could be made. The server may not offer HTTPS at this address."_s << true;
    QTest::newRow("nothing listens on localhost")
        << u"localhost:{closed}"_s
        << u"The computer at this address refused the connection. Check the port, and that the server is running."_s
        << false;
    // The TLS listener's certificate is self-signed and not trusted. The message has a typographic
    // apostrophe.
    QTest::newRow("untrusted certificate")
        << u"127.0.0.1:{tls}"_s
        << u"The server’s security certificate is not trusted, so the connection was refused"_s << false;
}

void TestLoginScreen::localAddressWithoutSchemeOffersHttp()
{
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(bool, httpAnswers);
    LoginHarness h;
    // The TLS row needs the listener started, and its port is known only then.
    if (typed.contains(u"{tls}"_s)) {
        if (!h.rig.server.startTls())
            QSKIP("needs the openssl tool to make a self-signed certificate");
        typed.replace(u"{tls}"_s, QString::number(h.rig.server.httpsUrl().port()));
    }
    // Fills the plain port and a closed port taken from unreachableAddress.
    typed.replace(u"{port}"_s, QString::number(h.rig.server.url().port()))
        .replace(u"{closed}"_s, QString::number(QUrl(unreachableAddress()).port()));

    LoginHarness::typeInto(h.serverField(), typed);
    QTest::keyClick(h.serverField(), Qt::Key_Return);
    // Every row shows its error with the https address that was tried.
    QTRY_COMPARE_WITH_TIMEOUT(h.shownError(), error + u"\nTried: https://"_s + typed, 20000);
    auto *offer = h.child<QPushButton>(u"plainHttpButton"_s);
    // Each of these three local addresses gets the http offer.
    QVERIFY(offer->isVisible());
    QCOMPARE(offer->text(), u"Try http://%1 (unencrypted)"_s.arg(typed));
    // The https attempt left no bootstrap request on the test server.
    QCOMPARE(h.requestCount("GET", u"/api/bootstrap"_s), 0);

    if (!httpAnswers) {
        // Typing changes the address: the offer for the old one goes.
        QTest::keyClick(h.serverField(), Qt::Key_Backspace);
        QVERIFY(!offer->isVisible());
        return;
    }
    // One click checks the http address without typing.
    QTest::mouseClick(offer, Qt::LeftButton);
    QTRY_VERIFY(h.screen->isServerChecked());
    // The http address is the one that passes the check.
    QCOMPARE(h.checkedAddress()->text(), u"http://"_s + typed);
    QCOMPARE(h.requestCount("GET", u"/api/bootstrap"_s), 1);
    // The error of the https attempt is gone after the successful check.
    QCOMPARE(h.shownError(), QString());
}

// Signing out keeps the address, here and for the next start.
void TestLoginScreen::addressStaysAfterSignOut()
{
    ScreenRig rig;
    rig.signIn();
    // Signs out through the notifier.
    TestSupport::runTask(rig.n().logout());
    QVERIFY(!rig.state().isLoggedIn());
    // The address stays stored after signing out.
    QCOMPARE(rig.stored().serverUrl(), rig.url());

    auto *screen = new LoginScreen(rig.n(), rig.launcher, rig.theme);
    std::unique_ptr<QWidget> window(showInWindow(screen));
    // Unlike an ended session, sign-out opens at the first stage.
    QVERIFY(!screen->isServerChecked());
    auto *field = requiredChild<QLineEdit>(screen, u"serverField"_s);
    // The address field is filled with the stored address.
    QCOMPARE(field->text(), rig.url());
    // Signing out shows no error.
    QCOMPARE(screen->errorMessage(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // Enter alone checks the kept address.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(screen->isServerChecked());
}

// Creates the application and runs the test slots. Including the .moc file is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
