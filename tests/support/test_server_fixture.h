#pragma once

#include <QString>

// Ids and credentials of the test fixture (TestServerData::seedFixture),
// also reachable as TestServer::Fixture.
//
//   project  projectMain "Product"
//     board  boardWithInbox "Roadmap": type project, default card type "story";
//            the signed-in user is editor with all three flags true
//            lists: listInbox (inbox, no name), listTodo "To do" (active),
//                   listWaiting (waiting, no name), listDone "Done" (closed),
//                   listArchive (archive, no name), listTrash (trash, no name)
//            labels: labelBug "Bug" berry-red, labelFeature "Feature" lagoon-blue,
//                    labelUnnamed (no name) sunny-grass, labelUrgent "Urgent" pumpkin-orange
//            members: userMe (editor), userGravatar (editor), userPlain (worker),
//                     userAvatarUrlOnly (viewer)
//     board  boardWithoutInbox "Sprint": type project, no default card type;
//            userMe is worker with the flags absent
//            lists: listBacklog "Backlog" (inactive), listActive "In progress" (active),
//                   listRecurring "Weekly" (recurring); label labelIdea "Idea" midnight-blue
//     board  boardLibrary "Books": type library, no default card type;
//            userMe is guest with the three flags false; list listLibrary "Reading list"
//   project  projectOther "Personal"
//     board  boardCollection "Bookmarks": type collection, default card type "link";
//            userMe is viewer with canAccessInbox true, canUseInbox false,
//            canCreateCards absent; list listLinks "Links" (active)
//
//   cards    in listTodo: cardWithLabels "Write release notes" (description, due
//            date, labels Bug and Feature, members userMe and userGravatar),
//            cardPlain "Call the printer" (no description, no due date),
//            cardDue "Pay invoice" (due date, member userPlain);
//            in listInbox: cardInbox "Idea from the train" (label labelUnnamed);
//            in listDone: cardDone "Ship 1.0"; in listBacklog: cardBacklog
//            "Refactor sync" (label labelIdea); in listLibrary: cardLibrary "Dune" (story)
//
//   users    userMe "Alice Example" (avatar with a 180 px cover), userGravatar
//            "Bob Builder" (only a gravatar address), userPlain "Carol" (neither),
//            userAvatarUrlOnly "Dave Stone" (avatar with only a url)
struct TestServerFixture {
    // Sign-in of userMe.
    static inline const QString email = QStringLiteral("alice@example.com");
    static inline const QString username = QStringLiteral("alice");
    static inline const QString password = QStringLiteral("secret");

    static inline const QString projectMain = QStringLiteral("1357158568008091001");
    static inline const QString projectOther = QStringLiteral("1357158568008091002");

    static inline const QString boardWithInbox = QStringLiteral("1357158568008091101");
    static inline const QString boardWithoutInbox = QStringLiteral("1357158568008091102");
    static inline const QString boardLibrary = QStringLiteral("1357158568008091103");
    static inline const QString boardCollection = QStringLiteral("1357158568008091104");

    static inline const QString listInbox = QStringLiteral("1357158568008091201");
    static inline const QString listTodo = QStringLiteral("1357158568008091202");
    static inline const QString listWaiting = QStringLiteral("1357158568008091203");
    static inline const QString listDone = QStringLiteral("1357158568008091204");
    static inline const QString listArchive = QStringLiteral("1357158568008091205");
    static inline const QString listTrash = QStringLiteral("1357158568008091206");
    static inline const QString listBacklog = QStringLiteral("1357158568008091211");
    static inline const QString listActive = QStringLiteral("1357158568008091212");
    static inline const QString listRecurring = QStringLiteral("1357158568008091213");
    static inline const QString listLibrary = QStringLiteral("1357158568008091221");
    static inline const QString listLinks = QStringLiteral("1357158568008091231");

    static inline const QString labelBug = QStringLiteral("1357158568008091301");
    static inline const QString labelFeature = QStringLiteral("1357158568008091302");
    static inline const QString labelUnnamed = QStringLiteral("1357158568008091303");
    static inline const QString labelUrgent = QStringLiteral("1357158568008091304");
    static inline const QString labelIdea = QStringLiteral("1357158568008091311");

    static inline const QString userMe = QStringLiteral("1357158568008091401");
    static inline const QString userGravatar = QStringLiteral("1357158568008091402");
    static inline const QString userPlain = QStringLiteral("1357158568008091403");
    static inline const QString userAvatarUrlOnly = QStringLiteral("1357158568008091404");

    static inline const QString cardWithLabels = QStringLiteral("1357158568008091501");
    static inline const QString cardPlain = QStringLiteral("1357158568008091502");
    static inline const QString cardDue = QStringLiteral("1357158568008091503");
    static inline const QString cardInbox = QStringLiteral("1357158568008091511");
    static inline const QString cardDone = QStringLiteral("1357158568008091521");
    static inline const QString cardBacklog = QStringLiteral("1357158568008091531");
    static inline const QString cardLibrary = QStringLiteral("1357158568008091541");
};

