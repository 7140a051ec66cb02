/*
 * Tests a settings store that keeps the program's settings as one compact JSON text under a single
 * QSettings key in an INI file, and keeps the access token in a Secret Service entry named by a
 * test-only service string. The cases fall into three groups: the text entry, which runs in any
 * session; the token's placement, checked through the secret-tool command outside the store; and
 * sessions with no credential store. For the last group the same binary is started again as a
 * child process, chosen by an environment variable, and prints one marked JSON line that the
 * parent parses. For each case, init gives an empty settings folder, a cleared token and a fresh
 * store, and cleanup removes them again. initTestCase probes the Secret Service once, and the
 * credential cases skip when that probe fails.
 */
#include "build_config.h"
#include "core/services/storage_service.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using TestSupport::runTask;

// These declarations let both types be used as QTest data columns, through addColumn and QFETCH.
Q_DECLARE_METATYPE(AppSettings)
Q_DECLARE_METATYPE(AppSettingsChanges)

// Readable failures for QCOMPARE.
char *toString(const AppSettings &settings)
{
    // QCOMPARE picks up these overloads to print values on failure: the settings print as their
    // JSON followed by the token, or by "(none)" when there is no token.
    return QTest::toString(settings.toJson() + " with token "
                           + settings.accessToken().value_or(QStringLiteral("(none)")).toUtf8());
}

char *toString(const std::optional<QString> &text)
{
    // Present text is quoted so that an empty string differs visibly from absence. QTest frees the
    // returned buffer, so the absent case is copied with qstrdup rather than returned as a
    // literal.
    return text ? QTest::toString(u'"' + *text + u'"') : qstrdup("(absent)");
}

