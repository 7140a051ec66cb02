/*
 * Tests WindowsDesktopService on recording fakes: each fake writes its calls into one shared
 * Journal, and the service's three signals are written there too as onShowWindow, onQuickAdd and
 * onQuit, so a test marks the journal and compares everything written since, order included.
 * Desktop builds the fakes, keeps plain pointers to them and then moves them into the service,
 * which owns them from then on. runTask drives the service's asynchronous methods to their end and
 * passes on what they throw. The cases cover window toggling by tray and hotkey, closing and
 * quitting order, hotkey parsing and status, start at login, translation, and one run on the
 * native platform.
 */
#include "fake_desktop_platform.h"
#include "platform/windows_desktop_service.h"
#include "support/run_task.h"

#include <QIcon>
#include <QWidget>
#include <QImage>
#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>

using TestSupport::runTask;

namespace {

// Keys, English labels from the catalogue installed in initTestCase, and a separator that has
// neither key nor label.
const QList<TrayMenuItem> expectedMenu{
    {QStringLiteral("show_window"), QStringLiteral("Show Window"), TrayMenuItem::Kind::Normal},
    {QStringLiteral("quick_add"), QStringLiteral("Quick Add"), TrayMenuItem::Kind::Normal},
    {QString(), QString(), TrayMenuItem::Kind::Separator},
    {QStringLiteral("quit"), QStringLiteral("Quit"), TrayMenuItem::Kind::Normal},
};

// One service on recording fakes, with callbacks that write to the journal.
struct Desktop {
    // Shared by every fake and the signal handlers; mark() and since() cut out the entries of one
    // step.
    Journal journal;
    // Plain pointers into the fakes that the service owns; valid as long as service lives.
    FakeWindow *window = nullptr;
    FakeTray *tray = nullptr;
    FakeHotkey *hotkey = nullptr;
    FakeStartAtLogin *startAtLogin = nullptr;
    std::unique_ptr<WindowsDesktopService> service;

    Desktop()
    {
        DesktopPlatform platform;
        platform.window = std::make_unique<FakeWindow>(journal);
        platform.tray = std::make_unique<FakeTray>(journal);
        platform.hotkey = std::make_unique<FakeHotkey>(journal);
        platform.startAtLogin = std::make_unique<FakeStartAtLogin>(journal);
        // The exit the service asks for only shows up as the entry "process.exit 0", so quitting
        // tests go on running.
        platform.process = std::make_unique<FakeProcess>(journal);
        // Taken before the move below; each cast matches the type just put into that slot.
        window = static_cast<FakeWindow *>(platform.window.get());
        tray = static_cast<FakeTray *>(platform.tray.get());
        hotkey = static_cast<FakeHotkey *>(platform.hotkey.get());
        startAtLogin = static_cast<FakeStartAtLogin *>(platform.startAtLogin.get());
        service = std::make_unique<WindowsDesktopService>(std::move(platform));
    }

    // Defaults: hotkey Ctrl+Shift+P, minimise to tray on, start minimised off. Each call connects
    // the signals again, so a second call doubles their entries; initializeRunsOnce therefore
    // calls service->initialize directly.
    void initialize(const QString &text = QStringLiteral("Ctrl+Shift+P"), bool minimizeToTray = true,
                    bool startMinimized = false)
    {
        QObject::connect(service.get(), &WindowsDesktopService::showWindowRequested,
                         [this] { journal.add(QStringLiteral("onShowWindow")); });
        QObject::connect(service.get(), &WindowsDesktopService::quickAddRequested,
                         [this] { journal.add(QStringLiteral("onQuickAdd")); });
        QObject::connect(service.get(), &WindowsDesktopService::quitRequested,
                         [this] { journal.add(QStringLiteral("onQuit")); });
        // Exceptions from initialize reach the caller, as failedInitializeCanRunAgain expects.
        runTask(service->initialize(text, minimizeToTray, startMinimized));
    }

    // Puts the window into a state: "hidden", "visible" (on the screen but
    // another window has the keyboard, e.g. covering it), "active" (the
    // window the user works in) or "minimized".
    void setWindow(const QString &state)
    {
        // Plain field writes with no journal entry, so they never show up in since(mark); any
        // other text acts like "visible".
        window->shown = state != QLatin1String("hidden");
        window->minimized = state == QLatin1String("minimized");
        window->active = state == QLatin1String("active");
    }
};

} // namespace

