// The notifier's choice of project, board and list, the board's inbox, the
// order of cards, and answers that arrive after the choice has changed.

#include "notifier/notifier_rig.h"
#include "core/services/http_client.h"
#include "core/services/http_error.h"
#include "core/services/storage_service.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace NotifierTest;
using TestSupport::InjectedReply;
using TestSupport::runTask;

// QtTest calls this overload to print std::optional<QString> values when a QCOMPARE fails. A
// present text is printed in double quotes and an empty one as "(absent)". Both branches return a
// heap string that QtTest frees with delete[].
char *toString(const std::optional<QString> &text)
{
    return text ? QTest::toString(u'"' + *text + u'"') : qstrdup("(absent)");
}

namespace {

// The id that selectedListId() reports when the inbox is chosen. It differs from the inbox list's
// own id (F::listInbox), which only selectedList() and inboxList() return. Tests compare against
// both.
const QString inbox = QStringLiteral("inbox");

// Builds the request paths that the rig's server records. Tests wrap them with line("GET", …) to
// match requestLines() entries exactly.
QString boardPath(const QString &boardId)
{
    return QStringLiteral("/api/boards/") + boardId;
}

QString cardsPath(const QString &listId)
{
    return QStringLiteral("/api/lists/") + listId + QStringLiteral("/cards");
}

// Waits until the server has received a request for the path.
bool waitForRequest(const NotifierRig &rig, const QString &path)
{
    // qWaitFor keeps processing events while it polls, so the rig's server can take the request.
    // After 10 s it returns false, so the caller's QVERIFY fails instead of hanging.
    return QTest::qWaitFor([&] { return !rig.server.requests("GET", path).isEmpty(); }, 10000);
}

// The ids of the board's lists as the server holds them.
QStringList serverListIds(const NotifierRig &rig, const QString &boardId)
{
    // Keeps the server's own order. staleBoardAnswer compares it with boardLists(), so the
    // notifier must keep that order too.
    QStringList ids;
    for (const TestSupport::ServerList &list : rig.server.data.lists) {
        if (list.boardId == boardId)
            ids.append(list.id);
    }
    return ids;
}

} // namespace

// QtTest runs the private slots in declaration order and calls init() and cleanup() around each
// one. The *_data slots feed rows to the slot of the same name.
class TestAppNotifierBoards : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, so stored settings and files land in folders set aside for the
    // run.
    void initTestCase() { TestSupport::isolateUserFolders(); }
    // Clearing stored settings on both sides of each test stops a choice saved by one test from
    // being read back as the next test's starting choice.
    void init() { forgetStoredSettings(); }
    void cleanup() { forgetStoredSettings(); }

    void selectProjectFetchesNothing();
    void selectBoardWithInbox();
    void selectBoardWithoutInbox();
    void backToTheBoardList();
    void boardThatFailsToLoad();
    void storedListNoLongerExists_data();
    void storedListNoLongerExists();
    void selectList();
    void selectInboxWithoutInbox();
    void choiceThatCannotBeStored_data();
    void choiceThatCannotBeStored();
    void cardOrder_data();
    void cardOrder();
    void loadProjects_data();
    void loadProjects();
    void projectsFromATricklingServer();

    void staleBoardAnswer_data();
    void staleBoardAnswer();
    void staleListAnswer();
    void listChosenWhileTheBoardLoads();
};

void TestAppNotifierBoards::selectProjectFetchesNothing()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);

    // Choosing a project resets the board choice but loads nothing. The project's boards must come
    // from data the notifier already holds.
    runTask(rig.n().selectProject(F::projectOther));

    const AppState &state = rig.state();
    QCOMPARE(state.selectedProjectId(), F::projectOther);
    QCOMPARE(state.selectedBoardId(), std::nullopt);
    QCOMPARE(state.inboxList(), std::nullopt);
    // The board's data stays until another board is chosen.
    QCOMPARE(state.selectedListId(), inbox);
    // Six is the list count of F::boardWithInbox on the rig's server. It survives the project
    // change, as the comment above says.
    QCOMPARE(state.boardLists().size(), 6);
    // An empty log shows the project change sent no request at all. The stored settings below show
    // it still wrote the new choice.
    QCOMPARE(rig.requestLines(), QStringList());
    const AppSettings stored = rig.stored();
    QCOMPARE(stored.selectedProjectId(), F::projectOther);
    QCOMPARE(stored.selectedBoardId(), QString());

    // "" goes back to the project list.
    runTask(rig.n().selectProject(QString()));
    QCOMPARE(rig.state().selectedProjectId(), QString());
    QCOMPARE(rig.stored().selectedProjectId(), QString());
    QCOMPARE(rig.requestLines(), QStringList());
}

