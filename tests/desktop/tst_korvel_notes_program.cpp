#include "core/services/app_settings.h"
#include "core/services/storage_service.h"
#include "support/run_task.h"
#include "support/test_server.h"
#include "x11_test_client.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <csignal>
#include <functional>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString title = QStringLiteral("KORVEL Notes");

// The program built beside this test, or another copy of it, such as the one
// a package installed (KORVEL_NOTES_EXECUTABLE in the environment).
QString programPath()
{
    return qEnvironmentVariable("KORVEL_NOTES_EXECUTABLE", QStringLiteral(KORVEL_NOTES_EXECUTABLE));
}

// The program's settings entry, in the config folder this test shares with
// the programs it starts.
QSettings programSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("korvel-notes"),
                     QStringLiteral("settings"));
}

// Stores preferences as the program itself writes them; no sign-in.
void storePreferences(bool minimizeToTray, bool startMinimized)
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    const QString json = QStringLiteral(
                             R"({"serverUrl":null,"accessToken":null,"selectedProjectId":null,)"
                             R"("selectedBoardId":null,"selectedListId":null,"theme":"auto","locale":"auto",)"
                             R"("minimizeToTray":%1,"startMinimized":%2,"openAtLogin":false,"autoUpdate":false,)"
                             R"("hotkey":"Ctrl+Shift+P"})")
                             .arg(flag(minimizeToTray), flag(startMinimized));
    QSettings settings = programSettings();
    settings.setValue(QStringLiteral("korvel_settings"), json);
    settings.sync();
}

// True while HOME is not the user's own: a test that plants a sign-in under
// the program's real credential entry must never do so in a real session.
bool inIsolatedHome()
{
    const passwd *user = getpwuid(getuid());
    return user && QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath() != QDir::home().canonicalPath();
}

bool pressKeys(const QStringList &keys)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + keys);
}

} // namespace

// The real program, started as a user starts it, under an X server with or
// without a tray host (the same cases run in both; where they differ, the
// test says so). Pressed, clicked and closed from outside like a user.
class TestKorvelNotesProgram : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<X11TestClient> m_x;
    std::unique_ptr<QProcess> m_program;
    bool m_trayHost = false;

    std::unique_ptr<QProcess> start()
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(programPath(), QStringList());
        return process;
    }

    // The main window: a top-level, titled, managed window of the program.
    xcb_window_t findMainWindow()
    {
        for (xcb_window_t window : m_x->topLevelWindows(title)) {
            if (!m_x->isOverrideRedirect(window) && m_x->isViewable(window))
                return window;
        }
        return XCB_WINDOW_NONE;
    }

    xcb_window_t findMenu()
    {
        for (xcb_window_t window : m_x->topLevelWindows(title)) {
            if (m_x->isOverrideRedirect(window) && m_x->isViewable(window))
                return window;
        }
        return XCB_WINDOW_NONE;
    }

    xcb_window_t findTrayIcon()
    {
        for (xcb_window_t window : m_x->embeddedWindows(title)) {
            if (m_x->isViewable(window))
                return window;
        }
        return XCB_WINDOW_NONE;
    }

    bool isUpAndFocused(xcb_window_t window)
    {
        return m_x->isViewable(window) && m_x->focusedWindow() == window;
    }

    // Put away (by the hotkey or a close) where it can be found again: hidden
    // with a tray icon to come back through; without one, minimised to the
    // taskbar (with no window manager here to act on that request, the
    // window stays on the screen).
    bool isPutAway(xcb_window_t window)
    {
        return m_trayHost ? !m_x->isViewable(window) : m_x->iconifyRequested(window);
    }

    // Starts the program and waits for its window, shown and focused. With a
    // tray host also for its tray icon: the program takes its hotkey in the
    // same step as it puts up the icon, after the window's first frame, so a
    // hotkey pressed before the icon shows may reach nobody.
    xcb_window_t startProgram()
    {
        m_program = start();
        xcb_window_t window = XCB_WINDOW_NONE;
        [&] {
            QVERIFY(m_program->waitForStarted());
            QTRY_VERIFY((window = findMainWindow()) != XCB_WINDOW_NONE);
            QTRY_VERIFY(isUpAndFocused(window));
            if (m_trayHost)
                QTRY_VERIFY(findTrayIcon() != XCB_WINDOW_NONE);
        }();
        m_x->watchWindowManagerRequests();
        return window;
    }

    bool pressHotkey() { return xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}); }

    // The first press after the start. Without a tray icon to wait for, the
    // press can come before the program takes its hotkey; it then reaches
    // only the focused window as a plain key, which does nothing, and is made
    // again until the hotkey acts.
    bool pressHotkeyUntil(const std::function<bool()> &acted)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!pressHotkey())
                return false;
            if (QTest::qWaitFor(acted, 3000))
                return true;
        }
        return false;
    }