class TestWindowsDesktopService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's own catalogue, as the program installs it.
        static QTranslator english;
        // Static so the translator outlives the test; installTranslator keeps only a pointer, and
        // the English labels in expectedMenu come from it.
        QVERIFY(english.load(QStringLiteral(":/i18n/korvel_notes_en.qm")));
        QCoreApplication::installTranslator(&english);
    }

    // The tray menu speaks the program's language, also after it changes.
    void trayMenuFollowsTheLanguage()
    {
        Desktop desktop;
        desktop.initialize();
        QCOMPARE(desktop.tray->menu, expectedMenu);

        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/i18n/korvel_notes_de.qm")));
        // Installed after the English one, so Qt looks in it first.
        QCoreApplication::installTranslator(&german);
        // Removes the German catalogue even when a QCOMPARE below returns early, so later tests
        // see English again.
        const auto back = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
        // The menu texts change only through this call; the separator's label stays empty.
        desktop.service->retranslate();
        QStringList texts;
        for (const TrayMenuItem &item : std::as_const(desktop.tray->menu))
            texts.append(item.label);
        QCOMPARE(texts, (QStringList{QStringLiteral("Fenster anzeigen"), QStringLiteral("Schnell hinzufügen"),
                                     QString(), QStringLiteral("Beenden")}));
    }

    void initializeSetsUpWindowTrayHotkeyAndStartAtLogin()
    {
        Desktop desktop;
        desktop.initialize();

        const WindowOptions &options = desktop.window->options;
        QCOMPARE(options.title, QStringLiteral("KORVEL Notes"));
        QCOMPARE(options.size, QSize(450, 650));
        QCOMPARE(options.minimumSize, QSize(400, 500));
        QVERIFY(options.centered);
        QVERIFY(!options.skipTaskbar);
        // On with minimise to tray, so a close request reaches the service instead of closing the
        // window.
        QVERIFY(desktop.window->preventClose);
        QVERIFY(desktop.window->listener);

        QVERIFY(desktop.tray->present);
        QVERIFY(desktop.tray->listener);
        QCOMPARE(desktop.tray->iconPath, QStringLiteral(":/assets/icon.ico"));
        QCOMPARE(desktop.tray->toolTip, QStringLiteral("KORVEL Notes"));
        QCOMPARE(desktop.tray->menu, expectedMenu);

        QVERIFY(desktop.journal.entries.contains(QStringLiteral("hotkey.register Ctrl+Shift+P")));
        QCOMPARE(desktop.service->hotkeyStatus(), HotkeyStatus::Active);

        // Prepared with the program's name and path, but neither enabled nor disabled.
        QCOMPARE(desktop.startAtLogin->appName, QStringLiteral("KORVEL Notes"));
        // The path handed to setup, space included and unquoted.
        QCOMPARE(desktop.startAtLogin->executablePath, QStringLiteral("/opt/korvel notes/korvel-notes"));
        // initialize leaves the login setting as it is.
        QVERIFY(!desktop.journal.entries.contains(QStringLiteral("startAtLogin.enable")));
        QVERIFY(!desktop.journal.entries.contains(QStringLiteral("startAtLogin.disable")));
    }

    void initializeShowsTheWindowUnlessStartMinimized_data()
    {
        QTest::addColumn<bool>("startMinimized");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<QStringList>("windowCalls");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("minimized");

        // A normal start shows and focuses the window whether a tray host exists or not.
        const QStringList showAndFocus{QStringLiteral("window.show"), QStringLiteral("window.focus")};
        QTest::newRow("normal start") << false << true << showAndFocus << true << false;
        QTest::newRow("normal start, no tray host") << false << false << showAndFocus << true << false;
        // No window call at all: the window stays hidden and is reached through the tray icon.
        QTest::newRow("start minimised: only the tray icon") << true << true << QStringList() << false << false;
        // Hidden it could not be reached without a tray icon.
        QTest::newRow("start minimised, no tray host: on the taskbar")
            << true << false << QStringList{QStringLiteral("window.minimize")} << true << true;
    }

    void initializeShowsTheWindowUnlessStartMinimized()
    {
        QFETCH(bool, startMinimized);
        QFETCH(bool, trayAvailable);
        QFETCH(QStringList, windowCalls);
        QFETCH(bool, shown);
        QFETCH(bool, minimized);

        Desktop desktop;
        desktop.tray->available = trayAvailable;
        desktop.initialize(QStringLiteral("Ctrl+Shift+P"), true, startMinimized);

        // Keeps only the four window calls, dropping hotkey, tray and other entries.
        QStringList calls;
        for (const QString &entry : desktop.journal.entries) {
            if (entry == u"window.show" || entry == u"window.focus" || entry == u"window.minimize"
                || entry == u"window.hide")
                calls.append(entry);
        }
        QCOMPARE(calls, windowCalls);
        QCOMPARE(desktop.window->shown, shown);
        QCOMPARE(desktop.window->minimized, minimized);
        // Starting never counts as a quick add.
        QVERIFY(!desktop.journal.entries.contains(QStringLiteral("onQuickAdd")));
    }

    void initializeRunsOnce()
    {
        Desktop desktop;
        desktop.initialize(QStringLiteral("Ctrl+Shift+P"), true, false);
        const qsizetype mark = desktop.journal.mark();
        // Other text and flags: a second initialize writes nothing and changes nothing, e.g.
        // minimise to tray stays on.
        runTask(desktop.service->initialize(QStringLiteral("Alt+F5"), false, true));

        QCOMPARE(desktop.journal.since(mark), QStringList());
        QVERIFY(desktop.window->preventClose);
        desktop.setWindow(QStringLiteral("hidden"));
        desktop.hotkey->press();
        // The first registration still works, and one onQuickAdd shows the signals were connected
        // once.
        QCOMPARE(desktop.journal.entries.count(QStringLiteral("onQuickAdd")), 1);
    }

    void toggleWindow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<QStringList>("effect");
        QTest::addColumn<bool>("visibleAfter");

        // Bringing up is always show, focus, then the quick-add signal.
        const QStringList bringUp{QStringLiteral("window.show"), QStringLiteral("window.focus"),
                                  QStringLiteral("onQuickAdd")};
        const QStringList hide{QStringLiteral("window.hide")};
        // Three rows per source; the sources differ only for a visible window, further down.
        for (const QString &source : {QStringLiteral("tray click"), QStringLiteral("hotkey")}) {
            const QByteArray prefix = source.toUtf8() + ", ";
            QTest::newRow(prefix + "hidden window comes up") << source << "hidden" << true << bringUp << true;
            QTest::newRow(prefix + "window in use is hidden") << source << "active" << true << hide << false;
            // A minimised window is out of sight: it comes back.
            QTest::newRow(prefix + "minimised window comes up") << source << "minimized" << true << bringUp << true;
        }
        // The click on the icon takes the keyboard from the window itself:
        // a shown window is hidden, covered or not.
        QTest::newRow("tray click, visible window is hidden") << "tray click" << "visible" << true << hide << false;
        // The hotkey is pressed to get at the window: one that is covered or
        // behind others comes forward instead of going away.
        QTest::newRow("hotkey, covered window comes forward") << "hotkey" << "visible" << true << bringUp << true;
        // Nothing could bring a hidden window back without a tray host.
        QTest::newRow("hotkey, window in use, no tray host: minimised")
            << "hotkey" << "active" << false << QStringList{QStringLiteral("window.minimize")} << false;
        // Comes up exactly as with a tray host.
        QTest::newRow("hotkey, minimised window, no tray host: comes up")
            << "hotkey" << "minimized" << false << bringUp << true;
    }

    void toggleWindow()
    {
        QFETCH(QString, source);
        QFETCH(QString, before);
        QFETCH(bool, trayAvailable);
        QFETCH(QStringList, effect);
        QFETCH(bool, visibleAfter);

        Desktop desktop;
        desktop.tray->available = trayAvailable;
        desktop.initialize();
        desktop.setWindow(before);
        // The mark skips everything initialize wrote.
        const qsizetype mark = desktop.journal.mark();
        if (source == u"hotkey")
            desktop.hotkey->press();
        else
            desktop.tray->click();

        QCOMPARE(desktop.journal.since(mark), effect);
        // The fake counts a minimised window as not visible, so a minimised or hidden window ends
        // neither visible nor active.
        QCOMPARE(desktop.window->isVisible(), visibleAfter);
        QCOMPARE(desktop.window->isActive(), visibleAfter);
    }

    void rightClickOpensTheMenu()
    {
        Desktop desktop;
        desktop.initialize();
        desktop.setWindow(QStringLiteral("visible"));
        const qsizetype mark = desktop.journal.mark();
        desktop.tray->rightClick();
        // Only the menu; no toggle and no signal.
        QCOMPARE(desktop.journal.since(mark), QStringList{QStringLiteral("tray.popUpContextMenu")});
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("effect");

        // The show_window signal comes before the window calls, quick_add's after them.
        QTest::newRow("show window")
            << "show_window" << "hidden"
            << QStringList{QStringLiteral("onShowWindow"), QStringLiteral("window.show"),
                           QStringLiteral("window.focus")};
        QTest::newRow("quick add on a hidden window")
            << "quick_add" << "hidden"
            << QStringList{QStringLiteral("window.show"), QStringLiteral("window.focus"),
                           QStringLiteral("onQuickAdd")};
        // Never a toggle: a visible window stays.
        QTest::newRow("quick add on a visible window")
            << "quick_add" << "visible"
            << QStringList{QStringLiteral("window.show"), QStringLiteral("window.focus"),
                           QStringLiteral("onQuickAdd")};
        QTest::newRow("unknown key does nothing") << "settings" << "visible" << QStringList();
    }

    void menuItems()
    {
        QFETCH(QString, key);
        QFETCH(QString, before);
        QFETCH(QStringList, effect);

        Desktop desktop;
        desktop.initialize();
        desktop.setWindow(before);
        // An item the service did not put there reaches it like any other.
        desktop.tray->menu.append({QStringLiteral("settings"), QStringLiteral("Settings")});
        const qsizetype mark = desktop.journal.mark();
        desktop.tray->choose(key);
        QCOMPARE(desktop.journal.since(mark), effect);
        // An item that did something always leaves the window visible.
        if (!effect.isEmpty())
            QVERIFY(desktop.window->isVisible());
    }

    void quitCallsOnQuitBeforeReleasingAnything_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("tray menu") << "menu";
        QTest::newRow("close with minimise to tray off") << "close";
        QTest::newRow("direct call") << "call";
    }

    void quitCallsOnQuitBeforeReleasingAnything()
    {
        QFETCH(QString, trigger);

        Desktop desktop;
        // The close path quits only with minimise to tray off; the other two keep it on.
        desktop.initialize(QStringLiteral("Ctrl+Shift+P"), trigger != u"close", false);
        QVERIFY(desktop.window->preventClose == (trigger != u"close"));
        const qsizetype mark = desktop.journal.mark();
        if (trigger == u"menu")
            desktop.tray->choose(QStringLiteral("quit"));
        else if (trigger == u"close")
            desktop.window->requestClose();
        else
            runTask(desktop.service->quit());

        // onQuit comes first, while hotkey, tray and window are still in place; then the hotkey is
        // released, both listeners removed, the tray destroyed, and the exit comes last.
        const QStringList expected{
            QStringLiteral("onQuit"),
            QStringLiteral("hotkey.unregister Ctrl+Shift+P"),
            QStringLiteral("tray.removeListener"),
            QStringLiteral("window.removeListener"),
            QStringLiteral("tray.destroy"),
            QStringLiteral("process.exit 0"),
        };
        QCOMPARE(desktop.journal.since(mark), expected);
        QVERIFY(desktop.hotkey->registered.empty());
        QVERIFY(!desktop.tray->present);
    }

    void closeRequest_data()
    {
        QTest::addColumn<bool>("minimizeToTray");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<QString>("effect");

        QTest::newRow("minimise to tray: hidden") << true << true << "window.hide";
        // Without a tray host a hidden window could not be brought back.
        QTest::newRow("minimise to tray, no tray host: minimised") << true << false << "window.minimize";
        // With minimise to tray off the tray host does not matter.
        QTest::newRow("minimise to tray off: the program ends") << false << true << "process.exit 0";
        QTest::newRow("minimise to tray off, no tray host: the program ends") << false << false << "process.exit 0";
    }

    void closeRequest()
    {
        QFETCH(bool, minimizeToTray);
        QFETCH(bool, trayAvailable);
        QFETCH(QString, effect);

        Desktop desktop;
        desktop.tray->available = trayAvailable;
        desktop.initialize(QStringLiteral("Ctrl+Shift+P"), minimizeToTray, false);
        QCOMPARE(desktop.window->preventClose, minimizeToTray);
        const qsizetype mark = desktop.journal.mark();
        desktop.window->requestClose();

        // Only the last entry: what comes before depends on the path taken.
        QCOMPARE(desktop.journal.since(mark).last(), effect);
        // The tray icon stays whenever minimise to tray is on, even without a tray host; quitting
        // destroys it.
        QCOMPARE(desktop.tray->present, minimizeToTray);
        // A close request never destroys the window here, not even on the way out.
        QVERIFY(!desktop.window->destroyed);
    }

    void closedToTrayOnlyWhenHidden_data()
    {
        QTest::addColumn<bool>("minimizeToTray");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<int>("told");
        // closedToTray is emitted once, and only when the window was hidden.
        QTest::newRow("hidden to the tray") << true << true << 1;
        QTest::newRow("minimised, no tray host") << true << false << 0;
        QTest::newRow("the program ends") << false << true << 0;
    }

    // The program tells the user where the window went only when it went
    // into the tray.
    void closedToTrayOnlyWhenHidden()
    {
        QFETCH(bool, minimizeToTray);
        QFETCH(bool, trayAvailable);
        QFETCH(int, told);

        Desktop desktop;
        desktop.tray->available = trayAvailable;
        desktop.initialize(QStringLiteral("Ctrl+Shift+P"), minimizeToTray, false);
        QSignalSpy closedToTray(desktop.service.get(), &WindowsDesktopService::closedToTray);
        desktop.window->requestClose();
        QCOMPARE(closedToTray.count(), told);
    }

    void trayMessageGoesToTheIcon()
    {
        Desktop desktop;
        // Before there is an icon, nothing to show it from.
        desktop.service->showTrayMessage(QStringLiteral("KORVEL Notes"), QStringLiteral("early"));
        QVERIFY(!desktop.journal.entries.join(u'\n').contains(QStringLiteral("showMessage")));
        desktop.initialize();
        desktop.service->showTrayMessage(QStringLiteral("KORVEL Notes"), QStringLiteral("In the tray"));
        // The fake records title and text separated by a bar.
        QCOMPARE(desktop.journal.entries.last(), QStringLiteral("tray.showMessage KORVEL Notes|In the tray"));
    }

    void trayHostLeavingBringsAHiddenWindowToTheTaskbar_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("minimized");
        QTest::newRow("hidden: minimised") << "hidden" << true;
        QTest::newRow("shown: stays") << "active" << false;
    }

    void trayHostLeavingBringsAHiddenWindowToTheTaskbar()
    {
        QFETCH(QString, before);
        QFETCH(bool, minimized);

        Desktop desktop;
        desktop.initialize();
        desktop.setWindow(before);
        // Without a tray host a hidden window would be out of reach, so it is shown minimised; a
        // shown window stays as it is.
        desktop.tray->setAvailable(false);
        QCOMPARE(desktop.window->minimized, minimized);
        QVERIFY(desktop.window->shown);
        QVERIFY(!desktop.journal.entries.contains(QStringLiteral("window.hide")));

        // Back again: nothing moves by itself; the next close hides.
        desktop.tray->setAvailable(true);
        QCOMPARE(desktop.window->minimized, minimized);
        desktop.window->show();
        desktop.window->requestClose();
        QVERIFY(!desktop.window->shown);
    }

    void trayAppearingLaterRestoresHidingOnClose()
    {
        Desktop desktop;
        // Set as a plain field, without setAvailable(), so the service reads availability when
        // each close arrives.
        desktop.tray->available = false;
        desktop.initialize();
        desktop.window->requestClose();
        // No tray host: the close minimises.
        QVERIFY(desktop.window->minimized);

        desktop.tray->available = true;
        desktop.window->show();
        desktop.window->requestClose();
        // The tray host is back: the same close now hides.
        QVERIFY(!desktop.window->shown);
    }

    void minimizeToTrayChangeTakesEffectOnNextClose()
    {
        Desktop desktop;
        desktop.initialize(QStringLiteral("Ctrl+Shift+P"), false, false);
        // Takes effect at once: preventClose follows it and the next close hides.
        runTask(desktop.service->setMinimizeToTray(true));
        QVERIFY(desktop.window->preventClose);
        desktop.window->requestClose();
        QCOMPARE(desktop.journal.entries.last(), QStringLiteral("window.hide"));

        runTask(desktop.service->setMinimizeToTray(false));
        QVERIFY(!desktop.window->preventClose);
        desktop.window->show();
        desktop.window->requestClose();
        // Off again, the next close ends the program.
        QCOMPARE(desktop.journal.entries.last(), QStringLiteral("process.exit 0"));
    }

    void closeWhileQuittingDestroysTheWindow()
    {
        Desktop desktop;
        desktop.initialize();
        // The window listener is gone after quit; a close that was already
        // under way when quit began still reaches the service.
        WindowListener *listener = desktop.window->listener;
        runTask(desktop.service->quit());
        listener->onWindowClose();
        // After quit a close destroys the window instead of hiding it.
        QCOMPARE(desktop.journal.entries.last(), QStringLiteral("window.destroy"));
        QVERIFY(desktop.window->destroyed);
    }

    void disposeBeforeInitializeOrTwiceDoesNothing()
    {
        Desktop desktop;
        // Before initialize there is nothing to release and no entry is written.
        runTask(desktop.service->dispose());
        QCOMPARE(desktop.journal.entries, QStringList());

        desktop.initialize();
        runTask(desktop.service->dispose());
        const qsizetype mark = desktop.journal.mark();
        // A second dispose finds nothing left to release.
        runTask(desktop.service->dispose());
        QCOMPARE(desktop.journal.since(mark), QStringList());
        QVERIFY(!desktop.tray->present);
        QVERIFY(!desktop.window->listener);
        QVERIFY(desktop.hotkey->registered.empty());
    }

    void initializeAgainAfterDispose()
    {
        Desktop desktop;
        desktop.initialize();
        runTask(desktop.service->dispose());
        // Everything is set up again, with the new hotkey registered exactly once.
        desktop.initialize(QStringLiteral("Alt+F5"));
        QVERIFY(desktop.tray->present);
        QVERIFY(desktop.tray->listener);
        QVERIFY(desktop.window->listener);
        QCOMPARE(desktop.journal.entries.count(QStringLiteral("hotkey.register Alt+F5")), 1);
        QCOMPARE(desktop.hotkey->registered.size(), std::size_t(1));
    }

    void registerHotkey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<HotkeyStatus>("systemAnswer");
        QTest::addColumn<HotkeyStatus>("status");
        QTest::addColumn<QString>("registeredAs");

        QTest::newRow("canonical") << "Ctrl+Alt+K" << HotkeyStatus::Active << HotkeyStatus::Active << "Ctrl+Alt+K";
        // Spaces and letter case are normalised; the registration uses the canonical text.
        QTest::newRow("spaces and lower case") << " ctrl + shift + f5 " << HotkeyStatus::Active
                                               << HotkeyStatus::Active << "Ctrl+Shift+F5";
        // A text the parser rejects reaches no register call, whatever the system would answer.
        QTest::newRow("ends in plus") << "Ctrl+" << HotkeyStatus::Active << HotkeyStatus::Invalid << "";
        QTest::newRow("empty") << "" << HotkeyStatus::Active << HotkeyStatus::Invalid << "";
        QTest::newRow("key outside the 48") << "Ctrl+Space" << HotkeyStatus::Active << HotkeyStatus::Invalid << "";
        // The system's answer passes through unchanged, with the canonical text registered.
        QTest::newRow("held by another program") << "Ctrl+Alt+K" << HotkeyStatus::Refused
                                                 << HotkeyStatus::Refused << "Ctrl+Alt+K";
        QTest::newRow("no global hotkeys here") << "Ctrl+Alt+K" << HotkeyStatus::Unsupported
                                                << HotkeyStatus::Unsupported << "Ctrl+Alt+K";
        QTest::newRow("desktop answers later") << "Ctrl+Alt+K" << HotkeyStatus::Pending
                                               << HotkeyStatus::Pending << "Ctrl+Alt+K";
    }

    void registerHotkey()
    {
        QFETCH(QString, text);
        QFETCH(HotkeyStatus, systemAnswer);
        QFETCH(HotkeyStatus, status);
        QFETCH(QString, registeredAs);

        Desktop desktop;
        desktop.initialize();
        // Set after initialize, so the stored Ctrl+Shift+P was registered as Active.
        desktop.hotkey->answer = systemAnswer;
        const qsizetype mark = desktop.journal.mark();
        // The returned status is also what hotkeyStatus() reports afterwards.
        QCOMPARE(runTask(desktop.service->registerHotkey(text)), status);
        QCOMPARE(desktop.service->hotkeyStatus(), status);

        // The earlier hotkey is released first, whatever the new text says.
        QStringList expected{QStringLiteral("hotkey.unregister Ctrl+Shift+P")};
        // For invalid text the old hotkey is released and nothing takes its place.
        if (!registeredAs.isEmpty())
            expected.append(QStringLiteral("hotkey.register ") + registeredAs);
        QCOMPARE(desktop.journal.since(mark), expected);

        // Only a combination the system took, or is still deciding on, is
        // released later.
        const qsizetype beforeDispose = desktop.journal.mark();
        runTask(desktop.service->dispose());
        const bool releases = desktop.journal.since(beforeDispose).contains(
            QStringLiteral("hotkey.unregister ") + registeredAs);
        // E.g. Refused: Ctrl+Alt+K was asked for, but dispose does not release it.
        QCOMPARE(releases, status == HotkeyStatus::Active || status == HotkeyStatus::Pending);
    }

    // A desktop that answers later (the shortcut portal), or whose user
    // reassigns the shortcut: the service keeps the news and passes it on.
    void laterAnswersOfTheDesktopAreFollowed()
    {
        Desktop desktop;
        desktop.hotkey->answer = HotkeyStatus::Pending;
        desktop.initialize();
        QList<std::pair<HotkeyStatus, QString>> told;
        desktop.service->setHotkeyStatusListener(
            [&told](HotkeyStatus status, const QString &trigger) { told.append({status, trigger}); });
        QCOMPARE(desktop.service->hotkeyStatus(), HotkeyStatus::Pending);
        // The fake holds the service's callback; calling it plays the desktop's later answer.
        QVERIFY(desktop.hotkey->listener);

        desktop.hotkey->listener(HotkeyStatus::Active, QStringLiteral("Super+K"));
        QCOMPARE(desktop.service->hotkeyStatus(), HotkeyStatus::Active);
        QCOMPARE(desktop.service->hotkeyTrigger(), QStringLiteral("Super+K"));
        desktop.setWindow(QStringLiteral("hidden"));
        desktop.hotkey->press();
        // Once active, the hotkey toggles like any other: a hidden window comes up.
        QVERIFY(desktop.window->isVisible());

        // A refusal carries no trigger, whatever the desktop says.
        desktop.hotkey->listener(HotkeyStatus::Refused, QStringLiteral("Super+K"));
        QCOMPARE(desktop.service->hotkeyStatus(), HotkeyStatus::Refused);
        QCOMPARE(desktop.service->hotkeyTrigger(), QString());
        // The status listener is told each change in order, with the trigger as the service stores
        // it.
        QCOMPARE(told, (QList<std::pair<HotkeyStatus, QString>>{{HotkeyStatus::Active, QStringLiteral("Super+K")},
                                                                {HotkeyStatus::Refused, QString()}}));

        // A new registration starts without the old assignment.
        desktop.hotkey->listener(HotkeyStatus::Active, QStringLiteral("Super+K"));
        // The fake still answers Pending; the trigger of the earlier registration is cleared.
        QCOMPARE(runTask(desktop.service->registerHotkey(QStringLiteral("Alt+F5"))), HotkeyStatus::Pending);
        QCOMPARE(desktop.service->hotkeyTrigger(), QString());
    }

    void registeringTheSameTextAgainReplacesTheRegistration()
    {
        Desktop desktop;
        desktop.initialize();
        // Registrations are keyed by an id; the first one's key is kept to compare.
        const std::uint64_t first = desktop.hotkey->registered.begin()->first;
        const qsizetype mark = desktop.journal.mark();
        QCOMPARE(runTask(desktop.service->registerHotkey(QStringLiteral("Ctrl+Shift+P"))),
                 HotkeyStatus::Active);
        QCOMPARE(desktop.journal.since(mark),
                 (QStringList{QStringLiteral("hotkey.unregister Ctrl+Shift+P"),
                              QStringLiteral("hotkey.register Ctrl+Shift+P")}));
        QCOMPARE(desktop.hotkey->registered.size(), std::size_t(1));
        // Same text, but a new id: the old registration is gone, not reused.
        QVERIFY(desktop.hotkey->registered.begin()->first != first);

        // The new registration toggles the window.
        desktop.setWindow(QStringLiteral("hidden"));
        desktop.hotkey->press();
        QVERIFY(desktop.window->isVisible());
    }

    void invalidStoredHotkeyStillInitializes()
    {
        Desktop desktop;
        // Ctrl+Enter does not parse; the rest of initialize still runs.
        desktop.initialize(QStringLiteral("Ctrl+Enter"));
        QCOMPARE(desktop.service->hotkeyStatus(), HotkeyStatus::Invalid);
        QVERIFY(desktop.hotkey->registered.empty());
        QVERIFY(desktop.tray->present);
        QCOMPARE(desktop.startAtLogin->appName, QStringLiteral("KORVEL Notes"));
    }

    void setOpenAtLogin()
    {
        Desktop desktop;
        desktop.initialize();
        const qsizetype mark = desktop.journal.mark();
        runTask(desktop.service->setOpenAtLogin(true));
        runTask(desktop.service->setOpenAtLogin(true));
        runTask(desktop.service->setOpenAtLogin(false));
        // No deduplication: each call reaches the platform, enabling twice included.
        QCOMPARE(desktop.journal.since(mark),
                 (QStringList{QStringLiteral("startAtLogin.enable"), QStringLiteral("startAtLogin.enable"),
                              QStringLiteral("startAtLogin.disable")}));
    }

    void failuresReachTheCaller()
    {
        Desktop desktop;
        desktop.initialize();
        desktop.startAtLogin->failChanges = true;
        // runTask passes on what the fake throws, for both directions.
        QVERIFY_THROWS_EXCEPTION(StartAtLoginError, runTask(desktop.service->setOpenAtLogin(true)));
        QVERIFY_THROWS_EXCEPTION(StartAtLoginError, runTask(desktop.service->setOpenAtLogin(false)));
    }

    void failedInitializeCanRunAgain()
    {
        Desktop desktop;
        desktop.startAtLogin->failSetup = true;
        // The fake's setup throws and the exception leaves initialize.
        QVERIFY_THROWS_EXCEPTION(StartAtLoginError, desktop.initialize());
        // Not initialised: dispose has nothing to release.
        qsizetype mark = desktop.journal.mark();
        runTask(desktop.service->dispose());
        // The failed initialize left nothing that dispose would release.
        QCOMPARE(desktop.journal.since(mark), QStringList());

        desktop.startAtLogin->failSetup = false;
        mark = desktop.journal.mark();
        desktop.initialize();
        // The second attempt sets up the window and start at login from the beginning.
        QVERIFY(desktop.journal.since(mark).contains(QStringLiteral("window.initialize")));
        QVERIFY(desktop.journal.since(mark).contains(QStringLiteral("startAtLogin.setup")));
    }

    void anotherStartBringsTheWindowUp_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("visible: stays") << "visible";
        QTest::newRow("minimised") << "minimized";
    }

    void anotherStartBringsTheWindowUp()
    {
        QFETCH(QString, before);

        Desktop desktop;
        desktop.initialize();
        desktop.setWindow(before);
        const qsizetype mark = desktop.journal.mark();
        runTask(desktop.service->showForQuickAdd());
        // Never a toggle: even a visible window is shown, focused and gets quick add.
        QCOMPARE(desktop.journal.since(mark),
                 (QStringList{QStringLiteral("window.show"), QStringLiteral("window.focus"),
                              QStringLiteral("onQuickAdd")}));
        QVERIFY(desktop.window->isVisible());
    }

    void parserIsReachedThroughQtText()
    {
        // Spaces and case are ignored; the modifiers keep the order they were written in, Shift
        // before Control.
        const auto combination = WindowsDesktopService::_parseHotKey(QStringLiteral(" Shift + ctrl + p "));
        QVERIFY(combination);
        QCOMPARE(combination->key, Hotkey::Key::P);
        QCOMPARE(combination->modifiers,
                 (std::vector{Hotkey::Modifier::Shift, Hotkey::Modifier::Control}));
        QCOMPARE(WindowsDesktopService::_logicalKeyFromString(QStringLiteral("f12")), Hotkey::Key::F12);
        // F12 is a key, F13 is not.
        QVERIFY(!WindowsDesktopService::_logicalKeyFromString(QStringLiteral("F13")));
        // Letters outside ASCII name no key, even where they upper-case to one.
        QVERIFY(!WindowsDesktopService::_parseHotKey(QStringLiteral("Ctrl+\u0131")));
    }

    void withoutGlobalHotkeysTheProgramGoesOn()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows grabs a key for the whole desktop whatever Qt's platform plugin is");
