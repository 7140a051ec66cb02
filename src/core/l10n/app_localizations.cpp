/*
 * Turns a locale setting into one of the program's language codes and hands out every message of
 * the catalogue. resolveLanguage reduces the setting, or the system's preferred languages, through
 * languageCode and isSupported to a bare code, and falls back to the first entry of
 * supportedLanguages. Each accessor looks up its fixed id with qtTrId in whatever translator is
 * installed at that moment. The accessors that take parameters then fill the translated text with
 * QString::arg. The only state kept here is two function-local statics built on first use, so any
 * function can be called at any time; the text returned reflects the language installed at the
 * moment of the call.
 */
#include "core/l10n/app_localizations.h"

#include <QLocale>
#include <QOperatingSystemVersion>
#include <QRegularExpression>

namespace {

// The language part of a locale name, in lower case: "pt-BR" and "pt_BR" give
// "pt", a POSIX name such as "de_DE.UTF-8@euro" gives "de".
QString languageCode(const QString &localeName)
{
    // The pattern is a function-local static, so it is compiled once, on the first call, and not
    // on every lookup. Any one of the four characters ends the language part, so hyphenated and
    // underscored spellings of a locale reduce to the same code.
    static const QRegularExpression separators(QStringLiteral("[-_.@]"));
    // section(sep, 0, 0) keeps the text before the first separator, or the whole string when there
    // is none, so "fr" stays "fr". An empty name gives an empty code, which matches no supported
    // language. Lower-casing makes "DE" and "de" compare equal.
    return localeName.section(separators, 0, 0).toLower();
}

} // namespace

// The list is built once as a function-local static and returned by value. Callers depend on its
// order, because resolveLanguage takes the first entry as its fallback.
QStringList AppLocalizations::supportedLanguages()
{
    // There are eight codes, with English first. Entries must be lower-case bare language codes,
    // because isSupported compares them with languageCode's lower-cased output; an entry such as
    // "pt-BR" could never match.
    static const QStringList languages{
        QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr"),
        QStringLiteral("it"), QStringLiteral("pl"), QStringLiteral("pt"), QStringLiteral("ru")};
    return languages;
}

bool AppLocalizations::isSupported(const QString &localeName)
{
    // Only the language part is compared, so "ru_RU" and "RU" both pass as "ru", while "C" and ""
    // fail. The lookup is a linear scan of the eight codes.
    return supportedLanguages().contains(languageCode(localeName));
}

// Walks the candidates in order and returns the first one that reduces to a supported code. For
// example, setting "auto" with preferred ["ja-JP", "pt-BR", "en-US"] skips "ja", accepts "pt-BR"
// and returns "pt". Setting "fr_CA" returns "fr" whatever the preferred list holds.
QString AppLocalizations::resolveLanguage(const QString &setting, const QStringList &preferredLanguages)
{
    // The match on "auto" is exact and case-sensitive. "Auto" is treated as a language name: it
    // reduces to "auto", which is not supported, so it ends in the fallback. Any other setting
    // becomes the single candidate, and preferredLanguages is then ignored.
    const QStringList candidates =
        setting == QLatin1String("auto") ? preferredLanguages : QStringList{setting};
    for (const QString &candidate : candidates) {
        // Returns the reduced code, not the candidate as given, so the result is always one of the
        // entries of supportedLanguages.
        if (isSupported(candidate))
            return languageCode(candidate);
    }
    // Reached in three cases: the setting names an unsupported language or is empty, no preferred
    // language is supported, or the preferred list is empty. The answer is then "en", the list's
    // first entry.
    return supportedLanguages().constFirst();
}

QString AppLocalizations::resolveLanguage(const QString &setting)
{
    // QLocale::uiLanguages lists the system's interface languages, most preferred first, often
    // with a region part such as "de-DE". The loop above strips that part.
    return resolveLanguage(setting, QLocale::system().uiLanguages());
}

