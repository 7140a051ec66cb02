/*
 * Tests the program's start-up with its real parts. Each test stores settings through the rig, or
 * plants a raw settings entry, then starts the root view. It then checks the first frame, the
 * screen it lands on, the theme, the language, the update checks and the hotkey status. FirstShow
 * has to exist before the start so that it can record the window at its first Show event and count
 * any theme change after it. writeRawEntry and rawEntry go past the storage's own encoding, so a
 * broken entry can be planted and later shown to be left as it was.
 */
#include "shell/shell_rig.h"

#include "app/app_navigator.h"
#include "app/startup.h"
#include "core/l10n/app_localizations.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/main_screen.h"
#include "support/run_task.h"
#include "ui/theme/theme_controller.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace ShellTest;
using TestSupport::runTask;
using Screen = AppNavigator::Screen;

// Needed so that std::optional<QString> can serve as a QTest data column in
// landsOnScreenOfStoredSignIn_data.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// What the main window looks like at the moment it is first shown, and
// whether the theme changes after that.
class FirstShow : public QObject
{
public:
    // The filter sits on the window itself, so it sees the window's own Show event; built after
    // start it would miss the first show.
    FirstShow(QWidget *window, const ThemeController &theme) : m_theme(theme) { window->installEventFilter(this); }

    bool shown = false;
    QColor windowColor;
    QStringList labels;
    int themeChangesAfter = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first Show is recorded; later shows, such as showForQuickAdd bringing the
        // window up again, leave the recorded values alone.
        if (event->type() == QEvent::Show && !shown) {
            auto *window = static_cast<QWidget *>(watched);
            shown = true;
            windowColor = window->palette().color(QPalette::Window);
            for (const QLabel *label : window->findChildren<QLabel *>())
                labels.append(label->text());
            // Connected only now, so theme changes made before the first frame are not counted;
            // any change counted here would be a visible switch after the window appeared.
            connect(&m_theme, &ThemeController::themeChanged, this, [this] { ++themeChangesAfter; });
        }
        // Returning false passes the event on, so the window shows as usual.
        return false;
    }

private:
    const ThemeController &m_theme;
};

// Writes the text as is under the key the storage reads, and syncs it so the program finds it at
// start-up.
void writeRawEntry(const StorageService &storage, const QByteArray &text)
{
    QSettings store(storage.settingsLocation(), QSettings::NativeFormat);
    store.setValue(QStringLiteral("korvel_settings"), QString::fromUtf8(text));
    store.sync();
}

// Reads the entry back as stored, so a test can show that loading did not rewrite it.
QString rawEntry(const StorageService &storage)
{
    return QSettings(storage.settingsLocation(), QSettings::NativeFormat)
        .value(QStringLiteral("korvel_settings"))
        .toString();
}

} // namespace

// The program's start-up with its real parts: settings store, notifier on the
// test server, desktop service and update service.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ScreenTest::setUpProgram(QStringLiteral("tst_startup")); }
    // Each rig starts in the light theme.
    void init() { ScreenTest::useLanguage(QStringLiteral("en")); }

    void firstFrameShowsStoredLook_data();
    void firstFrameShowsStoredLook();
    void unreadableSettingsComeUpOnDefaults_data();
    void unreadableSettingsComeUpOnDefaults();
    void wrongFlagTypesComeUpOnTheirDefaults();
    void slowSettingsDoNotKeepWindowAway();
    void updateChecksFollowStoredFlag_data();
    void updateChecksFollowStoredFlag();
    void landsOnScreenOfStoredSignIn_data();
    void landsOnScreenOfStoredSignIn();
    void quickAddPutsCursorIntoTitleKeepingText();
    void startTellsNotifierWhetherHotkeyIsInForce_data();
    void startTellsNotifierWhetherHotkeyIsInForce();
    void quickAddOnLoginScreenMovesNoFocus();
};

void TestStartup::firstFrameShowsStoredLook_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("dark, German") << "dark" << "de" << true << "Schnell Karten zu deinen Boards hinzufügen";
    QTest::newRow("light, English") << "light" << "en" << false << "Quickly add cards to your boards";
    QTest::newRow("dark, French") << "dark" << "fr" << true << "Ajoutez rapidement des cartes à vos tableaux";
}

