<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutDescription">
        <source>Quickly and easily add cards to your KORVEL boards.</source>
        <translation>Quickly and easily add cards to your KORVEL boards.</translation>
    </message>
    <message id="aboutTitle">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="commonNoOptions">
        <source>No options available</source>
        <translation>No options available</translation>
    </message>
    <message id="commonNoResults">
        <source>No results</source>
        <translation>No results</translation>
    </message>
    <message id="commonSearch">
        <source>Search...</source>
        <translation>Search...</translation>
    </message>
    <message id="commonSave">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="confirmDeleteCard">
        <source>Delete Card</source>
        <translation>Delete Card</translation>
    </message>
    <message id="confirmDeleteCardMessage">
        <source>Are you sure you want to delete this card? This action cannot be undone.</source>
        <translation>Are you sure you want to delete this card? This action cannot be undone.</translation>
    </message>
    <message id="errorCardCreateFailed">
        <source>Failed to create card</source>
        <translation>Failed to create card</translation>
    </message>
    <message id="errorCardDeleteFailed">
        <source>Failed to delete card</source>
        <translation>Failed to delete card</translation>
    </message>
    <message id="errorCardUpdateFailed">
        <source>Failed to update card</source>
        <translation>Failed to update card</translation>
    </message>
    <message id="errorConnectionFailed">
        <source>Connection to server failed</source>
        <translation>Connection to server failed</translation>
    </message>
    <message id="errorFillAllFields">
        <source>Please fill in all fields</source>
        <translation>Please fill in all fields</translation>
    </message>
    <message id="errorInvalidCredentials">
        <source>Invalid credentials</source>
        <translation>Invalid credentials</translation>
    </message>
    <message id="errorInvalidServerUrl">
        <source>Invalid server URL</source>
        <translation>Invalid server URL</translation>
    </message>
    <message id="listTypeActive">
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message id="listTypeArchive">
        <source>Archive</source>
        <translation>Archive</translation>
    </message>
    <message id="listTypeClosed">
        <source>Closed</source>
        <translation>Closed</translation>
    </message>
    <message id="listTypeInactive">
        <source>Inactive</source>
        <translation>Inactive</translation>
    </message>
    <message id="listTypeLibrary">
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message id="listTypeRecurring">
        <source>Recurring</source>
        <translation>Recurring</translation>
    </message>
    <message id="listTypeTrash">
        <source>Trash</source>
        <translation>Trash</translation>
    </message>
    <message id="listTypeWaiting">
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message id="loginContinue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="loginEmail">
        <source>E-Mail / Username</source>
        <translation>E-Mail / Username</translation>
    </message>
    <message id="loginEmailPlaceholder">
        <source>you@example.com or username</source>
        <translation>you@example.com or username</translation>
    </message>
    <message id="loginPassword">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="loginPasswordPlaceholder">
        <source>Your password</source>
        <translation>Your password</translation>
    </message>
    <message id="loginServerUrl">
        <source>Server URL</source>
        <translation>Server URL</translation>
    </message>
    <message id="loginServerUrlPlaceholder">
        <source>https://korvel.example.com</source>
        <extracomment>Example server address; the same in every language.</extracomment>
        <translation>https://korvel.example.com</translation>
    </message>
    <message id="loginSubmit">
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message id="loginSubtitle">
        <source>Quickly add cards to your boards</source>
        <translation>Quickly add cards to your boards</translation>
    </message>
    <message id="loginTitle">
        <source>KORVEL Notes</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="mainCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="mainCardTitle">
        <source>Card Title</source>
        <translation>Card Title</translation>
    </message>
    <message id="mainCardTitlePlaceholder">
        <source>What needs to be done?</source>
        <translation>What needs to be done?</translation>
    </message>
    <message id="mainCreateCard">
        <source>Create Card</source>
        <translation>Create Card</translation>
    </message>
    <message id="mainDelete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="mainDescription">
        <source>Description (optional)</source>
        <translation>Description (optional)</translation>
    </message>
    <message id="mainDescriptionPlaceholder">
        <source>Additional details...</source>
        <translation>Additional details...</translation>
    </message>
    <message id="mainInbox">
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message id="mainLabels">
        <source>Labels</source>
        <translation>Labels</translation>
    </message>
    <message id="mainMembers">
        <source>Members</source>
        <translation>Members</translation>
    </message>
    <message id="mainNoCards">
        <source>No cards in inbox</source>
        <translation>No cards in inbox</translation>
    </message>
    <message id="mainNoLabelsAvailable">
        <source>No labels available</source>
        <translation>No labels available</translation>
    </message>
    <message id="mainNoMembersAvailable">
        <source>No members available</source>
        <translation>No members available</translation>
    </message>
    <message id="mainNoName">
        <source>(no name)</source>
        <translation>(no name)</translation>
    </message>
    <message id="mainOpenInKorvel">
        <source>Open in KORVEL</source>
        <translation>Open in KORVEL</translation>
    </message>
    <message id="mainSave">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="mainSelectList">
        <source>Select List</source>
        <translation>Select List</translation>
    </message>
    <message id="mainUpdateCard">
        <source>Update Card</source>
        <translation>Update Card</translation>
    </message>
    <message id="mainUnsavedChanges">
        <source>Unsaved changes</source>
        <extracomment>Title of the question when an edited card is closed unsaved.</extracomment>
        <translation>Unsaved changes</translation>
    </message>
    <message id="mainUnsavedChangesMessage">
        <source>Save your changes to this card before closing?</source>
        <translation>Save your changes to this card before closing?</translation>
    </message>
    <message id="mainDiscardChanges">
        <source>Discard</source>
        <extracomment>Button: close the card without saving what was changed.</extracomment>
        <translation>Discard</translation>
    </message>
    <message id="mainKeepEditing">
        <source>Keep editing</source>
        <extracomment>Button: go back to the card being edited.</extracomment>
        <translation>Keep editing</translation>
    </message>
    <message id="mainTitleLength">
        <source>%1 / %2</source>
        <extracomment>Counter under a long card title: %1 characters used of at most %2.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message id="mainTitleLengthAccessible">
        <source>%1 of %2 characters</source>
        <extracomment>The title counter as a screen reader says it.</extracomment>
        <translation>%1 of %2 characters</translation>
    </message>
    <message id="mainLinesMovedToDescription">
        <source>The title takes one line: the other lines went into the description</source>
        <extracomment>After pasting several lines into the one-line title field.</extracomment>
        <translation>The title takes one line: the other lines went into the description</translation>
    </message>
    <message id="errorBrowserNotOpened">
        <source>Could not open the browser</source>
        <translation>Could not open the browser</translation>
    </message>
    <message id="errorBrowserNotOpenedMessage">
        <source>No browser opened this address. Copy it and open it in a browser yourself.</source>
        <translation>No browser opened this address. Copy it and open it in a browser yourself.</translation>
    </message>
    <message id="mainCopyAddress">
        <source>Copy address</source>
        <extracomment>Button: puts the card's web address on the clipboard.</extracomment>
        <translation>Copy address</translation>
    </message>
    <message id="successAddressCopied">
        <source>Address copied</source>
        <translation>Address copied</translation>
    </message>
    <message id="mainCardAddress">
        <source>Card address</source>
        <extracomment>Names the field that shows a card's web address.</extracomment>
        <translation>Card address</translation>
    </message>
    <message id="selectBoard">
        <source>Select Board</source>
        <translation>Select Board</translation>
    </message>
    <message id="selectProject">
        <source>Select Project</source>
        <translation>Select Project</translation>
    </message>
    <message id="settingsAppearance">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="settingsAutoUpdate">
        <source>Automatic Updates</source>
        <translation>Automatic Updates</translation>
    </message>
    <message id="settingsAutoUpdateDesc">
        <source>Check for updates automatically</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message id="settingsBehavior">
        <source>Behavior</source>
        <translation>Behavior</translation>
    </message>
    <message id="settingsCheckForUpdates">
        <source>Check for Updates</source>
        <translation>Check for Updates</translation>
    </message>
    <message id="settingsCheckingForUpdates">
        <source>Checking for updates...</source>
        <translation>Checking for updates...</translation>
    </message>
    <message id="settingsConnected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="settingsConnection">
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message id="settingsDownload">
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message id="settingsHotkey">
        <source>Global Hotkey</source>
        <translation>Global Hotkey</translation>
    </message>
    <message id="settingsHotkeyDesc">
        <source>Press a key combination to set a new hotkey</source>
        <translation>Press a key combination to set a new hotkey</translation>
    </message>
    <message id="settingsHotkeyHint">
        <source>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</source>
        <translation>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</translation>
    </message>
    <message id="settingsHotkeyListening">
        <source>Press keys...</source>
        <translation>Press keys...</translation>
    </message>
    <message id="settingsHotkeyNotActive">
        <source>This shortcut is not active. Another program may be using it.</source>
        <extracomment>Shown under the global hotkey when the system did not accept the combination.</extracomment>
        <translation>This shortcut is not active. Another program may be using it.</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="settingsLater">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="settingsLogout">
        <source>Sign Out</source>
        <translation>Sign Out</translation>
    </message>
    <message id="settingsMinimizeToTray">
        <source>Minimize to Tray</source>
        <translation>Minimize to Tray</translation>
    </message>
    <message id="settingsMinimizeToTrayDesc">
        <source>Hide to system tray when closing the window</source>
        <translation>Hide to system tray when closing the window</translation>
    </message>
    <message id="settingsNoUpdates">
        <source>You're up to date!</source>
        <translation>You're up to date!</translation>
    </message>
    <message id="settingsOpenAtLogin">
        <source>Open at Login</source>
        <translation>Open at Login</translation>
    </message>
    <message id="settingsOpenAtLoginDesc">
        <source>Automatically start when you log into Windows</source>
        <translation>Automatically start when you log into Windows</translation>
    </message>
    <message id="settingsServer">
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message id="settingsStartMinimized">
        <source>Start Minimized</source>
        <translation>Start Minimized</translation>
    </message>
    <message id="settingsStartMinimizedDesc">
        <source>Start the app hidden in the system tray</source>
        <translation>Start the app hidden in the system tray</translation>
    </message>
    <message id="settingsStatus">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="settingsTabAccount">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="settingsTabGeneral">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="settingsTheme">
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message id="settingsThemeAuto">
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="settingsUpdateAvailable">
        <source>Update Available</source>
        <translation>Update Available</translation>
    </message>
    <message id="settingsUpdateAvailableDesc">
        <source>Version %1 is available. Would you like to download it?</source>
        <extracomment>%1 is the version number of the new release, for example 1.6.0.</extracomment>
        <translation>Version %1 is available. Would you like to download it?</translation>
    </message>
    <message id="settingsUpdateError">
        <source>Failed to check for updates</source>
        <translation>Failed to check for updates</translation>
    </message>
    <message id="settingsUpdates">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="settingsVersion">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="successCardCreated">
        <source>Card created!</source>
        <translation>Card created!</translation>
    </message>
    <message id="successCardDeleted">
        <source>Card deleted!</source>
        <translation>Card deleted!</translation>
    </message>
    <message id="successCardUpdated">
        <source>Card updated!</source>
        <translation>Card updated!</translation>
    </message>
    <message id="errorServerUnreachable">
        <source>The server cannot be reached or is not answering. Check the address and your connection, then try again.</source>
        <translation>The server cannot be reached or is not answering. Check the address and your connection, then try again.</translation>
    </message>
    <message id="errorSingleSignOnRequired">
        <source>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</source>
        <translation>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</translation>
    </message>
    <message id="errorAdminLoginRequired">
        <source>Admin login required to initialize instance: an administrator must sign in on the server first.</source>
        <translation>Admin login required to initialize instance: an administrator must sign in on the server first.</translation>
    </message>
    <message id="errorSignInExpired">
        <source>The sign-in has expired. Please sign in again.</source>
        <translation>The sign-in has expired. Please sign in again.</translation>
    </message>
    <message id="errorSignInFailed">
        <source>The server could not sign you in. Please try again later.</source>
        <translation>The server could not sign you in. Please try again later.</translation>
    </message>
    <message id="errorTermsDeclined">
        <source>You declined the terms of use. Signing in requires accepting them.</source>
        <translation>You declined the terms of use. Signing in requires accepting them.</translation>
    </message>
    <message id="errorTermsUnavailable">
        <source>The server's terms of use could not be loaded. Please try again.</source>
        <translation>The server's terms of use could not be loaded. Please try again.</translation>
    </message>
    <message id="errorSessionEnded">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Your session has ended. Please sign in again.</translation>
    </message>
    <message id="loginTermsTitle">
        <source>Terms of use</source>
        <translation>Terms of use</translation>
    </message>
    <message id="loginTermsIntro">
        <source>To sign in, please read and accept the terms of use of this server.</source>
        <translation>To sign in, please read and accept the terms of use of this server.</translation>
    </message>
    <message id="loginTermsAccept">
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message id="loginTermsDecline">
        <source>Decline</source>
        <translation>Decline</translation>
    </message>
    <message id="settingsOpenAtLoginDescLinux">
        <source>Automatically start when you log in</source>
        <extracomment>Subtitle of Open at Login outside Windows.</extracomment>
        <translation>Automatically start when you log in</translation>
    </message>
    <message id="settingsHotkeyDesktopAssigned">
        <source>Assigned by your desktop</source>
        <extracomment>Under the global hotkey when the desktop chose the key shown.</extracomment>
        <translation>Assigned by your desktop</translation>
    </message>
    <message id="settingsHotkeyUnavailable">
        <source>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when no global hotkey can be had; the command follows.</extracomment>
        <translation>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</translation>
    </message>
    <message id="mainSwitchBoard">
        <source>Switch board</source>
        <extracomment>Tooltip and accessible name of the top-bar button that goes back to choosing a board.</extracomment>
        <translation>Switch board</translation>
    </message>
    <message id="mainQuit">
        <source>Quit</source>
        <extracomment>Account menu entry that ends the program.</extracomment>
        <translation>Quit</translation>
    </message>
    <message id="mainHotkeyTaken">
        <source>%1 is used by another program, so it does not bring up this window.</source>
        <extracomment>On the quick-add screen while another program holds the global hotkey; %1 is the hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>%1 is used by another program, so it does not bring up this window.</translation>
    </message>
    <message id="mainHotkeyChoose">
        <source>Choose another</source>
        <extracomment>Button beside the taken-hotkey line; opens the settings to choose another hotkey.</extracomment>
        <translation>Choose another</translation>
    </message>
    <message id="trayNotice">
        <source>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window, when no hotkey works.</extracomment>
        <translation>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</translation>
    </message>
    <message id="trayNoticeWithHotkey">
        <source>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window; %1 is the global hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</translation>
    </message>
    <message id="settingsHotkeyOrCommand">
        <source>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when the system refused it; the command follows.</extracomment>
        <translation>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</translation>
    </message>
    <message id="settingsHotkeyCopyCommand">
        <source>Copy</source>
        <extracomment>Button that copies the quick-add command.</extracomment>
        <translation>Copy</translation>
    </message>
    <message id="settingsHotkeyCommandCopied">
        <source>Copied</source>
        <extracomment>The copy button for a moment after copying.</extracomment>
        <translation>Copied</translation>
    </message>
    <message id="warningCardCreatedPartly">
        <source>Card created, but a label or member could not be added</source>
        <translation>Card created, but a label or member could not be added</translation>
    </message>
    <message id="warningCardUpdatedPartly">
        <source>Card updated, but a label or member could not be changed</source>
        <translation>Card updated, but a label or member could not be changed</translation>
    </message>
    <message id="outboxSaved">
        <source>Saved, will be sent when the server is back</source>
        <translation>Saved, will be sent when the server is back</translation>
    </message>
    <message id="outboxRefused">
        <source>The server refused the card. It waits among the unsent cards.</source>
        <translation>The server refused the card. It waits among the unsent cards.</translation>
    </message>
    <message id="storageNotSavedDiskFull">
        <source>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</source>
        <translation>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</translation>
    </message>
    <message id="storageNotSavedNoPermission">
        <source>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</source>
        <translation>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</translation>
    </message>
    <message id="storageNotSavedOther">
        <source>Not saved to disk (%1). Unsent captures are kept only until you quit.</source>
        <translation>Not saved to disk (%1). Unsent captures are kept only until you quit.</translation>
    </message>
    <message id="storageCopyText">
        <source>Copy text</source>
        <translation>Copy text</translation>
    </message>
    <message id="storageCopied">
        <source>Copied to the clipboard</source>
        <translation>Copied to the clipboard</translation>
    </message>
    <message id="storageCaptureNotSaved">
        <source>Could not save the card to disk. It is kept until you quit; see above.</source>
        <translation>Could not save the card to disk. It is kept until you quit; see above.</translation>
    </message>
    <message id="outboxSetAside">
        <source>The unsent cards could not all be read. The file was kept as %1.</source>
        <translation>The unsent cards could not all be read. The file was kept as %1.</translation>
    </message>
    <message id="settingsSetAside">
        <source>The settings could not be read. They were kept as %1.</source>
        <translation>The settings could not be read. They were kept as %1.</translation>
    </message>
    <message id="commonDismiss">
        <source>Dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message id="mainOffline">
        <source>Offline: the server cannot be reached. Cards are kept and sent when it is back.</source>
        <translation>Offline: the server cannot be reached. Cards are kept and sent when it is back.</translation>
    </message>
    <message id="outboxWaiting">
        <source>Cards waiting to be sent: %1</source>
        <extracomment>%1 is the number of cards not yet on the server.</extracomment>
        <translation>Cards waiting to be sent: %1</translation>
    </message>
    <message id="outboxOffline">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="outboxTitle">
        <source>Unsent Cards</source>
        <translation>Unsent Cards</translation>
    </message>
    <message id="outboxEmpty">
        <source>Every card has been sent.</source>
        <translation>Every card has been sent.</translation>
    </message>
    <message id="outboxResend">
        <source>Send Again</source>
        <translation>Send Again</translation>
    </message>
    <message id="outboxEdit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="outboxMoveHere">
        <source>Send to Current List</source>
        <translation>Send to Current List</translation>
    </message>
    <message id="outboxDiscard">
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message id="outboxDiscardConfirm">
        <source>Discard this card? What you typed will be lost.</source>
        <translation>Discard this card? What you typed will be lost.</translation>
    </message>
    <message id="outboxReasonPending">
        <source>Waiting to be sent</source>
        <translation>Waiting to be sent</translation>
    </message>
    <message id="outboxReasonOffline">
        <source>The server cannot be reached</source>
        <translation>The server cannot be reached</translation>
    </message>
    <message id="outboxReasonServerError">
        <source>The server had a problem; trying again later</source>
        <translation>The server had a problem; trying again later</translation>
    </message>
    <message id="outboxReasonSessionEnded">
        <source>Waiting for you to sign in again</source>
        <translation>Waiting for you to sign in again</translation>
    </message>
    <message id="outboxReasonListGone">
        <source>The list no longer exists</source>
        <translation>The list no longer exists</translation>
    </message>
    <message id="outboxReasonRefused">
        <source>Refused by the server: %1</source>
        <extracomment>%1 is the server's own message, for example Forbidden.</extracomment>
        <translation>Refused by the server: %1</translation>
    </message>
    <message id="boardReloadFailed">
        <source>Could not reload the board; showing what was loaded before</source>
        <translation>Could not reload the board; showing what was loaded before</translation>
    </message>
    <message id="errorCredentialsInAddress">
        <source>Remove the user name and password from the server address; sign in below instead</source>
        <translation>Remove the user name and password from the server address; sign in below instead</translation>
    </message>
    <message id="errorCertificate">
        <source>The server’s security certificate is not trusted, so the connection was refused</source>
        <translation>The server’s security certificate is not trusted, so the connection was refused</translation>
    </message>
    <message id="errorServerTooSlow">
        <source>The server is answering too slowly. Check your connection, then try again later.</source>
        <translation>The server is answering too slowly. Check your connection, then try again later.</translation>
    </message>
    <message id="mainNoCardsInList">
        <source>No cards in this list</source>
        <translation>No cards in this list</translation>
    </message>
    <message id="commonRefresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="signInNotRemembered">
        <source>Sign-in will not be remembered: no credential store is available</source>
        <translation>Sign-in will not be remembered: no credential store is available</translation>
    </message>
    <message id="footerMadeWith">
        <source>Made with %1 by</source>
        <translation>Made with %1 by</translation>
    </message>
    <message id="footerMadeWithLove">
        <source>Made with love by</source>
        <translation>Made with love by</translation>
    </message>
    <message id="commonClearSearch">
        <source>Clear search</source>
        <translation>Clear search</translation>
    </message>
    <message id="selectProjectList">
        <source>Projects</source>
        <translation>Projects</translation>
    </message>
    <message id="selectBoardList">
        <source>Boards</source>
        <translation>Boards</translation>
    </message>
    <message id="errorSignOutNotStored">
        <source>Signed out, but the settings could not be saved to %1</source>
        <translation>Signed out, but the settings could not be saved to %1</translation>
    </message>
    <message id="errorLoadFailed">
        <source>Your projects and boards could not be loaded.</source>
        <translation>Your projects and boards could not be loaded.</translation>
    </message>
    <message id="errorNoListSelected">
        <source>Choose a list for the card first.</source>
        <translation>Choose a list for the card first.</translation>
    </message>
    <message id="errorServerStatus">
        <source>The server answered with error %1.</source>
        <translation>The server answered with error %1.</translation>
    </message>
    <message id="errorUnreadableReply">
        <source>The server’s answer could not be read.</source>
        <translation>The server’s answer could not be read.</translation>
    </message>
    <message id="commonBack">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="commonClose">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="footerAuthorTeam">
        <source>the KORVEL Notes team</source>
        <translation>the KORVEL Notes team</translation>
    </message>
    <message id="signInNotRememberedSettings">
        <source>Sign-in will not be remembered: the settings could not be saved</source>
        <translation>Sign-in will not be remembered: the settings could not be saved</translation>
    </message>
    <message id="errorHostNotFound">
        <source>No server was found at this address. Check how it is spelled.</source>
        <translation>No server was found at this address. Check how it is spelled.</translation>
    </message>
    <message id="errorConnectionRefused">
        <source>The computer at this address refused the connection. Check the port, and that the server is running.</source>
        <translation>The computer at this address refused the connection. Check the port, and that the server is running.</translation>
    </message>
    <message id="errorSecureConnection">
        <source>No secure connection could be made. The server may not offer HTTPS at this address.</source>
        <translation>No secure connection could be made. The server may not offer HTTPS at this address.</translation>
    </message>
    <message id="errorNotKorvelServer">
        <source>Something answers at this address, but it is not a KORVEL server. Check the address.</source>
        <translation>Something answers at this address, but it is not a KORVEL server. Check the address.</translation>
    </message>
    <message id="errorServerError">
        <source>The server reported an error. Try again later.</source>
        <translation>The server reported an error. Try again later.</translation>
    </message>
    <message id="loginTriedAddress">
        <source>Tried: %1</source>
        <translation>Tried: %1</translation>
    </message>
    <message id="loginTryPlainHttp">
        <source>Try %1 (unencrypted)</source>
        <translation>Try %1 (unencrypted)</translation>
    </message>
    <message id="trayShowWindow">
        <source>Show Window</source>
        <translation>Show Window</translation>
    </message>
    <message id="trayQuickAdd">
        <source>Quick Add</source>
        <translation>Quick Add</translation>
    </message>
    <message id="trayQuit">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="outboxSavedUntilSignIn">
        <source>Saved, will be sent after you sign in again</source>
        <translation>Saved, will be sent after you sign in again</translation>
    </message>
    <message id="footerOwnershipNotice">
        <source>Independent app. KORVEL is a trademark of its owners.</source>
        <translation>Independent app. KORVEL is a trademark of its owners.</translation>
    </message>
</context>
</TS>
