// The tabbed settings screen as the quick-add screen pushes it, over a
// notifier signed in to the test server, the real settings store, and an
// update service that asks the test server as its update server.

#include "build_config.h"
#include "core/l10n/app_localizations.h"
#include "notifier/notifier_rig.h"
#include "screen_support/required_child.h"
#include "screen_support/screen_rig.h"
#include "ui/widgets/appearance_card.h"
#include "ui/screens/hotkey_row.h"
#include "ui/screens/login_screen.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/theme/theme_controller.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/settings_tab_bar.h"
#include "ui/widgets/switch_row.h"
#include "ui/screens/update_check_section.h"
#include "ui/screens/update_dialog.h"
#include "support/run_task.h"
#include "support/test_env.h"
#include "ui/widgets/hotkey_picker_dialog.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/toggle_switch.h"

#include <QApplication>
#include <QWheelEvent>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace ScreenTest;
using namespace Qt::StringLiterals;
using NotifierTest::RecordingDesktop;
using TestSupport::runTask;

namespace {

PackageInfo releasedProgram()
{
    return {u"KORVEL Notes"_s, u"1.5.2"_s};
}

// The screen pushed over a stand-in for the quick-add screen, with the
// shell's two duties done as the root view does them: the login screen
// replaces the base when the user is signed out, and the language setting
// is installed.
//
// The desktop side is a recording fake: the real desktop service needs an
// X server and a tray, and its own tests press real hotkeys under Xvfb.
class Harness
{
public:
    // The package-info callable can be replaced; versionRow passes one that throws.
    explicit Harness(std::function<PackageInfo()> packageInfo = &releasedProgram)
    {
        // Signed in before anything else, so the screen opens over a signed-in notifier.
        rig.signIn();
        // Calls to the desktop go to the recorder and can be read back from desktop.calls.
        rig.n().setDesktopIntegration(&desktop);
        UpdateService::Options options;
        // The update service asks the test server, so /api/latest answers and failures are set up
        // with rig.server.
        options.updateServerUrl = rig.url();
        // URLs the dialog opens are recorded by the launcher and compared in updateDialogActions.
        options.urlLauncher = rig.launcher;
        options.packageInfo = std::move(packageInfo);
        checks = std::make_unique<UpdateService>(options);

        stack = new PageStack;
        // A plain widget as the base, which the login screen can replace on sign-out.
        stack->setBaseScreen(new QWidget);
        window = showInWindow(stack);
        // Set up before the screen is pushed, so a sign-out from the screen already finds the root
        // view's duties in place.
        actAsRootView(rig, stack);
        screen = new SettingsScreen(rig.n(), *checks, rig.theme);
        // Lets the tests see when the screen is deleted after it is popped.
        screenAlive = screen;
        // Pushed over the base, so the stack depth is 1 while the screen is open.
        stack->push(screen);
    }
    // The outcome dialogs and messages below come from the service held in checks; it must not be
    // destroyed while a check runs.
    ~Harness()
    {
        // A check still on its way ends before its service goes.
        QTRY_VERIFY(checks->state().status() != UpdateStatus::checking);
        // The window goes before the members, so the screen, which holds the update service by
        // reference, is gone before checks is destroyed.
        delete window;
    }

    // Declared first, so it is destroyed last, after the rig whose notifier holds its address.
    RecordingDesktop desktop;
    ScreenRig rig;
    // Owned here and destroyed after the destructor body, so no widget using it is still alive by
    // then.
    std::unique_ptr<UpdateService> checks;
    PageStack *stack = nullptr;
    QWidget *window = nullptr;
    // Valid while screenAlive is set.
    SettingsScreen *screen = nullptr;
    QPointer<SettingsScreen> screenAlive;

    template<typename T>
    T *child(const QString &name) const
    {
        return requiredChild<T>(screen, name);
    }
    // The first title bar found under the screen; it has the back button that closes it.
    PageTitleBar *titleBar() const { return screen->findChild<PageTitleBar *>(); }
    SettingsTabBar *tabs() const { return screen->tabBar(); }
    QComboBox *themeList() const { return child<QComboBox>(u"themeList"_s); }
    QComboBox *languageList() const { return child<QComboBox>(u"languageList"_s); }
    SwitchRow *switchRow(const QString &name) const { return child<SwitchRow>(name); }
    // The label in the hotkey row that shows the hotkey text.
    QLabel *storedHotkey() const { return screen->hotkeyRow()->hotkeyLabel(); }
    QPushButton *checkButton() const { return screen->updateCheckSection()->button(); }
    // Drawn inside the window, over the page.
    UpdateDialog *updateDialog() const { return screenAlive ? window->findChild<UpdateDialog *>() : nullptr; }
    bool updateDialogShown() const
    {
        const UpdateDialog *dialog = updateDialog();
        return dialog && dialog->isVisible();
    }
    // current() may give null when no message is shown; snackText then gives an empty string.
    SnackBar *snackBar() const { return SnackBar::current(window); }
    QString snackText() const { return snackBar() ? snackBar()->text() : QString(); }

    // Tab values double as the tab bar's indices.
    void showTab(SettingsScreen::Tab tab) const { tabs()->setCurrentIndex(tab); }

    // The texts of the labels shown on the current tab.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QLabel *label : screen->findChildren<QLabel *>()) {
            // Labels on a hidden tab are not visible, so only the current tab's texts are
            // collected.
            if (label->isVisible())
                texts.append(label->text());
        }
        return texts;
    }

    // Presses "Check for Updates" and waits for the outcome dialog.
    UpdateDialog *openUpdateDialog(const QString &latest)
    {
        // Set before the click, so the check sees this version.
        rig.server.setLatestVersion(latest);
        showTab(SettingsScreen::UpdatesTab);
        QTest::mouseClick(checkButton(), Qt::LeftButton);
        // qWaitFor gives up after its default five seconds; qFatal then ends the run and names the
        // version.
        if (!QTest::qWaitFor([this] { return updateDialogShown(); }))
            qFatal("no update dialog for %s", qPrintable(latest));
        return updateDialog();
    }
};

