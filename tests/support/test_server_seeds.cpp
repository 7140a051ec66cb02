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
// createdEarly sorts before createdLater both as ISO strings and as times, so tests can rely on
// that order between the cards, card labels and card memberships stamped with them.
const QString createdLater = QStringLiteral("2024-05-20T17:45:00.000Z");
// dueSoon falls before dueLater; cardWithLabels gets dueSoon and cardDue gets dueLater, so
// ordering by due date puts cardWithLabels ahead of cardDue.
const QString dueSoon = QStringLiteral("2024-06-01T12:00:00.000Z");
const QString dueLater = QStringLiteral("2024-07-15T09:30:00.000Z");

// Sets only the id, display name and sign-in fields. Callers add avatar, gravatarUrl, termsPending
// or signInRefusal on the returned copy afterwards.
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

// boardId is taken from the list, not passed in, so a card's board always matches the board of the
// list it is placed in. The creator is always F::userMe here; the second fixture overwrites it
// because F2::userMe is a different id.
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

// Seeds one user per picture case: an avatar with a cover, a gravatar address only, neither, and
// an avatar with only a url. Assigning data.users replaces the whole container.
void seedFixtureUsers(TestServerData &data)
{
    ServerUser me = makeUser(F::userMe, QStringLiteral("Alice Example"), F::username, F::email, F::password);
    // The second url is the cover picture; dave below passes std::nullopt in its place to give an
    // avatar without one.
    me.avatar = ServerUserAvatar{QStringLiteral("http://127.0.0.1:1/avatars/alice.png"),
                                 QStringLiteral("http://127.0.0.1:1/avatars/alice-180.png")};
    ServerUser bob = makeUser(F::userGravatar, QStringLiteral("Bob Builder"), QStringLiteral("bob"),
                              QStringLiteral("bob@example.com"), QStringLiteral("bob-secret"));
    // Only gravatarUrl is set and avatar is left untouched, so this user has a gravatar address
    // and nothing else.
    bob.gravatarUrl = QStringLiteral("http://127.0.0.1:1/gravatar/4b9bb80620f03eb3719e0a061c14283d");
    // userPlain gets neither avatar nor gravatarUrl.
    ServerUser carol = makeUser(F::userPlain, QStringLiteral("Carol"), QStringLiteral("carol"),
                                QStringLiteral("carol@example.com"), QStringLiteral("carol-secret"));
    ServerUser dave = makeUser(F::userAvatarUrlOnly, QStringLiteral("Dave Stone"), QStringLiteral("dave"),
                               QStringLiteral("dave@example.com"), QStringLiteral("dave-secret"));
    dave.avatar = ServerUserAvatar{QStringLiteral("http://127.0.0.1:1/avatars/dave.png"), std::nullopt};
    data.users = {me, bob, carol, dave};
}

// Assigns projects, boards, memberships, lists and labels whole. It must run before
// seedFixtureCards, which looks lists up in data.
void seedFixtureBoards(TestServerData &data)
{
    data.projects = {{F::projectMain, QStringLiteral("Product")}, {F::projectOther, QStringLiteral("Personal")}};
    // Each board row is id, project, name, type, an optional default card type and a position.
    // Positions step by 65536 and restart within each project, so boardCollection is first in
    // projectOther at 65536 while boardLibrary is third in projectMain at 196608.
    data.boards = {
        {F::boardWithInbox, F::projectMain, QStringLiteral("Roadmap"), QStringLiteral("project"),
         QStringLiteral("story"), 65536},
        {F::boardWithoutInbox, F::projectMain, QStringLiteral("Sprint"), QStringLiteral("project"), std::nullopt,
         131072},
        {F::boardLibrary, F::projectMain, QStringLiteral("Books"), QStringLiteral("library"), std::nullopt, 196608},
        {F::boardCollection, F::projectOther, QStringLiteral("Bookmarks"), QStringLiteral("collection"),
         QStringLiteral("link"), 65536},
    };
    // Each row is id, board, user, role and three optional flags. userMe has a membership on every
    // board, each with a different mix: all true, all absent, all false, and true, false and
    // absent on boardCollection. The other users appear only on boardWithInbox.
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
    // Rows are id, board, optional name, type and position. listInbox sits at 0, before the first
    // named list at 65536, so ordering by position puts the inbox first. The unnamed waiting list
    // lies between To do and Done, and archive and trash come after Done.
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
    // Rows are id, board, optional name, color and position. labelUnnamed passes std::nullopt as
    // its name and covers a label that has only a color.
    data.labels = {
        {F::labelBug, F::boardWithInbox, QStringLiteral("Bug"), QStringLiteral("berry-red"), 65536},
        {F::labelFeature, F::boardWithInbox, QStringLiteral("Feature"), QStringLiteral("lagoon-blue"), 131072},
        {F::labelUnnamed, F::boardWithInbox, std::nullopt, QStringLiteral("sunny-grass"), 196608},
        {F::labelUrgent, F::boardWithInbox, QStringLiteral("Urgent"), QStringLiteral("pumpkin-orange"), 262144},
        {F::labelIdea, F::boardWithoutInbox, QStringLiteral("Idea"), QStringLiteral("midnight-blue"), 65536},
    };
}