namespace {

// The QSettings key that holds the whole settings record as a single JSON string.
const QString entryKey = QStringLiteral("korvel_settings");
const QString serverUrl = QStringLiteral("https://korvel.example.com");
const QString token = QStringLiteral("tok-7f3a9c-secret");
// Matches the set-aside copies of unreadable entries in the settings folder; backups() lists the
// files it matches.
const QString brokenBackupPattern = QStringLiteral("*.broken-*.json");

// The credential entry of these tests: never the program's own, so a run in a
// developer's session cannot touch a real sign-in.
QString testCredentialService()
{
    // Built from the application id plus a fixed suffix, so the test entry stays apart from the
    // program's own.
    return QString::fromLatin1(BuildConfig::appId) + QStringLiteral(".tst_storage_service");
}

// The entry exactly as the store holds it, read through QSettings like the
// program, from the real settings file.
std::optional<QString> storedText(const StorageService &store)
{
    const QVariant value = QSettings(store.settingsLocation(), QSettings::IniFormat).value(entryKey);
    // An invalid variant, which means no key or no file, gives nullopt, so an absent entry stays
    // distinct from an empty string.
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

// Writes an entry as an earlier version of the program (or a user) may have.
void plantEntry(const StorageService &store, const QString &text)
{
    QSettings settings(store.settingsLocation(), QSettings::IniFormat);
    settings.setValue(entryKey, text);
    // Flushed at once, so that the store, which reads afterwards, finds the planted text in the
    // file.
    settings.sync();
}

// Every regular file below the folders whose bytes contain the needle.
QStringList filesContaining(const QStringList &folders, const QByteArray &needle)
{
    QStringList found;
    for (const QString &folder : folders) {
        // Hidden and system files are included and subfolders are walked, so dot-files anywhere
        // below the folder are searched too.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that cannot be opened is skipped, so it counts as not containing the needle.
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
                found << file.fileName();
        }
    }
    return found;
}

// Sets every field to a non-empty value. Each flag, the locale and the hotkey differ from the
// defaults shown in writesCompactTextInFixedOrder, so a field left unchanged or reset always shows
// up in a comparison.
AppSettingsChanges everyField()
{
    return {
        .serverUrl = serverUrl,
        .accessToken = token,
        .selectedProjectId = QStringLiteral("p1"),
        .selectedBoardId = QStringLiteral("b1"),
        .selectedListId = QStringLiteral("inbox"),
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

// ---- secret-tool: reads the Secret Service independently of QtKeychain ----

struct ToolResult
{
    // These defaults (not ran, exit code -1) are what a start failure or a timeout returns.
    bool ran = false;
    int exitCode = -1;
    QByteArray output;
};

// Runs secret-tool, writes the input to its stdin and then waits. The result is the default
// ToolResult when the tool does not start within 5 s or does not finish within 15 s.
ToolResult secretTool(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), arguments);
    if (!tool.waitForStarted(5000))
        return {};
    tool.write(input);
    // Closing stdin gives the tool end of input; "store" reads the secret from stdin and would
    // otherwise wait until the timeout.
    tool.closeWriteChannel();
    if (!tool.waitForFinished(15000)) {
        // The hung tool is killed and waited for, so the QProcess is not destroyed while it is
        // still running.
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    // ran is true only for a normal exit, so a crashed tool reports as not ran.
    return {tool.exitStatus() == QProcess::NormalExit, tool.exitCode(), tool.readAllStandardOutput()};
}

// QtKeychain's attributes for the token entry.
QStringList tokenAttributes()
{
    // The attribute pairs are server=<test service> and user=accessToken; lookup and clear both
    // use exactly these pairs.
    return {QStringLiteral("server"), testCredentialService(), QStringLiteral("user"), QStringLiteral("accessToken")};
}

std::optional<QString> keychainToken()
{
    const ToolResult result = secretTool(QStringList{QStringLiteral("lookup")} + tokenAttributes());
    // A tool that did not run, or that exited non-zero, counts as no token.
    if (!result.ran || result.exitCode != 0)
        return std::nullopt;
    return QString::fromUtf8(result.output);
}

void clearKeychainToken()
{
    // The result is ignored: clearing an entry that is not there is fine before and after a case.
    secretTool(QStringList{QStringLiteral("clear")} + tokenAttributes());
}

// Empty when a Secret Service answers and keeps what is written to it;
// otherwise why the credential store cases are skipped.
QString secretServiceMissing()
{
    // The probe uses its own service name, so it never touches the token entry the cases check.
    const QStringList probe = {QStringLiteral("server"), testCredentialService() + QStringLiteral(".probe"),
                               QStringLiteral("user"), QStringLiteral("probe")};
    const ToolResult stored =
        secretTool(QStringList{QStringLiteral("store"), QStringLiteral("--label=probe")} + probe, "probe");
    // The missing binary is named only when the store call did not run; a tool that runs but
    // reaches no service falls through to the next check.
    if (!stored.ran && QStandardPaths::findExecutable(QStringLiteral("secret-tool")).isEmpty())
        return QStringLiteral("secret-tool is not installed (package libsecret-tools)");
    const ToolResult lookedUp = secretTool(QStringList{QStringLiteral("lookup")} + probe);
    // The probe is cleared before the decision, so it leaves nothing behind either way.
    secretTool(QStringList{QStringLiteral("clear")} + probe);
    // The store call must exit 0 and the lookup must return exactly the stored bytes. A locked
    // keyring or an absent service fails one of these two checks.
    if (stored.exitCode != 0 || lookedUp.output != "probe") {
        return QStringLiteral("no Secret Service in this session; run the tests under dbus-run-session "
                              "with an unlocked gnome-keyring, as scripts/test.sh does");
    }
    return {};
}

// ---- the child process: the store in a session without a credential store ----

const char childScenarioVariable[] = "KORVEL_STORAGE_CHILD";
// This prefix finds the result line among any other output, such as Qt warnings, on the child's
// stdout.
const char childResultMarker[] = "KORVEL-CHILD-RESULT ";

QJsonValue jsonOf(const std::optional<QString> &text)
{
    // Absence becomes JSON null, so the parent can check it with isNull().
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Signs in (or finds a token in the clear), changes a preference, "restarts"
// with a second store, and signs out; reports what it saw as one JSON line.
QJsonObject runChildScenario(const QString &scenario)
{
    QJsonObject seen;
    // This store lives through the whole scenario; clearAuth is called on it at the end, while its
    // memory still holds the token.
    StorageService store(testCredentialService());
    int unavailableSignals = 0;
    // Counts only the signals that report false; the parent expects exactly one for the whole
    // scenario.
    QObject::connect(&store, &StorageService::credentialStoreAvailableChanged, &store,
                     [&](bool available) { unavailableSignals += available ? 0 : 1; });

    if (scenario == QLatin1String("token in the clear")) {
        // Plants the token inside the text entry, as the store would read an older entry.
        plantEntry(store, QStringLiteral(R"({"serverUrl":"%1","accessToken":"%2"})").arg(serverUrl, token));
        seen[QStringLiteral("tokenRead")] = jsonOf(runTask(store.getSettings()).accessToken());
        // A later write is the point where the store would move a text token elsewhere; here no
        // credential store answers it.
        runTask(store.updateSettings({.preferences = {.theme = QStringLiteral("dark")}}));
    } else {
        runTask(store.updateSettings({.serverUrl = serverUrl, .accessToken = token}));
        seen[QStringLiteral("tokenRead")] = jsonOf(runTask(store.getSettings()).accessToken());
        runTask(store.updateSettings({.preferences = {.theme = QStringLiteral("dark")}}));
    }
    // Read back after the writes, to show that the token is still known in memory for this run.
    const AppSettings afterWrite = runTask(store.getSettings());
    seen[QStringLiteral("tokenAfterWrite")] = jsonOf(afterWrite.accessToken());
    seen[QStringLiteral("themeAfterWrite")] = afterWrite.theme();
    seen[QStringLiteral("available")] = store.credentialStoreAvailable();
    seen[QStringLiteral("errorText")] = store.credentialStoreError();
    // Read from the file itself, to show that the token was not written there in the clear.
    seen[QStringLiteral("entry")] = jsonOf(storedText(store));

    // A second store stands for the next start of the program. It shares no memory with the first,
    // so it could only get a token from disk or from a credential store.
    StorageService nextRun(testCredentialService());
    const AppSettings nextRunSettings = runTask(nextRun.getSettings());
    seen[QStringLiteral("tokenNextRun")] = jsonOf(nextRunSettings.accessToken());
    seen[QStringLiteral("serverNextRun")] = jsonOf(nextRunSettings.serverUrl());

    runTask(store.clearAuth());
    seen[QStringLiteral("tokenAfterClear")] = jsonOf(runTask(store.getSettings()).accessToken());
    seen[QStringLiteral("unavailableSignals")] = unavailableSignals;
    return seen;
}

// An exception becomes a "failure" key, so the parent reports its text instead of a missing
// marker. The exit code is always 0; the parent judges the run by the JSON alone.
int childMain(const QString &scenario)
{
    QJsonObject result;
    try {
        result = runChildScenario(scenario);
    } catch (const std::exception &e) {
        result[QStringLiteral("failure")] = QString::fromUtf8(e.what());
    }
    // Compact JSON keeps the result on one line, which the parent cuts at the first newline.
    std::printf("%s%s\n", childResultMarker, QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    // Flushed right away, so the whole line has reached the pipe before the process exits.
    std::fflush(stdout);
    return 0;
}

} // namespace

// Each private slot is one QTest case, or the _data table of the case of the same name; QTest runs
// init before each case and cleanup after it.
class TestStorageService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The settings entry (any session).
    void firstStartGivesDefaultsAndWritesNothing();
    void readsStoredEntries_data();
    void readsStoredEntries();
    void unreadableEntryFailsToRead_data();
    void unreadableEntryFailsToRead();
    void writesCompactTextInFixedOrder();
    void updateChangesOnlyGivenFields_data();
    void updateChangesOnlyGivenFields();
    void clearAuthKeepsAddressAndPreferences();
    void overlappingCallsAllLandInCallOrder_data();
    void overlappingCallsAllLandInCallOrder();
    void brokenEntryIsBackedUpAndReplaced_data();
    void brokenEntryIsBackedUpAndReplaced();
    void failingWriteFails_data();
    void failingWriteFails();

    // The Secret Service (skipped when this session has none).
    void signInGoesToTheCredentialStoreOnly();
    void signInSurvivesARestart();
    void clearAuthRemovesTheStoredToken();
    void savingWithoutTokenRemovesTheStoredToken();
    void tokenInTheClearMovesToTheCredentialStore();
    void credentialStoreTokenWinsOverTextToken();
    void tokenWithoutSettingsIsNotUsedAndIsRemoved();
    void unwritableSettingsKeepThisRunsToken();

    // A session where no credential store answers (child processes).
    void withoutCredentialStore_data();
    void withoutCredentialStore();

private:
    // The isolated root and the home folder are where the credential cases search for any file
    // that holds the token.
    QStringList diskFolders() const { return {m_root, QDir::homePath()}; }
    QStringList backups() const;

    // The isolated root set up in initTestCase; the settings file is expected to lie below it.
    QString m_root;
    // The folder of the settings file, which holds the set-aside copies as well; init removes it
    // before each case.
    QString m_settingsFolder;
    // Empty when the Secret Service probe passed; otherwise the reason given when the credential
    // cases are skipped.
    QString m_keychainMissing;
    // A new store for each case; some cases replace it during the case to stand for a restart.
    std::unique_ptr<StorageService> m_store;
};

void TestStorageService::initTestCase()
{
    m_root = TestSupport::isolateUserFolders();
    // A throwaway store gives the settings path; only its folder is kept.
    m_settingsFolder = QFileInfo(StorageService(testCredentialService()).settingsLocation()).absolutePath();
    // The probe runs once, and its result decides every credential case.
    m_keychainMissing = secretServiceMissing();
    if (!m_keychainMissing.isEmpty())
        qInfo("Credential store cases will be skipped: %s", qPrintable(m_keychainMissing));
}

void TestStorageService::init()
{
    // Removing the whole folder clears the settings file and any backups left by the previous
    // case.
    QDir(m_settingsFolder).removeRecursively();
    if (m_keychainMissing.isEmpty())
        clearKeychainToken();
    // The store is created only after the clean-up, so it starts with nothing on disk.
    m_store = std::make_unique<StorageService>(testCredentialService());
}

void TestStorageService::cleanup()
{
    // The store is destroyed before its token entry is cleared.
    m_store.reset();
    if (m_keychainMissing.isEmpty())
        clearKeychainToken();
}

QStringList TestStorageService::backups() const
{
    // Returns bare file names, not paths; the callers join them with m_settingsFolder.
    return QDir(m_settingsFolder).entryList({brokenBackupPattern}, QDir::Files);
}

// The do/while(false) wrapper makes the macro a single statement. QSKIP returns from the case that
// uses it.
#define SKIP_WITHOUT_SECRET_SERVICE()                                                                                  \
    do {                                                                                                               \
        if (!m_keychainMissing.isEmpty())                                                                              \
            QSKIP(qPrintable(m_keychainMissing));                                                                      \
    } while (false)

void TestStorageService::firstStartGivesDefaultsAndWritesNothing()
{
    // With no file present, reading gives the defaults and must not create the file.
    QCOMPARE(runTask(m_store->getSettings()), AppSettings());
    QCOMPARE(storedText(*m_store), std::nullopt);
    QVERIFY(!QFile::exists(m_store->settingsLocation()));
}

void TestStorageService::readsStoredEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<AppSettings>("expected");

    QTest::newRow("empty object") << QStringLiteral("{}") << AppSettings();
    // A JSON null gives the field's default, unlike the empty string in the next row.
    QTest::newRow("null theme and hotkey take defaults")
        << QStringLiteral(R"({"theme":null,"hotkey":null,"locale":"pl"})")
        << AppSettings({.preferences = {.locale = QStringLiteral("pl")}});
    QTest::newRow("empty theme stays empty")
        << QStringLiteral(R"({"theme":""})") << AppSettings({.preferences = {.theme = QString()}});
    // The number 42 is read as the text "42".
    QTest::newRow("number id gives its text")
        << QStringLiteral(R"({"selectedBoardId":42})") << AppSettings({.selectedBoardId = QStringLiteral("42")});
    // The string "false" is not a boolean, so autoUpdate keeps its default, while the other fields
    // in the same entry are still read.
    QTest::newRow("flag as a string is no flag")
        << QStringLiteral(R"({"autoUpdate":"false","theme":"dark"})")
        << AppSettings({.preferences = {.theme = QStringLiteral("dark")}});
    QTest::newRow("token in the clear is used")
        << QStringLiteral(R"({"serverUrl":"%1","accessToken":"%2"})").arg(serverUrl, token)
        << AppSettings({.serverUrl = serverUrl, .accessToken = token});
    // White space around the object is accepted, and an empty selectedListId stays empty text
    // rather than absent.
    QTest::newRow("full entry with surrounding white space")
        << QStringLiteral(" { \"serverUrl\" : \"%1\", \"selectedListId\" : \"\", \"autoUpdate\" : false } ").arg(serverUrl)
        << AppSettings({.serverUrl = serverUrl, .selectedListId = QString(), .preferences = {.autoUpdate = false}});
}

void TestStorageService::readsStoredEntries()
{
    QFETCH(QString, entry);
    QFETCH(AppSettings, expected);
    plantEntry(*m_store, entry);
    QCOMPARE(runTask(m_store->getSettings()), expected);
    QCOMPARE(storedText(*m_store), entry); // reading never writes
}

void TestStorageService::unreadableEntryFailsToRead_data()
{
    QTest::addColumn<QString>("entry");
    // A cut-short object, an array, a bare string and empty text all count as unreadable.
    QTest::newRow("not JSON") << QStringLiteral(R"({"theme":"dark")");
    QTest::newRow("JSON but not an object") << QStringLiteral(R"(["dark"])");
    QTest::newRow("JSON string") << QStringLiteral(R"("dark")");
    QTest::newRow("empty text") << QString();
}

void TestStorageService::unreadableEntryFailsToRead()
{
    QFETCH(QString, entry);
    plantEntry(*m_store, entry);
    // The read throws and leaves the entry exactly as it was planted.
    QVERIFY_THROWS_EXCEPTION(SettingsDecodeError, runTask(m_store->getSettings()));
    QCOMPARE(storedText(*m_store), entry);
    // Kept aside at once, so that the user can be told where it is.
    QCOMPARE(backups().size(), 1);
    // setAsidePath names that single copy, with its full path.
    QCOMPARE(QDir(m_settingsFolder).filePath(backups().first()), m_store->setAsidePath());
}

void TestStorageService::writesCompactTextInFixedOrder()
{
    runTask(m_store->updateSettings({.preferences = {.theme = QStringLiteral("dark")}}));
    // The exact text pins the compact form, the fixed key order and null for unset values. With no
    // sign-in done, accessToken is null, and the defaults appear in full: locale auto,
    // minimizeToTray true, autoUpdate true and so on.
    QCOMPARE(storedText(*m_store),
             QStringLiteral(R"({"serverUrl":null,"accessToken":null,"selectedProjectId":null,)"
                            R"("selectedBoardId":null,"selectedListId":null,"theme":"dark","locale":"auto",)"
                            R"("minimizeToTray":true,"startMinimized":false,"openAtLogin":false,)"
                            R"("autoUpdate":true,"hotkey":"Ctrl+Shift+P","lastTarget":null})"));
    // Places the settings file below the isolated root.
    QCOMPARE(m_store->settingsLocation(),
             QDir(m_root).filePath(QStringLiteral("config/korvel-notes/settings.conf")));
}

void TestStorageService::updateChangesOnlyGivenFields_data()
{
    QTest::addColumn<AppSettingsChanges>("changes");
    QTest::addColumn<AppSettings>("expected");

    // Applies one change to everyField and returns the result, so each row states only what its
    // change alters.
    const auto expect = [](void (*change)(AppSettingsChanges &)) {
        AppSettingsChanges values = everyField();
        change(values);
        return AppSettings(values);
    };
    QTest::newRow("theme only") << AppSettingsChanges{.preferences = {.theme = QStringLiteral("light")}}
                                << expect([](AppSettingsChanges &v) { v.preferences.theme = QStringLiteral("light"); });
    // An empty QString is a value, and it replaces b1 with empty text.
    QTest::newRow("empty board id is stored as text")
        << AppSettingsChanges{.selectedBoardId = QString()}
        << expect([](AppSettingsChanges &v) { v.selectedBoardId = QString(); });
    // Giving an explicit nullopt is the same as not giving the field at all.
    QTest::newRow("absent values change nothing")
        << AppSettingsChanges{.serverUrl = std::nullopt, .accessToken = std::nullopt} << AppSettings(everyField());
    QTest::newRow("new sign-in replaces address and token")
        << AppSettingsChanges{.serverUrl = QStringLiteral("https://other.example"), .accessToken = QStringLiteral("t2")}
        << expect([](AppSettingsChanges &v) {
               v.serverUrl = QStringLiteral("https://other.example");
               v.accessToken = QStringLiteral("t2");
           });
    // everyField sets both flags to false; this row turns them back to true.
    QTest::newRow("false flags") << AppSettingsChanges{.preferences = {.minimizeToTray = true, .autoUpdate = true}}
                                 << expect([](AppSettingsChanges &v) {
                                        v.preferences.minimizeToTray = true;
                                        v.preferences.autoUpdate = true;
                                    });
}

void TestStorageService::updateChangesOnlyGivenFields()
{
    QFETCH(AppSettingsChanges, changes);
    QFETCH(AppSettings, expected);
    // The full record is written first, so any field the second update wrongly changes stands out.
    runTask(m_store->updateSettings(everyField()));
    runTask(m_store->updateSettings(changes));

    QCOMPARE(runTask(m_store->getSettings()), expected);
    QCOMPARE(storedText(*m_store), QString::fromUtf8(expected.toJson()));
    // Even with a token set, the text entry holds accessToken as null.
    QVERIFY(storedText(*m_store)->contains(QLatin1String(R"("accessToken":null)")));
}

void TestStorageService::clearAuthKeepsAddressAndPreferences()
{
    runTask(m_store->updateSettings(everyField()));
    runTask(m_store->clearAuth());

    // And the address, for the next sign-in.
    const AppSettings expected({.serverUrl = everyField().serverUrl, .preferences = {
            .theme = QStringLiteral("dark"),
            .locale = QStringLiteral("de"),
            .minimizeToTray = false,
            .startMinimized = true,
            .openAtLogin = true,
            .autoUpdate = false,
            .hotkey = QStringLiteral("Alt+K"),
        }});
    QCOMPARE(runTask(m_store->getSettings()), expected);
    // After clearAuth, the token and all three selection ids are null in the text, while the
    // address and the preferences remain.
    QCOMPARE(storedText(*m_store),
             QStringLiteral(R"({"serverUrl":"https://korvel.example.com","accessToken":null,"selectedProjectId":null,)"
                            R"("selectedBoardId":null,"selectedListId":null,"theme":"dark","locale":"de",)"
                            R"("minimizeToTray":false,"startMinimized":true,"openAtLogin":true,)"
                            R"("autoUpdate":false,"hotkey":"Alt+K","lastTarget":null})"));
    // A new store, reading from disk, must agree with the store that wrote the file.
    QCOMPARE(runTask(StorageService(testCredentialService()).getSettings()), expected);
}

void TestStorageService::overlappingCallsAllLandInCallOrder_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<AppSettings>("expected");

