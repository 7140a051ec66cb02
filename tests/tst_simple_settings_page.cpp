// The simple settings page as the selection screen opens it: connection,
// theme, language and sign-out, over a notifier signed in to the test server.

#include "core/l10n/app_localizations.h"
#include "screen_support/required_child.h"
#include "screen_support/screen_rig.h"
#include "ui/widgets/appearance_card.h"
#include "ui/screens/login_screen.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/screens/select_screen.h"
#include "ui/widgets/sign_in_notice.h"
#include "ui/screens/simple_settings_page.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace ScreenTest;
using namespace Qt::StringLiterals;
using TestSupport::runTask;

namespace {

// The page pushed from a selection screen in a page stack, with the shell's
// two duties done as the root view does them: the login screen replaces the
// base when the user is signed out, and the language setting is installed.
class SettingsHarness
{
public:
    // Follows the shell's order: sign in, set the selection screen as base, wire its settings
    // request, show and bind the stack as the root view would, then click the real settings
    // button. This way the page under test is the one the button pushed, not one built by hand.
    SettingsHarness()
    {
        rig.signIn();
        stack = new PageStack;
        auto *select = new SelectScreen(rig.n(), rig.theme);
        stack->setBaseScreen(select);
        // As the root view answers it.
        QObject::connect(select, &SelectScreen::settingsRequested, stack,
                         [this] { stack->push(new SimpleSettingsPage(rig.n(), rig.theme)); });
        // The window is shown before the click so that mouse and focus events reach real widgets;
        // the stack is not deleted on its own here.
        window = showInWindow(stack);
        actAsRootView(rig, stack);
        QTest::mouseClick(stack->baseScreen()->findChild<QToolButton *>(u"settingsButton"_s), Qt::LeftButton);
        // Whatever the push left on top must be a settings page; any other widget, or none, gives
        // a null cast and ends the run at once.
        page = qobject_cast<SimpleSettingsPage *>(stack->currentWidget());
        if (!page)
            qFatal("the settings button pushed no settings page");
    }
    // If the window is already gone, the QPointer yields null and the delete does nothing.
    ~SettingsHarness()
    {
        delete window.data();
    }

    ScreenRig rig;
    PageStack *stack = nullptr;
    QPointer<QWidget> window;
    // A guarded pointer, so a test can see the page destroyed after sign-out instead of holding a
    // dangling pointer.
    QPointer<SimpleSettingsPage> page;

    // Looks the child up by object name under the page, through requiredChild, so each test names
    // only the widget it needs.
    template<typename T>
    T *child(const QString &name) const
    {
        return requiredChild<T>(page, name);
    }
    QComboBox *themeList() const { return child<QComboBox>(u"themeList"_s); }
    QComboBox *languageList() const { return child<QComboBox>(u"languageList"_s); }
    QPushButton *signOutButton() const { return child<QPushButton>(u"signOutButton"_s); }
    // Takes the first title bar found under the page, with no object name; it is null if there is
    // none.
    PageTitleBar *titleBar() const { return page->findChild<PageTitleBar *>(); }

    // isHidden reads each label's own hidden flag only. A label inside a hidden container still
    // counts, while one hidden itself, such as a spare notice line, does not.
    QStringList labelTexts() const
    {
        QStringList texts;
        for (const QLabel *label : page->findChildren<QLabel *>()) {
            if (!label->isHidden())
                texts.append(label->text());
        }
        return texts;
    }
};

} // namespace

class TestSimpleSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void showsConnectionAndAppearance();
    void themeChoiceIsAppliedAndKept_data();
    void themeChoiceIsAppliedAndKept();
    void languageChoiceRelabelsThePage();
    void signOutEndsOnTheLoginScreen();
    void backArrowAndEscapeClose();
    void credentialStoreLineInTheCard();
    void unknownStoredValueShowsNoEntry();
};

void TestSimpleSettingsPage::initTestCase()
{
    setUpProgram(u"tst_simple_settings_page"_s);
}

// Put back after every test so that the German chosen in the language test cannot change the
// expected texts of the next one.
void TestSimpleSettingsPage::cleanup()
{
    useLanguage(u"en"_s);
}

