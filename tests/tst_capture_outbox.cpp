// Quick capture that never loses or doubles a card: the outbox on disk and
// its sender, against the real test server with its failure injection and
// the real settings store.

#include "notifier/notifier_rig.h"
#include "core/services/capture_outbox.h"
#include "core/services/capture_sender.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace NotifierTest;
using TestSupport::runTask;

namespace {

// Any-list wildcard path for card creation. One pattern arms the server's failure injection and
// also counts creates, whichever list a capture goes to.
const QString cardsPattern = QStringLiteral("/api/lists/*/cards");

// The cards on the server with this title.
int cardsNamed(const NotifierRig &rig, const QString &title)
{
    // Tests want exactly one. 0 means a capture was lost; 2 means it was sent again, as after a
    // retry of a request the server had already applied.
    return int(std::count_if(rig.server.data.cards.cbegin(), rig.server.data.cards.cend(),
                             [&](const TestSupport::ServerCard &card) { return card.name == title; }));
}

// The first card on the server with this title; an empty one, which no
// comparison matches, when there is none.
TestSupport::ServerCard cardNamed(const NotifierRig &rig, const QString &title)
{
    for (const TestSupport::ServerCard &card : rig.server.data.cards) {
        if (card.name == title)
            return card;
    }
    return {};
}

// Where the card with this title stands in the server's order of creation.
qsizetype orderOf(const NotifierRig &rig, const QString &title)
{
    // Index into the server's cards in the order they were stored, or -1 when no card has the
    // title. Tests check cardsNamed first, so a -1 never lets an oldest-first comparison pass by
    // accident.
    const auto &cards = rig.server.data.cards;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards.at(i).name == title)
            return i;
    }
    return -1;
}

// Counts every card-creation POST the server recorded, including those it failed, delayed or
// dropped. It measures tries, not cards: 1 after a dropped answer shows nothing was sent again.
int creates(const NotifierRig &rig)
{
    return int(rig.server.requests("POST", cardsPattern).size());
}

// Captures through the notifier into the selected list, with std::nullopt and an empty list in the
// second and fourth places. Returns the capture's id, which the delivered signal carries first and
// outbox find() looks up.
QString capture(NotifierRig &rig, const QString &title, const QStringList &labels = {})
{
    return rig.n().captureCard(title, std::nullopt, labels, {}, QStringLiteral("Board / Inbox"));
}

// Removes the outbox file at its default path. Run before and after each test, so no capture from
// one test is loaded or sent by the next.
void forgetOutbox()
{
    QFile::remove(CaptureOutbox::defaultFilePath());
}

// The file's raw bytes, or an empty array when it is missing or cannot be opened, so a "does not
// contain" check also holds once the file is gone.
QByteArray outboxText()
{
    QFile file(CaptureOutbox::defaultFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCaptureOutbox : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so the user folders are isolated before any outbox path or
    // settings store is touched.
    void initTestCase()
    {
        TestSupport::isolateUserFolders();
        // Short pauses between tries keep the tests quick; the growth is the same.
        CaptureSender::setRetryPauses(std::chrono::milliseconds(50), std::chrono::milliseconds(400));
    }
    // Stored settings go too, so each test signs in afresh and no earlier sign-in reaches the
    // sender.
    void init()
    {
        forgetStoredSettings();
        forgetOutbox();
    }
    // Repeated after each test so the last one leaves no settings or outbox file behind.
    void cleanup()
    {
        forgetStoredSettings();
        forgetOutbox();
    }

    void deliveredWithLabelsOnce();
    void slowAnswerDoesNotHoldTheNext();
    void droppedAfterTheServerGotIt();
    void transientAnswersWait_data();
    void transientAnswersWait();
    void serverDownThenUp();
    void endedSessionWaitsForSignIn();
    void anotherUserDoesNotSendIt();
    void deletedListKeepsItWithReason();
    void editAndDiscard();
    void restartWithWaitingCaptures();
    void interruptedWritesKeepTheQueue_data();
    void interruptedWritesKeepTheQueue();
    void fileIsPrivateAndHoldsNoToken();
    void failedReloadKeepsTheBoard();
    void noListKeepsNothing();
};

// A capture with one label must be on disk before any answer. It must then become one card with
// one label attachment, and leave both the outbox and its file.
void TestCaptureOutbox::deliveredWithLabelsOnce()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);

    const QString id = capture(rig, QStringLiteral("Buy milk"), {F::labelFeature});
    // On disk before any answer.
    QCOMPARE(rig.n().outbox().count(), 1);
    QVERIFY(outboxText().contains("Buy milk"));

    QTRY_COMPARE(delivered.size(), 1);
    // The delivered signal carries the capture id first and the server's new card id second.
    QCOMPARE(delivered.first().first().toString(), id);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Buy milk")), 1);
    const QString cardId = cardNamed(rig, QStringLiteral("Buy milk")).id;
    QCOMPARE(delivered.first().at(1).toString(), cardId);
    // One label was chosen, so exactly one card-labels request; a second would mean the label step
    // ran again.
    QCOMPARE(rig.server.requests("POST", QStringLiteral("/api/cards/*/card-labels")).size(), 1);
    QCOMPARE(rig.n().outbox().count(), 0);
    QVERIFY(!outboxText().contains("Buy milk"));
    // The cards count follows the server.
    QTRY_VERIFY(std::any_of(rig.state().listCards().cbegin(), rig.state().listCards().cend(),
                            [&](const Card &card) { return card.id == cardId; }));
}