QStringList tabTexts(const QTabBar *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts.append(tabs->tabText(i));
    return texts;
}

// Any name other than the first three reads autoUpdate.
bool preference(const AppSettings &settings, const QString &name)
{
    if (name == u"openAtLogin")
        return settings.openAtLogin();
    if (name == u"minimizeToTray")
        return settings.minimizeToTray();
    if (name == u"startMinimized")
        return settings.startMinimized();
    return settings.autoUpdate();
}

// The same lookup for the in-memory state, which is a separate type from the stored settings.
bool preference(const AppState &state, const QString &name)
{
    if (name == u"openAtLogin")
        return state.openAtLogin();
    if (name == u"minimizeToTray")
        return state.minimizeToTray();
    if (name == u"startMinimized")
        return state.startMinimized();
    return state.autoUpdate();
}

QColor textColour(QLabel *label)
{
    // Polishing first applies the style, so the palette read back is the one in use.
    label->ensurePolished();
    return label->palette().color(label->foregroundRole());
}

} // namespace

// Each slot builds its own Harness; cleanup resets the language after every test.
class TestSettingsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void opensOnTheGeneralTab();
    void listsStoreTheChoice_data();
    void listsStoreTheChoice();
    void wheelChangesOnlyAChosenList();
    void switchStoresAndTellsItsService_data();
    void switchStoresAndTellsItsService();
    void rendersInPlace();
    void languageChangeRelabelsTheScreen();
    void languageChangeRelabelsAnOpenDialog();
    void hotkeyRowShowsTheStoredText_data();
    void hotkeyRowShowsTheStoredText();
    void hotkeyRowTellsWhatIsInForce_data();
    void hotkeyRowTellsWhatIsInForce();
    void hotkeyRowCopiesTheCommand();
    void hotkeyPickerSetsTheHotkey_data();
    void hotkeyPickerSetsTheHotkey();
    void versionRow_data();
    void versionRow();
    void updateCheckOutcome_data();
    void updateCheckOutcome();
    void checkingLookLastsTwoSeconds();
    void closingDuringACheckShowsNothing_data();
    void closingDuringACheckShowsNothing();
    void updateDialogActions_data();
    void updateDialogActions();
    void keyboardMovesBetweenTabs();
    void signOutEndsOnTheLoginScreen();
    void signOutThatCannotBeStoredSaysSo();
};

void TestSettingsScreen::initTestCase()
{
    setUpProgram(u"tst_settings_screen"_s);
    // Long enough that no message leaves before a test has read it.
    SnackBar::setDuration(60000);
}

void TestSettingsScreen::cleanup()
{
    useLanguage(u"en"_s);
}

void TestSettingsScreen::opensOnTheGeneralTab()
{
    Harness h;
    QCOMPARE(h.titleBar()->title(), u"Settings"_s);
    QCOMPARE(tabTexts(h.tabs()), QStringList({u"Settings"_s, u"Updates"_s, u"Account"_s}));
    // The General tab is at index 0.
    QCOMPARE(h.tabs()->currentIndex(), int(SettingsScreen::GeneralTab));
    QVERIFY(h.screen->page(SettingsScreen::GeneralTab)->isVisible());
    QVERIFY(!h.screen->page(SettingsScreen::UpdatesTab)->isVisible());

#ifdef Q_OS_WIN
    const QString openAtLoginHint = u"Automatically start when you log into Windows"_s;
#else
    const QString openAtLoginHint = u"Automatically start when you log in"_s;
#endif
    const QStringList texts = h.shownTexts();
    // QVERIFY2 names the missing text when a check fails.
    for (const QString &text :
         {u"Appearance"_s, u"Theme"_s, u"Language"_s, u"Global Hotkey"_s,
          u"Press modifier keys (Ctrl, Shift, Alt) + a letter or number"_s, u"Behavior"_s, u"Open at Login"_s,
          openAtLoginHint, u"Minimize to Tray"_s,
          u"Hide to system tray when closing the window"_s, u"Start Minimized"_s,
          u"Start the app hidden in the system tray"_s})
        QVERIFY2(texts.contains(text), qPrintable(text));
    // With the fixture's hotkey in force, no warning shows at the start.
    QVERIFY(!h.screen->hotkeyRow()->notActiveNote()->isVisible());

    // The stored hotkey in a monospaced semi-bold font.
    QCOMPARE(h.storedHotkey()->text(), u"Ctrl+Shift+P"_s);
    // The font family is compared with the system's fixed-pitch font.
    QCOMPARE(h.storedHotkey()->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    QCOMPARE(h.storedHotkey()->font().weight(), QFont::DemiBold);

    // The switches show the fresh preferences.
    QCOMPARE(h.switchRow(u"openAtLogin"_s)->isChecked(), false);
    QCOMPARE(h.switchRow(u"minimizeToTray"_s)->isChecked(), true);
    QCOMPARE(h.switchRow(u"startMinimized"_s)->isChecked(), false);
    QCOMPARE(h.switchRow(u"autoUpdate"_s)->isChecked(), true);

    h.showTab(SettingsScreen::UpdatesTab);
    for (const QString &text : {u"Updates"_s, u"Automatic Updates"_s, u"Check for updates automatically"_s,
                                u"Version"_s, u"Check for Updates"_s})
        QVERIFY2(h.shownTexts().contains(text) || h.checkButton()->text() == text, qPrintable(text));

    h.showTab(SettingsScreen::AccountTab);
    for (const QString &text : {u"Connection"_s, u"Server"_s, u"Status"_s, u"Connected"_s})
        QVERIFY2(h.shownTexts().contains(text), qPrintable(text));
    // The server address is the test server the rig signed in to.
    QCOMPARE(h.child<QLabel>(u"serverUrl"_s)->text(), h.rig.url());
    QCOMPARE(h.child<QPushButton>(u"signOutButton"_s)->text(), u"Sign Out"_s);
}

void TestSettingsScreen::listsStoreTheChoice_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("value");
    QTest::newRow("dark theme") << u"themeList"_s << u"Dark"_s << u"dark"_s;
    QTest::newRow("light theme") << u"themeList"_s << u"Light"_s << u"light"_s;
    QTest::newRow("polish") << u"languageList"_s << u"Polski"_s << u"pl"_s;
    QTest::newRow("english") << u"languageList"_s << u"English"_s << u"en"_s;
}

