// The notifier's card operations (create, change, delete) and the whole road
// of a user from signing in to deleting a card, as the server sees it.

#include "notifier/notifier_rig.h"
#include "core/services/http_error.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QJsonObject>
#include <QTest>

using namespace NotifierTest;
using TestSupport::runTask;

// Formats an optional text for QTest failure messages: present text is wrapped in double quotes
// and an empty optional prints as (absent). Like QTest::toString, it returns a new[]-allocated C
// string that the test framework frees.
char *toString(const std::optional<QString> &text)
{
    return text ? QTest::toString(u'"' + *text + u'"') : qstrdup("(absent)");
}

namespace {

// A list id passed to selectList in createCardWithoutList, on a board that is expected to have no
// list of this id.
const QString inbox = QStringLiteral("inbox");

// These path builders produce the exact strings that line() compares against the server's recorded
// requests, so a different prefix would break every request-list comparison.
QString boardPath(const QString &boardId)
{
    return QStringLiteral("/api/boards/") + boardId;
}

QString cardsPath(const QString &listId)
{
    return QStringLiteral("/api/lists/") + listId + QStringLiteral("/cards");
}

// rest is appended as given, so cardPath(id, "/card-labels") yields "/api/cards/<id>/card-labels";
// with the default empty rest it is the card's own path, used for PATCH and DELETE.
QString cardPath(const QString &cardId, const QString &rest = QString())
{
    return QStringLiteral("/api/cards/") + cardId + rest;
}

// The id of the card the server created last.
QString newestCardId(const NotifierRig &rig)
{
    // Only meaningful after a create has reached the server, because last() on an empty card list
    // is undefined.
    return rig.server.data.cards.last().id;
}

QJsonObject bodyOf(const NotifierRig &rig, int index)
{
    // index counts recorded requests in arrival order from the last history reset. For example, in
    // createCardWithLabelsAndMember, 0 is the create POST and 1 is the first label POST.
    return rig.server.requests().at(index).json().toObject();
}

} // namespace

class TestAppNotifierCards : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once; init and cleanup wipe stored settings around every test function, so
    // a sign-in or choice saved by one test cannot leak into the next.
    void initTestCase() { TestSupport::isolateUserFolders(); }
    void init() { forgetStoredSettings(); }
    void cleanup() { forgetStoredSettings(); }

    void createCardWithLabelsAndMember();
    void createCardWithoutDescription();
    void cardType_data();
    void cardType();
    void createCardWithoutList_data();
    void createCardWithoutList();
    void firstLabelFailsToAttach();
    void createCardRefused();

    void updateCard_data();
    void updateCard();
    void deleteCard();
    void cardOperationFails_data();
    void cardOperationFails();

    void wholeRoad();
};

