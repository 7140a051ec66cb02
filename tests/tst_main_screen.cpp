// The quick-add screen on the offscreen platform, with a real notifier
// signed in to the test server: what it sends when a card is created, what
// it keeps and empties, what it tells the user, the list bar and the list
// picker, the top bar, the way to its title field from outside, and the
// title field's limit and what a paste of several lines becomes.

#include "core/l10n/app_localizations.h"
#include "ui/l10n/language_manager.h"
#include "notifier/notifier_rig.h"
#include "screen_support/required_child.h"
#include "screen_support/test_text.h"
#include "ui/widgets/label_picker_sheet.h"
#include "ui/screens/list_picker_sheet.h"
#include "ui/screens/main_screen.h"
#include "ui/widgets/member_picker_sheet.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/picker_row.h"
#include "core/services/capture_outbox.h"
#include "core/services/capture_sender.h"
#include "core/services/outside_text.h"
#include "support/file_faults.h"
#include "support/run_task.h"
#include "support/test_env.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"
#include "ui/widgets/avatar_widget.h"
#include "ui/widgets/count_badge.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/snack_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace NotifierTest;
using ScreenTest::describeAll;
using ScreenTest::requiredChild;
using ScreenTest::shownToolTip;
using TestSupport::RecordedRequest;
using TestSupport::runTask;

namespace {

const QColor accent(0xC8, 0xE6, 0x00);

// Pixels of `image` within a small distance of `color`.
int pixelsNear(const QImage &image, const QColor &color, int tolerance = 30)
{
    // Each channel of a pixel is compared on its own, and alpha is ignored. For example, with
    // `color` (239, 68, 68) and tolerance 20, a pixel (225, 80, 55) counts because it differs by
    // 14, 12 and 13.
    int count = 0;
    // Grabs can come in several formats. Converting to ARGB32 first makes pixel() give the same
    // packed value for every source format.
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor pixel = QColor::fromRgba(rgb.pixel(x, y));
            if (std::abs(pixel.red() - color.red()) <= tolerance && std::abs(pixel.green() - color.green()) <= tolerance
                && std::abs(pixel.blue() - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Used for the one-member bodies of the label and membership requests. With a single key, the
// sorting QJsonObject applies to its keys cannot change the order.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A JSON string literal for `text`, quotes included.
QString jsonString(const QString &text)
{
    // QJsonDocument can only serialise an object or an array, so the text is wrapped in a
    // one-element array and the brackets are cut off afterwards. For example, Buy milk becomes
    // ["Buy milk"], which becomes "Buy milk", with Qt doing any escaping.
    const QString array = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return array.mid(1, array.size() - 2);
}

// The body of a card creation exactly as the client sends it, members in order.
QString cardBody(const QString &type, const QString &name, const std::optional<QString> &description = {})
{
    // The body is written by hand because a QJsonObject would sort its keys and lose the type,
    // name, position order the client sends. For example, cardBody("story", "Plan", "x") gives
    // {"type":"story","name":"Plan","position":65536,"description":"x"}.
    QString body = QStringLiteral("{\"type\":%1,\"name\":%2,\"position\":65536").arg(jsonString(type), jsonString(name));
    // An empty optional leaves the description member out entirely. This is how the expectations
    // say that a blank description is never sent.
    if (description)
        body += QStringLiteral(",\"description\":") + jsonString(*description);
    return body + u'}';
}

// Types `text` as key presses; QTest::keyClicks knows only ASCII.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // ASCII goes through keyClick as a real key. Any other character is sent as Key_unknown
        // carrying its text, which a QLineEdit or QPlainTextEdit inserts as typed. This is how the
        // non-Latin title row reaches the field.
        if (ch.unicode() < 128)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

} // namespace

// Each test gets a fresh NotifierRig from init, and most build the screen through open(). cleanup
// drops the screen before the rig, because the screen was constructed on the rig's notifier.
class TestMainScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // the create button and card creation
    void createButtonFollowsTitle_data();
    void createButtonFollowsTitle();
    void enterSendsTrimmedInputs_data();
    void enterSendsTrimmedInputs();
    void blankTitleSendsNothing_data();
    void blankTitleSendsNothing();
    void modifiedEnterIsNoShortcut_data();
    void modifiedEnterIsNoShortcut();
    void createdCardEmptiesTheForm();
    void captureNotOnDiskIsSaidWithItsText();
    void labelsAndMembersAttachedInChosenOrder();
    void failedCreationKeepsEverything();
    void captureAfterTheSessionEndedWaitsForSignIn();
    void noListKeepsInputsAndReports();
    void refusedMemberIsReported();
    void memberPickerOffersBoardMembersOnly();
    void busyButtonShowsRingAndEnterStillCreates();
    void screenGoneWhileCreatingShowsNothing();

    // list bar and list picker
    void listBarNamesTheList_data();
    void listBarNamesTheList();
    void serverNamesStayText_data();
    void serverNamesStayText();
    void pickerOffersListsInServerOrder_data();
    void pickerOffersListsInServerOrder();
    void pickerOfNeverOfferedListsShowsOnlyInbox();
    void pickingListSelectsItAndCloses();
    void pickerRefreshReloadsBoard();

    // top bar
    void accountAvatar_data();
    void accountAvatar();
    void accountMenuEntries();
    void signOutLeavesTheBoard();
    void menuAndCardsButtonPushPages();
    void locationGoesBackToBoards();
    void boardSwitchIsNamed();
    void quitFromTheAccountMenu();
    void takenHotkeyIsShown_data();
    void takenHotkeyIsShown();
    void relabelsOnLanguageChange();

    // quick add from outside
    void focusTitleKeepsWhatWasTyped();
    void quickAddOverAnOpenPage();
    void closingAPageGivesTheTitleBack();
    void escapeHidesTheWindow();

    // the title field: its limit and pastes
    void titleLimitAndCounter_data();
    void titleLimitAndCounter();
    void pasteOfSeveralLines_data();
    void pasteOfSeveralLines();

private:
    void open(const QString &boardId, bool show = true);
    void type(const QString &title, const QString &description = {});
    void waitForIdle();
    template<typename T>
    T *child(const char *name) const
    {
        // Looks a widget up by objectName under the current screen. Every accessor below therefore
        // needs open() to have run first.
        return requiredChild<T>(m_screen.get(), QLatin1String(name));
    }
    QLineEdit *title() const { return child<QLineEdit>("titleInput"); }
    QPlainTextEdit *description() const { return child<QPlainTextEdit>("descriptionInput"); }
    QPushButton *createButton() const { return child<QPushButton>("createButton"); }
    QLabel *listName() const { return child<QLabel>("listName"); }
    ListPickerSheet *openListPicker();
    QString newCardId(const QString &name) const;

    // Set to English in initTestCase, so the literal English texts compared throughout the tests
    // match what the screen shows.
    LanguageManager m_language;
    // What every screen here is built with.
    ThemeController m_theme;
    // Shared by every screen the tests build, together with m_theme. It lives as long as the test
    // object, not as long as a single test.
    AvatarLoader m_avatars;
    // Replaced in init and reset in cleanup, so each test starts from its own server data and its
    // own recorded requests.
    std::unique_ptr<NotifierRig> m_rig;
    // Declared after m_rig, so it would also be destroyed first on its own. cleanup makes that
    // order explicit before the rig goes.
    std::unique_ptr<MainScreen> m_screen;
};

void TestMainScreen::initTestCase()
{
    // Runs before anything below can write settings or the outbox, so the tests use their own
    // folders.
    TestSupport::isolateUserFolders();
    QVERIFY(m_language.setLanguage(QStringLiteral("en")));
    // The light theme is fixed because the pixel checks read colours from the theme and compare
    // exact shades.
    m_theme.apply(QStringLiteral("light"));
    // Long enough that a message is still there when the test looks.
    SnackBar::setDuration(60000);
    // No retry by itself while a test looks at what waits.
    CaptureSender::setRetryPauses(std::chrono::minutes(10), std::chrono::minutes(10));
}

void TestMainScreen::init()
{
    // Removes any capture left by an earlier test. The outbox().count() checks can then expect
    // exactly the captures made by the current test.
    QFile::remove(CaptureOutbox::defaultFilePath());
    m_rig = std::make_unique<NotifierRig>();
}

void TestMainScreen::cleanup()
{
    m_screen.reset();
    m_rig.reset();
}

void TestMainScreen::open(const QString &boardId, bool show)
{
    // The board is opened on the notifier before the screen exists, so the screen is built on
    // state that already holds the board and its lists.
    m_rig->openBoard(boardId);
    m_screen = std::make_unique<MainScreen>(m_rig->n(), m_theme, m_avatars);
    m_screen->resize(450, 650);
    if (show) {
        m_screen->show();
        m_screen->activateWindow();
        // Key clicks and focus checks need an active window. Without this wait, focusWidget()
        // could still be null when a test looks.
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    }
}

void TestMainScreen::type(const QString &titleText, const QString &descriptionText)
{
    typeInto(title(), titleText);
    // Newlines are typed as Return presses between the lines, because the description only gets a
    // line break from a key. For example, "a\nb" types a, then Return, then b. An empty
    // description splits into one empty line, so nothing is typed.
    const QStringList lines = descriptionText.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(description(), Qt::Key_Return);
        typeInto(description(), lines.at(i));
    }
}

// Until the notifier has finished what the screen started.
void TestMainScreen::waitForIdle()
{
    // Polls until the notifier reports no loading. Callers use this to let a creation or reload
    // that the screen started finish before they inspect the server.
    QTRY_VERIFY(!m_rig->state().isLoading());
}

ListPickerSheet *TestMainScreen::openListPicker()
{
    QTest::mouseClick(child<QPushButton>("listBar"), Qt::LeftButton);
    // The sheet is looked up as a child after the click. Tests QVERIFY the returned pointer, so a
    // null means the list bar opened nothing.
    auto *sheet = m_screen->findChild<ListPickerSheet *>();
    if (sheet)
        [&] { QTRY_VERIFY(sheet->isOpen()); }();
    return sheet;
}

QString TestMainScreen::newCardId(const QString &name) const
{
    // A linear search over the server's cards that returns the first card with exactly this name.
    // An empty id is how the tests tell that no card of that name was created.
    for (const auto &card : std::as_const(m_rig->server.data.cards)) {
        if (card.name == name)
            return card.id;
    }
    return {};
}

// --- the create button and card creation ---------------------------------

void TestMainScreen::createButtonFollowsTitle_data()
{
    // Each row types `typed`, then presses Backspace `erased` times, and expects the button state
    // to follow the title that remains.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("erased");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("nothing") << QString() << 0 << false;
    QTest::newRow("a title") << QStringLiteral("Buy milk") << 0 << true;
    QTest::newRow("one letter") << QStringLiteral("x") << 0 << true;
    QTest::newRow("blanks only") << QStringLiteral("    ") << 0 << false;
    QTest::newRow("blanks around a letter") << QStringLiteral("  x  ") << 0 << true;
    QTest::newRow("typed and erased") << QStringLiteral("abc") << 3 << false;
    // "  ab" minus two characters leaves "  ", which is blank, so the button goes back to
    // disabled.
    QTest::newRow("erased down to blanks") << QStringLiteral("  ab") << 2 << false;
    QTest::newRow("partly erased") << QStringLiteral("abc") << 2 << true;
}

void TestMainScreen::createButtonFollowsTitle()
{
    QFETCH(QString, typed);
    QFETCH(int, erased);
    QFETCH(bool, enabled);
    open(TestSupport::TestServer::Fixture::boardWithInbox);

    // The button starts disabled on an empty title in every row, before anything is typed.
    QVERIFY(!createButton()->isEnabled());
    QTest::keyClicks(title(), typed);
    for (int i = 0; i < erased; ++i)
        QTest::keyClick(title(), Qt::Key_Backspace);
    QCOMPARE(createButton()->isEnabled(), enabled);
    // While the screen is idle, the button keeps its label and the busy ring stays hidden.
    QCOMPARE(createButton()->text(), QStringLiteral("Create Card"));
    QVERIFY(!child<ProgressRing>("createProgress")->isVisible());
}

void TestMainScreen::enterSendsTrimmedInputs_data()
{
    QTest::addColumn<QString>("titleText");
    QTest::addColumn<QString>("descriptionText");
    // Each row creates the card in one of three ways. The expected body is the same whichever way
    // is used.
    QTest::addColumn<int>("trigger"); // 0 Return, 1 keypad Enter, 2 the button
    QTest::addColumn<QString>("body");

    QTest::newRow("title") << QStringLiteral("Buy milk") << QString() << 0
                           << cardBody(QStringLiteral("story"), QStringLiteral("Buy milk"));
    QTest::newRow("keypad enter") << QStringLiteral("Buy milk") << QString() << 1
                                  << cardBody(QStringLiteral("story"), QStringLiteral("Buy milk"));
    QTest::newRow("button") << QStringLiteral("Buy milk") << QString() << 2
                            << cardBody(QStringLiteral("story"), QStringLiteral("Buy milk"));
    QTest::newRow("blanks around title") << QStringLiteral("   Buy milk  ") << QString() << 0
                                         << cardBody(QStringLiteral("story"), QStringLiteral("Buy milk"));
    // Both lines of the description are blank, so it trims to nothing and no description member
    // appears in the body.
    QTest::newRow("blank description not sent") << QStringLiteral("Buy milk") << QStringLiteral("   \n  ") << 0
                                                << cardBody(QStringLiteral("story"), QStringLiteral("Buy milk"));
    QTest::newRow("description trimmed")
        << QStringLiteral(" Call Bob ") << QStringLiteral("  about the invoice  ") << 2
        << cardBody(QStringLiteral("story"), QStringLiteral("Call Bob"), QStringLiteral("about the invoice"));
    // Only the outer line breaks are trimmed. The empty line between first and second stays in
    // what is sent.
    QTest::newRow("description keeps inner lines")
        << QStringLiteral("Plan") << QStringLiteral("\nfirst\n\nsecond\n") << 0
        << cardBody(QStringLiteral("story"), QStringLiteral("Plan"), QStringLiteral("first\n\nsecond"));
    QTest::newRow("inner blanks kept") << QStringLiteral("a  b") << QString() << 0
                                       << cardBody(QStringLiteral("story"), QStringLiteral("a  b"));
    QTest::newRow("non-latin") << QStringLiteral("Café ☕ – заметка") << QString() << 0
                               << cardBody(QStringLiteral("story"), QStringLiteral("Café ☕ – заметка"));
}

void TestMainScreen::enterSendsTrimmedInputs()
{
    QFETCH(QString, titleText);
    QFETCH(QString, descriptionText);
    QFETCH(int, trigger);
    QFETCH(QString, body);
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);

