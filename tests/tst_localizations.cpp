/*
 * Tests the program's language support with Qt Test: which languages exist, how a stored setting
 * and the system's preferred locales resolve to one of them, and whether every compiled catalogue
 * holds every message with the same placeholders as English. A table pairs each catalogue id with
 * the accessor that screens call. textIn installs a language through the single LanguageManager
 * member and then calls that accessor, so each check reads the text of the language just
 * installed. Data functions build rows, mostly one per supported language, and each test function
 * fetches one row. The later tests show a small widget and a line edit's context menu, to check
 * that a switch relabels widgets already on screen, including texts that come from Qt itself.
 */
#include "build_config.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/app_error.h"
#include "ui/l10n/app_error_text.h"
#include "ui/l10n/language_manager.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <map>
#include <memory>

// Registers AppError as a metatype so that errorTexts_data can declare it as a column type and
// errorTexts can QFETCH it.
Q_DECLARE_METATYPE(AppError)

namespace {

using Accessor = QString (*)();

// Pairs a catalogue id with a function that returns the text for it in whatever language is
// currently installed.
struct Message
{
    // The id exactly as it is written in the catalogue. accessorFor looks it up by this id, and
    // the compiled catalogue is queried with it directly.
    const char *key;
    // A plain function pointer. Captureless lambdas convert to it, so accessors that take
    // arguments can be wrapped and still sit in the same table.
    Accessor text;
};

// Every message of the catalogue with the accessor that screens use for it.
const Message messages[] = {
    {"aboutDescription", &AppLocalizations::aboutDescription},
    {"aboutTitle", &AppLocalizations::aboutTitle},
    {"commonNoOptions", &AppLocalizations::commonNoOptions},
    {"commonNoResults", &AppLocalizations::commonNoResults},
    {"commonSearch", &AppLocalizations::commonSearch},
    {"commonSave", &AppLocalizations::commonSave},
    {"confirmDeleteCard", &AppLocalizations::confirmDeleteCard},
    {"confirmDeleteCardMessage", &AppLocalizations::confirmDeleteCardMessage},
    {"errorCardCreateFailed", &AppLocalizations::errorCardCreateFailed},
    {"errorCardDeleteFailed", &AppLocalizations::errorCardDeleteFailed},
    {"errorCardUpdateFailed", &AppLocalizations::errorCardUpdateFailed},
    {"errorConnectionFailed", &AppLocalizations::errorConnectionFailed},
    {"errorFillAllFields", &AppLocalizations::errorFillAllFields},
    {"errorInvalidCredentials", &AppLocalizations::errorInvalidCredentials},
    {"errorInvalidServerUrl", &AppLocalizations::errorInvalidServerUrl},
    {"listTypeActive", &AppLocalizations::listTypeActive},
    {"listTypeArchive", &AppLocalizations::listTypeArchive},
    {"listTypeClosed", &AppLocalizations::listTypeClosed},
    {"listTypeInactive", &AppLocalizations::listTypeInactive},
    {"listTypeLibrary", &AppLocalizations::listTypeLibrary},
    {"listTypeRecurring", &AppLocalizations::listTypeRecurring},
    {"listTypeTrash", &AppLocalizations::listTypeTrash},
    {"listTypeWaiting", &AppLocalizations::listTypeWaiting},
    {"loginContinue", &AppLocalizations::loginContinue},
    {"loginEmail", &AppLocalizations::loginEmail},
    {"loginEmailPlaceholder", &AppLocalizations::loginEmailPlaceholder},
    {"loginPassword", &AppLocalizations::loginPassword},
    {"loginPasswordPlaceholder", &AppLocalizations::loginPasswordPlaceholder},
    {"loginServerUrl", &AppLocalizations::loginServerUrl},
    {"loginServerUrlPlaceholder", &AppLocalizations::loginServerUrlPlaceholder},
    {"loginSubmit", &AppLocalizations::loginSubmit},
    {"loginSubtitle", &AppLocalizations::loginSubtitle},
    {"loginTitle", &AppLocalizations::loginTitle},
    {"mainCancel", &AppLocalizations::mainCancel},
    {"mainCardTitle", &AppLocalizations::mainCardTitle},
    {"mainCardTitlePlaceholder", &AppLocalizations::mainCardTitlePlaceholder},
    {"mainCreateCard", &AppLocalizations::mainCreateCard},
    {"mainDelete", &AppLocalizations::mainDelete},
    {"mainDescription", &AppLocalizations::mainDescription},
    {"mainDescriptionPlaceholder", &AppLocalizations::mainDescriptionPlaceholder},
    {"mainInbox", &AppLocalizations::mainInbox},
    {"mainLabels", &AppLocalizations::mainLabels},
    {"mainMembers", &AppLocalizations::mainMembers},
    {"mainNoCards", &AppLocalizations::mainNoCards},
    {"mainNoLabelsAvailable", &AppLocalizations::mainNoLabelsAvailable},
    {"mainNoMembersAvailable", &AppLocalizations::mainNoMembersAvailable},
    {"mainNoName", &AppLocalizations::mainNoName},
    {"mainOpenInKorvel", &AppLocalizations::mainOpenInKorvel},
    {"mainSave", &AppLocalizations::mainSave},
    {"mainSelectList", &AppLocalizations::mainSelectList},
    {"mainUpdateCard", &AppLocalizations::mainUpdateCard},
    {"mainUnsavedChanges", &AppLocalizations::mainUnsavedChanges},
    {"mainUnsavedChangesMessage", &AppLocalizations::mainUnsavedChangesMessage},
    {"mainDiscardChanges", &AppLocalizations::mainDiscardChanges},
    {"mainKeepEditing", &AppLocalizations::mainKeepEditing},
    {"mainTitleLength", [] { return AppLocalizations::mainTitleLength(QStringLiteral("%1"), QStringLiteral("%2")); }},
    {"mainTitleLengthAccessible",
     [] { return AppLocalizations::mainTitleLengthAccessible(QStringLiteral("%1"), QStringLiteral("%2")); }},
    {"mainLinesMovedToDescription", &AppLocalizations::mainLinesMovedToDescription},
    {"errorBrowserNotOpened", &AppLocalizations::errorBrowserNotOpened},
    {"errorBrowserNotOpenedMessage", &AppLocalizations::errorBrowserNotOpenedMessage},
    {"mainCopyAddress", &AppLocalizations::mainCopyAddress},
    {"successAddressCopied", &AppLocalizations::successAddressCopied},
    {"mainCardAddress", &AppLocalizations::mainCardAddress},
    {"selectBoard", &AppLocalizations::selectBoard},
    {"selectProject", &AppLocalizations::selectProject},
    {"settingsAppearance", &AppLocalizations::settingsAppearance},
    {"settingsAutoUpdate", &AppLocalizations::settingsAutoUpdate},
    {"settingsAutoUpdateDesc", &AppLocalizations::settingsAutoUpdateDesc},
    {"settingsBehavior", &AppLocalizations::settingsBehavior},
    {"settingsCheckForUpdates", &AppLocalizations::settingsCheckForUpdates},
    {"settingsCheckingForUpdates", &AppLocalizations::settingsCheckingForUpdates},
    {"settingsConnected", &AppLocalizations::settingsConnected},
    {"settingsConnection", &AppLocalizations::settingsConnection},
    {"settingsDownload", &AppLocalizations::settingsDownload},
    {"settingsHotkey", &AppLocalizations::settingsHotkey},
    {"settingsHotkeyDesc", &AppLocalizations::settingsHotkeyDesc},
    {"settingsHotkeyHint", &AppLocalizations::settingsHotkeyHint},
    {"settingsHotkeyListening", &AppLocalizations::settingsHotkeyListening},
    {"settingsHotkeyNotActive", &AppLocalizations::settingsHotkeyNotActive},
    {"settingsLanguage", &AppLocalizations::settingsLanguage},
    {"settingsLater", &AppLocalizations::settingsLater},
    {"settingsLogout", &AppLocalizations::settingsLogout},
    {"settingsMinimizeToTray", &AppLocalizations::settingsMinimizeToTray},
    {"settingsMinimizeToTrayDesc", &AppLocalizations::settingsMinimizeToTrayDesc},
    {"settingsNoUpdates", &AppLocalizations::settingsNoUpdates},
    {"settingsOpenAtLogin", &AppLocalizations::settingsOpenAtLogin},
    {"settingsOpenAtLoginDesc", &AppLocalizations::settingsOpenAtLoginDesc},
    {"settingsOpenAtLoginDescLinux", &AppLocalizations::settingsOpenAtLoginDescLinux},
    {"settingsHotkeyDesktopAssigned", &AppLocalizations::settingsHotkeyDesktopAssigned},
    {"settingsHotkeyUnavailable", &AppLocalizations::settingsHotkeyUnavailable},
    {"mainSwitchBoard", &AppLocalizations::mainSwitchBoard},
    {"mainQuit", &AppLocalizations::mainQuit},
    {"mainHotkeyTaken", [] { return AppLocalizations::mainHotkeyTaken(QStringLiteral("%1")); }},
    {"mainHotkeyChoose", &AppLocalizations::mainHotkeyChoose},
    {"trayNotice", &AppLocalizations::trayNotice},
    {"trayNoticeWithHotkey", [] { return AppLocalizations::trayNoticeWithHotkey(QStringLiteral("%1")); }},
    {"settingsHotkeyOrCommand", &AppLocalizations::settingsHotkeyOrCommand},
    {"settingsHotkeyCopyCommand", &AppLocalizations::settingsHotkeyCopyCommand},
    {"settingsHotkeyCommandCopied", &AppLocalizations::settingsHotkeyCommandCopied},
    {"settingsServer", &AppLocalizations::settingsServer},
    {"settingsStartMinimized", &AppLocalizations::settingsStartMinimized},
    {"settingsStartMinimizedDesc", &AppLocalizations::settingsStartMinimizedDesc},
    {"settingsStatus", &AppLocalizations::settingsStatus},
    {"settingsTabAccount", &AppLocalizations::settingsTabAccount},
    {"settingsTabGeneral", &AppLocalizations::settingsTabGeneral},
    {"settingsTheme", &AppLocalizations::settingsTheme},
    {"settingsThemeAuto", &AppLocalizations::settingsThemeAuto},
    {"settingsThemeDark", &AppLocalizations::settingsThemeDark},
    {"settingsThemeLight", &AppLocalizations::settingsThemeLight},
    {"settingsTitle", &AppLocalizations::settingsTitle},
    {"settingsUpdateAvailable", &AppLocalizations::settingsUpdateAvailable},
    // With "%1" as the version the accessor gives back the stored template.
    {"settingsUpdateAvailableDesc", [] { return AppLocalizations::settingsUpdateAvailableDesc(QStringLiteral("%1")); }},
    {"settingsUpdateError", &AppLocalizations::settingsUpdateError},
    {"settingsUpdates", &AppLocalizations::settingsUpdates},
    {"settingsVersion", &AppLocalizations::settingsVersion},
    {"successCardCreated", &AppLocalizations::successCardCreated},
    {"successCardDeleted", &AppLocalizations::successCardDeleted},
    {"successCardUpdated", &AppLocalizations::successCardUpdated},
    {"errorServerUnreachable", &AppLocalizations::errorServerUnreachable},
    {"errorServerTooSlow", &AppLocalizations::errorServerTooSlow},
    {"errorSingleSignOnRequired", &AppLocalizations::errorSingleSignOnRequired},
    {"errorAdminLoginRequired", &AppLocalizations::errorAdminLoginRequired},
    {"errorSignInExpired", &AppLocalizations::errorSignInExpired},
    {"errorSignInFailed", &AppLocalizations::errorSignInFailed},
    {"errorTermsDeclined", &AppLocalizations::errorTermsDeclined},
    {"errorTermsUnavailable", &AppLocalizations::errorTermsUnavailable},
    {"errorSessionEnded", &AppLocalizations::errorSessionEnded},
    {"loginTermsTitle", &AppLocalizations::loginTermsTitle},
    {"loginTermsIntro", &AppLocalizations::loginTermsIntro},
    {"loginTermsAccept", &AppLocalizations::loginTermsAccept},
    {"loginTermsDecline", &AppLocalizations::loginTermsDecline},
    {"warningCardCreatedPartly", &AppLocalizations::warningCardCreatedPartly},
    {"warningCardUpdatedPartly", &AppLocalizations::warningCardUpdatedPartly},
    {"outboxSaved", &AppLocalizations::outboxSaved},
    {"outboxRefused", &AppLocalizations::outboxRefused},
    {"outboxWaiting", [] { return AppLocalizations::outboxWaiting(QStringLiteral("%1")); }},
    {"outboxOffline", &AppLocalizations::outboxOffline},
    {"outboxTitle", &AppLocalizations::outboxTitle},
    {"outboxEmpty", &AppLocalizations::outboxEmpty},
    {"outboxResend", &AppLocalizations::outboxResend},
    {"outboxEdit", &AppLocalizations::outboxEdit},
    {"outboxMoveHere", &AppLocalizations::outboxMoveHere},
    {"outboxDiscard", &AppLocalizations::outboxDiscard},
    {"outboxDiscardConfirm", &AppLocalizations::outboxDiscardConfirm},
    {"outboxReasonPending", &AppLocalizations::outboxReasonPending},
    {"outboxReasonOffline", &AppLocalizations::outboxReasonOffline},
    {"outboxReasonServerError", &AppLocalizations::outboxReasonServerError},
    {"outboxReasonSessionEnded", &AppLocalizations::outboxReasonSessionEnded},
    {"outboxReasonListGone", &AppLocalizations::outboxReasonListGone},
    {"outboxReasonRefused", [] { return AppLocalizations::outboxReasonRefused(QStringLiteral("%1")); }},
    {"boardReloadFailed", &AppLocalizations::boardReloadFailed},
    {"errorLoadFailed", &AppLocalizations::errorLoadFailed},
    {"errorNoListSelected", &AppLocalizations::errorNoListSelected},
    {"errorUnreadableReply", &AppLocalizations::errorUnreadableReply},
};

// Every id of the English catalogue source, the one every other follows.
QStringList catalogueIds()
{
    // The path comes from a build-time macro. If the file cannot be opened, qFatal ends the whole
    // run instead of failing a single row, because every row of everyIdInEveryLanguage depends on
    // this list.
    QFile file(QStringLiteral(KORVEL_CATALOGUE_SOURCE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", KORVEL_CATALOGUE_SOURCE);
    QStringList ids;
    // Streams the XML. Only start elements named "message" count, and each one contributes its
    // "id" attribute in document order.
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        // readNext returns each token in turn. Comparing with u"message" avoids building a QString
        // for every element name.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"message")
            ids << reader.attributes().value(QStringLiteral("id")).toString();
    }
    // A parse error and a file with no message elements both abort. Otherwise an empty list would
    // let the per-language loop pass with nothing checked.
    if (reader.hasError() || ids.isEmpty())
        qFatal("cannot parse %s", KORVEL_CATALOGUE_SOURCE);
    return ids;
}

// The %1, %2, ... a text fills in, in order of number.
QStringList placeholders(const QString &text)
{
    // Static, so the pattern is compiled once for every call. It takes all the digits after the
    // percent sign, so "%10" is found as one placeholder and not as "%1" followed by "0".
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found << match.captured(0);
    // Sorting and then removing duplicates turns the matches into a set. "%2 of %1 (%1)" and "%1 /
    // %2" both give ["%1", "%2"], so a translation may reorder or repeat placeholders and still
    // compare equal.
    found.sort();
    found.removeDuplicates();
    return found;
}

// Linear search through the table. A key that is not listed ends the run with qFatal, which does
// not return, so a misspelt key in a data row cannot silently pass.
Accessor accessorFor(const QString &key)
{
    for (const Message &message : messages) {
        if (key == QLatin1String(message.key))
            return message.text;
    }
    qFatal("no message %s", qPrintable(key));
}

// A screen in miniature: one label bound to a message, one standard Qt button
// and a text field, re-labelled on LanguageChange as every screen does.
class RelabellingPanel : public QWidget
{
public:
    // The children already exist from the member initialisers. Adding them to the layout reparents
    // them to the panel, so they are destroyed with it. The final retranslate labels them in
    // whichever language is installed when the panel is built.
    RelabellingPanel()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(title);
        layout->addWidget(field);
        layout->addWidget(buttons);
        retranslate();
    }

    // Public, so the test can read the label, field and buttons directly.
    QLabel *title = new QLabel;
    QLineEdit *field = new QLineEdit;
    // Holds only the standard Cancel button. Its text comes from Qt's own translations, not from
    // the program's catalogue, which lets the test check both kinds of text in one switch.
    QDialogButtonBox *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);

protected:
    // Qt sends LanguageChange to widgets when a translator is installed or removed. The panel
    // relabels itself before handing the event on to the base class.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QWidget::changeEvent(event);
    }

