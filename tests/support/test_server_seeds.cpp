// The two data sets of the test server: the fixture that tests rely on, with
// fixed ids, and the demo data of korvel-dev-server.

#include "test_server_data.h"
#include "test_server_fixture.h"

#include <QDateTime>

namespace TestSupport {

namespace {

using F = TestServerFixture;

// Fixed dates keep the fixture's replies the same from run to run. Picture
// addresses point at a closed local port, so no test ever reaches the network.
const QString createdEarly = QStringLiteral("2024-03-04T08:15:30.250Z");
const QString createdLater = QStringLiteral("2024-05-20T17:45:00.000Z");
const QString dueSoon = QStringLiteral("2024-06-01T12:00:00.000Z");
const QString dueLater = QStringLiteral("2024-07-15T09:30:00.000Z");

ServerUser makeUser(const QString &id, const QString &name, const QString &username, const QString &email,
                    const QString &password)
{
    ServerUser user;
    user.id = id;
    user.name = name;
    user.username = username;
    user.email = email;
    user.password = password;
    return user;
}

ServerCard makeCard(const QString &id, const ServerList &list, const QString &type, double position,
                    const QString &name, const QString &createdAt)
{
    ServerCard card;
    card.id = id;
    card.boardId = list.boardId;
    card.listId = list.id;
    card.creatorUserId = F::userMe;
    card.type = type;
    card.position = position;
    card.name = name;
    card.createdAt = createdAt;
    return card;
}

void seedFixtureUsers(TestServerData &data)
{
    ServerUser me = makeUser(F::userMe, QStringLiteral("Alice Example"), F::username, F::email, F::password);
    me.avatar = ServerUserAvatar{QStringLiteral("http://127.0.0.1:1/avatars/alice.png"),
                                 QStringLiteral("http://127.0.0.1:1/avatars/alice-180.png")};
    ServerUser bob = makeUser(F::userGravatar, QStringLiteral("Bob Builder"), QStringLiteral("bob"),
                              QStringLiteral("bob@example.com"), QStringLiteral("bob-secret"));
    bob.gravatarUrl = QStringLiteral("http://127.0.0.1:1/gravatar/4b9bb80620f03eb3719e0a061c14283d");
    ServerUser carol = makeUser(F::userPlain, QStringLiteral("Carol"), QStringLiteral("carol"),
                                QStringLiteral("carol@example.com"), QStringLiteral("carol-secret"));
    ServerUser dave = makeUser(F::userAvatarUrlOnly, QStringLiteral("Dave Stone"), QStringLiteral("dave"),
                               QStringLiteral("dave@example.com"), QStringLiteral("dave-secret"));
    dave.avatar = ServerUserAvatar{QStringLiteral("http://127.0.0.1:1/avatars/dave.png"), std::nullopt};
    data.users = {me, bob, carol, dave};
}

void seedFixtureBoards(TestServerData &data)
{
    data.projects = {{F::projectMain, QStringLiteral("Product")}, {F::projectOther, QStringLiteral("Personal")}};
    data.boards = {
        {F::boardWithInbox, F::projectMain, QStringLiteral("Roadmap"), QStringLiteral("project"),
         QStringLiteral("story"), 65536},
        {F::boardWithoutInbox, F::projectMain, QStringLiteral("Sprint"), QStringLiteral("project"), std::nullopt,
         131072},
        {F::boardLibrary, F::projectMain, QStringLiteral("Books"), QStringLiteral("library"), std::nullopt, 196608},
        {F::boardCollection, F::projectOther, QStringLiteral("Bookmarks"), QStringLiteral("collection"),
         QStringLiteral("link"), 65536},
    };
    data.boardMemberships = {
        {QStringLiteral("1357158568008091601"), F::boardWithInbox, F::userMe, QStringLiteral("editor"), true, true,
         true},
        {QStringLiteral("1357158568008091602"), F::boardWithoutInbox, F::userMe, QStringLiteral("worker"),
         std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("1357158568008091603"), F::boardLibrary, F::userMe, QStringLiteral("guest"), false, false,
         false},
        {QStringLiteral("1357158568008091604"), F::boardCollection, F::userMe, QStringLiteral("viewer"), true, false,
         std::nullopt},
        {QStringLiteral("1357158568008091605"), F::boardWithInbox, F::userGravatar, QStringLiteral("editor"),
         std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("1357158568008091606"), F::boardWithInbox, F::userPlain, QStringLiteral("worker"), false,
         false, true},
        {QStringLiteral("1357158568008091607"), F::boardWithInbox, F::userAvatarUrlOnly, QStringLiteral("viewer"),
         std::nullopt, std::nullopt, std::nullopt},
    };
    data.lists = {
        {F::listInbox, F::boardWithInbox, std::nullopt, QStringLiteral("inbox"), 0},
        {F::listTodo, F::boardWithInbox, QStringLiteral("To do"), QStringLiteral("active"), 65536},
        {F::listWaiting, F::boardWithInbox, std::nullopt, QStringLiteral("waiting"), 131072},
        {F::listDone, F::boardWithInbox, QStringLiteral("Done"), QStringLiteral("closed"), 196608},
        {F::listArchive, F::boardWithInbox, std::nullopt, QStringLiteral("archive"), 262144},
        {F::listTrash, F::boardWithInbox, std::nullopt, QStringLiteral("trash"), 327680},
        {F::listBacklog, F::boardWithoutInbox, QStringLiteral("Backlog"), QStringLiteral("inactive"), 65536},
        {F::listActive, F::boardWithoutInbox, QStringLiteral("In progress"), QStringLiteral("active"), 131072},
        {F::listRecurring, F::boardWithoutInbox, QStringLiteral("Weekly"), QStringLiteral("recurring"), 196608},
        {F::listLibrary, F::boardLibrary, QStringLiteral("Reading list"), QStringLiteral("library"), 65536},
        {F::listLinks, F::boardCollection, QStringLiteral("Links"), QStringLiteral("active"), 65536},
    };
    data.labels = {
        {F::labelBug, F::boardWithInbox, QStringLiteral("Bug"), QStringLiteral("berry-red"), 65536},
        {F::labelFeature, F::boardWithInbox, QStringLiteral("Feature"), QStringLiteral("lagoon-blue"), 131072},
        {F::labelUnnamed, F::boardWithInbox, std::nullopt, QStringLiteral("sunny-grass"), 196608},
        {F::labelUrgent, F::boardWithInbox, QStringLiteral("Urgent"), QStringLiteral("pumpkin-orange"), 262144},
        {F::labelIdea, F::boardWithoutInbox, QStringLiteral("Idea"), QStringLiteral("midnight-blue"), 65536},
    };
}

void seedFixtureCards(TestServerData &data)
{
    const auto in = [&](const QString &listId) { return *data.list(listId); };
    ServerCard withLabels = makeCard(F::cardWithLabels, in(F::listTodo), QStringLiteral("story"), 65536,
                                     QStringLiteral("Write release notes"), createdEarly);
    withLabels.description = QStringLiteral("Collect the changes since 1.4 and write them up.");
    withLabels.dueDate = dueSoon;
    ServerCard due = makeCard(F::cardDue, in(F::listTodo), QStringLiteral("story"), 196608,
                              QStringLiteral("Pay invoice"), createdLater);
    due.dueDate = dueLater;
    ServerCard library = makeCard(F::cardLibrary, in(F::listLibrary), QStringLiteral("story"), 65536,
                                  QStringLiteral("Dune"), createdEarly);
    library.description = QStringLiteral("Frank Herbert");
    data.cards = {
        withLabels,
        makeCard(F::cardPlain, in(F::listTodo), QStringLiteral("project"), 131072, QStringLiteral("Call the printer"),
                 createdLater),
        due,
        makeCard(F::cardInbox, in(F::listInbox), QStringLiteral("story"), 65536, QStringLiteral("Idea from the train"),
                 createdLater),
        makeCard(F::cardDone, in(F::listDone), QStringLiteral("project"), 65536, QStringLiteral("Ship 1.0"),
                 createdEarly),
        makeCard(F::cardBacklog, in(F::listBacklog), QStringLiteral("project"), 65536, QStringLiteral("Refactor sync"),
                 createdEarly),
        library,
    };
    data.cardLabels = {
        {QStringLiteral("1357158568008091701"), F::cardWithLabels, F::labelBug, createdEarly},
        {QStringLiteral("1357158568008091702"), F::cardWithLabels, F::labelFeature, createdEarly},
        {QStringLiteral("1357158568008091703"), F::cardInbox, F::labelUnnamed, createdLater},
        {QStringLiteral("1357158568008091704"), F::cardBacklog, F::labelIdea, createdEarly},
    };
    data.cardMemberships = {
        {QStringLiteral("1357158568008091801"), F::cardWithLabels, F::userMe, createdEarly},
        {QStringLiteral("1357158568008091802"), F::cardWithLabels, F::userGravatar, createdEarly},
        {QStringLiteral("1357158568008091803"), F::cardDue, F::userPlain, createdLater},
    };
}

} // namespace

void TestServerData::seedFixture()
{
    clear();
    seedFixtureUsers(*this);
    seedFixtureBoards(*this);
    seedFixtureCards(*this);
}

void TestServerData::seedDemoData()
{
    clear();
    using D = TestServerDemo;
    const QString me = newId();
    users.append(makeUser(me, QStringLiteral("Demo User"), D::username, D::email, D::password));
    const QString sam = newId();
    users.append(makeUser(sam, QStringLiteral("Sam Rivers"), QStringLiteral("sam"), QStringLiteral("sam@example.com"),
                          QStringLiteral("sam-demo")));
    const QString kim = newId();
    users.append(makeUser(kim, QStringLiteral("Kim Lee"), QStringLiteral("kim"), QStringLiteral("kim@example.com"),
                          QStringLiteral("kim-demo")));

    const QString personal = addProject(QStringLiteral("Personal"));
    const QString work = addProject(QStringLiteral("Work"));

    const QString ideas = addBoard(personal, QStringLiteral("Ideas"), QStringLiteral("project"), QStringLiteral("story"));
    addMembership(ideas, me, QStringLiteral("editor"), true, true, true);
    addMembership(ideas, sam, QStringLiteral("editor"));
    const QString inbox = addList(ideas, std::nullopt, QStringLiteral("inbox"));
    const QString someday = addList(ideas, QStringLiteral("Someday"), QStringLiteral("active"));
    const QString home = addLabel(ideas, QStringLiteral("Home"), QStringLiteral("lagoon-blue"));
    addLabel(ideas, QStringLiteral("Reading"), QStringLiteral("sunny-grass"));
    addLabel(ideas, std::nullopt, QStringLiteral("pink-tulip"));
    attachLabel(addCard(inbox, QStringLiteral("Fix the garden gate")), home);
    addCard(someday, QStringLiteral("Learn to juggle"), QStringLiteral("Three balls first."));

    const QString sprint = addBoard(work, QStringLiteral("Sprint 42"), QStringLiteral("project"));
    addMembership(sprint, me, QStringLiteral("editor"));
    addMembership(sprint, sam, QStringLiteral("worker"));
    addMembership(sprint, kim, QStringLiteral("editor"));
    const QString todo = addList(sprint, QStringLiteral("To do"), QStringLiteral("active"));
    addList(sprint, QStringLiteral("Doing"), QStringLiteral("active"));
    addList(sprint, QStringLiteral("Done"), QStringLiteral("closed"));
    const QString bug = addLabel(sprint, QStringLiteral("Bug"), QStringLiteral("berry-red"));
    addLabel(sprint, QStringLiteral("Feature"), QStringLiteral("lagoon-blue"));
    const QString login = addCard(todo, QStringLiteral("Login page shows no error"), std::nullopt,
                                  QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODateWithMs));
    attachLabel(login, bug);
    assignUser(login, kim);
    addCard(todo, QStringLiteral("Write the release notes"));

    const QString reading = addBoard(personal, QStringLiteral("Reading"), QStringLiteral("library"));
    addMembership(reading, me, QStringLiteral("editor"));
    addCard(addList(reading, QStringLiteral("Books"), QStringLiteral("library")), QStringLiteral("Dune"));
}

} // namespace TestSupport
