/*
 * Checks AppSettings: its defaults, construction from named changes, lenient reading by fromJson,
 * the fixed text written by toJson, and copyWith. Expected records are mostly built from
 * signedInValues, either whole through signedIn or with some values altered through signedInWith.
 * Comparisons often go through toJson, accessToken and operator== together, because toJson never
 * writes the token and so cannot show it. defaultsText is the exact text of a default record; it
 * serves both as expected output and as input that fromJson must read back to the defaults.
 */
#include "core/services/app_settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Lets QTest::addColumn and QFETCH carry both types through the data tables.
Q_DECLARE_METATYPE(AppSettings)
Q_DECLARE_METATYPE(AppSettingsChanges)

// Readable failures for QCOMPARE.
char *toString(const AppSettings &settings)
{
    // QCOMPARE finds this overload for AppSettings; the token is appended because toJson never
    // shows it. QTest frees the returned text with delete[].
    return QTest::toString(settings.toJson() + " with token "
                           + settings.accessToken().value_or(QStringLiteral("(none)")).toUtf8());
}

char *toString(const std::optional<QString> &text)
{
    // Quotes a present value so that an empty string prints as "" and is told apart from
    // "(absent)"; qstrdup allocates as QTest expects for freeing.
    return text ? QTest::toString(u'"' + *text + u'"') : qstrdup("(absent)");
}

namespace {

// The exact bytes toJson writes for a default AppSettings: unset ids as null, accessToken null,
// members in a fixed order and lastTarget null.
const QByteArray defaultsText =
    R"({"serverUrl":null,"accessToken":null,"selectedProjectId":null,"selectedBoardId":null,)"
    R"("selectedListId":null,"theme":"auto","locale":"auto","minimizeToTray":true,)"
    R"("startMinimized":false,"openAtLogin":false,"autoUpdate":true,"hotkey":"Ctrl+Shift+P",)"
    R"("lastTarget":null})";

QJsonObject objectOf(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Invalid test data ends the whole run, so fromJson is only ever given an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("test data is not a JSON object: %s", text.constData());
    return document.object();
}

AppSettingsChanges signedInValues()
{
    // Every member is set, and every preference differs from its default, so a dropped or swapped
    // member changes the record; the token lets tests see that it never reaches toJson.
    return {
        .serverUrl = QStringLiteral("https://korvel.example.com"),
        .accessToken = QStringLiteral("secret-token"),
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

AppSettings signedIn()
{
    return AppSettings(signedInValues());
}

// The signed-in record with some values changed.
AppSettings signedInWith(void (*change)(AppSettingsChanges &))
{
    // Takes a function pointer, so only non-capturing lambdas can be passed; each call starts
    // again from the full signed-in values.
    AppSettingsChanges values = signedInValues();
    change(values);
    return AppSettings(values);
}

} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultsMatchTheFreshRecord();
    void namedValuesKeepDefaultsElsewhere();

    void fromJsonReadsLeniently_data();
    void fromJsonReadsLeniently();
    void fromJsonTakesWrongTypesAsMissing_data();
    void fromJsonTakesWrongTypesAsMissing();

    void toJsonWritesEveryMemberInOrder_data();
    void toJsonWritesEveryMemberInOrder();
    void toJsonNeverCarriesTheToken();
    void toJsonRoundTripsAwkwardTexts();

    void copyWithReplacesOnlyGivenValues_data();
    void copyWithReplacesOnlyGivenValues();
};

void TestAppSettings::defaultsMatchTheFreshRecord()
{
    // A fresh record has every id and the address absent, and preferences at their defaults.
    const AppSettings settings;
    QCOMPARE(settings.serverUrl(), std::nullopt);
    QCOMPARE(settings.accessToken(), std::nullopt);
    QCOMPARE(settings.selectedProjectId(), std::nullopt);
    QCOMPARE(settings.selectedBoardId(), std::nullopt);
    QCOMPARE(settings.selectedListId(), std::nullopt);
    QCOMPARE(settings.theme(), QStringLiteral("auto"));
    QCOMPARE(settings.locale(), QStringLiteral("auto"));
    QCOMPARE(settings.minimizeToTray(), true);
    QCOMPARE(settings.startMinimized(), false);
    QCOMPARE(settings.openAtLogin(), false);
    QCOMPARE(settings.autoUpdate(), true);
    QCOMPARE(settings.hotkey(), QStringLiteral("Ctrl+Shift+P"));
}

void TestAppSettings::namedValuesKeepDefaultsElsewhere()
{
    // An empty QString is a value, not an absence: selectedBoardId compares equal to QString()
    // while selectedListId stays nullopt.
    const AppSettings settings({.selectedBoardId = QString(), .preferences = {.autoUpdate = false}});
    QCOMPARE(settings.selectedBoardId(), QString());
    QCOMPARE(settings.autoUpdate(), false);
    QCOMPARE(settings.serverUrl(), std::nullopt);
    QCOMPARE(settings.selectedListId(), std::nullopt);
    QCOMPARE(settings.minimizeToTray(), true);
    QCOMPARE(settings.hotkey(), QStringLiteral("Ctrl+Shift+P"));
    // Building from changes must equal applying the same changes to a default record with
    // copyWith.
    QCOMPARE(settings, AppSettings().copyWith({.selectedBoardId = QString(), .preferences = {.autoUpdate = false}}));
}

void TestAppSettings::fromJsonReadsLeniently_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<AppSettings>("expected");

