// One quick capture through the real program, as a user does it all day:
// the program starts hidden in the tray, signed in to the test server with
// a board chosen; the hotkey brings the window up with the cursor in the
// title field; the typed title and Enter create the card; the window stays.
// Keys are pressed with xdotool under Xvfb, the card is looked for on the
// test server.
//
// The sign-in is planted where the program keeps it: the settings entry in
// this test's fresh config folder and the token in the Secret Service under
// the program's own credential entry, so the test needs the private D-Bus
// session with an unlocked keyring that scripts/test.sh provides.

#include "desktop/x11_test_client.h"
#include "core/services/app_settings.h"
#include "core/services/storage_service.h"
#include "support/run_task.h"
#include "support/test_server.h"

#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

#include <memory>

using TestSupport::RecordedRequest;
using TestSupport::runTask;
using F = TestSupport::TestServer::Fixture;

namespace {

const QString windowTitle = QStringLiteral("KORVEL Notes");

// The body of a card creation exactly as the program sends it.
QByteArray cardBody(const QString &name)
{
    return QStringLiteral(R"({"type":"story","name":"%1","position":65536})").arg(name).toUtf8();
}

// True while HOME is not the user's own: the test plants a sign-in under the
// program's real credential entry and must never do so in a real session.
bool inIsolatedHome()
{
    const passwd *user = getpwuid(getuid());
    return user && QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath() != QDir::home().canonicalPath();
}

} // namespace

class TestCaptureEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void hotkeyTitleEnterCreatesCard();
    void typedTitleSurvivesHidingAndShowing();
    void hotkeyOverTheCardsPage();
    void hotkeyBringsACoveredWindowForward();

private:
    xcb_window_t shownWindow();
    xcb_window_t summon();
    bool hasCard(const QString &name) const;
    void startProgram();

    std::unique_ptr<StorageService> m_storage;
    std::unique_ptr<TestSupport::TestServer> m_server;
    std::unique_ptr<X11TestClient> m_x;
    std::unique_ptr<QProcess> m_program;
};

void TestCaptureEndToEnd::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    if (!inIsolatedHome())
        QSKIP("run through tests/support/run-isolated.sh: it plants a sign-in under the program's credential entry");
    // The settings file the program reads: same organisation and file name.
    m_storage = std::make_unique<StorageService>();
}

void TestCaptureEndToEnd::cleanupTestCase()
{
    if (m_storage)
        runTask(m_storage->clearAuth());
}

void TestCaptureEndToEnd::init()
{
    m_server = std::make_unique<TestSupport::TestServer>();
    QVERIFY(m_server->start());
    const AppSettings settings(AppSettingsChanges{
        .serverUrl = m_server->url().toString(),
        .accessToken = m_server->issueToken(F::userMe),
        .selectedProjectId = F::projectMain,
        .selectedBoardId = F::boardWithInbox,
        // No update checks towards the real update server.
        .preferences = {.startMinimized = true, .autoUpdate = false},
    });
    runTask(m_storage->saveSettings(settings));
    if (!m_storage->credentialStoreAvailable())
        QSKIP(qPrintable(QStringLiteral("no Secret Service to hold the token (run under scripts/test.sh): ")
                         + m_storage->credentialStoreError()));
    m_x = std::make_unique<X11TestClient>();
    startProgram();
}

void TestCaptureEndToEnd::cleanup()
{
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->terminate();
        m_program->waitForFinished();
    }
    m_program.reset();
    m_x.reset();
    m_server.reset();
}

void TestCaptureEndToEnd::startProgram()
{
    m_program = std::make_unique<QProcess>();
    m_program->setProcessChannelMode(QProcess::ForwardedChannels);
    m_program->start(QStringLiteral(KORVEL_NOTES_EXECUTABLE), QStringList());
    QVERIFY(m_program->waitForStarted());
    // Signed in from the stored entry, the chosen board and its inbox loaded:
    // the quick-add screen is there, behind the hidden window.
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_server->requests("GET", QStringLiteral("/api/lists/") + F::listInbox + QStringLiteral("/cards")).isEmpty(),
        15000);
    QVERIFY(m_server->requests("POST", QStringLiteral("/api/access-tokens")).isEmpty());
    QCOMPARE(shownWindow(), XCB_WINDOW_NONE);
}

// The program's main window when it is on the screen.
xcb_window_t TestCaptureEndToEnd::shownWindow()
{
    for (xcb_window_t window : m_x->topLevelWindows(windowTitle)) {
        if (!m_x->isOverrideRedirect(window) && m_x->isViewable(window))
            return window;
    }
    return XCB_WINDOW_NONE;
}

// Presses the hotkey and waits for the window, shown and holding the keyboard.
xcb_window_t TestCaptureEndToEnd::summon()
{
    xcb_window_t window = XCB_WINDOW_NONE;
    [&] {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_VERIFY((window = shownWindow()) != XCB_WINDOW_NONE);
        QTRY_COMPARE(m_x->focusedWindow(), window);
    }();
    return window;
}