void TestStartup::firstFrameShowsStoredLook()
{
    QFETCH(QString, theme);
    QFETCH(QString, locale);
    QFETCH(bool, dark);
    QFETCH(QString, subtitle);

    // The look and language in force before the start are the opposite of the stored ones, so a
    // correct first frame cannot be left over from what was already in effect.
    ShellRig s;
    // The look before the start is the other one, as a system's would be.
    s.rig.theme.apply(dark ? QStringLiteral("light") : QStringLiteral("dark"));
    // For the English row the language starts as German, and for the others it starts as English.
    ScreenTest::useLanguage(locale == QLatin1String("en") ? QStringLiteral("de") : QStringLiteral("en"));

    s.store(AppSettings({.preferences = {.theme = theme, .locale = locale, .autoUpdate = false}}));
    FirstShow first(s.desktop.window(), s.rig.theme);
    KorvelProNotesApp *root = s.start();
    QVERIFY(root);

    QVERIFY(first.shown);
    // windowColor(dark) is the Window colour expected for that theme, so this shows the stored
    // theme was already applied at the first Show.
    QCOMPARE(first.windowColor, windowColor(dark));
    QVERIFY2(first.labels.contains(subtitle), qPrintable(first.labels.join(u'|')));

    // The state receives the same values; the look does not change again.
    QTRY_COMPARE(s.n().state().theme(), theme);
    QCOMPARE(s.n().state().locale(), locale);
    // Zero changes after the first show means the stored theme was in place before the window
    // appeared, not applied over the defaults afterwards.
    QCOMPARE(first.themeChangesAfter, 0);
    QVERIFY(!s.rig.theme.isTransitionRunning());
    QCOMPARE(root->language(), locale);
    QCOMPARE(qApp->palette().color(QPalette::Window), windowColor(dark));

    // Resets the language to English for the tests that follow.
    ScreenTest::useLanguage(QStringLiteral("en"));
}

void TestStartup::startTellsNotifierWhetherHotkeyIsInForce_data()
{
    QTest::addColumn<QString>("hotkey");
    // Names modifiers but no key; like the empty row, it is expected to end as Invalid.
    QTest::newRow("names no key") << "Ctrl+Shift+";
    QTest::newRow("empty") << "";
    QTest::newRow("a combination") << "Ctrl+Shift+P";
}

// The settings screen says when the stored hotkey is not in force; it learns
// that from the notifier, also for the registration made at start-up.
void TestStartup::startTellsNotifierWhetherHotkeyIsInForce()
{
    QFETCH(QString, hotkey);

    ShellRig s;
    s.store(AppSettings({.preferences = {.autoUpdate = false, .hotkey = hotkey}}));
    // The spy exists before the start so the registration made during start-up is counted; exactly
    // one report is expected.
    QSignalSpy told(&s.n(), &AppNotifier::hotkeyStatusChanged);
    QVERIFY(s.start());
    QTRY_VERIFY(s.n().hotkeyStatus().has_value());
    // The notifier's status must be the one the desktop service reports for its own registration.
    QCOMPARE(*s.n().hotkeyStatus(), s.desktop.hotkeyStatus());
    QCOMPARE(told.count(), 1);
    if (hotkey != QLatin1String("Ctrl+Shift+P"))
        QCOMPARE(*s.n().hotkeyStatus(), HotkeyStatus::Invalid);
}

void TestStartup::unreadableSettingsComeUpOnDefaults_data()
{
    QTest::addColumn<QByteArray>("entry");

    // The three rows cover unparsable text, valid JSON that is an array instead of an object, and
    // an entry cut off in the middle of a value.
    QTest::newRow("not JSON") << QByteArray(R"({"theme":"dark","locale":"de")");
    QTest::newRow("not an object") << QByteArray(R"(["dark","de"])");
    QTest::newRow("cut short") << QByteArray(R"({"theme":"dark","locale":"de","autoUpdate":fal)");
}