    // Each row is a space-separated list of steps: field=value updates one field, signin sets the
    // address and token, and clear calls clearAuth.
    QTest::newRow("three different fields")
        << QStringLiteral("theme=dark locale=de board=b7")
        << AppSettings({.selectedBoardId = QStringLiteral("b7"), .preferences = {
                .theme = QStringLiteral("dark"),
                .locale = QStringLiteral("de"),
            }});
    QTest::newRow("same field twice, last call wins")
        << QStringLiteral("theme=dark theme=light") << AppSettings({.preferences = {.theme = QStringLiteral("light")}});
    // The clear step drops the board chosen before it and the token, but keeps the address; the
    // later theme still lands.
    QTest::newRow("sign-in, sign-out, preference")
        << QStringLiteral("signin board=b7 clear theme=dark") << AppSettings({.serverUrl = serverUrl, .preferences = {
                .theme = QStringLiteral("dark"),
            }});
    // A sign-in after clear brings the token back, while the theme set before clear is kept.
    QTest::newRow("sign-out, then sign-in")
        << QStringLiteral("theme=dark clear signin")
        << AppSettings({.serverUrl = serverUrl, .accessToken = token, .preferences = {
                .theme = QStringLiteral("dark"),
            }});
}

// Starts every call at once (none awaited before the next starts), as the
// notifier does when the user clicks quickly, then awaits them all.
void TestStorageService::overlappingCallsAllLandInCallOrder()
{
    QFETCH(QString, sequence);
    QFETCH(AppSettings, expected);

    std::vector<QCoro::Task<>> running;
    for (const QString &step : sequence.split(QLatin1Char(' '))) {
        // The text after the first '='; for signin and clear it is empty and is not used.
        const QString value = step.section(QLatin1Char('='), 1);
        if (step.startsWith(QLatin1String("theme=")))
            running.push_back(m_store->updateSettings({.preferences = {.theme = value}}));
        else if (step.startsWith(QLatin1String("locale=")))
            running.push_back(m_store->updateSettings({.preferences = {.locale = value}}));
        else if (step.startsWith(QLatin1String("board=")))
            running.push_back(m_store->updateSettings({.selectedBoardId = value}));
        else if (step == QLatin1String("signin"))
            running.push_back(m_store->updateSettings({.serverUrl = serverUrl, .accessToken = token}));
        else if (step == QLatin1String("clear"))
            running.push_back(m_store->clearAuth());
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
    // Started after the writes, so it must see all of them.
    QCoro::Task<AppSettings> reading = m_store->getSettings();
    // The tasks are awaited in the order they were started.
    for (QCoro::Task<> &task : running)
        runTask(std::move(task));

    QCOMPARE(runTask(std::move(reading)), expected);
    // The file must match the final state as well, not just the value that was read.
    QCOMPARE(storedText(*m_store), QString::fromUtf8(expected.toJson()));
}

void TestStorageService::brokenEntryIsBackedUpAndReplaced_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<AppSettings>("expected");

    // Cut off in the middle of a key, so the entry is no valid JSON.
    const QString cutShort = QStringLiteral(R"({"serverUrl":"%1","theme":"dark","autoUpd)").arg(serverUrl);
    // Ends in a trailing comma.
    const QString notJson = QStringLiteral(R"({"theme":"dark",)");
    const AppSettings light({.preferences = {.theme = QStringLiteral("light")}});
    const AppSettings saved({.preferences = {.locale = QStringLiteral("fr"), .hotkey = QStringLiteral("Alt+N")}});

    // The expected values keep nothing from the broken text: neither its address nor its dark
    // theme survive.
    QTest::newRow("cut short, then a preference") << cutShort << QStringLiteral("update") << light;
    QTest::newRow("cut short, then sign-out") << cutShort << QStringLiteral("clear") << AppSettings();
    QTest::newRow("cut short, then a whole record") << cutShort << QStringLiteral("save") << saved;
    QTest::newRow("not JSON, then a preference") << notJson << QStringLiteral("update") << light;
    QTest::newRow("not JSON, then sign-out") << notJson << QStringLiteral("clear") << AppSettings();
    QTest::newRow("array, then a preference") << QStringLiteral("[1,2]") << QStringLiteral("update") << light;
    QTest::newRow("empty text, then a sign-in")
        << QString() << QStringLiteral("signin") << AppSettings({.serverUrl = serverUrl, .accessToken = token});
}

