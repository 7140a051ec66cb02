// A session that the server ends, and signing out on the server: the
// notifier against the test server over real HTTP and the real settings
// store with its credential store.

#include "notifier/notifier_rig.h"
#include "support/run_task.h"

#include <QTcpServer>
#include <QTest>

using namespace NotifierTest;
using TestSupport::runTask;
using namespace Qt::StringLiterals;

namespace {

// Runs one operation of the notifier by name, dropping its failure.
QCoro::Task<> runOperation(AppNotifier &notifier, QString operation)
{
    // Named, not braced: GCC 12 destroys a braced temporary in a co_await twice.
    const QStringList none;
    try {
        if (operation == u"loadProjects")
            co_await notifier.loadProjects();
        else if (operation == u"loadBoardData")
            co_await notifier.loadBoardData();
        else if (operation == u"selectList")
            co_await notifier.selectList(F::listTodo);
        else if (operation == u"createCard")
            co_await notifier.createCard(u"Lost?"_s, std::nullopt, none, none);
        else if (operation == u"updateCard")
            co_await notifier.updateCard(F::cardPlain, u"Renamed"_s);
        else if (operation == u"deleteCard")
            co_await notifier.deleteCard(F::cardPlain);
        else
            qFatal("unknown operation");
    } catch (...) {
    }
}

const QuickAddDraft draft{
    .boardId = F::boardWithInbox,
    .title = u"Half a thought"_s,
    .description = u"with more to say"_s,
    .labelIds = {F::labelBug},
    .memberIds = {F::userGravatar},
};

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

class TestAppNotifierSession : public QObject
{
    Q_OBJECT

private slots:
    void init() { forgetStoredSettings(); }

    void refusedTokenEndsTheSession_data();
    void refusedTokenEndsTheSession();
    void signingInAgainReturnsToTheBoard();
    void signingInToAnotherServerForgetsTheChoices();
    void startWithARefusedToken();
    void logoutTellsTheServer();
    void draftBelongsToItsAccount_data();
    void draftBelongsToItsAccount();
    void signOutWhileTheUserLoads();
    void logoutDoesNotWaitForTheServer_data();
    void logoutDoesNotWaitForTheServer();
};

void TestAppNotifierSession::refusedTokenEndsTheSession_data()
{
    QTest::addColumn<QString>("operation");
    for (const char *operation :
         {"loadProjects", "loadBoardData", "selectList", "createCard", "updateCard", "deleteCard"})
        QTest::newRow(operation) << QString::fromLatin1(operation);
}

// Whatever call meets the 401: signed out here, the token gone from the
// credential store, the address, choices and the unsent draft kept.
void TestAppNotifierSession::refusedTokenEndsTheSession()
{
    QFETCH(QString, operation);
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.n().setQuickAddDraft(draft);
    QVERIFY(!rig.n().sessionEnded());
    rig.server.revokeTokens();

    runTask(runOperation(rig.n(), operation));

    const AppState &state = rig.state();
    QVERIFY(!state.isLoggedIn());
    QVERIFY(!state.isLoading());
    QVERIFY(rig.n().sessionEnded());
    QCOMPARE(state.serverUrl(), rig.url());
    QCOMPARE(state.selectedProjectId(), F::projectMain);
    QCOMPARE(state.selectedBoardId(), F::boardWithInbox);
    QCOMPARE(state.projects().size(), 0);
    QCOMPARE(state.currentUser(), std::nullopt);
    QCOMPARE(rig.n().quickAddDraft().title, draft.title);
    QCOMPARE(rig.n().quickAddDraft().labelIds, draft.labelIds);
    // Forgotten where it was stored; the address and choices stay.
    QTRY_COMPARE(rig.stored().accessToken(), std::nullopt);
    QCOMPARE(rig.stored().serverUrl(), rig.url());
    QCOMPARE(rig.stored().selectedBoardId(), F::boardWithInbox);
    // Nothing is sent with the dead token any more.
    rig.server.clearRequests();
    runTask(runOperation(rig.n(), u"loadProjects"_s));
    for (const auto &request : rig.server.requests())
        QVERIFY(request.header("authorization").isEmpty());
}

void TestAppNotifierSession::signingInAgainReturnsToTheBoard()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.n().setQuickAddDraft(draft);
    rig.server.revokeTokens();
    runTask(rig.n().loadBoardData());
    QVERIFY(rig.n().sessionEnded());

    runTask(rig.n().login(rig.url(), F::username, F::password));

    QVERIFY(rig.state().isLoggedIn());
    QVERIFY(!rig.n().sessionEnded());
    QCOMPARE(rig.state().selectedBoardId(), F::boardWithInbox);
    QCOMPARE(rig.state().boardLists().size(), 6);
    QCOMPARE(rig.n().quickAddDraft().title, draft.title);
    QVERIFY(rig.stored().accessToken());
    // The restart finds the new sign-in.
    rig.restart();
    runTask(rig.n().loadSettings());
    QVERIFY(rig.state().isLoggedIn());
    QCOMPARE(rig.state().selectedBoardId(), F::boardWithInbox);
}