void TestStartup::unreadableSettingsComeUpOnDefaults()
{
    QFETCH(QByteArray, entry);

    ShellRig s;
    // Written before the start so the loader meets the broken entry at start-up.
    writeRawEntry(*s.rig.storage, entry);
    KorvelProNotesApp *root = s.start();
    QVERIFY(root);
    QTRY_VERIFY(s.desktop.window()->isVisible());
    QCOMPARE(root->appNavigator()->currentKind(), Screen::Login);
    QVERIFY(qobject_cast<LoginScreen *>(root->appNavigator()->currentScreen()));
    // The default preferences: the system's theme and language, update checks on.
    QCOMPARE(s.rig.theme.mode(), QStringLiteral("auto"));
    // "auto" resolves to the system's language, which is what the defaults use.
    QCOMPARE(root->language(), AppLocalizations::resolveLanguage(QStringLiteral("auto")));
    QVERIFY(s.rig.updates->isAutoCheckActive());

    // loadSettings keeps them too, and nothing is rewritten.
    runTask(s.n().loadSettings());
    QCOMPARE(s.n().state().theme(), QStringLiteral("auto"));
    QCOMPARE(s.n().state().locale(), QStringLiteral("auto"));
    QVERIFY(!s.n().state().isLoggedIn());
    // The default values were not written back over the unreadable entry.
    QCOMPARE(rawEntry(*s.rig.storage), QString::fromUtf8(entry));
}

// A flag of the wrong type is that flag missing; the rest of the entry counts.
void TestStartup::wrongFlagTypesComeUpOnTheirDefaults()
{
    ShellRig s;
    // autoUpdate and startMinimized are strings, not booleans, so each falls back to its default
    // (checks on, not minimised), while the theme still applies.
    writeRawEntry(*s.rig.storage, R"({"theme":"dark","autoUpdate":"false","startMinimized":"true"})");
    KorvelProNotesApp *root = s.start();
    QVERIFY(root);
    // Not started minimised: "true" is no flag.
    QTRY_VERIFY(s.desktop.window()->isVisible());
    QCOMPARE(s.rig.theme.mode(), QStringLiteral("dark"));
    QVERIFY(s.rig.updates->isAutoCheckActive());
}

void TestStartup::slowSettingsDoNotKeepWindowAway()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("needs a D-Bus session with a Secret Service, whose answer takes a round trip");
    ShellRig s;
    s.store(AppSettings({.preferences = {
            .theme = QStringLiteral("dark"),
            .locale = QStringLiteral("de"),
            .autoUpdate = false,
        }}));
    FirstShow first(s.desktop.window(), s.rig.theme);

    // No patience at all: the credential store answers after the window is
    // up, on the defaults; start-up completes once the stored settings came.
    KorvelProNotesApp *root = s.start(std::chrono::milliseconds(0));
    QVERIFY(root);
    QVERIFY(first.shown);
    // With zero patience the first frame uses the defaults, which means the light theme, because
    // the stored settings arrive after the window is up.
    QCOMPARE(first.windowColor, windowColor(false));
    QCOMPARE(root->appNavigator()->currentKind(), Screen::Login);

    // The defaults would have started the update checks; the stored settings say no.
    QVERIFY(!s.rig.updates->isAutoCheckActive());
    // The stored look arrives with loadSettings.
    QTRY_COMPARE(s.n().state().theme(), QStringLiteral("dark"));
    // Once the stored settings arrive, the palette switches to dark.
    QCOMPARE(qApp->palette().color(QPalette::Window), windowColor(true));
    QCOMPARE(root->language(), QStringLiteral("de"));
    ScreenTest::useLanguage(QStringLiteral("en"));
}