    // type() splits the description on newlines, so the multi-line rows arrive as Return presses
    // inside the description field.
    type(titleText, descriptionText);
    if (trigger == 0)
        QTest::keyClick(title(), Qt::Key_Return);
    else if (trigger == 1)
        QTest::keyClick(title(), Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::mouseClick(createButton(), Qt::LeftButton);

    // The snack bar is the sign that creation finished. Only then are all three requests recorded.
    QTRY_VERIFY(SnackBar::current(m_screen.get()));
    const QList<RecordedRequest> requests = m_rig->server.requests();
    // The expected order is the creation, then a reload of the board and of the inbox's cards.
    QCOMPARE(describeAll(requests),
             QStringList({line("POST", "/api/lists/" + F::listInbox + "/cards") + u' ' + body,
                          line("GET", "/api/boards/" + F::boardWithInbox),
                          line("GET", "/api/lists/" + F::listInbox + "/cards")}));
    // The body exactly as sent, members in this order.
    QCOMPARE(QString::fromUtf8(requests.first().body), body);
}

void TestMainScreen::blankTitleSendsNothing_data()
{
    QTest::addColumn<QString>("titleText");
    QTest::addColumn<QString>("descriptionText");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks") << QStringLiteral("     ") << QString();
    QTest::newRow("blanks with a description") << QStringLiteral("  ") << QStringLiteral("details");
}

void TestMainScreen::blankTitleSendsNothing()
{
    QFETCH(QString, titleText);
    QFETCH(QString, descriptionText);
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    type(titleText, descriptionText);
    // Spying starts after typing, so only emissions caused by the Return and the click below are
    // counted.
    QSignalSpy published(&m_rig->n(), &AppNotifier::stateChanged);

    QTest::keyClick(title(), Qt::Key_Return);
    // The button is clicked too, so both ways of creating are shown to do nothing when the title
    // is blank.
    QTest::mouseClick(createButton(), Qt::LeftButton);

    // Creation publishes before its first request; nothing was started.
    QCOMPARE(published.count(), 0);
    QVERIFY(m_rig->server.requests().isEmpty());
    QVERIFY(!SnackBar::current(m_screen.get()));
    // Nothing is trimmed or cleared: the form keeps exactly what was typed, blanks included.
    QCOMPARE(title()->text(), titleText);
    QCOMPARE(description()->toPlainText(), descriptionText);
}

void TestMainScreen::modifiedEnterIsNoShortcut_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("ctrl+return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("ctrl+keypad enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
    QTest::newRow("alt+return") << int(Qt::Key_Return) << int(Qt::AltModifier);
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

void TestMainScreen::modifiedEnterIsNoShortcut()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    type(QStringLiteral("Not yet"), QStringLiteral("draft"));
    QSignalSpy published(&m_rig->n(), &AppNotifier::stateChanged);

    // Each key is sent with its modifiers to the title field. The row for Escape has no modifier.
    QTest::keyClick(title(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // No emission, no request and an unchanged form together show that none of these keys started
    // a creation.
    QCOMPARE(published.count(), 0);
    QVERIFY(m_rig->server.requests().isEmpty());
    QCOMPARE(title()->text(), QStringLiteral("Not yet"));
    QCOMPARE(description()->toPlainText(), QStringLiteral("draft"));
    QVERIFY(m_screen->isVisible());
}

void TestMainScreen::createdCardEmptiesTheForm()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    auto *cardsBadge = child<CountBadge>("cardsBadge");
    // The fixture's inbox starts with one card. The count after creation is checked against this.
    QCOMPARE(cardsBadge->text(), QStringLiteral("1"));

    type(QStringLiteral("Water the plants"), QStringLiteral("all of them"));
    QTest::mouseClick(child<QPushButton>("labelsButton"), Qt::LeftButton);
    auto *labels = m_screen->findChild<LabelPickerSheet *>();
    QVERIFY(labels);
    // The first label row and the second member row are toggled. Escape then closes each sheet.
    QTest::mouseClick(labels->rows().at(0), Qt::LeftButton);
    QTest::keyClick(labels, Qt::Key_Escape);
    QTest::mouseClick(child<QPushButton>("membersButton"), Qt::LeftButton);
    auto *members = m_screen->findChild<MemberPickerSheet *>();
    QVERIFY(members);
    QTest::mouseClick(members->rows().at(1), Qt::LeftButton);
    QTest::keyClick(members, Qt::Key_Escape);
    // Waits until no bottom sheet is left under the screen, so the click on the create button is
    // not taken by an open sheet.
    QTRY_VERIFY(!m_screen->findChild<BottomSheet *>());
    QCOMPARE(child<CountBadge>("labelsBadge")->count(), 1);
    QVERIFY(child<CountBadge>("labelsBadge")->isVisible());
    QCOMPARE(child<CountBadge>("membersBadge")->count(), 1);

    // The focus is elsewhere when the card is created by the button.
    QTest::mouseClick(createButton(), Qt::LeftButton);
    QTRY_VERIFY(SnackBar::current(m_screen.get()));

    SnackBar *bar = SnackBar::current(m_screen.get());
    QCOMPARE(bar->text(), QStringLiteral("Card created!"));
    QCOMPARE(bar->kind(), SnackBar::Kind::Success);
    // The success message has its own fixed background colour, checked exactly.
    QCOMPARE(bar->backgroundColor(), QColor(0x22, 0xC5, 0x5E));
    QCOMPARE(title()->text(), QString());
    QCOMPARE(description()->toPlainText(), QString());
    // A created card clears the chosen labels and members as well as the text. The badges hide
    // once their counts are empty.
    QVERIFY(m_screen->selectedLabelIds().isEmpty());
    QVERIFY(m_screen->selectedMemberIds().isEmpty());
    QVERIFY(!child<CountBadge>("labelsBadge")->isVisible());
    QVERIFY(!child<CountBadge>("membersBadge")->isVisible());
    // After a button click, the focus comes back to the title, ready for the next card.
    QCOMPARE(QApplication::focusWidget(), title());
    QVERIFY(!createButton()->isEnabled());
    // The reload after the card brought the new count.
    QCOMPARE(cardsBadge->text(), QStringLiteral("2"));
    QVERIFY(cardsBadge->isVisible());
    QVERIFY(!newCardId(QStringLiteral("Water the plants")).isEmpty());
    // The window stays where it is.
    QVERIFY(m_screen->isVisible());
}

// A capture that could not be written to disk is never called saved: the
// user is told why, and can copy what only this run holds.
void TestMainScreen::captureNotOnDiskIsSaidWithItsText()
{
    // The test is skipped where file faults cannot be produced, reporting the reason that helper
    // returns.
    if (const QString missing = TestSupport::fileFaultsMissing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    auto *notice = child<QWidget>("storageNotice");
    QVERIFY(!notice->isVisible());
    // With the server down, the capture cannot be sent and must be kept locally. The size limit
    // below then makes keeping it on disk fail.
    m_rig->server.goDown();
    {
        // No file of this process may grow: every write fails, as on a full disk.
        const TestSupport::FileSizeLimit noRoom(0);
        type(QStringLiteral("Only in memory"), QStringLiteral("and its note"));
        QTest::keyClick(title(), Qt::Key_Return);
        QTRY_VERIFY(SnackBar::current(m_screen.get()));
        QCOMPARE(SnackBar::current(m_screen.get())->text(), AppLocalizations::storageCaptureNotSaved());
        QCOMPARE(SnackBar::current(m_screen.get())->kind(), SnackBar::Kind::Error);
        // The form is free for the next thought; the capture waits in memory.
        QCOMPARE(title()->text(), QString());
        // The capture still counts in the outbox even though its file write failed.
        QCOMPARE(m_rig->n().outbox().count(), 1);
        QTRY_VERIFY(notice->isVisible());
        const QString told = child<QLabel>("storageNoticeText")->text();
        // Only the part of the message before its first "(" is compared, so whatever detail the
        // message carries inside the parentheses does not matter.
        QVERIFY2(told.startsWith(AppLocalizations::storageNotSavedOther(QString()).section(u'(', 0, 0)), qPrintable(told));
        // Never "Saved" for it, also once the server is known to be away.
        m_rig->n().captureSender().kick();
        QTest::qWait(300);
        QCOMPARE(SnackBar::current(m_screen.get())->text(), AppLocalizations::storageCaptureNotSaved());

        auto *copy = child<QPushButton>("storageNoticeAction");
        QVERIFY(copy->isVisible());
        QTest::mouseClick(copy, Qt::LeftButton);
        // The copy action joins the title and the description with one newline, so the user gets
        // back exactly what was typed.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Only in memory\nand its note"));
    }
}

void TestMainScreen::labelsAndMembersAttachedInChosenOrder()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    QTest::keyClicks(title(), QStringLiteral("Ordered"));

    // Finds a row by its id rather than its position. A missing id fails the test and names that
    // id.
    const auto tap = [](const QList<PickerRow *> &rows, const QString &id) {
        for (PickerRow *row : rows) {
            if (row->id() == id) {
                QTest::mouseClick(row, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no row for ") + id));
    };

    QTest::mouseClick(child<QPushButton>("labelsButton"), Qt::LeftButton);
    auto *labels = m_screen->findChild<LabelPickerSheet *>();
    QVERIFY(labels);
    // Not the board's order; Bug chosen, dropped and chosen again goes last.
    for (const QString &id : {F::labelUrgent, F::labelBug, F::labelFeature, F::labelBug, F::labelBug})
        tap(labels->rows(), id);
    QCOMPARE(m_screen->selectedLabelIds(), QStringList({F::labelUrgent, F::labelFeature, F::labelBug}));
    QCOMPARE(child<CountBadge>("labelsBadge")->count(), 3);
    // The sheet is dismissed in code here rather than by Escape. The test then waits until the
    // sheet object is gone.
    labels->dismiss();
    QTRY_VERIFY(!m_screen->findChild<LabelPickerSheet *>());

    QTest::mouseClick(child<QPushButton>("membersButton"), Qt::LeftButton);
    auto *members = m_screen->findChild<MemberPickerSheet *>();
    QVERIFY(members);
    // Plain is chosen before Me, and the membership requests are expected in that same order.
    tap(members->rows(), F::userPlain);
    tap(members->rows(), F::userMe);
    members->dismiss();
    QTRY_VERIFY(!m_screen->findChild<MemberPickerSheet *>());

    QTest::keyClick(title(), Qt::Key_Return);
    QTRY_VERIFY(SnackBar::current(m_screen.get()));
    const QString card = newCardId(QStringLiteral("Ordered"));
    QVERIFY(!card.isEmpty());
    const auto labelBody = [](const QString &id) { return compact({{QStringLiteral("labelId"), id}}); };
    const auto userBody = [](const QString &id) { return compact({{QStringLiteral("userId"), id}}); };
    const QString labelsPath = line("POST", "/api/cards/" + card + "/card-labels") + u' ';
    const QString membersPath = line("POST", "/api/cards/" + card + "/card-memberships") + u' ';
    // Each label is attached with its own request, in the order chosen, before the members. The
    // reload comes last.
    QCOMPARE(describeAll(m_rig->server.requests()),
             QStringList({
                 line("POST", "/api/lists/" + F::listInbox + "/cards") + u' '
                     + cardBody(QStringLiteral("story"), QStringLiteral("Ordered")),
                 labelsPath + labelBody(F::labelUrgent),
                 labelsPath + labelBody(F::labelFeature),
                 labelsPath + labelBody(F::labelBug),
                 membersPath + userBody(F::userPlain),
                 membersPath + userBody(F::userMe),
                 line("GET", "/api/boards/" + F::boardWithInbox),
                 line("GET", "/api/lists/" + F::listInbox + "/cards"),
             }));
}

// The server ended the session: the capture waits for the next sign-in, and
// the screen says that rather than "when the server is back".
void TestMainScreen::captureAfterTheSessionEndedWaitsForSignIn()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    // Revoking the tokens makes the server refuse the session, so the capture has to wait for a
    // new sign-in.
    m_rig->server.revokeTokens();
    type(QStringLiteral("After the session"));
    QTest::keyClick(title(), Qt::Key_Return);
    QTRY_VERIFY(SnackBar::current(m_screen.get()));
    QCOMPARE(SnackBar::current(m_screen.get())->text(), QStringLiteral("Saved, will be sent after you sign in again"));
    QCOMPARE(m_rig->n().outbox().count(), 1);
    // The notifier itself records that the session ended, which is what the message shown above is
    // based on.
    QVERIFY(m_rig->n().sessionEnded());
}

// The server fails: nothing typed is lost, it waits on disk instead of in
// the form, and the screen says so.
void TestMainScreen::failedCreationKeepsEverything()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    // Only the next card creation fails, with 500. The reload requests after it are not affected.
    m_rig->server.failNext("POST", QStringLiteral("/api/lists/*/cards"), 500,
                           R"({"code":"E_INTERNAL","message":"Database unavailable"})");
    type(QStringLiteral("  Keep me "), QStringLiteral("and me"));
    QTest::mouseClick(child<QPushButton>("labelsButton"), Qt::LeftButton);
    auto *labels = m_screen->findChild<LabelPickerSheet *>();
    QVERIFY(labels);
    // The second label row is the one expected in the kept capture, so this click chooses the
    // Feature label.
    QTest::mouseClick(labels->rows().at(1), Qt::LeftButton);
    labels->dismiss();
    QTRY_VERIFY(!m_screen->findChild<LabelPickerSheet *>());
    title()->setFocus();

    QTest::keyClick(title(), Qt::Key_Return);
    QTRY_VERIFY(SnackBar::current(m_screen.get()));

    SnackBar *bar = SnackBar::current(m_screen.get());
    QCOMPARE(bar->text(), QStringLiteral("Saved, will be sent when the server is back"));
    QCOMPARE(bar->kind(), SnackBar::Kind::Neutral);
    // The form is emptied even though creation failed, because the capture now waits in the
    // outbox.
    QCOMPARE(title()->text(), QString());
    QCOMPARE(m_rig->n().outbox().count(), 1);
    const Capture kept = m_rig->n().outbox().captures().first();
    // The capture keeps the trimmed title, the description and the chosen label ids.
    QCOMPARE(kept.title, QStringLiteral("Keep me"));
    QCOMPARE(kept.description, QStringLiteral("and me"));
    QCOMPARE(kept.labelIds, QStringList({F::labelFeature}));
    auto *outbox = child<QPushButton>("outboxButton");
    QVERIFY(outbox->isVisible());
    // Only the start of the outbox button's text is compared, so anything after the count does not
    // matter.
    QVERIFY(outbox->text().startsWith(QStringLiteral("Cards waiting to be sent: 1")));
    QVERIFY(newCardId(QStringLiteral("Keep me")).isEmpty());
    // No label was attached to a card that does not exist; the count is the server's.
    QCOMPARE(m_rig->server.requests("POST", QStringLiteral("/api/cards/*/card-labels")).size(), 0);
    // The badge still shows the server's count of one, with no guess for the card that is waiting.
    QCOMPARE(child<CountBadge>("cardsBadge")->text(), QStringLiteral("1"));
}

// A 2.x server refuses a member who is not on the board: the card is there,
// but the user hears that something is missing instead of plain success.
void TestMainScreen::refusedMemberIsReported()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    // Only the first membership request fails, with 404. Creating the card itself succeeds.
    m_rig->server.failNext("POST", QStringLiteral("/api/cards/*/card-memberships"), 404,
                           R"({"code":"E_NOT_FOUND","message":"User not found"})");
    type(QStringLiteral("Half done"));
    QTest::mouseClick(child<QPushButton>("membersButton"), Qt::LeftButton);
    auto *members = m_screen->findChild<MemberPickerSheet *>();
    QVERIFY(members);
    QTest::mouseClick(members->rows().at(1), Qt::LeftButton);
    members->dismiss();
    QTRY_VERIFY(!m_screen->findChild<MemberPickerSheet *>());
    title()->setFocus();

    QTest::keyClick(title(), Qt::Key_Return);
    QTRY_VERIFY(SnackBar::current(m_screen.get()));

    SnackBar *bar = SnackBar::current(m_screen.get());
    QCOMPARE(bar->text(), QStringLiteral("Card created, but a label or member could not be added"));
    // Partial success is reported as an error, not as "Card created!".
    QCOMPARE(bar->kind(), SnackBar::Kind::Error);
    // The card exists, so the form is free for the next one.
    QVERIFY(!newCardId(QStringLiteral("Half done")).isEmpty());
    QCOMPARE(title()->text(), QString());
    // The chosen members are cleared along with the title, even though adding one of them failed.
    QVERIFY(m_screen->selectedMemberIds().isEmpty());
}

// A 2.x board names a card's creator who is no longer a member: the server
// would refuse them on a card, so the picker does not offer them.
void TestMainScreen::memberPickerOffersBoardMembersOnly()
{
    using F2 = TestSupport::TestServer::Fixture2;
    // The server behaves as the 2.x version before its second fixture is seeded and a board is
    // opened.
    m_rig->server.setBehaviour(TestSupport::TestServer::Behaviour::Version2);
    m_rig->server.seedFixture2();
    open(F2::boardMain);
    // The state knows four board users, but the picker below offers only three. The creator is the
    // one left out.
    QCOMPARE(m_rig->state().boardUsers().size(), 4);

    QTest::mouseClick(child<QPushButton>("membersButton"), Qt::LeftButton);
    auto *members = m_screen->findChild<MemberPickerSheet *>();
    QVERIFY(members);
    QCOMPARE(members->rows().size(), 3);
    // All three offered rows are selected, so the check that follows covers every member the
    // picker offers.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(members->rows().at(i), Qt::LeftButton);
    members->dismiss();
    QTRY_VERIFY(!m_screen->findChild<MemberPickerSheet *>());
    QCOMPARE(m_screen->selectedMemberIds().size(), 3);
    QVERIFY(!m_screen->selectedMemberIds().contains(F2::userCreator));

    type(QStringLiteral("Everyone on it"));
    QTest::keyClick(title(), Qt::Key_Return);
    QTRY_VERIFY(SnackBar::current(m_screen.get()));
    QCOMPARE(SnackBar::current(m_screen.get())->text(), QStringLiteral("Card created!"));
    // In the board's first list, right after the board was chosen.
    QCOMPARE(m_rig->server.data.cards.last().listId, F2::listTodo);
}

void TestMainScreen::noListKeepsInputsAndReports()
{
    using F = TestSupport::TestServer::Fixture;
    // A board with a membership for the signed-in user and no lists, so no list can be selected.
    const QString empty = m_rig->server.data.addBoard(F::projectMain, QStringLiteral("Empty"));
    m_rig->server.data.addMembership(empty, F::userMe, QStringLiteral("editor"), true, true, true);
    open(empty);
    QVERIFY(!m_rig->state().selectedList());

    QCOMPARE(listName()->text(), QStringLiteral("No options available"));
    // The cards button hides when there is no list whose cards it could show.
    QVERIFY(!child<QToolButton>("cardsButton")->isVisible());
    type(QStringLiteral("Nowhere to go"), QStringLiteral("still here"));
    // The button depends only on the title, not on whether a list exists.
    QVERIFY(createButton()->isEnabled());

    QTest::keyClick(title(), Qt::Key_Return);
    QTRY_VERIFY(SnackBar::current(m_screen.get()));
    QCOMPARE(SnackBar::current(m_screen.get())->text(), QStringLiteral("Failed to create card"));
    QCOMPARE(SnackBar::current(m_screen.get())->kind(), SnackBar::Kind::Error);
    QCOMPARE(title()->text(), QStringLiteral("Nowhere to go"));
    QCOMPARE(description()->toPlainText(), QStringLiteral("still here"));
    // Creation fails before any request when no list is selected. The form is left as typed.
    QVERIFY(m_rig->server.requests().isEmpty());
}

// The server answers after 2 s. Enter frees the form at once; the next
// thought typed meanwhile is never touched by the first answer, and pressing
// Enter again makes no second card.
void TestMainScreen::busyButtonShowsRingAndEnterStillCreates()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    // Delays the card creations by two seconds each, so everything below happens while the first
    // one is still in flight.
    m_rig->server.delayNext("POST", QStringLiteral("/api/lists/*/cards"), 2000, 2);
    QTest::keyClicks(title(), QStringLiteral("Once"));

    QTest::keyClick(title(), Qt::Key_Return);
    // Before any answer.
    QCOMPARE(title()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), title());
    // The ring stays hidden because the form is already free. Nothing shows that a card is in
    // flight.
    QVERIFY(!child<ProgressRing>("createProgress")->isVisible());
    // These presses and the click land on an empty title, so none of them sends a second card.
    QTest::keyClick(title(), Qt::Key_Return);
    QTest::keyClick(title(), Qt::Key_Return);
    QTest::mouseClick(createButton(), Qt::LeftButton);
    QTest::keyClicks(title(), QStringLiteral("Next thought"));