// The in lambda copies the list found by data.list and dereferences it, so every list id passed to
// it must already be seeded by seedFixtureBoards.
void seedFixtureCards(TestServerData &data)
{
    const auto in = [&](const QString &listId) { return *data.list(listId); };
    // withLabels, due and library are built first because they need fields that makeCard does not
    // set. The other cards go into data.cards straight from makeCard.
    ServerCard withLabels = makeCard(F::cardWithLabels, in(F::listTodo), QStringLiteral("story"), 65536,
                                     QStringLiteral("Write release notes"), createdEarly);
    // Only withLabels and library get a description; cardPlain has none, so tests get cards both
    // with and without one.
    withLabels.description = QStringLiteral("Collect the changes since 1.4 and write them up.");
    withLabels.dueDate = dueSoon;
    ServerCard due = makeCard(F::cardDue, in(F::listTodo), QStringLiteral("story"), 196608,
                              QStringLiteral("Pay invoice"), createdLater);
    due.dueDate = dueLater;
    ServerCard library = makeCard(F::cardLibrary, in(F::listLibrary), QStringLiteral("story"), 65536,
                                  QStringLiteral("Dune"), createdEarly);
    library.description = QStringLiteral("Frank Herbert");
    // Within listTodo, the positions 65536, 131072 and 196608 order the cards as withLabels,
    // cardPlain, due. cardPlain, cardDone and cardBacklog are of type project, although the
    // default card type of boardWithInbox is story.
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
    // Each link is id, card, label and creation time. Each label belongs to the same board as its
    // card: Bug, Feature and labelUnnamed are on boardWithInbox, and labelIdea is on
    // boardWithoutInbox.
    data.cardLabels = {
        {QStringLiteral("1357158568008091701"), F::cardWithLabels, F::labelBug, createdEarly},
        {QStringLiteral("1357158568008091702"), F::cardWithLabels, F::labelFeature, createdEarly},
        {QStringLiteral("1357158568008091703"), F::cardInbox, F::labelUnnamed, createdLater},
        {QStringLiteral("1357158568008091704"), F::cardBacklog, F::labelIdea, createdEarly},
    };
    // Every card member also holds a membership of boardWithInbox: userMe and userGravatar as
    // editors, userPlain as worker.
    data.cardMemberships = {
        {QStringLiteral("1357158568008091801"), F::cardWithLabels, F::userMe, createdEarly},
        {QStringLiteral("1357158568008091802"), F::cardWithLabels, F::userGravatar, createdEarly},
        {QStringLiteral("1357158568008091803"), F::cardDue, F::userPlain, createdLater},
    };
}

using F2 = TestServerFixture2;

