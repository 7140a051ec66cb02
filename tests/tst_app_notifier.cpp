// The notifier's sign-in, start, sign-out and preferences, headless against
// the test server over real HTTP and the real settings store.

#include "notifier/notifier_rig.h"
#include "core/providers/app_provider.h"
#include "core/services/api_exception.h"
#include "core/services/http_error.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace NotifierTest;
using TestSupport::runTask;
using namespace Qt::StringLiterals;

// QTest looks up a free toString overload to print the values of a failed QCOMPARE on
// std::optional<QString>: a present text is shown in quotes, an empty optional as (absent), and
// both results are heap strings that QTest frees.
char *toString(const std::optional<QString> &text)
{
    return text ? QTest::toString(u'"' + *text + u'"') : qstrdup("(absent)");
}

namespace {

// The whole settings record lives under this one QSettings key as a single text entry, which
// plantEntry writes and storedEntry reads; the entries planted below are JSON text.
const QString settingsKey = QStringLiteral("korvel_settings");

// Writes the settings entry as an earlier run (or an older version) left it.
void plantEntry(const StorageService &store, const QString &text)
{
    // The store's own settings file is opened directly in native format, with no notifier
    // involved, and sync pushes the write out before the rig reads the file.
    QSettings settings(store.settingsLocation(), QSettings::NativeFormat);
    settings.setValue(settingsKey, text);
    settings.sync();
}

QString storedEntry(const StorageService &store)
{
    // Returns the raw stored text, or an empty string when the key is absent, because an invalid
    // QVariant converts to an empty QString.
    return QSettings(store.settingsLocation(), QSettings::NativeFormat).value(settingsKey).toString();
}

// An address on this machine where nothing listens.
QString unreachableAddress()
{
    // The system picks a free local port for the probe, and closing the probe leaves nothing
    // listening there, so a connection to the returned address is refused unless another program
    // takes the port in the meantime.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

AppState preferencesOf(const AppSettings &settings)
{
    // Wraps the stored preferences in an otherwise empty AppState, so that dumpPreferences and
    // fieldOf can compare stored values with a state's values.
    return AppState({.preferences = allOf(settings.preferences())});
}

// One full set of preferences, applied by choosePreferences and expected after a sign-out; the
// "preferences and choices" entry in startWithoutStoredSignIn_data holds the same seven values
// written as JSON.
const AppState chosenPreferences({
    .preferences = {
        .theme = QStringLiteral("dark"),
        .locale = QStringLiteral("de"),
        .minimizeToTray = false,
        .startMinimized = true,
        .openAtLogin = true,
        .autoUpdate = false,
        .hotkey = QStringLiteral("Alt+K"),
    },
});

// Each setter task runs to its end before the next one starts, so every preference is stored in
// turn.
void choosePreferences(AppNotifier &notifier)
{
    runTask(notifier.setTheme(chosenPreferences.theme()));
    runTask(notifier.setLocale(chosenPreferences.locale()));
    runTask(notifier.setMinimizeToTray(chosenPreferences.minimizeToTray()));
    runTask(notifier.setStartMinimized(chosenPreferences.startMinimized()));
    runTask(notifier.setOpenAtLogin(chosenPreferences.openAtLogin()));
    runTask(notifier.setAutoUpdate(chosenPreferences.autoUpdate()));
    runTask(notifier.setHotkey(chosenPreferences.hotkey()));
}

} // namespace

class TestAppNotifier : public QObject
{
    Q_OBJECT

private slots:
    // Both init and cleanup forget the stored settings, so no test sees an entry that another test
    // left behind.
    void initTestCase() { TestSupport::isolateUserFolders(); }
    void init() { forgetStoredSettings(); }
    void cleanup() { forgetStoredSettings(); }

    void loginSignsInAndRemembers_data();
    void loginSignsInAndRemembers();
    void loginFailures_data();
    void loginFailures();
    void loginWithFailingProjectLoad();
    void loginThatCannotBeStored();

    void restoreAtStart();
    void restoreWithRejectedToken();
    void startWithoutStoredSignIn_data();
    void startWithoutStoredSignIn();
    void startWithStoredEmptyBoardId();

    void logoutKeepsPreferences();
    void logoutThatCannotBeStoredStillSignsOut();
    void settingsAreTheOwnersAlone();
    void addressWithCredentialsIsRefused_data();
    void addressWithCredentialsIsRefused();

    void setters_data();
    void setters();
    void settersWithoutDesktop();
    void hotkeyStatusFollowsTheDesktop();
    void failingStoreFailsTheSetter();

