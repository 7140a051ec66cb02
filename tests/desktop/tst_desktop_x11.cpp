/*
 * Drives NativeDesktop end to end on a real X11 server with a tray host. Each test gets a fresh
 * desktop and X11TestClient from init, calls initialize, and then acts through the X server:
 * xdotool key presses and pointer moves, clicks on the embedded tray icon, and close requests. It
 * then checks the window, the tray icon, the key grab and the desktop's counters quickAdds,
 * showWindowCalls and quits. Tests that end the program run the event loop with runEventLoop and
 * expect it to return 0. Tray menu entries are picked by their English text, which the translator
 * installed in initTestCase supplies.
 */
#include "native_desktop.h"
#include "x11_test_client.h"

#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <X11/keysym.h>

namespace {

// The application name set in initTestCase; the tray host's embedded windows and the top-level
// windows are looked up by it.
const QString title = QStringLiteral("KORVEL Notes");
// Modifier mask of the default hotkey Ctrl+Shift+P, used to grab XK_p from the test client and so
// see who holds the combination.
constexpr std::uint16_t controlShift = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;

// Runs the event loop the way main does, until something ends it; its code,
// or -1 when nothing did within the time.
int runEventLoop()
{
    // The timer is local, so it is destroyed when exec returns and cannot end a later test's loop;
    // after 20000 ms it exits with -1, which no test accepts, so a quit that never comes fails a
    // comparison instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    watchdog.start(20000);
    return QCoreApplication::exec();
}

} // namespace