    QTest::newRow("empty object gives defaults") << QByteArray("{}") << AppSettings();
    // A null member counts as missing, so every member null gives the defaults, the token
    // included.
    QTest::newRow("all members null give defaults")
        << QByteArray(R"({"serverUrl":null,"accessToken":null,"selectedProjectId":null,)"
                      R"("selectedBoardId":null,"selectedListId":null,"theme":null,"locale":null,)"
                      R"("minimizeToTray":null,"startMinimized":null,"openAtLogin":null,)"
                      R"("autoUpdate":null,"hotkey":null})")
        << AppSettings();
    QTest::newRow("written defaults read back") << defaultsText << AppSettings();
    // Empty strings are kept as values and not taken as missing.
    QTest::newRow("empty theme is kept as a value")
        << QByteArray(R"({"theme":"","selectedProjectId":""})")
        << AppSettings({.selectedProjectId = QString(), .preferences = {.theme = QString()}});
    // Numbers are turned into their text, and the long list id is expected back with every digit.
    QTest::newRow("numbers give their text form")
        << QByteArray(R"({"selectedBoardId":42,"selectedListId":1357158568008091269,"locale":1.5})")
        << AppSettings({.selectedBoardId = QStringLiteral("42"),
                        .selectedListId = QStringLiteral("1357158568008091269"),
                        .preferences = {.locale = QStringLiteral("1.5")}});
    QTest::newRow("token in the text is read")
        << QByteArray(R"({"serverUrl":"https://k.example","accessToken":"old-token"})")
        << AppSettings({.serverUrl = QStringLiteral("https://k.example"),
                        .accessToken = QStringLiteral("old-token")});
    // toJson writes the token as null, so reading it back gives the signed-in record without its
    // token.
    QTest::newRow("every member set, as written")
        << signedIn().toJson() << signedInWith([](AppSettingsChanges &v) { v.accessToken.reset(); });
    QTest::newRow("flags given explicitly")
        << QByteArray(R"({"minimizeToTray":false,"startMinimized":true,"openAtLogin":true,"autoUpdate":false})")
        << AppSettings({.preferences = {
                .minimizeToTray = false,
                .startMinimized = true,
                .openAtLogin = true,
                .autoUpdate = false,
            }});
    // autoUpdate null keeps its default, and members not known to AppSettings are skipped.
    QTest::newRow("unknown members are ignored")
        << QByteArray(R"({"hotkey":"Ctrl+Alt+N","colour":"red","autoUpdate":null,"extra":{"a":[1]}})")
        << AppSettings({.preferences = {.hotkey = QStringLiteral("Ctrl+Alt+N")}});
}

void TestAppSettings::fromJsonReadsLeniently()
{
    QFETCH(QByteArray, json);
    QFETCH(AppSettings, expected);
    const AppSettings actual = AppSettings::fromJson(objectOf(json));
    // toJson cannot show the token, so it is compared on its own, with operator== also checked.
    QCOMPARE(actual.toJson(), expected.toJson());
    QCOMPARE(actual.accessToken(), expected.accessToken());
    QVERIFY(actual == expected);
}

void TestAppSettings::fromJsonTakesWrongTypesAsMissing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<AppSettings>("expected");
    QTest::newRow("autoUpdate as the string false") << QByteArray(R"({"autoUpdate":"false"})") << AppSettings();
    QTest::newRow("minimizeToTray as a number") << QByteArray(R"({"minimizeToTray":0})") << AppSettings();
    QTest::newRow("startMinimized as an object") << QByteArray(R"({"startMinimized":{}})") << AppSettings();
    QTest::newRow("openAtLogin as an array") << QByteArray(R"({"openAtLogin":[true]})") << AppSettings();
    QTest::newRow("address as a number") << QByteArray(R"({"serverUrl":123})") << AppSettings();
    QTest::newRow("address as true") << QByteArray(R"({"serverUrl":true})") << AppSettings();
    QTest::newRow("board id as an object") << QByteArray(R"({"selectedBoardId":{"id":"b1"}})") << AppSettings();
    QTest::newRow("theme as an array") << QByteArray(R"({"theme":["dark"]})") << AppSettings();
    // A lastTarget with only board members is expected to read as no lastTarget at all, leaving
    // the whole record at its defaults.
    QTest::newRow("where captures went without a list")
        << QByteArray(R"({"lastTarget":{"boardId":"b1","boardName":"B"}})") << AppSettings();
    // The bad autoUpdate is read as missing while the earlier address and theme are still taken.
    QTest::newRow("bad flag after good members")
        << QByteArray(R"({"serverUrl":"https://k.example","theme":"dark","autoUpdate":0})")
        << AppSettings({.serverUrl = QStringLiteral("https://k.example"), .preferences = {.theme = QStringLiteral("dark")}});
}

// One member of the wrong kind spoils nothing else: it is as if it were missing.
void TestAppSettings::fromJsonTakesWrongTypesAsMissing()
{
    QFETCH(QByteArray, json);
    QFETCH(AppSettings, expected);
    QCOMPARE(AppSettings::fromJson(objectOf(json)), expected);
}

void TestAppSettings::toJsonWritesEveryMemberInOrder_data()
{
    QTest::addColumn<AppSettings>("settings");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("defaults") << AppSettings() << defaultsText;
    QTest::newRow("signed in with every member set")
        << signedIn()
        << QByteArray(R"({"serverUrl":"https://korvel.example.com","accessToken":null,)"
                      R"("selectedProjectId":"p1","selectedBoardId":"b1","selectedListId":"inbox",)"
                      R"("theme":"dark","locale":"de","minimizeToTray":false,"startMinimized":true,)"
                      R"("openAtLogin":true,"autoUpdate":false,"hotkey":"Alt+K","lastTarget":null})");
    // Empty ids are written as "" and not as null, so they read back as values.
    QTest::newRow("empty ids stay strings")
        << AppSettings({.selectedProjectId = QString(), .selectedBoardId = QString(), .selectedListId = QString()})
        << QByteArray(R"({"serverUrl":null,"accessToken":null,"selectedProjectId":"","selectedBoardId":"",)"
                      R"("selectedListId":"","theme":"auto","locale":"auto","minimizeToTray":true,)"
                      R"("startMinimized":false,"openAtLogin":false,"autoUpdate":true,"hotkey":"Ctrl+Shift+P",)"
                      R"("lastTarget":null})");
    // Inside lastTarget the keys are written in alphabetical order, unlike the fixed order of the
    // top level, and the quotes in boardName are escaped.
    QTest::newRow("where captures went, with names")
        << AppSettings({.lastTarget = LastTarget{.projectId = QStringLiteral("p1"),
                                                 .boardId = QStringLiteral("b1"),
                                                 .boardName = QStringLiteral("Board \"one\""),
                                                 .cardType = CardType::story,
                                                 .listId = QStringLiteral("l1"),
                                                 .listName = QStringLiteral("To do"),
                                                 .listType = ListType::inbox,
                                                 .inbox = true}})
        << QByteArray(R"({"serverUrl":null,"accessToken":null,"selectedProjectId":null,"selectedBoardId":null,)"
                      R"("selectedListId":null,"theme":"auto","locale":"auto","minimizeToTray":true,)"
                      R"("startMinimized":false,"openAtLogin":false,"autoUpdate":true,"hotkey":"Ctrl+Shift+P",)"
                      R"("lastTarget":{"boardId":"b1","boardName":"Board \"one\"","cardType":"story",)"
                      R"("inbox":true,"listId":"l1","listName":"To do","listType":"inbox","projectId":"p1"}})");
}