    void providerHoldsOneNotifier();
    void publicationsSayWhatChanged();
};

// ---- sign-in ----

void TestAppNotifier::loginSignsInAndRemembers_data()
{
    // suffix is appended to the test server's address; every row still expects both the state and
    // the API client to hold rig.url() exactly, so one or two trailing slashes are dropped.
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("loginName");

    QTest::newRow("address as it is, e-mail") << QString() << F::email;
    QTest::newRow("one trailing slash, user name") << QStringLiteral("/") << F::username;
    QTest::newRow("two trailing slashes") << QStringLiteral("//") << F::email;
}

void TestAppNotifier::loginSignsInAndRemembers()
{
    QFETCH(QString, suffix);
    QFETCH(QString, loginName);
    NotifierRig rig;
    // An earlier failure leaves an error that the next sign-in clears.
    rig.server.failNext("POST", QStringLiteral("/api/access-tokens"), 500, "{}");
    QVERIFY_THROWS_EXCEPTION(HttpError, runTask(rig.n().login(rig.url(), loginName, F::password)));
    QVERIFY(rig.state().error());
    rig.forgetHistory();

    runTask(rig.n().login(rig.url() + suffix, loginName, F::password));

    const AppState &state = rig.state();
    QVERIFY(state.isLoggedIn());
    QVERIFY(!state.isLoading());
    QCOMPARE(state.error(), std::nullopt);
    QCOMPARE(state.serverUrl(), rig.url());
    // The trimmed address reaches the API client as well as the state.
    QCOMPARE(rig.api->serverUrl(), rig.url());
    QCOMPARE(state.currentUser()->id, F::userMe);
    QCOMPARE(idsOf(state.projects()), QStringList({F::projectMain, F::projectOther}));
    QCOMPARE(state.boards().size(), 4);
    QCOMPARE(state.boardMemberships().size(), 4);

    // Signed in, then the user and the projects; no board is chosen yet.
    QCOMPARE(rig.requestLines(), QStringList({line("POST", "/api/access-tokens"), line("GET", "/api/users/me"),
                                              line("GET", "/api/projects")}));
    // Request 0 carries the login name and the password in its JSON body and no Authorization
    // header; requests 1 and 2 must carry "Bearer " plus the token that was stored.
    const QList<TestSupport::RecordedRequest> requests = rig.server.requests();
    QCOMPARE(requests[0].json()[u"emailOrUsername"].toString(), loginName);
    QCOMPARE(requests[0].json()[u"password"].toString(), F::password);
    QCOMPARE(requests[0].header("Authorization"), QByteArray());

    const AppSettings stored = rig.stored();
    QCOMPARE(stored.serverUrl(), rig.url());
    QVERIFY(stored.accessToken() && !stored.accessToken()->isEmpty());
    const QByteArray bearer = "Bearer " + stored.accessToken()->toUtf8();
    QCOMPARE(requests[1].header("Authorization"), bearer);
    QCOMPARE(requests[2].header("Authorization"), bearer);

    // Busy from the first publication until signed in; the project load
    // after it runs silently.
    QVERIFY(rig.published.first().isLoading());
    QCOMPARE(rig.published.first().error(), std::nullopt);
    // Exactly one publication is busy, and it is the first one: the project load that follows
    // sign-in never sets the loading flag.
    QCOMPARE(std::count_if(rig.published.cbegin(), rig.published.cend(),
                           [](const AppState &s) { return s.isLoading(); }),
             1);
    // Where the session has no credential store, the sign-in cannot be remembered, so only then
    // may this be false.
    QVERIFY(rig.n().signInRemembered() || !rig.storage->credentialStoreAvailable());
}

void TestAppNotifier::loginFailures_data()
{
    // failure picks the kind of failure: "server" is the test server's own 401 for a wrong
    // password, so status and body go unused; "reply" plants status and body; "drop" drops the
    // connection; "unreachable" uses a port where nothing listens. exact false compares only a
    // prefix of the error text.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("exact");

    QTest::newRow("wrong password") << "server" << "wrong" << 0 << QByteArray()
                                    << "sign-in: server status 401: Invalid credentials" << true;
    // The body decides the detail after the status: an object's "message", a JSON string as it is,
    // an array written back compactly, other text as it is, and no body gives no detail.
    QTest::newRow("object body") << "reply" << F::password << 403
                                 << QByteArray(R"({"message": "Forbidden here", "code": 7})")
                                 << "sign-in: server status 403: Forbidden here"
                                 << true;
    QTest::newRow("string body") << "reply" << F::password << 500 << QByteArray(R"("Server down")")
                                 << "sign-in: server status 500: Server down" << true;
    QTest::newRow("array body") << "reply" << F::password << 400 << QByteArray(R"([1, "two"])")
                                << "sign-in: server status 400: [1,\"two\"]" << true;
    QTest::newRow("body that is not JSON") << "reply" << F::password << 502 << QByteArray("upstream is down")
                                           << "sign-in: server status 502: upstream is down" << true;
    QTest::newRow("no body") << "reply" << F::password << 503 << QByteArray()
                             << "sign-in: server status 503" << true;
    // A 200 reply without a usable item counts as unreadable: an empty item, a missing item, a
    // null item and an empty body all give the same text.
    QTest::newRow("reply without a token") << "reply" << F::password << 200 << QByteArray(R"({"item":""})")
                                           << "sign-in: unreadable reply" << true;
    QTest::newRow("reply without an item") << "reply" << F::password << 200 << QByteArray("{}")
                                           << "sign-in: unreadable reply" << true;
    QTest::newRow("reply with a null item") << "reply" << F::password << 200 << QByteArray(R"({"item":null})")
                                            << "sign-in: unreadable reply" << true;
    QTest::newRow("reply without a body") << "reply" << F::password << 200 << QByteArray()
                                          << "sign-in: unreadable reply" << true;
    QTest::newRow("unreachable server") << "unreachable" << F::password << 0 << QByteArray()
                                        << "sign-in: unreachable (network failure " << false;
    QTest::newRow("dropped connection") << "drop" << F::password << 0 << QByteArray()
                                        << "sign-in: unreachable (network failure " << false;
    // What a server sends is shown short and as text, whatever its size.
    QTest::newRow("html error page")
        << "reply" << F::password << 502
        << QByteArray("<html><head><title>502</title><style>h1 {color: red}</style></head>"
                      "<body><h1>Bad Gateway</h1><img src=\"/etc/passwd\"><p>nginx</p></body></html>")
        << "sign-in: server status 502: 502 Bad Gateway nginx" << true;
    QTest::newRow("long object with a message")
        << "reply" << F::password << 500
        << QByteArray(R"({"message": "Database down", "trace": ")") + QByteArray(5000, 'x') + QByteArray(R"("})")
        << "sign-in: server status 500: Database down" << true;
    // A 5000-character body is cut to its first 300 characters, followed by the ellipsis character
    // U+2026.
    QTest::newRow("long text")
        << "reply" << F::password << 500 << QByteArray(5000, 'y')
        << "sign-in: server status 500: " + QString(300, u'y') + QChar(0x2026) << true;
    // A 1 MiB body gives the same 300 characters and ellipsis as the 5000-character one.
    QTest::newRow("huge text beyond what is decoded")
        << "reply" << F::password << 500 << QByteArray(1024 * 1024, 'z')
        << "sign-in: server status 500: " + QString(300, u'z') + QChar(0x2026) << true;
}

void TestAppNotifier::loginFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(bool, exact);
    NotifierRig rig;
    QString address = rig.url();
    // With failure "server" nothing is planted: the wrong password alone makes the test server
    // refuse the sign-in.
    if (failure == QLatin1String("reply"))
        rig.server.failNext("POST", QStringLiteral("/api/access-tokens"), status, body);
    else if (failure == QLatin1String("drop"))
        rig.server.dropNext("POST", QStringLiteral("/api/access-tokens"), -1);
    else if (failure == QLatin1String("unreachable"))
        address = unreachableAddress();