private:
    // Sets only the program's own texts. The Cancel button is relabelled by QDialogButtonBox on
    // its own, and switchRelabelsOpenWindow relies on that.
    void retranslate()
    {
        title->setText(AppLocalizations::mainCreateCard());
        field->setPlaceholderText(AppLocalizations::mainCardTitlePlaceholder());
    }
};

} // namespace

// Qt Test runs the private slots in declaration order, and each "_data" slot feeds the slot of the
// same name. Every test shares the manager member, so the language installed by one row remains
// for the next row and the next test. For that reason each test that reads text installs its
// language first.
class LocalizationsTest : public QObject
{
    Q_OBJECT

private slots:
    void supportedLanguagesInOrder();
    void resolveLanguage_data();
    void resolveLanguage();
    void applySetting_data();
    void applySetting();
    void setLanguageRejectsUnsupportedCodes();

    void everyMessageInEveryLanguage_data();
    void everyMessageInEveryLanguage();
    void everyIdInEveryLanguage_data();
    void everyIdInEveryLanguage();
    void errorTexts_data();
    void errorTexts();
    void eachCodeLoadsItsOwnLanguage_data();
    void eachCodeLoadsItsOwnLanguage();
    void fixedTexts_data();
    void fixedTexts();
    void relatedMessages_data();
    void relatedMessages();
    void noCardsMessageSpeaksOfTheInbox_data();
    void noCardsMessageSpeaksOfTheInbox();
    void windowsWordingOnlyOnWindows_data();
    void windowsWordingOnlyOnWindows();
    void emailPlaceholderStartsWithExampleAddress_data();
    void emailPlaceholderStartsWithExampleAddress();
    void updateAvailableDescJoinsVersionExactly_data();
    void updateAvailableDescJoinsVersionExactly();