// Builds a second-fixture membership from four values. The braces leave the remaining fields
// empty, and canComment is then derived from the role alone: true for "editor", false for "viewer"
// or any other role.
ServerBoardMembership membership2(const QString &id, const QString &boardId, const QString &userId,
                                  const QString &role)
{
    ServerBoardMembership membership{id, boardId, userId, role, {}, {}, {}, {}};
    membership.canComment = role == QLatin1String("editor");
    return membership;
}

// Seeds seven users with no avatar or gravatarUrl. Three of them carry a sign-in obstacle:
// newcomer has termsPending set, and sso and waiting each have a signInRefusal text.
void seedFixture2Users(TestServerData &data)
{
    ServerUser me = makeUser(F2::userMe, QStringLiteral("Alice Example"), F2::username, F2::email, F2::password);
    ServerUser newcomer = makeUser(F2::userNewcomer, QStringLiteral("Erin New"), F2::newcomerLogin,
                                   QStringLiteral("erin@example.com"), F2::newcomerPassword);
    newcomer.termsPending = true;
    ServerUser sso = makeUser(F2::userSso, QStringLiteral("Sam Single"), F2::ssoLogin,
                              QStringLiteral("sam@example.com"), F2::ssoPassword);
    // The two refusal texts differ, so tests can tell the two refused users apart by the text
    // alone.
    sso.signInRefusal = QStringLiteral("Use single sign-on");
    ServerUser waiting = makeUser(F2::userWaiting, QStringLiteral("Walt Wait"), F2::waitingLogin,
                                  QStringLiteral("walt@example.com"), F2::waitingPassword);
    waiting.signInRefusal = QStringLiteral("Admin login required to initialize instance");
    data.users = {
        me,
        makeUser(F2::userMember, QStringLiteral("Bob Builder"), QStringLiteral("bob"), QStringLiteral("bob@example.com"),
                 QStringLiteral("bob-secret")),
        makeUser(F2::userViewer, QStringLiteral("Carol"), QStringLiteral("carol"), QStringLiteral("carol@example.com"),
                 QStringLiteral("carol-secret")),
        makeUser(F2::userCreator, QStringLiteral("Dave Stone"), QStringLiteral("dave"),
                 QStringLiteral("dave@example.com"), QStringLiteral("dave-secret")),
        newcomer,
        sso,
        waiting,
    };
}