void TestAppNotifierCards::createCardWithLabelsAndMember()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);

    // Labels are passed in the order feature, bug. The request list below shows they are attached
    // one POST each, in that same order, before the single membership POST.
    runTask(rig.n().createCard(QStringLiteral("Buy milk"), QStringLiteral("Two litres"),
                               {F::labelFeature, F::labelBug}, {F::userGravatar}));

    const QString card = newestCardId(rig);
    // The expected order is create, attachments, then a reload of the board and of the selected
    // list's cards. The reload must come last, or the state would not show the labels and member.
    QCOMPARE(rig.requestLines(),
             QStringList({line("POST", cardsPath(F::listInbox)), line("POST", cardPath(card, "/card-labels")),
                          line("POST", cardPath(card, "/card-labels")), line("POST", cardPath(card, "/card-memberships")),
                          line("GET", boardPath(F::boardWithInbox)), line("GET", cardsPath(F::listInbox))}));
    const QJsonObject created = bodyOf(rig, 0);
    // QJsonObject::keys() returns keys sorted alphabetically, so this checks the exact set of
    // fields sent, independent of insertion order.
    QCOMPARE(created.keys(), QStringList({"description", "name", "position", "type"}));
    QCOMPARE(created[u"type"].toString(), QStringLiteral("story")); // the board's default
    QCOMPARE(created[u"name"].toString(), QStringLiteral("Buy milk"));
    QCOMPARE(created[u"description"].toString(), QStringLiteral("Two litres"));
    QCOMPARE(created[u"position"].toInt(), 65536);
    QCOMPARE(bodyOf(rig, 1)[u"labelId"].toString(), F::labelFeature);
    QCOMPARE(bodyOf(rig, 2)[u"labelId"].toString(), F::labelBug);
    QCOMPARE(bodyOf(rig, 3)[u"userId"].toString(), F::userGravatar);

    // The reloaded list shows the new card first, with its labels and member.
    const AppState &state = rig.state();
    QCOMPARE(state.listCards().first().id, card);
    QCOMPARE(state.listCards().size(), 2);
    // The state returns the labels as bug, feature. This differs from the feature, bug order in
    // which they were attached, so the comparison fixes the state's order, not the send order.
    QCOMPARE(idsOf(state.getCardLabels(card)), QStringList({F::labelBug, F::labelFeature}));
    QCOMPARE(idsOf(state.getCardUsers(card)), QStringList{F::userGravatar});
    QVERIFY(!state.isLoading());
    QCOMPARE(state.error(), std::nullopt);
    // Busy until the card and its labels are done; not during the reload.
    QVERIFY(rig.published.first().isLoading());
    QVERIFY(!rig.published.at(1).isLoading());
    QCOMPARE(rig.published.size(), 3);
}

void TestAppNotifierCards::createCardWithoutDescription()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    runTask(rig.n().selectList(F::listTodo));
    rig.forgetHistory();

    runTask(rig.n().createCard(QStringLiteral("Plain"), std::nullopt, {}, {}));

    QCOMPARE(rig.requestLines(), QStringList({line("POST", cardsPath(F::listTodo)),
                                              line("GET", boardPath(F::boardWithInbox)),
                                              line("GET", cardsPath(F::listTodo))}));
    // With std::nullopt as the description, the key is left out of the body entirely rather than
    // sent as null or as an empty string.
    QCOMPARE(bodyOf(rig, 0).keys(), QStringList({"name", "position", "type"}));
    QCOMPARE(rig.state().listCards().first().name, QStringLiteral("Plain"));
    // The reload after creating must keep the user's list choice, not fall back to the board's
    // first list.
    QCOMPARE(rig.state().selectedListId(), F::listTodo);
}

void TestAppNotifierCards::cardType_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("type");

    // Each row pairs a board with the card type expected in the create body, covering a board
    // default, boards without a default, and a board the state has never loaded.
    QTest::newRow("default card type of the board") << F::boardWithInbox << "story";
    QTest::newRow("project board without default") << F::boardWithoutInbox << "project";
    QTest::newRow("library board without default") << F::boardLibrary << "story";
    QTest::newRow("collection board, default link") << F::boardCollection << "link";
    // Chosen before the projects knew of it: no board record to ask.
    QTest::newRow("board unknown to the state") << QString() << "project";
}

void TestAppNotifierCards::cardType()
{
    QFETCH(QString, board);
    QFETCH(QString, type);
    NotifierRig rig;
    // An empty board column selects the last row. The board is added to the server only after
    // signIn, so the state loaded its projects before the board existed and holds no record of it.
    if (board.isEmpty()) {
        rig.signIn();
        board = rig.server.data.addBoard(F::projectMain, QStringLiteral("Late"), QStringLiteral("project"),
                                         QStringLiteral("story"));
        rig.server.data.addList(board, QStringLiteral("Only"));
        rig.server.data.addMembership(board, F::userMe, QStringLiteral("editor"));
        // selectBoard is used directly instead of openBoard because the board is created here
        // rather than taken from the fixtures.
        runTask(rig.n().selectBoard(board));
        rig.forgetHistory();
    } else {
        rig.openBoard(board);
    }

    runTask(rig.n().createCard(QStringLiteral("Typed"), std::nullopt, {}, {}));

    // After either branch, request 0 is the create POST, whose type field is the value under test.
    QCOMPARE(bodyOf(rig, 0)[u"type"].toString(), type);
    QCOMPARE(rig.state().error(), std::nullopt);
}