    void switchRelabelsOpenWindow_data();
    void switchRelabelsOpenWindow();
    void textFieldMenuFollowsLanguage_data();
    void textFieldMenuFollowsLanguage();

private:
    QString textIn(const QString &language, const QString &key);
    static void addRowPerLanguage();

    // The single manager that every test installs languages through. Its state carries over
    // between rows, so no test may assume a starting language.
    LanguageManager m_languages;
};

// Has a lasting side effect: the language stays installed after the call. A later live accessor
// call or widget therefore sees that language, and a language that fails to install ends the run.
QString LocalizationsTest::textIn(const QString &language, const QString &key)
{
    if (!m_languages.setLanguage(language))
        qFatal("cannot install %s", qPrintable(language));
    return accessorFor(key)();
}

// Adds a "language" column and one row per supported code, each named after the code. Data
// functions that call it get rows with this single column.
void LocalizationsTest::addRowPerLanguage()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : AppLocalizations::supportedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

// Compares as an ordered list, so the order of the codes is part of what is checked, with "en"
// first.
void LocalizationsTest::supportedLanguagesInOrder()
{
    const QStringList expected{"en", "de", "es", "fr", "it", "pl", "pt", "ru"};
    QCOMPARE(AppLocalizations::supportedLanguages(), expected);
}

