// The page of unsent cards, used with the keyboard alone: a card the server
// refused is edited and sent again, another discarded; both questions are
// asked inside the window and give the focus back to the list.
#include "ui/l10n/language_manager.h"
#include "core/providers/app_notifier.h"
#include "screen_support/screen_rig.h"
#include "ui/screens/capture_edit_dialog.h"
#include "ui/screens/outbox_screen.h"
#include "core/services/capture_outbox.h"
#include "core/services/capture_sender.h"
#include "support/run_task.h"
#include "support/test_env.h"
#include "ui/widgets/overlay_dialog.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using TestSupport::runTask;
using F = TestSupport::TestServer::Fixture;
using ScreenTest::ScreenRig;
using ScreenTest::showInWindow;

namespace {

// Only card creation at any list id matches this pattern, so failNext below refuses captures while
// other requests to the test server go through.
const QString cardsPattern = QStringLiteral("/api/lists/*/cards");

// Counts the test server's cards whose name equals the title exactly, so 1 proves an edited
// capture arrived once and 0 proves a capture never arrived under that name; two cards with one
// name count as 2.
int cardsNamed(const ScreenRig &rig, const QString &title)
{
    return int(std::count_if(rig.server.data.cards.cbegin(), rig.server.data.cards.cend(),
                             [&](const TestSupport::ServerCard &card) { return card.name == title; }));
}

} // namespace

class TestOutboxScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::isolateUserFolders();
        // The texts checked below are English, and a failed check here stops every test in the
        // class, since Qt Test skips the rest when initTestCase fails.
        QVERIFY(m_languages.setLanguage(QStringLiteral("en")));
        // Short pauses between the sender's attempts let the refusals and the resend arrive within
        // the waits of qWaitFor and QTRY_COMPARE.
        CaptureSender::setRetryPauses(std::chrono::milliseconds(50), std::chrono::milliseconds(400));
    }
    // Each test starts and ends without an outbox file, so captures from one test never show up as
    // extra rows in the next, and the file snapshot in cancelledQuestionsChangeNothing holds only
    // what its own page wrote.
    void init() { QFile::remove(CaptureOutbox::defaultFilePath()); }
    void cleanup() { QFile::remove(CaptureOutbox::defaultFilePath()); }

    void editsAndDiscardsWithTheKeyboard();
    void cancelledQuestionsChangeNothing_data();
    void cancelledQuestionsChangeNothing();
    void longTitlesWrap_data();
    void longTitlesWrap();

private:
    LanguageManager m_languages;

    // window is declared after rig and so is destroyed first, so the window and the screen it
    // shows go before the rig whose notifier and theme the screen was built with.
    struct Page
    {
        std::unique_ptr<ScreenRig> rig = std::make_unique<ScreenRig>();
        OutboxScreen *screen = nullptr;
        std::unique_ptr<QWidget> window;

        // Looked up by object name on every call rather than cached; it gives null when the screen
        // has no such child.
        QListWidget *list() const { return screen->findChild<QListWidget *>(QStringLiteral("outboxList")); }
        QPushButton *button(const char *name) const { return screen->findChild<QPushButton *>(QLatin1String(name)); }
        // Takes the first child of that type anywhere under the window, where the in-window
        // questions are put; it gives null while none is open.
        template<typename Dialog> Dialog *openDialog() const { return window->findChild<Dialog *>(); }
    };

    // Captures the server refused (two unless given), on the page of unsent cards.
    static std::unique_ptr<Page> pageWithRefusedCaptures(
        const QStringList &titles = {QStringLiteral("Tpyo"), QStringLiteral("Unwanted")})
    {
        // Signing in and choosing a project and a board gives captureCard a target, and the "Board
        // / Inbox" text passed to it matches that choice.
        auto page = std::make_unique<Page>();
        ScreenRig &rig = *page->rig;
        rig.signIn();
        runTask(rig.n().selectProject(F::projectMain));
        runTask(rig.n().selectBoard(F::boardWithInbox));
        // The count limits the refusal to one per title, so with the two default titles only the
        // first two POSTs get 403; a later resend, such as saving in the edit dialog, then reaches
        // the server and creates the card.
        rig.server.failNext("POST", cardsPattern, 403, R"({"code":"E_FORBIDDEN","message":"Not allowed"})",
                            int(titles.size()));
        // The spy exists before any capture is made, so no refused signal can be missed.
        QSignalSpy refused(&rig.n().captureSender(), &CaptureSender::refused);
        for (const QString &title : titles)
            rig.n().captureCard(title, std::nullopt, {}, {}, QStringLiteral("Board / Inbox"));
        // A timeout only warns; the test then fails on its own row counts.
        if (!QTest::qWaitFor([&] { return refused.size() == titles.size(); }, 20000))
            qWarning("the server did not refuse every capture");
        // The screen is built only after every refusal, so its list starts with all the refused
        // captures.
        page->screen = new OutboxScreen(rig.n(), rig.theme);
        page->window.reset(showInWindow(page->screen));
        // The list holds the focus first because the questions must give the focus back to it.
        page->list()->setFocus();
        return page;
    }
};