#endif
        // The real platform of this process: offscreen, which like Wayland
        // has no way to grab a key for the whole desktop.
        WindowsDesktopService service(DesktopPlatform::native());
        runTask(service.initialize(QStringLiteral("Ctrl+Shift+P"), true, false));
        // Without global hotkeys the status is Unsupported, yet the window comes up.
        QCOMPARE(service.hotkeyStatus(), HotkeyStatus::Unsupported);
        QVERIFY(service.window()->isVisible());
        QCOMPARE(runTask(service.registerHotkey(QStringLiteral("Alt+F5"))), HotkeyStatus::Unsupported);
        // The text is checked before the platform: Alt+Space is Invalid even here.
        QCOMPARE(runTask(service.registerHotkey(QStringLiteral("Alt+Space"))), HotkeyStatus::Invalid);
        runTask(service.dispose());
    }

    void iconsAreBuiltIntoTheProgram()
    {
        const QIcon trayIcon(QStringLiteral(":/assets/icon.ico"));
        const QList<QSize> sizes = trayIcon.availableSizes();
        // On failure the message lists the sizes found.
        QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32))
                     && sizes.contains(QSize(256, 256)),
                 qPrintable(QDebug::toString(sizes)));
        for (const QString &name : {QStringLiteral(":/assets/icon.png"), QStringLiteral(":/assets/icon-dark.png")}) {
            const QImage image(name);
            QCOMPARE(image.size(), QSize(256, 256));
            // Both PNGs are 256 by 256 with transparency.
            QVERIFY(image.hasAlphaChannel());
        }
    }
};

// A full application, since the native platform test creates a real window.
QTEST_MAIN(TestWindowsDesktopService)
#include "tst_windows_desktop_service.moc"
