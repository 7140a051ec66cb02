/*
 * Unit tests for the AppState record. Each test builds a record from an AppStateChanges value,
 * often starting from richValues(), then checks plain values, derived views such as selectedList
 * and projectBoards, the copyWith merge rules and the changesFrom diff. Whole records are compared
 * through describe(), which flattens each printed field into one line, so a failing QCOMPARE
 * points at the differing field. Each data-driven test has a _data slot that fills named QTest
 * columns and a body that fetches them with QFETCH, so names and types on both sides must match.
 */
#include "core/providers/app_state.h"

#include <QStringList>
#include <QTest>

// Makes these types known to Qt's meta-type system so QTest rows can carry them as column values
// and QFETCH can read them back.
Q_DECLARE_METATYPE(AppStateChanges)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(BoardMembership)
Q_DECLARE_METATYPE(CardLabel)
Q_DECLARE_METATYPE(CardMembership)
Q_DECLARE_METATYPE(AppState::Changes)

namespace {

// Quotes a present text, so an empty id prints as "" and stays distinct from an absent one; this
// is what lets the tests tell QString() apart from std::nullopt.
QString text(const std::optional<QString> &value)
{
    return value ? u'"' + *value + u'"' : QStringLiteral("(absent)");
}

// A present error is shown through debugText, so two errors count as equal here exactly when their
// debug texts are equal.
QString text(const std::optional<AppError> &value)
{
    return value ? debugText(*value) : QStringLiteral("(absent)");
}

// A load failure with status 500 where only the detail varies, so rows can tell an old error
// ("boom") from a new one ("new") by that text.
AppError serverError(const QString &words)
{
    return {.action = AppError::Action::Load, .cause = AppError::Cause::ServerStatus, .status = 500,
            .detail = words};
}

// Renders an optional flag three ways (true, false or (absent)), so an unset permission never
// reads the same as an explicit false.
QString flag(const std::optional<bool> &value)
{
    return value ? (*value ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("(absent)");
}

// Joins each record's id in list order inside brackets; for example, lists l1 and in give [l1,in].
// Order and repeats are kept, so comparisons also check sequence and de-duplication.
template<typename T>
QString ids(const QList<T> &records)
{
    QStringList result;
    for (const T &record : records)
        result << record.id;
    return u'[' + result.join(u',') + u']';
}

template<typename T>
QString ids(const std::optional<T> &record)
{
    // A record whose id is empty prints as an empty text, which still differs from (absent).
    return record ? record->id : QStringLiteral("(absent)");
}

// Every field of the record as one text, so that a whole record can be
// compared at once and a difference shows where it is.
QString describe(const AppState &s)
{
    // Each membership becomes board id, role wire text and the three optional flags joined by
    // colons, so a changed flag shows up in the text.
    QStringList memberships;
    for (const BoardMembership &m : s.boardMemberships()) {
        memberships << QStringLiteral("%1:%2:%3:%4:%5").arg(m.boardId, toWireString(m.role), flag(m.canAccessInbox),
                                                           flag(m.canUseInbox), flag(m.canCreateCards));
    }
    QStringList cardLabels;
    for (const CardLabel &c : s.cardLabels())
        cardLabels << c.cardId + u'/' + c.labelId;
    QStringList cardMemberships;
    for (const CardMembership &c : s.cardMemberships())
        cardMemberships << c.cardId + u'/' + c.userId;

    // One line per field in a fixed order. The booleans print as 1 or 0, as the fresh-record text
    // shows. Fields that are not printed here, such as boardMemberIds, are not covered by describe
    // comparisons.
    return QStringList{
        QStringLiteral("isLoading=%1").arg(s.isLoading()),
        QStringLiteral("error=") + text(s.error()),
        QStringLiteral("isLoggedIn=%1").arg(s.isLoggedIn()),
        QStringLiteral("serverUrl=") + text(s.serverUrl()),
        QStringLiteral("currentUser=") + ids(s.currentUser()),
        QStringLiteral("projects=") + ids(s.projects()),
        QStringLiteral("boards=") + ids(s.boards()),
        QStringLiteral("boardMemberships=[") + memberships.join(u',') + u']',
        QStringLiteral("selectedProjectId=") + text(s.selectedProjectId()),
        QStringLiteral("selectedBoardId=") + text(s.selectedBoardId()),
        QStringLiteral("selectedListId=") + text(s.selectedListId()),
        QStringLiteral("boardLists=") + ids(s.boardLists()),
        QStringLiteral("inboxList=") + ids(s.inboxList()),
        QStringLiteral("listCards=") + ids(s.listCards()),
        QStringLiteral("boardLabels=") + ids(s.boardLabels()),
        QStringLiteral("boardUsers=") + ids(s.boardUsers()),
        QStringLiteral("cardLabels=[") + cardLabels.join(u',') + u']',
        QStringLiteral("cardMemberships=[") + cardMemberships.join(u',') + u']',
        QStringLiteral("theme=") + s.theme(),
        QStringLiteral("locale=") + s.locale(),
        QStringLiteral("minimizeToTray=%1").arg(s.minimizeToTray()),
        QStringLiteral("startMinimized=%1").arg(s.startMinimized()),
        QStringLiteral("openAtLogin=%1").arg(s.openAtLogin()),
        QStringLiteral("autoUpdate=%1").arg(s.autoUpdate()),
        QStringLiteral("hotkey=") + s.hotkey(),
    }.join(u'\n');
}

// The id doubles as the name, and the type defaults to active, so only special lists need their
// type spelled out.
BoardList list(const QString &id, ListType type = ListType::active)
{
    return BoardList{.id = id, .name = id, .type = type};
}

Label label(const QString &id)
{
    // Every label gets the same colour, so labels made here differ only by id and name.
    return Label{.id = id, .name = id, .color = QStringLiteral("berry-red")};
}

User user(const QString &id)
{
    // No avatar or gravatar, so users made here differ only by id and name.
    return User{.id = id, .name = id, .avatar = std::nullopt, .gravatarUrl = std::nullopt};
}

// The three permission flags default to absent. Passing {} for an earlier flag lets a row set a
// later one while leaving the earlier one unset.
BoardMembership membership(const QString &boardId, BoardRole role, std::optional<bool> canAccessInbox = {},
                           std::optional<bool> canUseInbox = {}, std::optional<bool> canCreateCards = {})
{
    return BoardMembership{boardId, role, canAccessInbox, canUseInbox, canCreateCards};
}

// A record with a distinct value in every field that differs from the fresh one.
AppStateChanges richValues()
{
    // The inbox list "in" appears both in boardLists and as inboxList. selectedListId holds the
    // word inbox rather than the list's id; the selectedList rows show that this word stands for
    // the inbox list. Each preference here differs from the fresh default.
    return {
        .isLoading = true,
        .error = serverError(QStringLiteral("boom")),
        .isLoggedIn = true,
        .serverUrl = QStringLiteral("https://korvel.example.com"),
        .currentUser = user(QStringLiteral("u1")),
        .projects = QList<Project>{{QStringLiteral("p1"), QStringLiteral("Alpha")}},
        .boards = QList<Board>{Board{.id = QStringLiteral("b1"), .projectId = QStringLiteral("p1"),
                                     .name = QStringLiteral("Board"), .type = BoardType::project,
                                     .defaultCardType = std::nullopt}},
        .boardMemberships = QList<BoardMembership>{membership(QStringLiteral("b1"), BoardRole::worker, true)},
        .selectedProjectId = QStringLiteral("p1"),
        .selectedBoardId = QStringLiteral("b1"),
        .selectedListId = QStringLiteral("inbox"),
        .boardLists = QList<BoardList>{list(QStringLiteral("in"), ListType::inbox), list(QStringLiteral("l1"))},
        .inboxList = list(QStringLiteral("in"), ListType::inbox),
        .listCards = QList<Card>{Card{.id = QStringLiteral("c1"), .name = QStringLiteral("Card"),
                                      .description = std::nullopt, .dueDate = std::nullopt,
                                      .createdAt = std::nullopt}},
        .boardLabels = QList<Label>{label(QStringLiteral("lab1"))},
        .boardUsers = QList<User>{user(QStringLiteral("u1")), user(QStringLiteral("u2"))},
        .cardLabels = QList<CardLabel>{{QStringLiteral("c1"), QStringLiteral("lab1")}},
        .cardMemberships = QList<CardMembership>{{QStringLiteral("c1"), QStringLiteral("u2")}},
        .preferences = {
            .theme = QStringLiteral("dark"),
            .locale = QStringLiteral("de"),
            .minimizeToTray = false,
            .startMinimized = true,
            .openAtLogin = true,
            .autoUpdate = false,
            .hotkey = QStringLiteral("Alt+K"),
        },
    };
}

// Expected records for copyWith rows: richValues with one edit applied. Captureless lambdas
// convert to this function pointer, which is why the rows can pass them inline.
AppStateChanges richValuesWith(void (*change)(AppStateChanges &))
{
    AppStateChanges values = richValues();
    change(values);
    return values;
}

} // namespace

// QTest runs each X_data slot before the slot X and then runs X once per row it added.
class TestAppState : public QObject
{
    Q_OBJECT

private slots:
    void freshRecordHasFreshValuesAndEmptyViews();
    void namedValuesKeepFreshValuesElsewhere();

