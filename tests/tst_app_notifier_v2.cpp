// The notifier against a server of the 2.x line (the test server's Version2
// behaviour): every card of a list, cards right after choosing a board,
// only boards and members that work, and labels or members the server
// refuses reported instead of dropped.

#include "notifier/notifier_rig.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QSet>
#include <QTest>

// Registers CardChoiceChanges with the meta-type system so QTest::addColumn and QFETCH can carry
// it through the data table of cardChoiceChangesReportRefusals.
Q_DECLARE_METATYPE(CardChoiceChanges)

using namespace NotifierTest;
using TestSupport::runTask;
using TestSupport::TestServer;
using F2 = TestServer::Fixture2;

namespace {

// Builds the path that requestLines() records for a board fetch, for example boardPath("b1") gives
// "/api/boards/b1"; tests wrap it in line("GET", ...) to compare request logs.
QString boardPath(const QString &boardId)
{
    return QStringLiteral("/api/boards/") + boardId;
}

// Path of a list's card endpoint, for example cardsPath("l1") gives "/api/lists/l1/cards"; its
// presence in a request log shows the notifier asked for one list's cards instead of reading them
// from the board reply.
QString cardsPath(const QString &listId)
{
    return QStringLiteral("/api/lists/") + listId + QStringLiteral("/cards");
}

// The rig's server turned into a 2.x server with its own fixture. The
// fixture's user signs in with the same credentials as in the other one.
void useVersion2(NotifierRig &rig)
{
    rig.server.setBehaviour(TestServer::Behaviour::Version2);
    // Seeds the second fixture, so every F2 id the tests pass to the rig exists on the server.
    rig.server.seedFixture2();
    // Every caller runs this before signIn or openBoard, so the notifier sees a 2.x server from
    // its first request onward.
    rig.server.setServerVersion(QStringLiteral("2.1.1"));
}

// Order matters: the board ids passed here come from the second fixture, so the server has to be
// switched and seeded before openBoard looks the board up.
void openBoard2(NotifierRig &rig, const QString &boardId)
{
    useVersion2(rig);
    rig.openBoard(boardId);
}

// Keeps the order in which the state holds the cards; callers that do not rely on that order
// compare the result as a set.
QStringList namesOf(const QList<Card> &cards)
{
    QStringList names;
    for (const Card &card : cards)
        names.append(card.name);
    return names;
}

// "Card 60", "Card 59", ... "Card <from - count + 1>"
QStringList countingDown(int from, int count)
{
    // Runs count times, from "from" downward; countingDown(60, 60) gives "Card 60" through "Card
    // 1", and countingDown(5, 2) gives "Card 5", "Card 4".
    QStringList names;
    for (int i = from; i > from - count; --i)
        names.append(QStringLiteral("Card %1").arg(i));
    return names;
}

} // namespace

// Each test builds its own NotifierRig. Rows whose version2 column is false keep the rig's server
// as it is, so the same assertion is checked against both kinds of server.
class TestAppNotifierV2 : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; init and cleanup then forget stored settings, so no test
    // starts with a board or list stored by another.
    void initTestCase() { TestSupport::isolateUserFolders(); }
    void init() { forgetStoredSettings(); }
    void cleanup() { forgetStoredSettings(); }

    void everyCardOfTheListFromTheBoardReply();
    void listChosenAndRefreshedFromTheBoardReply();
    void archiveCardsComeFromTheListEndpoint();

    void cardsRightAfterChoosingABoard_data();
    void cardsRightAfterChoosingABoard();
    void cardsAtStartWithAStoredBoard_data();
    void cardsAtStartWithAStoredBoard();

    void onlyBoardsWhereCardsCanBeAdded_data();
    void onlyBoardsWhereCardsCanBeAdded();
    void memberPickerOffersMembersOnly_data();
    void memberPickerOffersMembersOnly();

    void createCardReportsRefusedChoices_data();
    void createCardReportsRefusedChoices();
    void cardChoiceChangesReportRefusals_data();
    void cardChoiceChangesReportRefusals();
};