    // The timeout is raised well above the default because the answer takes about two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(SnackBar::current(m_screen.get()), 10000);
    QCOMPARE(SnackBar::current(m_screen.get())->text(), QStringLiteral("Card created!"));
    // The first answer does not clear the next thought typed while it was pending.
    QCOMPARE(title()->text(), QStringLiteral("Next thought"));
    QCOMPARE(m_rig->server.requests("POST", QStringLiteral("/api/lists/*/cards")).size(), 1);
    QCOMPARE(QString::fromUtf8(m_rig->server.requests("POST", QStringLiteral("/api/lists/*/cards")).first().body),
             cardBody(QStringLiteral("story"), QStringLiteral("Once")));

    QTest::keyClick(title(), Qt::Key_Return);
    // One card in the inbox plus the two created here gives 3 once the reload after the second
    // creation lands.
    QTRY_COMPARE_WITH_TIMEOUT(child<CountBadge>("cardsBadge")->text(), QStringLiteral("3"), 10000);
    QCOMPARE(m_rig->server.requests("POST", QStringLiteral("/api/lists/*/cards")).size(), 2);
    QVERIFY(!newCardId(QStringLiteral("Once")).isEmpty());
    QVERIFY(!newCardId(QStringLiteral("Next thought")).isEmpty());
    QCOMPARE(title()->text(), QString());
}