// "auto" walks the preferred locales in order and takes the first whose language part is
// supported: {"ja-JP", "fr-FR"} skips Japanese and gives "fr", "pl_PL.UTF-8" gives "pl", and "IT"
// is folded to "it". An explicit supported code wins over the preferences and loses its country
// part, so "pt-BR" gives "pt". Anything unresolvable falls back to "en".
void LocalizationsTest::resolveLanguage_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("expected");

    QTest::newRow("auto: first preferred") << "auto" << QStringList{"de-DE", "en"} << "de";
    QTest::newRow("auto: order counts") << "auto" << QStringList{"en-US", "de-DE"} << "en";
    QTest::newRow("auto: Brazilian Portuguese") << "auto" << QStringList{"pt-BR"} << "pt";
    QTest::newRow("auto: European Portuguese") << "auto" << QStringList{"pt-PT"} << "pt";
    QTest::newRow("auto: skips unsupported") << "auto" << QStringList{"ja-JP", "fr-FR"} << "fr";
    QTest::newRow("auto: script part") << "auto" << QStringList{"zh-Hans-CN", "ru"} << "ru";
    QTest::newRow("auto: POSIX name") << "auto" << QStringList{"pl_PL.UTF-8"} << "pl";
    QTest::newRow("auto: upper case") << "auto" << QStringList{"IT"} << "it";
    QTest::newRow("auto: nothing supported") << "auto" << QStringList{"ja"} << "en";
    // The POSIX "C" locale is not read as a language, so it falls through to the English default.
    QTest::newRow("auto: C locale") << "auto" << QStringList{"C"} << "en";
    QTest::newRow("auto: no preference") << "auto" << QStringList{} << "en";
    QTest::newRow("code stands") << "ru" << QStringList{"de-DE", "en"} << "ru";
    QTest::newRow("code without system") << "es" << QStringList{} << "es";
    QTest::newRow("code with country") << "pt-BR" << QStringList{"de"} << "pt";
    // An unsupported explicit code gives "en", not the system's "de", so a bad setting never falls
    // back to the preferences.
    QTest::newRow("unsupported code") << "ja" << QStringList{"de"} << "en";
    QTest::newRow("empty code") << "" << QStringList{"de"} << "en";
}

