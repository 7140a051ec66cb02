/*
 * Declares a catalogue class that is never instantiated: every member is static, so callers write
 * AppLocalizations::mainSave() with no setup. The first block turns a locale setting into a
 * language code. The rest map one-to-one onto message ids of the same name. Those with parameters
 * take already formatted strings, or an int status, which the definitions place into the
 * translated text.
 */
#pragma once

#include <QString>
#include <QStringList>

// The program's message catalogue: one accessor per message, in the language
// that LanguageManager has installed. Screens read them whenever they
// (re-)label themselves, so a change of language shows at once.
//
// The texts live in translations/korvel_notes_<code>.ts, keyed by the
// accessor's name, and are compiled into the program.
class AppLocalizations
{
public:
    // Deleting the constructor leaves the class as a mere holder of static accessors; any attempt
    // to construct one fails to compile.
    AppLocalizations() = delete;

    // Language codes in the order offered; the first is the fallback.
    static QStringList supportedLanguages();
    // Whether the language part of `localeName` ("de", "pt-BR", "ru_RU") is supported.
    static bool isSupported(const QString &localeName);
    // The language code to use for the `locale` setting: "auto" takes the first
    // supported language among `preferredLanguages` (most preferred first);
    // anything else names a language. Country and script are ignored
    // ("pt-BR" gives "pt"); when nothing matches the answer is English.
    static QString resolveLanguage(const QString &setting, const QStringList &preferredLanguages);
    // As above, with the system's preferred languages.
    static QString resolveLanguage(const QString &setting);

    // Declarations are grouped roughly by id prefix, and the definitions follow a different order,
    // so look a member up by name.
    static QString aboutDescription();
    static QString aboutTitle();

    static QString commonNoOptions();
    static QString commonNoResults();
    static QString commonSearch();
    static QString commonSave();
    static QString commonBack();
    static QString commonClose();

    static QString confirmDeleteCard();
    static QString confirmDeleteCardMessage();

    // Besides error ids, this block also holds outbox, footer, tray and login texts that share the
    // same forms.
    static QString errorCardCreateFailed();
    static QString errorCardDeleteFailed();
    static QString errorCardUpdateFailed();
    static QString errorConnectionFailed();
    static QString errorFillAllFields();
    static QString errorInvalidCredentials();
    static QString errorInvalidServerUrl();
    static QString errorCredentialsInAddress();
    static QString errorCertificate();
    static QString errorServerTooSlow();
    static QString outboxSavedUntilSignIn();
    static QString footerOwnershipNotice();
    static QString trayShowWindow();
    static QString trayQuickAdd();
    static QString trayQuit();
    static QString errorHostNotFound();
    static QString errorConnectionRefused();
    static QString errorSecureConnection();
    static QString errorNotKorvelServer();
    static QString errorServerError();
    // Both take the address as text and insert it unchanged; the caller formats it.
    static QString loginTriedAddress(const QString &address);
    static QString loginTryPlainHttp(const QString &address);

    static QString listTypeActive();
    static QString listTypeArchive();
    static QString listTypeClosed();
    static QString listTypeInactive();
    static QString listTypeLibrary();
    static QString listTypeRecurring();
    static QString listTypeTrash();
    static QString listTypeWaiting();

    static QString loginContinue();
    static QString loginEmail();
    static QString loginEmailPlaceholder();
    static QString loginPassword();
    static QString loginPasswordPlaceholder();
    static QString loginServerUrl();
    static QString loginServerUrlPlaceholder();
    static QString loginSubmit();
    static QString loginSubtitle();
    static QString loginTitle();

    // mainSave and commonSave, like mainCancel and other near-duplicates, are separate ids and can
    // be translated differently.
    static QString mainCancel();
    static QString mainCardTitle();
    static QString mainCardTitlePlaceholder();
    static QString mainCreateCard();
    static QString mainDelete();
    static QString mainDescription();
    static QString mainDescriptionPlaceholder();
    static QString mainInbox();
    static QString mainLabels();
    static QString mainMembers();
    static QString mainNoCards();
    static QString mainNoLabelsAvailable();
    static QString mainNoMembersAvailable();
    static QString mainNoName();
    static QString mainOpenInKorvel();
    static QString mainSave();
    static QString mainSelectList();
    static QString mainUpdateCard();
    static QString mainUnsavedChanges();
    static QString mainUnsavedChangesMessage();
    static QString mainDiscardChanges();
    static QString mainKeepEditing();
    // count and limit are strings, so the caller controls digits and grouping. They fill the first
    // and second placeholder respectively.
    static QString mainTitleLength(const QString &count, const QString &limit);
    static QString mainTitleLengthAccessible(const QString &count, const QString &limit);
    static QString mainLinesMovedToDescription();
    static QString errorBrowserNotOpened();
    static QString errorBrowserNotOpenedMessage();
    static QString mainCopyAddress();
    static QString successAddressCopied();
    static QString mainCardAddress();

    static QString selectBoard();
    static QString selectProject();