// 60 cards where the list endpoint would give 50: all of them, from the one
// board request, with their labels and members.
void TestAppNotifierV2::everyCardOfTheListFromTheBoardReply()
{
    NotifierRig rig;
    useVersion2(rig);
    // The assertions below expect exactly these 60 names, so listDoing holds no other cards in the
    // second fixture.
    rig.server.data.addCards(F2::listDoing, 60);
    // addCards appends, so the last card is one of the sixty; it gets a label and a member to show
    // those also arrive with the board reply.
    const QString labelled = rig.server.data.cards.last().id;
    rig.server.data.attachLabel(labelled, F2::labelFeature);
    rig.server.data.assignUser(labelled, F2::userMember);
    rig.openBoard(F2::boardMain);
    // Selecting another list makes no request: the one board GET is the whole log, and it already
    // carried all sixty cards.
    runTask(rig.n().selectList(F2::listDoing));
    QCOMPARE(rig.requestLines(), QStringList{line("GET", boardPath(F2::boardMain))});

    const AppState &state = rig.state();
    QCOMPARE(state.listCards().size(), 60);
    const QStringList names = namesOf(state.listCards());
    const QStringList expected = countingDown(60, 60);
    // Compared as sets, so only which cards arrive is checked, not their order.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
    QCOMPARE(idsOf(state.getCardLabels(labelled)), QStringList{F2::labelFeature});
    QCOMPARE(idsOf(state.getCardUsers(labelled)), QStringList{F2::userMember});
    QCOMPARE(state.error(), std::nullopt);
}

void TestAppNotifierV2::listChosenAndRefreshedFromTheBoardReply()
{
    NotifierRig rig;
    openBoard2(rig, F2::boardMain);
    // Opening the board chooses listTodo by itself, and its two fixture cards are shown in this
    // order.
    QCOMPARE(rig.state().selectedListId(), F2::listTodo);
    QCOMPARE(idsOf(rig.state().listCards()), QStringList({F2::cardByOutsider, F2::cardWithLabels}));

    // Cards added elsewhere show with the next refresh, every one of them.
    rig.server.data.addCards(F2::listTodo, 55);
    // The refresh fetches the board again; 2 fixture cards plus the 55 added give the 57 expected,
    // with labels and members kept for the older card.
    runTask(rig.n().loadBoardData());
    QCOMPARE(rig.state().listCards().size(), 57);
    QCOMPARE(idsOf(rig.state().getCardLabels(F2::cardWithLabels)), QStringList{F2::labelBug});
    QCOMPARE(idsOf(rig.state().getCardUsers(F2::cardWithLabels)), QStringList({F2::userMe, F2::userMember}));

    // Switching to listDone reuses the last board reply, so the log holds just the two board GETs
    // and not a single list-card request.
    runTask(rig.n().selectList(F2::listDone));
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F2::cardDone});
    QCOMPARE(rig.requestLines(), QStringList({line("GET", boardPath(F2::boardMain)),
                                              line("GET", boardPath(F2::boardMain))}));
    QCOMPARE(rig.server.requests("GET", QStringLiteral("/api/lists/*/cards")).size(), 0);
}

// The board reply leaves out archive and trash: their cards come from the list.
void TestAppNotifierV2::archiveCardsComeFromTheListEndpoint()
{
    NotifierRig rig;
    openBoard2(rig, F2::boardMain);
    // The archive list costs one list-endpoint request and no board request.
    runTask(rig.n().selectList(F2::listArchive));
    QCOMPARE(rig.requestLines(), QStringList{line("GET", cardsPath(F2::listArchive))});
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F2::cardArchived});

    // Clears the request log, so the next assertion sees only what the refresh asks for.
    rig.forgetHistory();
    // With the archive list selected a refresh needs two requests: the board first, then the cards
    // of that list, whose result replaces the shown cards.
    runTask(rig.n().loadBoardData());
    QCOMPARE(rig.requestLines(), QStringList({line("GET", boardPath(F2::boardMain)),
                                              line("GET", cardsPath(F2::listArchive))}));
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F2::cardArchived});
}