// resolveLanguage is a static function of the two inputs. It neither reads nor changes the
// manager, so these rows do not depend on which language is installed.
void LocalizationsTest::resolveLanguage()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, preferred);
    QFETCH(QString, expected);
    QCOMPARE(AppLocalizations::resolveLanguage(setting, preferred), expected);
}

void LocalizationsTest::applySetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");
    QTest::newRow("code") << "fr" << "fr";
    QTest::newRow("code with country") << "pt-BR" << "pt";
    QTest::newRow("unsupported code") << "ja" << "en";
}

// Checks that one call to applySetting resolves the setting, installs the language, moves the
// default QLocale, and changes live texts.
void LocalizationsTest::applySetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    // Starts from a language that differs from the expected one, so each assertion below can see a
    // switch. The expected values here are fr, pt and en, so every row starts from "de". An
    // expected "de" would start from "en" instead.
    m_languages.setLanguage(expected == "de" ? "en" : "de");
    // applySetting returns the resolved code, not the raw setting: "pt-BR" gives "pt" and "ja"
    // gives "en".
    QCOMPARE(m_languages.applySetting(setting), expected);
    QCOMPARE(m_languages.language(), expected);
    // The default locale's name may carry a country part, such as "fr_FR", so only its first two
    // characters are compared with the code.
    QCOMPARE(QLocale().name().left(2), expected);
    // The live text must match what the accessor gives after installing the expected code
    // directly. textIn installs that same code again, which leaves the state as it was.
    QCOMPARE(AppLocalizations::loginSubmit(), textIn(expected, "loginSubmit"));
}

// Unlike resolveLanguage, setLanguage accepts only exact supported codes. It must refuse a country
// part ("pt-BR"), the "auto" setting, an empty code and other letter case ("EN").
void LocalizationsTest::setLanguageRejectsUnsupportedCodes()
{
    QVERIFY(m_languages.setLanguage("it"));
    // Captured while Italian is installed. Each refused call must leave both the reported code and
    // the installed texts unchanged.
    const QString before = AppLocalizations::settingsLanguage();
    for (const char *code : {"ja", "pt-BR", "", "auto", "EN"}) {
        QVERIFY2(!m_languages.setLanguage(code), code);
        QCOMPARE(m_languages.language(), QString("it"));
        QCOMPARE(AppLocalizations::settingsLanguage(), before);
    }
}

// Builds one row for every pair of language and table entry, named like "de/loginTitle", so a
// failure names both the language and the id.
void LocalizationsTest::everyMessageInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    for (const QString &language : AppLocalizations::supportedLanguages()) {
        for (const Message &message : messages)
            QTest::addRow("%s/%s", qPrintable(language), message.key) << language << message.key;
    }
}

// Checks each message twice: once straight from the compiled file, and once through the program's
// accessor after installing the language.
void LocalizationsTest::everyMessageInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, key);

    // The compiled catalogue itself, read the way Qt reads it: an id that is
    // missing (or a catalogue built without -idbased) gives an empty text.
    QTranslator catalogue;
    // Loads the compiled catalogue for this language from the Qt resources. The file name follows
    // the same pattern for every code, and everyIdInEveryLanguage loads it the same way.
    QVERIFY(catalogue.load(QStringLiteral(":/i18n/korvel_notes_%1.qm").arg(language)));
    // A null context with the id as the source text is an id-based lookup. qPrintable keeps the
    // temporary UTF-8 bytes alive only for this statement.
    const QString stored = catalogue.translate(nullptr, qPrintable(key));
    QVERIFY2(!stored.trimmed().isEmpty(), "missing or empty");
    // A text equal to its own id means the id itself is being shown as the message.
    QVERIFY(stored != key);
    // Ellipses are written as three full stops.
    QVERIFY(!stored.contains(QChar(0x2026)));

    // The accessor must return exactly the stored text. For the wrapped accessors that are passed
    // "%1" and "%2", this means the filled-in result equals the raw template.
    QCOMPARE(textIn(language, key), stored);
}

// Every id of the catalogue, also those the table above lacks: present in
// every language, and filling in the same values as the English text.
void LocalizationsTest::everyIdInEveryLanguage_data()
{
    addRowPerLanguage();
}

