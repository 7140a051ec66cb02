/*
 * Tests the X11 GlobalHotkey backend from createGlobalHotkey with real key grabs on an X server,
 * pressing keys with xdotool and holding grabs from a second client, m_other, to see who owns a
 * combination. init registers Ctrl+Shift+F11 as a sentinel before each test, and
 * waitForEarlierKeys presses it to show that earlier key events were handled before a test claims
 * something did not fire. The grab checks cover four lock variants of a combination: plain, with
 * CapsLock, with NumLock and with both.
 */
#include "platform/global_hotkey.h"
#include "x11_test_client.h"

#include <QApplication>
#include <QtTest>

#include <X11/keysym.h>

namespace {

// Modifier mask of Ctrl+Shift, used for m_other's grabs of XK_p and XK_F11.
constexpr std::uint16_t controlShift = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
// NumLock's bit in the X server's default keyboard map.
constexpr std::uint16_t numLock = XCB_MOD_MASK_2;

Hotkey::Combination combination(const char *text)
{
    // An unparseable text ends the whole run through qFatal, so a typo in a data row cannot pass
    // as a refused hotkey.
    auto parsed = Hotkey::parseHotKey(text);
    if (!parsed)
        qFatal("not a hotkey: %s", text);
    return *parsed;
}

} // namespace