void TestSimpleSettingsPage::showsConnectionAndAppearance()
{
    SettingsHarness h;
    QCOMPARE(h.titleBar()->title(), u"Settings"_s);
    QCOMPARE(h.titleBar()->backButton()->accessibleName(), u"Back"_s);
    const QStringList texts = h.labelTexts();
    for (const QString &text : {u"Connection"_s, u"Server"_s, u"Status"_s, u"Connected"_s, u"Appearance"_s,
                                u"Theme"_s, u"Language"_s})
        QVERIFY2(texts.contains(text), qPrintable(text));
    QCOMPARE(h.child<QLabel>(u"serverUrl"_s)->text(), h.rig.url());

    // The order is checked too, not only the set, since chooseEntry and currentText go by the
    // visible text.
    QCOMPARE(entries(h.themeList()), QStringList({u"Automatic"_s, u"Dark"_s, u"Light"_s}));
    QCOMPARE(entries(h.languageList()),
             QStringList({u"Automatic"_s, u"English"_s, u"Deutsch"_s, u"Español"_s, u"Français"_s,
                          u"Italiano"_s, u"Polski"_s, u"Português"_s, u"Русский"_s}));
    QCOMPARE(h.themeList()->currentText(), u"Automatic"_s);
    QCOMPARE(h.languageList()->currentText(), u"Automatic"_s);
    QCOMPARE(h.signOutButton()->text(), u"Sign Out"_s);
    // Opened from the keyboard, the first setting has the focus.
    QTRY_COMPARE(QApplication::focusWidget(), h.themeList());
}

void TestSimpleSettingsPage::themeChoiceIsAppliedAndKept_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("value");
    QTest::newRow("dark") << u"Dark"_s << u"dark"_s;
    QTest::newRow("light") << u"Light"_s << u"light"_s;
}

void TestSimpleSettingsPage::themeChoiceIsAppliedAndKept()
{
    QFETCH(QString, entry);
    QFETCH(QString, value);
    SettingsHarness h;
    // The state changes at once and is compared directly; the stored copy is written later, hence
    // QTRY. The switch back to Automatic checks that the stored value returns to auto, not only
    // that it changes.
    chooseEntry(h.themeList(), entry);

    QCOMPARE(h.rig.state().theme(), value);
    QCOMPARE(h.themeList()->currentText(), entry);
    // Kept for the next start.
    QTRY_COMPARE(h.rig.stored().theme(), value);

    chooseEntry(h.themeList(), u"Automatic"_s);
    QCOMPARE(h.rig.state().theme(), u"auto"_s);
    QTRY_COMPARE(h.rig.stored().theme(), u"auto"_s);
}

// Every text of the page changes at once, Qt's own included; the language
// names stay in their own languages.
void TestSimpleSettingsPage::languageChoiceRelabelsThePage()
{
    SettingsHarness h;
    chooseEntry(h.languageList(), u"Deutsch"_s);
    QCOMPARE(h.rig.state().locale(), u"de"_s);

    // QTRY because the relabelling follows the language change rather than happening inside
    // chooseEntry; after it, the remaining texts are compared without waiting.
    QTRY_COMPARE(h.titleBar()->title(), u"Einstellungen"_s);
    const QStringList texts = h.labelTexts();
    for (const QString &text : {u"Verbindung"_s, u"Server"_s, u"Status"_s, u"Verbunden"_s, u"Darstellung"_s,
                                u"Design"_s, u"Sprache"_s})
        QVERIFY2(texts.contains(text), qPrintable(text));
    QCOMPARE(entries(h.themeList()), QStringList({u"Automatisch"_s, u"Dunkel"_s, u"Hell"_s}));
    QCOMPARE(entries(h.languageList()),
             QStringList({u"Automatisch"_s, u"English"_s, u"Deutsch"_s, u"Español"_s, u"Français"_s,
                          u"Italiano"_s, u"Polski"_s, u"Português"_s, u"Русский"_s}));
    QCOMPARE(h.languageList()->currentText(), u"Deutsch"_s);
    QCOMPARE(h.signOutButton()->text(), u"Abmelden"_s);
    QCOMPARE(h.titleBar()->backButton()->accessibleName(), u"Zurück"_s);
    QTRY_COMPARE(h.rig.stored().locale(), u"de"_s);

    chooseEntry(h.languageList(), u"English"_s);
    QTRY_COMPARE(h.titleBar()->title(), u"Settings"_s);
    QCOMPARE(h.signOutButton()->text(), u"Sign Out"_s);
    QCOMPARE(h.titleBar()->backButton()->accessibleName(), u"Back"_s);
}