void TestMainScreen::screenGoneWhileCreatingShowsNothing()
{
    using F = TestSupport::TestServer::Fixture;
    m_rig->openBoard(F::boardWithInbox);
    // The screen sits inside a host window here, so it can be deleted while the window keeps
    // showing.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // QPointer lets the test reach the screen through data() when deleting it. The lookups before
    // the delete go through it too.
    QPointer<MainScreen> screen = new MainScreen(m_rig->n(), m_theme, m_avatars);
    layout->addWidget(screen);
    window.resize(450, 650);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Delays the creation by 300 ms, so the screen is gone before the answer comes back.
    m_rig->server.delayNext("POST", QStringLiteral("/api/lists/*/cards"), 300);

    QTest::keyClicks(screen->findChild<QLineEdit *>(QStringLiteral("titleInput")), QStringLiteral("Orphan"));
    QTest::keyClick(screen->findChild<QLineEdit *>(QStringLiteral("titleInput")), Qt::Key_Return);
    // Deleting the child widget also removes it from the host's layout.
    delete screen.data();

    // The reload of the list's cards is the last step of the creation, so it shows the answer was
    // handled without the screen.
    QTRY_COMPARE(m_rig->server.requests("GET", QStringLiteral("/api/lists/*/cards")).size(), 1);
    waitForIdle();
    QVERIFY(!newCardId(QStringLiteral("Orphan")).isEmpty());
    // The card exists, but no message reaches the host window once the screen that started it is
    // gone.
    QCOMPARE(SnackBar::current(&window), nullptr);
}