// The desktop service on the real X11 platform with trayer as tray host:
// window, tray icon and hotkey driven with xdotool as a user would.
class TestDesktopX11 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NativeDesktop> m_desktop;
    std::unique_ptr<X11TestClient> m_x;
    QPoint m_menuClickPoint;

    // This service's icon inside the tray host, once it is embedded there.
    xcb_window_t trayIcon()
    {
        // qWaitFor's default five-second wait covers the time the tray host takes to embed the
        // icon; on timeout this stays XCB_WINDOW_NONE, which callers test for.
        xcb_window_t icon = XCB_WINDOW_NONE;
        (void)QTest::qWaitFor([&] { return (icon = embeddedTrayIcon()) != XCB_WINDOW_NONE; });
        return icon;
    }

    xcb_window_t embeddedTrayIcon()
    {
        // Qt's own widget for the icon; icons of earlier tests may linger in
        // the tray for a moment, so the title alone does not tell.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // QSystemTrayIconSys is the class of the widget Qt makes for a tray icon on xcb; its
            // window must also be among those the host embedded under this title and be mapped, so
            // an icon the host still lists from an earlier test does not count.
            if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0
                && widget->isVisible()) {
                const auto window = static_cast<xcb_window_t>(widget->winId());
                if (m_x->embeddedWindows(title).contains(window) && m_x->isViewable(window))
                    return window;
            }
        }
        return XCB_WINDOW_NONE;
    }

    // Returns the first mapped window of the list, or XCB_WINDOW_NONE; the quit tests use it to
    // check that no icon under the title is still shown in the tray.
    xcb_window_t firstViewable(const QList<xcb_window_t> &windows)
    {
        for (xcb_window_t window : windows) {
            if (m_x->isViewable(window))
                return window;
        }
        return XCB_WINDOW_NONE;
    }

    QMenu *openTrayMenu()
    {
        // Never where the last click was: two quick clicks there make a double click.
        m_menuClickPoint = m_menuClickPoint == QPoint(5, 11) ? QPoint(17, 11) : QPoint(5, 11);
        // Button 3 is the right button, which opens the context menu; the menu then shows up as
        // the application's active popup widget, awaited below for up to five seconds.
        if (!m_x->click(trayIcon(), m_menuClickPoint, 3))
            return nullptr;
        QMenu *menu = nullptr;
        (void)QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
        return menu;
    }

    bool chooseFromMenu(QMenu *menu, const QString &label)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == label) {
                // actionGeometry is in the menu's own coordinates, so it is mapped to the screen
                // before xdotool moves the pointer to the entry's centre and clicks button 1;
                // false when no entry has exactly this text or xdotool fails.
                const QPoint centre = menu->mapToGlobal(menu->actionGeometry(action).center());
                return xdotool({QStringLiteral("mousemove"), QString::number(centre.x()),
                                QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")});
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        // As the program does; the tray icon's window takes this name.
        QCoreApplication::setApplicationName(title);
        // Static so the translator outlives initTestCase, since installTranslator keeps only a
        // pointer; the English catalogue gives the menu texts the tests look for, such as Show
        // Window and Quit.
        static QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/korvel_notes_en.qm")));
        QCoreApplication::installTranslator(&english);
        // Everything here drives X11 directly, so another Qt platform fails the run at once; the
        // tray host may come up after the test starts, hence the retried check.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    }

    void init()
    {
        // A fresh test client and desktop for each test; cleanup destroys the desktop before the
        // client.
        m_x = std::make_unique<X11TestClient>();
        m_desktop = std::make_unique<NativeDesktop>();
    }

    void cleanup()
    {
        m_desktop.reset();
        m_x.reset();
    }

    void startsShownAndFocused()
    {
        // In these tests the first argument turns minimize to tray on and the second starts
        // minimized: here the window starts shown, with the tray.
        m_desktop->initialize(true, false);
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        QWidget *window = m_desktop->window();
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->size(), QSize(450, 650));
        QCOMPARE(window->minimumSize(), QSize(400, 500));
        // The window opens centred on its screen's available area.
        QCOMPARE(window->frameGeometry().center(), window->screen()->availableGeometry().center());
        QCOMPARE(m_x->focusedWindow(), xcb_window_t(window->winId()));
        // quickAdds stays 0: starting up shown is not a quick add, while the hotkey or tray click
        // that brings the window up later counts one each.
        QCOMPARE(m_desktop->service->hotkeyStatus(), HotkeyStatus::Active);
        QVERIFY(trayIcon() != XCB_WINDOW_NONE);
        QCOMPARE(m_desktop->quickAdds, 0);
    }

    void startMinimizedShowsOnlyTheTrayIcon()
    {
        m_desktop->initialize(true, true);
        QVERIFY(trayIcon() != XCB_WINDOW_NONE);
        QVERIFY(!m_desktop->window()->isVisible());
        // A window that was never shown may have no top-level X window under the title at all, so
        // either an empty list or an unmapped window passes.
        QVERIFY(m_x->topLevelWindows(title).isEmpty() || !m_x->isViewable(m_x->topLevelWindows(title).first()));
    }

    void hotkeyTogglesTheWindow()
    {
        m_desktop->initialize(true, true);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        QCOMPARE(m_desktop->quickAdds, 1);
        QCOMPARE(m_x->focusedWindow(), xcb_window_t(m_desktop->window()->winId()));

        // The window has the focus now; the key still reaches the service.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        // Hiding does not count another quick add; only bringing the window up does.
        QTRY_VERIFY(!m_desktop->window()->isVisible());
        QVERIFY(!m_x->isViewable(m_desktop->window()->winId()));
        QCOMPARE(m_desktop->quickAdds, 1);
    }

    void hotkeyPressNeverReachesTheWidgets()
    {
        // A combination that would type a letter into a focused field.
        auto *field = new QLineEdit(m_desktop->window());
        (new QVBoxLayout(m_desktop->window()))->addWidget(field);
        // The third argument replaces the default hotkey with Shift+K.
        m_desktop->initialize(true, false, QStringLiteral("Shift+K"));
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        // Shift+K reaching the focused field would add a K; after hiding and showing with two
        // presses, typing ok must leave exactly ok, so neither press got to the line edit.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+k")}));
        QTRY_VERIFY(!m_desktop->window()->isVisible());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+k")}));
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("ok")}));
        QTRY_COMPARE(field->text(), QStringLiteral("ok"));
    }

    void trayClickTogglesTheWindow()
    {
        m_desktop->initialize(true, true);
        const xcb_window_t icon = trayIcon();
        // The two clicks are at different points, 3 and 19 pixels across, so they do not merge
        // into a double click.
        QVERIFY(m_x->click(icon, QPoint(3, 11), 1));
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        QCOMPARE(m_desktop->quickAdds, 1);

        QVERIFY(m_x->click(icon, QPoint(19, 11), 1));
        QTRY_VERIFY(!m_desktop->window()->isVisible());
        QCOMPARE(m_desktop->quickAdds, 1);
    }

    void trayMenuHasItsFourEntries()
    {
        m_desktop->initialize(true, true);
        QMenu *menu = openTrayMenu();
        QVERIFY(menu);
        QStringList entries;
        for (const QAction *action : menu->actions())
            entries.append(action->isSeparator() ? QStringLiteral("--") : action->text());
        QCOMPARE(entries, (QStringList{QStringLiteral("Show Window"), QStringLiteral("Quick Add"),
                                       QStringLiteral("--"), QStringLiteral("Quit")}));
        // Opening the menu does not bring the window up.
        QVERIFY(!m_desktop->window()->isVisible());
        // Escape closes the menu; the reopened menu below must be the same QMenu object.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(!menu->isVisible());
        // And it opens again.
        QCOMPARE(openTrayMenu(), menu);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(!menu->isVisible());
    }

    void quickAddKeepsAVisibleWindowShown()
    {
        m_desktop->initialize(true, false);
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        QMenu *menu = openTrayMenu();
        QVERIFY(menu);
        QVERIFY(chooseFromMenu(menu, QStringLiteral("Quick Add")));
        // Chosen from the menu, Quick Add counts once and leaves an already shown window up and
        // focused, where a hotkey press would hide it.
        QTRY_COMPARE(m_desktop->quickAdds, 1);
        QTRY_VERIFY(m_desktop->isUpAndFocused());
    }

    void showWindowBringsAHiddenWindowUp()
    {
        m_desktop->initialize(true, true);
        QMenu *menu = openTrayMenu();
        QVERIFY(menu);
        QVERIFY(chooseFromMenu(menu, QStringLiteral("Show Window")));
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        // Show Window counts in showWindowCalls and not as a quick add.
        QCOMPARE(m_desktop->showWindowCalls, 1);
        QCOMPARE(m_desktop->quickAdds, 0);
    }

    void closeRequestHidesWithMinimizeToTray()
    {
        m_desktop->initialize(true, false);
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        // With minimize to tray on, a close request sent through the X server only hides the
        // window and leaves the icon.
        m_x->sendCloseRequest(m_desktop->window()->winId());
        QTRY_VERIFY(!m_desktop->window()->isVisible());
        QCOMPARE(m_desktop->quits, 0);
        QVERIFY(trayIcon() != XCB_WINDOW_NONE);

        // Changed at run time: the next close ends the program.
        TestSupport::runTask(m_desktop->service->setMinimizeToTray(false));
        // The hotkey brings the hidden window back so there is something to close.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        const xcb_window_t window = m_desktop->window()->winId();
        // Posted so the close arrives once runEventLoop's loop is running, since an exit asked for
        // before exec would be lost; window is captured by reference and is still in scope when
        // the lambda runs inside that loop.
        QTimer::singleShot(0, [&] { m_x->sendCloseRequest(window); });
        // 0 means the program's quit ended the loop before the watchdog's -1.
        QCOMPARE(runEventLoop(), 0);
        QCOMPARE(m_desktop->quits, 1);
    }

    void closeRequestEndsTheProgramWithMinimizeToTrayOff()
    {
        m_desktop->initialize(false, false);
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        const xcb_window_t window = m_desktop->window()->winId();
        QTimer::singleShot(0, [&] { m_x->sendCloseRequest(window); });
        QCOMPARE(runEventLoop(), 0);
        QCOMPARE(m_desktop->quits, 1);

        // Everything was let go: the tray icon and the key grab.
        QTRY_VERIFY(firstViewable(m_x->embeddedWindows(title)) == XCB_WINDOW_NONE);
        QVERIFY(m_x->grabKey(XK_p, controlShift));
    }

    void quitFromTheTrayMenuEndsTheProgram()
    {
        m_desktop->initialize(true, true);
        QMenu *menu = openTrayMenu();
        QVERIFY(menu);
        // Quit works from a hidden start too: the loop ends with 0 and the tray icon goes away.
        QVERIFY(chooseFromMenu(menu, QStringLiteral("Quit")));
        QCOMPARE(runEventLoop(), 0);
        QCOMPARE(m_desktop->quits, 1);
        QTRY_VERIFY(firstViewable(m_x->embeddedWindows(title)) == XCB_WINDOW_NONE);
    }

    void hotkeyHeldByAnotherProgramIsReported()
    {
        // The test client takes Ctrl+Shift+P first, so the desktop's grab of the default hotkey
        // fails and the status is Refused right after initialize.
        QVERIFY(m_x->grabKey(XK_p, controlShift));
        m_desktop->initialize(true, false);
        QCOMPARE(m_desktop->service->hotkeyStatus(), HotkeyStatus::Refused);
        // The program goes on, and another combination can be had.
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        // Registering a free combination gives Active, and pressing it hides the window that was
        // up, so the new grab takes over from the refused one.
        QCOMPARE(TestSupport::runTask(m_desktop->service->registerHotkey(QStringLiteral("Ctrl+Shift+O"))),
                 HotkeyStatus::Active);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+o")}));
        QTRY_VERIFY(!m_desktop->window()->isVisible());
    }
};

QTEST_MAIN(TestDesktopX11)
#include "tst_desktop_x11.moc"