private slots:
    void initTestCase()
    {
        // The programs started here meet only each other, never one that
        // runs in the session that started the tests.
        QVERIFY(m_runtime.isValid());
        QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_trayHost = QSystemTrayIcon::isSystemTrayAvailable();
        qInfo("tray host: %s", m_trayHost ? "yes" : "no");
        qInfo("program: %s", qPrintable(programPath()));
    }

    void init() { m_x = std::make_unique<X11TestClient>(); }

    void cleanup()
    {
        if (m_program && m_program->state() != QProcess::NotRunning) {
            m_program->terminate();
            m_program->waitForFinished();
        }
        m_program.reset();
        m_x.reset();
        QSettings settings = programSettings();
        settings.clear();
        settings.sync();
    }

    void startsShownAndFocused()
    {
        const xcb_window_t window = startProgram();
        QVERIFY(window != XCB_WINDOW_NONE);
        if (m_trayHost)
            QTRY_VERIFY(findTrayIcon() != XCB_WINDOW_NONE);
    }

    void hotkeyHidesAndBringsBack()
    {
        const xcb_window_t window = startProgram();
        QVERIFY(pressHotkeyUntil([&] { return isPutAway(window); }));
        QVERIFY(pressHotkey());
        QTRY_VERIFY(isUpAndFocused(window));
    }

    // Covered by another program's window that has the keyboard, the window
    // comes forward on the hotkey rather than going away.
    void hotkeyBringsACoveredWindowForward()
    {
        const xcb_window_t window = startProgram();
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
        // Qt takes a window's loss of the keyboard as final only 400 ms on
        // (in case it comes straight back); a user's next key comes later.
        QTest::qWait(2000);

        QVERIFY(pressHotkeyUntil([&] { return m_x->focusedWindow() == window; }));
        QTRY_VERIFY(m_x->isStackedAbove(window, coverId));
        QVERIFY(isUpAndFocused(window));
        QVERIFY(!m_x->iconifyRequested(window));
    }

    // The keyboard's way out, wherever the focus is in the window: also the
    // one way out where no tray host offers a menu.
    void ctrlQQuitsWithZero()
    {
        startProgram();
        QVERIFY(pressKeys({QStringLiteral("ctrl+q")}));
        QVERIFY(m_program->waitForFinished(15000));
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
        QTRY_COMPARE(findMainWindow(), XCB_WINDOW_NONE);
    }

    void closeRequestKeepsTheProgramReachable()
    {
        const xcb_window_t window = startProgram();
        m_x->watchWindowManagerRequests();
        m_x->sendCloseRequest(window);
        if (m_trayHost) {
            // Hidden; the tray icon brings it back.
            QTRY_VERIFY(!m_x->isViewable(window));
        } else {
            // Minimised to the taskbar, never hidden (with no window manager
            // here to act on the request, it stays on the screen).
            QTRY_VERIFY(m_x->iconifyRequested(window));
            QVERIFY(m_x->isViewable(window));
        }
        QCOMPARE(m_program->state(), QProcess::Running);
        QVERIFY(pressHotkey());
        QTRY_VERIFY(isUpAndFocused(window));
    }

    // The first close that hides the window to the tray says so, once per
    // user: the store remembers it across starts.
    void firstCloseToTheTrayIsExplainedOnce()
    {
        const QString flag = QStringLiteral("shownNotices/trayNotice");
        QVERIFY(!programSettings().contains(flag));
        const xcb_window_t window = startProgram();
        m_x->sendCloseRequest(window);
        if (!m_trayHost) {
            // Minimised, not in a tray: nothing to explain.
            QTRY_VERIFY(m_x->iconifyRequested(window));
            QTest::qWait(500);
            QVERIFY(!programSettings().contains(flag));
            return;
        }
        QTRY_VERIFY(!m_x->isViewable(window));
        QTRY_VERIFY(programSettings().value(flag).toBool());
    }

    void trayClickTogglesTheWindow()
    {
        if (!m_trayHost)
            QSKIP("needs a tray host");
        const xcb_window_t window = startProgram();
        xcb_window_t icon = XCB_WINDOW_NONE;
        QTRY_VERIFY((icon = findTrayIcon()) != XCB_WINDOW_NONE);
        QVERIFY(m_x->click(icon, QPoint(3, 11), 1));
        QTRY_VERIFY(!m_x->isViewable(window));
        // Far from the first click: not a double click.
        QVERIFY(m_x->click(icon, QPoint(19, 11), 1));
        QTRY_VERIFY(isUpAndFocused(window));
    }

    void quitFromTheTrayMenuEndsWithZero()
    {
        if (!m_trayHost)
            QSKIP("needs a tray host");
        startProgram();
        xcb_window_t icon = XCB_WINDOW_NONE;
        QTRY_VERIFY((icon = findTrayIcon()) != XCB_WINDOW_NONE);
        QVERIFY(m_x->click(icon, QPoint(11, 11), 3));
        QTRY_VERIFY(findMenu() != XCB_WINDOW_NONE);
        // The last entry is Quit.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")}));
        QVERIFY(m_program->waitForFinished(10000));
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
        QTRY_VERIFY(findTrayIcon() == XCB_WINDOW_NONE);
    }

    void secondStartBringsTheFirstUp_data()
    {
        QTest::addColumn<bool>("hideFirst");
        QTest::newRow("first one hidden") << true;
        QTest::newRow("first one shown: stays") << false;
    }

    void secondStartBringsTheFirstUp()
    {
        QFETCH(bool, hideFirst);

        const xcb_window_t window = startProgram();
        if (hideFirst)
            QVERIFY(pressHotkeyUntil([&] { return isPutAway(window); }));
        std::unique_ptr<QProcess> second = start();
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QTRY_VERIFY(isUpAndFocused(window));
        // Still the one window, and the one tray icon.
        QCOMPARE(m_x->topLevelWindows(title).count(window), 1);
        QCOMPARE(m_program->state(), QProcess::Running);
        if (m_trayHost) {
            QList<xcb_window_t> icons = m_x->embeddedWindows(title);
            icons.removeIf([this](xcb_window_t icon) { return !m_x->isViewable(icon); });
            QCOMPARE(icons.size(), 1);
        }
    }

    // Whether there is a tray is read from the session, also later: a tray
    // host that starts after the program gets its icon, and from then on the
    // close button hides the window to it.
    void trayHostAppearingLaterGetsTheIcon()
    {
        if (m_trayHost)
            QSKIP("needs a session that has no tray host at first");
        const xcb_window_t window = startProgram();
        QCOMPARE(findTrayIcon(), XCB_WINDOW_NONE);
        m_x->sendCloseRequest(window);
        QTRY_VERIFY(m_x->iconifyRequested(window));
        QVERIFY(m_x->isViewable(window));
        QVERIFY(pressHotkey());
        QTRY_VERIFY(isUpAndFocused(window));
        QProcess trayer;
        trayer.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                                                QStringLiteral("--width"), QStringLiteral("200"), QStringLiteral("--height"),
                                                QStringLiteral("24")});
        QVERIFY(trayer.waitForStarted());
        const auto stopTrayer = qScopeGuard([&trayer] {
            trayer.terminate();
            trayer.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(findTrayIcon() != XCB_WINDOW_NONE, 15000);
        m_x->sendCloseRequest(window);
        QTRY_VERIFY(!m_x->isViewable(window));
        QCOMPARE(m_program->state(), QProcess::Running);
    }

    void storedStartMinimizedKeepsTheWindowAway()
    {
        // Without a tray host the window starts on the taskbar instead (the
        // service's own tests cover that).
        if (!m_trayHost)
            QSKIP("needs a tray host");
        storePreferences(true, true);
        m_program = start();
        QVERIFY(m_program->waitForStarted());
        // The tray icon comes last in the start-up: by then the window would
        // have been shown, and the hotkey is registered.
        QTRY_VERIFY(findTrayIcon() != XCB_WINDOW_NONE);
        QCOMPARE(findMainWindow(), XCB_WINDOW_NONE);
        QCOMPARE(m_program->state(), QProcess::Running);

        QVERIFY(pressHotkey());
        xcb_window_t window = XCB_WINDOW_NONE;
        QTRY_VERIFY((window = findMainWindow()) != XCB_WINDOW_NONE);
        QTRY_VERIFY(isUpAndFocused(window));
    }

    void closeWithoutMinimizeToTrayEndsWithZero()
    {
        storePreferences(false, false);
        const xcb_window_t window = startProgram();
        m_x->sendCloseRequest(window);
        QVERIFY(m_program->waitForFinished(10000));
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
    }

    // Closed the moment its window maps, while the start is still waiting
    // for the first frame and taking the tray and the hotkey: the program
    // ends with zero, leaving nothing suspended behind (a sanitizer build
    // fails the exit code on any leak or freed frame touched at exit).
    void closedAsItComesUpEndsCleanly()
    {
        storePreferences(false, false);
        for (int round = 0; round < 3; ++round) {
            m_program = start();
            QVERIFY(m_program->waitForStarted());
            xcb_window_t window = XCB_WINDOW_NONE;
            QTRY_VERIFY((window = findMainWindow()) != XCB_WINDOW_NONE);
            m_x->sendCloseRequest(window);
            QVERIFY(m_program->waitForFinished(30000));
            QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
            QCOMPARE(m_program->exitCode(), 0);
        }
    }

    void openAtLoginStartsThisProgram()
    {
        using F = TestSupport::TestServer::Fixture;
        if (!inIsolatedHome())
            QSKIP("run through tests/support/run-isolated.sh: it plants a sign-in under the program's credential entry");
        // Signed in with a board chosen, as after the first day of use.
        TestSupport::TestServer server;
        QVERIFY(server.start());
        StorageService storage;
        TestSupport::runTask(storage.saveSettings(AppSettings(AppSettingsChanges{
            .serverUrl = server.url().toString(),
            .accessToken = server.issueToken(F::userMe),
            .selectedProjectId = F::projectMain,
            .selectedBoardId = F::boardWithInbox,
            .preferences = {.autoUpdate = false},
        })));
        if (!storage.credentialStoreAvailable())
            QSKIP(qPrintable(QStringLiteral("no Secret Service to hold the token (run under scripts/test.sh): ")
                             + storage.credentialStoreError()));
        const auto forgetSignIn = qScopeGuard([&storage] { TestSupport::runTask(storage.clearAuth()); });
        const QString entry = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                  .filePath(QStringLiteral("autostart/io.korvel.Notes.desktop"));
        QVERIFY(!QFile::exists(entry));
        const auto removeEntry = qScopeGuard([&entry] { QFile::remove(entry); });

        startProgram();
        QTRY_VERIFY_WITH_TIMEOUT(
            !server.requests("GET", QStringLiteral("/api/lists/") + F::listInbox + QStringLiteral("/cards")).isEmpty(),
            15000);
        // From the title field back to the account button, its menu's first
        // entry (Settings), into the first tab and on to its first switch.
        QVERIFY(pressKeys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("space"),
                           QStringLiteral("Down"), QStringLiteral("Return")}));
        QVERIFY(pressKeys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                           QStringLiteral("space")}));

        QTRY_VERIFY(QFile::exists(entry));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        const QString installed = QFileInfo(programPath()).canonicalFilePath();
        QVERIFY2(lines.contains(QStringLiteral("Exec=\"") + installed + u'"'), qPrintable(lines.join(u'|')));
    }

    void startAfterACrashTakesOver()
    {
        const xcb_window_t first = startProgram();
        ::kill(static_cast<pid_t>(m_program->processId()), SIGKILL);
        QVERIFY(m_program->waitForFinished());
        QTRY_VERIFY(!m_x->isViewable(first));

        // The socket of the dead program is still there; nobody answers it.
        const xcb_window_t second = startProgram();
        QVERIFY(second != XCB_WINDOW_NONE);
        QCOMPARE(m_program->state(), QProcess::Running);
        QVERIFY(pressHotkeyUntil([&] { return isPutAway(second); }));
    }
};

QTEST_MAIN(TestKorvelNotesProgram)
#include "tst_korvel_notes_program.moc"