// --- list bar and list picker ---------------------------------------------

void TestMainScreen::listBarNamesTheList_data()
{
    using F = TestSupport::TestServer::Fixture;
    QTest::addColumn<QString>("board");
    // A non-empty id is selected after opening. An id the server does not know leaves no list
    // selected.
    QTest::addColumn<QString>("list"); // "" keeps the automatic choice
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("inAccent");

    QTest::newRow("inbox") << F::boardWithInbox << QString() << QStringLiteral("Inbox") << true;
    QTest::newRow("named list") << F::boardWithInbox << F::listTodo << QStringLiteral("To do") << false;
    QTest::newRow("unnamed waiting list") << F::boardWithInbox << F::listWaiting << QStringLiteral("Waiting") << false;
    QTest::newRow("first list without inbox") << F::boardWithoutInbox << QString() << QStringLiteral("Backlog")
                                              << false;
    // This list id is not on the server, so the bar falls back to the text used when no list is
    // selected.
    QTest::newRow("list that is gone") << F::boardWithInbox << QStringLiteral("1357158568008099999")
                                       << QStringLiteral("No options available") << false;
}

void TestMainScreen::listBarNamesTheList()
{
    QFETCH(QString, board);
    QFETCH(QString, list);
    QFETCH(QString, shown);
    QFETCH(bool, inAccent);
    open(board);
    if (!list.isEmpty())
        runTask(m_rig->n().selectList(list));

    QCOMPARE(listName()->text(), shown);
    // The static display name must agree with what the label shows for the same state.
    QCOMPARE(MainScreen::_getListDisplayName(m_rig->state()), shown);
    // The accent's readable shade: the brand colour itself is too faint as text.
    const QColor accentText = m_theme.theme().accentText;
    // Counts pixels near the theme's accent text colour, with a tight tolerance of 12. Only the
    // inbox row expects the bar to draw its name in that colour.
    const int accentPixels = pixelsNear(child<QPushButton>("listBar")->grab().toImage(), accentText, 12);
    if (inAccent)
        QVERIFY2(accentPixels > 40, qPrintable(QString::number(accentPixels)));
    else
        QCOMPARE(accentPixels, 0);
    QCOMPARE(child<QToolButton>("cardsButton")->isVisible(), m_rig->state().selectedList().has_value());
}

// Names come from the server: the cards button's tooltip shows a list's name
// as written, never as markup, and where names are put together each keeps
// its direction controls to itself.
void TestMainScreen::serverNamesStayText_data()
{
    QTest::addColumn<QString>("name");
    // Marks the row whose name is isolated even where it stands alone, in the tooltip and the
    // accessible name.
    QTest::addColumn<bool>("isolatedAlone"); // also where the name stands alone

    QTest::newRow("heading") << QStringLiteral("<h1>H1</h1>") << false;
    QTest::newRow("styled") << QStringLiteral("<b style=\"font-size:40px\">Big</b>") << false;
    QTest::newRow("right-to-left override") << QStringLiteral("Photos \u202Egnp.exe") << true;
    QTest::newRow("plain right-to-left letters") << QStringLiteral("\u05D3\u05D5\u05D0\u05E8 1") << false;
}

void TestMainScreen::serverNamesStayText()
{
    using F = TestSupport::TestServer::Fixture;
    QFETCH(QString, name);
    QFETCH(bool, isolatedAlone);
    auto &data = m_rig->server.data;
    // Every project, the board and the To do list all get the same name, so every place a name is
    // put together uses it.
    for (auto &project : data.projects)
        project.name = name;
    data.board(F::boardWithInbox)->name = name;
    data.list(F::listTodo)->name = name;
    open(F::boardWithInbox);
    runTask(m_rig->n().selectList(F::listTodo));

    // The name wrapped in Unicode FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE. These keep its
    // direction controls from reaching the text around it.
    const QString isolated = QChar(0x2068) + name + QChar(0x2069);
    auto *cardsButton = child<QToolButton>("cardsButton");
    // The tooltip is first passed through shownToolTip before it is compared. The comparison is
    // retried until it matches.
    QTRY_COMPARE(shownToolTip(cardsButton->toolTip()), isolatedAlone ? isolated : name);
    QCOMPARE(cardsButton->accessibleName(), isolatedAlone ? isolated : name);
    // The location joins project and board, each isolated on its own, with " / " between them.
    // targetName must build the same string.
    QCOMPARE(child<QToolButton>("locationButton")->accessibleDescription(), isolated + " / " + isolated);
    QCOMPARE(MainScreen::targetName(m_rig->state()), isolated + " / " + isolated);
}

void TestMainScreen::pickerOffersListsInServerOrder_data()
{
    using F = TestSupport::TestServer::Fixture;
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ids");
    // Exactly one row is expected to be checked, the one whose id is given here.
    QTest::addColumn<QString>("checked");

    // Archive, trash and recurring lists are never offered.
    QTest::newRow("with inbox") << F::boardWithInbox
                                << QStringList({QStringLiteral("Inbox"), QStringLiteral("To do"),
                                                QStringLiteral("Waiting"), QStringLiteral("Done")})
                                << QStringList({QStringLiteral("inbox"), F::listTodo, F::listWaiting, F::listDone})
                                << QStringLiteral("inbox");
    // Without an inbox the first list is chosen automatically, so Backlog is the checked row.
    QTest::newRow("without inbox") << F::boardWithoutInbox
                                   << QStringList({QStringLiteral("Backlog"), QStringLiteral("In progress")})
                                   << QStringList({F::listBacklog, F::listActive}) << F::listBacklog;
}

void TestMainScreen::pickerOffersListsInServerOrder()
{
    QFETCH(QString, board);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ids);
    QFETCH(QString, checked);
    open(board);

    ListPickerSheet *sheet = openListPicker();
    QVERIFY(sheet);
    QCOMPARE(sheet->title(), QStringLiteral("Select List"));
    // The texts, ids and checked ids are read in row order, so the comparisons below also check
    // the order.
    QStringList shownTexts, shownIds, checkedIds;
    for (PickerRow *row : sheet->rows()) {
        shownTexts.append(row->text());
        shownIds.append(row->id());
        if (row->isChecked())
            checkedIds.append(row->id());
    }
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownIds, ids);
    // A single-element list makes a second checked row fail as well as a missing one.
    QCOMPARE(checkedIds, QStringList({checked}));
}