    // Any std::exception is accepted here, since the kind of exception differs between a server
    // refusal and a network failure.
    QVERIFY_THROWS_EXCEPTION(std::exception, runTask(rig.n().login(address, F::email, password)));

    const AppState &state = rig.state();
    QVERIFY(!state.isLoading());
    QVERIFY(!state.isLoggedIn());
    QVERIFY(state.error());
    if (exact) {
        QCOMPARE(debugText(*state.error()), expected);
    } else {
        // Which network failure it was depends on the machine.
        QVERIFY2(debugText(*state.error()).startsWith(expected), qPrintable(debugText(*state.error())));
    }
    // Nothing after the refused sign-in, and nothing remembered.
    for (const QString &sent : rig.requestLines())
        QCOMPARE(sent, line("POST", "/api/access-tokens"));
    const AppSettings stored = rig.stored();
    QCOMPARE(stored.serverUrl(), std::nullopt);
    QCOMPARE(stored.accessToken(), std::nullopt);
}

void TestAppNotifier::loginWithFailingProjectLoad()
{
    NotifierRig rig;
    // Only the project load fails; the token request and the user request succeed.
    rig.server.failNext("GET", QStringLiteral("/api/projects"), 500, R"({"message":"boom"})");

    runTask(rig.n().login(rig.url(), F::email, F::password));

    const AppState &state = rig.state();
    QVERIFY(state.isLoggedIn());
    QVERIFY(!state.isLoading());
    // The sign-in stays in force: the error names the load action, the project list is empty, and
    // the address is still stored.
    QCOMPARE(debugText(*state.error()), u"load: server status 500: boom"_s);
    QCOMPARE(state.projects().size(), 0);
    QCOMPARE(rig.stored().serverUrl(), rig.url());
}

