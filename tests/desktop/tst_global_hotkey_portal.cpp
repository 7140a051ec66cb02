/*
 * Tests the desktop-portal global shortcut backend of GlobalHotkey against PortalDouble, which
 * each test registers afresh under org.freedesktop.portal.Desktop on a private session bus. The
 * backend answers registerHotkey with Pending and later calls its status listener, whose calls the
 * tests record in m_reports, while handler runs count in m_presses. The double's fields choose how
 * the desktop answers and record what the backend did: bindings, created and closed sessions, the
 * bound session. flush and settle let a test claim that a signal had no effect by making sure it
 * was delivered before counting.
 */
#include "desktop/portal_double.h"
#include "platform/global_hotkey_linux.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QtTest>

#include <memory>

// Needed so HotkeyStatus can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(HotkeyStatus)

namespace {

Hotkey::Combination combination(const char *text)
{
    return *Hotkey::parseHotKey(text);
}

// Makes sure the bus has routed everything `bus` sent so far: the bus
// handles one connection's messages in order, so its answer to a call comes
// after it passed on the earlier signals.
void flush(QDBusConnection bus)
{
    // A blocking call to the bus daemon itself; only the arrival of its reply matters, not its
    // result.
    bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
}

// Everything `sender` sent so far has reached this program's handlers: the
// bus passed it on before answering this program's own call that follows.
void settle(QDBusConnection sender)
{
    // The sender's flush makes the bus route its signals; this program's own flush gets its reply
    // only after those signals were queued to it, and the processEvents passes run their handlers,
    // the second one taking events posted during the first.
    flush(sender);
    flush(QDBusConnection::sessionBus());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// One call of the status listener: the status and the trigger text that came with it.
struct Report {
    HotkeyStatus status;
    QString trigger;
};

} // namespace

// The shortcut portal backend against a portal double on the test's private
// session bus (see portal_double.h for why a double).
class TestGlobalHotkeyPortal : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PortalDouble> m_portal;
    std::unique_ptr<GlobalHotkey> m_hotkey;
    QList<Report> m_reports;
    int m_presses = 0;

    void makeBackend()
    {
        // Built on the same session bus connection that saw the double take the portal name in
        // init.
        m_hotkey = createPortalGlobalHotkey(QDBusConnection::sessionBus());
        m_hotkey->setStatusListener(
            [this](HotkeyStatus status, const QString &trigger) { m_reports.append({status, trigger}); });
    }

    // Registers and waits for the desktop's answer.
    bool registerAndWait(const char *text)
    {
        const qsizetype before = m_reports.size();
        // The portal backend answers asynchronously, so anything but Pending here is a failure;
        // the real result is the next report, awaited for up to 10000 ms.
        if (m_hotkey->registerHotkey(combination(text), [this] { ++m_presses; }) != HotkeyStatus::Pending)
            return false;
        return QTest::qWaitFor([&] { return m_reports.size() > before; }, 10000);
    }