void TestAppNotifierBoards::selectBoardWithInbox()
{
    NotifierRig rig;
    // The board load needs a signed-in rig with a project chosen. forgetHistory() then empties the
    // request log and the published snapshots, so only selectBoard's effects are checked.
    rig.signIn();
    runTask(rig.n().selectProject(F::projectMain));
    rig.forgetHistory();

    runTask(rig.n().selectBoard(F::boardWithInbox));

    // Exactly two requests in this order: the board itself, then the cards of the list chosen from
    // it. Cards of other lists are never fetched.
    QCOMPARE(rig.requestLines(), QStringList({line("GET", boardPath(F::boardWithInbox)),
                                              line("GET", cardsPath(F::listInbox))}));
    const AppState &state = rig.state();
    QCOMPARE(state.selectedBoardId(), F::boardWithInbox);
    // The automatic choice on a board with an inbox is the "inbox" keyword, while selectedList()
    // resolves it to the real list F::listInbox.
    QCOMPARE(state.selectedListId(), inbox);
    QCOMPARE(state.inboxList()->id, F::listInbox);
    QCOMPARE(state.selectedList()->id, F::listInbox);
    QCOMPARE(idsOf(state.boardLists()), QStringList({F::listInbox, F::listTodo, F::listWaiting, F::listDone,
                                                     F::listArchive, F::listTrash}));
    QCOMPARE(idsOf(state.boardLabels()), QStringList({F::labelBug, F::labelFeature, F::labelUnnamed, F::labelUrgent}));
    QCOMPARE(state.boardUsers().size(), 4);
    // listCards() holds only the chosen list's cards, and getCardLabels answers from the pairs
    // fetched with them.
    QCOMPARE(idsOf(state.listCards()), QStringList{F::cardInbox});
    QCOMPARE(idsOf(state.getCardLabels(F::cardInbox)), QStringList{F::labelUnnamed});
    QVERIFY(!state.isLoading());
    QCOMPARE(state.error(), std::nullopt);
    // The board is remembered; the list is the automatic choice, not stored.
    const AppSettings stored = rig.stored();
    QCOMPARE(stored.selectedBoardId(), F::boardWithInbox);
    QCOMPARE(stored.selectedListId(), QString());
    // The choice shows at once, the data when it is in.
    QCOMPARE(rig.published.first().selectedBoardId(), F::boardWithInbox);
    QCOMPARE(rig.published.first().selectedListId(), std::nullopt);
}

void TestAppNotifierBoards::selectBoardWithoutInbox()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);

    // rig.openBoard() leaves F::boardWithInbox open, so this switch must also drop that board's
    // inbox.
    runTask(rig.n().selectBoard(F::boardWithoutInbox));

    // The first list that is not an inbox becomes current, with its cards
    // in the same load.
    QCOMPARE(rig.requestLines(), QStringList({line("GET", boardPath(F::boardWithoutInbox)),
                                              line("GET", cardsPath(F::listBacklog))}));
    QCOMPARE(rig.state().selectedListId(), F::listBacklog);
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F::cardBacklog});
    // Never the previous board's inbox: cards would go there.
    QCOMPARE(rig.state().inboxList(), std::nullopt);
    QCOMPARE(rig.state().selectedList()->id, F::listBacklog);

    // The reload repeats the same two requests. This shows the automatic choice of F::listBacklog
    // is kept as the current list and is not worked out again differently.
    rig.forgetHistory();
    runTask(rig.n().loadBoardData());
    QCOMPARE(rig.requestLines(), QStringList({line("GET", boardPath(F::boardWithoutInbox)),
                                              line("GET", cardsPath(F::listBacklog))}));
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F::cardBacklog});
}