// A store that cannot keep the sign-in does not undo it: the user works
// signed in for this run and the screens can say that it is not remembered.
void TestAppNotifier::loginThatCannotBeStored()
{
    NotifierRig rig;
    // settingsFileMissing returns a reason when it is non-empty, and the test is skipped with that
    // reason.
    if (const QString missing = TestSupport::settingsFileMissing(rig.storage->settingsLocation()); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // The spy records every change of the remembered flag, and the flag starts true.
    QSignalSpy remembered(rig.notifier.get(), &AppNotifier::signInRememberedChanged);
    QVERIFY(rig.n().signInRemembered());
    // A folder where the settings file belongs: the settings cannot be written.
    QVERIFY(QDir().mkpath(rig.storage->settingsLocation()));

    runTask(rig.n().login(rig.url(), F::email, F::password));

    QVERIFY(rig.state().isLoggedIn());
    QCOMPARE(rig.state().error(), std::nullopt);
    QCOMPARE(rig.state().projects().size(), 2);
    // The flag flips once to false, and the sign-in, its projects and the absence of an error stay
    // as if the write had worked.
    QVERIFY(!rig.n().signInRemembered());
    QCOMPARE(remembered.size(), 1);
    QCOMPARE(remembered.first().first().toBool(), false);
}

// ---- start ----

void TestAppNotifier::restoreAtStart()
{
    NotifierRig rig;
    // openBoard leaves a stored sign-in with this board chosen; without a credential store the
    // token is not kept, so the rest of the test cannot run.
    rig.openBoard(F::boardWithInbox);
    if (!rig.storage->credentialStoreAvailable())
        QSKIP("No credential store in this session: a sign-in is not kept across a restart");
    const QString token = *rig.stored().accessToken();

    // restart gives a fresh notifier over the same store, and loadSettings replays the stored
    // sign-in in this order: user, projects, the chosen board, then the cards of its inbox list.
    rig.restart();
    runTask(rig.n().loadSettings());

    QCOMPARE(rig.requestLines(), QStringList({line("GET", "/api/users/me"), line("GET", "/api/projects"),
                                              line("GET", "/api/boards/" + F::boardWithInbox),
                                              line("GET", "/api/lists/" + F::listInbox + "/cards")}));
    for (const TestSupport::RecordedRequest &request : rig.server.requests())
        QCOMPARE(request.header("Authorization"), "Bearer " + token.toUtf8());

    const AppState &state = rig.state();
    QVERIFY(state.isLoggedIn());
    QVERIFY(!state.isLoading());
    QCOMPARE(state.error(), std::nullopt);
    QCOMPARE(state.serverUrl(), rig.url());
    QCOMPARE(state.currentUser()->id, F::userMe);
    QCOMPARE(state.selectedProjectId(), F::projectMain);
    QCOMPARE(state.selectedBoardId(), F::boardWithInbox);
    // The stored list choice is the word "inbox", which resolves to the list whose id is
    // F::listInbox.
    QCOMPARE(state.selectedListId(), QStringLiteral("inbox"));
    QCOMPARE(state.inboxList()->id, F::listInbox);
    QCOMPARE(state.boardLists().size(), 6);
    QCOMPARE(idsOf(state.listCards()), QStringList{F::cardInbox});
    // The stored settings come first, then the sign-in is in force.
    QVERIFY(!rig.published.first().isLoggedIn());
    QCOMPARE(rig.published.first().selectedBoardId(), F::boardWithInbox);
    QVERIFY(rig.published.at(1).isLoggedIn());
}

void TestAppNotifier::restoreWithRejectedToken()
{
    NotifierRig rig;
    // The planted token is one the server does not know, while the address, project and board are
    // real; the arg calls fill %1 to %3.
    plantEntry(*rig.storage, QString::fromUtf8(R"({"serverUrl":"%1","accessToken":"revoked-token",)"
                                            R"("selectedProjectId":"%2","selectedBoardId":"%3"})")
                                 .arg(rig.url(), F::projectMain, F::boardWithInbox));

    runTask(rig.n().loadSettings());

    // The first refusal ends the sign-in; the address and choices stay for
    // signing in again.
    const AppState &state = rig.state();
    QVERIFY(!state.isLoggedIn());
    QVERIFY(rig.n().sessionEnded());
    QVERIFY(!state.isLoading());
    QCOMPARE(state.serverUrl(), rig.url());
    QCOMPARE(state.selectedBoardId(), F::boardWithInbox);
    QCOMPARE(state.projects().size(), 0);
    QCOMPARE(state.currentUser(), std::nullopt);
    QCOMPARE(state.error(), std::nullopt);
    // Only the user request is sent: its refusal ends the session at once, with no error shown and
    // no project request.
    QCOMPARE(rig.requestLines(), QStringList({line("GET", "/api/users/me")}));
}

void TestAppNotifier::startWithoutStoredSignIn_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");

    // A default AppState is what both an absent entry and text that is not JSON must load as.
    const AppState fresh;
    QTest::newRow("nothing stored") << QString() << dump(fresh);
    QTest::newRow("unreadable entry") << QStringLiteral("{not json") << dump(fresh);
    // Preferences and choices load with no address, so nothing is asked of any server.
    QTest::newRow("preferences and choices, no address")
        << QString::fromUtf8(R"({"theme":"dark","locale":"de","minimizeToTray":false,"startMinimized":true,)"
                          R"("openAtLogin":true,"autoUpdate":false,"hotkey":"Alt+K",)"
                          R"("selectedProjectId":"p1","selectedBoardId":"b1","selectedListId":"inbox"})")
        << dump(chosenPreferences.copyWith({.selectedProjectId = QStringLiteral("p1"),
                                            .selectedBoardId = QStringLiteral("b1"),
                                            .selectedListId = QStringLiteral("inbox")}));
    // An address without a token is kept along with the theme, but no sign-in is attempted.
    QTest::newRow("address without a token")
        << QString::fromUtf8(R"({"serverUrl":"https://korvel.example.com","theme":"light"})")
        << dump(fresh.copyWith({.serverUrl = QStringLiteral("https://korvel.example.com"),
                                .preferences = {.theme = QStringLiteral("light")}}));
}

void TestAppNotifier::startWithoutStoredSignIn()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    NotifierRig rig;
    if (!entry.isEmpty())
        plantEntry(*rig.storage, entry);

    runTask(rig.n().loadSettings());

    QCOMPARE(dump(rig.state()), expected);
    // No row sends a request, since none of them has both an address and a token.
    QCOMPARE(rig.requestLines(), QStringList());
}