void TestMainScreen::pickerOfNeverOfferedListsShowsOnlyInbox()
{
    using F = TestSupport::TestServer::Fixture;
    auto &data = m_rig->server.data;
    const QString odd = data.addBoard(F::projectMain, QStringLiteral("Odd"));
    data.addMembership(odd, F::userMe, QStringLiteral("editor"), true, true, true);
    // Four lists of four types. Only the inbox is expected to be offered, and it has no name.
    data.addList(odd, std::nullopt, QStringLiteral("inbox"));
    data.addList(odd, QStringLiteral("Every Monday"), QStringLiteral("recurring"));
    data.addList(odd, std::nullopt, QStringLiteral("archive"));
    data.addList(odd, QStringLiteral("Bin"), QStringLiteral("trash"));
    open(odd);

    ListPickerSheet *sheet = openListPicker();
    QVERIFY(sheet);
    QCOMPARE(sheet->rows().size(), 1);
    // The unnamed inbox is shown as "Inbox".
    QCOMPARE(sheet->rows().first()->text(), QStringLiteral("Inbox"));
    QVERIFY(sheet->rows().first()->isChecked());
    // The separator under the inbox entry stands, with nothing under it.
    int separators = 0;
    for (QFrame *frame : sheet->content()->findChildren<QFrame *>()) {
        // Only visible horizontal lines in the sheet's content are counted as separators.
        if (frame->frameShape() == QFrame::HLine && frame->isVisible())
            ++separators;
    }
    QCOMPARE(separators, 1);
}

void TestMainScreen::pickingListSelectsItAndCloses()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    type(QStringLiteral("Half a thought"));
    ListPickerSheet *sheet = openListPicker();
    QVERIFY(sheet);
    // The guard turns null once the sheet is deleted. The test uses that to tell that picking a
    // row closed it.
    QPointer<ListPickerSheet> guard = sheet;
    // The second row is To do, whose id is checked right after.
    QTest::mouseClick(sheet->rows().at(1), Qt::LeftButton);

    QTRY_VERIFY(guard.isNull());
    QCOMPARE(m_rig->state().selectedListId(), std::optional<QString>(F::listTodo));
    // The choice is also written to the stored state, not only held in the live state.
    QCOMPARE(m_rig->stored().selectedListId(), std::optional<QString>(F::listTodo));
    // The expected request lines name only the new list's cards fetch.
    QCOMPARE(m_rig->requestLines(), QStringList({line("GET", "/api/lists/" + F::listTodo + "/cards")}));
    QCOMPARE(listName()->text(), QStringLiteral("To do"));
    // To do holds three cards in the fixture, and the badge shows that count after the fetch.
    QCOMPARE(child<CountBadge>("cardsBadge")->text(), QStringLiteral("3"));
    // What was typed stays, and the picker now marks the new list.
    QCOMPARE(title()->text(), QStringLiteral("Half a thought"));
    sheet = openListPicker();
    QVERIFY(sheet);
    QVERIFY(!sheet->rows().at(0)->isChecked());
    QVERIFY(sheet->rows().at(1)->isChecked());
    // The inbox again, by keyboard: Up to the first row, Enter.
    sheet->rows().at(1)->setFocus();
    // Up moves the focus from the second row to the first. The Return that follows then picks the
    // inbox.
    QTest::keyClick(sheet->rows().at(1), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), sheet->rows().at(0));
    guard = sheet;
    QTest::keyClick(sheet->rows().at(0), Qt::Key_Return);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(m_rig->state().selectedListId(), std::optional<QString>(QStringLiteral("inbox")));
    QCOMPARE(listName()->text(), QStringLiteral("Inbox"));
    // Retried because the inbox's cards are fetched again before the badge goes back to 1.
    QTRY_COMPARE(child<CountBadge>("cardsBadge")->text(), QStringLiteral("1"));
}

void TestMainScreen::pickerRefreshReloadsBoard()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    // The list is added on the server after the board was loaded, so the picker first shows only
    // the four lists the state already holds.
    m_rig->server.data.addList(F::boardWithInbox, QStringLiteral("Fresh"), QStringLiteral("active"));
    ListPickerSheet *sheet = openListPicker();
    QVERIFY(sheet);
    QCOMPARE(sheet->rows().size(), 4);
    QPointer<ListPickerSheet> guard = sheet;

    // Refresh closes the sheet and reloads the board and the selected list's cards.
    QTest::mouseClick(sheet->refreshButton(), Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
    QTRY_COMPARE(m_rig->requestLines(), QStringList({line("GET", "/api/boards/" + F::boardWithInbox),
                                                     line("GET", "/api/lists/" + F::listInbox + "/cards")}));
    // Received is not yet answered: wait until the new list is in the state.
    const auto hasFreshList = [this] {
        for (const BoardList &list : m_rig->state().boardLists())
            if (list.name == std::optional<QString>(QStringLiteral("Fresh")))
                return true;
        return false;
    };
    QTRY_VERIFY(hasFreshList());
    sheet = openListPicker();
    QVERIFY(sheet);
    QCOMPARE(sheet->rows().size(), 5);
    // The new list is last, in the server's order.
    QCOMPARE(sheet->rows().last()->text(), QStringLiteral("Fresh"));
}

// --- top bar --------------------------------------------------------------

void TestMainScreen::accountAvatar_data()
{
    QTest::addColumn<bool>("userLoads");
    QTest::addColumn<QString>("initials");
    QTest::newRow("signed-in user") << true << QStringLiteral("AE");
    QTest::newRow("no user record") << false << QStringLiteral("?");
}

void TestMainScreen::accountAvatar()
{
    QFETCH(bool, userLoads);
    QFETCH(QString, initials);
    using F = TestSupport::TestServer::Fixture;
    // A failed request for the signed-in user leaves the avatar without a user. Its initials then
    // fall back to "?".
    if (!userLoads)
        m_rig->server.failNext("GET", QStringLiteral("/api/users/me"), 500, R"({"code":"E","message":"x"})");
    open(F::boardWithInbox);

    auto *avatar = child<AvatarWidget>("accountAvatar");
    QCOMPARE(avatar->initials(), initials);
    QCOMPARE(avatar->user().has_value(), userLoads);
    // The avatar's diameter is the same whether or not the user loaded.
    QCOMPARE(avatar->diameter(), 36);
    if (userLoads) {
        // Alice's picture is her avatar's 180 px cover.
        QCOMPARE(avatar->pictureUrl(), QUrl(QStringLiteral("http://127.0.0.1:1/avatars/alice-180.png")));
    }
    // The project and board names come from the fixture's data for this board.
    QCOMPARE(child<QLabel>("projectName")->text(), QStringLiteral("Product"));
    QCOMPARE(child<QLabel>("boardName")->text(), QStringLiteral("Roadmap"));
}

