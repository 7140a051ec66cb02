#include "desktop/x11_test_client.h"
#include "core/services/capture_outbox.h"
#include "core/services/draft_store.h"
#include "core/services/storage_service.h"
#include "support/run_task.h"
#include "support/test_server.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

using TestSupport::runTask;
using F = TestSupport::TestServer::Fixture;

namespace {

const QString title = QStringLiteral("KORVEL Notes");

// Watches one strip of the program's window from the moment it is mapped,
// as the screen shows it: was it ever painted in the light theme's or in the
// dark theme's window colour? The strip is wider than any run of one colour
// in the X server's own background pattern, so that pattern never counts.
class LookWatch : public QObject
{
public:
    LookWatch(X11TestClient &x, QPoint inWindow)
        : m_x(x)
        , m_inWindow(inWindow)
    {
        m_connection = xcb_connect(nullptr, nullptr);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, &LookWatch::sample);
        m_timer.start();
    }
    ~LookWatch() override { xcb_disconnect(m_connection); }

    bool sawLight = false;
    bool sawDark = false;

private:
    static constexpr int stripWidth = 8;

    void sample()
    {
        if (m_window == XCB_WINDOW_NONE) {
            for (xcb_window_t window : m_x.topLevelWindows(title)) {
                if (!m_x.isOverrideRedirect(window) && m_x.isViewable(window))
                    m_window = window;
            }
            if (m_window == XCB_WINDOW_NONE)
                return;
        }
        const QPoint at = m_x.rootPosition(m_window) + m_inWindow;
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(at.x()), qint16(at.y()),
                          stripWidth, 1, ~0u),
            nullptr);
        if (!image)
            return;
        const std::optional<QRgb> colour = uniformColour(image);
        std::free(image);
        if (colour == light)
            sawLight = true;
        else if (colour == dark)
            sawDark = true;
    }

    // The strip's colour when every pixel of it has the same one (32-bit pixels, 24-bit depth).
    static std::optional<QRgb> uniformColour(xcb_get_image_reply_t *image)
    {
        if (xcb_get_image_data_length(image) < stripWidth * 4)
            return std::nullopt;
        const uint8_t *data = xcb_get_image_data(image);
        quint32 first = 0;
        std::memcpy(&first, data, 4);
        for (int i = 1; i < stripWidth; ++i) {
            quint32 pixel = 0;
            std::memcpy(&pixel, data + 4 * i, 4);
            if (pixel != first)
                return std::nullopt;
        }
        return QColor(QRgb(first & 0xffffff)).rgb();
    }

    const QRgb light = AppTheme::light().palette().color(QPalette::Window).rgb();
    const QRgb dark = AppTheme::dark().palette().color(QPalette::Window).rgb();

    X11TestClient &m_x;
    QPoint m_inWindow;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    QTimer m_timer;
};

} // namespace

// The real program under an X server, started with the test's private
// folders, driven only with the keyboard, against the test server.
class TestKorvelNotesShell : public QObject
{
    Q_OBJECT

private:
    TestSupport::TestServer m_server;
    std::unique_ptr<X11TestClient> m_x;
    std::unique_ptr<QProcess> m_program;

    xcb_window_t findMainWindow()
    {
        for (xcb_window_t window : m_x->topLevelWindows(title)) {
            if (!m_x->isOverrideRedirect(window) && m_x->isViewable(window))
                return window;
        }
        return XCB_WINDOW_NONE;
    }