// "" is the stored way of saying "no board": nothing is asked for it.
void TestAppNotifier::startWithStoredEmptyBoardId()
{
    NotifierRig rig;
    // The token is a valid one issued by the test server, so the sign-in succeeds and only the
    // empty board id is under test.
    plantEntry(*rig.storage, QString::fromUtf8(R"({"serverUrl":"%1","accessToken":"%2",)"
                                            R"("selectedProjectId":"%3","selectedBoardId":""})")
                                 .arg(rig.url(), rig.server.issueToken(), F::projectMain));

    runTask(rig.n().loadSettings());

    QCOMPARE(rig.requestLines(), QStringList({line("GET", "/api/users/me"), line("GET", "/api/projects")}));
    const AppState &state = rig.state();
    QVERIFY(state.isLoggedIn());
    QVERIFY(!state.isLoading());
    QCOMPARE(state.error(), std::nullopt);
    // The empty board id stays an empty string rather than becoming absent, and no lists or inbox
    // list are loaded for it.
    QCOMPARE(state.selectedBoardId(), QString());
    QCOMPARE(state.boardLists().size(), 0);
    QCOMPARE(state.inboxList(), std::nullopt);
    QCOMPARE(state.projects().size(), 2);
}

// ---- sign-out ----

void TestAppNotifier::logoutKeepsPreferences()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    choosePreferences(rig.n());
    // History is cleared after the preferences are set, so the single publication and the single
    // request below belong to the sign-out.
    rig.forgetHistory();

    runTask(rig.n().logout());

    // The address stays, for the next sign-in.
    QCOMPARE(dump(rig.state()), dump(chosenPreferences.copyWith({.serverUrl = rig.url()})));
    QCOMPARE(rig.published.size(), 1);
    // The server is told to end the session, and nothing else.
    QTRY_COMPARE(rig.requestLines(), QStringList{line("DELETE", "/api/access-tokens/me")});
    const AppSettings stored = rig.stored();
    QCOMPARE(stored.serverUrl(), rig.url());
    // The token and all three selections are cleared from the store, while the address and the
    // preferences stay.
    QCOMPARE(stored.accessToken(), std::nullopt);
    QCOMPARE(stored.selectedProjectId(), std::nullopt);
    QCOMPARE(stored.selectedBoardId(), std::nullopt);
    QCOMPARE(stored.selectedListId(), std::nullopt);
    QCOMPARE(dumpPreferences(preferencesOf(stored)), dumpPreferences(chosenPreferences));

    // A start after the sign-out shows the login screen with the preferences
    // and the address of the last sign-in.
    rig.restart();
    runTask(rig.n().loadSettings());
    QCOMPARE(dump(rig.state()), dump(chosenPreferences.copyWith({.serverUrl = rig.url()})));
    // A restart with no token sends no request and shows the preferences and the address.
    QCOMPARE(rig.requestLines(), QStringList());
}

