#include "desktop/portal_double.h"
#include "platform/single_instance.h"
#include "ui/screens/hotkey_row.h"
#include "ui/screens/main_screen.h"
#include "shell/shell_rig.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {

const QString appId = QStringLiteral("io.korvel.Notes");
const QString quickAddId = QStringLiteral("quick-add");

bool isUp(QWidget *window)
{
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
}

QLineEdit *titleInput()
{
    MainScreen *screen = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!screen)
            screen = window->findChild<MainScreen *>();
    }
    return screen ? screen->findChild<QLineEdit *>(QStringLiteral("titleInput")) : nullptr;
}

// The window is up and the cursor stands in the quick-add title.
// Sees a window asked to minimise (or hidden), whatever the compositor does
// with the request.
class MinimizeWatch : public QObject
{
public:
    explicit MinimizeWatch(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    bool asked = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange && m_window->isMinimized())
            asked = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

bool upForQuickAdd(QWidget *window)
{
    QLineEdit *title = titleInput();
    return isUp(window) && title && window->focusWidget() == title;
}

// A start of the real program; its exit code, or -1 when it did not end.
// Waited for with the event loop running: the program it hands over to may
// be this process.
int runProgram(const QStringList &arguments)
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KORVEL_NOTES_EXECUTABLE), arguments);
    if (!QTest::qWaitFor([&program] { return program.state() == QProcess::NotRunning; }, 20000)) {
        program.kill();
        program.waitForFinished();
        return -1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

} // namespace