void TestAppNotifierV2::cardsRightAfterChoosingABoard_data()
{
    QTest::addColumn<bool>("version2");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("list");
    // Only requests after the board's own GET; the test prepends that GET itself.
    QTest::addColumn<QStringList>("requests");  // after the board's own
    QTest::addColumn<int>("cards");

    // The 2.x rows expect no extra request whether the board's first list can be chosen or is
    // closed, in which case listToday is chosen.
    QTest::newRow("2.x, first list active") << true << F2::boardMain << F2::listTodo << QStringList() << 2;
    QTest::newRow("2.x, first list closed") << true << F2::boardPersonal << F2::listToday << QStringList() << 1;
    // A documented server without inbox lists on this board.
    QTest::newRow("no inbox, list endpoint") << false << F::boardWithoutInbox << F::listBacklog
                                             << QStringList{line("GET", cardsPath(F::listBacklog))} << 1;
}

void TestAppNotifierV2::cardsRightAfterChoosingABoard()
{
    QFETCH(bool, version2);
    QFETCH(QString, board);
    QFETCH(QString, list);
    QFETCH(QStringList, requests);
    QFETCH(int, cards);
    NotifierRig rig;
    if (version2) {
        useVersion2(rig);
        // Gives listToday one card, so the "first list closed" row can count 1; the card is added
        // in every 2.x row but only that row looks at listToday.
        rig.server.data.addCard(F2::listToday, QStringLiteral("Buy stamps"));
    }
    rig.signIn();
    // The board's project is read from the server data, so the board is among those the notifier
    // offers before selectBoard.
    runTask(rig.n().selectProject(rig.server.data.board(board)->projectId));
    // Clears the log so that only selectBoard's requests are compared below.
    rig.forgetHistory();

    runTask(rig.n().selectBoard(board));

    // The board GET comes first, followed by the row's extra requests, for example the backlog
    // list's card request in the "no inbox" row.
    QCOMPARE(rig.requestLines(), QStringList{line("GET", boardPath(board))} + requests);
    QCOMPARE(rig.state().selectedListId(), list);
    QCOMPARE(rig.state().selectedList()->id, list);
    QCOMPARE(rig.state().listCards().size(), cards);
    // Shown together with the board, not in a later publication.
    QCOMPARE(rig.published.last().listCards().size(), cards);
}

void TestAppNotifierV2::cardsAtStartWithAStoredBoard_data()
{
    QTest::addColumn<bool>("version2");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("2.x") << true << F2::boardMain << QStringList({F2::cardByOutsider, F2::cardWithLabels});
    QTest::newRow("no inbox") << false << F::boardWithoutInbox << QStringList{F::cardBacklog};
}

void TestAppNotifierV2::cardsAtStartWithAStoredBoard()
{
    QFETCH(bool, version2);
    QFETCH(QString, board);
    QFETCH(QStringList, cards);
    NotifierRig rig;
    if (version2)
        useVersion2(rig);
    // openBoard stores the chosen board, which is all the restarted notifier has to go on.
    rig.openBoard(board);

    // After the restart only loadSettings is called, so the board and its cards asserted below
    // come from what openBoard left stored.
    rig.restart();
    runTask(rig.n().loadSettings());

    QCOMPARE(rig.state().selectedBoardId(), board);
    QCOMPARE(idsOf(rig.state().listCards()), cards);
}

void TestAppNotifierV2::onlyBoardsWhereCardsCanBeAdded_data()
{
    QTest::addColumn<bool>("version2");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("boards");
    // Not offered: a viewer's board, and one seen as project manager only.
    QTest::newRow("2.x, managed project") << true << F2::projectMain << QStringList{F2::boardMain};
    QTest::newRow("2.x, member only") << true << F2::projectOther << QStringList{F2::boardPersonal};
    // The documented server: a board without a membership of the user stays.
    QTest::newRow("documented server") << false << F::projectMain
                                       << QStringList({F::boardWithInbox, F::boardWithoutInbox});
}