// The settings cannot be written (a folder where the file belongs): the
// sign-out happens all the same, and says what was not stored.
void TestAppNotifier::logoutThatCannotBeStoredStillSignsOut()
{
    NotifierRig rig;
    if (const QString missing = TestSupport::settingsFileMissing(rig.storage->settingsLocation()); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    rig.openBoard(F::boardWithInbox);
    rig.forgetHistory();
    const QString location = rig.storage->settingsLocation();
    // The settings file is removed and a folder is made at its path, so the next write of the
    // settings fails.
    QVERIFY(QFile::remove(location));
    QVERIFY(QDir().mkpath(location));

    runTask(rig.n().logout());

    QVERIFY(!rig.state().isLoggedIn());
    QCOMPARE(rig.state().selectedBoardId(), std::nullopt);
    QVERIFY(rig.state().error().has_value());
    // The sign-out still happens; the error names the sign-out action, the not-saved cause, and
    // the path that could not be written.
    QCOMPARE(rig.state().error()->action, AppError::Action::SignOut);
    QCOMPARE(rig.state().error()->cause, AppError::Cause::NotSaved);
    QCOMPARE(rig.state().error()->detail, location);

    // Nor does a start afterwards find a sign-in.
    QVERIFY(QDir(location).removeRecursively());
    rig.restart();
    runTask(rig.n().loadSettings());
    QVERIFY(!rig.state().isLoggedIn());
    QCOMPARE(rig.requestLines(), QStringList());
}

void TestAppNotifier::settingsAreTheOwnersAlone()
{
    NotifierRig rig;
    if (const QString missing = TestSupport::settingsFileMissing(rig.storage->settingsLocation()); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QFileInfo file(rig.storage->settingsLocation());
    // A folder made open to everyone before, as a umask of 022 would leave it.
    QVERIFY(QDir().mkpath(file.absolutePath()));
    QVERIFY(QFile::setPermissions(file.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                           | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                           | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                           | QFileDevice::ExeOther));
    rig.openBoard(F::boardWithInbox);

    // Any group or other bit on the settings file or its folder fails the test; the owner must
    // still be able to write the file.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(file.exists());
    QCOMPARE(QFile::permissions(file.absoluteFilePath()) & others, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(file.absolutePath()) & others, QFileDevice::Permissions());
    QVERIFY(QFile::permissions(file.absoluteFilePath()) & QFileDevice::WriteOwner);
}

void TestAppNotifier::addressWithCredentialsIsRefused_data()
{
    QTest::addColumn<QString>("userInfo");
    QTest::newRow("user and password") << "ada:secret@";
    QTest::newRow("user only") << "ada@";
    QTest::newRow("empty password") << "ada:@";
}

void TestAppNotifier::addressWithCredentialsIsRefused()
{
    QFETCH(QString, userInfo);
    NotifierRig rig;
    const QString address = rig.url().replace(u"http://"_s, u"http://"_s + userInfo);

    QVERIFY_THROWS_EXCEPTION(std::exception, runTask(rig.n().login(address, F::email, F::password)));

    QVERIFY(!rig.state().isLoggedIn());
    QVERIFY(rig.state().error().has_value());
    QCOMPARE(rig.state().error()->action, AppError::Action::SignIn);
    // The refusal comes before any request is sent and before anything is stored, and the error
    // text leaves out the password.
    QVERIFY(!debugText(*rig.state().error()).contains(u"secret"_s));
    QCOMPARE(rig.requestLines(), QStringList());
    QCOMPARE(rig.stored().serverUrl(), std::nullopt);
    QCOMPARE(rig.stored().accessToken(), std::nullopt);
}

// ---- preferences ----

namespace {

// Each field name selects its setter: the flags take value.toBool(), the hotkey and locale take
// value.toString(), and any other name, theme included, goes to setTheme.
QCoro::Task<> runSetter(AppNotifier &notifier, const QString &setter, const QVariant &value)
{
    if (setter == QLatin1String("autoUpdate"))
        return notifier.setAutoUpdate(value.toBool());
    if (setter == QLatin1String("startMinimized"))
        return notifier.setStartMinimized(value.toBool());
    if (setter == QLatin1String("minimizeToTray"))
        return notifier.setMinimizeToTray(value.toBool());
    if (setter == QLatin1String("openAtLogin"))
        return notifier.setOpenAtLogin(value.toBool());
    if (setter == QLatin1String("hotkey"))
        return notifier.setHotkey(value.toString());
    if (setter == QLatin1String("locale"))
        return notifier.setLocale(value.toString());
    return notifier.setTheme(value.toString());
}

// Scans the "name: value" lines of dumpPreferences for the field and returns the rest of the line;
// a line such as "hotkey: Alt+K" gives "Alt+K", and a missing field gives an invalid QVariant that
// converts to an empty string.
QVariant fieldOf(const AppState &state, const QString &field)
{
    const QString prefix = field + QStringLiteral(": ");
    for (const QString &entry : dumpPreferences(state).split(u'\n')) {
        if (entry.startsWith(prefix))
            return entry.mid(prefix.size());
    }
    return {};
}

} // namespace

void TestAppNotifier::setters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("desktopCalls");
    // autoCheck 1 expects the update service's automatic check to be active afterwards, 0 expects
    // it to be inactive, and -1 leaves it unchecked.
    QTest::addColumn<int>("autoCheck"); // -1: not the update service's business

    QTest::newRow("autoUpdate off") << "autoUpdate" << QVariant(false) << QStringList() << 0;
    QTest::newRow("autoUpdate on") << "autoUpdate" << QVariant(true) << QStringList() << 1;
    QTest::newRow("startMinimized") << "startMinimized" << QVariant(true) << QStringList() << -1;
    // desktopCalls lists the calls the desktop integration should record, in order; an empty list
    // means that the setter must not touch the desktop.
    QTest::newRow("minimizeToTray off") << "minimizeToTray" << QVariant(false)
                                        << QStringList{"setMinimizeToTray(false)"} << -1;
    QTest::newRow("minimizeToTray on") << "minimizeToTray" << QVariant(true)
                                       << QStringList{"setMinimizeToTray(true)"} << -1;
    QTest::newRow("openAtLogin on") << "openAtLogin" << QVariant(true) << QStringList{"setOpenAtLogin(true)"} << -1;
    QTest::newRow("openAtLogin off") << "openAtLogin" << QVariant(false) << QStringList{"setOpenAtLogin(false)"}
                                     << -1;
    QTest::newRow("hotkey") << "hotkey" << QVariant("Ctrl+Alt+Space") << QStringList{"registerHotkey(Ctrl+Alt+Space)"}
                            << -1;
    QTest::newRow("locale") << "locale" << QVariant("pt") << QStringList() << -1;
    QTest::newRow("theme") << "theme" << QVariant("dark") << QStringList() << -1;
}

void TestAppNotifier::setters()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QStringList, desktopCalls);
    QFETCH(int, autoCheck);
    NotifierRig rig;
    // Start from the other state, so that the change shows.
    if (autoCheck == 0)
        rig.updates->setAutoCheckInterval();
    QString storedAtCall;
    // The planted hook snapshots the stored entry each time the desktop is called, to prove that
    // the value was written before the call.
    rig.desktop.onCall = [&](const QString &) { storedAtCall = storedEntry(*rig.storage); };

    runTask(runSetter(rig.n(), field, value));

    // A bool converts to "true" or "false", which is the form that fieldOf returns from the dump.
    const QString expected = value.toString();
    // A setter publishes once, and the new value shows in that publication, in the current state
    // and in the stored settings.
    QCOMPARE(rig.published.size(), 1);
    QCOMPARE(fieldOf(rig.published.first(), field).toString(), expected);
    QCOMPARE(fieldOf(rig.state(), field).toString(), expected);
    QCOMPARE(fieldOf(preferencesOf(rig.stored()), field).toString(), expected);
    QCOMPARE(rig.desktop.calls, desktopCalls);
    // The service hears of it once it is stored.
    if (!desktopCalls.isEmpty()) {
        // A bool must appear unquoted in the stored JSON, as in "minimizeToTray":false, and a
        // string quoted, as in "hotkey":"Ctrl+Alt+Space".
        const QString member = value.typeId() == QMetaType::Bool ? u"\"%1\":%2"_s.arg(field, expected)
                                                                 : u"\"%1\":\"%2\""_s.arg(field, expected);
        QVERIFY2(storedAtCall.contains(member), qPrintable(storedAtCall));
    }
    if (autoCheck >= 0)
        QCOMPARE(rig.updates->isAutoCheckActive(), autoCheck == 1);
    // No preference setter talks to the server.
    QCOMPARE(rig.requestLines(), QStringList());
}