// Ids and credentials of the fixture as a server of the 2.x line holds it
// (TestServerData::seedFixture2), also reachable as TestServer::Fixture2.
// No inbox lists; archive and trash lists have neither name nor position;
// roles are editor and viewer with canComment; projects have managers.
//
//   project  projectMain "Product", managed by userMe
//     board  boardMain "Roadmap": userMe editor, userMember editor, userViewer viewer
//            lists: listTodo "To do" (active), listDoing "Doing" (active),
//                   listDone "Done" (closed), listArchive (archive), listTrash (trash)
//            labels: labelBug "Bug" berry-red, labelFeature "Feature" lagoon-blue
//            cards: in listTodo cardWithLabels "Write release notes" (label Bug,
//                   members userMe and userMember), cardByOutsider "Call the printer"
//                   (created by userCreator, no longer a member); in listDone
//                   cardDone "Ship 1.0"; in listArchive cardArchived "Old idea";
//                   in listTrash cardTrashed "Mistake"
//     board  boardReadOnly "Reports": userMe viewer; list listReports "Drafts" (active)
//     board  boardManaged "Planning": no membership of userMe (seen as project
//            manager); userMember editor; list listPlanning "Next" (active)
//   project  projectOther "Personal"
//     board  boardPersonal "Errands": userMe editor; lists listToday "Today"
//            (closed) first, listLater "Later" (active)
//   project  projectHidden "Finance": boardHidden "Budget", userMember only;
//            userMe sees neither
//
//   users    userMe "Alice Example" (alice / secret), userMember "Bob Builder",
//            userViewer "Carol", userCreator "Dave Stone", userNewcomer "Erin New"
//            (erin / welcome, terms pending), userSso "Sam Single" (sam / sso-pass,
//            must use single sign-on), userWaiting "Walt Wait" (walt / wait-pass,
//            an administrator must sign in first)
struct TestServerFixture2 {
    static inline const QString email = QStringLiteral("alice@example.com");
    static inline const QString username = QStringLiteral("alice");
    static inline const QString password = QStringLiteral("secret");
    static inline const QString newcomerLogin = QStringLiteral("erin");
    static inline const QString newcomerPassword = QStringLiteral("welcome");
    static inline const QString ssoLogin = QStringLiteral("sam");
    static inline const QString ssoPassword = QStringLiteral("sso-pass");
    static inline const QString waitingLogin = QStringLiteral("walt");
    static inline const QString waitingPassword = QStringLiteral("wait-pass");

    static inline const QString projectMain = QStringLiteral("1357158568008092001");
    static inline const QString projectOther = QStringLiteral("1357158568008092002");
    static inline const QString projectHidden = QStringLiteral("1357158568008092003");

    static inline const QString boardMain = QStringLiteral("1357158568008092101");
    static inline const QString boardReadOnly = QStringLiteral("1357158568008092102");
    static inline const QString boardManaged = QStringLiteral("1357158568008092103");
    static inline const QString boardPersonal = QStringLiteral("1357158568008092104");
    static inline const QString boardHidden = QStringLiteral("1357158568008092105");

    static inline const QString listTodo = QStringLiteral("1357158568008092201");
    static inline const QString listDoing = QStringLiteral("1357158568008092202");
    static inline const QString listDone = QStringLiteral("1357158568008092203");
    static inline const QString listArchive = QStringLiteral("1357158568008092204");
    static inline const QString listTrash = QStringLiteral("1357158568008092205");
    static inline const QString listReports = QStringLiteral("1357158568008092211");
    static inline const QString listPlanning = QStringLiteral("1357158568008092221");
    static inline const QString listToday = QStringLiteral("1357158568008092231");
    static inline const QString listLater = QStringLiteral("1357158568008092232");
    static inline const QString listHidden = QStringLiteral("1357158568008092241");

    static inline const QString labelBug = QStringLiteral("1357158568008092301");
    static inline const QString labelFeature = QStringLiteral("1357158568008092302");

    static inline const QString userMe = QStringLiteral("1357158568008092401");
    static inline const QString userMember = QStringLiteral("1357158568008092402");
    static inline const QString userViewer = QStringLiteral("1357158568008092403");
    static inline const QString userCreator = QStringLiteral("1357158568008092404");
    static inline const QString userNewcomer = QStringLiteral("1357158568008092405");
    static inline const QString userSso = QStringLiteral("1357158568008092406");
    static inline const QString userWaiting = QStringLiteral("1357158568008092407");

    static inline const QString cardWithLabels = QStringLiteral("1357158568008092501");
    static inline const QString cardByOutsider = QStringLiteral("1357158568008092502");
    static inline const QString cardDone = QStringLiteral("1357158568008092511");
    static inline const QString cardArchived = QStringLiteral("1357158568008092521");
    static inline const QString cardTrashed = QStringLiteral("1357158568008092531");
};

// Credentials of the demo data set (TestServerData::seedDemoData).
struct TestServerDemo {
    static inline const QString email = QStringLiteral("demo@example.com");
    static inline const QString username = QStringLiteral("demo");
    static inline const QString password = QStringLiteral("demo");
};
