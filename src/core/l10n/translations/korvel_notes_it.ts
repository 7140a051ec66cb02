<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutDescription">
        <source>Quickly and easily add cards to your KORVEL boards.</source>
        <translation>Aggiungi schede rapidamente e facilmente alle tue bacheche KORVEL.</translation>
    </message>
    <message id="aboutTitle">
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message id="commonNoOptions">
        <source>No options available</source>
        <translation>Nessuna opzione disponibile</translation>
    </message>
    <message id="commonNoResults">
        <source>No results</source>
        <translation>Nessun risultato</translation>
    </message>
    <message id="commonSearch">
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message id="commonSave">
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message id="confirmDeleteCard">
        <source>Delete Card</source>
        <translation>Elimina scheda</translation>
    </message>
    <message id="confirmDeleteCardMessage">
        <source>Are you sure you want to delete this card? This action cannot be undone.</source>
        <translation>Sei sicuro di voler eliminare questa scheda? Questa azione non può essere annullata.</translation>
    </message>
    <message id="errorCardCreateFailed">
        <source>Failed to create card</source>
        <translation>Impossibile creare la scheda</translation>
    </message>
    <message id="errorCardDeleteFailed">
        <source>Failed to delete card</source>
        <translation>Impossibile eliminare la scheda</translation>
    </message>
    <message id="errorCardUpdateFailed">
        <source>Failed to update card</source>
        <translation>Impossibile aggiornare la scheda</translation>
    </message>
    <message id="errorConnectionFailed">
        <source>Connection to server failed</source>
        <translation>Connessione al server fallita</translation>
    </message>
    <message id="errorFillAllFields">
        <source>Please fill in all fields</source>
        <translation>Per favore, compila tutti i campi</translation>
    </message>
    <message id="errorInvalidCredentials">
        <source>Invalid credentials</source>
        <translation>Credenziali non valide</translation>
    </message>
    <message id="errorInvalidServerUrl">
        <source>Invalid server URL</source>
        <translation>URL del server non valido</translation>
    </message>
    <message id="listTypeActive">
        <source>Active</source>
        <translation>Attiva</translation>
    </message>
    <message id="listTypeArchive">
        <source>Archive</source>
        <translation>Archivio</translation>
    </message>
    <message id="listTypeClosed">
        <source>Closed</source>
        <translation>Chiusa</translation>
    </message>
    <message id="listTypeInactive">
        <source>Inactive</source>
        <translation>Inattiva</translation>
    </message>
    <message id="listTypeLibrary">
        <source>Library</source>
        <translation>Libreria</translation>
    </message>
    <message id="listTypeRecurring">
        <source>Recurring</source>
        <translation>Ricorrente</translation>
    </message>
    <message id="listTypeTrash">
        <source>Trash</source>
        <translation>Cestino</translation>
    </message>
    <message id="listTypeWaiting">
        <source>Waiting</source>
        <translation>In attesa</translation>
    </message>
    <message id="loginContinue">
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message id="loginEmail">
        <source>E-Mail / Username</source>
        <translation>E-Mail / Username</translation>
    </message>
    <message id="loginEmailPlaceholder">
        <source>you@example.com or username</source>
        <translation>you@example.com o username</translation>
    </message>
    <message id="loginPassword">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="loginPasswordPlaceholder">
        <source>Your password</source>
        <translation>La tua password</translation>
    </message>
    <message id="loginServerUrl">
        <source>Server URL</source>
        <translation>URL del server</translation>
    </message>
    <message id="loginServerUrlPlaceholder">
        <source>https://korvel.example.com</source>
        <extracomment>Example server address; the same in every language.</extracomment>
        <translation>https://korvel.example.com</translation>
    </message>
    <message id="loginSubmit">
        <source>Sign In</source>
        <translation>Accedi</translation>
    </message>
    <message id="loginSubtitle">
        <source>Quickly add cards to your boards</source>
        <translation>Aggiungi rapidamente schede alle tue bacheche</translation>
    </message>
    <message id="loginTitle">
        <source>KORVEL Notes</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="mainCancel">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="mainCardTitle">
        <source>Card Title</source>
        <translation>Titolo scheda</translation>
    </message>
    <message id="mainCardTitlePlaceholder">
        <source>What needs to be done?</source>
        <translation>Cosa bisogna fare?</translation>
    </message>
    <message id="mainCreateCard">
        <source>Create Card</source>
        <translation>Crea scheda</translation>
    </message>
    <message id="mainDelete">
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message id="mainDescription">
        <source>Description (optional)</source>
        <translation>Descrizione (opzionale)</translation>
    </message>
    <message id="mainDescriptionPlaceholder">
        <source>Additional details...</source>
        <translation>Dettagli aggiuntivi...</translation>
    </message>
    <message id="mainInbox">
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message id="mainLabels">
        <source>Labels</source>
        <translation>Etichette</translation>
    </message>
    <message id="mainMembers">
        <source>Members</source>
        <translation>Membri</translation>
    </message>
    <message id="mainNoCards">
        <source>No cards in inbox</source>
        <translation>Nessuna scheda nella inbox</translation>
    </message>
    <message id="mainNoLabelsAvailable">
        <source>No labels available</source>
        <translation>Nessuna etichetta disponibile</translation>
    </message>
    <message id="mainNoMembersAvailable">
        <source>No members available</source>
        <translation>Nessun membro disponibile</translation>
    </message>
    <message id="mainNoName">
        <source>(no name)</source>
        <translation>(senza nome)</translation>
    </message>
    <message id="mainOpenInKorvel">
        <source>Open in KORVEL</source>
        <translation>Apri in KORVEL</translation>
    </message>
    <message id="mainSave">
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message id="mainSelectList">
        <source>Select List</source>
        <translation>Seleziona lista</translation>
    </message>
    <message id="mainUpdateCard">
        <source>Update Card</source>
        <translation>Aggiorna scheda</translation>
    </message>
    <message id="mainUnsavedChanges">
        <source>Unsaved changes</source>
        <extracomment>Title of the question when an edited card is closed unsaved.</extracomment>
        <translation>Modifiche non salvate</translation>
    </message>
    <message id="mainUnsavedChangesMessage">
        <source>Save your changes to this card before closing?</source>
        <translation>Salvare le modifiche a questa scheda prima di chiudere?</translation>
    </message>
    <message id="mainDiscardChanges">
        <source>Discard</source>
        <extracomment>Button: close the card without saving what was changed.</extracomment>
        <translation>Scarta</translation>
    </message>
    <message id="mainKeepEditing">
        <source>Keep editing</source>
        <extracomment>Button: go back to the card being edited.</extracomment>
        <translation>Continua a modificare</translation>
    </message>
    <message id="mainTitleLength">
        <source>%1 / %2</source>
        <extracomment>Counter under a long card title: %1 characters used of at most %2.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message id="mainTitleLengthAccessible">
        <source>%1 of %2 characters</source>
        <extracomment>The title counter as a screen reader says it.</extracomment>
        <translation>%1 caratteri su %2</translation>
    </message>
    <message id="mainLinesMovedToDescription">
        <source>The title takes one line: the other lines went into the description</source>
        <extracomment>After pasting several lines into the one-line title field.</extracomment>
        <translation>Il titolo è di una sola riga: le altre righe sono passate nella descrizione</translation>
    </message>
    <message id="errorBrowserNotOpened">
        <source>Could not open the browser</source>
        <translation>Impossibile aprire il browser</translation>
    </message>
    <message id="errorBrowserNotOpenedMessage">
        <source>No browser opened this address. Copy it and open it in a browser yourself.</source>
        <translation>Nessun browser ha aperto questo indirizzo. Copialo e aprilo tu stesso in un browser.</translation>
    </message>
    <message id="mainCopyAddress">
        <source>Copy address</source>
        <extracomment>Button: puts the card's web address on the clipboard.</extracomment>
        <translation>Copia indirizzo</translation>
    </message>
    <message id="successAddressCopied">
        <source>Address copied</source>
        <translation>Indirizzo copiato</translation>
    </message>
    <message id="mainCardAddress">
        <source>Card address</source>
        <extracomment>Names the field that shows a card's web address.</extracomment>
        <translation>Indirizzo della scheda</translation>
    </message>
    <message id="selectBoard">
        <source>Select Board</source>
        <translation>Seleziona bacheca</translation>
    </message>
    <message id="selectProject">
        <source>Select Project</source>
        <translation>Seleziona progetto</translation>
    </message>
    <message id="settingsAppearance">
        <source>Appearance</source>
        <translation>Aspetto</translation>
    </message>
    <message id="settingsAutoUpdate">
        <source>Automatic Updates</source>
        <translation>Aggiornamenti automatici</translation>
    </message>
    <message id="settingsAutoUpdateDesc">
        <source>Check for updates automatically</source>
        <translation>Controlla automaticamente gli aggiornamenti</translation>
    </message>
    <message id="settingsBehavior">
        <source>Behavior</source>
        <translation>Comportamento</translation>
    </message>
    <message id="settingsCheckForUpdates">
        <source>Check for Updates</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message id="settingsCheckingForUpdates">
        <source>Checking for updates...</source>
        <translation>Controllo aggiornamenti...</translation>
    </message>
    <message id="settingsConnected">
        <source>Connected</source>
        <translation>Connesso</translation>
    </message>
    <message id="settingsConnection">
        <source>Connection</source>
        <translation>Connessione</translation>
    </message>
    <message id="settingsDownload">
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message id="settingsHotkey">
        <source>Global Hotkey</source>
        <translation>Scorciatoia globale</translation>
    </message>
    <message id="settingsHotkeyDesc">
        <source>Press a key combination to set a new hotkey</source>
        <translation>Premi una combinazione di tasti per impostare una nuova scorciatoia</translation>
    </message>
    <message id="settingsHotkeyHint">
        <source>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</source>
        <translation>Premi i tasti modificatori (Ctrl, Shift, Alt) + una lettera o numero</translation>
    </message>
    <message id="settingsHotkeyListening">
        <source>Press keys...</source>
        <translation>Premi i tasti...</translation>
    </message>
    <message id="settingsHotkeyNotActive">
        <source>This shortcut is not active. Another program may be using it.</source>
        <extracomment>Shown under the global hotkey when the system did not accept the combination.</extracomment>
        <translation>Questa scorciatoia non è attiva. Potrebbe essere usata da un altro programma.</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message id="settingsLater">
        <source>Later</source>
        <translation>Più tardi</translation>
    </message>
    <message id="settingsLogout">
        <source>Sign Out</source>
        <translation>Esci</translation>
    </message>
    <message id="settingsMinimizeToTray">
        <source>Minimize to Tray</source>
        <translation>Riduci a icona</translation>
    </message>
    <message id="settingsMinimizeToTrayDesc">
        <source>Hide to system tray when closing the window</source>
        <translation>Nascondi nella barra di sistema alla chiusura</translation>
    </message>
    <message id="settingsNoUpdates">
        <source>You're up to date!</source>
        <translation>Sei aggiornato!</translation>
    </message>
    <message id="settingsOpenAtLogin">
        <source>Open at Login</source>
        <translation>Apri all'avvio</translation>
    </message>
    <message id="settingsOpenAtLoginDesc">
        <source>Automatically start when you log into Windows</source>
        <translation>Avvia automaticamente all'accesso a Windows</translation>
    </message>
    <message id="settingsServer">
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message id="settingsStartMinimized">
        <source>Start Minimized</source>
        <translation>Avvia ridotto</translation>
    </message>
    <message id="settingsStartMinimizedDesc">
        <source>Start the app hidden in the system tray</source>
        <translation>Avvia l'app nascosta nella barra di sistema</translation>
    </message>
    <message id="settingsStatus">
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message id="settingsTabAccount">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="settingsTabGeneral">
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message id="settingsTheme">
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message id="settingsThemeAuto">
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dark</source>
        <translation>Scuro</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Light</source>
        <translation>Chiaro</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message id="settingsUpdateAvailable">
        <source>Update Available</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message id="settingsUpdateAvailableDesc">
        <source>Version %1 is available. Would you like to download it?</source>
        <extracomment>%1 is the version number of the new release, for example 1.6.0.</extracomment>
        <translation>La versione %1 è disponibile. Vuoi scaricarla?</translation>
    </message>
    <message id="settingsUpdateError">
        <source>Failed to check for updates</source>
        <translation>Impossibile controllare gli aggiornamenti</translation>
    </message>
    <message id="settingsUpdates">
        <source>Updates</source>
        <translation>Aggiornamenti</translation>
    </message>
    <message id="settingsVersion">
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message id="successCardCreated">
        <source>Card created!</source>
        <translation>Scheda creata!</translation>
    </message>
    <message id="successCardDeleted">
        <source>Card deleted!</source>
        <translation>Scheda eliminata!</translation>
    </message>
    <message id="successCardUpdated">
        <source>Card updated!</source>
        <translation>Scheda aggiornata!</translation>
    </message>
    <message id="errorServerUnreachable">
        <source>The server cannot be reached or is not answering. Check the address and your connection, then try again.</source>
        <translation>Il server non è raggiungibile o non risponde. Controlla l’indirizzo e la connessione, poi riprova.</translation>
    </message>
    <message id="errorSingleSignOnRequired">
        <source>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</source>
        <translation>Usa l’accesso unico (SSO): questo account accede tramite l’accesso unico del server, che questo programma non offre.</translation>
    </message>
    <message id="errorAdminLoginRequired">
        <source>Admin login required to initialize instance: an administrator must sign in on the server first.</source>
        <translation>Per inizializzare l’istanza serve l’accesso di un amministratore: prima deve accedere al server un amministratore.</translation>
    </message>
    <message id="errorSignInExpired">
        <source>The sign-in has expired. Please sign in again.</source>
        <translation>L’accesso è scaduto. Accedi di nuovo.</translation>
    </message>
    <message id="errorSignInFailed">
        <source>The server could not sign you in. Please try again later.</source>
        <translation>Il server non è riuscito a farti accedere. Riprova più tardi.</translation>
    </message>
    <message id="errorTermsDeclined">
        <source>You declined the terms of use. Signing in requires accepting them.</source>
        <translation>Hai rifiutato le condizioni d’uso. Per accedere è necessario accettarle.</translation>
    </message>
    <message id="errorTermsUnavailable">
        <source>The server's terms of use could not be loaded. Please try again.</source>
        <translation>Impossibile caricare le condizioni d’uso del server. Riprova.</translation>
    </message>
    <message id="errorSessionEnded">
        <source>Your session has ended. Please sign in again.</source>
        <translation>La sessione è terminata. Accedi di nuovo.</translation>
    </message>
    <message id="loginTermsTitle">
        <source>Terms of use</source>
        <translation>Condizioni d’uso</translation>
    </message>
    <message id="loginTermsIntro">
        <source>To sign in, please read and accept the terms of use of this server.</source>
        <translation>Per accedere, leggi e accetta le condizioni d’uso di questo server.</translation>
    </message>
    <message id="loginTermsAccept">
        <source>Accept</source>
        <translation>Accetta</translation>
    </message>
    <message id="loginTermsDecline">
        <source>Decline</source>
        <translation>Rifiuta</translation>
    </message>
    <message id="settingsOpenAtLoginDescLinux">
        <source>Automatically start when you log in</source>
        <extracomment>Subtitle of Open at Login outside Windows.</extracomment>
        <translation>Avvia automaticamente all'accesso</translation>
    </message>
    <message id="settingsHotkeyDesktopAssigned">
        <source>Assigned by your desktop</source>
        <extracomment>Under the global hotkey when the desktop chose the key shown.</extracomment>
        <translation>Assegnata dal desktop</translation>
    </message>
    <message id="settingsHotkeyUnavailable">
        <source>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when no global hotkey can be had; the command follows.</extracomment>
        <translation>Questo desktop non consente al programma di impostare una scorciatoia globale. Per aprire l'aggiunta rapida con un tasto, associa questo comando a un tasto nelle impostazioni della tastiera del desktop:</translation>
    </message>
    <message id="mainSwitchBoard">
        <source>Switch board</source>
        <extracomment>Tooltip and accessible name of the top-bar button that goes back to choosing a board.</extracomment>
        <translation>Cambia bacheca</translation>
    </message>
    <message id="mainQuit">
        <source>Quit</source>
        <extracomment>Account menu entry that ends the program.</extracomment>
        <translation>Esci</translation>
    </message>
    <message id="mainHotkeyTaken">
        <source>%1 is used by another program, so it does not bring up this window.</source>
        <extracomment>On the quick-add screen while another program holds the global hotkey; %1 is the hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>%1 è usato da un altro programma, quindi non apre questa finestra.</translation>
    </message>
    <message id="mainHotkeyChoose">
        <source>Choose another</source>
        <extracomment>Button beside the taken-hotkey line; opens the settings to choose another hotkey.</extracomment>
        <translation>Scegline un altro</translation>
    </message>
    <message id="trayNotice">
        <source>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window, when no hotkey works.</extracomment>
        <translation>KORVEL Notes resta in esecuzione nella barra di sistema. Fai clic sulla sua icona per riaprire la finestra.</translation>
    </message>
    <message id="trayNoticeWithHotkey">
        <source>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window; %1 is the global hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>KORVEL Notes resta in esecuzione nella barra di sistema. Premi %1 o fai clic sulla sua icona per riaprire la finestra.</translation>
    </message>
    <message id="settingsHotkeyOrCommand">
        <source>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when the system refused it; the command follows.</extracomment>
        <translation>Scegli un’altra scorciatoia o assegna questo comando a un tasto nelle impostazioni della tastiera del desktop:</translation>
    </message>
    <message id="settingsHotkeyCopyCommand">
        <source>Copy</source>
        <extracomment>Button that copies the quick-add command.</extracomment>
        <translation>Copia</translation>
    </message>
    <message id="settingsHotkeyCommandCopied">
        <source>Copied</source>
        <extracomment>The copy button for a moment after copying.</extracomment>
        <translation>Copiato</translation>
    </message>
    <message id="warningCardCreatedPartly">
        <source>Card created, but a label or member could not be added</source>
        <translation>Scheda creata, ma non è stato possibile aggiungere un'etichetta o un membro</translation>
    </message>
    <message id="warningCardUpdatedPartly">
        <source>Card updated, but a label or member could not be changed</source>
        <translation>Scheda aggiornata, ma non è stato possibile modificare un'etichetta o un membro</translation>
    </message>
    <message id="outboxSaved">
        <source>Saved, will be sent when the server is back</source>
        <translation>Salvata, verrà inviata quando il server torna disponibile</translation>
    </message>
    <message id="outboxRefused">
        <source>The server refused the card. It waits among the unsent cards.</source>
        <translation>Il server ha rifiutato la scheda. Resta tra le schede non inviate.</translation>
    </message>
    <message id="storageNotSavedDiskFull">
        <source>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</source>
        <translation>Non salvato su disco: il disco è pieno. Le note non inviate restano solo finché non esci.</translation>
    </message>
    <message id="storageNotSavedNoPermission">
        <source>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</source>
        <translation>Non salvato su disco: nessun permesso di scrivere %1. Le note non inviate restano solo finché non esci.</translation>
    </message>
    <message id="storageNotSavedOther">
        <source>Not saved to disk (%1). Unsent captures are kept only until you quit.</source>
        <translation>Non salvato su disco (%1). Le note non inviate restano solo finché non esci.</translation>
    </message>
    <message id="storageCopyText">
        <source>Copy text</source>
        <translation>Copia testo</translation>
    </message>
    <message id="storageCopied">
        <source>Copied to the clipboard</source>
        <translation>Copiato negli appunti</translation>
    </message>
    <message id="storageCaptureNotSaved">
        <source>Could not save the card to disk. It is kept until you quit; see above.</source>
        <translation>Impossibile salvare la scheda su disco. Resta finché non esci; vedi sopra.</translation>
    </message>
    <message id="outboxSetAside">
        <source>The unsent cards could not all be read. The file was kept as %1.</source>
        <translation>Non è stato possibile leggere tutte le schede non inviate. Il file è stato conservato come %1.</translation>
    </message>
    <message id="settingsSetAside">
        <source>The settings could not be read. They were kept as %1.</source>
        <translation>Non è stato possibile leggere le impostazioni. Sono state conservate come %1.</translation>
    </message>
    <message id="commonDismiss">
        <source>Dismiss</source>
        <translation>Chiudi</translation>
    </message>
    <message id="mainOffline">
        <source>Offline: the server cannot be reached. Cards are kept and sent when it is back.</source>
        <translation>Offline: il server non è raggiungibile. Le schede vengono conservate e inviate quando torna disponibile.</translation>
    </message>
    <message id="outboxWaiting">
        <source>Cards waiting to be sent: %1</source>
        <extracomment>%1 is the number of cards not yet on the server.</extracomment>
        <translation>Schede in attesa di invio: %1</translation>
    </message>
    <message id="outboxOffline">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="outboxTitle">
        <source>Unsent Cards</source>
        <translation>Schede non inviate</translation>
    </message>
    <message id="outboxEmpty">
        <source>Every card has been sent.</source>
        <translation>Tutte le schede sono state inviate.</translation>
    </message>
    <message id="outboxResend">
        <source>Send Again</source>
        <translation>Invia di nuovo</translation>
    </message>
    <message id="outboxEdit">
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message id="outboxMoveHere">
        <source>Send to Current List</source>
        <translation>Invia all’elenco attuale</translation>
    </message>
    <message id="outboxDiscard">
        <source>Discard</source>
        <translation>Scarta</translation>
    </message>
    <message id="outboxDiscardConfirm">
        <source>Discard this card? What you typed will be lost.</source>
        <translation>Scartare questa scheda? Il testo inserito andrà perso.</translation>
    </message>
    <message id="outboxReasonPending">
        <source>Waiting to be sent</source>
        <translation>In attesa di invio</translation>
    </message>
    <message id="outboxReasonOffline">
        <source>The server cannot be reached</source>
        <translation>Il server non è raggiungibile</translation>
    </message>
    <message id="outboxReasonServerError">
        <source>The server had a problem; trying again later</source>
        <translation>Il server ha avuto un problema; nuovo tentativo più tardi</translation>
    </message>
    <message id="outboxReasonSessionEnded">
        <source>Waiting for you to sign in again</source>
        <translation>In attesa del nuovo accesso</translation>
    </message>
    <message id="outboxReasonListGone">
        <source>The list no longer exists</source>
        <translation>L’elenco non esiste più</translation>
    </message>
    <message id="outboxReasonRefused">
        <source>Refused by the server: %1</source>
        <extracomment>%1 is the server's own message, for example Forbidden.</extracomment>
        <translation>Rifiutata dal server: %1</translation>
    </message>
    <message id="boardReloadFailed">
        <source>Could not reload the board; showing what was loaded before</source>
        <translation>Impossibile ricaricare la bacheca; è mostrato quanto caricato prima</translation>
    </message>
    <message id="errorCredentialsInAddress">
        <source>Remove the user name and password from the server address; sign in below instead</source>
        <translation>Rimuovi nome utente e password dall’indirizzo del server; accedi invece qui sotto</translation>
    </message>
    <message id="errorCertificate">
        <source>The server’s security certificate is not trusted, so the connection was refused</source>
        <translation>Il certificato di sicurezza del server non è attendibile, quindi la connessione è stata rifiutata</translation>
    </message>
    <message id="errorServerTooSlow">
        <source>The server is answering too slowly. Check your connection, then try again later.</source>
        <translation>Il server risponde troppo lentamente. Controlla la connessione, poi riprova più tardi.</translation>
    </message>
    <message id="mainNoCardsInList">
        <source>No cards in this list</source>
        <translation>Nessuna scheda in questa lista</translation>
    </message>
    <message id="commonRefresh">
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message id="signInNotRemembered">
        <source>Sign-in will not be remembered: no credential store is available</source>
        <translation>L'accesso non verrà ricordato: nessun archivio delle credenziali disponibile</translation>
    </message>
    <message id="footerMadeWith">
        <source>Made with %1 by</source>
        <translation>Fatto con %1 da</translation>
    </message>
    <message id="footerMadeWithLove">
        <source>Made with love by</source>
        <translation>Fatto con amore da</translation>
    </message>
    <message id="commonClearSearch">
        <source>Clear search</source>
        <translation>Cancella ricerca</translation>
    </message>
    <message id="selectProjectList">
        <source>Projects</source>
        <translation>Progetti</translation>
    </message>
    <message id="selectBoardList">
        <source>Boards</source>
        <translation>Bacheche</translation>
    </message>
    <message id="errorSignOutNotStored">
        <source>Signed out, but the settings could not be saved to %1</source>
        <translation>Disconnesso, ma non è stato possibile salvare le impostazioni in %1</translation>
    </message>
    <message id="errorLoadFailed">
        <source>Your projects and boards could not be loaded.</source>
        <translation>Non è stato possibile caricare i tuoi progetti e le tue bacheche.</translation>
    </message>
    <message id="errorNoListSelected">
        <source>Choose a list for the card first.</source>
        <translation>Scegli prima una lista per la scheda.</translation>
    </message>
    <message id="errorServerStatus">
        <source>The server answered with error %1.</source>
        <translation>Il server ha risposto con l’errore %1.</translation>
    </message>
    <message id="errorUnreadableReply">
        <source>The server’s answer could not be read.</source>
        <translation>Non è stato possibile leggere la risposta del server.</translation>
    </message>
    <message id="commonBack">
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message id="commonClose">
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message id="footerAuthorTeam">
        <source>the KORVEL Notes team</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="signInNotRememberedSettings">
        <source>Sign-in will not be remembered: the settings could not be saved</source>
        <translation>L’accesso non verrà ricordato: non è stato possibile salvare le impostazioni</translation>
    </message>
    <message id="errorHostNotFound">
        <source>No server was found at this address. Check how it is spelled.</source>
        <translation>Nessun server trovato a questo indirizzo. Controlla come è scritto.</translation>
    </message>
    <message id="errorConnectionRefused">
        <source>The computer at this address refused the connection. Check the port, and that the server is running.</source>
        <translation>Il computer a questo indirizzo ha rifiutato la connessione. Controlla la porta e che il server sia in funzione.</translation>
    </message>
    <message id="errorSecureConnection">
        <source>No secure connection could be made. The server may not offer HTTPS at this address.</source>
        <translation>Impossibile stabilire una connessione sicura. Forse il server non offre HTTPS a questo indirizzo.</translation>
    </message>
    <message id="errorNotKorvelServer">
        <source>Something answers at this address, but it is not a KORVEL server. Check the address.</source>
        <translation>A questo indirizzo risponde qualcosa, ma non è un server KORVEL. Controlla l’indirizzo.</translation>
    </message>
    <message id="errorServerError">
        <source>The server reported an error. Try again later.</source>
        <translation>Il server ha segnalato un errore. Riprova più tardi.</translation>
    </message>
    <message id="loginTriedAddress">
        <source>Tried: %1</source>
        <translation>Provato: %1</translation>
    </message>
    <message id="loginTryPlainHttp">
        <source>Try %1 (unencrypted)</source>
        <translation>Prova %1 (non cifrato)</translation>
    </message>
    <message id="trayShowWindow">
        <source>Show Window</source>
        <translation>Mostra finestra</translation>
    </message>
    <message id="trayQuickAdd">
        <source>Quick Add</source>
        <translation>Aggiunta rapida</translation>
    </message>
    <message id="trayQuit">
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message id="outboxSavedUntilSignIn">
        <source>Saved, will be sent after you sign in again</source>
        <translation>Salvata, verrà inviata dopo il tuo prossimo accesso</translation>
    </message>
    <message id="footerOwnershipNotice">
        <source>Independent app. KORVEL is a trademark of its owners.</source>
        <translation>App indipendente. KORVEL è un marchio dei rispettivi proprietari.</translation>
    </message>
</context>
</TS>