// "" is the way back to the board list: no board is asked for.
void TestAppNotifierBoards::backToTheBoardList()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);

    runTask(rig.n().selectBoard(QString()));

    // No request: an empty id clears the board without asking the server for anything.
    QCOMPARE(rig.requestLines(), QStringList());
    const AppState &state = rig.state();
    QCOMPARE(state.selectedBoardId(), QString());
    QCOMPARE(state.selectedListId(), std::nullopt);
    QCOMPARE(state.inboxList(), std::nullopt);
    QCOMPARE(state.boardLists().size(), 0);
    QCOMPARE(state.listCards().size(), 0);
    QCOMPARE(state.boardLabels().size(), 0);
    QCOMPARE(state.boardUsers().size(), 0);
    QCOMPARE(state.cardLabels().size(), 0);
    QCOMPARE(state.cardMemberships().size(), 0);
    QCOMPARE(state.error(), std::nullopt);
    // Only board data is dropped. The two projects loaded at sign-in remain, so the board list can
    // be shown again.
    QCOMPARE(state.projects().size(), 2);
    const AppSettings stored = rig.stored();
    QCOMPARE(stored.selectedBoardId(), QString());
    QCOMPARE(stored.selectedListId(), QString());
}

// A failed reload keeps what was shown of the board and says so; a board
// that never loaded shows nothing of another one.
void TestAppNotifierBoards::boardThatFailsToLoad()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    runTask(rig.n().selectList(F::listTodo));
    // A copy, not a reference, so the comparisons below see the state from before the failed
    // reload.
    const AppState before = rig.state();
    QVERIFY(!before.boardLists().isEmpty());
    // Board-load failures are reported through this signal; each failed loadBoardData() adds one
    // entry.
    QSignalSpy failed(&rig.n(), &AppNotifier::boardLoadFailed);
    // Only the next GET to this path answers 500, so later loads of the same board succeed again.
    rig.server.failNext("GET", boardPath(F::boardWithInbox), 500, R"({"message":"down"})");

    runTask(rig.n().loadBoardData());

    const AppState &state = rig.state();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(idsOf(state.boardLists()), idsOf(before.boardLists()));
    QCOMPARE(idsOf(state.listCards()), idsOf(before.listCards()));
    QCOMPARE(idsOf(state.boardLabels()), idsOf(before.boardLabels()));
    QCOMPARE(idsOf(state.boardUsers()), idsOf(before.boardUsers()));
    QCOMPARE(state.cardLabels().size(), before.cardLabels().size());
    QCOMPARE(state.inboxList().has_value(), true);
    // The failure goes to boardLoadFailed only. The state's error stays empty, and the lists,
    // cards, labels, users and the chosen list all match `before`.
    QCOMPARE(state.error(), std::nullopt);
    QCOMPARE(state.selectedBoardId(), F::boardWithInbox);
    QCOMPARE(state.selectedListId(), F::listTodo);
    QVERIFY(state.selectedList().has_value());

    // A failing card fetch counts the same.
    rig.server.failNext("GET", cardsPath(F::listTodo), 404, "{}");
    runTask(rig.n().loadBoardData());
    QCOMPARE(failed.size(), 2);
    QCOMPARE(rig.state().boardLists().size(), 6);
    QCOMPARE(rig.state().selectedListId(), F::listTodo);

    // Another board that fails at once: nothing of the first one stays.
    rig.server.failNext("GET", boardPath(F::boardWithoutInbox), 500, R"({"message":"down"})");
    // Switching to a board whose first answer fails leaves empty board data and no inbox, rather
    // than the previous board's lists.
    runTask(rig.n().selectBoard(F::boardWithoutInbox));
    QCOMPARE(rig.state().boardLists().size(), 0);
    QCOMPARE(rig.state().listCards().size(), 0);
    QCOMPARE(rig.state().boardLabels().size(), 0);
    QCOMPARE(rig.state().inboxList(), std::nullopt);
}

void TestAppNotifierBoards::storedListNoLongerExists_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QStringList>("cards");

    // The fallback is the board's automatic choice: the "inbox" keyword when the board has an
    // inbox, otherwise its first non-inbox list, F::listBacklog.
    QTest::newRow("board with inbox") << F::boardWithInbox << F::listTodo << inbox << QStringList{F::cardInbox};
    QTest::newRow("board without inbox") << F::boardWithoutInbox << F::listActive << F::listBacklog
                                         << QStringList{F::cardBacklog};
}