// The program on a real Wayland compositor (weston's headless backend, Qt's
// wayland platform), where no client can grab a key: the global hotkey goes
// through the desktop's shortcut portal (a double on the test's private
// session bus, see portal_double.h) or, without one, the settings say so and
// offer the command. The program's start-up runs in this process, so that
// its window and focus can be looked at; second starts are the real program.
class TestKorvelNotesWayland : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PortalDouble> m_portal;
    std::unique_ptr<ShellRig> m_shell;

    // Starts signed in on a board, with the quick-add screen up.
    QWidget *startProgram(const QString &hotkey = QStringLiteral("Ctrl+Shift+P"))
    {
        m_shell = std::make_unique<ShellRig>();
        AppSettings settings = m_shell->signIn(F::boardWithInbox);
        m_shell->store(AppSettings({
            .serverUrl = settings.serverUrl(),
            .accessToken = settings.accessToken(),
            .selectedProjectId = settings.selectedProjectId(),
            .selectedBoardId = settings.selectedBoardId(),
            .preferences = {.autoUpdate = false, .hotkey = hotkey},
        }));
        m_shell->start();
        QWidget *window = m_shell->desktop.window();
        [&] {
            QVERIFY(window);
            QTRY_VERIFY_WITH_TIMEOUT(upForQuickAdd(window), 15000);
        }();
        return window;
    }

    std::optional<HotkeyStatus> status() { return m_shell->n().hotkeyStatus(); }

    // A portal of this test's own; the program's connection has seen it take
    // the name before the program talks to it.
    void startPortal()
    {
        QDBusServiceWatcher watcher(QStringLiteral("org.freedesktop.portal.Desktop"), QDBusConnection::sessionBus(),
                                    QDBusServiceWatcher::WatchForRegistration);
        QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
        m_portal = std::make_unique<PortalDouble>(QStringLiteral("portal"));
        QTRY_COMPARE(registered.count(), 1);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        ScreenTest::setUpProgram(QStringLiteral("tst_korvel_notes_wayland"));
        QVERIFY2(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
                     QStringLiteral("org.freedesktop.portal.Desktop")),
                 "a real portal runs on this bus: run under a private one");
    }

    void cleanup()
    {
        m_shell.reset();
        m_portal.reset();
    }

    void portalBindsTheStoredCombination()
    {
        startPortal();
        m_portal->assignedTrigger = QStringLiteral("Ctrl+Shift+P (desktop)");
        QWidget *window = startProgram(QStringLiteral("Alt+F5"));
        QTRY_COMPARE(m_portal->bindings.size(), 1);
        QCOMPARE(m_portal->bindings.first().preferredTrigger, QStringLiteral("ALT+F5"));
        QTRY_VERIFY(status() == HotkeyStatus::Active);

        // The settings row shows what the desktop assigned, and says so.
        HotkeyRow row(m_shell->n(), m_shell->rig.theme);
        QCOMPARE(row.hotkeyLabel()->text(), QStringLiteral("Ctrl+Shift+P (desktop)"));
        QVERIFY(!row.assignedNote()->isHidden());
        QVERIFY(row.fallback()->isHidden());
        QVERIFY(row.notActiveNote()->isHidden());

        // Activated does what the hotkey does: puts the window in use away
        // (hidden to the tray, or minimised where no tray host could bring
        // it back), and brings it back with the cursor in the title.
        // A Wayland compositor need not say that it minimised a window, so
        // the request itself is what is seen here.
        MinimizeWatch minimizing(window);
        m_portal->sendActivated(m_portal->boundSession(), quickAddId);
        QTRY_VERIFY(!window->isVisible() || minimizing.asked);
        titleInput()->clearFocus();
        m_portal->sendActivated(m_portal->boundSession(), quickAddId);
        QTRY_VERIFY(upForQuickAdd(window));

        // The user reassigns it in the desktop's own settings.
        m_portal->sendShortcutsChanged(m_portal->boundSession(), quickAddId, QStringLiteral("Logo+K"));
        QTRY_COMPARE(row.hotkeyLabel()->text(), QStringLiteral("Logo+K"));
    }

    void recordingANewCombinationRebinds()
    {
        startPortal();
        startProgram();
        QTRY_VERIFY(status() == HotkeyStatus::Active);
        const QString first = m_portal->boundSession();
        m_shell->n().setHotkey(QStringLiteral("Ctrl+Alt+9"));
        QTRY_COMPARE(m_portal->bindings.size(), 2);
        QCOMPARE(m_portal->bindings.last().preferredTrigger, QStringLiteral("CTRL+ALT+9"));
        QTRY_COMPARE(m_portal->closedSessions, QStringList{first});
        QTRY_COMPARE(m_shell->n().hotkeyTrigger(), QStringLiteral("CTRL+ALT+9"));
    }

    void withoutGlobalShortcutTheRowOffersTheCommand_data()
    {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<uint>("bindCode");
        QTest::newRow("no portal") << false << 0u;
        QTest::newRow("user refuses") << true << 1u;
    }

    void withoutGlobalShortcutTheRowOffersTheCommand()
    {
        QFETCH(bool, portal);
        QFETCH(uint, bindCode);

        if (portal) {
            startPortal();
            m_portal->bindCode = bindCode;
        }
        startProgram();
        QTRY_VERIFY(status() == HotkeyStatus::Unsupported || status() == HotkeyStatus::Refused);
        HotkeyRow row(m_shell->n(), m_shell->rig.theme);
        QVERIFY(!row.fallback()->isHidden());
        QCOMPARE(row.fallbackCommand()->text(), QStringLiteral("korvel-notes --quick-add"));
        QVERIFY(row.assignedNote()->isHidden());
        // Still what was stored, never a desktop's assignment.
        QCOMPARE(row.hotkeyLabel()->text(), QStringLiteral("Ctrl+Shift+P"));
    }

    void secondStartBringsUpQuickAdd_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("second start") << QStringList();
        QTest::newRow("--quick-add") << QStringList{QStringLiteral("--quick-add")};
    }

    // As main() does: this process is the running program; the real one,
    // started again, hands over to it.
    void secondStartBringsUpQuickAdd()
    {
        QFETCH(QStringList, arguments);

        SingleInstance instance(appId);
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QWidget *window = startProgram();
        const auto showForQuickAdd = [this] { m_shell->desktop.showForQuickAdd(); };
        connect(&instance, &SingleInstance::activationRequested, this, showForQuickAdd);
        connect(&instance, &SingleInstance::quickAddRequested, this, showForQuickAdd);

        window->hide();
        titleInput()->clearFocus();
        QCOMPARE(runProgram(arguments), 0);
        QTRY_VERIFY(upForQuickAdd(window));
    }

    // The real program on its own: it starts on the compositor and stays;
    // --quick-add goes to it and ends at once.
    void realProgramStartsAndTakesQuickAdd()
    {
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(QStringLiteral(KORVEL_NOTES_EXECUTABLE), QStringList());
        QVERIFY(first.waitForStarted());
        const QString socket = SingleInstance(appId).serverName();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 15000);
        QCOMPARE(runProgram({QStringLiteral("--quick-add")}), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }
};

QTEST_MAIN(TestKorvelNotesWayland)
#include "tst_korvel_notes_wayland.moc"