// One accessor per message. The ids are spelled out (no macro) so that
// lupdate finds every one of them.
QString AppLocalizations::aboutDescription() { return qtTrId("aboutDescription"); }
// Each accessor and its id share one name. qtTrId searches the translators installed at the time
// of the call and returns the id itself when none of them holds it, so a missing translation shows
// on screen as the bare id.
QString AppLocalizations::aboutTitle() { return qtTrId("aboutTitle"); }
QString AppLocalizations::commonNoOptions() { return qtTrId("commonNoOptions"); }
QString AppLocalizations::commonNoResults() { return qtTrId("commonNoResults"); }
QString AppLocalizations::commonSearch() { return qtTrId("commonSearch"); }
QString AppLocalizations::commonSave() { return qtTrId("commonSave"); }
// The plain accessors take no arguments and need nothing called before them. Every call repeats
// the lookup, so a caller that keeps the returned string keeps the old language after a switch.
QString AppLocalizations::confirmDeleteCard() { return qtTrId("confirmDeleteCard"); }
QString AppLocalizations::confirmDeleteCardMessage() { return qtTrId("confirmDeleteCardMessage"); }
QString AppLocalizations::errorCardCreateFailed() { return qtTrId("errorCardCreateFailed"); }
QString AppLocalizations::errorCardDeleteFailed() { return qtTrId("errorCardDeleteFailed"); }
QString AppLocalizations::errorCardUpdateFailed() { return qtTrId("errorCardUpdateFailed"); }
QString AppLocalizations::errorConnectionFailed() { return qtTrId("errorConnectionFailed"); }
QString AppLocalizations::errorFillAllFields() { return qtTrId("errorFillAllFields"); }
QString AppLocalizations::errorInvalidCredentials() { return qtTrId("errorInvalidCredentials"); }
QString AppLocalizations::errorInvalidServerUrl() { return qtTrId("errorInvalidServerUrl"); }
QString AppLocalizations::errorCredentialsInAddress() { return qtTrId("errorCredentialsInAddress"); }
QString AppLocalizations::errorCertificate() { return qtTrId("errorCertificate"); }
QString AppLocalizations::errorServerTooSlow() { return qtTrId("errorServerTooSlow"); }
QString AppLocalizations::outboxSavedUntilSignIn() { return qtTrId("outboxSavedUntilSignIn"); }
QString AppLocalizations::footerOwnershipNotice() { return qtTrId("footerOwnershipNotice"); }
QString AppLocalizations::trayShowWindow() { return qtTrId("trayShowWindow"); }
QString AppLocalizations::trayQuickAdd() { return qtTrId("trayQuickAdd"); }
QString AppLocalizations::trayQuit() { return qtTrId("trayQuit"); }
QString AppLocalizations::errorHostNotFound() { return qtTrId("errorHostNotFound"); }
QString AppLocalizations::errorConnectionRefused() { return qtTrId("errorConnectionRefused"); }
QString AppLocalizations::errorSecureConnection() { return qtTrId("errorSecureConnection"); }
QString AppLocalizations::errorNotKorvelServer() { return qtTrId("errorNotKorvelServer"); }
QString AppLocalizations::errorServerError() { return qtTrId("errorServerError"); }
// In the accessors with parameters, the translated text carries a %1 placeholder that arg replaces
// with the address as given. If a translation lacks the placeholder, arg leaves the text unchanged
// and Qt prints a warning.
QString AppLocalizations::loginTriedAddress(const QString &address)
{
    return qtTrId("loginTriedAddress").arg(address);
}
// This uses the same pattern, with the address in %1; the caller decides which address to pass.
QString AppLocalizations::loginTryPlainHttp(const QString &address)
{
    return qtTrId("loginTryPlainHttp").arg(address);
}
QString AppLocalizations::listTypeActive() { return qtTrId("listTypeActive"); }
QString AppLocalizations::listTypeArchive() { return qtTrId("listTypeArchive"); }
QString AppLocalizations::listTypeClosed() { return qtTrId("listTypeClosed"); }
QString AppLocalizations::listTypeInactive() { return qtTrId("listTypeInactive"); }
QString AppLocalizations::listTypeLibrary() { return qtTrId("listTypeLibrary"); }
QString AppLocalizations::listTypeRecurring() { return qtTrId("listTypeRecurring"); }
QString AppLocalizations::listTypeTrash() { return qtTrId("listTypeTrash"); }
QString AppLocalizations::listTypeWaiting() { return qtTrId("listTypeWaiting"); }
QString AppLocalizations::loginContinue() { return qtTrId("loginContinue"); }
QString AppLocalizations::loginEmail() { return qtTrId("loginEmail"); }
QString AppLocalizations::loginEmailPlaceholder() { return qtTrId("loginEmailPlaceholder"); }
QString AppLocalizations::loginPassword() { return qtTrId("loginPassword"); }
QString AppLocalizations::loginPasswordPlaceholder() { return qtTrId("loginPasswordPlaceholder"); }
QString AppLocalizations::loginServerUrl() { return qtTrId("loginServerUrl"); }
QString AppLocalizations::loginServerUrlPlaceholder() { return qtTrId("loginServerUrlPlaceholder"); }
QString AppLocalizations::loginSubmit() { return qtTrId("loginSubmit"); }
QString AppLocalizations::loginSubtitle() { return qtTrId("loginSubtitle"); }
QString AppLocalizations::loginTitle() { return qtTrId("loginTitle"); }
QString AppLocalizations::mainCancel() { return qtTrId("mainCancel"); }
QString AppLocalizations::mainCardTitle() { return qtTrId("mainCardTitle"); }
QString AppLocalizations::mainCardTitlePlaceholder() { return qtTrId("mainCardTitlePlaceholder"); }
QString AppLocalizations::mainCreateCard() { return qtTrId("mainCreateCard"); }
QString AppLocalizations::mainDelete() { return qtTrId("mainDelete"); }
QString AppLocalizations::mainDescription() { return qtTrId("mainDescription"); }
QString AppLocalizations::mainDescriptionPlaceholder() { return qtTrId("mainDescriptionPlaceholder"); }
QString AppLocalizations::mainInbox() { return qtTrId("mainInbox"); }
QString AppLocalizations::mainLabels() { return qtTrId("mainLabels"); }
QString AppLocalizations::mainMembers() { return qtTrId("mainMembers"); }
QString AppLocalizations::mainNoCards() { return qtTrId("mainNoCards"); }
QString AppLocalizations::mainNoLabelsAvailable() { return qtTrId("mainNoLabelsAvailable"); }
QString AppLocalizations::mainNoMembersAvailable() { return qtTrId("mainNoMembersAvailable"); }
QString AppLocalizations::mainNoName() { return qtTrId("mainNoName"); }
QString AppLocalizations::mainOpenInKorvel() { return qtTrId("mainOpenInKorvel"); }
QString AppLocalizations::mainSave() { return qtTrId("mainSave"); }
QString AppLocalizations::mainSelectList() { return qtTrId("mainSelectList"); }
QString AppLocalizations::mainUpdateCard() { return qtTrId("mainUpdateCard"); }
QString AppLocalizations::mainUnsavedChanges() { return qtTrId("mainUnsavedChanges"); }
QString AppLocalizations::mainUnsavedChangesMessage() { return qtTrId("mainUnsavedChangesMessage"); }
QString AppLocalizations::mainDiscardChanges() { return qtTrId("mainDiscardChanges"); }
QString AppLocalizations::mainKeepEditing() { return qtTrId("mainKeepEditing"); }
// Both numbers arrive already formatted as strings. The two-argument arg fills %1 with count and
// %2 with limit in one pass, so a count that itself contained "%2" would not be replaced again.
// For example, count "57" and limit "255" with a text such as "%1/%2" give "57/255".
QString AppLocalizations::mainTitleLength(const QString &count, const QString &limit)
{
    return qtTrId("mainTitleLength").arg(count, limit);
}
// This is the same fill as mainTitleLength, with %1 as the count and %2 as the limit, but from a
// separately translated id.
QString AppLocalizations::mainTitleLengthAccessible(const QString &count, const QString &limit)
{
    return qtTrId("mainTitleLengthAccessible").arg(count, limit);
}
QString AppLocalizations::mainLinesMovedToDescription() { return qtTrId("mainLinesMovedToDescription"); }
QString AppLocalizations::errorBrowserNotOpened() { return qtTrId("errorBrowserNotOpened"); }
QString AppLocalizations::errorBrowserNotOpenedMessage() { return qtTrId("errorBrowserNotOpenedMessage"); }
QString AppLocalizations::mainCopyAddress() { return qtTrId("mainCopyAddress"); }
QString AppLocalizations::successAddressCopied() { return qtTrId("successAddressCopied"); }
QString AppLocalizations::mainCardAddress() { return qtTrId("mainCardAddress"); }
QString AppLocalizations::selectBoard() { return qtTrId("selectBoard"); }
QString AppLocalizations::selectProject() { return qtTrId("selectProject"); }
QString AppLocalizations::settingsAppearance() { return qtTrId("settingsAppearance"); }
QString AppLocalizations::settingsAutoUpdate() { return qtTrId("settingsAutoUpdate"); }
QString AppLocalizations::settingsAutoUpdateDesc() { return qtTrId("settingsAutoUpdateDesc"); }
QString AppLocalizations::settingsBehavior() { return qtTrId("settingsBehavior"); }
QString AppLocalizations::settingsCheckForUpdates() { return qtTrId("settingsCheckForUpdates"); }
QString AppLocalizations::settingsCheckingForUpdates() { return qtTrId("settingsCheckingForUpdates"); }
QString AppLocalizations::settingsConnected() { return qtTrId("settingsConnected"); }
QString AppLocalizations::settingsConnection() { return qtTrId("settingsConnection"); }
QString AppLocalizations::settingsDownload() { return qtTrId("settingsDownload"); }
QString AppLocalizations::settingsHotkey() { return qtTrId("settingsHotkey"); }
QString AppLocalizations::settingsHotkeyDesc() { return qtTrId("settingsHotkeyDesc"); }
QString AppLocalizations::settingsHotkeyHint() { return qtTrId("settingsHotkeyHint"); }
QString AppLocalizations::settingsHotkeyListening() { return qtTrId("settingsHotkeyListening"); }
QString AppLocalizations::settingsHotkeyNotActive() { return qtTrId("settingsHotkeyNotActive"); }
QString AppLocalizations::settingsLanguage() { return qtTrId("settingsLanguage"); }
QString AppLocalizations::settingsLater() { return qtTrId("settingsLater"); }
QString AppLocalizations::settingsLogout() { return qtTrId("settingsLogout"); }
QString AppLocalizations::settingsMinimizeToTray() { return qtTrId("settingsMinimizeToTray"); }
QString AppLocalizations::settingsMinimizeToTrayDesc() { return qtTrId("settingsMinimizeToTrayDesc"); }
QString AppLocalizations::settingsNoUpdates() { return qtTrId("settingsNoUpdates"); }
QString AppLocalizations::settingsOpenAtLogin() { return qtTrId("settingsOpenAtLogin"); }
QString AppLocalizations::settingsOpenAtLoginDesc() { return qtTrId("settingsOpenAtLoginDesc"); }
QString AppLocalizations::settingsOpenAtLoginDescLinux() { return qtTrId("settingsOpenAtLoginDescLinux"); }
QString AppLocalizations::settingsHotkeyDesktopAssigned() { return qtTrId("settingsHotkeyDesktopAssigned"); }
QString AppLocalizations::settingsHotkeyUnavailable() { return qtTrId("settingsHotkeyUnavailable"); }
QString AppLocalizations::mainSwitchBoard() { return qtTrId("mainSwitchBoard"); }
QString AppLocalizations::mainQuit() { return qtTrId("mainQuit"); }
// The hotkey text is inserted into %1 unchanged; this accessor does no formatting of its own.
QString AppLocalizations::mainHotkeyTaken(const QString &hotkey) { return qtTrId("mainHotkeyTaken").arg(hotkey); }
QString AppLocalizations::mainHotkeyChoose() { return qtTrId("mainHotkeyChoose"); }
QString AppLocalizations::trayNotice() { return qtTrId("trayNotice"); }
// TrayNotice picks this form when the desktop service reports a non-empty hotkey text; trayNotice
// is the form without one.
QString AppLocalizations::trayNoticeWithHotkey(const QString &hotkey) { return qtTrId("trayNoticeWithHotkey").arg(hotkey); }
QString AppLocalizations::settingsHotkeyOrCommand() { return qtTrId("settingsHotkeyOrCommand"); }
QString AppLocalizations::settingsHotkeyCopyCommand() { return qtTrId("settingsHotkeyCopyCommand"); }
QString AppLocalizations::settingsHotkeyCommandCopied() { return qtTrId("settingsHotkeyCommandCopied"); }