void TestSettingsScreen::listsStoreTheChoice()
{
    QFETCH(QString, list);
    QFETCH(QString, entry);
    QFETCH(QString, value);
    Harness h;
    // Both lists are checked in every row, before anything is chosen.
    QCOMPARE(entries(h.themeList()), QStringList({u"Automatic"_s, u"Dark"_s, u"Light"_s}));
    QCOMPARE(entries(h.languageList()),
             QStringList({u"Automatic"_s, u"English"_s, u"Deutsch"_s, u"Español"_s, u"Français"_s, u"Italiano"_s,
                          u"Polski"_s, u"Português"_s, u"Русский"_s}));

    auto *box = h.child<QComboBox>(list);
    chooseEntry(box, entry);
    // Theme rows are read from theme(), language rows from locale().
    const bool isTheme = list == u"themeList";
    // The state changes at once; the store is written later, so it is polled.
    QCOMPARE(isTheme ? h.rig.state().theme() : h.rig.state().locale(), value);
    QTRY_COMPARE(isTheme ? h.rig.stored().theme() : h.rig.stored().locale(), value);
    // The entry's data holds the stored value ("pl"), while its text shows the name ("Polski").
    QCOMPARE(box->currentData().toString(), value);
}

// Scrolling the page over the lists leaves theme and language alone; a list
// the user has chosen (focused) takes the wheel.
void TestSettingsScreen::wheelChangesOnlyAChosenList()
{
    Harness h;
    QComboBox *box = h.themeList();
    const int before = box->currentIndex();
    const auto turnWheel = [box] {
        // The centre of the list, in its own coordinates, and the same point on screen.
        const QPointF at = QPointF(box->width() / 2.0, box->height() / 2.0);
        // An angle delta of -120 on the vertical axis is one notch of the wheel, scrolling down.
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent straight to the list and handled before sendEvent returns.
        QApplication::sendEvent(box, &wheel);
    };
    QVERIFY(!box->hasFocus());
    turnWheel();
    QCOMPARE(box->currentIndex(), before);
    QVERIFY(!box->hasFocus());
    // Nothing was written: the state and the store still agree on the theme.
    QCOMPARE(h.rig.state().theme(), h.rig.stored().theme());

    // A focus reason other than the mouse, so the list is focused without opening.
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    turnWheel();
    // One notch down with focus moves one entry forward.
    QCOMPARE(box->currentIndex(), before + 1);
}

void TestSettingsScreen::switchStoresAndTellsItsService_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("desktopCall"); // %1: the new value; "" when none

    QTest::newRow("open at login, switch clicked")
        << u"openAtLogin"_s << int(SettingsScreen::GeneralTab) << u"switch"_s << u"setOpenAtLogin(%1)"_s;
    QTest::newRow("minimize to tray, row clicked")
        << u"minimizeToTray"_s << int(SettingsScreen::GeneralTab) << u"row"_s << u"setMinimizeToTray(%1)"_s;
    // Rows with an empty desktop call change nothing on the desktop.
    QTest::newRow("start minimized, space") << u"startMinimized"_s << int(SettingsScreen::GeneralTab)
                                            << u"space"_s << QString();
    QTest::newRow("automatic updates, switch clicked")
        << u"autoUpdate"_s << int(SettingsScreen::UpdatesTab) << u"switch"_s << QString();
}

// Each switch flips its field in the state and in the store, and tells the
// service concerned; a second flip takes it back.
void TestSettingsScreen::switchStoresAndTellsItsService()
{
    QFETCH(QString, row);
    QFETCH(int, tab);
    QFETCH(QString, how);
    QFETCH(QString, desktopCall);
    Harness h;
    h.showTab(SettingsScreen::Tab(tab));
    SwitchRow *switchRow = h.switchRow(row);
    // Read from the state, so the test follows whatever the fixture starts with.
    const bool initial = preference(h.rig.state(), row);
    QCOMPARE(switchRow->isChecked(), initial);

    QStringList expectedCalls;
    // The first pass flips to the other value, the second flips back to the first.
    for (const bool value : {!initial, initial}) {
        // "row" clicks the row's label, "space" presses Space on the toggle, anything else clicks
        // the toggle.
        if (how == u"row")
            QTest::mouseClick(switchRow->findChild<QLabel *>(), Qt::LeftButton);
        else if (how == u"space")
            QTest::keyClick(switchRow->toggle(), Qt::Key_Space);
        else
            QTest::mouseClick(switchRow->toggle(), Qt::LeftButton);

        // The state and the switch follow at once; the store is polled.
        QCOMPARE(preference(h.rig.state(), row), value);
        QCOMPARE(switchRow->isChecked(), value);
        QTRY_COMPARE(preference(h.rig.stored(), row), value);
        // The expected calls build up: openAtLogin starts false, so after the two passes they are
        // "setOpenAtLogin(true)" then "setOpenAtLogin(false)".
        if (!desktopCall.isEmpty())
            expectedCalls.append(desktopCall.arg(value ? "true" : "false"));
        // The whole list is compared, so an extra or missing call fails.
        QTRY_COMPARE(h.desktop.calls, expectedCalls);
        // Only the automatic updates switch reaches the update service.
        if (row == u"autoUpdate")
            QTRY_COMPARE(h.rig.updates->isAutoCheckActive(), value);
    }
}