// Sets up five boards in three projects. projectManagers names userMe as manager of projectMain
// only. That entry is userMe's only tie to boardManaged, and projectHidden has neither a manager
// entry nor a membership for userMe.
void seedFixture2Boards(TestServerData &data)
{
    data.projects = {{F2::projectMain, QStringLiteral("Product")},
                     {F2::projectOther, QStringLiteral("Personal")},
                     {F2::projectHidden, QStringLiteral("Finance")}};
    data.projectManagers = {{QStringLiteral("1357158568008092901"), F2::projectMain, F2::userMe}};
    // No board of this fixture sets a default card type; each passes std::nullopt.
    data.boards = {
        {F2::boardMain, F2::projectMain, QStringLiteral("Roadmap"), QStringLiteral("project"), std::nullopt, 65536},
        {F2::boardReadOnly, F2::projectMain, QStringLiteral("Reports"), QStringLiteral("project"), std::nullopt, 131072},
        {F2::boardManaged, F2::projectMain, QStringLiteral("Planning"), QStringLiteral("project"), std::nullopt, 196608},
        {F2::boardPersonal, F2::projectOther, QStringLiteral("Errands"), QStringLiteral("project"), std::nullopt, 65536},
        {F2::boardHidden, F2::projectHidden, QStringLiteral("Budget"), QStringLiteral("project"), std::nullopt, 65536},
    };
    // Every row goes through membership2, so canComment is true on the five editor rows and false
    // on the two viewer rows.
    data.boardMemberships = {
        membership2(QStringLiteral("1357158568008092601"), F2::boardMain, F2::userMe, QStringLiteral("editor")),
        membership2(QStringLiteral("1357158568008092602"), F2::boardMain, F2::userMember, QStringLiteral("editor")),
        membership2(QStringLiteral("1357158568008092603"), F2::boardMain, F2::userViewer, QStringLiteral("viewer")),
        membership2(QStringLiteral("1357158568008092604"), F2::boardReadOnly, F2::userMe, QStringLiteral("viewer")),
        membership2(QStringLiteral("1357158568008092605"), F2::boardManaged, F2::userMember, QStringLiteral("editor")),
        membership2(QStringLiteral("1357158568008092606"), F2::boardPersonal, F2::userMe, QStringLiteral("editor")),
        membership2(QStringLiteral("1357158568008092607"), F2::boardHidden, F2::userMember, QStringLiteral("editor")),
    };
    // The archive and trash lists of boardMain have no name and position 0. listToday is closed
    // yet placed before the active listLater (65536 against 131072), so ordering by position and
    // grouping by type give different results.
    data.lists = {
        {F2::listTodo, F2::boardMain, QStringLiteral("To do"), QStringLiteral("active"), 65536},
        {F2::listDoing, F2::boardMain, QStringLiteral("Doing"), QStringLiteral("active"), 131072},
        {F2::listDone, F2::boardMain, QStringLiteral("Done"), QStringLiteral("closed"), 196608},
        {F2::listArchive, F2::boardMain, std::nullopt, QStringLiteral("archive"), 0},
        {F2::listTrash, F2::boardMain, std::nullopt, QStringLiteral("trash"), 0},
        {F2::listReports, F2::boardReadOnly, QStringLiteral("Drafts"), QStringLiteral("active"), 65536},
        {F2::listPlanning, F2::boardManaged, QStringLiteral("Next"), QStringLiteral("active"), 65536},
        {F2::listToday, F2::boardPersonal, QStringLiteral("Today"), QStringLiteral("closed"), 65536},
        {F2::listLater, F2::boardPersonal, QStringLiteral("Later"), QStringLiteral("active"), 131072},
        {F2::listHidden, F2::boardHidden, QStringLiteral("Ideas"), QStringLiteral("active"), 65536},
    };
    // Only boardMain has labels; every other board of this fixture has none.
    data.labels = {
        {F2::labelBug, F2::boardMain, QStringLiteral("Bug"), QStringLiteral("berry-red"), 65536},
        {F2::labelFeature, F2::boardMain, QStringLiteral("Feature"), QStringLiteral("lagoon-blue"), 131072},
    };
}

// The card lambda fixes the type to project, replaces the creator with F2::userMe and sets
// listChangedAt equal to createdAt. As in the first fixture, the lists must be seeded first
// because makeCard reads the list from data.
void seedFixture2Cards(TestServerData &data)
{
    const auto card = [&](const QString &id, const QString &listId, double position, const QString &name,
                          const QString &createdAt) {
        ServerCard made = makeCard(id, *data.list(listId), QStringLiteral("project"), position, name, createdAt);
        // Needed because makeCard always stamps F::userMe, an id that no user of this fixture has.
        made.creatorUserId = F2::userMe;
        // Setting listChangedAt to createdAt records each card as still in the list it was created
        // in.
        made.listChangedAt = createdAt;
        return made;
    };
    ServerCard withLabels = card(F2::cardWithLabels, F2::listTodo, 65536, QStringLiteral("Write release notes"),
                                 createdEarly);
    withLabels.description = QStringLiteral("Collect the changes since 1.4 and write them up.");
    ServerCard byOutsider = card(F2::cardByOutsider, F2::listTodo, 131072, QStringLiteral("Call the printer"),
                                 createdLater);
    // userCreator holds no membership of any board, so the creator of this card is not among the
    // members of boardMain.
    byOutsider.creatorUserId = F2::userCreator;
    // cardArchived and cardTrashed sit at 65536 in the archive and trash lists, even though those
    // lists themselves have position 0.
    data.cards = {
        withLabels,
        byOutsider,
        card(F2::cardDone, F2::listDone, 65536, QStringLiteral("Ship 1.0"), createdEarly),
        card(F2::cardArchived, F2::listArchive, 65536, QStringLiteral("Old idea"), createdEarly),
        card(F2::cardTrashed, F2::listTrash, 65536, QStringLiteral("Mistake"), createdLater),
    };
    // Only withLabels has a label, Bug; labelFeature is on no card.
    data.cardLabels = {{QStringLiteral("1357158568008092701"), F2::cardWithLabels, F2::labelBug, createdEarly}};
    // Both card members, userMe and userMember, are editors on boardMain.
    data.cardMemberships = {
        {QStringLiteral("1357158568008092801"), F2::cardWithLabels, F2::userMe, createdEarly},
        {QStringLiteral("1357158568008092802"), F2::cardWithLabels, F2::userMember, createdEarly},
    };
}

} // namespace