void TestAppNotifierBoards::storedListNoLongerExists()
{
    QFETCH(QString, board);
    QFETCH(QString, list);
    QFETCH(QString, fallback);
    QFETCH(QStringList, cards);
    NotifierRig rig;
    rig.openBoard(board);
    runTask(rig.n().selectList(list));
    // removeList returns whether the list existed. The chosen list is gone from the server before
    // the reload, though the notifier still holds it as chosen.
    QVERIFY(rig.server.data.removeList(list));
    rig.forgetHistory();

    runTask(rig.n().loadBoardData());

    QCOMPARE(rig.state().selectedListId(), fallback);
    QCOMPARE(idsOf(rig.state().listCards()), cards);
    // The list that takes the lost one's place is fetched in its stead.
    const QStringList expected{line("GET", boardPath(board)),
                               line("GET", cardsPath(fallback == inbox ? F::listInbox : fallback))};
    QCOMPARE(rig.requestLines(), expected);
    // The stored choice stays until the user picks a list.
    QCOMPARE(rig.stored().selectedListId(), list);
}

void TestAppNotifierBoards::selectList()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // Taken after the board load, so the check below isolates the pairs that selectList adds.
    const int pairsBefore = rig.state().cardLabels().size();

    runTask(rig.n().selectList(F::listTodo));

    // Selecting a list on an open board fetches only its cards and never reloads the board.
    QCOMPARE(rig.requestLines(), QStringList{line("GET", cardsPath(F::listTodo))});
    const AppState &state = rig.state();
    QCOMPARE(state.selectedListId(), F::listTodo);
    QCOMPARE(state.selectedList()->id, F::listTodo);
    // Newest first: the two later cards, then the early one.
    QCOMPARE(state.listCards().size(), 3);
    // Sorted newest first, so the earliest of the three cards, F::cardWithLabels, ends up last.
    QCOMPARE(state.listCards().last().id, F::cardWithLabels);
    QCOMPARE(idsOf(state.getCardLabels(F::cardWithLabels)), QStringList({F::labelBug, F::labelFeature}));
    QCOMPARE(idsOf(state.getCardUsers(F::cardWithLabels)), QStringList({F::userMe, F::userGravatar}));
    // The list's pairs are added to the board's, repeats and all.
    QCOMPARE(state.cardLabels().size(), pairsBefore + 2);
    QCOMPARE(rig.stored().selectedListId(), F::listTodo);

    // Choosing the keyword again resolves to F::listInbox, and the keyword itself, not the list
    // id, is what gets stored.
    runTask(rig.n().selectList(inbox));
    QCOMPARE(rig.state().selectedList()->id, F::listInbox);
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F::cardInbox});
    QCOMPARE(rig.stored().selectedListId(), inbox);
}

void TestAppNotifierBoards::selectInboxWithoutInbox()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithoutInbox);
    runTask(rig.n().loadBoardData());
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F::cardBacklog});
    rig.forgetHistory();

    // The "inbox" keyword is accepted and stored on a board that has none. It resolves to no list,
    // sends no request, and leaves F::listBacklog's cards in place.
    runTask(rig.n().selectList(inbox));

    QCOMPARE(rig.state().selectedListId(), inbox);
    QCOMPARE(rig.state().selectedList(), std::nullopt);
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F::cardBacklog});
    QCOMPARE(rig.requestLines(), QStringList());
    QCOMPARE(rig.stored().selectedListId(), inbox);
}

void TestAppNotifierBoards::choiceThatCannotBeStored_data()
{
    QTest::addColumn<QString>("board"); // chosen with selectBoard; "" keeps the open board
    QTest::addColumn<QString>("list");  // chosen with selectList when board is ""
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QStringList>("cards");

    QTest::newRow("board") << F::boardWithInbox << QString()
                           << QStringList({line("GET", boardPath(F::boardWithInbox)),
                                           line("GET", cardsPath(F::listInbox))})
                           << QStringList({F::listInbox, F::listTodo, F::listWaiting, F::listDone, F::listArchive,
                                           F::listTrash})
                           << QStringList{F::cardInbox};
    // F::listActive has no cards on the server, so only its list is current and listCards() ends
    // up empty.
    QTest::newRow("list") << QString() << F::listActive << QStringList{line("GET", cardsPath(F::listActive))}
                          << QStringList({F::listBacklog, F::listActive, F::listRecurring}) << QStringList();
}