// A publication re-renders the screen in place: the user's focus and the
// scroll position stay where they were.
void TestSettingsScreen::rendersInPlace()
{
    Harness h;
    // Small enough that the General page has to scroll.
    h.window->resize(450, 320);
    auto *scroll = h.child<QScrollArea>(u"generalPage"_s);
    // The scroll range appears only after layout, hence the poll.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const int scrolled = scroll->verticalScrollBar()->value();
    // Focus goes to a switch that the changes below do not touch.
    ToggleSwitch *focused = h.switchRow(u"startMinimized"_s)->toggle();
    focused->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    // Changed through the notifier, not the widgets, so the screen re-renders from the publication
    // alone.
    runTask(h.rig.n().setOpenAtLogin(true));
    runTask(h.rig.n().setTheme(u"dark"_s));

    QVERIFY(h.switchRow(u"openAtLogin"_s)->isChecked());
    QCOMPARE(h.themeList()->currentText(), u"Dark"_s);
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);
}

// Every text changes at once; the language names stay in their own languages.
void TestSettingsScreen::languageChangeRelabelsTheScreen()
{
    Harness h;
    // Chosen through the list, as the user would.
    chooseEntry(h.languageList(), u"Deutsch"_s);

    // The relabelling follows the change, so the first text is polled.
    QTRY_COMPARE(h.titleBar()->title(), u"Einstellungen"_s);
    // "Updates" reads the same in German.
    QCOMPARE(tabTexts(h.tabs()), QStringList({u"Einstellungen"_s, u"Updates"_s, u"Konto"_s}));
    QStringList texts = h.shownTexts();
    for (const QString &text : {u"Darstellung"_s, u"Globaler Hotkey"_s, u"Verhalten"_s})
        QVERIFY2(texts.contains(text), qPrintable(text));
    QCOMPARE(entries(h.themeList()), QStringList({u"Automatisch"_s, u"Dunkel"_s, u"Hell"_s}));
    // The first entry, Automatic, is translated; mid(1) skips it and leaves the names that stay as
    // they are.
    QCOMPARE(entries(h.languageList()).mid(1),
             QStringList({u"English"_s, u"Deutsch"_s, u"Español"_s, u"Français"_s, u"Italiano"_s, u"Polski"_s,
                          u"Português"_s, u"Русский"_s}));
    QCOMPARE(h.checkButton()->text(), u"Nach Updates suchen"_s);
    // The title bar's back button is relabelled too.
    QCOMPARE(h.titleBar()->backButton()->accessibleName(), u"Zurück"_s);

    // Switching back restores the English texts.
    chooseEntry(h.languageList(), u"English"_s);
    QTRY_COMPARE(tabTexts(h.tabs()), QStringList({u"Settings"_s, u"Updates"_s, u"Account"_s}));
    QCOMPARE(h.checkButton()->text(), u"Check for Updates"_s);
}

void TestSettingsScreen::languageChangeRelabelsAnOpenDialog()
{
    Harness h;
    // 1.6.0 is newer than 1.5.2, so the update dialog opens.
    UpdateDialog *dialog = h.openUpdateDialog(u"1.6.0"_s);
    QCOMPARE(dialog->titleLabel()->text(), u"Update Available"_s);

    // Switched through the settings, not the list, while the dialog is open.
    useLanguage(u"de"_s);
    // The dialog relabels while it stays open.
    QTRY_COMPARE(dialog->titleLabel()->text(), u"Update verfügbar"_s);
    QCOMPARE(dialog->textLabel()->text(), u"Version 1.6.0 ist verfügbar. Möchtest du sie herunterladen?"_s);
    QCOMPARE(dialog->laterButton()->text(), u"Später"_s);
    QCOMPARE(dialog->downloadButton()->text(), u"Herunterladen"_s);
    // The screen under the dialog is relabelled as well.
    QCOMPARE(tabTexts(h.tabs()), QStringList({u"Einstellungen"_s, u"Updates"_s, u"Konto"_s}));
}

void TestSettingsScreen::hotkeyRowShowsTheStoredText_data()
{
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("notActive");
    QTest::newRow("refused by the system") << u"Ctrl+Alt+Q"_s << int(HotkeyStatus::Refused) << true;
    QTest::newRow("names no combination") << u"Ctrl+Banana"_s << int(HotkeyStatus::Invalid) << true;
    QTest::newRow("registered") << u"Alt+F5"_s << int(HotkeyStatus::Active) << false;
    // A desktop with no global hotkeys shows no warning here; the cases of
    // hotkeyRowTellsWhatIsInForce cover that.
    QTest::newRow("desktop without hotkeys") << u"Alt+K"_s << int(HotkeyStatus::Unsupported) << false;
}

// The row shows whatever is stored, and says under its hint, in red, when
// the combination is not in force, until one is registered.
void TestSettingsScreen::hotkeyRowShowsTheStoredText()
{
    QFETCH(QString, hotkey);
    QFETCH(int, answer);
    QFETCH(bool, notActive);
    Harness h;
    QLabel *note = h.screen->hotkeyRow()->notActiveNote();

    // What the recording desktop answers to the next registration.
    h.desktop.hotkeyAnswer = HotkeyStatus(answer);
    runTask(h.rig.n().setHotkey(hotkey));
    // The stored text shows whatever the desktop answered.
    QCOMPARE(h.storedHotkey()->text(), hotkey);
    QCOMPARE(note->isVisible(), notActive);
    if (notActive) {
        QCOMPARE(note->text(), u"This shortcut is not active. Another program may be using it."_s);
        // The error red in the shade that reads on the page.
        QCOMPARE(textColour(note), h.rig.theme.theme().errorText);
    }

    // Another publication leaves the note as it is.
    runTask(h.rig.n().setStartMinimized(true));
    QCOMPARE(note->isVisible(), notActive);

    // With an Active answer, a new hotkey removes the warning.
    h.desktop.hotkeyAnswer = HotkeyStatus::Active;
    runTask(h.rig.n().setHotkey(u"Ctrl+Shift+K"_s));
    QCOMPARE(h.storedHotkey()->text(), u"Ctrl+Shift+K"_s);
    QVERIFY(!note->isVisible());
}