    // Sends from `bus`, then a real press from the portal; true when exactly
    // that one press arrived, so the first signal was ignored.
    bool ignored(QDBusConnection bus, const QString &session, const QString &id)
    {
        const int before = m_presses;
        PortalDouble::sendActivatedFrom(bus, session, id);
        // The flush has the bus route the first signal before the double sends the real press, so
        // this program receives them in that order.
        flush(bus);
        // The real press comes from the double's own connection, on the session it bound and the
        // shortcut id quick-add.
        m_portal->sendActivated(m_portal->boundSession(), QStringLiteral("quick-add"));
        return QTest::qWaitFor([&] { return m_presses > before; }, 10000) && m_presses == before + 1;
    }

private slots:
    void initTestCase()
    {
        // The tests take the portal name themselves, so they need a session bus of their own where
        // no desktop portal runs.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs a private session bus (run-isolated.sh --bus)");
        QVERIFY2(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
                     QStringLiteral("org.freedesktop.portal.Desktop")),
                 "a real portal runs on this bus: run under a private one");
    }

    void init()
    {
        m_reports.clear();
        m_presses = 0;
        // This program's connection has seen the new portal take the name
        // (each test has a portal of its own) before it talks to it.
        QDBusServiceWatcher watcher(QStringLiteral("org.freedesktop.portal.Desktop"), QDBusConnection::sessionBus(),
                                    QDBusServiceWatcher::WatchForRegistration);
        // The watcher is armed before the double exists, so its registration cannot be missed;
        // waiting for it means this connection knows the new name owner before the backend talks
        // to it.
        QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
        m_portal = std::make_unique<PortalDouble>(QStringLiteral("portal"));
        QTRY_COMPARE(registered.count(), 1);
        makeBackend();
    }

    void cleanup()
    {
        m_hotkey.reset();
        m_portal.reset();
    }

    void withoutPortalNoShortcut()
    {
        // With no service under the portal name, registration gives Unsupported at once instead of
        // Pending.
        m_portal.reset();
        makeBackend();
        QCOMPARE(m_hotkey->registerHotkey(combination("Ctrl+Shift+P"), [] {}), HotkeyStatus::Unsupported);
    }

    void bindsTheCombinationAsPreferredTrigger_data()
    {
        QTest::addColumn<QString>("hotkey");
        QTest::addColumn<QString>("trigger");
        // Worked rows: modifiers become upper-case words, Win becomes LOGO, a modifier given twice
        // (ctrl and control) is written once, and a letter key is written in lower case, so Z
        // alone binds as z.
        QTest::newRow("default") << "Ctrl+Shift+P" << "CTRL+SHIFT+p";
        QTest::newRow("windows key, function key") << "Alt+Win+F5" << "ALT+LOGO+F5";
        QTest::newRow("digit, repeated modifier") << "ctrl+control+7" << "CTRL+7";
        QTest::newRow("bare key") << "Z" << "z";
    }

    void bindsTheCombinationAsPreferredTrigger()
    {
        QFETCH(QString, hotkey);
        QFETCH(QString, trigger);

        QVERIFY(registerAndWait(hotkey.toLatin1().constData()));
        QCOMPARE(m_portal->bindings.size(), 1);
        const PortalDouble::Binding binding = m_portal->bindings.first();
        QCOMPARE(binding.id, QStringLiteral("quick-add"));
        QCOMPARE(binding.preferredTrigger, trigger);
        // The one binding lands in the first session the backend created, under the id quick-add,
        // with a description; the report carries the trigger that was asked for.
        QVERIFY(!binding.description.isEmpty());
        QCOMPARE(binding.session, m_portal->createdSessions.value(0));
        QCOMPARE(m_reports.last().status, HotkeyStatus::Active);
        QCOMPARE(m_reports.last().trigger, trigger);
    }

    void desktopAnswers_data()
    {
        QTest::addColumn<bool>("offersShortcuts");
        // createCode and bindCode are the response codes the double gives for creating the session
        // and for binding: in these rows 0 succeeds, 1 gives Refused and 2 gives Unsupported.
        QTest::addColumn<uint>("createCode");
        QTest::addColumn<uint>("bindCode");
        QTest::addColumn<bool>("bindNothing");
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<HotkeyStatus>("status");
        // Worked for the markup row: the newline becomes a space, the markup stays as text, and
        // the result is cut to 80 characters, the 13 of <b>Ctrl</b> + and 66 Ks, plus an ellipsis.
        QTest::addColumn<QString>("trigger");

        // When the desktop picks another key, the report carries the desktop's text, not the one
        // asked for.
        QTest::newRow("desktop assigns another key") << true << 0u << 0u << false << "Ctrl+Alt+K"
                                                     << HotkeyStatus::Active << "Ctrl+Alt+K";
        QTest::newRow("user refuses the binding") << true << 0u << 1u << false << "" << HotkeyStatus::Refused << "";
        QTest::newRow("binding fails") << true << 0u << 2u << false << "" << HotkeyStatus::Unsupported << "";
        QTest::newRow("user refuses the session") << true << 1u << 0u << false << "" << HotkeyStatus::Refused << "";
        // bindNothing makes the bind succeed with no shortcut in it, which counts as Refused.
        QTest::newRow("nothing bound") << true << 0u << 0u << true << "" << HotkeyStatus::Refused << "";
        QTest::newRow("portal without the interface") << false << 0u << 0u << false << ""
                                                      << HotkeyStatus::Unsupported << "";
        // A desktop's text is one bounded line of plain text.
        QTest::newRow("markup, long") << true << 0u << 0u << false << "<b>Ctrl</b>\n+" + QString(300, u'K')
                                      << HotkeyStatus::Active << "<b>Ctrl</b> +" + QString(66, u'K') + QChar(0x2026);
    }

    void desktopAnswers()
    {
        QFETCH(bool, offersShortcuts);
        QFETCH(uint, createCode);
        QFETCH(uint, bindCode);
        QFETCH(bool, bindNothing);
        QFETCH(QString, assigned);
        QFETCH(HotkeyStatus, status);
        QFETCH(QString, trigger);

        // Set before registering, so the backend's first request already meets these answers.
        m_portal->offersShortcuts = offersShortcuts;
        m_portal->createSessionCode = createCode;
        m_portal->bindCode = bindCode;
        m_portal->bindNothing = bindNothing;
        m_portal->assignedTrigger = assigned;
        QVERIFY(registerAndWait("Ctrl+Shift+P"));
        // Exactly one report per registration, whatever the answer.
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.last().status, status);
        QCOMPARE(m_reports.last().trigger, trigger);
        // A session that binds nothing is not left open.
        if (status != HotkeyStatus::Active && createCode == 0 && offersShortcuts)
            QTRY_COMPARE(m_portal->closedSessions, m_portal->createdSessions);
        // Nothing is pressed where nothing is bound.
        if (status != HotkeyStatus::Active && !m_portal->createdSessions.isEmpty()) {
            // An Activated for the last session created, which holds no working binding, must not
            // run the handler; settle makes sure the signal was handled before counting.
            m_portal->sendActivated(m_portal->createdSessions.last(), QStringLiteral("quick-add"));
            settle(m_portal->connection());
            QCOMPARE(m_presses, 0);
        }
    }

    void activatedOnlyFromThePortalForOurSessionAndShortcut()
    {
        QVERIFY(registerAndWait("Ctrl+Shift+P"));
        const QString session = m_portal->boundSession();
        m_portal->sendActivated(session, QStringLiteral("quick-add"));
        QTRY_COMPARE(m_presses, 1);

        // Any program on the bus can send a signal with the portal's path
        // and interface; only the portal's own count.
        PortalDouble other(QStringLiteral("other"), false);
        // Three signals that must not count: same session and id from another connection, a
        // session path one character longer, and an id other than quick-add.
        QVERIFY(ignored(other.connection(), session, QStringLiteral("quick-add")));
        QVERIFY(ignored(m_portal->connection(), session + QStringLiteral("x"), QStringLiteral("quick-add")));
        QVERIFY(ignored(m_portal->connection(), session, QStringLiteral("something-else")));
    }

    void changedAssignmentIsReported()
    {
        QVERIFY(registerAndWait("Ctrl+Shift+P"));
        const QString session = m_portal->boundSession();
        // The change for another session is sent first and ignored; only the bound session's
        // change adds a report, two in all, still Active.
        m_portal->sendShortcutsChanged(session + QStringLiteral("x"), QStringLiteral("quick-add"), QStringLiteral("F9"));
        m_portal->sendShortcutsChanged(session, QStringLiteral("quick-add"), QStringLiteral("Alt+F9"));
        QTRY_COMPARE(m_reports.last().trigger, QStringLiteral("Alt+F9"));
        QCOMPARE(m_reports.last().status, HotkeyStatus::Active);
        QCOMPARE(m_reports.size(), 2);
    }

    void newCombinationBindsInANewSession()
    {
        QVERIFY(registerAndWait("Ctrl+Shift+P"));
        const QString first = m_portal->boundSession();
        // A second combination opens a new session instead of rebinding the first; the first is
        // then closed and its Activated no longer fires.
        QVERIFY(registerAndWait("Alt+F5"));
        const QString second = m_portal->boundSession();
        QVERIFY(second != first);
        QCOMPARE(m_portal->bindings.last().preferredTrigger, QStringLiteral("ALT+F5"));
        QTRY_COMPARE(m_portal->closedSessions, QStringList{first});
        QVERIFY(ignored(m_portal->connection(), first, QStringLiteral("quick-add")));
    }

    void unregisterClosesTheSession()
    {
        const Hotkey::Combination hotkey = combination("Ctrl+Shift+P");
        QCOMPARE(m_hotkey->registerHotkey(hotkey, [this] { ++m_presses; }), HotkeyStatus::Pending);
        QTRY_COMPARE(m_reports.size(), 1);
        const QString session = m_portal->boundSession();
        // Another identity is not ours to release.
        m_hotkey->unregisterHotkey(combination("Ctrl+Shift+P"));
        // Only releasing the combination that was registered closes its session; releasing the new
        // parse just above leaves it open.
        m_hotkey->unregisterHotkey(hotkey);
        QTRY_COMPARE(m_portal->closedSessions, QStringList{session});
        // Once closed, an Activated for the old session runs nothing.
        m_portal->sendActivated(session, QStringLiteral("quick-add"));
        settle(m_portal->connection());
        QCOMPARE(m_presses, 0);
    }

    void portalGoingAwayEndsTheShortcut()
    {
        QVERIFY(registerAndWait("Ctrl+Shift+P"));
        // Destroying the double frees the portal name on the bus; the backend then reports
        // Unsupported for the shortcut it had.
        m_portal.reset();
        QTRY_COMPARE(m_reports.last().status, HotkeyStatus::Unsupported);
    }
};

QTEST_MAIN(TestGlobalHotkeyPortal)
#include "tst_global_hotkey_portal.moc"