void TestAppNotifierCards::createCardWithoutList_data()
{
    QTest::addColumn<QString>("board");
    // Both rows leave createCard with no usable list: nothing is chosen at all, or the chosen list
    // id does not exist on the board.
    QTest::newRow("no board chosen") << QString();
    QTest::newRow("inbox chosen on a board without one") << F::boardWithoutInbox;
}

void TestAppNotifierCards::createCardWithoutList()
{
    QFETCH(QString, board);
    NotifierRig rig;
    if (board.isEmpty()) {
        rig.signIn();
    } else {
        rig.openBoard(board);
        runTask(rig.n().selectList(inbox));
        rig.forgetHistory();
    }

    // QFAIL returns from the test function rather than throwing, so reaching it means createCard
    // completed without an exception.
    try {
        runTask(rig.n().createCard(QStringLiteral("Lost"), std::nullopt, {F::labelBug}, {}));
        QFAIL("createCard did not fail");
    } catch (const std::exception &failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("No list selected"));
    }

    // The failure is both thrown and recorded in the state with the NoListSelected cause.
    QVERIFY(rig.state().error());
    QCOMPARE(rig.state().error()->cause, AppError::Cause::NoListSelected);
    // A single non-loading publication and an empty request list show that the check happens
    // before any request or busy state, even though a label was supplied.
    QCOMPARE(rig.published.size(), 1);
    QVERIFY(!rig.published.first().isLoading());
    QCOMPARE(rig.requestLines(), QStringList());
}

void TestAppNotifierCards::firstLabelFailsToAttach()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // Only the first label POST fails, matched on any card id through the wildcard. The expected
    // outcome confirms this: bug is missing and urgent is attached.
    rig.server.failNext("POST", QStringLiteral("/api/cards/*/card-labels"), 500, "{}");

    runTask(rig.n().createCard(QStringLiteral("Half labelled"), std::nullopt, {F::labelBug, F::labelUrgent},
                               {F::userMe, F::userPlain}));

    const QString card = newestCardId(rig);
    // The second label and both memberships are still sent after the failed label.
    QCOMPARE(rig.requestLines().count(line("POST", cardPath(card, "/card-labels"))), 2);
    QCOMPARE(rig.requestLines().count(line("POST", cardPath(card, "/card-memberships"))), 2);
    // A failed attachment leaves the card without that label, but it raises no state error and
    // does not leave the state loading.
    QCOMPARE(idsOf(rig.state().getCardLabels(card)), QStringList{F::labelUrgent});
    QCOMPARE(idsOf(rig.state().getCardUsers(card)), QStringList({F::userMe, F::userPlain}));
    QCOMPARE(rig.state().error(), std::nullopt);
    QVERIFY(!rig.state().isLoading());
}

void TestAppNotifierCards::createCardRefused()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    // The create POST itself is refused with 422, so there is no card to attach labels or members
    // to.
    rig.server.failNext("POST", cardsPath(F::listInbox), 422, R"({"code":"E_UNPROCESSABLE_ENTITY"})");
    // A snapshot of the card ids before the call, used to show the list is unchanged afterwards.
    const QList<Card> before = rig.state().listCards();

    try {
        runTask(rig.n().createCard(QStringLiteral("Refused"), std::nullopt, {F::labelBug}, {F::userMe}));
        QFAIL("createCard did not fail");
    } catch (const HttpError &failure) {
        // The thrown HttpError carries the server's status code.
        QCOMPARE(failure.statusCode(), 422);
    }

    QVERIFY(rig.state().error());
    // The recorded error text joins the operation name, the status and the raw response body.
    QCOMPARE(debugText(*rig.state().error()), QStringLiteral(R"(create card: server status 422: {"code":"E_UNPROCESSABLE_ENTITY"})"));
    QVERIFY(!rig.state().isLoading());
    QCOMPARE(idsOf(rig.state().listCards()), idsOf(before));
    // Nothing attached, nothing reloaded.
    QCOMPARE(rig.requestLines(), QStringList{line("POST", cardsPath(F::listInbox))});
}