void TestMainScreen::accountMenuEntries()
{
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    auto *menu = child<QMenu>("accountMenu");
    QStringList entries;
    // Separators are written as "---", so the layout of the menu is compared as one list.
    for (QAction *action : menu->actions())
        entries.append(action->isSeparator() ? QStringLiteral("---") : action->text());
    QCOMPARE(entries, QStringList({QStringLiteral("Settings"), QStringLiteral("About"), QStringLiteral("---"),
                                   QStringLiteral("Sign Out"), QStringLiteral("---"), QStringLiteral("Quit")}));

    QTest::mouseClick(child<QToolButton>("accountButton"), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    // Below the avatar, its right edge on the avatar's.
    const QToolButton *button = child<QToolButton>("accountButton");
    // The popup's top edge must be at or below the button's bottom edge on screen.
    QVERIFY(menu->geometry().top() >= button->mapToGlobal(QPoint(0, button->height())).y());
    // Sign-out stands out in red.
    const QImage picture = menu->grab().toImage();
    // At least 21 pixels within 20 of this red must appear in the grabbed menu.
    QVERIFY(pixelsNear(picture, QColor(0xEF, 0x44, 0x44), 20) > 20);
    // Hidden before the test ends, so the popup does not outlive its screen.
    menu->hide();
}

void TestMainScreen::signOutLeavesTheBoard()
{
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    // The action is found by its objectName, not its text, so this lookup holds in any language.
    QAction *logout = child<QMenu>("accountMenu")->findChild<QAction *>(QStringLiteral("logout"));
    QVERIFY(logout);
    logout->trigger();
    QTRY_VERIFY(!m_rig->state().isLoggedIn());
    // After sign-out, the selected board is either absent or an empty id.
    QVERIFY(!m_rig->state().selectedBoardId() || m_rig->state().selectedBoardId()->isEmpty());
}

void TestMainScreen::menuAndCardsButtonPushPages()
{
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    PageStack stack;
    QStringList built;
    // page() returns a builder that records its name when called. The order in built therefore
    // shows the order in which the screen asked for pages.
    const auto page = [&built](const QString &name) {
        return [&built, name]() -> QWidget * {
            built.append(name);
            auto *label = new QLabel(name);
            label->setObjectName(name);
            return label;
        };
    };
    // Maps each requested page to a name and pushes a page built for it. Anything other than Cards
    // or Settings is treated as About.
    QObject::connect(m_screen.get(), &MainScreen::pageRequested, &stack, [&](MainScreen::Page requested) {
        const auto name = requested == MainScreen::Page::Cards      ? QStringLiteral("cards")
                          : requested == MainScreen::Page::Settings ? QStringLiteral("settings")
                                                                    : QStringLiteral("about");
        stack.push(page(name)());
    });

    QTest::mouseClick(child<QToolButton>("cardsButton"), Qt::LeftButton);
    auto *menu = child<QMenu>("accountMenu");
    menu->findChild<QAction *>(QStringLiteral("settings"))->trigger();
    menu->findChild<QAction *>(QStringLiteral("about"))->trigger();

    QCOMPARE(built, QStringList({QStringLiteral("cards"), QStringLiteral("settings"), QStringLiteral("about")}));
    // Three requests gave three pushes, with the last one on top.
    QCOMPARE(stack.depth(), 3);
    QCOMPARE(stack.currentWidget()->objectName(), QStringLiteral("about"));
}

void TestMainScreen::locationGoesBackToBoards()
{
    using F = TestSupport::TestServer::Fixture;
    open(F::boardWithInbox);
    QTest::mouseClick(child<QToolButton>("locationButton"), Qt::LeftButton);
    // Leaving the board sets its id to an empty string rather than clearing the optional. The
    // project stays selected.
    QTRY_COMPARE(m_rig->state().selectedBoardId(), std::optional<QString>(QString()));
    QCOMPARE(m_rig->state().selectedProjectId(), std::optional<QString>(F::projectMain));
    QTRY_COMPARE(m_rig->stored().selectedBoardId(), std::optional<QString>(QString()));
}

// The circular arrows say what they do, to the pointer and to a screen
// reader; where the card goes stays in the description.
void TestMainScreen::boardSwitchIsNamed()
{
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    auto *location = child<QToolButton>("locationButton");
    QCOMPARE(location->toolTip(), QStringLiteral("Switch board"));
    QCOMPARE(location->accessibleName(), QStringLiteral("Switch board"));
    // The description keeps the destination, ending with the board's name as isolated text.
    QVERIFY(location->accessibleDescription().endsWith(
        QStringLiteral(" / ") + OutsideText::isolatedPart(m_rig->state().selectedBoard()->name)));

    LanguageManager language;
    // A second manager switches the language. The tooltip follows once the change has been
    // handled.
    QVERIFY(language.setLanguage(QStringLiteral("de")));
    QTRY_COMPARE(location->toolTip(), QStringLiteral("Board wechseln"));
    QCOMPARE(location->accessibleName(), QStringLiteral("Board wechseln"));
}

void TestMainScreen::quitFromTheAccountMenu()
{
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    QSignalSpy quit(m_screen.get(), &MainScreen::quitRequested);
    QAction *entry = child<QMenu>("accountMenu")->findChild<QAction *>(QStringLiteral("quit"));
    QVERIFY(entry);
    // The menu shows the window's own shortcut beside it.
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    entry->trigger();
    QCOMPARE(quit.count(), 1);
}

void TestMainScreen::takenHotkeyIsShown_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("shown");
    // Only the refused status shows the line. Every other status hides it.
    QTest::newRow("held by another program") << int(HotkeyStatus::Refused) << true;
    QTest::newRow("in force") << int(HotkeyStatus::Active) << false;
    QTest::newRow("desktop still deciding") << int(HotkeyStatus::Pending) << false;
    // The settings page explains the desktop's own key bindings.
    QTest::newRow("no global hotkeys here") << int(HotkeyStatus::Unsupported) << false;
}

// While the desktop reports the hotkey taken, the screen says so and offers
// the way to another one; it follows every later answer.
void TestMainScreen::takenHotkeyIsShown()
{
    QFETCH(int, status);
    QFETCH(bool, shown);
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    // The line is hidden until a status is noted.
    auto *line = child<QWidget>("hotkeyTakenLine");
    QVERIFY(!line->isVisible());
    QList<MainScreen::Page> asked;
    // Records every page the screen asks for, to show that the button asks for Settings exactly
    // once.
    connect(m_screen.get(), &MainScreen::pageRequested, this, [&asked](MainScreen::Page page) { asked.append(page); });

    m_rig->n().noteHotkeyStatus(HotkeyStatus(status));
    QCOMPARE(line->isVisible(), shown);
    if (!shown)
        return;
    QCOMPARE(child<QLabel>("hotkeyTakenMessage")->text(),
             QStringLiteral("Ctrl+Shift+P is used by another program, so it does not bring up this window."));
    auto *choose = child<QPushButton>("chooseHotkeyButton");
    QCOMPARE(choose->text(), QStringLiteral("Choose another"));
    // Reached from the keyboard too, right after the list bar.
    child<QPushButton>("listBar")->setFocus();
    // A Tab from the list bar must land on the choose button, which sets the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), choose);
    QTest::keyClick(choose, Qt::Key_Space);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first() == MainScreen::Page::Settings);

    // A later Active status hides the line again, so the screen follows each new status.
    m_rig->n().noteHotkeyStatus(HotkeyStatus::Active);
    QVERIFY(!line->isVisible());
}

void TestMainScreen::relabelsOnLanguageChange()
{
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    {
        // The German manager only lives in this block. When the block ends, the labels are
        // expected back in English.
        LanguageManager language;
        QVERIFY(language.setLanguage(QStringLiteral("de")));
        QTRY_COMPARE(listName()->text(), QStringLiteral("Posteingang"));
        QCOMPARE(createButton()->text(), QStringLiteral("Karte erstellen"));
        // The placeholder is compared with the localised text for the current language, whatever
        // that text is.
        QCOMPARE(title()->placeholderText(), AppLocalizations::mainCardTitlePlaceholder());
    }
    QTRY_COMPARE(listName()->text(), QStringLiteral("Inbox"));
    QCOMPARE(createButton()->text(), QStringLiteral("Create Card"));
}

// --- quick add from outside --------------------------------------------------

void TestMainScreen::focusTitleKeepsWhatWasTyped()
{
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    // A freshly opened screen puts the focus in its title.
    QCOMPARE(QApplication::focusWidget(), title());
    type(QStringLiteral("Half a thought"));
    QTest::mouseClick(description()->viewport(), Qt::LeftButton);
    type(QString(), QStringLiteral("with notes"));
    QCOMPARE(QApplication::focusWidget(), description());
    // Moves the cursor inside the title, so the check that follows can show that quick add selects
    // nothing and leaves the text whole.
    title()->setCursorPosition(4);

    m_screen->showForQuickAdd();

    QCOMPARE(QApplication::focusWidget(), title());
    QCOMPARE(title()->text(), QStringLiteral("Half a thought"));
    // Quick add gives the focus back to the title without selecting its text, so the next key
    // press does not replace what was typed.
    QCOMPARE(title()->selectedText(), QString());
    QCOMPARE(description()->toPlainText(), QStringLiteral("with notes"));

    // Hidden and shown again, as the hotkey does, the same screen lives on.
    // (Whether the window gets the keyboard back is the window system's
    // part, checked under X in the end-to-end test.)
    QTest::mouseClick(description()->viewport(), Qt::LeftButton);
    m_screen->hide();
    m_screen->show();
    m_screen->showForQuickAdd();
    // The window's own focus widget is checked here instead of the application's.
    QCOMPARE(m_screen->focusWidget(), title());
    QCOMPARE(title()->text(), QStringLiteral("Half a thought"));
}

// The hotkey while a page is open: the quick-add comes to the front with the
// cursor in its title; Escape goes back to the page as it was left.
void TestMainScreen::quickAddOverAnOpenPage()
{
    using F = TestSupport::TestServer::Fixture;
    m_rig->openBoard(F::boardWithInbox);
    PageStack stack;
    auto *screen = new MainScreen(m_rig->n(), m_theme, m_avatars);
    // The screen is the stack's base, and a page with a half-typed draft is pushed over it.
    stack.setBaseScreen(screen);
    stack.resize(450, 650);
    stack.show();
    stack.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&stack));
    auto *page = new QWidget;
    auto *draft = new QLineEdit(page);
    stack.push(page);
    draft->setFocus();
    QTest::keyClicks(draft, QStringLiteral("half a sentence"));

    // Quick add brings the base screen to the front over the open page.
    screen->showForQuickAdd();
    auto *titleInput = screen->findChild<QLineEdit *>(QStringLiteral("titleInput"));
    QCOMPARE(stack.currentWidget(), screen);
    QTRY_COMPARE(QApplication::focusWidget(), titleInput);
    QTest::keyClicks(titleInput, QStringLiteral("Quick one"));
    QTest::keyClick(titleInput, Qt::Key_Return);
    // Escape after the card was sent goes back to the page that was open, without closing it.
    QTest::keyClick(titleInput, Qt::Key_Escape);

    QCOMPARE(stack.currentWidget(), page);
    QCOMPARE(stack.depth(), 1);
    QCOMPARE(draft->text(), QStringLiteral("half a sentence"));
    // The draft keeps its text and gets the focus back.
    QCOMPARE(QApplication::focusWidget(), draft);
    // Retried because the card is created in the background after the screen has already given way
    // to the page.
    QTRY_VERIFY(!newCardId(QStringLiteral("Quick one")).isEmpty());
}

