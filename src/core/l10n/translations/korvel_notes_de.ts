<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutDescription">
        <source>Quickly and easily add cards to your KORVEL boards.</source>
        <translation>Schnell und einfach Karten zu deinen KORVEL Boards hinzufügen.</translation>
    </message>
    <message id="aboutTitle">
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message id="commonNoOptions">
        <source>No options available</source>
        <translation>Keine Optionen verfügbar</translation>
    </message>
    <message id="commonNoResults">
        <source>No results</source>
        <translation>Keine Treffer</translation>
    </message>
    <message id="commonSearch">
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message id="commonSave">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="confirmDeleteCard">
        <source>Delete Card</source>
        <translation>Karte löschen</translation>
    </message>
    <message id="confirmDeleteCardMessage">
        <source>Are you sure you want to delete this card? This action cannot be undone.</source>
        <translation>Möchtest du diese Karte wirklich löschen? Diese Aktion kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message id="errorCardCreateFailed">
        <source>Failed to create card</source>
        <translation>Karte konnte nicht erstellt werden</translation>
    </message>
    <message id="errorCardDeleteFailed">
        <source>Failed to delete card</source>
        <translation>Karte konnte nicht gelöscht werden</translation>
    </message>
    <message id="errorCardUpdateFailed">
        <source>Failed to update card</source>
        <translation>Karte konnte nicht aktualisiert werden</translation>
    </message>
    <message id="errorConnectionFailed">
        <source>Connection to server failed</source>
        <translation>Verbindung zum Server fehlgeschlagen</translation>
    </message>
    <message id="errorFillAllFields">
        <source>Please fill in all fields</source>
        <translation>Bitte alle Felder ausfüllen</translation>
    </message>
    <message id="errorInvalidCredentials">
        <source>Invalid credentials</source>
        <translation>Ungültige Anmeldedaten</translation>
    </message>
    <message id="errorInvalidServerUrl">
        <source>Invalid server URL</source>
        <translation>Ungültige Server-URL</translation>
    </message>
    <message id="listTypeActive">
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message id="listTypeArchive">
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message id="listTypeClosed">
        <source>Closed</source>
        <translation>Geschlossen</translation>
    </message>
    <message id="listTypeInactive">
        <source>Inactive</source>
        <translation>Inaktiv</translation>
    </message>
    <message id="listTypeLibrary">
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message id="listTypeRecurring">
        <source>Recurring</source>
        <translation>Wiederkehrend</translation>
    </message>
    <message id="listTypeTrash">
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message id="listTypeWaiting">
        <source>Waiting</source>
        <translation>Wartend</translation>
    </message>
    <message id="loginContinue">
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message id="loginEmail">
        <source>E-Mail / Username</source>
        <translation>E-Mail / Benutzername</translation>
    </message>
    <message id="loginEmailPlaceholder">
        <source>you@example.com or username</source>
        <translation>you@example.com oder Benutzername</translation>
    </message>
    <message id="loginPassword">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="loginPasswordPlaceholder">
        <source>Your password</source>
        <translation>Dein Passwort</translation>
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
        <translation>Anmelden</translation>
    </message>
    <message id="loginSubtitle">
        <source>Quickly add cards to your boards</source>
        <translation>Schnell Karten zu deinen Boards hinzufügen</translation>
    </message>
    <message id="loginTitle">
        <source>KORVEL Notes</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="mainCancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="mainCardTitle">
        <source>Card Title</source>
        <translation>Kartentitel</translation>
    </message>
    <message id="mainCardTitlePlaceholder">
        <source>What needs to be done?</source>
        <translation>Was muss erledigt werden?</translation>
    </message>
    <message id="mainCreateCard">
        <source>Create Card</source>
        <translation>Karte erstellen</translation>
    </message>
    <message id="mainDelete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="mainDescription">
        <source>Description (optional)</source>
        <translation>Beschreibung (optional)</translation>
    </message>
    <message id="mainDescriptionPlaceholder">
        <source>Additional details...</source>
        <translation>Weitere Details...</translation>
    </message>
    <message id="mainInbox">
        <source>Inbox</source>
        <translation>Posteingang</translation>
    </message>
    <message id="mainLabels">
        <source>Labels</source>
        <translation>Labels</translation>
    </message>
    <message id="mainMembers">
        <source>Members</source>
        <translation>Mitglieder</translation>
    </message>
    <message id="mainNoCards">
        <source>No cards in inbox</source>
        <translation>Keine Karten im Posteingang</translation>
    </message>
    <message id="mainNoLabelsAvailable">
        <source>No labels available</source>
        <translation>Keine Labels verfügbar</translation>
    </message>
    <message id="mainNoMembersAvailable">
        <source>No members available</source>
        <translation>Keine Mitglieder verfügbar</translation>
    </message>
    <message id="mainNoName">
        <source>(no name)</source>
        <translation>(ohne Name)</translation>
    </message>
    <message id="mainOpenInKorvel">
        <source>Open in KORVEL</source>
        <translation>In KORVEL öffnen</translation>
    </message>
    <message id="mainSave">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="mainSelectList">
        <source>Select List</source>
        <translation>Liste wählen</translation>
    </message>
    <message id="mainUpdateCard">
        <source>Update Card</source>
        <translation>Karte ändern</translation>
    </message>
    <message id="mainUnsavedChanges">
        <source>Unsaved changes</source>
        <extracomment>Title of the question when an edited card is closed unsaved.</extracomment>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message id="mainUnsavedChangesMessage">
        <source>Save your changes to this card before closing?</source>
        <translation>Möchtest du deine Änderungen an dieser Karte vor dem Schließen speichern?</translation>
    </message>
    <message id="mainDiscardChanges">
        <source>Discard</source>
        <extracomment>Button: close the card without saving what was changed.</extracomment>
        <translation>Verwerfen</translation>
    </message>
    <message id="mainKeepEditing">
        <source>Keep editing</source>
        <extracomment>Button: go back to the card being edited.</extracomment>
        <translation>Weiter bearbeiten</translation>
    </message>
    <message id="mainTitleLength">
        <source>%1 / %2</source>
        <extracomment>Counter under a long card title: %1 characters used of at most %2.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message id="mainTitleLengthAccessible">
        <source>%1 of %2 characters</source>
        <extracomment>The title counter as a screen reader says it.</extracomment>
        <translation>%1 von %2 Zeichen</translation>
    </message>
    <message id="mainLinesMovedToDescription">
        <source>The title takes one line: the other lines went into the description</source>
        <extracomment>After pasting several lines into the one-line title field.</extracomment>
        <translation>Der Titel hat nur eine Zeile: die weiteren Zeilen stehen jetzt in der Beschreibung</translation>
    </message>
    <message id="errorBrowserNotOpened">
        <source>Could not open the browser</source>
        <translation>Der Browser konnte nicht geöffnet werden</translation>
    </message>
    <message id="errorBrowserNotOpenedMessage">
        <source>No browser opened this address. Copy it and open it in a browser yourself.</source>
        <translation>Kein Browser hat diese Adresse geöffnet. Kopiere sie und öffne sie selbst in einem Browser.</translation>
    </message>
    <message id="mainCopyAddress">
        <source>Copy address</source>
        <extracomment>Button: puts the card's web address on the clipboard.</extracomment>
        <translation>Adresse kopieren</translation>
    </message>
    <message id="successAddressCopied">
        <source>Address copied</source>
        <translation>Adresse kopiert</translation>
    </message>
    <message id="mainCardAddress">
        <source>Card address</source>
        <extracomment>Names the field that shows a card's web address.</extracomment>
        <translation>Adresse der Karte</translation>
    </message>
    <message id="selectBoard">
        <source>Select Board</source>
        <translation>Board wählen</translation>
    </message>
    <message id="selectProject">
        <source>Select Project</source>
        <translation>Projekt wählen</translation>
    </message>
    <message id="settingsAppearance">
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message id="settingsAutoUpdate">
        <source>Automatic Updates</source>
        <translation>Automatische Updates</translation>
    </message>
    <message id="settingsAutoUpdateDesc">
        <source>Check for updates automatically</source>
        <translation>Automatisch nach Updates suchen</translation>
    </message>
    <message id="settingsBehavior">
        <source>Behavior</source>
        <translation>Verhalten</translation>
    </message>
    <message id="settingsCheckForUpdates">
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message id="settingsCheckingForUpdates">
        <source>Checking for updates...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message id="settingsConnected">
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message id="settingsConnection">
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message id="settingsDownload">
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message id="settingsHotkey">
        <source>Global Hotkey</source>
        <translation>Globaler Hotkey</translation>
    </message>
    <message id="settingsHotkeyDesc">
        <source>Press a key combination to set a new hotkey</source>
        <translation>Drücke eine Tastenkombination für einen neuen Hotkey</translation>
    </message>
    <message id="settingsHotkeyHint">
        <source>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</source>
        <translation>Drücke Modifikatortasten (Strg, Shift, Alt) + Buchstabe oder Zahl</translation>
    </message>
    <message id="settingsHotkeyListening">
        <source>Press keys...</source>
        <translation>Tasten drücken...</translation>
    </message>
    <message id="settingsHotkeyNotActive">
        <source>This shortcut is not active. Another program may be using it.</source>
        <extracomment>Shown under the global hotkey when the system did not accept the combination.</extracomment>
        <translation>Dieser Hotkey ist nicht aktiv. Möglicherweise wird er von einem anderen Programm verwendet.</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="settingsLater">
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message id="settingsLogout">
        <source>Sign Out</source>
        <translation>Abmelden</translation>
    </message>
    <message id="settingsMinimizeToTray">
        <source>Minimize to Tray</source>
        <translation>In Taskleiste minimieren</translation>
    </message>
    <message id="settingsMinimizeToTrayDesc">
        <source>Hide to system tray when closing the window</source>
        <translation>Beim Schließen ins System-Tray minimieren</translation>
    </message>
    <message id="settingsNoUpdates">
        <source>You're up to date!</source>
        <translation>Du bist auf dem neuesten Stand!</translation>
    </message>
    <message id="settingsOpenAtLogin">
        <source>Open at Login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message id="settingsOpenAtLoginDesc">
        <source>Automatically start when you log into Windows</source>
        <translation>App automatisch beim Windows-Start öffnen</translation>
    </message>
    <message id="settingsServer">
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message id="settingsStartMinimized">
        <source>Start Minimized</source>
        <translation>Minimiert starten</translation>
    </message>
    <message id="settingsStartMinimizedDesc">
        <source>Start the app hidden in the system tray</source>
        <translation>App versteckt im System-Tray starten</translation>
    </message>
    <message id="settingsStatus">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="settingsTabAccount">
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message id="settingsTabGeneral">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="settingsTheme">
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message id="settingsThemeAuto">
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="settingsUpdateAvailable">
        <source>Update Available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message id="settingsUpdateAvailableDesc">
        <source>Version %1 is available. Would you like to download it?</source>
        <extracomment>%1 is the version number of the new release, for example 1.6.0.</extracomment>
        <translation>Version %1 ist verfügbar. Möchtest du sie herunterladen?</translation>
    </message>
    <message id="settingsUpdateError">
        <source>Failed to check for updates</source>
        <translation>Update-Suche fehlgeschlagen</translation>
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
        <translation>Karte erstellt!</translation>
    </message>
    <message id="successCardDeleted">
        <source>Card deleted!</source>
        <translation>Karte gelöscht!</translation>
    </message>
    <message id="successCardUpdated">
        <source>Card updated!</source>
        <translation>Karte aktualisiert!</translation>
    </message>
    <message id="errorServerUnreachable">
        <source>The server cannot be reached or is not answering. Check the address and your connection, then try again.</source>
        <translation>Der Server ist nicht erreichbar oder antwortet nicht. Prüfe die Adresse und deine Verbindung und versuche es erneut.</translation>
    </message>
    <message id="errorSingleSignOnRequired">
        <source>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</source>
        <translation>Single Sign-On verwenden: Dieses Konto meldet sich über das Single Sign-On des Servers an, das dieses Programm nicht anbietet.</translation>
    </message>
    <message id="errorAdminLoginRequired">
        <source>Admin login required to initialize instance: an administrator must sign in on the server first.</source>
        <translation>Zum Einrichten des Servers ist eine Admin-Anmeldung nötig: Zuerst muss sich ein Administrator am Server anmelden.</translation>
    </message>
    <message id="errorSignInExpired">
        <source>The sign-in has expired. Please sign in again.</source>
        <translation>Die Anmeldung ist abgelaufen. Bitte melde dich erneut an.</translation>
    </message>
    <message id="errorSignInFailed">
        <source>The server could not sign you in. Please try again later.</source>
        <translation>Der Server konnte dich nicht anmelden. Bitte versuche es später erneut.</translation>
    </message>
    <message id="errorTermsDeclined">
        <source>You declined the terms of use. Signing in requires accepting them.</source>
        <translation>Du hast die Nutzungsbedingungen abgelehnt. Für die Anmeldung müssen sie akzeptiert werden.</translation>
    </message>
    <message id="errorTermsUnavailable">
        <source>The server's terms of use could not be loaded. Please try again.</source>
        <translation>Die Nutzungsbedingungen des Servers konnten nicht geladen werden. Bitte versuche es erneut.</translation>
    </message>
    <message id="errorSessionEnded">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Deine Sitzung ist beendet. Bitte melde dich erneut an.</translation>
    </message>
    <message id="loginTermsTitle">
        <source>Terms of use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message id="loginTermsIntro">
        <source>To sign in, please read and accept the terms of use of this server.</source>
        <translation>Um dich anzumelden, lies und akzeptiere bitte die Nutzungsbedingungen dieses Servers.</translation>
    </message>
    <message id="loginTermsAccept">
        <source>Accept</source>
        <translation>Akzeptieren</translation>
    </message>
    <message id="loginTermsDecline">
        <source>Decline</source>
        <translation>Ablehnen</translation>
    </message>
    <message id="settingsOpenAtLoginDescLinux">
        <source>Automatically start when you log in</source>
        <extracomment>Subtitle of Open at Login outside Windows.</extracomment>
        <translation>Automatisch beim Anmelden starten</translation>
    </message>
    <message id="settingsHotkeyDesktopAssigned">
        <source>Assigned by your desktop</source>
        <extracomment>Under the global hotkey when the desktop chose the key shown.</extracomment>
        <translation>Von deiner Arbeitsumgebung zugewiesen</translation>
    </message>
    <message id="settingsHotkeyUnavailable">
        <source>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when no global hotkey can be had; the command follows.</extracomment>
        <translation>Diese Arbeitsumgebung erlaubt dem Programm kein globales Tastenkürzel. Um die Schnelleingabe per Taste zu öffnen, leg diesen Befehl in den Tastatureinstellungen deiner Arbeitsumgebung auf eine Taste:</translation>
    </message>
    <message id="mainSwitchBoard">
        <source>Switch board</source>
        <extracomment>Tooltip and accessible name of the top-bar button that goes back to choosing a board.</extracomment>
        <translation>Board wechseln</translation>
    </message>
    <message id="mainQuit">
        <source>Quit</source>
        <extracomment>Account menu entry that ends the program.</extracomment>
        <translation>Beenden</translation>
    </message>
    <message id="mainHotkeyTaken">
        <source>%1 is used by another program, so it does not bring up this window.</source>
        <extracomment>On the quick-add screen while another program holds the global hotkey; %1 is the hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>%1 wird von einem anderen Programm verwendet und holt dieses Fenster daher nicht hervor.</translation>
    </message>
    <message id="mainHotkeyChoose">
        <source>Choose another</source>
        <extracomment>Button beside the taken-hotkey line; opens the settings to choose another hotkey.</extracomment>
        <translation>Anderes wählen</translation>
    </message>
    <message id="trayNotice">
        <source>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window, when no hotkey works.</extracomment>
        <translation>KORVEL Notes läuft im System-Tray weiter. Klicke auf das Symbol, um das Fenster zurückzuholen.</translation>
    </message>
    <message id="trayNoticeWithHotkey">
        <source>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window; %1 is the global hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>KORVEL Notes läuft im System-Tray weiter. Drücke %1 oder klicke auf das Symbol, um das Fenster zurückzuholen.</translation>
    </message>
    <message id="settingsHotkeyOrCommand">
        <source>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when the system refused it; the command follows.</extracomment>
        <translation>Wähle ein anderes Tastenkürzel oder lege diesen Befehl in den Tastatureinstellungen deiner Arbeitsumgebung auf eine Taste:</translation>
    </message>
    <message id="settingsHotkeyCopyCommand">
        <source>Copy</source>
        <extracomment>Button that copies the quick-add command.</extracomment>
        <translation>Kopieren</translation>
    </message>
    <message id="settingsHotkeyCommandCopied">
        <source>Copied</source>
        <extracomment>The copy button for a moment after copying.</extracomment>
        <translation>Kopiert</translation>
    </message>
    <message id="warningCardCreatedPartly">
        <source>Card created, but a label or member could not be added</source>
        <translation>Karte erstellt, aber ein Label oder Mitglied konnte nicht hinzugefügt werden</translation>
    </message>
    <message id="warningCardUpdatedPartly">
        <source>Card updated, but a label or member could not be changed</source>
        <translation>Karte aktualisiert, aber ein Label oder Mitglied konnte nicht geändert werden</translation>
    </message>
    <message id="outboxSaved">
        <source>Saved, will be sent when the server is back</source>
        <translation>Gespeichert, wird gesendet, sobald der Server wieder erreichbar ist</translation>
    </message>
    <message id="outboxRefused">
        <source>The server refused the card. It waits among the unsent cards.</source>
        <translation>Der Server hat die Karte abgelehnt. Sie wartet bei den nicht gesendeten Karten.</translation>
    </message>
    <message id="storageNotSavedDiskFull">
        <source>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</source>
        <translation>Nicht auf dem Datenträger gespeichert: Der Datenträger ist voll. Nicht gesendete Notizen bleiben nur erhalten, bis du das Programm beendest.</translation>
    </message>
    <message id="storageNotSavedNoPermission">
        <source>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</source>
        <translation>Nicht auf dem Datenträger gespeichert: keine Berechtigung, %1 zu schreiben. Nicht gesendete Notizen bleiben nur erhalten, bis du das Programm beendest.</translation>
    </message>
    <message id="storageNotSavedOther">
        <source>Not saved to disk (%1). Unsent captures are kept only until you quit.</source>
        <translation>Nicht auf dem Datenträger gespeichert (%1). Nicht gesendete Notizen bleiben nur erhalten, bis du das Programm beendest.</translation>
    </message>
    <message id="storageCopyText">
        <source>Copy text</source>
        <translation>Text kopieren</translation>
    </message>
    <message id="storageCopied">
        <source>Copied to the clipboard</source>
        <translation>In die Zwischenablage kopiert</translation>
    </message>
    <message id="storageCaptureNotSaved">
        <source>Could not save the card to disk. It is kept until you quit; see above.</source>
        <translation>Die Karte konnte nicht auf dem Datenträger gespeichert werden. Sie bleibt erhalten, bis du das Programm beendest; siehe oben.</translation>
    </message>
    <message id="outboxSetAside">
        <source>The unsent cards could not all be read. The file was kept as %1.</source>
        <translation>Die nicht gesendeten Karten konnten nicht alle gelesen werden. Die Datei wurde als %1 aufbewahrt.</translation>
    </message>
    <message id="settingsSetAside">
        <source>The settings could not be read. They were kept as %1.</source>
        <translation>Die Einstellungen konnten nicht gelesen werden. Sie wurden als %1 aufbewahrt.</translation>
    </message>
    <message id="commonDismiss">
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message id="mainOffline">
        <source>Offline: the server cannot be reached. Cards are kept and sent when it is back.</source>
        <translation>Offline: Der Server ist nicht erreichbar. Karten werden aufbewahrt und gesendet, sobald er wieder da ist.</translation>
    </message>
    <message id="outboxWaiting">
        <source>Cards waiting to be sent: %1</source>
        <extracomment>%1 is the number of cards not yet on the server.</extracomment>
        <translation>Karten, die auf das Senden warten: %1</translation>
    </message>
    <message id="outboxOffline">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="outboxTitle">
        <source>Unsent Cards</source>
        <translation>Nicht gesendete Karten</translation>
    </message>
    <message id="outboxEmpty">
        <source>Every card has been sent.</source>
        <translation>Alle Karten wurden gesendet.</translation>
    </message>
    <message id="outboxResend">
        <source>Send Again</source>
        <translation>Erneut senden</translation>
    </message>
    <message id="outboxEdit">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="outboxMoveHere">
        <source>Send to Current List</source>
        <translation>An aktuelle Liste senden</translation>
    </message>
    <message id="outboxDiscard">
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message id="outboxDiscardConfirm">
        <source>Discard this card? What you typed will be lost.</source>
        <translation>Diese Karte verwerfen? Der eingegebene Text geht verloren.</translation>
    </message>
    <message id="outboxReasonPending">
        <source>Waiting to be sent</source>
        <translation>Wartet auf das Senden</translation>
    </message>
    <message id="outboxReasonOffline">
        <source>The server cannot be reached</source>
        <translation>Der Server ist nicht erreichbar</translation>
    </message>
    <message id="outboxReasonServerError">
        <source>The server had a problem; trying again later</source>
        <translation>Der Server hatte ein Problem; neuer Versuch später</translation>
    </message>
    <message id="outboxReasonSessionEnded">
        <source>Waiting for you to sign in again</source>
        <translation>Wartet auf deine erneute Anmeldung</translation>
    </message>
    <message id="outboxReasonListGone">
        <source>The list no longer exists</source>
        <translation>Die Liste existiert nicht mehr</translation>
    </message>
    <message id="outboxReasonRefused">
        <source>Refused by the server: %1</source>
        <extracomment>%1 is the server's own message, for example Forbidden.</extracomment>
        <translation>Vom Server abgelehnt: %1</translation>
    </message>
    <message id="boardReloadFailed">
        <source>Could not reload the board; showing what was loaded before</source>
        <translation>Das Board konnte nicht neu geladen werden; angezeigt wird der vorige Stand</translation>
    </message>
    <message id="errorCredentialsInAddress">
        <source>Remove the user name and password from the server address; sign in below instead</source>
        <translation>Entferne Benutzername und Passwort aus der Serveradresse; melde dich stattdessen unten an</translation>
    </message>
    <message id="errorCertificate">
        <source>The server’s security certificate is not trusted, so the connection was refused</source>
        <translation>Dem Sicherheitszertifikat des Servers wird nicht vertraut, daher wurde die Verbindung abgelehnt</translation>
    </message>
    <message id="errorServerTooSlow">
        <source>The server is answering too slowly. Check your connection, then try again later.</source>
        <translation>Der Server antwortet zu langsam. Prüfe deine Verbindung und versuche es später erneut.</translation>
    </message>
    <message id="mainNoCardsInList">
        <source>No cards in this list</source>
        <translation>Keine Karten in dieser Liste</translation>
    </message>
    <message id="commonRefresh">
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="signInNotRemembered">
        <source>Sign-in will not be remembered: no credential store is available</source>
        <translation>Die Anmeldung wird nicht gespeichert: kein Passwortspeicher verfügbar</translation>
    </message>
    <message id="footerMadeWith">
        <source>Made with %1 by</source>
        <translation>Mit %1 gemacht von</translation>
    </message>
    <message id="footerMadeWithLove">
        <source>Made with love by</source>
        <translation>Mit Liebe gemacht von</translation>
    </message>
    <message id="commonClearSearch">
        <source>Clear search</source>
        <translation>Suche löschen</translation>
    </message>
    <message id="selectProjectList">
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message id="selectBoardList">
        <source>Boards</source>
        <translation>Boards</translation>
    </message>
    <message id="errorSignOutNotStored">
        <source>Signed out, but the settings could not be saved to %1</source>
        <translation>Abgemeldet, aber die Einstellungen konnten nicht in %1 gespeichert werden</translation>
    </message>
    <message id="errorLoadFailed">
        <source>Your projects and boards could not be loaded.</source>
        <translation>Deine Projekte und Boards konnten nicht geladen werden.</translation>
    </message>
    <message id="errorNoListSelected">
        <source>Choose a list for the card first.</source>
        <translation>Wähle zuerst eine Liste für die Karte.</translation>
    </message>
    <message id="errorServerStatus">
        <source>The server answered with error %1.</source>
        <translation>Der Server hat mit Fehler %1 geantwortet.</translation>
    </message>
    <message id="errorUnreadableReply">
        <source>The server’s answer could not be read.</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden.</translation>
    </message>
    <message id="commonBack">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="commonClose">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="footerAuthorTeam">
        <source>the KORVEL Notes team</source>
        <translation>dem KORVEL-Notes-Team</translation>
    </message>
    <message id="signInNotRememberedSettings">
        <source>Sign-in will not be remembered: the settings could not be saved</source>
        <translation>Die Anmeldung wird nicht gespeichert: die Einstellungen konnten nicht gespeichert werden</translation>
    </message>
    <message id="errorHostNotFound">
        <source>No server was found at this address. Check how it is spelled.</source>
        <translation>Unter dieser Adresse wurde kein Server gefunden. Prüfe die Schreibweise.</translation>
    </message>
    <message id="errorConnectionRefused">
        <source>The computer at this address refused the connection. Check the port, and that the server is running.</source>
        <translation>Der Computer unter dieser Adresse hat die Verbindung abgelehnt. Prüfe den Port und ob der Server läuft.</translation>
    </message>
    <message id="errorSecureConnection">
        <source>No secure connection could be made. The server may not offer HTTPS at this address.</source>
        <translation>Es konnte keine sichere Verbindung hergestellt werden. Der Server bietet unter dieser Adresse vielleicht kein HTTPS an.</translation>
    </message>
    <message id="errorNotKorvelServer">
        <source>Something answers at this address, but it is not a KORVEL server. Check the address.</source>
        <translation>Unter dieser Adresse antwortet etwas, aber kein KORVEL-Server. Prüfe die Adresse.</translation>
    </message>
    <message id="errorServerError">
        <source>The server reported an error. Try again later.</source>
        <translation>Der Server hat einen Fehler gemeldet. Versuche es später erneut.</translation>
    </message>
    <message id="loginTriedAddress">
        <source>Tried: %1</source>
        <translation>Versucht: %1</translation>
    </message>
    <message id="loginTryPlainHttp">
        <source>Try %1 (unencrypted)</source>
        <translation>%1 versuchen (unverschlüsselt)</translation>
    </message>
    <message id="trayShowWindow">
        <source>Show Window</source>
        <translation>Fenster anzeigen</translation>
    </message>
    <message id="trayQuickAdd">
        <source>Quick Add</source>
        <translation>Schnell hinzufügen</translation>
    </message>
    <message id="trayQuit">
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message id="outboxSavedUntilSignIn">
        <source>Saved, will be sent after you sign in again</source>
        <translation>Gespeichert, wird gesendet, sobald du dich wieder anmeldest</translation>
    </message>
    <message id="footerOwnershipNotice">
        <source>Independent app. KORVEL is a trademark of its owners.</source>
        <translation>Unabhängige App. KORVEL ist eine Marke ihrer Inhaber.</translation>
    </message>
</context>
</TS>