void TestAppNotifier::settersWithoutDesktop()
{
    NotifierRig rig;
    // With no desktop integration the setters still store their values and update the state, and
    // the hotkey status stays absent.
    rig.n().setDesktopIntegration(nullptr);

    runTask(rig.n().setMinimizeToTray(false));
    runTask(rig.n().setOpenAtLogin(true));
    runTask(rig.n().setHotkey(QStringLiteral("Alt+K")));

    QCOMPARE(rig.desktop.calls, QStringList());
    QCOMPARE(rig.n().hotkeyStatus(), std::nullopt);
    const AppSettings stored = rig.stored();
    QVERIFY(!stored.minimizeToTray());
    QVERIFY(stored.openAtLogin());
    QCOMPARE(stored.hotkey(), QStringLiteral("Alt+K"));
    QCOMPARE(rig.state().hotkey(), QStringLiteral("Alt+K"));
}

void TestAppNotifier::hotkeyStatusFollowsTheDesktop()
{
    NotifierRig rig;
    QSignalSpy changes(rig.notifier.get(), &AppNotifier::hotkeyStatusChanged);
    // Before any hotkey is set, the status is absent.
    QCOMPARE(rig.n().hotkeyStatus(), std::nullopt);

    // hotkeyAnswer is what the rig's desktop reports for the next hotkey registration.
    rig.desktop.hotkeyAnswer = HotkeyStatus::Refused;
    runTask(rig.n().setHotkey(QStringLiteral("Ctrl+Shift+K")));
    QCOMPARE(rig.n().hotkeyStatus(), HotkeyStatus::Refused);
    // Refused by the system, the choice is still the user's setting.
    QCOMPARE(rig.state().hotkey(), QStringLiteral("Ctrl+Shift+K"));
    QCOMPARE(rig.stored().hotkey(), QStringLiteral("Ctrl+Shift+K"));

    rig.desktop.hotkeyAnswer = HotkeyStatus::Active;
    runTask(rig.n().setHotkey(QStringLiteral("Ctrl+Shift+L")));
    QCOMPARE(rig.n().hotkeyStatus(), HotkeyStatus::Active);

    // The signal fires once per status change and carries the new status: first Refused, then
    // Active.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).at(0).value<HotkeyStatus>(), HotkeyStatus::Refused);
    QCOMPARE(changes.at(1).at(0).value<HotkeyStatus>(), HotkeyStatus::Active);
}