void TestStorageService::brokenEntryIsBackedUpAndReplaced()
{
    QFETCH(QString, entry);
    QFETCH(QString, operation);
    QFETCH(AppSettings, expected);
    plantEntry(*m_store, entry);
    // The failed read makes the one backup, as shown in unreadableEntryFailsToRead; the operation
    // after it then writes a fresh entry.
    QVERIFY_THROWS_EXCEPTION(SettingsDecodeError, runTask(m_store->getSettings()));

    if (operation == QLatin1String("update"))
        runTask(m_store->updateSettings({.preferences = {.theme = QStringLiteral("light")}}));
    else if (operation == QLatin1String("clear"))
        runTask(m_store->clearAuth());
    else if (operation == QLatin1String("save"))
        runTask(m_store->saveSettings(AppSettings({.preferences = {
                .locale = QStringLiteral("fr"),
                .hotkey = QStringLiteral("Alt+N"),
            }})));
    else
        runTask(m_store->updateSettings({.serverUrl = serverUrl, .accessToken = token}));

    // The broken text is kept beside the settings file, and only once.
    const QStringList saved = backups();
    QCOMPARE(saved.size(), 1);
    // The copy is named after the settings file plus ".broken-"; the name is printed when the
    // check fails.
    QVERIFY2(saved.first().startsWith(QFileInfo(m_store->settingsLocation()).fileName() + QStringLiteral(".broken-")),
             qPrintable(saved.first()));
    QFile backup(QDir(m_settingsFolder).filePath(saved.first()));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The copy holds the planted text exactly, empty text included.
    QCOMPARE(QString::fromUtf8(backup.readAll()), entry);

    // The entry is readable again and later writes need no further backup.
    QCOMPARE(runTask(m_store->getSettings()), expected);
    QCOMPARE(storedText(*m_store), QString::fromUtf8(expected.toJson()));
    // A second write on the repaired entry must not add another backup.
    runTask(m_store->updateSettings({.preferences = {.openAtLogin = true}}));
    QCOMPARE(backups().size(), 1);
}