    // Starts the program and waits for its window, shown and focused.
    xcb_window_t startProgram()
    {
        m_program = std::make_unique<QProcess>();
        m_program->setProcessChannelMode(QProcess::ForwardedChannels);
        m_program->start(QStringLiteral(KORVEL_NOTES_EXECUTABLE), QStringList());
        xcb_window_t window = XCB_WINDOW_NONE;
        [&] {
            QVERIFY(m_program->waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT((window = findMainWindow()) != XCB_WINDOW_NONE, 15000);
            QTRY_VERIFY(m_x->focusedWindow() == window);
        }();
        return window;
    }

    // Ends the program and waits until its window is gone from the screen,
    // so that the next start cannot be mistaken for it.
    void stopProgram()
    {
        if (m_program && m_program->state() != QProcess::NotRunning) {
            m_program->terminate();
            m_program->waitForFinished();
        }
        m_program.reset();
        QTRY_VERIFY(findMainWindow() == XCB_WINDOW_NONE);
    }

    static bool type(const QString &text)
    {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    }
    static bool key(const QString &name) { return xdotool({QStringLiteral("key"), name}); }

    // Captures the program still holds in its outbox (the same file, as the
    // program runs with this test's folders and name).
    static int waitingCaptures()
    {
        CaptureOutbox outbox(CaptureOutbox::defaultFilePath());
        outbox.load();
        return outbox.count();
    }

    static QByteArray draftFileText()
    {
        QFile file(DraftStore::defaultFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Stores a sign-in with the fixture's board chosen, as the program keeps it.
    bool storeSignIn()
    {
        StorageService storage;
        runTask(storage.saveSettings(AppSettings({
            .serverUrl = m_server.url().toString(),
            .accessToken = m_server.issueToken(),
            .selectedProjectId = F::projectMain,
            .selectedBoardId = F::boardWithInbox,
            .preferences = {.autoUpdate = false},
        })));
        return storage.credentialStoreAvailable();
    }

    // Starts the program and waits until its quick-add screen is ready: the
    // inbox's cards come last.
    void startOnTheBoard()
    {
        m_server.clearRequests();
        startProgram();
        QTRY_VERIFY_WITH_TIMEOUT(
            !m_server.requests("GET", QStringLiteral("/api/lists/%1/cards").arg(F::listInbox)).isEmpty(), 15000);
    }

    QStringList createdCardNames(const QString &listId) const
    {
        QStringList names;
        for (const TestSupport::RecordedRequest &request :
             m_server.requests("POST", QStringLiteral("/api/lists/%1/cards").arg(listId)))
            names.append(request.json()[QStringLiteral("name")].toString());
        return names;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCoreApplication::setApplicationName(title);
        QVERIFY(m_server.start());
    }
    void init()
    {
        m_x = std::make_unique<X11TestClient>();
        m_server.clearRequests();
    }
    void cleanup()
    {
        stopProgram();
        m_x.reset();
    }

    void freshStartShowsLoginScreen();
    void restartLandsOnStoredBoardInStoredTheme();
    void draftOutlivesTheProgram_data();
    void draftOutlivesTheProgram();
};

// With nothing stored the cursor stands in the login screen's address field:
// typing an address and Enter asks that server about itself.
void TestKorvelNotesShell::freshStartShowsLoginScreen()
{
    startProgram();
    QVERIFY(key(QStringLiteral("ctrl+a")));
    QVERIFY(type(m_server.url().toString()));
    QVERIFY(key(QStringLiteral("Return")));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.requests("GET", QStringLiteral("/api/bootstrap")).size(), 1, 10000);
}

// A stored sign-in with a chosen board: every start lands on that board's
// quick-add screen with the cursor in the title field, in the stored dark
// theme from the first frame on.
void TestKorvelNotesShell::restartLandsOnStoredBoardInStoredTheme()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("needs a D-Bus session with a Secret Service (run inside dbus-run-session with gnome-keyring)");
    // The program's own entries, in this test's private folders.
    StorageService storage;
    const AppSettings signedIn({
        .serverUrl = m_server.url().toString(),
        .accessToken = m_server.issueToken(),
        .selectedProjectId = F::projectMain,
        .selectedBoardId = F::boardWithInbox,
        .preferences = {.theme = QStringLiteral("dark"), .locale = QStringLiteral("de"), .autoUpdate = false},
    });
    runTask(storage.saveSettings(signedIn));
    if (!storage.credentialStoreAvailable())
        QSKIP("needs a Secret Service (run inside dbus-run-session with gnome-keyring)");

    const QString inboxCards = QStringLiteral("/api/lists/%1/cards").arg(F::listInbox);
    for (int start = 1; start <= 2; ++start) {
        m_server.clearRequests();
        // Left edge, low down: window background on every screen.
        LookWatch look(*m_x, QPoint(4, 480));
        startProgram();
        // The inbox's cards come last: the quick-add screen is shown and ready.
        QTRY_VERIFY_WITH_TIMEOUT(!m_server.requests("GET", inboxCards).isEmpty(), 15000);
        QVERIFY(look.sawDark);
        QVERIFY2(!look.sawLight, "a frame in the light theme");

        const QString card = QStringLiteral("Card from start %1").arg(start);
        QVERIFY(type(card));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(createdCardNames(F::listInbox), QStringList{card}, 10000);
        // The server's answer is in: the program lets go of the capture
        // (a capture still held is looked for on the server at the next start).
        QTRY_COMPARE_WITH_TIMEOUT(waitingCaptures(), 0, 10000);
        stopProgram();
    }
}

void TestKorvelNotesShell::draftOutlivesTheProgram_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("kill -9") << int(SIGKILL);
}

// Typed and not sent when the program is ended from outside: the next start
// shows it, and Enter makes exactly one card of it.
void TestKorvelNotesShell::draftOutlivesTheProgram()
{
    QFETCH(int, signal);
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !storeSignIn())
        QSKIP("needs a Secret Service (run inside dbus-run-session with gnome-keyring)");
    const QString title = QStringLiteral("Draft before signal %1").arg(signal);

    startOnTheBoard();
    QVERIFY(type(title));
    // Written while the program runs, a moment after the typing: a kill
    // can take no more than that moment. (A quit writes at once as well;
    // here it must only not spoil what was written.)
    QTRY_VERIFY_WITH_TIMEOUT(draftFileText().contains(title.toUtf8()), 10000);
    ::kill(pid_t(m_program->processId()), signal);
    QVERIFY(m_program->waitForFinished(30000));
    if (signal == SIGTERM) {
        // Ended as through its own Quit, not by the signal.
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
    }
    stopProgram();
    QVERIFY(draftFileText().contains(title.toUtf8()));
    QVERIFY(createdCardNames(F::listInbox).isEmpty());

    startOnTheBoard();
    QVERIFY(key(QStringLiteral("Return")));
    QTRY_COMPARE_WITH_TIMEOUT(createdCardNames(F::listInbox), QStringList{title}, 10000);
    // Taken as a card: no later start offers it again.
    QTRY_VERIFY_WITH_TIMEOUT(!draftFileText().contains(title.toUtf8()), 10000);
    QVERIFY(key(QStringLiteral("Return")));
    stopProgram();
    QCOMPARE(createdCardNames(F::listInbox), QStringList{title});
}

QTEST_MAIN(TestKorvelNotesShell)
#include "tst_korvel_notes_shell.moc"