void TestSettingsScreen::hotkeyRowTellsWhatIsInForce_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<bool>("notActive");
    QTest::addColumn<bool>("fallback");

    // An empty trigger means the desktop named no combination, so the stored Ctrl+Shift+P is
    // shown.
    QTest::newRow("grabbed by the program") << int(HotkeyStatus::Active) << QString() << u"Ctrl+Shift+P"_s
                                            << false << false << false;
    // A trigger named by the desktop replaces the stored text in the row.
    QTest::newRow("assigned by the desktop") << int(HotkeyStatus::Active) << u"Super+K"_s << u"Super+K"_s
                                             << true << false << false;
    QTest::newRow("desktop still deciding") << int(HotkeyStatus::Pending) << QString() << u"Ctrl+Shift+P"_s
                                            << false << false << false;
    // Only the fallback shows: the desktop offers no global hotkeys.
    QTest::newRow("no global hotkeys here") << int(HotkeyStatus::Unsupported) << QString() << u"Ctrl+Shift+P"_s
                                            << false << false << true;
    // Refused shows both the warning and the fallback.
    QTest::newRow("refused") << int(HotkeyStatus::Refused) << QString() << u"Ctrl+Shift+P"_s
                             << false << true << true;
    // Invalid shows only the warning.
    QTest::newRow("names no combination") << int(HotkeyStatus::Invalid) << QString() << u"Ctrl+Shift+P"_s
                                          << false << true << false;
}

// The row never shows a hotkey as working when it is not: what the desktop
// assigned where it assigned one, and the command to bind by hand where no
// global hotkey can be had. A later answer of the desktop re-renders it.
void TestSettingsScreen::hotkeyRowTellsWhatIsInForce()
{
    QFETCH(int, status);
    QFETCH(QString, trigger);
    QFETCH(QString, shown);
    QFETCH(bool, assigned);
    QFETCH(bool, notActive);
    QFETCH(bool, fallback);
    Harness h;
    HotkeyRow *row = h.screen->hotkeyRow();

    // Reported straight to the notifier, as the desktop would, without a registration.
    h.rig.n().noteHotkeyStatus(HotkeyStatus(status), trigger);
    QCOMPARE(h.storedHotkey()->text(), shown);
    QCOMPARE(row->assignedNote()->isVisible(), assigned);
    QCOMPARE(row->notActiveNote()->isVisible(), notActive);
    QCOMPARE(row->fallback()->isVisible(), fallback);
    if (assigned)
        QCOMPARE(row->assignedNote()->text(), u"Assigned by your desktop"_s);
    if (fallback) {
        // One account of what happened: refused, the combination failed,
        // not the desktop, which is only said where it has no hotkeys.
        const bool refused = HotkeyStatus(status) == HotkeyStatus::Refused;
        // The fallback rows here are Unsupported and Refused: the first says global hotkeys are
        // unavailable, the second offers the combination or the command.
        QCOMPARE(h.shownTexts().contains(AppLocalizations::settingsHotkeyUnavailable()), !refused);
        QCOMPARE(h.shownTexts().contains(AppLocalizations::settingsHotkeyOrCommand()), refused);
        QCOMPARE(row->fallbackCommand()->text(), u"korvel-notes --quick-add"_s);
        // The command is also in the row's accessible description, for assistive tools.
        QVERIFY(row->accessibleDescription().contains(u"korvel-notes --quick-add"_s));
    }

    // The desktop binds it after all: the row follows.
    h.rig.n().noteHotkeyStatus(HotkeyStatus::Active, u"Ctrl+Alt+K"_s);
    // The trigger named by the desktop replaces the text shown.
    QCOMPARE(h.storedHotkey()->text(), u"Ctrl+Alt+K"_s);
    QVERIFY(row->assignedNote()->isVisible());
    QVERIFY(!row->fallback()->isVisible());
    QVERIFY(!row->notActiveNote()->isVisible());
}

// The copy button puts the command on the clipboard, from the mouse and
// from the keyboard, without opening the hotkey picker.
void TestSettingsScreen::hotkeyRowCopiesTheCommand()
{
    Harness h;
    HotkeyRow *row = h.screen->hotkeyRow();
    // Counts any request for the picker; the copy button must cause none.
    QSignalSpy pickerAsked(row, &HotkeyRow::activated);
    // With no global hotkeys, the fallback and its copy button are shown.
    h.rig.n().noteHotkeyStatus(HotkeyStatus::Unsupported);
    // Emptied first, so a leftover clipboard text cannot pass the check.
    QGuiApplication::clipboard()->clear();

    QTest::mouseClick(row->copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"korvel-notes --quick-add"_s);
    // The button shows Copied for a while, then returns to Copy within ten seconds.
    QCOMPARE(row->copyButton()->text(), u"Copied"_s);
    QTRY_COMPARE_WITH_TIMEOUT(row->copyButton()->text(), u"Copy"_s, 10000);

    QGuiApplication::clipboard()->clear();
    // Given focus so that Space reaches the button.
    row->copyButton()->setFocus();
    QTest::keyClick(row->copyButton(), Qt::Key_Space);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"korvel-notes --quick-add"_s);
    // Neither the click nor the key asked for the picker.
    QCOMPARE(pickerAsked.count(), 0);
}

void TestSettingsScreen::hotkeyPickerSetsTheHotkey_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << u"click"_s;
    QTest::newRow("enter") << u"enter"_s;
    QTest::newRow("space") << u"space"_s;
}