void TestMainScreen::closingAPageGivesTheTitleBack()
{
    using F = TestSupport::TestServer::Fixture;
    m_rig->openBoard(F::boardWithInbox);
    PageStack stack;
    auto *screen = new MainScreen(m_rig->n(), m_theme, m_avatars);
    stack.setBaseScreen(screen);
    stack.resize(450, 650);
    stack.show();
    stack.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&stack));
    auto *titleInput = screen->findChild<QLineEdit *>(QStringLiteral("titleInput"));
    // Opened from the account button, as the settings page is.
    screen->findChild<QToolButton *>(QStringLiteral("accountButton"))->setFocus();
    stack.push(new QLineEdit);
    QTest::keyClick(stack.currentWidget(), Qt::Key_Escape);
    // Escape pops the page. A depth of 0 leaves only the base screen.
    QCOMPARE(stack.depth(), 0);
    // Closing the page gives the focus to the title, not back to the account button.
    QCOMPARE(QApplication::focusWidget(), titleInput);
}

// Without a tray (as here) the window goes to the taskbar.
void TestMainScreen::escapeHidesTheWindow()
{
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    QTest::keyClicks(title(), QStringLiteral("kept"));
    QTest::keyClick(title(), Qt::Key_Escape);
    // Either minimising or hiding is accepted. The check is retried until one of them has
    // happened.
    QTRY_VERIFY(m_screen->isMinimized() || !m_screen->isVisible());
    // Escape does not clear what was typed.
    QCOMPARE(title()->text(), QStringLiteral("kept"));
}

// --- the title field: its limit and pastes -----------------------------------

void TestMainScreen::titleLimitAndCounter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lengthAfter");
    // "" while the counter is hidden.
    QTest::addColumn<QString>("counter");

    // One character that takes two UTF-16 units, so the limit counts units, not characters.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // Each row sets `before` directly, then types `typed` key by key. Only typing goes through the
    // field's limit.
    QTest::newRow("short: no counter") << QString(10, u'a') << QStringLiteral("b") << 11 << QString();
    QTest::newRow("just below: no counter") << QString(898, u'a') << QStringLiteral("b") << 899 << QString();
    // 899 characters plus one is 900, the first length that shows the counter.
    QTest::newRow("from 900 on: counted") << QString(899, u'a') << QStringLiteral("b") << 900
                                          << QStringLiteral("900 / 1024");
    QTest::newRow("up to the limit") << QString(1020, u'a') << QStringLiteral("bcde") << 1024
                                     << QStringLiteral("1024 / 1024");
    // 1022 characters plus four typed ones would be 1026. Only "bc" fits, so the title stops at
    // 1024.
    QTest::newRow("beyond it: refused") << QString(1022, u'a') << QStringLiteral("bcde") << 1024
                                        << QStringLiteral("1024 / 1024");
    // 1000 units plus the two-unit character plus "b" is 1003.
    QTest::newRow("UTF-16 units are counted") << QString(1000, u'a') + face << QStringLiteral("b") << 1003
                                              << QStringLiteral("1003 / 1024");
}

void TestMainScreen::titleLimitAndCounter()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(int, lengthAfter);
    QFETCH(QString, counter);
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    title()->setText(before);
    QTest::keyClicks(title(), typed);

    const QString sent = title()->text();
    QCOMPARE(sent.size(), lengthAfter);
    // Whatever the limit refuses is cut from the end. What was already there stays.
    QVERIFY(sent.startsWith(before));
    auto *shown = child<QLabel>("titleCounter");
    QCOMPARE(shown->isVisible(), !counter.isEmpty());
    if (!counter.isEmpty())
        QCOMPARE(shown->text(), counter);

    // The server gets the whole title.
    QTest::keyClick(title(), Qt::Key_Return);
    // Up to 20 s, since a title over a thousand characters is looked up by its full name.
    QTRY_VERIFY_WITH_TIMEOUT(!newCardId(sent).isEmpty(), 20000);
    // Once the card is sent, the form empties and the counter hides.
    QTRY_VERIFY(!shown->isVisible());
}

void TestMainScreen::pasteOfSeveralLines_data()
{
    QTest::addColumn<QString>("titleBefore");
    QTest::addColumn<QString>("descriptionBefore");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("titleAfter");
    QTest::addColumn<QString>("descriptionAfter");
    QTest::addColumn<bool>("told");

    // Each row pastes into the title. Only the first non-blank line stays there, and the rest goes
    // into the description.
    QTest::newRow("two lines") << QString() << QString() << QStringLiteral("Buy milk\nand bread")
                               << QStringLiteral("Buy milk") << QStringLiteral("and bread") << true;
    QTest::newRow("blank lines and spaces around: dropped")
        << QString() << QString() << QStringLiteral("\n \n  Call Bob  \n\nabout the party\n\n")
        << QStringLiteral("Call Bob") << QStringLiteral("about the party") << true;
    // CRLF breaks are split like plain ones, and the rest is joined with "\n".
    QTest::newRow("Windows line breaks") << QString() << QString() << QStringLiteral("A\r\nB\r\nC")
                                         << QStringLiteral("A") << QStringLiteral("B\nC") << true;
    QTest::newRow("after what was typed") << QStringLiteral("Re: ") << QString() << QStringLiteral("Budget\nNotes")
                                          << QStringLiteral("Re: Budget") << QStringLiteral("Notes") << true;
    // The moved lines are added after the existing description on a new line, and their leading
    // spaces are kept.
    QTest::newRow("appended to the description")
        << QString() << QStringLiteral("Existing") << QStringLiteral("Title\nMore\n  indented")
        << QStringLiteral("Title") << QStringLiteral("Existing\nMore\n  indented") << true;
    QTest::newRow("one line: as it is") << QString() << QString() << QStringLiteral("Just one line")
                                        << QStringLiteral("Just one line") << QString() << false;
    // The lines after the first are all blank, so nothing moves and no hint is shown.
    QTest::newRow("nothing after the first line: nothing moved")
        << QString() << QString() << QStringLiteral("Title\n\n \n") << QStringLiteral("Title") << QString() << false;
}

void TestMainScreen::pasteOfSeveralLines()
{
    QFETCH(QString, titleBefore);
    QFETCH(QString, descriptionBefore);
    QFETCH(QString, pasted);
    QFETCH(QString, titleAfter);
    QFETCH(QString, descriptionAfter);
    QFETCH(bool, told);
    open(TestSupport::TestServer::Fixture::boardWithInbox);
    title()->setText(titleBefore);
    description()->setPlainText(descriptionBefore);
    QGuiApplication::clipboard()->setText(pasted);
    title()->setFocus();
    // The cursor goes to the end, so the paste lands after what is already in the title, as in the
    // row with "Re: ".
    title()->end(false);

    QTest::keyClick(title(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(title()->text(), titleAfter);
    // An empty expected description means the description is unchanged.
    QCOMPARE(description()->toPlainText(), descriptionAfter.isEmpty() ? descriptionBefore : descriptionAfter);
    QCOMPARE(QApplication::focusWidget(), title());
    SnackBar *hint = SnackBar::current(m_screen.get());
    // A hint appears exactly when lines were moved into the description.
    QCOMPARE(hint != nullptr, told);
    if (told)
        QCOMPARE(hint->text(), QStringLiteral("The title takes one line: the other lines went into the description"));

    // What the server gets: one line of title, the rest described.
    QTest::keyClick(title(), Qt::Key_Return);
    // The card is looked up by the title the paste left.
    QTRY_VERIFY_WITH_TIMEOUT(!newCardId(titleAfter).isEmpty(), 20000);
    const TestSupport::ServerCard *card = m_rig->server.data.card(newCardId(titleAfter));
    const QString expected = descriptionAfter.isEmpty() ? descriptionBefore : descriptionAfter;
    // A card without a description compares as empty. The description sent is the expected one,
    // trimmed.
    QCOMPARE(card->description.value_or(QString()), expected.trimmed());
}

// Builds the application object and runs each private slot as a test, with init and cleanup around
// each one.
QTEST_MAIN(TestMainScreen)
#include "tst_main_screen.moc"