// Works from the id list of the source file rather than the table, so ids the table does not list
// are checked too. Faults are collected so that one failing row reports every bad id at once.
void LocalizationsTest::everyIdInEveryLanguage()
{
    QFETCH(QString, language);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/korvel_notes_en.qm")));
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/i18n/korvel_notes_%1.qm").arg(language)));
    QStringList faults;
    const QStringList ids = catalogueIds();
    // A floor on the number of ids guards against parsing a wrong or almost empty source file,
    // which would let the loop below pass with little checked.
    QVERIFY(ids.size() > 150);
    for (const QString &id : ids) {
        // The UTF-8 bytes are held in a named array because its constData must stay valid across
        // both translate calls below.
        const QByteArray key = id.toUtf8();
        const QString text = catalogue.translate(nullptr, key.constData());
        if (text.trimmed().isEmpty())
            faults << id + QStringLiteral(": missing");
        else if (placeholders(text) != placeholders(english.translate(nullptr, key.constData())))
            faults << id + QStringLiteral(": fills in %1").arg(placeholders(text).join(u' '));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// What went wrong in the core, said in the user's language: what was being
// done, why it failed, and the server's own words as data.
void LocalizationsTest::errorTexts_data()
{
    using Action = AppError::Action;
    using Cause = AppError::Cause;
    // Each row gives the language to install, an AppError, and the exact text the user should see.
    QTest::addColumn<QString>("language");
    QTest::addColumn<AppError>("error");
    QTest::addColumn<QString>("expected");

    // Fields left out of the designated initialisers take their defaults. The expected text joins
    // lines with "\n": the action that failed, then the cause, then the server's detail as a line
    // of its own.
    QTest::newRow("load, refused with words")
        << "en" << AppError{.action = Action::Load, .cause = Cause::ServerStatus, .status = 500, .detail = "boom"}
        << "Your projects and boards could not be loaded.\nThe server answered with error 500.\nboom";
    // With no detail there is no third line and no trailing newline.
    QTest::newRow("load, refused without words")
        << "en" << AppError{.action = Action::Load, .cause = Cause::ServerStatus, .status = 503}
        << "Your projects and boards could not be loaded.\nThe server answered with error 503.";
    QTest::newRow("load, host unknown")
        << "en" << AppError{.action = Action::Load, .cause = Cause::Unreachable, .network = HttpError::Kind::HostNotFound}
        << "Your projects and boards could not be loaded.\nNo server was found at this address. Check how it is spelled.";
    QTest::newRow("update, unreadable reply")
        << "en" << AppError{.action = Action::UpdateCard, .cause = Cause::UnreadableReply}
        << "Failed to update card\nThe server’s answer could not be read.";
    QTest::newRow("capture without a list")
        << "en" << AppError{.action = Action::Capture, .cause = Cause::NoListSelected}
        << "Failed to create card\nChoose a list for the card first.";
    // For an unknown cause only the action line is shown.
    QTest::newRow("delete, cause unknown")
        << "en" << AppError{.action = Action::DeleteCard, .cause = Cause::Other} << "Failed to delete card";
    // Here the detail is joined into the sentence itself instead of standing on a line of its own.
    QTest::newRow("sign-out not stored")
        << "en" << AppError{.action = Action::SignOut, .cause = Cause::NotSaved, .detail = "/home/ada/settings"}
        << "Signed out, but the settings could not be saved to /home/ada/settings";
    // The server's words are never taken for text of the program's own.
    QTest::newRow("server words with a placeholder")
        << "en" << AppError{.action = Action::Load, .cause = Cause::ServerStatus, .status = 400, .detail = "%1 %2"}
        << "Your projects and boards could not be loaded.\nThe server answered with error 400.\n%1 %2";
    // The cause line is taken from the catalogue, so a deadline network error is expected to map
    // to the errorServerTooSlow message. Calling textIn while building the data already installs
    // German.
    QTest::newRow("German")
        << "de" << AppError{.action = Action::Load, .cause = Cause::Unreachable, .network = HttpError::Kind::Deadline}
        << "Deine Projekte und Boards konnten nicht geladen werden.\n" + textIn("de", "errorServerTooSlow");
}

void LocalizationsTest::errorTexts()
{
    QFETCH(QString, language);
    QFETCH(AppError, error);
    QFETCH(QString, expected);
    // Installs the language of the row, since the data function and earlier tests may have left
    // another one installed.
    QVERIFY(m_languages.setLanguage(language));
    // appErrorText builds its text from whichever language is installed at the moment of the call.
    QCOMPARE(appErrorText(error), expected);
}

// The login button text differs in every language, so a code that loads another language's
// catalogue fails here.
void LocalizationsTest::eachCodeLoadsItsOwnLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en") << "en" << "Sign In";
    QTest::newRow("de") << "de" << "Anmelden";
    QTest::newRow("es") << "es" << "Iniciar sesión";
    QTest::newRow("fr") << "fr" << "Se connecter";
    QTest::newRow("it") << "it" << "Accedi";
    QTest::newRow("pl") << "pl" << "Zaloguj się";
    QTest::newRow("pt") << "pt" << "Entrar";
    QTest::newRow("ru") << "ru" << "Войти";
}

void LocalizationsTest::eachCodeLoadsItsOwnLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QCOMPARE(textIn(language, "loginSubmit"), expected);
}