void TestSimpleSettingsPage::signOutEndsOnTheLoginScreen()
{
    SettingsHarness h;
    QTest::mouseClick(h.signOutButton(), Qt::LeftButton);

    // After sign-out, depth 0 with a login screen on top means the login screen replaced the base.
    // The page itself may be destroyed later, so its end is awaited separately.
    QTRY_COMPARE(h.stack->depth(), 0);
    QVERIFY(!h.rig.state().isLoggedIn());
    QVERIFY(qobject_cast<LoginScreen *>(h.stack->currentWidget()));
    QTRY_VERIFY(h.page.isNull());
    const AppSettings stored = h.rig.stored();
    // The address stays for the next sign-in.
    QCOMPARE(stored.serverUrl(), h.rig.url());
    QCOMPARE(stored.accessToken(), std::nullopt);
}

void TestSimpleSettingsPage::backArrowAndEscapeClose()
{
    SettingsHarness h;
    QTest::mouseClick(h.titleBar()->backButton(), Qt::LeftButton);
    QCOMPARE(h.stack->depth(), 0);
    QVERIFY(qobject_cast<SelectScreen *>(h.stack->currentWidget()));

    // The settings page is opened a second time, now from the keyboard: Space on the focused tool
    // button pushes it, and Escape from the focused theme list pops it without signing out.
    auto *settingsButton = h.stack->baseScreen()->findChild<QToolButton *>(u"settingsButton"_s);
    settingsButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(settingsButton, Qt::Key_Space);
    QCOMPARE(h.stack->depth(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), h.stack->currentWidget()->findChild<QComboBox *>(u"themeList"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(h.stack->depth(), 0);
    QVERIFY(h.rig.state().isLoggedIn());
}

void TestSimpleSettingsPage::credentialStoreLineInTheCard()
{
    SettingsHarness h;
    auto *notice = h.child<SignInNotice>(u"signInNotice"_s);
    QCOMPARE(notice->isVisible(), !h.rig.n().signInRemembered());

    // Skipped where the settings are not kept in a file that can be replaced.
    if (const QString missing = TestSupport::settingsFileMissing(h.rig.storage->settingsLocation()); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    runTask(h.rig.n().logout());
    QFile::remove(h.rig.storage->settingsLocation());
    // A folder at the settings file's path makes the next save fail, so the login that follows
    // cannot be remembered even when a credential store exists.
    QVERIFY(QDir().mkpath(h.rig.storage->settingsLocation()));
    runTask(h.rig.n().login(h.rig.url(), F::email, F::password));
    QVERIFY(!h.rig.n().signInRemembered());
    QVERIFY(notice->isVisible());
    // Only the settings failed: the notice says so, not that no store exists.
    const QString expected = h.rig.storage->credentialStoreAvailable()
        ? u"Sign-in will not be remembered: the settings could not be saved"_s
        : u"Sign-in will not be remembered: no credential store is available"_s;
    QVERIFY(h.labelTexts().contains(expected));
    // Passes unless the no-store wording appears while a store is available.
    QVERIFY(!h.labelTexts().contains(u"Sign-in will not be remembered: no credential store is available"_s)
            || !h.rig.storage->credentialStoreAvailable());
}

// A stored setting outside the lists (written by a newer version, say) marks
// no entry rather than a wrong one.
void TestSimpleSettingsPage::unknownStoredValueShowsNoEntry()
{
    SettingsHarness h;
    // ja is not in the language list, so the list shows index -1. Setting pt afterwards checks
    // that the list leaves that empty state again.
    runTask(h.rig.n().setLocale(u"ja"_s));
    QCOMPARE(h.languageList()->currentIndex(), -1);
    runTask(h.rig.n().setLocale(u"pt"_s));
    QCOMPARE(h.languageList()->currentText(), u"Português"_s);
}

// QTEST_MAIN and not the GUI-less form, since the page, focus and mouse clicks need a widget
// application.
QTEST_MAIN(TestSimpleSettingsPage)
#include "tst_simple_settings_page.moc"