// Users, then boards, then cards: the cards step reads lists from data, so it needs the boards
// step to have run first.
void TestServerData::seedFixture2()
{
    clear();
    seedFixture2Users(*this);
    seedFixture2Boards(*this);
    seedFixture2Cards(*this);
}

// Seeds the first fixture in the same users, boards, cards order as seedFixture2.
void TestServerData::seedFixture()
{
    // seedFixture never assigns projectManagers, so a manager entry from an earlier seedFixture2
    // would survive if clear() left it in place.
    clear();
    seedFixtureUsers(*this);
    seedFixtureBoards(*this);
    seedFixtureCards(*this);
}

void TestServerData::seedDemoData()
{
    // The demo seeders append to users and the other containers instead of assigning them, so
    // anything clear() leaves behind stays alongside the demo records.
    clear();
    using D = TestServerDemo;
    // Each id is taken before its user is built so it can be passed to addMembership and
    // assignUser below.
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
    // Only this membership passes the three flags, all true. The other addMembership calls pass
    // the role alone and leave the flags to the method's defaults.
    addMembership(ideas, me, QStringLiteral("editor"), true, true, true);
    addMembership(ideas, sam, QStringLiteral("editor"));
    // The inbox list passes std::nullopt as its name, like listInbox in the fixture.
    const QString inbox = addList(ideas, std::nullopt, QStringLiteral("inbox"));
    const QString someday = addList(ideas, QStringLiteral("Someday"), QStringLiteral("active"));
    const QString home = addLabel(ideas, QStringLiteral("Home"), QStringLiteral("lagoon-blue"));
    addLabel(ideas, QStringLiteral("Reading"), QStringLiteral("sunny-grass"));
    // A label with a color and no name.
    addLabel(ideas, std::nullopt, QStringLiteral("pink-tulip"));
    // addCard returns the new card's id, which attachLabel then links to home.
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
    // The due date is the current time plus three days, in ISO form with milliseconds. It
    // therefore changes from run to run, unlike the fixed dates of the fixtures.
    const QString login = addCard(todo, QStringLiteral("Login page shows no error"), std::nullopt,
                                  QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODateWithMs));
    attachLabel(login, bug);
    assignUser(login, kim);
    addCard(todo, QStringLiteral("Write the release notes"));

    const QString reading = addBoard(personal, QStringLiteral("Reading"), QStringLiteral("library"));
    addMembership(reading, me, QStringLiteral("editor"));
    // The list id returned by addList goes straight into addCard, so the Books list holds a single
    // card.
    addCard(addList(reading, QStringLiteral("Books"), QStringLiteral("library")), QStringLiteral("Dune"));
}