// The server answers after 2 s; the next thought is taken meanwhile.
void TestCaptureOutbox::slowAnswerDoesNotHoldTheNext()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // Capturing must return without waiting on the network. Both captures are in the outbox right
    // away though the first creation takes 2 s, and the 10 s wait below covers that delay.
    rig.server.delayNext("POST", cardsPattern, 2000);
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);

    capture(rig, QStringLiteral("First thought"));
    capture(rig, QStringLiteral("Second thought"));
    QCOMPARE(rig.n().outbox().count(), 2);

    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 2, 10000);
    QCOMPARE(cardsNamed(rig, QStringLiteral("First thought")), 1);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Second thought")), 1);
    QCOMPARE(creates(rig), 2);
    // Oldest first.
    QVERIFY(orderOf(rig, QStringLiteral("First thought")) < orderOf(rig, QStringLiteral("Second thought")));
}

// The server stores the card and the connection breaks before the answer:
// neither Qt nor the sender may send it again.
void TestCaptureOutbox::droppedAfterTheServerGotIt()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // The server stores the card and then cuts the connection without answering, so the sender
    // sees a failure for a request that did take effect.
    rig.server.dropAfterApplyNext("POST", cardsPattern);
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);

    capture(rig, QStringLiteral("Call the bank"), {F::labelBug});

    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1, 10000);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Call the bank")), 1);
    // One creation request in all: the card was found on the server rather than created again.
    QCOMPARE(creates(rig), 1);
    // The card found is the one finished: its label attached once.
    QCOMPARE(delivered.first().at(1).toString(), cardNamed(rig, QStringLiteral("Call the bank")).id);
    QCOMPARE(rig.server.requests("POST", QStringLiteral("/api/cards/*/card-labels")).size(), 1);
    QCOMPARE(rig.n().outbox().count(), 0);
}

void TestCaptureOutbox::transientAnswersWait_data()
{
    // Server errors, too many requests and request timeout; each is expected to be retried, not
    // refused.
    QTest::addColumn<int>("status");
    QTest::newRow("500") << 500;
    QTest::newRow("503") << 503;
    QTest::newRow("429") << 429;
    QTest::newRow("408") << 408;
}

void TestCaptureOutbox::transientAnswersWait()
{
    QFETCH(int, status);
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // The trailing 2 makes the next two creations fail with this status, so the third try
    // succeeds. With pauses of 50 ms growing to 400 ms, the retries fit well inside the 10 s wait.
    rig.server.failNext("POST", cardsPattern, status, R"({"code":"E","message":"busy"})", 2);
    QSignalSpy deferred(&rig.n().captureSender(), &CaptureSender::deferred);
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);

    capture(rig, QStringLiteral("Retry me"));

    QTRY_COMPARE(deferred.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1, 10000);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Retry me")), 1);
    QCOMPARE(rig.n().outbox().count(), 0);
}

