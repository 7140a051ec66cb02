#include "native_desktop.h"
#include "x11_test_client.h"

#include <QProcess>
#include <QSystemTrayIcon>
#include <QtTest>

// The desktop service under an X server without a tray host (as on plain
// GNOME, or after the tray host went away): the window must never be hidden
// where nothing could bring it back.
class TestDesktopNoTray : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NativeDesktop> m_desktop;
    std::unique_ptr<X11TestClient> m_x;

    bool isMinimizedButNotHidden() const
    {
        const QWidget *window = m_desktop->window();
        return window->isVisible() && window->isMinimized();
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    }

    void init()
    {
        m_x = std::make_unique<X11TestClient>();
        m_desktop = std::make_unique<NativeDesktop>();
    }

    void cleanup()
    {
        m_desktop.reset();
        m_x.reset();
    }

    void startMinimizedStartsOnTheTaskbar()
    {
        m_desktop->initialize(true, true);
        QTRY_VERIFY(isMinimizedButNotHidden());
        // With no window manager here the X server maps the minimised window
        // itself; the state Qt reads back from that must be in before the key.
        QTRY_VERIFY(m_desktop->window()->windowHandle()->isExposed());
        QCOMPARE(m_desktop->service->hotkeyStatus(), HotkeyStatus::Active);

        // The hotkey brings a minimised window up rather than hiding it.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        QCOMPARE(m_desktop->quickAdds, 1);
    }

    void closeRequestMinimizes()
    {
        m_desktop->initialize(true, false);
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        m_x->sendCloseRequest(m_desktop->window()->winId());
        QTRY_VERIFY(isMinimizedButNotHidden());
        QCOMPARE(m_desktop->quits, 0);

        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_VERIFY(m_desktop->isUpAndFocused());
        QCOMPARE(m_desktop->quickAdds, 1);
    }

    void trayHostComingAndGoing()
    {
        m_desktop->initialize(true, false);
        QTRY_VERIFY(m_desktop->isUpAndFocused());

        QProcess trayer;
        trayer.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"),
                                                QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                                                QStringLiteral("--width"), QStringLiteral("200"),
                                                QStringLiteral("--height"), QStringLiteral("24")});
        QVERIFY(trayer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);

        // With a tray icon to come back through, a close request hides.
        m_x->sendCloseRequest(m_desktop->window()->winId());
        QTRY_VERIFY(!m_desktop->window()->isVisible());

        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_VERIFY(m_desktop->isUpAndFocused());

        // The tray host goes away: closing minimises again.
        trayer.terminate();
        QVERIFY(trayer.waitForFinished());
        QTRY_VERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        m_x->sendCloseRequest(m_desktop->window()->winId());
        QTRY_VERIFY(isMinimizedButNotHidden());
    }
};

QTEST_MAIN(TestDesktopNoTray)
#include "tst_desktop_no_tray.moc"