// Builds a demo set in the layout of the second fixture. The demo user has termsPending set,
// canComment follows the role, boards get unnamed archive and trash lists, and me manages the Work
// project.
void TestServerData::seedDemoData2()
{
    clear();
    using D = TestServerDemo;
    ServerUser demo = makeUser(newId(), QStringLiteral("Demo User"), D::username, D::email, D::password);
    demo.termsPending = true;
    const QString me = demo.id;
    users.append(demo);
    const QString sam = newId();
    users.append(makeUser(sam, QStringLiteral("Sam Rivers"), QStringLiteral("sam"), QStringLiteral("sam@example.com"),
                          QStringLiteral("sam-demo")));
    const QString kim = newId();
    users.append(makeUser(kim, QStringLiteral("Kim Lee"), QStringLiteral("kim"), QStringLiteral("kim@example.com"),
                          QStringLiteral("kim-demo")));
    // Edits boardMemberships.last(), so it must follow addMembership directly, with no other
    // membership appended in between. canComment is true for editor and false for any other role.
    const auto member = [&](const QString &boardId, const QString &userId, const QString &role) {
        addMembership(boardId, userId, role);
        boardMemberships.last().canComment = role == QLatin1String("editor");
    };
    // Appends the list directly, not through addList, so it has no name and position 0, like
    // listArchive and listTrash of the second fixture.
    const auto binList = [&](const QString &boardId, const QString &type) {
        lists.append({newId(), boardId, std::nullopt, type, 0});
    };

    const QString personal = addProject(QStringLiteral("Personal"));
    const QString work = addProject(QStringLiteral("Work"));
    // Makes me the manager of work; the roadmap board below depends on this.
    addProjectManager(work, me);

    const QString ideas = addBoard(personal, QStringLiteral("Ideas"), QStringLiteral("project"));
    member(ideas, me, QStringLiteral("editor"));
    member(ideas, sam, QStringLiteral("editor"));
    const QString someday = addList(ideas, QStringLiteral("Someday"), QStringLiteral("active"));
    addList(ideas, QStringLiteral("Done"), QStringLiteral("closed"));
    binList(ideas, QStringLiteral("archive"));
    binList(ideas, QStringLiteral("trash"));
    const QString home = addLabel(ideas, QStringLiteral("Home"), QStringLiteral("lagoon-blue"));
    addLabel(ideas, QStringLiteral("Reading"), QStringLiteral("sunny-grass"));
    attachLabel(addCard(someday, QStringLiteral("Fix the garden gate")), home);
    addCard(someday, QStringLiteral("Learn to juggle"), QStringLiteral("Three balls first."));
    // addCards fills one extra list of the ideas board with sixty cards.
    addCards(addList(ideas, QStringLiteral("Maybe one day"), QStringLiteral("active")), 60, QStringLiteral("Idea"));

    const QString sprint = addBoard(work, QStringLiteral("Sprint 42"), QStringLiteral("project"));
    member(sprint, me, QStringLiteral("editor"));
    // sam is a viewer here, so sam's membership on this board has canComment false.
    member(sprint, sam, QStringLiteral("viewer"));
    member(sprint, kim, QStringLiteral("editor"));
    const QString todo = addList(sprint, QStringLiteral("To do"), QStringLiteral("active"));
    addList(sprint, QStringLiteral("Doing"), QStringLiteral("active"));
    addList(sprint, QStringLiteral("Done"), QStringLiteral("closed"));
    binList(sprint, QStringLiteral("archive"));
    binList(sprint, QStringLiteral("trash"));
    const QString bug = addLabel(sprint, QStringLiteral("Bug"), QStringLiteral("berry-red"));
    addLabel(sprint, QStringLiteral("Feature"), QStringLiteral("lagoon-blue"));
    const QString login = addCard(todo, QStringLiteral("Login page shows no error"), std::nullopt,
                                  QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODateWithMs));
    attachLabel(login, bug);
    assignUser(login, kim);
    addCard(todo, QStringLiteral("Write the release notes"));

    // Seen as project manager without being a member: not a place to add cards.
    const QString roadmap = addBoard(work, QStringLiteral("Roadmap"), QStringLiteral("project"));
    // kim is the only member of roadmap, so me relates to it only as manager of work.
    member(roadmap, kim, QStringLiteral("editor"));
    addList(roadmap, QStringLiteral("Next"), QStringLiteral("active"));

    const QString news = addBoard(personal, QStringLiteral("News"), QStringLiteral("project"));
    // me is a viewer of news while sam is an editor, so only sam's membership there has canComment
    // true.
    member(news, me, QStringLiteral("viewer"));
    member(news, sam, QStringLiteral("editor"));
    addCard(addList(news, QStringLiteral("Read"), QStringLiteral("active")), QStringLiteral("Welcome to the demo"));
}

} // namespace TestSupport