    void copyWithKeepsWhatIsNotGiven_data();
    void copyWithKeepsWhatIsNotGiven();
    void copyWithSharesUnchangedLists();

    void selectedProjectAndBoard_data();
    void selectedProjectAndBoard();
    void selectedList_data();
    void selectedList();
    void selectableListsLeaveOutInboxes();

    void projectBoardsFollowMemberships_data();
    void projectBoardsFollowMemberships();
    void projectBoardsOfTheChosenProjectInOrder_data();
    void projectBoardsOfTheChosenProjectInOrder();

    void cardLabelsAndUsers_data();
    void cardLabelsAndUsers();

    void changesSayWhichPartsDiffer_data();
    void changesSayWhichPartsDiffer();
};

// Pins each default in one text. Theme and locale start as auto, tray minimizing and auto update
// start on, and the hotkey is Ctrl+Shift+P. The derived views are then checked to be empty or
// absent when nothing is loaded or chosen.
void TestAppState::freshRecordHasFreshValuesAndEmptyViews()
{
    const AppState fresh;
    QCOMPARE(describe(fresh),
             QStringLiteral("isLoading=0\nerror=(absent)\nisLoggedIn=0\nserverUrl=(absent)\ncurrentUser=(absent)\n"
                            "projects=[]\nboards=[]\nboardMemberships=[]\nselectedProjectId=(absent)\n"
                            "selectedBoardId=(absent)\nselectedListId=(absent)\nboardLists=[]\ninboxList=(absent)\n"
                            "listCards=[]\nboardLabels=[]\nboardUsers=[]\ncardLabels=[]\ncardMemberships=[]\n"
                            "theme=auto\nlocale=auto\nminimizeToTray=1\nstartMinimized=0\nopenAtLogin=0\n"
                            "autoUpdate=1\nhotkey=Ctrl+Shift+P"));
    QVERIFY(!fresh.selectedProject());
    QVERIFY(!fresh.selectedBoard());
    QVERIFY(!fresh.selectedList());
    QVERIFY(fresh.selectableLists().isEmpty());
    QVERIFY(fresh.projectBoards().isEmpty());
    QVERIFY(fresh.getCardLabels(QStringLiteral("c1")).isEmpty());
    // Even an empty card id matches nothing on a fresh record.
    QVERIFY(fresh.getCardUsers(QString()).isEmpty());
}

void TestAppState::namedValuesKeepFreshValuesElsewhere()
{
    // clearSelectedBoardId outweighs the empty id given next to it, so the board id ends up absent
    // rather than "".
    const AppState state({.isLoggedIn = true, .selectedBoardId = QString(), .clearSelectedBoardId = true});
    QVERIFY(state.isLoggedIn());
    QCOMPARE(state.selectedBoardId(), std::nullopt);
    // Apart from isLoggedIn, the constructed record must equal a fresh one, so naming a few fields
    // leaves all the others at their defaults.
    QCOMPARE(describe(state), describe(AppState().copyWith({.isLoggedIn = true})));
}

void TestAppState::copyWithKeepsWhatIsNotGiven_data()
{
    QTest::addColumn<AppStateChanges>("changes");
    QTest::addColumn<AppStateChanges>("expected");

    // An empty change set must give back the base record unchanged.
    QTest::newRow("nothing given") << AppStateChanges{} << richValues();
    // std::nullopt means "not given", not "clear": absent optionals leave the old values in place,
    // and only the clear flags can erase them.
    QTest::newRow("absent values keep the old ones")
        << AppStateChanges{.error = std::nullopt, .serverUrl = std::nullopt, .currentUser = std::nullopt,
                           .selectedProjectId = std::nullopt, .selectedBoardId = std::nullopt,
                           .selectedListId = std::nullopt, .inboxList = std::nullopt}
        << richValues();
    // An empty QString is a real value and replaces the old id or theme; describe shows it as ""
    // in the expected record. Preference fields not named inside .preferences keep their old
    // values.
    QTest::newRow("empty texts are values")
        << AppStateChanges{.selectedProjectId = QString(), .selectedBoardId = QString(),
                           .selectedListId = QString(), .preferences = {.theme = QString()}}
        << richValuesWith([](AppStateChanges &v) {
               v.selectedProjectId = v.selectedBoardId = v.selectedListId = v.preferences.theme = QString();
           });
    // Empty lists also replace the old ones rather than being treated as "not given".
    QTest::newRow("empty lists are values")
        << AppStateChanges{.projects = QList<Project>(), .listCards = QList<Card>()}
        << richValuesWith([](AppStateChanges &v) {
               v.projects = QList<Project>();
               v.listCards = QList<Card>();
           });
    // richValues has isLoading and isLoggedIn true and both named preferences false, so each given
    // value here really switches a field.
    QTest::newRow("false flags are values")
        << AppStateChanges{.isLoading = false, .isLoggedIn = false, .preferences = {
                .minimizeToTray = true,
                .autoUpdate = true,
            }}
        << richValuesWith([](AppStateChanges &v) {
               v.isLoading = v.isLoggedIn = false;
               v.preferences.minimizeToTray = v.preferences.autoUpdate = true;
           });
    // When a clear flag and a value are both given for the same field, the clear flag wins and the
    // field ends up absent.
    QTest::newRow("clearError wins over a given error")
        << AppStateChanges{.error = serverError(QStringLiteral("new")), .clearError = true}
        << richValuesWith([](AppStateChanges &v) { v.error.reset(); });
    QTest::newRow("clearSelectedBoardId wins over a given id")
        << AppStateChanges{.selectedBoardId = QStringLiteral("b9"), .clearSelectedBoardId = true}
        << richValuesWith([](AppStateChanges &v) { v.selectedBoardId.reset(); });
    QTest::newRow("clearSelectedListId alone")
        << AppStateChanges{.clearSelectedListId = true}
        << richValuesWith([](AppStateChanges &v) { v.selectedListId.reset(); });
    QTest::newRow("clearInboxList wins over a given list")
        << AppStateChanges{.inboxList = list(QStringLiteral("other"), ListType::inbox), .clearInboxList = true}
        << richValuesWith([](AppStateChanges &v) { v.inboxList.reset(); });
    // Clear flags combine with ordinary changes in one call; the fields that are not named still
    // keep their richValues contents.
    QTest::newRow("clear flags with other changes")
        << AppStateChanges{.isLoading = false, .selectedProjectId = QStringLiteral("p2"), .clearError = true,
                           .clearSelectedBoardId = true, .clearInboxList = true}
        << richValuesWith([](AppStateChanges &v) {
               v.isLoading = false;
               v.selectedProjectId = QStringLiteral("p2");
               v.error.reset();
               v.selectedBoardId.reset();
               v.inboxList.reset();
           });

    // Each field that describe prints differs from richValues here, so the result must equal this
    // change set itself. This catches any field that copyWith forgets to take over.
    AppStateChanges everyField = {
        .isLoading = false,
        .error = AppError{.action = AppError::Action::DeleteCard, .cause = AppError::Cause::NoListSelected},
        .isLoggedIn = false,
        .serverUrl = QStringLiteral("https://other"),
        .currentUser = user(QStringLiteral("u9")),
        .projects = QList<Project>{{QStringLiteral("p9"), {}}},
        .boards = QList<Board>{Board{.id = QStringLiteral("b9"), .projectId = QStringLiteral("p9"), .name = {},
                                     .type = BoardType::library, .defaultCardType = CardType::story}},
        .boardMemberships = QList<BoardMembership>{membership(QStringLiteral("b9"), BoardRole::viewer)},
        .selectedProjectId = QStringLiteral("p9"),
        .selectedBoardId = QStringLiteral("b9"),
        .selectedListId = QStringLiteral("l9"),
        .boardLists = QList<BoardList>{list(QStringLiteral("l9"))},
        .inboxList = list(QStringLiteral("in9"), ListType::inbox),
        .listCards = QList<Card>{Card{.id = QStringLiteral("c9"), .name = {}, .description = {}, .dueDate = {},
                                      .createdAt = {}}},
        .boardLabels = QList<Label>{label(QStringLiteral("lab9"))},
        .boardUsers = QList<User>{user(QStringLiteral("u9"))},
        .cardLabels = QList<CardLabel>{{QStringLiteral("c9"), QStringLiteral("lab9")}},
        .cardMemberships = QList<CardMembership>{{QStringLiteral("c9"), QStringLiteral("u9")}},
        .preferences = {
            .theme = QStringLiteral("light"),
            .locale = QStringLiteral("fr"),
            .minimizeToTray = true,
            .startMinimized = false,
            .openAtLogin = false,
            .autoUpdate = true,
            .hotkey = QStringLiteral("Ctrl+K"),
        },
    };
    QTest::newRow("every field given") << everyField << everyField;
}

void TestAppState::copyWithKeepsWhatIsNotGiven()
{
    QFETCH(AppStateChanges, changes);
    QFETCH(AppStateChanges, expected);
    // Each row starts from the same rich base, so the expected records only need to spell out the
    // difference.
    const AppState base(richValues());
    const QString before = describe(base);

    // The expected side is built by the constructor, so this also checks that construction and
    // copyWith treat a change set the same way.
    QCOMPARE(describe(base.copyWith(changes)), describe(AppState(expected)));
    QCOMPARE(describe(base), before); // the old record is untouched
}

void TestAppState::copyWithSharesUnchangedLists()
{
    // Lists not named in the changes should share storage with the base through Qt's implicit
    // sharing, which isSharedWith checks.
    const AppState base(richValues());
    const AppState copy = base.copyWith({.isLoading = false, .listCards = QList<Card>()});
    QVERIFY(copy.projects().isSharedWith(base.projects()));
    QVERIFY(copy.boards().isSharedWith(base.boards()));
    QVERIFY(copy.boardLists().isSharedWith(base.boardLists()));
    QVERIFY(copy.cardLabels().isSharedWith(base.cardLabels()));
    QVERIFY(copy.boardUsers().isSharedWith(base.boardUsers()));
    // A list that is given, even an empty one, must not share storage with the old list.
    QVERIFY(!copy.listCards().isSharedWith(base.listCards()));
}

void TestAppState::selectedProjectAndBoard_data()
{
    QTest::addColumn<std::optional<QString>>("projectId");
    QTest::addColumn<std::optional<QString>>("boardId");
    QTest::addColumn<QString>("expectedProject");
    QTest::addColumn<QString>("expectedBoard");

    // The state holds p1 and b1 twice, plus a project and a board with an empty id; see the body
    // for the lookup rules each row checks.
    QTest::newRow("both chosen") << std::optional(QStringLiteral("p2")) << std::optional(QStringLiteral("b2"))
                                 << QStringLiteral("Beta") << QStringLiteral("Second");
    // With a repeated id, the first matching entry wins, so the result is Alpha and First and not
    // the "again" entries.
    QTest::newRow("repeated id gives the first")
        << std::optional(QStringLiteral("p1")) << std::optional(QStringLiteral("b1")) << QStringLiteral("Alpha")
        << QStringLiteral("First");
    QTest::newRow("nothing chosen") << std::optional<QString>() << std::optional<QString>() << QString()
                                    << QString();
    // Ids that match nothing give no project and no board.
    QTest::newRow("unknown ids") << std::optional(QStringLiteral("p7")) << std::optional(QStringLiteral("b7"))
                                 << QString() << QString();
    // A project or board that arrived without an id has the id "".
    QTest::newRow("empty ids") << std::optional(QString()) << std::optional(QString()) << QString()
                               << QStringLiteral("Nameless");
}

void TestAppState::selectedProjectAndBoard()
{
    QFETCH(std::optional<QString>, projectId);
    QFETCH(std::optional<QString>, boardId);
    QFETCH(QString, expectedProject);
    QFETCH(QString, expectedBoard);

    // All boards belong to p1; only their ids and names vary.
    const auto board = [](const QString &id, const QString &name) {
        return Board{.id = id, .projectId = QStringLiteral("p1"), .name = name, .type = BoardType::project,
                     .defaultCardType = std::nullopt};
    };
    const AppState state({
        .projects = QList<Project>{{QStringLiteral("p1"), QStringLiteral("Alpha")},
                                   {QStringLiteral("p2"), QStringLiteral("Beta")},
                                   {QStringLiteral("p1"), QStringLiteral("Alpha again")},
                                   {QString(), QStringLiteral("Nameless")}},
        .boards = QList<Board>{board(QStringLiteral("b1"), QStringLiteral("First")),
                               board(QStringLiteral("b2"), QStringLiteral("Second")),
                               board(QStringLiteral("b1"), QStringLiteral("First again")),
                               board(QString(), QStringLiteral("Nameless"))},
        .selectedProjectId = projectId,
        .selectedBoardId = boardId,
    });
    // An absent result maps to an empty name, which is why rows that expect nothing use QString().
    // Per the "empty ids" row, an empty project id finds no project even though one has id "",
    // while an empty board id finds the board with id "".
    QCOMPARE(state.selectedProject() ? state.selectedProject()->name : QString(), expectedProject);
    QCOMPARE(state.selectedBoard() ? state.selectedBoard()->name : QString(), expectedBoard);
}

void TestAppState::selectedList_data()
{
    QTest::addColumn<std::optional<QString>>("listId");
    QTest::addColumn<bool>("hasInbox");
    QTest::addColumn<QString>("expected");

    // Columns: the chosen id (or none), whether inboxList is set, and the expected id of the
    // resolved list.
    const std::optional<QString> none;
    // With nothing chosen, the inbox list is used; without one, the selection is absent.
    QTest::newRow("no choice, inbox") << none << true << QStringLiteral("in");
    QTest::newRow("no choice, no inbox") << none << false << QStringLiteral("(absent)");
    // The word inbox is resolved through inboxList, so it gives nothing when inboxList is unset,
    // even though "in" is still in boardLists.
    QTest::newRow("inbox chosen, inbox") << std::optional(QStringLiteral("inbox")) << true << QStringLiteral("in");
    QTest::newRow("inbox chosen, no inbox")
        << std::optional(QStringLiteral("inbox")) << false << QStringLiteral("(absent)");
    // A real id is looked up in boardLists, and a closed list such as l2 is still found.
    QTest::newRow("a list chosen") << std::optional(QStringLiteral("l2")) << true << QStringLiteral("l2");
    // Choosing the inbox by its own id goes through boardLists and works without inboxList.
    QTest::newRow("inbox chosen by its real id") << std::optional(QStringLiteral("in")) << false
                                                 << QStringLiteral("in");
    // A chosen id that is not found gives nothing; there is no fall-back to the inbox.
    QTest::newRow("vanished list, no fall-back to the inbox")
        << std::optional(QStringLiteral("gone")) << true << QStringLiteral("(absent)");
    // An empty id counts as a choice, finds no list and gives nothing.
    QTest::newRow("empty id") << std::optional(QString()) << true << QStringLiteral("(absent)");
}

void TestAppState::selectedList()
{
    QFETCH(std::optional<QString>, listId);
    QFETCH(bool, hasInbox);
    QFETCH(QString, expected);

    // boardLists always holds the active l1, the inbox "in" and the closed l2; only inboxList and
    // the chosen id vary between rows.
    AppStateChanges values{
        .selectedListId = listId,
        .boardLists = QList<BoardList>{list(QStringLiteral("l1")), list(QStringLiteral("in"), ListType::inbox),
                                       list(QStringLiteral("l2"), ListType::closed)},
    };
    if (hasInbox)
        values.inboxList = list(QStringLiteral("in"), ListType::inbox);
    QCOMPARE(ids(AppState(values).selectedList()), expected);
}

void TestAppState::selectableListsLeaveOutInboxes()
{
    const AppState state({.boardLists = QList<BoardList>{
                              list(QStringLiteral("in"), ListType::inbox), list(QStringLiteral("a")),
                              list(QStringLiteral("t"), ListType::trash), list(QStringLiteral("in2"), ListType::inbox),
                              list(QStringLiteral("w"), ListType::waiting), list(QStringLiteral("ar"), ListType::archive)}});
    // Only lists of type inbox are dropped. Trash, waiting and archive lists stay, in their
    // original order.
    QCOMPARE(ids(state.selectableLists()), QStringLiteral("[a,t,w,ar]"));
    // selectableLists is a filtered view; the stored boardLists still holds all six.
    QCOMPARE(state.boardLists().size(), 6);
}

void TestAppState::projectBoardsFollowMemberships_data()
{
    // Each row gives the memberships of a state that has the single board b1, and whether
    // projectBoards should offer b1.
    QTest::addColumn<QList<BoardMembership>>("memberships");
    QTest::addColumn<bool>("offered");

    const QString b = QStringLiteral("b1");
    // Adds one row from its arguments, so each case fits on one line.
    const auto row = [](const char *name, QList<BoardMembership> memberships, bool offered) {
        QTest::newRow(name) << memberships << offered;
    };
    // With no membership for b1, including when the only membership is for another board, b1 is
    // offered.
    row("no membership", {}, true);
    row("membership of another board only", {membership(QStringLiteral("b2"), BoardRole::viewer)}, true);
    // An editor is offered the board unless canCreateCards is explicitly false; the inbox flags do
    // not matter for editors.
    row("editor", {membership(b, BoardRole::editor)}, true);
    row("editor, may create cards", {membership(b, BoardRole::editor, {}, {}, true)}, true);
    row("editor, may not create cards", {membership(b, BoardRole::editor, true, true, false)}, false);
    // A worker needs canAccessInbox true; canUseInbox alone is not enough, and an explicit false
    // canCreateCards still blocks the board.
    row("worker without inbox access", {membership(b, BoardRole::worker)}, false);
    row("worker, inbox access false", {membership(b, BoardRole::worker, false, true, true)}, false);
    row("worker, inbox access, creating unknown", {membership(b, BoardRole::worker, true)}, true);
    row("worker, inbox access, may not create", {membership(b, BoardRole::worker, true, {}, false)}, false);
    row("worker with inbox use only", {membership(b, BoardRole::worker, {}, true)}, false);
    // A guest needs canUseInbox true; canAccessInbox alone is not enough, and an explicit false
    // canCreateCards still blocks the board.
    row("guest without inbox use", {membership(b, BoardRole::guest)}, false);
    row("guest with inbox use", {membership(b, BoardRole::guest, {}, true)}, true);
    row("guest with inbox access only", {membership(b, BoardRole::guest, true)}, false);
    row("guest with inbox use, may not create", {membership(b, BoardRole::guest, {}, true, false)}, false);
    // A viewer is never offered the board, whatever its flags.
    row("viewer", {membership(b, BoardRole::viewer)}, false);
    row("viewer with every flag", {membership(b, BoardRole::viewer, true, true, true)}, false);
    // With several memberships for the same board, only the first one decides.
    row("first membership decides: viewer",
        {membership(b, BoardRole::viewer), membership(b, BoardRole::editor)}, false);
    row("first membership decides: editor",
        {membership(b, BoardRole::editor), membership(b, BoardRole::viewer)}, true);
}

void TestAppState::projectBoardsFollowMemberships()
{
    QFETCH(QList<BoardMembership>, memberships);
    QFETCH(bool, offered);
    // One board b1 in project p1, with p1 chosen, so only the memberships decide the outcome.
    const AppState state({
        .boards = QList<Board>{Board{.id = QStringLiteral("b1"), .projectId = QStringLiteral("p1"), .name = {},
                                     .type = BoardType::project, .defaultCardType = std::nullopt}},
        .boardMemberships = memberships,
        .selectedProjectId = QStringLiteral("p1"),
    });
    QCOMPARE(ids(state.projectBoards()), offered ? QStringLiteral("[b1]") : QStringLiteral("[]"));
}

void TestAppState::projectBoardsOfTheChosenProjectInOrder_data()
{
    QTest::addColumn<std::optional<QString>>("projectId");
    QTest::addColumn<QString>("expected");

    // Boards keep the order of the boards list instead of being sorted by id, so b3 comes before
    // b1. b4 is left out because of its viewer membership.
    QTest::newRow("project with several boards") << std::optional(QStringLiteral("p1"))
                                                 << QStringLiteral("[b3,b1]");
    QTest::newRow("other project") << std::optional(QStringLiteral("p2")) << QStringLiteral("[b2]");
    // With no project chosen, no boards are offered.
    QTest::newRow("no project chosen") << std::optional<QString>() << QStringLiteral("[]");
    QTest::newRow("empty project id") << std::optional(QString()) << QStringLiteral("[]");
    // A project id that no board carries gives an empty result.
    QTest::newRow("unknown project") << std::optional(QStringLiteral("p9")) << QStringLiteral("[]");
}

void TestAppState::projectBoardsOfTheChosenProjectInOrder()
{
    QFETCH(std::optional<QString>, projectId);
    QFETCH(QString, expected);

    // Boards with empty names; only the id and the owning project matter here.
    const auto board = [](const char *id, const char *project) {
        return Board{.id = QString::fromLatin1(id), .projectId = QString::fromLatin1(project), .name = {},
                     .type = BoardType::project, .defaultCardType = std::nullopt};
    };
    const AppState state({
        .boards = QList<Board>{board("b3", "p1"), board("b2", "p2"), board("b4", "p1"), board("b1", "p1")},
        .boardMemberships = QList<BoardMembership>{membership(QStringLiteral("b4"), BoardRole::viewer)},
        .selectedProjectId = projectId,
    });
    QCOMPARE(ids(state.projectBoards()), expected);
}

void TestAppState::cardLabelsAndUsers_data()
{
    QTest::addColumn<QString>("cardId");
    QTest::addColumn<QString>("expectedLabels");
    QTest::addColumn<QString>("expectedUsers");

    // c1 has l3 and l1 attached twice each, in that order; the result lists each once in
    // boardLabels order (l1, l3). The users u3, u1, u3 likewise become [u1,u3].
    QTest::newRow("repeats show once, in board order") << QStringLiteral("c1") << QStringLiteral("[l1,l3]")
                                                       << QStringLiteral("[u1,u3]");
    // c2's "ghost" attachments name no board label or user, so they are dropped; c2 keeps only l2
    // and has no users.
    QTest::newRow("unknown label and user ids give nothing")
        << QStringLiteral("c2") << QStringLiteral("[l2]") << QStringLiteral("[]");
    // A known card with no attachments and an unknown card both give empty lists.
    QTest::newRow("card without attachments") << QStringLiteral("c3") << QStringLiteral("[]")
                                              << QStringLiteral("[]");
    QTest::newRow("unknown card") << QStringLiteral("nope") << QStringLiteral("[]") << QStringLiteral("[]");
}

void TestAppState::cardLabelsAndUsers()
{
    QFETCH(QString, cardId);
    QFETCH(QString, expectedLabels);
    QFETCH(QString, expectedUsers);

    // Pairs a card id with a label or user id, so the attachments below read as one table.
    const auto attach = [](const char *card, const char *other) {
        return std::pair(QString::fromLatin1(card), QString::fromLatin1(other));
    };
    QList<CardLabel> cardLabels;
    // The attachments are repeated and listed out of board order on purpose, to test
    // de-duplication and ordering.
    for (const auto &[card, labelId] : {attach("c1", "l3"), attach("c1", "l1"), attach("c2", "ghost"),
                                        attach("c1", "l3"), attach("c2", "l2"), attach("c1", "l1")})
        cardLabels << CardLabel{card, labelId};
    QList<CardMembership> cardMemberships;
    for (const auto &[card, userId] : {attach("c1", "u3"), attach("c1", "u1"), attach("c1", "u3"),
                                       attach("c2", "ghost")})
        cardMemberships << CardMembership{card, userId};

    const AppState state({
        .boardLabels = QList<Label>{label(QStringLiteral("l1")), label(QStringLiteral("l2")),
                                    label(QStringLiteral("l3"))},
        .boardUsers = QList<User>{user(QStringLiteral("u1")), user(QStringLiteral("u2")), user(QStringLiteral("u3"))},
        .cardLabels = cardLabels,
        .cardMemberships = cardMemberships,
    });
    QCOMPARE(ids(state.getCardLabels(cardId)), expectedLabels);
    QCOMPARE(ids(state.getCardUsers(cardId)), expectedUsers);

    // The join for many cards at once gives the same, wherever the card
    // stands and however often it is listed.
    const QStringList cardIds{QStringLiteral("c1"), cardId, QStringLiteral("c3"), cardId};
    // For each requested card id, the result holds indexes into boardLabels (for users, into
    // boardUsers) rather than copies of the records.
    const QList<QList<int>> labelPositions = state.cardLabelPositions(cardIds);
    const QList<QList<int>> userPositions = state.cardUserPositions(cardIds);
    // There is one entry per requested id, repeats included, so results line up with cardIds by
    // position.
    QCOMPARE(labelPositions.size(), cardIds.size());
    QCOMPARE(userPositions.size(), cardIds.size());
    // Positions 1 and 3 hold the row's card. Rebuilding records from their indexes must give the
    // same ids as the single-card lookups above.
    for (qsizetype at : {1, 3}) {
        QList<Label> labels;
        for (int position : labelPositions.at(at))
            labels << state.boardLabels().at(position);
        QList<User> users;
        for (int position : userPositions.at(at))
            users << state.boardUsers().at(position);
        QCOMPARE(ids(labels), expectedLabels);
        QCOMPARE(ids(users), expectedUsers);
    }
}

void TestAppState::changesSayWhichPartsDiffer_data()
{
    using Part = AppState::Part;
    QTest::addColumn<AppStateChanges>("changes");
    // Each row names the parts of AppState::Changes that should be set after applying the changes
    // to richValues.
    QTest::addColumn<AppState::Changes>("expected");

    // richValues() builds new lists each time: equal content, not shared.
    QTest::newRow("nothing given") << AppStateChanges{} << AppState::Changes();
    // Giving every value again in new, unshared lists reports no change, so the diff compares
    // contents and not storage.
    QTest::newRow("every value given again") << richValues() << AppState::Changes();
    QTest::newRow("loading") << AppStateChanges{.isLoading = false} << AppState::Changes(Part::Loading);
    QTest::newRow("error cleared") << AppStateChanges{.clearError = true} << AppState::Changes(Part::Error);
    // isLoggedIn falls under SignIn; a serverUrl equal to the old one adds no Server part.
    QTest::newRow("signed out, address kept")
        << AppStateChanges{.isLoggedIn = false, .serverUrl = QStringLiteral("https://korvel.example.com")}
        << AppState::Changes(Part::SignIn);
    QTest::newRow("server") << AppStateChanges{.serverUrl = QStringLiteral("https://other.example.com")}
                            << AppState::Changes(Part::Server);
    // Same id with a new name still marks CurrentUser, so the whole user record is compared.
    QTest::newRow("current user's name")
        << AppStateChanges{.currentUser = User{.id = QStringLiteral("u1"), .name = QStringLiteral("Renamed"),
                                               .avatar = std::nullopt, .gravatarUrl = std::nullopt}}
        << AppState::Changes(Part::CurrentUser);
    QTest::newRow("a project renamed")
        << AppStateChanges{.projects = QList<Project>{{QStringLiteral("p1"), QStringLiteral("Beta")}}}
        << AppState::Changes(Part::Projects);
    // A changed membership flag is reported under Projects, not under a part of its own.
    QTest::newRow("a membership flag")
        << AppStateChanges{.boardMemberships =
                               QList<BoardMembership>{membership(QStringLiteral("b1"), BoardRole::worker, false)}}
        << AppState::Changes(Part::Projects);
    // boardsNeedMembership, which describe does not print, is also reported under Projects.
    QTest::newRow("boards need membership") << AppStateChanges{.boardsNeedMembership = true}
                                            << AppState::Changes(Part::Projects);
    // Choosing a list and clearing the board are both reported under Selection.
    QTest::newRow("list chosen") << AppStateChanges{.selectedListId = QStringLiteral("l1")}
                                 << AppState::Changes(Part::Selection);
    QTest::newRow("board cleared") << AppStateChanges{.clearSelectedBoardId = true}
                                   << AppState::Changes(Part::Selection);
    // Clearing inboxList is reported under Lists, the same part as the boardLists contents.
    QTest::newRow("inbox gone") << AppStateChanges{.clearInboxList = true} << AppState::Changes(Part::Lists);
    QTest::newRow("a list replaced")
        << AppStateChanges{.boardLists = QList<BoardList>{list(QStringLiteral("in"), ListType::inbox),
                                                          list(QStringLiteral("l2"))}}
        << AppState::Changes(Part::Lists);
    QTest::newRow("a label's colour")
        << AppStateChanges{.boardLabels = QList<Label>{Label{.id = QStringLiteral("lab1"), .name = QStringLiteral("lab1"),
                                                             .color = QStringLiteral("sky-blue")}}}
        << AppState::Changes(Part::Labels);
    // A changed avatar on one user marks Members, as does a change to boardMemberIds below.
    QTest::newRow("a user's picture")
        << AppStateChanges{.boardUsers = QList<User>{user(QStringLiteral("u1")),
                                                     User{.id = QStringLiteral("u2"), .name = QStringLiteral("u2"),
                                                          .avatar = UserAvatar{QStringLiteral("/a.png"), std::nullopt},
                                                          .gravatarUrl = std::nullopt}}}
        << AppState::Changes(Part::Members);
    QTest::newRow("board members") << AppStateChanges{.boardMemberIds = QStringList{QStringLiteral("u1")}}
                                   << AppState::Changes(Part::Members);
    // Card contents, cardLabels and cardMemberships are all reported under Cards.
    QTest::newRow("a card's description")
        << AppStateChanges{.listCards = QList<Card>{Card{.id = QStringLiteral("c1"), .name = QStringLiteral("Card"),
                                                         .description = QStringLiteral("more"),
                                                         .dueDate = std::nullopt, .createdAt = std::nullopt}}}
        << AppState::Changes(Part::Cards);
    // Emptying cardLabels on its own is enough to mark Cards.
    QTest::newRow("a label taken off a card") << AppStateChanges{.cardLabels = QList<CardLabel>()}
                                              << AppState::Changes(Part::Cards);
    QTest::newRow("a member put on a card")
        << AppStateChanges{.cardMemberships = QList<CardMembership>{{QStringLiteral("c1"), QStringLiteral("u2")},
                                                                    {QStringLiteral("c1"), QStringLiteral("u1")}}}
        << AppState::Changes(Part::Cards);
    // Theme and locale each have a part of their own; the remaining preferences share Preferences.
    QTest::newRow("theme") << AppStateChanges{.preferences = {
            .theme = QStringLiteral("light"),
        }} << AppState::Changes(Part::Theme);
    QTest::newRow("locale") << AppStateChanges{.preferences = {
            .locale = QStringLiteral("fr"),
        }} << AppState::Changes(Part::Locale);
    QTest::newRow("hotkey") << AppStateChanges{.preferences = {.hotkey = QStringLiteral("Ctrl+K")}}
                            << AppState::Changes(Part::Preferences);
    QTest::newRow("tray") << AppStateChanges{.preferences = {
            .minimizeToTray = true,
        }} << AppState::Changes(Part::Preferences);
    // Each of these values differs from richValues (for example, startMinimized true becomes
    // false), so each row really changes something.
    QTest::newRow("start minimized") << AppStateChanges{.preferences = {.startMinimized = false}}
                                     << AppState::Changes(Part::Preferences);
    QTest::newRow("open at login") << AppStateChanges{.preferences = {
            .openAtLogin = false,
        }} << AppState::Changes(Part::Preferences);
    QTest::newRow("updates") << AppStateChanges{.preferences = {
            .autoUpdate = true,
        }} << AppState::Changes(Part::Preferences);
    // Changes combines parts with |, so one copy can report several parts at once; clearing the
    // inbox and emptying boardLists both land in Lists.
    QTest::newRow("a board load at once")
        << AppStateChanges{.isLoading = false, .boardLists = QList<BoardList>(), .listCards = QList<Card>(),
                           .boardLabels = QList<Label>(), .clearInboxList = true}
        << (Part::Loading | Part::Lists | Part::Cards | Part::Labels);
}

void TestAppState::changesSayWhichPartsDiffer()
{
    QFETCH(AppStateChanges, changes);
    QFETCH(AppState::Changes, expected);
    // Both records are built in the test, so the diff sees only what the row's changes did to
    // richValues.
    const AppState before(richValues());
    const AppState after = before.copyWith(changes);

    // The result must equal the expected set exactly: no missing part and no extra one.
    QCOMPARE(after.changesFrom(before), expected);
    // The other way round the same parts differ.
    QCOMPARE(before.changesFrom(after), expected);
}

// Runs the test class with a QCoreApplication and no GUI. The moc include supplies the meta-object
// code for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestAppState)
#include "tst_app_state.moc"