void TestCaptureOutbox::serverDownThenUp()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // goDown makes the server unreachable rather than erroring. The sender reports this as offline
    // and sets the capture's reason to Offline.
    rig.server.goDown();
    QSignalSpy deferred(&rig.n().captureSender(), &CaptureSender::deferred);
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);

    capture(rig, QStringLiteral("While offline"));
    QTRY_COMPARE(deferred.size(), 1);
    QVERIFY(rig.n().captureSender().isOffline());
    QCOMPARE(rig.n().outbox().captures().first().reason, Capture::Reason::Offline);

    QVERIFY(rig.server.comeUp());
    // Sent by itself, without anyone asking.
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1, 10000);
    QCOMPARE(cardsNamed(rig, QStringLiteral("While offline")), 1);
    // Delivery also clears the offline flag.
    QVERIFY(!rig.n().captureSender().isOffline());
}

void TestCaptureOutbox::endedSessionWaitsForSignIn()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // Revoking every token makes the next request fail authentication. The sender then emits
    // sessionEnded and marks the capture SessionEnded.
    rig.server.revokeTokens();
    QSignalSpy ended(&rig.n().captureSender(), &CaptureSender::sessionEnded);
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);

    capture(rig, QStringLiteral("After the session"));
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(rig.n().outbox().captures().first().reason, Capture::Reason::SessionEnded);
    // No more tries on the dead token.
    const qsizetype tries = rig.server.requests().size();
    QTest::qWait(300);
    QCOMPARE(rig.server.requests().size(), tries);
    QCOMPARE(delivered.size(), 0);

    // Signing in again gets a fresh token, and the waiting capture goes out without another call.
    runTask(rig.n().login(rig.url(), F::email, F::password));
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1, 10000);
    QCOMPARE(cardsNamed(rig, QStringLiteral("After the session")), 1);
}

// The capture is made while the server is down, so it is still queued when its user signs out.
void TestCaptureOutbox::anotherUserDoesNotSendIt()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.server.goDown();
    QSignalSpy deferred(&rig.n().captureSender(), &CaptureSender::deferred);
    capture(rig, QStringLiteral("Alice's thought"));
    QTRY_COMPARE(deferred.size(), 1);
    runTask(rig.n().logout());
    QVERIFY(rig.server.comeUp());

    // Someone else signs in to the same server: the capture is not theirs.
    TestSupport::ServerUser *bob = rig.server.data.user(F::userPlain);
    bob->password = QStringLiteral("bob's secret");
    runTask(rig.n().login(rig.url(), bob->email, bob->password));
    QVERIFY(rig.state().isLoggedIn());
    // Another user is signed in and the server is up, so 300 ms is time enough for the sender to
    // send anything it would. The card must still be missing and the capture still queued.
    QTest::qWait(300);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Alice's thought")), 0);
    QCOMPARE(rig.n().outbox().count(), 1);
}

void TestCaptureOutbox::deletedListKeepsItWithReason()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // A 404 whose message the capture keeps as serverMessage. The sender takes it as a gone list
    // and refuses rather than retrying.
    rig.server.failNext("POST", cardsPattern, 404, R"({"code":"E_NOT_FOUND","message":"List not found"})");
    QSignalSpy refused(&rig.n().captureSender(), &CaptureSender::refused);

    const QString id = capture(rig, QStringLiteral("Lost list"));
    QTRY_COMPARE(refused.size(), 1);
    const Capture kept = *rig.n().outbox().find(id);
    QCOMPARE(kept.state, Capture::State::Refused);
    QCOMPARE(kept.reason, Capture::Reason::ListGone);
    QCOMPARE(kept.serverMessage, QStringLiteral("List not found"));
    // Kept, and not tried again by itself.
    QTest::qWait(300);
    // One creation only: a refused capture waits for the user.
    QCOMPARE(creates(rig), 1);

    // Sent to another list of the board instead.
    runTask(rig.n().selectList(F::listTodo));
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);
    // The capture moves to the list just selected, with a new destination text, and is sent there
    // without further calls.
    QVERIFY(rig.n().moveCaptureToSelectedList(id, QStringLiteral("Board / To do")));
    QTRY_COMPARE(delivered.size(), 1);
    QCOMPARE(cardNamed(rig, QStringLiteral("Lost list")).listId, F::listTodo);
    QCOMPARE(rig.n().outbox().count(), 0);
}