// Rows of texts that must match a fixed string exactly. Some hold in every language, and some pin
// single spellings and punctuation.
void LocalizationsTest::fixedTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    for (const QString &language : AppLocalizations::supportedLanguages()) {
        const QByteArray lang = language.toUtf8();
        // The program name is not translated: it is the same in every language.
        QTest::addRow("%s: program name", lang.constData()) << language << "loginTitle" << "KORVEL Notes";
        QTest::addRow("%s: inbox", lang.constData())
            << language << "mainInbox" << (language == "de" ? "Posteingang" : "Inbox");
        // The example server address must equal the value in the build configuration, so the
        // catalogues and the build have to agree.
        QTest::addRow("%s: example server", lang.constData())
            << language << "loginServerUrlPlaceholder" << BuildConfig::serverUrlExample;
    }
    // English words kept in other languages.
    QTest::newRow("de: server URL") << "de" << "loginServerUrl" << "Server URL";
    QTest::newRow("de: labels") << "de" << "mainLabels" << "Labels";
    QTest::newRow("de: updates") << "de" << "settingsUpdates" << "Updates";
    // A plain list of C strings converts to the QString column through QTest's stream operator.
    for (const char *language : {"en", "de", "pl"})
        QTest::addRow("%s: status", language) << language << "settingsStatus" << "Status";
    // Portuguese saves in two words.
    QTest::newRow("pt: common save") << "pt" << "commonSave" << "Guardar";
    // Along with the row above, this shows that "pt" uses two different words for the two save
    // messages.
    QTest::newRow("pt: card save") << "pt" << "mainSave" << "Salvar";
    // Letters and punctuation beyond ASCII, as written.
    QTest::newRow("fr: spaced question mark")
        << "fr" << "confirmDeleteCardMessage"
        << "Êtes-vous sûr de vouloir supprimer cette carte ? Cette action est irréversible.";
    // The French rows expect the space before "?" and "!" exactly as it is stored in the
    // catalogue.
    QTest::newRow("fr: spaced exclamation") << "fr" << "successCardCreated" << "Carte créée !";
    QTest::newRow("es: inverted marks") << "es" << "settingsNoUpdates" << "¡Estás actualizado!";
    QTest::newRow("ru: yo") << "ru" << "settingsThemeDark" << "Тёмная";
    QTest::newRow("pl: ogonek") << "pl" << "settingsLanguage" << "Język";
    QTest::newRow("en: apostrophe") << "en" << "settingsNoUpdates" << "You're up to date!";
    QTest::newRow("it: apostrophe") << "it" << "settingsOpenAtLogin" << "Apri all'avvio";
}

void LocalizationsTest::fixedTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(textIn(language, key), expected);
}

// Each row states whether two messages must be equal (true) or must differ (false). The general
// tab label differs from the settings title only in "es" and "pt". The two save messages differ
// only in "pt".
void LocalizationsTest::relatedMessages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("otherKey");
    QTest::addColumn<bool>("same");

    for (const QString &language : AppLocalizations::supportedLanguages()) {
        const QByteArray lang = language.toUtf8();
        QTest::addRow("%s: settings tab and title", lang.constData())
            << language << "settingsTabGeneral" << "settingsTitle"
            << !(language == "es" || language == "pt");
        QTest::addRow("%s: save buttons", lang.constData())
            << language << "commonSave" << "mainSave" << (language != "pt");
    }
}

void LocalizationsTest::relatedMessages()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, otherKey);
    QFETCH(bool, same);
    // Compares the result of the equality test with the expected flag, so a row marked as
    // different also fails when the texts happen to coincide.
    QCOMPARE(textIn(language, key) == textIn(language, otherKey), same);
}

void LocalizationsTest::noCardsMessageSpeaksOfTheInbox_data()
{
    addRowPerLanguage();
}

// The empty-list message must name the inbox using that language's own word for it. The match
// ignores case so the word can appear mid-sentence in lower case.
void LocalizationsTest::noCardsMessageSpeaksOfTheInbox()
{
    QFETCH(QString, language);
    const QString inbox = textIn(language, "mainInbox");
    QVERIFY2(textIn(language, "mainNoCards").contains(inbox, Qt::CaseInsensitive),
             qPrintable(textIn(language, "mainNoCards")));
}

void LocalizationsTest::windowsWordingOnlyOnWindows_data()
{
    addRowPerLanguage();
}

// The catalogue's start-at-login hint names Windows; any other system gets
// its own wording in every language.
void LocalizationsTest::windowsWordingOnlyOnWindows()
{
    QFETCH(QString, language);
    QVERIFY(m_languages.setLanguage(language));
    // A precondition: the general hint must really name Windows, otherwise the check that the
    // other platforms' hint avoids the word would prove nothing.
    QVERIFY(AppLocalizations::settingsOpenAtLoginDesc().contains(QLatin1String("Windows")));
    // openAtLoginDescription is expected to choose between the two catalogue texts by platform,
    // and is checked against each branch below.
    const QString hint = AppLocalizations::openAtLoginDescription();
#ifdef Q_OS_WIN
    QCOMPARE(hint, AppLocalizations::settingsOpenAtLoginDesc());
#else
    QCOMPARE(hint, AppLocalizations::settingsOpenAtLoginDescLinux());
    // Guards against the alternative text also mentioning Windows in some language.
    QVERIFY2(!hint.contains(QLatin1String("Windows")), qPrintable(hint));
#endif
}

void LocalizationsTest::emailPlaceholderStartsWithExampleAddress_data()
{
    addRowPerLanguage();
}

void LocalizationsTest::emailPlaceholderStartsWithExampleAddress()
{
    QFETCH(QString, language);
    const QString placeholder = textIn(language, "loginEmailPlaceholder");
    // The trailing space is part of the expectation: the address comes first and further wording
    // follows it.
    QVERIFY2(placeholder.startsWith("you@example.com "), qPrintable(placeholder));
}