void TestStorageService::failingWriteFails_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("update") << QStringLiteral("update");
    QTest::newRow("clear") << QStringLiteral("clear");
    QTest::newRow("save") << QStringLiteral("save");
}

void TestStorageService::failingWriteFails()
{
    QFETCH(QString, operation);
    // A folder where the settings file belongs: QSettings cannot write it
    // (permissions would not stop a test that runs as root).
    QVERIFY(QDir().mkpath(m_store->settingsLocation()));

    if (operation == QLatin1String("update"))
        QVERIFY_THROWS_EXCEPTION(SettingsWriteError, runTask(m_store->updateSettings({.preferences = {
                .theme = QStringLiteral("dark"),
            }})));
    else if (operation == QLatin1String("clear"))
        QVERIFY_THROWS_EXCEPTION(SettingsWriteError, runTask(m_store->clearAuth()));
    else
        QVERIFY_THROWS_EXCEPTION(SettingsWriteError, runTask(m_store->saveSettings(AppSettings())));

    // The store keeps working once the file can be written again.
    QVERIFY(QDir(m_store->settingsLocation()).removeRecursively());
    runTask(m_store->updateSettings({.preferences = {.theme = QStringLiteral("dark")}}));
    QCOMPARE(runTask(m_store->getSettings()).theme(), QStringLiteral("dark"));
}