void TestAppNotifierCards::updateCard_data()
{
    QTest::addColumn<QString>("mode");
    // These sentinel strings encode three cases in a string column: no description member, a JSON
    // null, or the literal text expected.
    QTest::addColumn<QString>("sentDescription"); // "(none)": no member, "(null)": JSON null
    QTest::addColumn<QString>("result"); // "(absent)": the card has no description

    QTest::newRow("new description") << "set" << "Rewritten" << "Rewritten";
    // In keep mode, the result is the description the fixture card already holds on the server,
    // which the PATCH leaves untouched.
    QTest::newRow("description kept") << "keep" << "(none)" << "Collect the changes since 1.4 and write them up.";
    QTest::newRow("description removed") << "clear" << "(null)" << "(absent)";
}

void TestAppNotifierCards::updateCard()
{
    QFETCH(QString, mode);
    QFETCH(QString, sentDescription);
    QFETCH(QString, result);
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    runTask(rig.n().selectList(F::listTodo));
    rig.forgetHistory();

    // A default-constructed DescriptionChange is used for keep mode. The "(none)" row shows it
    // sends no description member, while clear() sends null.
    DescriptionChange change;
    if (mode == QLatin1String("set"))
        change = DescriptionChange(QStringLiteral("Rewritten"));
    else if (mode == QLatin1String("clear"))
        change = DescriptionChange::clear();
    runTask(rig.n().updateCard(F::cardWithLabels, QStringLiteral("Release notes"), change));

    QCOMPARE(rig.requestLines(), QStringList({line("PATCH", cardPath(F::cardWithLabels)),
                                              line("GET", boardPath(F::boardWithInbox)),
                                              line("GET", cardsPath(F::listTodo))}));
    const QJsonObject sent = bodyOf(rig, 0);
    QCOMPARE(sent[u"name"].toString(), QStringLiteral("Release notes"));
    if (sentDescription == QLatin1String("(none)"))
        QVERIFY(!sent.contains(u"description"));
    else if (sentDescription == QLatin1String("(null)"))
        QVERIFY(sent.contains(u"description") && sent[u"description"].isNull());
    else
        QCOMPARE(sent[u"description"].toString(), sentDescription);

    // The card is looked up by id because the reload may change its position in the list.
    const auto shown = std::find_if(rig.state().listCards().cbegin(), rig.state().listCards().cend(),
                                    [](const Card &card) { return card.id == F::cardWithLabels; });
    QVERIFY(shown != rig.state().listCards().cend());
    QCOMPARE(shown->name, QStringLiteral("Release notes"));
    // value_or maps a missing description to "(absent)" so all three rows compare through one
    // column.
    QCOMPARE(shown->description.value_or(QStringLiteral("(absent)")), result);
    QVERIFY(!rig.state().isLoading());
    QVERIFY(rig.published.first().isLoading());
}

void TestAppNotifierCards::deleteCard()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    runTask(rig.n().selectList(F::listTodo));
    rig.forgetHistory();

    runTask(rig.n().deleteCard(F::cardPlain));

    // Deleting follows the same pattern as updating: one DELETE, then a reload of the board and
    // the selected list.
    QCOMPARE(rig.requestLines(), QStringList({line("DELETE", cardPath(F::cardPlain)),
                                              line("GET", boardPath(F::boardWithInbox)),
                                              line("GET", cardsPath(F::listTodo))}));
    QVERIFY(!idsOf(rig.state().listCards()).contains(F::cardPlain));
    QCOMPARE(rig.state().listCards().size(), 2);
    QVERIFY(!rig.state().isLoading());
    QCOMPARE(rig.state().error(), std::nullopt);
}