void TestStartup::updateChecksFollowStoredFlag_data()
{
    QTest::addColumn<bool>("autoUpdate");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestStartup::updateChecksFollowStoredFlag()
{
    QFETCH(bool, autoUpdate);

    ShellRig s;
    s.store(AppSettings({.preferences = {.autoUpdate = autoUpdate}}));
    KorvelProNotesApp *root = s.start();
    QVERIFY(root);
    QCOMPARE(s.rig.updates->isAutoCheckActive(), autoUpdate);
}

void TestStartup::landsOnScreenOfStoredSignIn_data()
{
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<std::optional<QString>>("boardId");
    QTest::addColumn<Screen>("expected");

    QTest::newRow("board chosen") << true << std::optional<QString>(F::boardWithInbox) << Screen::QuickAdd;
    // An empty board id counts as no board chosen, so start-up lands on Select, just as it does
    // when no board id is stored.
    QTest::newRow("board id empty") << true << std::optional<QString>(QString()) << Screen::Select;
    QTest::newRow("no board") << true << std::optional<QString>() << Screen::Select;
    // An address and a board without a token is not a sign-in, so start-up lands on Login.
    QTest::newRow("address without token") << false << std::optional<QString>(F::boardWithInbox) << Screen::Login;
}

void TestStartup::landsOnScreenOfStoredSignIn()
{
    QFETCH(bool, withToken);
    QFETCH(std::optional<QString>, boardId);
    QFETCH(Screen, expected);

    ShellRig s;
    AppSettings stored = s.signIn(boardId);
    // Rebuilt from the address and board alone, so the stored settings carry no token.
    if (!withToken)
        stored = AppSettings({.serverUrl = stored.serverUrl(), .selectedBoardId = boardId, .preferences = {
                .autoUpdate = false,
            }});
    s.store(stored);
    KorvelProNotesApp *root = s.start();
    QVERIFY(root);

    QTRY_COMPARE(s.n().state().serverUrl(), stored.serverUrl());
    QTRY_COMPARE(root->appNavigator()->currentKind(), expected);
    QCOMPARE(s.n().state().isLoggedIn(), withToken);
    if (expected == Screen::QuickAdd) {
        QVERIFY(qobject_cast<MainScreen *>(root->appNavigator()->currentScreen()));
        // value_or(BoardList()) gives an empty id while no list is selected, so the comparison
        // keeps retrying until the inbox list is chosen.
        QTRY_COMPARE(s.n().state().selectedList().value_or(BoardList()).id, F::listInbox);
    }
}

void TestStartup::quickAddPutsCursorIntoTitleKeepingText()
{
    ShellRig s;
    s.store(s.signIn(F::boardWithInbox));
    KorvelProNotesApp *root = s.start();
    QVERIFY(root);
    QTRY_COMPARE(root->appNavigator()->currentKind(), Screen::QuickAdd);
    auto *quickAdd = qobject_cast<MainScreen *>(root->appNavigator()->currentScreen());
    QVERIFY(quickAdd);
    auto *title = quickAdd->findChild<QLineEdit *>(QStringLiteral("titleInput"));
    auto *description = quickAdd->findChild<QPlainTextEdit *>(QStringLiteral("descriptionInput"));
    QVERIFY(title && description);
    QTRY_VERIFY(title->hasFocus());

    // Text is typed and then focus moves to the description, so showForQuickAdd must bring the
    // cursor back to the title itself.
    QTest::keyClicks(title, QStringLiteral("half a thought"));
    description->setFocus();
    QTRY_VERIFY(description->hasFocus());

    // What the hotkey, the tray and a second start do.
    runTask(s.desktop.showForQuickAdd());
    QTRY_VERIFY(title->hasFocus());
    QCOMPARE(title->text(), QStringLiteral("half a thought"));
    // The kept text is not selected, so further typing adds to it instead of replacing it.
    QVERIFY(!title->hasSelectedText());
}

void TestStartup::quickAddOnLoginScreenMovesNoFocus()
{
    ShellRig s;
    s.store(AppSettings({.preferences = {.autoUpdate = false}}));
    KorvelProNotesApp *root = s.start();
    QVERIFY(root);
    QWidget *login = root->appNavigator()->currentScreen();
    auto *button = login->findChild<QPushButton *>(QStringLiteral("continueButton"));
    QVERIFY(button);
    // Waits until the program has placed its own start-up focus, so that it cannot move focus away
    // from the button afterwards.
    QTRY_VERIFY(QApplication::focusWidget());
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());

    runTask(s.desktop.showForQuickAdd());
    // Checked at once after the task rather than retried: the login screen keeps its focus and
    // does not switch to the quick-add screen.
    QVERIFY(button->hasFocus());
    QVERIFY(!qobject_cast<MainScreen *>(root->appNavigator()->currentScreen()));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