    // The settings block mixes labels with their "Desc" subtitles, which are separate ids.
    static QString settingsAppearance();
    static QString settingsAutoUpdate();
    static QString settingsAutoUpdateDesc();
    static QString settingsBehavior();
    static QString settingsCheckForUpdates();
    static QString settingsCheckingForUpdates();
    static QString settingsConnected();
    static QString settingsConnection();
    static QString settingsDownload();
    static QString settingsHotkey();
    static QString settingsHotkeyDesc();
    static QString settingsHotkeyHint();
    static QString settingsHotkeyListening();
    static QString settingsHotkeyNotActive();
    static QString settingsLanguage();
    static QString settingsLater();
    static QString settingsLogout();
    static QString settingsMinimizeToTray();
    static QString settingsMinimizeToTrayDesc();
    static QString settingsNoUpdates();
    // Screens can ask openAtLoginDescription for the subtitle instead of choosing between the two
    // Desc variants themselves.
    static QString settingsOpenAtLogin();
    static QString settingsOpenAtLoginDesc();
    static QString settingsOpenAtLoginDescLinux();
    static QString settingsHotkeyDesktopAssigned();
    static QString settingsHotkeyUnavailable();
    static QString mainSwitchBoard();
    static QString mainQuit();
    // hotkey is the shortcut's display text, inserted as given.
    static QString mainHotkeyTaken(const QString &hotkey);
    static QString mainHotkeyChoose();
    static QString trayNotice();
    // TrayNotice picks this variant when the desktop service reports a hotkey text.
    static QString trayNoticeWithHotkey(const QString &hotkey);
    static QString settingsHotkeyOrCommand();
    static QString settingsHotkeyCopyCommand();
    static QString settingsHotkeyCommandCopied();

    // The Open at Login subtitle for the system the program runs on: the
    // catalogue's Windows wording on Windows, its own wording elsewhere.
    static QString openAtLoginDescription();
    static QString settingsServer();
    static QString settingsStartMinimized();
    static QString settingsStartMinimizedDesc();
    static QString settingsStatus();
    static QString settingsTabAccount();
    static QString settingsTabGeneral();
    static QString settingsTheme();
    static QString settingsThemeAuto();
    static QString settingsThemeDark();
    static QString settingsThemeLight();
    static QString settingsTitle();
    static QString settingsUpdateAvailable();
    // The version is shown exactly as passed, so the caller decides its form.
    static QString settingsUpdateAvailableDesc(const QString &version);
    static QString settingsUpdateError();
    static QString settingsUpdates();
    static QString settingsVersion();

    // Success notices and the partial-success warnings are distinct ids, so a half-finished create
    // or update reads differently from a complete one.
    static QString successCardCreated();
    static QString successCardDeleted();
    static QString successCardUpdated();
    static QString warningCardCreatedPartly();
    static QString warningCardUpdatedPartly();

    // Unsent cards.
    static QString outboxSaved();
    static QString outboxRefused();
    static QString storageNotSavedDiskFull();
    // location and reason are text supplied by the caller and placed into the translation without
    // being translated themselves.
    static QString storageNotSavedNoPermission(const QString &location);
    static QString storageNotSavedOther(const QString &reason);
    static QString storageCopyText();
    static QString storageCopied();
    static QString storageCaptureNotSaved();
    // Both take a location the same way but are separate ids.
    static QString outboxSetAside(const QString &location);
    static QString settingsSetAside(const QString &location);
    static QString commonDismiss();
    static QString mainOffline();
    // value is a finished string; no plural selection happens in the accessor.
    static QString outboxWaiting(const QString &value);
    static QString outboxOffline();
    static QString outboxTitle();
    static QString outboxEmpty();
    static QString outboxResend();
    static QString outboxEdit();
    static QString outboxMoveHere();
    static QString outboxDiscard();
    static QString outboxDiscardConfirm();
    static QString outboxReasonPending();
    static QString outboxReasonOffline();
    static QString outboxReasonServerError();
    static QString outboxReasonSessionEnded();
    static QString outboxReasonListGone();
    // As with outboxWaiting, value is inserted verbatim.
    static QString outboxReasonRefused(const QString &value);
    static QString boardReloadFailed();

    static QString mainNoCardsInList();
    static QString commonRefresh();
    static QString signInNotRemembered();
    static QString signInNotRememberedSettings();
    // heart fills the only placeholder; footerMadeWithLove is the variant without one.
    static QString footerMadeWith(const QString &heart);
    static QString footerMadeWithLove();

    // Sign-in on servers with terms, single sign-on and ended sessions.
    static QString errorServerUnreachable();
    static QString errorSingleSignOnRequired();
    static QString errorAdminLoginRequired();
    static QString errorSignInExpired();
    static QString errorSignInFailed();
    static QString errorTermsDeclined();
    static QString errorTermsUnavailable();
    static QString errorSessionEnded();
    // This takes a location the same way as the storage messages.
    static QString errorSignOutNotStored(const QString &location);
    static QString errorLoadFailed();
    static QString errorNoListSelected();
    // This is the only accessor that takes a number; QString::arg formats it in decimal.
    static QString errorServerStatus(int status);
    static QString errorUnreadableReply();
    static QString footerAuthorTeam();
    static QString loginTermsTitle();
    static QString loginTermsIntro();
    static QString loginTermsAccept();
    static QString loginTermsDecline();
    static QString commonClearSearch();
    static QString selectProjectList();
    // Each of these returns the text for the language installed at the time of the call, so
    // screens must call again after a language change.
    static QString selectBoardList();
};