void TestStorageService::signInGoesToTheCredentialStoreOnly()
{
    SKIP_WITHOUT_SECRET_SERVICE();
    runTask(m_store->updateSettings({.serverUrl = serverUrl, .accessToken = token}));

    // The token must be found through secret-tool, outside the store.
    QCOMPARE(keychainToken(), token);
    QVERIFY(m_store->credentialStoreAvailable());
    const QString text = *storedText(*m_store);
    // The text entry holds the address but no token.
    QVERIFY2(text.startsWith(QStringLiteral(R"({"serverUrl":"%1","accessToken":null,)").arg(serverUrl)),
             qPrintable(text));
    // No file under the isolated root or the home folder holds the token's bytes.
    QCOMPARE(filesContaining(diskFolders(), token.toUtf8()), QStringList());
    QCOMPARE(runTask(m_store->getSettings()).accessToken(), token);
}

void TestStorageService::signInSurvivesARestart()
{
    SKIP_WITHOUT_SECRET_SERVICE();
    runTask(m_store->updateSettings(everyField()));
    // Replacing the store stands for a restart of the program.
    m_store = std::make_unique<StorageService>(testCredentialService());

    QCOMPARE(runTask(m_store->getSettings()), AppSettings(everyField()));
    // A preference change after the restart must keep the stored token.
    runTask(m_store->updateSettings({.preferences = {.theme = QStringLiteral("light")}}));
    QCOMPARE(keychainToken(), token);
    QCOMPARE(runTask(StorageService(testCredentialService()).getSettings()).accessToken(), token);
}