QString AppLocalizations::openAtLoginDescription()
{
    // The choice is made on each call from the running system, not from a setting. Any system
    // other than Windows, macOS included, gets the settingsOpenAtLoginDescLinux wording.
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows
               ? settingsOpenAtLoginDesc()
               : settingsOpenAtLoginDescLinux();
}
QString AppLocalizations::settingsServer() { return qtTrId("settingsServer"); }
QString AppLocalizations::settingsStartMinimized() { return qtTrId("settingsStartMinimized"); }
QString AppLocalizations::settingsStartMinimizedDesc() { return qtTrId("settingsStartMinimizedDesc"); }
QString AppLocalizations::settingsStatus() { return qtTrId("settingsStatus"); }
QString AppLocalizations::settingsTabAccount() { return qtTrId("settingsTabAccount"); }
QString AppLocalizations::settingsTabGeneral() { return qtTrId("settingsTabGeneral"); }
QString AppLocalizations::settingsTheme() { return qtTrId("settingsTheme"); }
QString AppLocalizations::settingsThemeAuto() { return qtTrId("settingsThemeAuto"); }
QString AppLocalizations::settingsThemeDark() { return qtTrId("settingsThemeDark"); }
QString AppLocalizations::settingsThemeLight() { return qtTrId("settingsThemeLight"); }
QString AppLocalizations::settingsTitle() { return qtTrId("settingsTitle"); }
QString AppLocalizations::settingsUpdateAvailable() { return qtTrId("settingsUpdateAvailable"); }
QString AppLocalizations::settingsUpdateAvailableDesc(const QString &version)
{
    // arg() inserts the version as it comes, without re-reading it for placeholders.
    return qtTrId("settingsUpdateAvailableDesc").arg(version);
}
QString AppLocalizations::settingsUpdateError() { return qtTrId("settingsUpdateError"); }
QString AppLocalizations::settingsUpdates() { return qtTrId("settingsUpdates"); }
QString AppLocalizations::settingsVersion() { return qtTrId("settingsVersion"); }
QString AppLocalizations::successCardCreated() { return qtTrId("successCardCreated"); }
QString AppLocalizations::successCardDeleted() { return qtTrId("successCardDeleted"); }
QString AppLocalizations::successCardUpdated() { return qtTrId("successCardUpdated"); }
// The partial-result warnings have their own ids, apart from the success and failure messages, so
// each of the three outcomes can be worded independently in every language.
QString AppLocalizations::warningCardCreatedPartly() { return qtTrId("warningCardCreatedPartly"); }
QString AppLocalizations::warningCardUpdatedPartly() { return qtTrId("warningCardUpdatedPartly"); }