// The version is put in once and verbatim: a leading "v" stays, an empty version leaves two
// spaces, and in Russian it sits inside the sentence. "1.6%1%2" must come out literally, so the
// inserted version is never itself scanned for placeholders.
void LocalizationsTest::updateAvailableDescJoinsVersionExactly_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en") << "en" << "1.6.0"
                        << "Version 1.6.0 is available. Would you like to download it?";
    QTest::newRow("de") << "de" << "1.6.0"
                        << "Version 1.6.0 ist verfügbar. Möchtest du sie herunterladen?";
    QTest::newRow("pt") << "pt" << "1.6.0" << "A versão 1.6.0 está disponível. Deseja transferi-la?";
    QTest::newRow("fr") << "fr" << "2.0.0-beta.1"
                        << "La version 2.0.0-beta.1 est disponible. Voulez-vous la télécharger ?";
    QTest::newRow("ru: inside the sentence")
        << "ru" << "1.6.0" << "Доступна версия 1.6.0. Хотите загрузить её?";
    QTest::newRow("leading v kept") << "en" << "v1.6.0"
                                    << "Version v1.6.0 is available. Would you like to download it?";
    QTest::newRow("empty version") << "en" << ""
                                   << "Version  is available. Would you like to download it?";
    QTest::newRow("placeholder-like text")
        << "it" << "1.6%1%2" << "La versione 1.6%1%2 è disponibile. Vuoi scaricarla?";
}

void LocalizationsTest::updateAvailableDescJoinsVersionExactly()
{
    QFETCH(QString, language);
    QFETCH(QString, version);
    QFETCH(QString, expected);
    QVERIFY(m_languages.setLanguage(language));
    // Called directly with the real version, unlike the table, which passes "%1" to obtain the
    // template.
    QCOMPARE(AppLocalizations::settingsUpdateAvailableDesc(version), expected);
}

// Each row names the language before and after the switch, with the expected panel title and Qt's
// Cancel text after it. "ru to pt" switches between two non-English languages.
void LocalizationsTest::switchRelabelsOpenWindow_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancel");

    // Qt's own "Cancel" comes from its installed translations.
    QTest::newRow("de") << "en" << "de" << "Karte erstellen" << "Abbrechen";
    QTest::newRow("es") << "en" << "es" << "Crear tarjeta" << "Cancelar";
    QTest::newRow("fr") << "en" << "fr" << "Créer la carte" << "Annuler";
    QTest::newRow("it") << "en" << "it" << "Crea scheda" << "Annulla";
    QTest::newRow("pl") << "en" << "pl" << "Utwórz kartę" << "Anuluj";
    QTest::newRow("pt through pt_BR") << "en" << "pt" << "Criar cartão" << "Cancelar";
    QTest::newRow("ru") << "en" << "ru" << "Создать карточку" << "Отмена";
    QTest::newRow("back to en") << "de" << "en" << "Create Card" << "Cancel";
    QTest::newRow("ru to pt") << "ru" << "pt" << "Criar cartão" << "Cancelar";
}

void LocalizationsTest::switchRelabelsOpenWindow()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, title);
    QFETCH(QString, cancel);

    // The "from" language is installed before the panel exists, so its constructor labels it in
    // that language.
    QVERIFY(m_languages.setLanguage(from));
    RelabellingPanel panel;
    panel.show();
    // Waits until the panel is a live, exposed window, so the switch reaches a widget that is
    // actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QPushButton *cancelButton = panel.buttons->button(QDialogButtonBox::Cancel);
    // Both texts must start different from the expected ones, or the comparisons after the switch
    // would pass without any relabelling.
    QVERIFY(panel.title->text() != title);
    QVERIFY(cancelButton->text() != cancel);

    QVERIFY(m_languages.setLanguage(to));
    // QTRY_COMPARE keeps processing events until the value matches or the time runs out, since
    // LanguageChange may arrive through the event loop rather than during setLanguage.
    QTRY_COMPARE(panel.title->text(), title);
    QTRY_COMPARE(cancelButton->text(), cancel);
    // The placeholder is compared with the accessor in the new language instead of a fixed string,
    // which shows retranslate ran again.
    QCOMPARE(panel.field->placeholderText(), AppLocalizations::mainCardTitlePlaceholder());
}

void LocalizationsTest::textFieldMenuFollowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("selectAll");
    QTest::newRow("en") << "en" << "Select All";
    QTest::newRow("de") << "de" << "Alles auswählen";
    QTest::newRow("pt through pt_BR") << "pt" << "Selecionar tudo";
    QTest::newRow("ru") << "ru" << "Выделить всё";
}

// The menu is built after the switch, so its entries come from Qt's translations for the language
// that is now installed.
void LocalizationsTest::textFieldMenuFollowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, selectAll);

    QVERIFY(m_languages.setLanguage(language));
    QLineEdit field;
    // createStandardContextMenu hands ownership to the caller. The unique_ptr deletes the menu
    // when the test returns, even after a failed check.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // The menu may append the shortcut after a tab.
        texts << action->text().section('\t', 0, 0);
    }
    // On failure, every entry text is printed joined by " | ", so the wrong wording can be seen.
    QVERIFY2(texts.contains(selectAll), qPrintable(texts.join(" | ")));
}

// Generates main: it creates the application object and runs every private slot with its data
// rows.
QTEST_MAIN(LocalizationsTest)
#include "tst_localizations.moc"