void TestAppNotifier::failingStoreFailsTheSetter()
{
    NotifierRig rig;
    if (const QString missing = TestSupport::settingsFileMissing(rig.storage->settingsLocation()); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // A folder at the settings path makes every write fail, so each setter throws
    // SettingsWriteError.
    QVERIFY(QDir().mkpath(rig.storage->settingsLocation()));

    QVERIFY_THROWS_EXCEPTION(SettingsWriteError, runTask(rig.n().setTheme(QStringLiteral("dark"))));
    QVERIFY_THROWS_EXCEPTION(SettingsWriteError, runTask(rig.n().setMinimizeToTray(false)));

    // Shown as chosen (no rollback), but the desktop was not told.
    QCOMPARE(rig.state().theme(), QStringLiteral("dark"));
    QVERIFY(!rig.state().minimizeToTray());
    QCOMPARE(rig.desktop.calls, QStringList());
}

// ---- the state container ----

void TestAppNotifier::providerHoldsOneNotifier()
{
    // Repeated calls return the same provider and the same notifier.
    AppProvider &provider = appProvider();
    AppNotifier &notifier = provider.notifier();
    QCOMPARE(&appProvider().notifier(), &notifier);
    QCOMPARE(&appProvider(), &provider);
    // Fresh, and nothing loaded.
    QCOMPARE(dump(provider.state()), dump(AppState()));

    // watcher is the context object for the watch; each published state is appended to seen.
    QObject watcher;
    QList<AppState> seen;
    provider.watch(&watcher, [&](const AppState &state) { seen.append(state); });
    // The program's server client is not configured: the load fails at once,
    // without a request, after two publications.
    QVERIFY_THROWS_EXCEPTION(ApiException, runTask(notifier.loadProjects()));

    QCOMPARE(seen.size(), 2);
    QVERIFY(seen.at(0).isLoading());
    QVERIFY(!seen.at(1).isLoading());
    QVERIFY(seen.at(1).error());
    QCOMPARE(seen.at(1).error()->action, AppError::Action::Load);
    QCOMPARE(dump(provider.state()), dump(seen.at(1)));

    // Records equal to the last one reach the watchers all the same.
    QVERIFY_THROWS_EXCEPTION(ApiException, runTask(notifier.loadProjects()));
    QCOMPARE(seen.size(), 4);
    QCOMPARE(dump(seen.at(2)), dump(seen.at(0)));
    QCOMPARE(dump(seen.at(3)), dump(seen.at(1)));
}

// Watchers act on the parts a publication names: a part left out would leave
// a screen showing the old value, a part named wrongly would redo work.
void TestAppNotifier::publicationsSayWhatChanged()
{
    using Part = AppState::Part;
    NotifierRig rig;
    QSignalSpy spy(rig.notifier.get(), &AppNotifier::stateChanged);
    // changesAt reads the set of changed parts carried by emission i of stateChanged.
    const auto changesAt = [&spy](qsizetype i) { return spy.at(i).at(0).value<AppState::Changes>(); };

    runTask(rig.n().setTheme(u"dark"_s));
    // The second setTheme changes nothing, but it is still published, with an empty set of
    // changes.
    runTask(rig.n().setTheme(u"dark"_s)); // equal: published, naming nothing
    runTask(rig.n().setHotkey(u"Alt+K"_s));
    QCOMPARE(spy.size(), 3);
    QCOMPARE(changesAt(0), AppState::Changes(Part::Theme));
    QCOMPARE(changesAt(1), AppState::Changes());
    // A hotkey change is named as Preferences, not as a part of its own.
    QCOMPARE(changesAt(2), AppState::Changes(Part::Preferences));

    spy.clear();
    rig.signIn();
    AppState::Changes seen;
    for (qsizetype i = 0; i < spy.size(); ++i)
        seen |= changesAt(i);
    // Taken together, the sign-in publications name at least the sign-in, the server, the projects
    // and the loading flag, and none of them names the theme, the locale or the preferences.
    QCOMPARE(seen & (Part::SignIn | Part::Server | Part::Projects | Part::Loading),
             Part::SignIn | Part::Server | Part::Projects | Part::Loading);
    QVERIFY(!(seen & (Part::Theme | Part::Locale | Part::Preferences)));

    // What every publication names is what differs from the one before.
    const AppState before = rig.state();
    spy.clear();
    runTask(rig.n().selectProject(F::projectMain));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(changesAt(0), AppState::Changes(Part::Selection));
    // Selecting a project publishes once, and changesFrom on the state before it yields the same
    // single part, Selection.
    QCOMPARE(rig.state().changesFrom(before), AppState::Changes(Part::Selection));
}

// A GUI-less main: the notifier tests need a core application only, with no widgets.
QTEST_GUILESS_MAIN(TestAppNotifier)
#include "tst_app_notifier.moc"