void TestAppNotifierV2::onlyBoardsWhereCardsCanBeAdded()
{
    QFETCH(bool, version2);
    QFETCH(QString, project);
    QFETCH(QStringList, boards);
    NotifierRig rig;
    if (version2) {
        useVersion2(rig);
    } else {
        // A board without a membership of the user: offered, as the documented server allows.
        rig.server.data.boardMemberships.removeIf(
            [](const TestSupport::ServerBoardMembership &m) { return m.boardId == F::boardWithoutInbox; });
    }
    rig.signIn();
    runTask(rig.n().selectProject(project));

    QCOMPARE(idsOf(rig.state().projectBoards()), boards);
    // Expected true exactly for the 2.x rows and false for the documented server.
    QCOMPARE(rig.state().boardsNeedMembership(), version2);

    // What is offered works: a card can be created on each of them.
    for (const QString &board : boards) {
        runTask(rig.n().selectBoard(board));
        // A card named "Works" with no labels and no users; any failure would show as an error in
        // the state.
        runTask(rig.n().createCard(QStringLiteral("Works"), std::nullopt, {}, {}));
        QCOMPARE(rig.state().error(), std::nullopt);
    }
}

// users lists every user the board names; assignable is the subset the picker offers, which in the
// 2.x row leaves out userCreator.
void TestAppNotifierV2::memberPickerOffersMembersOnly_data()
{
    QTest::addColumn<bool>("version2");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QStringList>("assignable");
    // The board names a card's creator who is no member; the server refuses them.
    QTest::newRow("2.x") << true << F2::boardMain
                         << QStringList({F2::userMe, F2::userMember, F2::userViewer, F2::userCreator})
                         << QStringList({F2::userMe, F2::userMember, F2::userViewer});
    QTest::newRow("documented server") << false << F::boardWithInbox
                                       << QStringList({F::userMe, F::userGravatar, F::userPlain, F::userAvatarUrlOnly})
                                       << QStringList({F::userMe, F::userGravatar, F::userPlain, F::userAvatarUrlOnly});
}

void TestAppNotifierV2::memberPickerOffersMembersOnly()
{
    QFETCH(bool, version2);
    QFETCH(QString, board);
    QFETCH(QStringList, users);
    QFETCH(QStringList, assignable);
    NotifierRig rig;
    if (version2)
        useVersion2(rig);
    rig.openBoard(board);

    QCOMPARE(idsOf(rig.state().boardUsers()), users);
    QCOMPARE(idsOf(rig.state().assignableUsers()), assignable);
    // Each one offered can be put on a card.
    const CardChoiceFailures failures =
        runTask(rig.n().createCard(QStringLiteral("Team"), std::nullopt, {}, assignable));
    QVERIFY(failures.isEmpty());
}

void TestAppNotifierV2::createCardReportsRefusedChoices_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("users");
    // The failure columns list the refused ids of the requested ones, in the order they were
    // requested.
    QTest::addColumn<QStringList>("failedLabels");
    QTest::addColumn<QStringList>("failedUsers");

    QTest::newRow("all attached") << QStringList{F2::labelBug} << QStringList{F2::userMember} << QStringList()
                                  << QStringList();
    QTest::newRow("member refused") << QStringList{F2::labelBug} << QStringList({F2::userCreator, F2::userMember})
                                    << QStringList() << QStringList{F2::userCreator};
    // The first label id is expected to be refused while labelFeature is attached.
    QTest::newRow("label refused") << QStringList({QStringLiteral("1357158568008099999"), F2::labelFeature})
                                   << QStringList() << QStringList{QStringLiteral("1357158568008099999")}
                                   << QStringList();
    QTest::newRow("both refused") << QStringList{QStringLiteral("1357158568008099999")}
                                  << QStringList{F2::userNewcomer} << QStringList{QStringLiteral("1357158568008099999")}
                                  << QStringList{F2::userNewcomer};
}