void TestAppNotifierCards::cardOperationFails_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");

    // Status 0 stands for a dropped connection, which is reported as unreachable instead of a
    // server status.
    QTest::newRow("update refused") << "update" << QByteArray("PATCH") << 400 << "update card: server status 400";
    QTest::newRow("update of a card that is gone") << "update" << QByteArray("PATCH") << 404
                                                   << "update card: server status 404";
    QTest::newRow("update, connection dropped") << "update" << QByteArray("PATCH") << 0 << "update card: unreachable";
    QTest::newRow("delete refused") << "delete" << QByteArray("DELETE") << 403 << "delete card: server status 403";
    QTest::newRow("delete, connection dropped") << "delete" << QByteArray("DELETE") << 0 << "delete card: unreachable";
}

void TestAppNotifierCards::cardOperationFails()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(int, status);
    QFETCH(QString, expected);
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    runTask(rig.n().selectList(F::listTodo));
    // An error from before is cleared as the operation starts.
    rig.server.failNext("POST", cardsPath(F::listTodo), 500, "{}");
    QVERIFY_THROWS_EXCEPTION(HttpError, runTask(rig.n().createCard(QStringLiteral("y"), std::nullopt, {}, {})));
    // Forgetting the history here keeps the failed create out of the requests and publications
    // checked below.
    rig.forgetHistory();
    // A non-zero status makes the server answer with an error; zero drops the connection.
    if (status)
        rig.server.failNext(method, cardPath(F::cardPlain), status, R"({"code":"E"})");
    else
        rig.server.dropNext(method, cardPath(F::cardPlain), -1);

    // Both branches produce a QCoro::Task<> targeting the same card, so one runTask call covers
    // update and delete.
    QCoro::Task<> task = operation == QLatin1String("update")
        ? rig.n().updateCard(F::cardPlain, QStringLiteral("Renamed"), QStringLiteral("Text"))
        : rig.n().deleteCard(F::cardPlain);
    QVERIFY_THROWS_EXCEPTION(HttpError, runTask(std::move(task)));

    QVERIFY(rig.state().error());
    // startsWith is used because status errors also carry the response body after the prefix. The
    // full text is printed if the check fails.
    QVERIFY2(debugText(*rig.state().error()).startsWith(expected), qPrintable(debugText(*rig.state().error())));
    QVERIFY(!rig.state().isLoading());
    // The first publication of the operation is busy with no error, so the earlier error was
    // cleared before any request was sent.
    QVERIFY(rig.published.first().isLoading());
    QCOMPARE(rig.published.first().error(), std::nullopt);
    // Nothing reloaded after the failure.
    for (const QString &sent : rig.requestLines())
        QCOMPARE(sent, line(method.constData(), cardPath(F::cardPlain)));
    // The card is still shown, because a failed update or delete leaves the list as it was.
    QVERIFY(idsOf(rig.state().listCards()).contains(F::cardPlain));
}