// The choice holds for this run even when the settings cannot keep it: what
// is shown belongs to it, not to the board or list chosen before.
void TestAppNotifierBoards::choiceThatCannotBeStored()
{
    QFETCH(QString, board);
    QFETCH(QString, list);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, lists);
    QFETCH(QStringList, cards);
    NotifierRig rig;
    rig.openBoard(F::boardWithoutInbox);
    runTask(rig.n().loadBoardData());
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F::cardBacklog});
    rig.forgetHistory();
    // A folder where the settings file belongs: nothing can be written.
    const QString settingsFile = rig.storage->settingsLocation();
    if (const QString missing = TestSupport::settingsFileMissing(settingsFile); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY(QFile::remove(settingsFile));
    QVERIFY(QDir().mkpath(settingsFile));

    // A row with an empty board tests selectList on the already open board; any other row tests
    // selectBoard.
    QCoro::Task<> choice = board.isEmpty() ? rig.n().selectList(list) : rig.n().selectBoard(board);
    // The write failure reaches the caller as SettingsWriteError from runTask. By then the
    // requests were sent and the state switched, as the checks below show.
    QVERIFY_THROWS_EXCEPTION(SettingsWriteError, runTask(std::move(choice)));

    QCOMPARE(rig.requestLines(), sent);
    const AppState &state = rig.state();
    QCOMPARE(state.selectedBoardId(), board.isEmpty() ? F::boardWithoutInbox : board);
    QCOMPARE(idsOf(state.boardLists()), lists);
    QCOMPARE(idsOf(state.listCards()), cards);
    // On a board switch the new board's inbox is current, while on a list choice it is the chosen
    // list. Neither falls back to the previous choice.
    QCOMPARE(state.selectedList()->id, board.isEmpty() ? list : F::listInbox);
    // The failed write leaves the state's error empty; it surfaces only as the thrown exception.
    QCOMPARE(state.error(), std::nullopt);
}

void TestAppNotifierBoards::cardOrder_data()
{
    QTest::addColumn<QStringList>("createdAt"); // of cards "0", "1", ... in the server's order
    QTest::addColumn<QStringList>("expected");  // card names, newest first

    // Card 1 has the latest time, card 2 the next and card 0 the earliest, so newest first gives
    // 1, 2, 0.
    QTest::newRow("latest first") << QStringList{"2024-01-01T10:00:00.000Z", "2024-03-01T10:00:00.000Z",
                                                 "2024-02-01T10:00:00.000Z"}
                                  << QStringList{"1", "2", "0"};
    // 19:45 at +02:00 is 17:45 UTC, five minutes before card 1's 17:50Z. So card 1 is newer even
    // though its clock time reads earlier.
    QTest::newRow("offsets are respected") << QStringList{"2024-05-20T19:45:00+02:00", "2024-05-20T17:50:00Z"}
                                           << QStringList{"1", "0"};
    // A time without a fraction is read as .000, one millisecond before card 1's .001.
    QTest::newRow("without milliseconds") << QStringList{"2024-05-20T17:45:00Z", "2024-05-20T17:45:00.001Z"}
                                          << QStringList{"1", "0"};
    // The empty string and "soon" both sort as 1970, so the dated card 1 comes first. Cards 0 and
    // 2 then keep their server order in the expected result.
    QTest::newRow("unreadable dates count as 1970") << QStringList{"", "2001-01-01T00:00:00.000Z", "soon"}
                                                    << QStringList{"1", "0", "2"};
}

void TestAppNotifierBoards::cardOrder()
{
    QFETCH(QStringList, createdAt);
    QFETCH(QStringList, expected);
    NotifierRig rig;
    rig.openBoard(F::boardWithoutInbox);
    // Existing F::listActive cards are removed first, so only the cards added below, named "0",
    // "1", …, take part in the sort.
    QList<TestSupport::ServerCard> &cards = rig.server.data.cards;
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [](const auto &card) { return card.listId == F::listActive; }),
                cards.end());
    for (int i = 0; i < createdAt.size(); ++i) {
        const QString id = rig.server.data.addCard(F::listActive, QString::number(i));
        // addCard returns the new card's id; its creation time is then overwritten with the row's
        // text, readable or not.
        rig.server.data.card(id)->createdAt = createdAt.at(i);
    }

    runTask(rig.n().selectList(F::listActive));
    QStringList names;
    for (const Card &card : rig.state().listCards())
        names.append(card.name);
    QCOMPARE(names, expected);

    // The board load sorts the same way.
    runTask(rig.n().loadBoardData());
    names.clear();
    for (const Card &card : rig.state().listCards())
        names.append(card.name);
    QCOMPARE(names, expected);
}