void TestStorageService::clearAuthRemovesTheStoredToken()
{
    SKIP_WITHOUT_SECRET_SERVICE();
    runTask(m_store->updateSettings(everyField()));
    QCOMPARE(keychainToken(), token);

    runTask(m_store->clearAuth());
    QCOMPARE(keychainToken(), std::nullopt);
    // A new store confirms the sign-out held on disk and in the credential store.
    QCOMPARE(runTask(StorageService(testCredentialService()).getSettings()).accessToken(), std::nullopt);
    // Signing out twice is harmless.
    runTask(m_store->clearAuth());
    // A sign-out with nothing stored leaves the store marked as available.
    QVERIFY(m_store->credentialStoreAvailable());
}

void TestStorageService::savingWithoutTokenRemovesTheStoredToken()
{
    SKIP_WITHOUT_SECRET_SERVICE();
    // saveSettings writes a whole record, so a record without a token removes the stored one.
    runTask(m_store->saveSettings(AppSettings({.serverUrl = serverUrl, .accessToken = token})));
    QCOMPARE(keychainToken(), token);

    runTask(m_store->saveSettings(AppSettings({.serverUrl = serverUrl})));
    QCOMPARE(keychainToken(), std::nullopt);
    QCOMPARE(runTask(m_store->getSettings()), AppSettings({.serverUrl = serverUrl}));
}

void TestStorageService::tokenInTheClearMovesToTheCredentialStore()
{
    SKIP_WITHOUT_SECRET_SERVICE();
    plantEntry(*m_store, QStringLiteral(R"({"serverUrl":"%1","accessToken":"%2","theme":"dark"})").arg(serverUrl, token));

    // The text token is used when it is read.
    QCOMPARE(runTask(m_store->getSettings()).accessToken(), token);
    // The next write moves the token into the credential store and takes it out of the text.
    runTask(m_store->updateSettings({.preferences = {.locale = QStringLiteral("it")}}));

    QCOMPARE(keychainToken(), token);
    QVERIFY(storedText(*m_store)->contains(QLatin1String(R"("accessToken":null)")));
    QCOMPARE(filesContaining(diskFolders(), token.toUtf8()), QStringList());
    QCOMPARE(runTask(StorageService(testCredentialService()).getSettings()),
             AppSettings({.serverUrl = serverUrl, .accessToken = token, .preferences = {
                     .theme = QStringLiteral("dark"),
                     .locale = QStringLiteral("it"),
                 }}));
}

void TestStorageService::credentialStoreTokenWinsOverTextToken()
{
    SKIP_WITHOUT_SECRET_SERVICE();
    runTask(m_store->updateSettings({.serverUrl = serverUrl, .accessToken = token}));
    // The stale token is planted in the text after the sign-in has stored the real one.
    plantEntry(*m_store, QStringLiteral(R"({"serverUrl":"%1","accessToken":"stale-text-token"})").arg(serverUrl));

    // The credential store's value is used, not the text value.
    QCOMPARE(runTask(StorageService(testCredentialService()).getSettings()).accessToken(), token);
}

// The settings file was deleted (by the user, or a profile clean-up) while
// the token stayed in the credential store: without its server address the
// token is worthless, so it neither signs anyone in nor outlives the next write.
void TestStorageService::tokenWithoutSettingsIsNotUsedAndIsRemoved()
{
    SKIP_WITHOUT_SECRET_SERVICE();
    runTask(m_store->updateSettings(everyField()));
    QCOMPARE(keychainToken(), token);
    // Only the settings file is removed; the token stays in the credential store.
    QVERIFY(QFile::remove(m_store->settingsLocation()));

    m_store = std::make_unique<StorageService>(testCredentialService());
    // A fresh store gives the defaults and does not use the leftover token.
    QCOMPARE(runTask(m_store->getSettings()), AppSettings());
    QCOMPARE(storedText(*m_store), std::nullopt);
    QCOMPARE(keychainToken(), token); // reading changes nothing

    runTask(m_store->updateSettings({.preferences = {.theme = QStringLiteral("light")}}));
    // The first write removes the leftover token.
    QCOMPARE(keychainToken(), std::nullopt);
    QCOMPARE(runTask(m_store->getSettings()), AppSettings({.preferences = {.theme = QStringLiteral("light")}}));
}

// With the settings unwritable, a sign-in lives for this run: a later change
// (which fails as well) neither removes its token from the credential store
// nor forgets it; once the settings can be written, it is stored whole.
void TestStorageService::unwritableSettingsKeepThisRunsToken()
{
    SKIP_WITHOUT_SECRET_SERVICE();
    // A folder where the settings file belongs: QSettings cannot write it.
    QVERIFY(QDir().mkpath(m_store->settingsLocation()));
    // The sign-in fails because the settings cannot be written, even though a credential store
    // answers.
    QVERIFY_THROWS_EXCEPTION(SettingsWriteError,
                             runTask(m_store->updateSettings({.serverUrl = serverUrl, .accessToken = token})));
    // The failure comes from the settings file, so the credential store still reports as
    // available.
    QVERIFY(m_store->credentialStoreAvailable());
    QVERIFY_THROWS_EXCEPTION(SettingsWriteError, runTask(m_store->updateSettings({.preferences = {
            .theme = QStringLiteral("dark"),
        }})));
    QCOMPARE(keychainToken(), token);
    // The token is still known in memory for this run.
    QCOMPARE(runTask(m_store->getSettings()).accessToken(), token);

    QVERIFY(QDir(m_store->settingsLocation()).removeRecursively());
    // This update gives only the address; the restart below shows that the token of this run was
    // stored along with it.
    runTask(m_store->updateSettings({.serverUrl = serverUrl}));
    m_store = std::make_unique<StorageService>(testCredentialService());
    const AppSettings restarted = runTask(m_store->getSettings());
    QCOMPARE(restarted.serverUrl(), serverUrl);
    QCOMPARE(restarted.accessToken(), token);
    // Even after the file could be written, no file holds the token in the clear.
    QCOMPARE(filesContaining(diskFolders(), token.toUtf8()), QStringList());
}