// Sign in, start again, choose project, board and list, create a card with
// two labels and a member, change it and delete it: exactly these requests.
void TestAppNotifierCards::wholeRoad()
{
    NotifierRig rig;
    // The address is given with trailing slashes. The check on serverUrl below shows they are
    // removed before it is stored.
    runTask(rig.n().login(rig.url() + QStringLiteral("//"), F::username, F::password));
    // The rest of the test needs the token to survive restart(), which requires a credential
    // store.
    if (!rig.storage->credentialStoreAvailable())
        QSKIP("No credential store in this session: a sign-in is not kept across a restart");
    // Signed in at the address without its slashes; nothing chosen yet.
    QCOMPARE(rig.requestLines(), QStringList({line("POST", "/api/access-tokens"), line("GET", "/api/users/me"),
                                              line("GET", "/api/projects")}));
    // The token request sends the username and password as given, with no other fields.
    QCOMPARE(bodyOf(rig, 0), QJsonObject({{"emailOrUsername", F::username}, {"password", F::password}}));
    QCOMPARE(rig.state().serverUrl(), rig.url());
    // The token is read from storage before the restart, so every request of the new run can be
    // checked against it.
    const QString token = rig.stored().accessToken().value_or(QString());
    QVERIFY(!token.isEmpty());
    // The requests checked below start with the restarted run, since the sign-in requests are not
    // in that list.
    rig.restart();
    runTask(rig.n().loadSettings());
    runTask(rig.n().selectProject(F::projectMain));
    runTask(rig.n().selectBoard(F::boardWithInbox));
    runTask(rig.n().selectList(F::listTodo));
    // Request 5 below is this create. Indices 6 to 8 are its two labels and one member, and 9 and
    // 10 are the reload.
    runTask(rig.n().createCard(QStringLiteral("Road"), QStringLiteral("all the way"), {F::labelBug, F::labelUrgent},
                               {F::userPlain}));
    const QString card = newestCardId(rig);
    // An empty std::optional<QString> keeps the description: request 11 carries only the new name.
    runTask(rig.n().updateCard(card, QStringLiteral("Road, changed"), std::optional<QString>()));
    runTask(rig.n().deleteCard(card));

    QCOMPARE(rig.requestLines(), QStringList({
                                     line("GET", "/api/users/me"),
                                     line("GET", "/api/projects"),
                                     line("GET", boardPath(F::boardWithInbox)),
                                     line("GET", cardsPath(F::listInbox)),
                                     line("GET", cardsPath(F::listTodo)),
                                     line("POST", cardsPath(F::listTodo)),
                                     line("POST", cardPath(card, "/card-labels")),
                                     line("POST", cardPath(card, "/card-labels")),
                                     line("POST", cardPath(card, "/card-memberships")),
                                     line("GET", boardPath(F::boardWithInbox)),
                                     line("GET", cardsPath(F::listTodo)),
                                     line("PATCH", cardPath(card)),
                                     line("GET", boardPath(F::boardWithInbox)),
                                     line("GET", cardsPath(F::listTodo)),
                                     line("DELETE", cardPath(card)),
                                     line("GET", boardPath(F::boardWithInbox)),
                                     line("GET", cardsPath(F::listTodo)),
                                 }));
    // Every request of the restarted program carries the remembered token.
    for (const TestSupport::RecordedRequest &request : rig.server.requests())
        QCOMPARE(request.header("Authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(bodyOf(rig, 5), QJsonObject({{"type", "story"}, {"name", "Road"}, {"position", 65536},
                                          {"description", "all the way"}}));
    QCOMPARE(bodyOf(rig, 6), QJsonObject({{"labelId", F::labelBug}}));
    QCOMPARE(bodyOf(rig, 7), QJsonObject({{"labelId", F::labelUrgent}}));
    QCOMPARE(bodyOf(rig, 8), QJsonObject({{"userId", F::userPlain}}));
    QCOMPARE(bodyOf(rig, 11), QJsonObject({{"name", "Road, changed"}}));
    QCOMPARE(rig.state().listCards().size(), 3);
    QCOMPARE(rig.state().error(), std::nullopt);
    QVERIFY(!rig.state().isLoading());
    // The server address and the board and list choices are written to stored settings, not held
    // only in memory.
    const AppSettings stored = rig.stored();
    QCOMPARE(stored.serverUrl(), rig.url());
    QCOMPARE(stored.selectedBoardId(), F::boardWithInbox);
    QCOMPARE(stored.selectedListId(), F::listTodo);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(TestAppNotifierCards)
#include "tst_app_notifier_cards.moc"