// The picker opens with the stored hotkey; what it confirms is stored and
// registered, also when unchanged. Cancel changes nothing.
void TestSettingsScreen::hotkeyPickerSetsTheHotkey()
{
    QFETCH(QString, how);
    Harness h;
    HotkeyRow *row = h.screen->hotkeyRow();
    // "click" clicks the hotkey label; "enter" and "space" focus the row and press that key.
    const auto openPicker = [&]() -> HotkeyPickerDialog * {
        if (how == u"click") {
            QTest::mouseClick(h.storedHotkey(), Qt::LeftButton);
        } else {
            row->setFocus(Qt::TabFocusReason);
            QTest::keyClick(row, how == u"enter" ? Qt::Key_Return : Qt::Key_Space);
        }
        auto *picker = h.screen->window()->findChild<HotkeyPickerDialog *>();
        // The run ends if no picker appears or it is never exposed.
        if (!picker || !QTest::qWaitForWindowExposed(picker))
            qFatal("the hotkey row opened no picker");
        return picker;
    };

    HotkeyPickerDialog *picker = openPicker();
    QCOMPARE(picker->currentHotkey(), u"Ctrl+Shift+P"_s);
    // Saving an unchanged hotkey still registers it once.
    QTest::mouseClick(picker->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(h.desktop.calls, QStringList({u"registerHotkey(Ctrl+Shift+P)"_s}));
    // The picker goes away after saving.
    QTRY_VERIFY(!h.screen->window()->findChild<HotkeyPickerDialog *>());

    picker = openPicker();
    QTest::mouseClick(picker->hotkeyField(), Qt::LeftButton);
    // The combination is pressed in the picker's field, which shows it as text.
    QTest::keyClick(picker->hotkeyField(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(picker->currentHotkey(), u"Ctrl+Alt+K"_s);
    QTest::mouseClick(picker->saveButton(), Qt::LeftButton);
    // A second registration, now with the new combination.
    QTRY_COMPARE(h.desktop.calls.size(), 2);
    QCOMPARE(h.desktop.calls.last(), u"registerHotkey(Ctrl+Alt+K)"_s);
    QCOMPARE(h.rig.state().hotkey(), u"Ctrl+Alt+K"_s);
    QCOMPARE(h.storedHotkey()->text(), u"Ctrl+Alt+K"_s);
    QTRY_COMPARE(h.rig.stored().hotkey(), u"Ctrl+Alt+K"_s);
    QTRY_VERIFY(!h.screen->window()->findChild<HotkeyPickerDialog *>());

    picker = openPicker();
    // The picker opens with the newly stored hotkey.
    QCOMPARE(picker->currentHotkey(), u"Ctrl+Alt+K"_s);
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!h.screen->window()->findChild<HotkeyPickerDialog *>());
    // Cancel adds no call: still two.
    QCOMPARE(h.desktop.calls.size(), 2);
}

void TestSettingsScreen::versionRow_data()
{
    QTest::addColumn<bool>("lookupFails");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the running program's version") << false << u"1.5.2"_s;
    QTest::newRow("lookup failed") << true << u"?"_s;
}

void TestSettingsScreen::versionRow()
{
    QFETCH(bool, lookupFails);
    QFETCH(QString, shown);
    // A callable that throws stands for a failed version lookup; the row then shows "?".
    Harness h([lookupFails] {
        if (lookupFails)
            throw std::runtime_error("no version resource");
        return releasedProgram();
    });
    h.showTab(SettingsScreen::UpdatesTab);
    // The label may be filled after the tab is shown, hence the poll.
    QTRY_COMPARE(h.screen->versionLabel()->text(), shown);
}

void TestSettingsScreen::updateCheckOutcome_data()
{
    QTest::addColumn<QString>("latest");     // "" for a failing update server
    QTest::addColumn<QString>("dialogText"); // "" when no dialog is expected
    QTest::addColumn<QString>("snackText");
    QTest::addColumn<int>("snackKind");

    QTest::newRow("newer") << u"1.6.0"_s << u"Version 1.6.0 is available. Would you like to download it?"_s
                           << QString() << 0;
    // A leading "v" is dropped, so "v2.0.0" is shown as 2.0.0.
    QTest::newRow("newer, with a v") << u"v2.0.0"_s
                                     << u"Version 2.0.0 is available. Would you like to download it?"_s
                                     << QString() << 0;
    // An equal or older version gives the neutral up-to-date message and no dialog.
    QTest::newRow("same") << u"1.5.2"_s << QString() << u"You're up to date!"_s << int(SnackBar::Kind::Neutral);
    QTest::newRow("older") << u"1.4.9"_s << QString() << u"You're up to date!"_s << int(SnackBar::Kind::Neutral);
    QTest::newRow("server error") << QString() << QString() << u"Failed to check for updates"_s
                                  << int(SnackBar::Kind::Error);
}

void TestSettingsScreen::updateCheckOutcome()
{
    QFETCH(QString, latest);
    QFETCH(QString, dialogText);
    QFETCH(QString, snackText);
    QFETCH(int, snackKind);
    Harness h;
    // An empty version makes the next request to /api/latest fail with status 500.
    if (latest.isEmpty())
        h.rig.server.failNext("GET", u"/api/latest"_s, 500, R"({"message": "down"})");
    else
        h.rig.server.setLatestVersion(latest);
    h.showTab(SettingsScreen::UpdatesTab);

    QTest::mouseClick(h.checkButton(), Qt::LeftButton);
    // The checking message shows within the click, before any answer.
    QCOMPARE(h.snackText(), u"Checking for updates..."_s);
    // The check has to end before its outcome can be read.
    QTRY_VERIFY(h.checks->state().status() != UpdateStatus::checking);

    if (!dialogText.isEmpty()) {
        QTRY_VERIFY(h.updateDialogShown());
        UpdateDialog *dialog = h.updateDialog();
        QCOMPARE(dialog->titleLabel()->text(), u"Update Available"_s);
        QCOMPARE(dialog->textLabel()->text(), dialogText);
        QCOMPARE(dialog->laterButton()->text(), u"Later"_s);
        QCOMPARE(dialog->downloadButton()->text(), u"Download"_s);
        // When the dialog opens, the checking message stays; no other message replaces it.
        QCOMPARE(h.snackText(), u"Checking for updates..."_s);
    } else {
        QTRY_COMPARE(h.snackText(), snackText);
        QCOMPARE(int(h.snackBar()->kind()), snackKind);
        // An error message uses this red background.
        if (snackKind == int(SnackBar::Kind::Error))
            QCOMPARE(h.snackBar()->backgroundColor(), QColor(u"#EF4444"_s));
        // With no newer version, no dialog is made at all.
        QVERIFY(!h.updateDialog());
    }
}

// The button keeps its checking look for two seconds, whatever the check
// does meanwhile; a press while another check runs gives only the first
// message.
void TestSettingsScreen::checkingLookLastsTwoSeconds()
{
    Harness h;
    h.showTab(SettingsScreen::UpdatesTab);
    UpdateCheckSection *section = h.screen->updateCheckSection();
    QPushButton *button = h.checkButton();
    auto *checkingText = h.child<QLabel>(u"checkingText"_s);
    // Long enough to outlast the checking look even on a loaded machine.
    h.rig.server.delayNext("GET", u"/api/latest"_s, 6000);
    // Counts the requests the test server receives.
    QSignalSpy requests(&h.rig.server, &TestSupport::TestServer::requestReceived);

    // Started just before the press, to measure how long the checking look lasts.
    QElapsedTimer pressed;
    pressed.start();
    button->setFocus(Qt::TabFocusReason);
    // Space on the focused button presses it, like a click.
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(section->isChecking());
    QVERIFY(!button->isEnabled());
    QVERIFY(checkingText->isVisible());
    QCOMPARE(checkingText->text(), u"Checking for updates..."_s);
    QCOMPARE(button->accessibleName(), u"Checking for updates..."_s);
    // Waits until the request has reached the server.
    QVERIFY(requests.wait());

    // A second press cannot happen.
    QTest::mouseClick(button, Qt::LeftButton);
    // Still only one request.
    QCOMPARE(requests.size(), 1);

    // The button comes back about two seconds after the press, while the delayed answer is still
    // on its way.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 5000);
    // Two seconds less a 10 ms allowance for timer granularity; the message shows the time
    // measured.
    QVERIFY2(pressed.elapsed() >= 1990, qPrintable(QString::number(pressed.elapsed())));
    QVERIFY(!section->isChecking());
    QVERIFY(!checkingText->isVisible());
    QCOMPARE(button->text(), u"Check for Updates"_s);
    // The focus comes back to the button with it.
    QCOMPARE(QApplication::focusWidget(), button);
    // The check itself is still waiting for the delayed answer.
    QCOMPARE(h.checks->state().status(), UpdateStatus::checking);

    // The first check is still running: the second press asks nothing and
    // shows only its first message.
    h.snackBar()->dismiss();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(h.snackText(), u"Checking for updates..."_s);
    QVERIFY(!h.updateDialog());
    // The second press sent no request.
    QCOMPARE(requests.size(), 1);

    // The first press's outcome follows when its check ends.
    QTRY_COMPARE_WITH_TIMEOUT(h.snackText(), u"You're up to date!"_s, 15000);
}

void TestSettingsScreen::closingDuringACheckShowsNothing_data()
{
    QTest::addColumn<QString>("latest"); // "" for a failing update server
    QTest::newRow("newer") << u"1.6.0"_s;
    QTest::newRow("same") << u"1.5.2"_s;
    QTest::newRow("server error") << QString();
}

void TestSettingsScreen::closingDuringACheckShowsNothing()
{
    QFETCH(QString, latest);
    Harness h;
    // A held-back reply, set up for every row before the check starts.
    TestSupport::InjectedReply slow;
    if (latest.isEmpty()) {
        // With no version, the reply fails with status 500.
        slow.status = 500;
    } else {
        // Otherwise the reply is the latest version, held back.
        slow.kind = TestSupport::InjectedReply::Kind::Delay;
        h.rig.server.setLatestVersion(latest);
    }
    // Half a second, long enough for the back click to come before the outcome.
    slow.delayMs = 500;
    h.rig.server.inject("GET", u"/api/latest"_s, slow);
    h.showTab(SettingsScreen::UpdatesTab);

    QTest::mouseClick(h.checkButton(), Qt::LeftButton);
    QCOMPARE(h.snackText(), u"Checking for updates..."_s);
    // Closing the screen while the check is still running.
    QTest::mouseClick(h.titleBar()->backButton(), Qt::LeftButton);
    // The screen is popped at once.
    QCOMPARE(h.stack->depth(), 0);

    QTRY_VERIFY(h.checks->state().status() != UpdateStatus::checking);
    // Lets any queued outcome handling run before the checks below.
    QCoreApplication::processEvents();
    // The message is still the checking one: no outcome message followed.
    QCOMPARE(h.snackText(), u"Checking for updates..."_s);
    // Both top-level windows and the window's children are searched for a shown dialog.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<UpdateDialog *>(widget) || !widget->isVisible());
    for (const UpdateDialog *dialog : h.window->findChildren<UpdateDialog *>())
        QVERIFY(!dialog->isVisible());
    // The popped screen is deleted in the end.
    QTRY_VERIFY(h.screenAlive.isNull());
}

void TestSettingsScreen::updateDialogActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("downloads");
    QTest::newRow("download") << u"download"_s << true;
    QTest::newRow("enter") << u"enter"_s << true;
    QTest::newRow("later") << u"later"_s << false;
    QTest::newRow("escape") << u"escape"_s << false;
    QTest::newRow("click outside") << u"outside"_s << false;
}

// Download closes the dialog and opens the download page through the
// launcher; every other way out just closes it.
void TestSettingsScreen::updateDialogActions()
{
    QFETCH(QString, action);
    QFETCH(bool, downloads);
    Harness h;
    UpdateDialog *dialog = h.openUpdateDialog(u"1.6.0"_s);
    // Becomes null when the dialog is deleted, which every action here leads to.
    const QPointer<UpdateDialog> dialogAlive(dialog);
    // The download button has focus, so Return downloads and Escape closes.
    QTRY_COMPARE(QApplication::focusWidget(), dialog->downloadButton());

    if (action == u"download")
        QTest::mouseClick(dialog->downloadButton(), Qt::LeftButton);
    else if (action == u"enter")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (action == u"later")
        QTest::mouseClick(dialog->laterButton(), Qt::LeftButton);
    else if (action == u"escape")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(h.window->windowHandle(), Qt::LeftButton, {}, QPoint(8, h.window->height() - 8));

    QTRY_VERIFY(dialogAlive.isNull());
    // Only a download opens the download page; every other action leaves the launcher with nothing
    // opened.
    const QList<QUrl> expected = downloads ? QList<QUrl>{QUrl(QString::fromUtf8(BuildConfig::downloadPageUrl))}
                                           : QList<QUrl>{};
    QTRY_COMPARE(h.rig.launcher->opened, expected);
    // The screen stays open under the dialog.
    QCOMPARE(h.stack->depth(), 1);
}

void TestSettingsScreen::keyboardMovesBetweenTabs()
{
    Harness h;
    SettingsTabBar *tabs = h.tabs();
    // The tab bar takes focus first when the screen opens.
    QTRY_COMPARE(QApplication::focusWidget(), tabs);

    // Arrow keys on the tab bar switch tabs: Right goes to Updates.
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(tabs->currentIndex(), int(SettingsScreen::UpdatesTab));
    QVERIFY(h.screen->page(SettingsScreen::UpdatesTab)->isVisible());
    QTest::keyClick(tabs, Qt::Key_Left);
    QCOMPARE(tabs->currentIndex(), int(SettingsScreen::GeneralTab));

    // Tab goes from the tabs into the page, first to the theme list.
    QTest::keyClick(tabs, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.themeList());

    // Ctrl+Tab and Ctrl+Shift+Tab from anywhere on the screen, round the end.
    const QList<std::pair<Qt::Key, int>> presses = {
        {Qt::Key_Tab, SettingsScreen::UpdatesTab},
        {Qt::Key_Tab, SettingsScreen::AccountTab},
        {Qt::Key_Tab, SettingsScreen::GeneralTab},
        {Qt::Key_Backtab, SettingsScreen::AccountTab},
    };
    // From General, Ctrl+Tab goes to Updates, then Account, then wraps to General; Ctrl+Shift+Tab
    // wraps back to Account.
    for (const auto &[key, expected] : presses) {
        // Backtab goes with Ctrl and Shift, Tab with Ctrl alone.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Backtab ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        // Each press goes to whatever has focus, which shows that the shortcut works from anywhere
        // on the screen.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCOMPARE(tabs->currentIndex(), expected);
    }
    QVERIFY(h.screen->page(SettingsScreen::AccountTab)->isVisible());

    // On the Account tab, Tab reaches the sign-out button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.child<QPushButton>(u"signOutButton"_s));
    // Escape closes the screen without pressing the focused button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(h.stack->depth(), 0);
    // Still signed in: Escape did not sign out.
    QVERIFY(h.rig.state().isLoggedIn());
}

void TestSettingsScreen::signOutEndsOnTheLoginScreen()
{
    Harness h;
    h.showTab(SettingsScreen::AccountTab);
    QTest::mouseClick(h.child<QPushButton>(u"signOutButton"_s), Qt::LeftButton);

    // The screen is popped, and the login screen is now the base.
    QTRY_COMPARE(h.stack->depth(), 0);
    QVERIFY(!h.rig.state().isLoggedIn());
    QVERIFY(qobject_cast<LoginScreen *>(h.stack->currentWidget()));
    // The popped screen is deleted.
    QTRY_VERIFY(h.screenAlive.isNull());
    const AppSettings stored = h.rig.stored();
    // The address stays for the next sign-in.
    QCOMPARE(stored.serverUrl(), h.rig.url());
    // The access token is gone from the store.
    QCOMPARE(stored.accessToken(), std::nullopt);
}

// Signed out all the same; the login screen says which settings could not be
// written, in the user's words, not the storage's.
void TestSettingsScreen::signOutThatCannotBeStoredSaysSo()
{
    Harness h;
    h.showTab(SettingsScreen::AccountTab);
    // A folder where the settings file belongs: the sign-out cannot be written.
    const QString location = h.rig.storage->settingsLocation();
    // Skipped where there is no settings file to replace with a folder.
    if (const QString missing = TestSupport::settingsFileMissing(location); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // The file is removed and a folder made at its path, so the sign-out cannot be written.
    QVERIFY(QFile::remove(location));
    QVERIFY(QDir().mkpath(location));
    QTest::mouseClick(h.child<QPushButton>(u"signOutButton"_s), Qt::LeftButton);

    QTRY_COMPARE(h.stack->depth(), 0);
    QVERIFY(!h.rig.state().isLoggedIn());
    auto *login = qobject_cast<LoginScreen *>(h.stack->currentWidget());
    QVERIFY(login);
    // The message ends with the settings path, as the storage reports it.
    QCOMPARE(login->errorMessage(), u"Signed out, but the settings could not be saved to "_s + location);
    const auto *shown = login->findChild<QLabel *>(u"errorMessage"_s);
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(shown->text(), login->errorMessage());
    // Plain text, so the path is never read as markup.
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    // The login screen has not checked the server yet.
    QVERIFY(!login->isServerChecked());

    // Signing in again clears it.
    QVERIFY(QDir(location).removeRecursively());
    TestSupport::runTask(h.rig.n().login(h.rig.url(), F::email, F::password));
    QVERIFY(h.rig.state().isLoggedIn());
    // The record of the unwritten sign-out is cleared.
    QCOMPARE(h.rig.n().signOutNotStoredIn(), std::nullopt);
}

QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