void TestAppNotifierBoards::loadProjects_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("refresh") << false;
    QTest::newRow("silent") << true;
}

void TestAppNotifierBoards::loadProjects()
{
    QFETCH(bool, silent);
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // A third project on the server, so projects() reaching 3 shows the list was really reloaded.
    rig.server.data.addProject(QStringLiteral("New project"));

    runTask(rig.n().loadProjects(silent));

    // The chosen board is loaded along.
    QCOMPARE(rig.requestLines(), QStringList({line("GET", "/api/projects"), line("GET", boardPath(F::boardWithInbox)),
                                              line("GET", cardsPath(F::listInbox))}));
    QCOMPARE(rig.state().projects().size(), 3);
    // Only a non-silent load publishes a loading state first. Either way, loading is off when the
    // call ends.
    QCOMPARE(rig.published.first().isLoading(), !silent);
    QVERIFY(!rig.state().isLoading());

    // A failure: the refresh shows it, the silent load leaves that to its caller.
    rig.forgetHistory();
    // The body is a JSON string, and its text ends up in the error message below.
    rig.server.failNext("GET", QStringLiteral("/api/projects"), 502, R"("gateway")");
    // Both modes rethrow the HttpError. They differ only in whether the state records it, and the
    // projects from the earlier load stay.
    QVERIFY_THROWS_EXCEPTION(HttpError, runTask(rig.n().loadProjects(silent)));
    QVERIFY(!rig.state().isLoading());
    QCOMPARE(rig.state().projects().size(), 3);
    if (silent) {
        // A silent failure publishes nothing and leaves the state's error empty.
        QCOMPARE(rig.published.size(), 0);
        QCOMPARE(rig.state().error(), std::nullopt);
    } else {
        // The message carries the operation, the status code and the body text.
        QCOMPARE(debugText(*rig.state().error()), QStringLiteral("load: server status 502: gateway"));
        // The next refresh clears it as it starts.
        rig.forgetHistory();
        runTask(rig.n().loadProjects());
        // The first snapshot of the next refresh already has no error, so it is cleared when the
        // refresh starts, not when it succeeds.
        QCOMPARE(rig.published.first().error(), std::nullopt);
        QCOMPARE(rig.state().error(), std::nullopt);
    }
}

// A server that sends its answer a byte now and then never falls silent long
// enough for the transfer time-out: the deadline ends the refresh, and the
// user is told why instead of looking at an empty list.
void TestAppNotifierBoards::projectsFromATricklingServer()
{
    // A one-second deadline keeps the test short. The guard puts back two minutes when the
    // function returns, including the early return of a failed check.
    HttpClient::setDefaultDeadline(std::chrono::seconds(1));
    const auto restore = qScopeGuard([] { HttpClient::setDefaultDeadline(std::chrono::minutes(2)); });
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.forgetHistory();
    // Only the next projects request is served in trickles; the board requests answer normally.
    rig.server.trickleNext("GET", QStringLiteral("/api/projects"), 100);

    QVERIFY_THROWS_EXCEPTION(HttpError, runTask(rig.n().loadProjects()));
    QVERIFY(!rig.state().isLoading());
    const std::optional<AppError> error = rig.state().error();
    QVERIFY(error);
    // The deadline is reported as an unreachable server, with the network kind telling it apart
    // from other causes.
    QCOMPARE(error->cause, AppError::Cause::Unreachable);
    QCOMPARE(error->network, HttpError::Kind::Deadline);
}

// ---- answers that arrive after the choice has changed ----

void TestAppNotifierBoards::staleBoardAnswer_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("delayedPath");
    QTest::addColumn<int>("failStatus"); // 0: the late answer is a normal one
    QTest::addColumn<QStringList>("secondCards");

    // A board without inbox shows its first list's cards with the board.
    QTest::newRow("board answer late") << F::boardWithInbox << F::boardWithoutInbox << boardPath(F::boardWithInbox)
                                       << 0 << QStringList{F::cardBacklog};
    QTest::newRow("board answer late, second with inbox")
        << F::boardWithoutInbox << F::boardWithInbox << boardPath(F::boardWithoutInbox) << 0
        << QStringList{F::cardInbox};
    // Here the first board's own answer arrives, and it is its inbox cards request that is held
    // back.
    QTest::newRow("cards answer late") << F::boardWithInbox << F::boardWithoutInbox << cardsPath(F::listInbox) << 0
                                       << QStringList{F::cardBacklog};
    QTest::newRow("late failure") << F::boardWithInbox << F::boardWithoutInbox << boardPath(F::boardWithInbox)
                                  << 500 << QStringList{F::cardBacklog};
}