void TestAppSettings::toJsonWritesEveryMemberInOrder()
{
    QFETCH(AppSettings, settings);
    QFETCH(QByteArray, expected);
    QCOMPARE(settings.toJson(), expected);
}

void TestAppSettings::toJsonNeverCarriesTheToken()
{
    // signedIn carries a token, yet the text holds only a null in its place.
    const QByteArray text = signedIn().toJson();
    QVERIFY(!text.contains("secret-token"));
    QVERIFY(text.contains(R"("accessToken":null)"));
}

void TestAppSettings::toJsonRoundTripsAwkwardTexts()
{
    // Quotes, a backslash, a newline, a tab and non-ASCII letters, all of which JSON has to
    // escape.
    const QString awkward = QStringLiteral("a \"quoted\", back\\slash\n\tÜmlaut €");
    const AppSettings settings({.serverUrl = awkward, .selectedListId = awkward, .preferences = {.hotkey = awkward}});
    const QByteArray text = settings.toJson();
    // Compact output: the newline inside the values is escaped, so the text has no raw line break.
    QVERIFY(!text.contains('\n'));
    // Both records lack a token, so the round trip can compare whole records.
    QCOMPARE(AppSettings::fromJson(objectOf(text)), settings);
}

void TestAppSettings::copyWithReplacesOnlyGivenValues_data()
{
    QTest::addColumn<AppSettingsChanges>("changes");
    QTest::addColumn<AppSettings>("expected");

    // Only used for the rows' expected values; the test builds its own base.
    const AppSettings base = signedIn();
    QTest::newRow("nothing given keeps every field") << AppSettingsChanges{} << base;
    // A nullopt in the changes means keep the old value, so this row expects the base unchanged.
    QTest::newRow("absent values keep the old ones")
        << AppSettingsChanges{.serverUrl = std::nullopt, .accessToken = std::nullopt, .preferences = {
                .hotkey = std::nullopt,
            }}
        << base;
    // An empty QString is a value, so it replaces "b1" instead of being ignored.
    QTest::newRow("empty text replaces an id")
        << AppSettingsChanges{.selectedBoardId = QString()}
        << signedInWith([](AppSettingsChanges &v) { v.selectedBoardId = QString(); });
    // Every flag is the opposite of the signed-in value, so each has to flip.
    QTest::newRow("flags flip both ways")
        << AppSettingsChanges{.preferences = {
                .minimizeToTray = true,
                .startMinimized = false,
                .openAtLogin = false,
                .autoUpdate = true,
            }}
        << signedInWith([](AppSettingsChanges &v) {
               v.preferences.minimizeToTray = true;
               v.preferences.startMinimized = false;
               v.preferences.openAtLogin = false;
               v.preferences.autoUpdate = true;
           });
    // Every member is changed, the token included, so the copy shares nothing with the base.
    QTest::newRow("every field given")
        << AppSettingsChanges{.serverUrl = QStringLiteral("https://other"), .accessToken = QStringLiteral("t2"),
                              .selectedProjectId = QStringLiteral("p2"), .selectedBoardId = QStringLiteral("b2"),
                              .selectedListId = QStringLiteral("l2"), .preferences = {
                                      .theme = QStringLiteral("light"),
                                      .locale = QStringLiteral("fr"),
                                      .minimizeToTray = true,
                                      .startMinimized = false,
                                      .openAtLogin = false,
                                      .autoUpdate = true,
                                      .hotkey = QStringLiteral("Ctrl+K"),
                                  }}
        << AppSettings({.serverUrl = QStringLiteral("https://other"), .accessToken = QStringLiteral("t2"),
                        .selectedProjectId = QStringLiteral("p2"), .selectedBoardId = QStringLiteral("b2"),
                        .selectedListId = QStringLiteral("l2"), .preferences = {
                                .theme = QStringLiteral("light"),
                                .locale = QStringLiteral("fr"),
                                .minimizeToTray = true,
                                .startMinimized = false,
                                .openAtLogin = false,
                                .autoUpdate = true,
                                .hotkey = QStringLiteral("Ctrl+K"),
                            }});
}

void TestAppSettings::copyWithReplacesOnlyGivenValues()
{
    QFETCH(AppSettingsChanges, changes);
    QFETCH(AppSettings, expected);
    const AppSettings base = signedIn();
    const AppSettings copy = base.copyWith(changes);
    // The JSON, the token and operator== are checked separately, since toJson leaves the token
    // out.
    QCOMPARE(copy.toJson(), expected.toJson());
    QCOMPARE(copy.accessToken(), expected.accessToken());
    QVERIFY(copy == expected);
    // copyWith returns a new record and leaves the base as it was.
    QVERIFY(base == signedIn()); // the original is untouched
}

// Runs the settings tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