// Real key grabs on a real X server, pressed with xdotool as a user would.
class TestGlobalHotkeyX11 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GlobalHotkey> m_hotkey;
    std::unique_ptr<X11TestClient> m_other;
    int m_sentinelPresses = 0;

    // A second hotkey pressed after the keys under test: once it has fired,
    // every earlier key event has been handled too.
    void waitForEarlierKeys()
    {
        // The X server hands one client its key events in order, so once the sentinel's handler
        // has run, every press sent before it was handled too.
        const int before = m_sentinelPresses;
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+F11")}));
        QTRY_COMPARE(m_sentinelPresses, before + 1);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void init()
    {
        m_hotkey = createGlobalHotkey();
        m_other = std::make_unique<X11TestClient>();
        m_sentinelPresses = 0;
        // The sentinel must be Active or waitForEarlierKeys would time out;
        // destroyingTheBackendReleasesItsGrabs checks that its F11 grab goes with the rest.
        QCOMPARE(m_hotkey->registerHotkey(combination("Ctrl+Shift+F11"), [this] { ++m_sentinelPresses; }),
                 HotkeyStatus::Active);
    }

    void cleanup()
    {
        m_hotkey.reset();
        m_other.reset();
    }

    void pressRunsTheHandler_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");

        // First column the hotkey text, second the xdotool keys; xdotool calls the Windows key
        // super, and the order of modifiers in the text does not matter.
        QTest::newRow("default") << "Ctrl+Shift+P" << "ctrl+shift+p";
        QTest::newRow("function key") << "Alt+F5" << "alt+F5";
        QTest::newRow("Windows key and digit") << "Ctrl+Win+7" << "ctrl+super+7";
        QTest::newRow("modifiers in another order") << "Shift+Ctrl+Z" << "ctrl+shift+z";
        QTest::newRow("bare key") << "F9" << "F9";
    }

    void pressRunsTheHandler()
    {
        QFETCH(QString, text);
        QFETCH(QString, keys);

        int presses = 0;
        QCOMPARE(m_hotkey->registerHotkey(combination(text.toUtf8().constData()), [&] { ++presses; }),
                 HotkeyStatus::Active);
        QVERIFY(xdotool({QStringLiteral("key"), keys}));
        QTRY_COMPARE(presses, 1);
        // A second press fires again, so one press does not use up the grab.
        QVERIFY(xdotool({QStringLiteral("key"), keys}));
        QTRY_COMPARE(presses, 2);
    }

    void lockKeysDoNotMatter_data()
    {
        QTest::addColumn<QStringList>("locks");
        QTest::newRow("CapsLock") << QStringList{QStringLiteral("Caps_Lock")};
        QTest::newRow("NumLock") << QStringList{QStringLiteral("Num_Lock")};
        QTest::newRow("both") << QStringList{QStringLiteral("Caps_Lock"), QStringLiteral("Num_Lock")};
    }

    void lockKeysDoNotMatter()
    {
        QFETCH(QStringList, locks);

        int presses = 0;
        QCOMPARE(m_hotkey->registerHotkey(combination("Ctrl+Shift+P"), [&] { ++presses; }),
                 HotkeyStatus::Active);
        // Each press toggles a lock on; the second loop toggles it off again, so later tests start
        // with the locks off.
        for (const QString &lock : locks)
            QVERIFY(xdotool({QStringLiteral("key"), lock}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_COMPARE(presses, 1);
        for (const QString &lock : locks)
            QVERIFY(xdotool({QStringLiteral("key"), lock}));
    }

    void otherCombinationsDoNotFire()
    {
        int presses = 0;
        QCOMPARE(m_hotkey->registerHotkey(combination("Ctrl+Shift+P"), [&] { ++presses; }),
                 HotkeyStatus::Active);
        // A missing modifier, an extra Alt and another letter all leave the handler alone; the
        // sentinel then shows all five presses were handled.
        for (const char *keys : {"p", "ctrl+p", "shift+p", "ctrl+shift+alt+p", "ctrl+shift+o"})
            QVERIFY(xdotool({QStringLiteral("key"), QString::fromLatin1(keys)}));
        waitForEarlierKeys();
        QCOMPARE(presses, 0);
    }

    void heldKeyFiresOnce()
    {
        int presses = 0;
        QCOMPARE(m_hotkey->registerHotkey(combination("Ctrl+Shift+P"), [&] { ++presses; }),
                 HotkeyStatus::Active);
        // Held past the server's auto-repeat delay (660 ms), which sends the
        // press again and again while the key is down.
        QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+shift+p"), QStringLiteral("sleep"),
                         QStringLiteral("1.2"), QStringLiteral("keyup"), QStringLiteral("p"),
                         QStringLiteral("keyup"), QStringLiteral("ctrl+shift")}));
        // Auto-repeat sends more presses of p while it is held for 1.2 s; the handler still runs
        // once.
        waitForEarlierKeys();
        QCOMPARE(presses, 1);
        // The release ends the press: the next one fires again.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_COMPARE(presses, 2);
    }

    void combinationHeldByAnotherClientIsRefused_data()
    {
        // A lock bit added to controlShift: 0 for the plain combination, numLock for one lock
        // variant only.
        QTest::addColumn<std::uint16_t>("heldVariant");
        QTest::newRow("the plain combination") << std::uint16_t(0);
        // Only one of the lock variants held: the others were granted and
        // must be given back.
        QTest::newRow("only with NumLock") << numLock;
    }

    void combinationHeldByAnotherClientIsRefused()
    {
        QFETCH(std::uint16_t, heldVariant);

        // m_other takes that variant first, so the backend's registration must come back Refused.
        QVERIFY(m_other->grabKey(XK_p, controlShift | heldVariant));
        int presses = 0;
        QCOMPARE(m_hotkey->registerHotkey(combination("Ctrl+Shift+P"), [&] { ++presses; }),
                 HotkeyStatus::Refused);

        // Nothing of ours is left: the other client can take every variant.
        m_other->ungrabKey(XK_p, controlShift | heldVariant);
        // Plain, CapsLock (XCB_MOD_MASK_LOCK), NumLock and both: each grab succeeds only if the
        // backend kept none of the variants. The variant's number labels a failure.
        for (std::uint16_t variant : {std::uint16_t(0), std::uint16_t(XCB_MOD_MASK_LOCK), numLock,
                                      std::uint16_t(numLock | XCB_MOD_MASK_LOCK)})
            QVERIFY2(m_other->grabKey(XK_p, controlShift | variant), qPrintable(QString::number(variant)));
        // The press now goes to m_other's grabs, so the handler stays at zero.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QCOMPARE(presses, 0);
    }

    void unregisterGivesTheCombinationBack()
    {
        int presses = 0;
        const Hotkey::Combination hotkey = combination("Ctrl+Shift+P");
        QCOMPARE(m_hotkey->registerHotkey(hotkey, [&] { ++presses; }), HotkeyStatus::Active);
        // While our grab stands, m_other cannot take Ctrl+Shift+P.
        QVERIFY(!m_other->grabKey(XK_p, controlShift));

        m_hotkey->unregisterHotkey(hotkey);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        waitForEarlierKeys();
        QCOMPARE(presses, 0);
        QVERIFY(m_other->grabKey(XK_p, controlShift));
    }

    void sameCombinationTwiceIsTwoRegistrations()
    {
        // A new parse is a new identity; releasing the old one leaves the new.
        const Hotkey::Combination first = combination("Ctrl+Shift+P");
        int presses = 0;
        QCOMPARE(m_hotkey->registerHotkey(first, [&] { ++presses; }), HotkeyStatus::Active);
        m_hotkey->unregisterHotkey(first);
        QCOMPARE(m_hotkey->registerHotkey(combination("Ctrl+Shift+P"), [&] { ++presses; }),
                 HotkeyStatus::Active);
        // Releasing the old identity a second time leaves the new registration, so the press below
        // fires once.
        m_hotkey->unregisterHotkey(first);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_COMPARE(presses, 1);
    }

    void destroyingTheBackendReleasesItsGrabs()
    {
        QCOMPARE(m_hotkey->registerHotkey(combination("Ctrl+Shift+P"), [] {}), HotkeyStatus::Active);
        // Destroying the backend with grabs still held frees both Ctrl+Shift+P and the sentinel's
        // Ctrl+Shift+F11 for m_other.
        m_hotkey.reset();
        QVERIFY(m_other->grabKey(XK_p, controlShift));
        QVERIFY(m_other->grabKey(XK_F11, controlShift));
    }
};

QTEST_MAIN(TestGlobalHotkeyX11)
#include "tst_global_hotkey_x11.moc"