bool TestCaptureEndToEnd::hasCard(const QString &name) const
{
    for (const auto &card : std::as_const(m_server->data.cards)) {
        if (card.name == name && card.listId == F::listInbox)
            return true;
    }
    return false;
}

void TestCaptureEndToEnd::hotkeyTitleEnterCreatesCard()
{
    const xcb_window_t window = summon();
    QVERIFY(window != XCB_WINDOW_NONE);
    m_server->clearRequests();

    // The keyboard alone: no click puts the cursor into the title field.
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("Call the plumber")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    QTRY_VERIFY_WITH_TIMEOUT(hasCard(QStringLiteral("Call the plumber")), 10000);
    const QList<RecordedRequest> created = m_server->requests("POST", QStringLiteral("/api/lists/*/cards"));
    QCOMPARE(created.size(), 1);
    QCOMPARE(created.first().path, QStringLiteral("/api/lists/") + F::listInbox + QStringLiteral("/cards"));
    QCOMPARE(created.first().body, cardBody(QStringLiteral("Call the plumber")));
    // Then the reload that brings the new card into the list.
    QTRY_COMPARE(m_server->requests("GET", QStringLiteral("/api/lists/*/cards")).size(), 1);
    QCOMPARE(shownWindow(), window);

    // The fields are empty and the cursor is back: the next card right away.
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("Book the train")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("KP_Enter")}));
    QTRY_VERIFY_WITH_TIMEOUT(hasCard(QStringLiteral("Book the train")), 10000);
    QCOMPARE(m_server->requests("POST", QStringLiteral("/api/lists/*/cards")).last().body,
             cardBody(QStringLiteral("Book the train")));
    QCOMPARE(shownWindow(), window);
    QCOMPARE(m_program->state(), QProcess::Running);
}

void TestCaptureEndToEnd::typedTitleSurvivesHidingAndShowing()
{
    summon();
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("Half a")}));
    // The cursor wanders off to the labels button; away with the hotkey and
    // back with it: the text is still there and the cursor in the title again.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
    QTRY_COMPARE(shownWindow(), XCB_WINDOW_NONE);
    summon();
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral(" thought")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    QTRY_VERIFY_WITH_TIMEOUT(hasCard(QStringLiteral("Half a thought")), 10000);
    QCOMPARE(m_server->requests("POST", QStringLiteral("/api/lists/*/cards")).size(), 1);
}

// The window was left hidden on the cards page. The hotkey brings the
// quick-add in front of it; the card is typed and sent; Escape goes back to
// the cards page (which a second Escape closes, and a third hides the window).
void TestCaptureEndToEnd::hotkeyOverTheCardsPage()
{
    const xcb_window_t window = summon();
    // The cards button: the square one left of the avatar at the top right
    // of the 450-pixel-wide window.
    QVERIFY(m_x->click(window, QPoint(368, 30), 1));
    QTest::qWait(300);
    // Still the window's: no menu took the keyboard.
    QTRY_COMPARE(m_x->focusedWindow(), window);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
    QTRY_COMPARE(shownWindow(), XCB_WINDOW_NONE);
    m_server->clearRequests();

    QCOMPARE(summon(), window);
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("Over the cards")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(hasCard(QStringLiteral("Over the cards")), 10000);
    QCOMPARE(m_server->requests("POST", QStringLiteral("/api/lists/*/cards")).size(), 1);

    // Back on the cards page: Escape there closes the page, not the window.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTest::qWait(200);
    QCOMPARE(shownWindow(), window);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTest::qWait(200);
    QCOMPARE(shownWindow(), window);
    // On the quick-add with nothing open, Escape hides the window to the tray.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE(shownWindow(), XCB_WINDOW_NONE);
    QCOMPARE(m_program->state(), QProcess::Running);
}

// Shown but covered by another program's window, which has the keyboard:
// the hotkey brings the window forward for the next card instead of hiding it.
void TestCaptureEndToEnd::hotkeyBringsACoveredWindowForward()
{
    const xcb_window_t window = summon();
    // Another program's window over all of it, holding the keyboard.
    QWidget cover;
    cover.setWindowTitle(QStringLiteral("Another program"));
    cover.setGeometry(QRect(m_x->rootPosition(window) - QPoint(20, 20), QSize(600, 800)));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    cover.raise();
    cover.activateWindow();
    const auto coverId = xcb_window_t(cover.winId());
    QTRY_COMPARE(m_x->focusedWindow(), coverId);
    QTRY_VERIFY(m_x->isStackedAbove(coverId, window));
    // Qt takes a window's loss of the keyboard as final only 400 ms on (in
    // case it comes straight back); a user's next key comes later.
    QTest::qWait(1000);
    m_server->clearRequests();

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
    QTRY_COMPARE(m_x->focusedWindow(), window);
    QTRY_VERIFY(m_x->isStackedAbove(window, coverId));
    QVERIFY(m_x->isViewable(window));
    // The cursor stands in the title field.
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("Out from under")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(hasCard(QStringLiteral("Out from under")), 10000);
}

QTEST_MAIN(TestCaptureEndToEnd)
#include "tst_capture_e2e.moc"