void TestCaptureOutbox::editAndDiscard()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // Both captures are refused with 403, which sets the general Refused reason rather than
    // ListGone.
    rig.server.failNext("POST", cardsPattern, 403, R"({"code":"E_FORBIDDEN","message":"Not allowed"})", 2);
    QSignalSpy refused(&rig.n().captureSender(), &CaptureSender::refused);
    const QString first = capture(rig, QStringLiteral("Tpyo"));
    const QString second = capture(rig, QStringLiteral("Unwanted"));
    QTRY_COMPARE(refused.size(), 2);
    QCOMPARE(rig.n().outbox().find(first)->reason, Capture::Reason::Refused);

    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);
    // Editing a refused capture sets its title and description and sends it again.
    QVERIFY(rig.n().editCapture(first, QStringLiteral("Typo fixed"), QStringLiteral("Now right")));
    QTRY_COMPARE(delivered.size(), 1);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Typo fixed")), 1);
    QCOMPARE(cardNamed(rig, QStringLiteral("Typo fixed")).description, QStringLiteral("Now right"));

    // Discarding removes the capture from the queue and from the file, with no request.
    rig.n().discardCapture(second);
    QCOMPARE(rig.n().outbox().count(), 0);
    QVERIFY(!outboxText().contains("Unwanted"));
    QCOMPARE(cardsNamed(rig, QStringLiteral("Unwanted")), 0);
}

// The program ends (a crash included: every change is on disk at once) while
// captures wait; started again, it sends them, once each, oldest first.
void TestCaptureOutbox::restartWithWaitingCaptures()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.server.goDown();
    QSignalSpy deferred(&rig.n().captureSender(), &CaptureSender::deferred);
    capture(rig, QStringLiteral("Kept one"));
    capture(rig, QStringLiteral("Kept two"));
    QTRY_COMPARE(deferred.size(), 2);

    // The count right after the restart shows both captures survived on disk.
    rig.restart();
    QCOMPARE(rig.n().outbox().count(), 2);
    QVERIFY(rig.server.comeUp());
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);
    // Loading the settings is the step after which the waiting captures go out, in capture order.
    runTask(rig.n().loadSettings());
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 2, 10000);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Kept one")), 1);
    QCOMPARE(cardsNamed(rig, QStringLiteral("Kept two")), 1);
    QVERIFY(orderOf(rig, QStringLiteral("Kept one")) < orderOf(rig, QStringLiteral("Kept two")));
}

void TestCaptureOutbox::interruptedWritesKeepTheQueue_data()
{
    // damage names how the file is harmed; kept is how many of the three captures must survive.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("kept");
    // A write that died before it replaced the file leaves its temporary file.
    QTest::newRow("unfinished new file beside it") << "stray" << 3;
    // Cut short by something else: only the cut entry is lost, and the file
    // is kept aside for a look.
    QTest::newRow("cut in the last entry") << "truncate" << 2;
    // A non-JSON line after three good entries: every capture survives, and the file is set aside.
    QTest::newRow("garbage line") << "garbage" << 3;
}