// Unsent cards.
QString AppLocalizations::outboxSaved() { return qtTrId("outboxSaved"); }
QString AppLocalizations::outboxRefused() { return qtTrId("outboxRefused"); }
QString AppLocalizations::storageNotSavedDiskFull() { return qtTrId("storageNotSavedDiskFull"); }
// The location is placed into %1 as given and is not itself translated.
QString AppLocalizations::storageNotSavedNoPermission(const QString &location) { return qtTrId("storageNotSavedNoPermission").arg(location); }
// The reason arrives as a finished string, so its language and wording are up to the caller. arg
// puts it into %1 untouched.
QString AppLocalizations::storageNotSavedOther(const QString &reason) { return qtTrId("storageNotSavedOther").arg(reason); }
QString AppLocalizations::storageCopyText() { return qtTrId("storageCopyText"); }
QString AppLocalizations::storageCopied() { return qtTrId("storageCopied"); }
QString AppLocalizations::storageCaptureNotSaved() { return qtTrId("storageCaptureNotSaved"); }
// The two set-aside messages take the same kind of location into %1 but come from distinct ids, so
// the outbox and settings cases can read differently in each language.
QString AppLocalizations::outboxSetAside(const QString &location) { return qtTrId("outboxSetAside").arg(location); }
QString AppLocalizations::settingsSetAside(const QString &location) { return qtTrId("settingsSetAside").arg(location); }
QString AppLocalizations::commonDismiss() { return qtTrId("commonDismiss"); }
QString AppLocalizations::mainOffline() { return qtTrId("mainOffline"); }
// %1 receives a ready-made value string. No number formatting or plural selection happens here, so
// a count must be formatted by the caller.
QString AppLocalizations::outboxWaiting(const QString &value) { return qtTrId("outboxWaiting").arg(value); }
QString AppLocalizations::outboxOffline() { return qtTrId("outboxOffline"); }
QString AppLocalizations::outboxTitle() { return qtTrId("outboxTitle"); }
QString AppLocalizations::outboxEmpty() { return qtTrId("outboxEmpty"); }
QString AppLocalizations::outboxResend() { return qtTrId("outboxResend"); }
QString AppLocalizations::outboxEdit() { return qtTrId("outboxEdit"); }
QString AppLocalizations::outboxMoveHere() { return qtTrId("outboxMoveHere"); }
QString AppLocalizations::outboxDiscard() { return qtTrId("outboxDiscard"); }
QString AppLocalizations::outboxDiscardConfirm() { return qtTrId("outboxDiscardConfirm"); }
QString AppLocalizations::outboxReasonPending() { return qtTrId("outboxReasonPending"); }
QString AppLocalizations::outboxReasonOffline() { return qtTrId("outboxReasonOffline"); }
QString AppLocalizations::outboxReasonServerError() { return qtTrId("outboxReasonServerError"); }
QString AppLocalizations::outboxReasonSessionEnded() { return qtTrId("outboxReasonSessionEnded"); }
QString AppLocalizations::outboxReasonListGone() { return qtTrId("outboxReasonListGone"); }
// The refusal detail goes into %1 as given, like the other outbox texts with parameters.
QString AppLocalizations::outboxReasonRefused(const QString &value) { return qtTrId("outboxReasonRefused").arg(value); }
QString AppLocalizations::boardReloadFailed() { return qtTrId("boardReloadFailed"); }
QString AppLocalizations::mainNoCardsInList() { return qtTrId("mainNoCardsInList"); }
QString AppLocalizations::commonRefresh() { return qtTrId("commonRefresh"); }
QString AppLocalizations::signInNotRemembered() { return qtTrId("signInNotRemembered"); }
QString AppLocalizations::signInNotRememberedSettings() { return qtTrId("signInNotRememberedSettings"); }
QString AppLocalizations::errorSignOutNotStored(const QString &location)
{
    // The location fills %1, following the same pattern as the storage and set-aside messages.
    return qtTrId("errorSignOutNotStored").arg(location);
}
QString AppLocalizations::errorLoadFailed() { return qtTrId("errorLoadFailed"); }
QString AppLocalizations::errorNoListSelected() { return qtTrId("errorNoListSelected"); }
QString AppLocalizations::errorServerStatus(int status)
{
    // arg(int) formats the status in decimal with no digit grouping, so 503 shows as "503" and a
    // negative value keeps its minus sign. Locale grouping would apply only if a translation wrote
    // the placeholder as %L1.
    return qtTrId("errorServerStatus").arg(status);
}
QString AppLocalizations::errorUnreadableReply() { return qtTrId("errorUnreadableReply"); }
QString AppLocalizations::footerAuthorTeam() { return qtTrId("footerAuthorTeam"); }
QString AppLocalizations::commonBack() { return qtTrId("commonBack"); }
QString AppLocalizations::commonClose() { return qtTrId("commonClose"); }
QString AppLocalizations::footerMadeWith(const QString &heart)
{
    // The heart arrives as text from the caller and fills %1. footerMadeWithLove is a separate id
    // with no placeholder.
    return qtTrId("footerMadeWith").arg(heart);
}
QString AppLocalizations::footerMadeWithLove() { return qtTrId("footerMadeWithLove"); }
QString AppLocalizations::errorServerUnreachable() { return qtTrId("errorServerUnreachable"); }
QString AppLocalizations::errorSingleSignOnRequired() { return qtTrId("errorSingleSignOnRequired"); }
QString AppLocalizations::errorAdminLoginRequired() { return qtTrId("errorAdminLoginRequired"); }
QString AppLocalizations::errorSignInExpired() { return qtTrId("errorSignInExpired"); }
QString AppLocalizations::errorSignInFailed() { return qtTrId("errorSignInFailed"); }
QString AppLocalizations::errorTermsDeclined() { return qtTrId("errorTermsDeclined"); }
QString AppLocalizations::errorTermsUnavailable() { return qtTrId("errorTermsUnavailable"); }
QString AppLocalizations::errorSessionEnded() { return qtTrId("errorSessionEnded"); }
QString AppLocalizations::loginTermsTitle() { return qtTrId("loginTermsTitle"); }
QString AppLocalizations::loginTermsIntro() { return qtTrId("loginTermsIntro"); }
QString AppLocalizations::loginTermsAccept() { return qtTrId("loginTermsAccept"); }
QString AppLocalizations::loginTermsDecline() { return qtTrId("loginTermsDecline"); }
QString AppLocalizations::commonClearSearch() { return qtTrId("commonClearSearch"); }
QString AppLocalizations::selectProjectList() { return qtTrId("selectProjectList"); }
// This is the last accessor. Any new message also needs its declaration in the header and an entry
// in each translation.
QString AppLocalizations::selectBoardList() { return qtTrId("selectBoardList"); }