void TestAppNotifierSession::signingInToAnotherServerForgetsTheChoices()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.server.revokeTokens();
    runTask(rig.n().loadBoardData());
    QVERIFY(rig.n().sessionEnded());

    TestSupport::TestServer other;
    QVERIFY(other.start());
    runTask(rig.n().login(other.url().toString(), F::username, F::password));

    QVERIFY(rig.state().isLoggedIn());
    QCOMPARE(rig.state().serverUrl(), other.url().toString());
    QCOMPARE(rig.state().selectedBoardId(), std::nullopt);
    QCOMPARE(rig.stored().selectedBoardId(), QString());
    QCOMPARE(other.requests("GET", u"/api/boards/*"_s).size(), 0);
}

// A stored sign-in that the server no longer accepts ends at the first call.
void TestAppNotifierSession::startWithARefusedToken()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.server.revokeTokens();
    rig.restart();

    runTask(rig.n().loadSettings());

    QVERIFY(!rig.state().isLoggedIn());
    QVERIFY(rig.n().sessionEnded());
    QCOMPARE(rig.state().serverUrl(), rig.url());
    QCOMPARE(rig.state().error(), std::nullopt);
    QCOMPARE(rig.requestLines(), QStringList{line("GET", u"/api/users/me"_s)});
    QTRY_COMPARE(rig.stored().accessToken(), std::nullopt);
}

void TestAppNotifierSession::logoutTellsTheServer()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.n().setQuickAddDraft(draft);
    const QByteArray bearer = "Bearer " + rig.stored().accessToken()->toUtf8();

    runTask(rig.n().logout());

    QVERIFY(!rig.state().isLoggedIn());
    QVERIFY(!rig.n().sessionEnded());
    // Signed out on purpose: nothing typed is carried to the next sign-in.
    QVERIFY(rig.n().quickAddDraft().isEmpty());
    QTRY_COMPARE(rig.server.requests("DELETE", u"/api/access-tokens/me"_s).size(), 1);
    QCOMPARE(rig.server.requests("DELETE", u"/api/access-tokens/me"_s).constFirst().header("authorization"), bearer);
    // The server ended that token.
    rig.server.clearRequests();
    rig.api->configure(rig.url(), QString::fromUtf8(bearer.mid(7)));
    QVERIFY_THROWS_EXCEPTION(std::exception, runTask(rig.api->getProjects()));
}

// Signed out while the start still asks who is signed in: the late answer
// belongs to no one, and brings back neither the user nor the draft.
void TestAppNotifierSession::signOutWhileTheUserLoads()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.n().setQuickAddDraft(draft);
    rig.restart();
    rig.server.delayNext("GET", u"/api/users/me"_s, 400);
    NotifierTest::Running start(rig.n().loadSettings());
    QTRY_COMPARE(rig.server.requests("GET", u"/api/users/me"_s).size(), 1);
    runTask(rig.n().logout());
    QVERIFY(rig.n().quickAddDraft().isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(start.done(), 10000);
    QTest::qWait(100);
    QVERIFY(!rig.state().isLoggedIn());
    QCOMPARE(rig.state().currentUser(), std::nullopt);
    QVERIFY(rig.n().quickAddDraft().isEmpty());
    QCOMPARE(rig.server.requests("GET", u"/api/projects"_s).size(), 0);
}

void TestAppNotifierSession::draftBelongsToItsAccount_data()
{
    QTest::addColumn<QString>("nextUser");
    QTest::newRow("same user: back after the restart") << F::userMe;
    QTest::newRow("another user's sign-in: not shown") << F::userGravatar;
}

// Kept on disk for the account that typed it: the next start shows it to
// that account only, and a sign-out leaves it there for the next sign-in.
void TestAppNotifierSession::draftBelongsToItsAccount()
{
    QFETCH(QString, nextUser);
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    rig.n().setQuickAddDraft(draft);
    rig.restart();
    runTask(rig.storage->updateSettings({.accessToken = rig.server.issueToken(nextUser)}));

    runTask(rig.n().loadSettings());
    QCOMPARE(rig.state().currentUser()->id, nextUser);
    const bool same = nextUser == F::userMe;
    QCOMPARE(rig.n().quickAddDraft(), same ? draft : QuickAddDraft());

    runTask(rig.n().logout());
    QVERIFY(rig.n().quickAddDraft().isEmpty());
    runTask(rig.n().login(rig.url(), F::username, F::password));
    QCOMPARE(rig.n().quickAddDraft(), draft);
}

void TestAppNotifierSession::logoutDoesNotWaitForTheServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("not answering") << u"stall"_s;
    QTest::newRow("gone") << u"closed"_s;
}

void TestAppNotifierSession::logoutDoesNotWaitForTheServer()
{
    QFETCH(QString, server);
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    if (server == u"stall")
        rig.server.stallNext("DELETE", u"/api/access-tokens/me"_s, -1);
    else
        rig.api->configure(u"http://127.0.0.1:%1"_s.arg(closedPort()), rig.stored().accessToken());

    NotifierTest::Running logout(rig.n().logout());
    QTRY_VERIFY(logout.done());
    QVERIFY(!logout.failure());
    QVERIFY(!rig.state().isLoggedIn());
    QCOMPARE(rig.stored().accessToken(), std::nullopt);
    QCOMPARE(rig.stored().serverUrl(), rig.url());
    if (server == u"stall")
        QCOMPARE(rig.server.requests("DELETE", u"/api/access-tokens/me"_s).size(), 1);
}

QTEST_GUILESS_MAIN(TestAppNotifierSession)
#include "tst_app_notifier_session.moc"