void TestCaptureOutbox::interruptedWritesKeepTheQueue()
{
    QFETCH(QString, damage);
    QFETCH(int, kept);
    const QString path = CaptureOutbox::defaultFilePath();
    {
        // Scoped so this outbox is destroyed before the file is damaged. Each add must succeed,
        // and the reread below shows it reached the disk.
        CaptureOutbox outbox(path);
        for (const char *title : {"one", "two", "three"}) {
            Capture capture;
            capture.id = Capture::newId();
            capture.serverUrl = QStringLiteral("http://127.0.0.1:1");
            capture.listId = F::listInbox;
            capture.title = QString::fromLatin1(title);
            capture.capturedAt = QDateTime::currentDateTimeUtc();
            QVERIFY(outbox.add(capture));
        }
    }
    QFile file(path);
    // A temporary file beside the real one, holding a header and an entry cut mid-field. The real
    // file stays whole, so all three captures load and nothing is set aside.
    if (damage == "stray") {
        QFile stray(path + QStringLiteral(".aBcDeF"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write(R"({"format":"korvel-notes-outbox","version":1})" "\n{\"id\":\"x\",\"tit");
    } else if (damage == "truncate") {
        const qint64 size = QFileInfo(path).size();
        // Each entry holds an id, address, list, title and time, far more than 20 bytes, so
        // cutting 20 bytes harms only the last entry.
        QVERIFY(file.resize(size - 20));
    } else {
        QVERIFY(file.open(QIODevice::Append));
        file.write("\x01\x02 not json\n");
        file.close();
    }

    CaptureOutbox reread(path);
    reread.load();
    QCOMPARE(reread.count(), kept);
    // The surviving captures keep their order, the first capture first.
    QCOMPARE(reread.captures().first().title, QStringLiteral("one"));
    if (damage != "stray") {
        // A damaged file leaves exactly one copy named after it with a .damaged- suffix. It is
        // removed here before the file is read again on its own.
        const QStringList aside = QFileInfo(path).dir().entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")});
        QCOMPARE(aside.size(), 1);
        QDir(QFileInfo(path).dir()).remove(aside.first());
        // What is left is readable in full again.
        CaptureOutbox again(path);
        QVERIFY(again.load());
        QCOMPARE(again.count(), kept);
    }
    // The stray file exists only for the first row; for the others the removal simply fails.
    QFile::remove(path + QStringLiteral(".aBcDeF"));
}

// The outbox file must be readable and writable by its owner alone, and its folder unreadable by
// group and others. The file must hold neither the stored access token nor any Bearer header.
void TestCaptureOutbox::fileIsPrivateAndHoldsNoToken()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.server.goDown();
    QSignalSpy deferred(&rig.n().captureSender(), &CaptureSender::deferred);
    capture(rig, QStringLiteral("Private"));
    QTRY_COMPARE(deferred.size(), 1);

#ifdef Q_OS_UNIX
    // On Windows the user's own application data folder keeps it private.
    const QFileInfo info(CaptureOutbox::defaultFilePath());
    // QFileInfo's User flags describe the current user's rights and would echo the owner bits.
    // They are masked from both sides, so only the owner, group and other bits are compared.
    QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner) & ~(QFile::ReadUser | QFile::WriteUser));
    QCOMPARE(int(QFile::permissions(info.absolutePath()) & (QFile::ReadOther | QFile::ReadGroup)), 0);
#endif
    const std::optional<QString> token = rig.stored().accessToken();
    // The token must exist and be non-empty, or the contains check below would prove nothing.
    QVERIFY(token && !token->isEmpty());
    QVERIFY(!outboxText().contains(token->toUtf8()));
    QVERIFY(!outboxText().contains("Bearer"));
}

void TestCaptureOutbox::failedReloadKeepsTheBoard()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    const AppState before = rig.state();
    QVERIFY(!before.boardLists().isEmpty());
    QVERIFY(!before.listCards().isEmpty());
    QSignalSpy failed(&rig.n(), &AppNotifier::boardLoadFailed);

    // The board read fails with 500, so loadBoardData fails while the server otherwise keeps
    // working.
    rig.server.failNext("GET", QStringLiteral("/api/boards/*"), 500, R"({"code":"E","message":"down"})");
    runTask(rig.n().loadBoardData());

    QCOMPARE(failed.size(), 1);
    // Lists, cards, labels and users are compared by id with the state taken before. A failed
    // reload must neither clear nor replace any of them.
    QCOMPARE(idsOf(rig.state().boardLists()), idsOf(before.boardLists()));
    QCOMPARE(idsOf(rig.state().listCards()), idsOf(before.listCards()));
    QCOMPARE(idsOf(rig.state().boardLabels()), idsOf(before.boardLabels()));
    QCOMPARE(idsOf(rig.state().boardUsers()), idsOf(before.boardUsers()));
    QVERIFY(rig.state().inboxList().has_value());

    // And a card can still be made.
    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);
    capture(rig, QStringLiteral("After a failed reload"));
    QTRY_COMPARE(delivered.size(), 1);
    QCOMPARE(cardsNamed(rig, QStringLiteral("After a failed reload")), 1);
}

void TestCaptureOutbox::noListKeepsNothing()
{
    NotifierRig rig;
    // Signed in but with no board opened, so no list is selected.
    rig.signIn();
    // Capturing throws instead of queuing, and records a NoListSelected error in the state.
    QVERIFY_THROWS_EXCEPTION(AppNotifierError, capture(rig, QStringLiteral("Nowhere")));
    QCOMPARE(rig.n().outbox().count(), 0);
    QVERIFY(rig.state().error());
    QCOMPARE(rig.state().error()->cause, AppError::Cause::NoListSelected);
}

// No widgets are used, so the QCoreApplication that QTEST_GUILESS_MAIN creates is enough.
QTEST_GUILESS_MAIN(TestCaptureOutbox)
#include "tst_capture_outbox.moc"