void TestAppNotifierV2::createCardReportsRefusedChoices()
{
    QFETCH(QStringList, labels);
    QFETCH(QStringList, users);
    QFETCH(QStringList, failedLabels);
    QFETCH(QStringList, failedUsers);
    NotifierRig rig;
    openBoard2(rig, F2::boardMain);

    // Refused labels or users come back as failures instead of aborting the whole creation.
    const CardChoiceFailures failures =
        runTask(rig.n().createCard(QStringLiteral("Partly"), std::nullopt, labels, users));

    QCOMPARE(failures.labelIds, failedLabels);
    QCOMPARE(failures.userIds, failedUsers);
    QCOMPARE(failures.isEmpty(), failedLabels.isEmpty() && failedUsers.isEmpty());
    // The card stays, with what could be attached, and is shown.
    const QString card = rig.server.data.cards.last().id;
    QCOMPARE(rig.server.data.cards.last().name, QStringLiteral("Partly"));
    // The new card is shown first in the list.
    QCOMPARE(rig.state().listCards().first().id, card);
    // Attached counts are requested minus refused; in the "member refused" row 2 users are
    // requested and 1 refused, so the card shows 1 user.
    QCOMPARE(int(rig.state().getCardLabels(card).size()), int(labels.size() - failedLabels.size()));
    QCOMPARE(int(rig.state().getCardUsers(card).size()), int(users.size() - failedUsers.size()));
    // Loading has ended even when some choices were refused.
    QVERIFY(!rig.state().isLoading());
}

void TestAppNotifierV2::cardChoiceChangesReportRefusals_data()
{
    QTest::addColumn<CardChoiceChanges>("changes");
    QTest::addColumn<QStringList>("failedLabels");
    QTest::addColumn<QStringList>("failedUsers");
    QTest::addColumn<QStringList>("labelsAfter");
    QTest::addColumn<QStringList>("usersAfter");

    // The braces hold labels to add, labels to remove, users to add and users to remove;
    // cardWithLabels starts with labelBug and userMe, userMember, so this row ends with
    // labelFeature and userMember, userViewer.
    QTest::newRow("all done") << CardChoiceChanges{{F2::labelFeature}, {F2::labelBug}, {F2::userViewer}, {F2::userMe}}
                              << QStringList() << QStringList() << QStringList{F2::labelFeature}
                              << QStringList({F2::userMember, F2::userViewer});
    // Already there, or already gone, is how the user wanted it.
    QTest::newRow("label already attached") << CardChoiceChanges{{F2::labelBug}, {}, {}, {}} << QStringList()
                                            << QStringList() << QStringList{F2::labelBug}
                                            << QStringList({F2::userMe, F2::userMember});
    // userViewer is added while userCreator is refused, and the card's labels stay unchanged.
    QTest::newRow("non-member refused") << CardChoiceChanges{{}, {}, {F2::userCreator, F2::userViewer}, {}}
                                        << QStringList() << QStringList{F2::userCreator} << QStringList{F2::labelBug}
                                        << QStringList({F2::userMe, F2::userMember, F2::userViewer});
    // Removing a label and a user the card does not have is expected in both failure lists, and
    // the card keeps what it had.
    QTest::newRow("removing what is not there") << CardChoiceChanges{{}, {F2::labelFeature}, {}, {F2::userViewer}}
                                                << QStringList{F2::labelFeature} << QStringList{F2::userViewer}
                                                << QStringList{F2::labelBug}
                                                << QStringList({F2::userMe, F2::userMember});
}

void TestAppNotifierV2::cardChoiceChangesReportRefusals()
{
    QFETCH(CardChoiceChanges, changes);
    QFETCH(QStringList, failedLabels);
    QFETCH(QStringList, failedUsers);
    QFETCH(QStringList, labelsAfter);
    QFETCH(QStringList, usersAfter);
    NotifierRig rig;
    openBoard2(rig, F2::boardMain);

    const CardChoiceFailures failures = runTask(rig.n().updateCardChoices(F2::cardWithLabels, changes));

    QCOMPARE(failures.labelIds, failedLabels);
    QCOMPARE(failures.userIds, failedUsers);
    // Labels and users are checked after a fresh board load, so they reflect what the server now
    // holds for the card.
    runTask(rig.n().loadBoardData());
    QCOMPARE(idsOf(rig.state().getCardLabels(F2::cardWithLabels)), labelsAfter);
    QCOMPARE(idsOf(rig.state().getCardUsers(F2::cardWithLabels)), usersAfter);
}

// Runs all slots with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestAppNotifierV2)
#include "tst_app_notifier_v2.moc"