void TestAppNotifierBoards::staleBoardAnswer()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, delayedPath);
    QFETCH(int, failStatus);
    QFETCH(QStringList, secondCards);
    NotifierRig rig;
    rig.signIn();
    runTask(rig.n().selectProject(F::projectMain));
    rig.forgetHistory();
    InjectedReply late;
    // A row with a status replaces the answer with that status and body "{}"; a row with 0 holds
    // back a normal answer.
    late.kind = failStatus ? InjectedReply::Kind::Respond : InjectedReply::Kind::Delay;
    late.status = failStatus;
    late.body = "{}";
    late.delayMs = 1500;
    rig.server.inject("GET", delayedPath, late);

    // Running starts the selection without waiting, so the second selection can begin while the
    // first one is still in flight.
    Running firstChoice(rig.n().selectBoard(first));
    // Waiting until the delayed request has reached the server makes the second choice overlap the
    // first one's open request.
    QVERIFY(waitForRequest(rig, delayedPath));
    runTask(rig.n().selectBoard(second));
    QTRY_VERIFY_WITH_TIMEOUT(firstChoice.done(), 10000);
    // The first selection ends without throwing even when its late answer is a 500, because it was
    // already superseded.
    QVERIFY(!firstChoice.failure());

    const AppState &state = rig.state();
    QCOMPARE(state.selectedBoardId(), second);
    QCOMPARE(idsOf(state.boardLists()), serverListIds(rig, second));
    QCOMPARE(idsOf(state.listCards()), secondCards);
    // An inbox exists only when the second board has one, and never one from the first board.
    QCOMPARE(state.inboxList().has_value(), second == F::boardWithInbox);
    // The first board's late answer asked for nothing more.
    const QStringList sent = rig.requestLines();
    QCOMPARE(sent.count(line("GET", boardPath(first))), 1);
    // With the board answer late, the only card request in each row is the second board's, so the
    // late answer started no card fetch for the first board.
    if (delayedPath == boardPath(first))
        QCOMPARE(sent.filter(QStringLiteral("/cards")).size(), secondCards.size());
}

void TestAppNotifierBoards::staleListAnswer()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // Only the F::listTodo cards answer is held back, by 1500 ms, long enough for the F::listDone
    // choice to finish first.
    rig.server.delayNext("GET", cardsPath(F::listTodo), 1500);

    Running firstChoice(rig.n().selectList(F::listTodo));
    QVERIFY(waitForRequest(rig, cardsPath(F::listTodo)));
    runTask(rig.n().selectList(F::listDone));
    // When the late F::listTodo answer arrives, it must not replace the choice or the cards of
    // F::listDone.
    QTRY_VERIFY_WITH_TIMEOUT(firstChoice.done(), 10000);

    QCOMPARE(rig.state().selectedListId(), F::listDone);
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F::cardDone});
}

// A list picked while the board reloads wins over the reload's own choice.
void TestAppNotifierBoards::listChosenWhileTheBoardLoads()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // The reload's inbox cards answer is held back, so the board answer has arrived and the reload
    // is waiting on cards when the list is chosen.
    rig.server.delayNext("GET", cardsPath(F::listInbox), 1500);

    Running reload(rig.n().loadBoardData());
    QVERIFY(waitForRequest(rig, cardsPath(F::listInbox)));
    runTask(rig.n().selectList(F::listDone));
    QTRY_VERIFY_WITH_TIMEOUT(reload.done(), 10000);

    const AppState &state = rig.state();
    QCOMPARE(state.selectedListId(), F::listDone);
    QCOMPARE(idsOf(state.listCards()), QStringList{F::cardDone});
    // The reload's board data still lands: all six lists are there, while the chosen list and
    // cards stay those of F::listDone.
    QCOMPARE(state.boardLists().size(), 6);
}

// Builds a main() on QCoreApplication, with no GUI, to run every slot. The .moc include that
// follows is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestAppNotifierBoards)
#include "tst_app_notifier_boards.moc"