void TestOutboxScreen::editsAndDiscardsWithTheKeyboard()
{
    const std::unique_ptr<Page> page = pageWithRefusedCaptures();
    ScreenRig &rig = *page->rig;
    // One row for each refused capture, and the first row carries the server's message.
    QCOMPARE(page->list()->count(), 2);
    QVERIFY2(page->list()->item(0)->text().contains(QStringLiteral("Not allowed")), qPrintable(page->list()->item(0)->text()));

    // Edit: Tab to the button, Enter; the title has the focus; Enter saves.
    page->list()->setCurrentRow(0);
    // Focusing with the Tab reason puts the focus on the button the way a Tab press would, and
    // Return then presses it.
    page->button("editButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *edit = page->openDialog<CaptureEditDialog>();
    QVERIFY(edit);
    // The dialog may move the focus only after events are processed, so the check is retried until
    // the title field has it.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("captureTitle"));
    auto *title = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // Selecting everything first makes the typed text replace the old title instead of adding to
    // it.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Typo fixed"));
    QTest::keyClick(title, Qt::Key_Return);
    // The server refused only the first POST for each capture, so the resend succeeds and exactly
    // one card has the new title.
    QTRY_COMPARE(cardsNamed(rig, QStringLiteral("Typo fixed")), 1);
    // The sent capture leaves the outbox, so only "Unwanted" is left in the list.
    QTRY_COMPARE(page->list()->count(), 1);
    QCOMPARE(QApplication::focusWidget(), page->list());

    // Discard: Cancel is the default, so it takes Tab to the Discard button.
    page->button("discardButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *question = page->window->findChild<OverlayDialog *>(QStringLiteral("discardCaptureDialog"));
    QVERIFY(question);
    QVERIFY(question->isVisible());
    // The question opens with the focus on its default button, Cancel, so a single Tab moves it to
    // Discard.
    QCOMPARE(QApplication::focusWidget(), question->defaultButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(rig.n().outbox().count(), 0);
    // Neither title reached the server: "Unwanted" was discarded, and "Tpyo" was only ever sent
    // under its old name before being edited.
    QCOMPARE(cardsNamed(rig, QStringLiteral("Unwanted")), 0);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Tpyo")), 0);
}

void TestOutboxScreen::cancelledQuestionsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("key");
    // Escape closes either question, and Return on the discard question presses its default
    // button, Cancel; every row must leave the outbox as it was.
    QTest::newRow("edit, Escape") << QByteArray("editButton") << int(Qt::Key_Escape);
    QTest::newRow("discard, Escape") << QByteArray("discardButton") << int(Qt::Key_Escape);
    QTest::newRow("discard, Enter keeps it") << QByteArray("discardButton") << int(Qt::Key_Return);
}

void TestOutboxScreen::cancelledQuestionsChangeNothing()
{
    QFETCH(QByteArray, button);
    QFETCH(int, key);
    const std::unique_ptr<Page> page = pageWithRefusedCaptures();
    // The outbox file's bytes before the question opens; if the file cannot be opened this is
    // empty, and the later open must succeed either way.
    const QByteArray before = [] {
        QFile file(CaptureOutbox::defaultFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    page->button(button.constData())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The first OverlayDialog under the window, whichever button opened it.
    auto *dialog = page->window->findChild<OverlayDialog *>();
    QVERIFY(dialog);
    // QPointer becomes null once the dialog object is deleted, so the wait below waits for it to
    // be destroyed and not only hidden.
    const QPointer<OverlayDialog> open(dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(open.isNull());

    QCOMPARE(page->rig->n().outbox().count(), 2);
    QFile file(CaptureOutbox::defaultFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The same bytes show the cancelled question wrote nothing to the outbox file.
    QCOMPARE(file.readAll(), before);
    // The focus goes back to the button that opened the question.
    QCOMPARE(QApplication::focusWidget(), page->button(button.constData()));
}

void TestOutboxScreen::longTitlesWrap_data()
{
    QTest::addColumn<QString>("title");
    // Thirty-eight copies of "word" joined by single spaces, 189 characters that can wrap at every
    // space.
    QTest::newRow("many words") << QStringLiteral("word ").repeated(38).trimmed();
    // 190 characters with no space, so there is nowhere to break between words.
    QTest::newRow("one word longer than the list") << QString(190, u'x');
}

// The title, the target and the reason take three lines; a long title takes
// more, within the list's width, rather than running out of it.
void TestOutboxScreen::longTitlesWrap()
{
    QFETCH(QString, title);
    const std::unique_ptr<Page> page = pageWithRefusedCaptures({title});
    QListWidget *list = page->list();
    QTRY_COMPARE(list->count(), 1);
    // Five line spacings is more than the three lines of a short entry, so the row can reach this
    // height only if the title wrapped; QTRY allows for the layout to happen later.
    QTRY_VERIFY(list->visualRect(list->model()->index(0, 0)).height() >= 5 * list->fontMetrics().lineSpacing());
    const QRect item = list->visualRect(list->model()->index(0, 0));
    QVERIFY2(item.width() <= list->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(item.width()).arg(list->viewport()->width())));
    // A maximum of 0 means there is nothing to scroll sideways.
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
}

QTEST_MAIN(TestOutboxScreen)
#include "tst_outbox_screen.moc"