void TestStorageService::withoutCredentialStore_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("scenario");

    // Three kinds of session times two scenarios give six rows.
    const QStringList sessions = {QStringLiteral("no session bus"), QStringLiteral("unreachable session bus"),
                                  QStringLiteral("fresh session bus, no keyring to write to")};
    for (const QString &session : sessions) {
        for (const QString &scenario : {QStringLiteral("sign-in"), QStringLiteral("token in the clear")})
            QTest::addRow("%s, %s", qPrintable(session), qPrintable(scenario)) << session << scenario;
    }
}

// The store runs in a child process of this test whose session offers no
// credential store; what must hold: the sign-in works for the run, nothing
// is written in the clear, the condition is reported, and the next run has
// to sign in again.
void TestStorageService::withoutCredentialStore()
{
    QFETCH(QString, session);
    QFETCH(QString, scenario);

    // The child's own home, config, data and runtime folders all lie below this directory and are
    // removed with it.
    QTemporaryDir childRoot;
    QVERIFY(childRoot.isValid());
    const QString runtime = childRoot.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    // The runtime folder is given owner-only permissions.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables, the child cannot reach this session's bus or a display.
    for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    // Points every user folder of the child into childRoot, so the search below covers what the
    // child writes.
    environment.insert(QStringLiteral("HOME"), childRoot.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), childRoot.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), childRoot.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Set in the child only; main sees it there and runs childMain instead of the tests.
    environment.insert(QString::fromLatin1(childScenarioVariable), scenario);

    QProcess child;
    // The child is this same test binary.
    QString program = QCoreApplication::applicationFilePath();
    QStringList arguments;
    // The bus address names a socket path that does not exist, so connecting to it fails.
    if (session == QLatin1String("unreachable session bus")) {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + childRoot.filePath(QStringLiteral("no-bus")));
    } else if (session.startsWith(QLatin1String("fresh session bus"))) {
        // dbus-run-session starts a new bus with no keyring behind it and runs the program given
        // after "--".
        arguments = {QStringLiteral("--"), program};
        program = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (program.isEmpty())
            QSKIP("dbus-run-session is not installed (package dbus)");
    }
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    // 60 s for the whole child run; a hang fails the case rather than blocking it.
    QVERIFY2(child.waitForFinished(60000), "the store hung without a credential store");

    const QByteArray output = child.readAllStandardOutput();
    const qsizetype at = output.indexOf(childResultMarker);
    // When there is no marker, the failure message shows the child's stdout and stderr.
    QVERIFY2(at >= 0, (output + child.readAllStandardError()).constData());
    // Keeps only the text after the marker, up to the first newline.
    const QByteArray line = output.mid(at + qstrlen(childResultMarker)).split('\n').first();
    // Text that does not parse gives an empty object, so the checks below fail.
    const QJsonObject seen = QJsonDocument::fromJson(line).object();
    QVERIFY2(!seen.contains(QStringLiteral("failure")), line.constData());

    // Signed in for this run, with the token in memory only.
    QCOMPARE(seen[QStringLiteral("tokenRead")].toString(), token);
    QCOMPARE(seen[QStringLiteral("tokenAfterWrite")].toString(), token);
    QCOMPARE(seen[QStringLiteral("themeAfterWrite")].toString(), QStringLiteral("dark"));
    // The condition is known to the caller.
    QCOMPARE(seen[QStringLiteral("available")].toBool(true), false);
    // Exactly one "unavailable" signal arrives, even though the first store wrote several times.
    QCOMPARE(seen[QStringLiteral("unavailableSignals")].toInt(), 1);
    QVERIFY(!seen[QStringLiteral("errorText")].toString().isEmpty());
    // Nothing in the clear.
    const QString entry = seen[QStringLiteral("entry")].toString();
    QVERIFY2(entry.startsWith(QStringLiteral(R"({"serverUrl":"%1","accessToken":null,)").arg(serverUrl)),
             qPrintable(entry));
    // No file anywhere under the child's root holds the token.
    QCOMPARE(filesContaining({childRoot.path()}, token.toUtf8()), QStringList());
    // The next run keeps the address but has to sign in again.
    QVERIFY(seen[QStringLiteral("tokenNextRun")].isNull());
    QCOMPARE(seen[QStringLiteral("serverNextRun")].toString(), serverUrl);
    // Signing out forgets the token of this run too.
    QVERIFY(seen[QStringLiteral("tokenAfterClear")].isNull());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The child marker decides the mode: a set variable runs the child scenario, and no variable
    // runs the tests.
    const QString scenario = qEnvironmentVariable(childScenarioVariable);
    if (!scenario.isEmpty())
        return childMain(scenario);
    TestStorageService test;
    // QTest handles the command line, so single cases or rows can be chosen there.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storage_service.moc"
