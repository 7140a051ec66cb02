<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutDescription">
        <source>Quickly and easily add cards to your KORVEL boards.</source>
        <translation>Ajoutez rapidement et facilement des cartes à vos tableaux KORVEL.</translation>
    </message>
    <message id="aboutTitle">
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message id="commonNoOptions">
        <source>No options available</source>
        <translation>Aucune option disponible</translation>
    </message>
    <message id="commonNoResults">
        <source>No results</source>
        <translation>Aucun résultat</translation>
    </message>
    <message id="commonSearch">
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message id="commonSave">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="confirmDeleteCard">
        <source>Delete Card</source>
        <translation>Supprimer la carte</translation>
    </message>
    <message id="confirmDeleteCardMessage">
        <source>Are you sure you want to delete this card? This action cannot be undone.</source>
        <translation>Êtes-vous sûr de vouloir supprimer cette carte ? Cette action est irréversible.</translation>
    </message>
    <message id="errorCardCreateFailed">
        <source>Failed to create card</source>
        <translation>Impossible de créer la carte</translation>
    </message>
    <message id="errorCardDeleteFailed">
        <source>Failed to delete card</source>
        <translation>Impossible de supprimer la carte</translation>
    </message>
    <message id="errorCardUpdateFailed">
        <source>Failed to update card</source>
        <translation>Impossible de mettre à jour la carte</translation>
    </message>
    <message id="errorConnectionFailed">
        <source>Connection to server failed</source>
        <translation>Échec de la connexion au serveur</translation>
    </message>
    <message id="errorFillAllFields">
        <source>Please fill in all fields</source>
        <translation>Veuillez remplir tous les champs</translation>
    </message>
    <message id="errorInvalidCredentials">
        <source>Invalid credentials</source>
        <translation>Identifiants invalides</translation>
    </message>
    <message id="errorInvalidServerUrl">
        <source>Invalid server URL</source>
        <translation>URL du serveur invalide</translation>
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
        <translation>Fermée</translation>
    </message>
    <message id="listTypeInactive">
        <source>Inactive</source>
        <translation>Inactive</translation>
    </message>
    <message id="listTypeLibrary">
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message id="listTypeRecurring">
        <source>Recurring</source>
        <translation>Récurrente</translation>
    </message>
    <message id="listTypeTrash">
        <source>Trash</source>
        <translation>Corbeille</translation>
    </message>
    <message id="listTypeWaiting">
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message id="loginContinue">
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message id="loginEmail">
        <source>E-Mail / Username</source>
        <translation>E-mail / Nom d’utilisateur</translation>
    </message>
    <message id="loginEmailPlaceholder">
        <source>you@example.com or username</source>
        <translation>you@example.com ou nom d’utilisateur</translation>
    </message>
    <message id="loginPassword">
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="loginPasswordPlaceholder">
        <source>Your password</source>
        <translation>Votre mot de passe</translation>
    </message>
    <message id="loginServerUrl">
        <source>Server URL</source>
        <translation>URL du serveur</translation>
    </message>
    <message id="loginServerUrlPlaceholder">
        <source>https://korvel.example.com</source>
        <extracomment>Example server address; the same in every language.</extracomment>
        <translation>https://korvel.example.com</translation>
    </message>
    <message id="loginSubmit">
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message id="loginSubtitle">
        <source>Quickly add cards to your boards</source>
        <translation>Ajoutez rapidement des cartes à vos tableaux</translation>
    </message>
    <message id="loginTitle">
        <source>KORVEL Notes</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="mainCancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="mainCardTitle">
        <source>Card Title</source>
        <translation>Titre de la carte</translation>
    </message>
    <message id="mainCardTitlePlaceholder">
        <source>What needs to be done?</source>
        <translation>Que faut-il faire ?</translation>
    </message>
    <message id="mainCreateCard">
        <source>Create Card</source>
        <translation>Créer la carte</translation>
    </message>
    <message id="mainDelete">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="mainDescription">
        <source>Description (optional)</source>
        <translation>Description (optionnel)</translation>
    </message>
    <message id="mainDescriptionPlaceholder">
        <source>Additional details...</source>
        <translation>Détails supplémentaires...</translation>
    </message>
    <message id="mainInbox">
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message id="mainLabels">
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message id="mainMembers">
        <source>Members</source>
        <translation>Membres</translation>
    </message>
    <message id="mainNoCards">
        <source>No cards in inbox</source>
        <translation>Aucune carte dans l’inbox</translation>
    </message>
    <message id="mainNoLabelsAvailable">
        <source>No labels available</source>
        <translation>Aucune étiquette disponible</translation>
    </message>
    <message id="mainNoMembersAvailable">
        <source>No members available</source>
        <translation>Aucun membre disponible</translation>
    </message>
    <message id="mainNoName">
        <source>(no name)</source>
        <translation>(sans nom)</translation>
    </message>
    <message id="mainOpenInKorvel">
        <source>Open in KORVEL</source>
        <translation>Ouvrir dans KORVEL</translation>
    </message>
    <message id="mainSave">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="mainSelectList">
        <source>Select List</source>
        <translation>Sélectionner une liste</translation>
    </message>
    <message id="mainUpdateCard">
        <source>Update Card</source>
        <translation>Modifier la carte</translation>
    </message>
    <message id="mainUnsavedChanges">
        <source>Unsaved changes</source>
        <extracomment>Title of the question when an edited card is closed unsaved.</extracomment>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message id="mainUnsavedChangesMessage">
        <source>Save your changes to this card before closing?</source>
        <translation>Enregistrer les modifications de cette carte avant de fermer ?</translation>
    </message>
    <message id="mainDiscardChanges">
        <source>Discard</source>
        <extracomment>Button: close the card without saving what was changed.</extracomment>
        <translation>Abandonner</translation>
    </message>
    <message id="mainKeepEditing">
        <source>Keep editing</source>
        <extracomment>Button: go back to the card being edited.</extracomment>
        <translation>Continuer la modification</translation>
    </message>
    <message id="mainTitleLength">
        <source>%1 / %2</source>
        <extracomment>Counter under a long card title: %1 characters used of at most %2.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message id="mainTitleLengthAccessible">
        <source>%1 of %2 characters</source>
        <extracomment>The title counter as a screen reader says it.</extracomment>
        <translation>%1 caractères sur %2</translation>
    </message>
    <message id="mainLinesMovedToDescription">
        <source>The title takes one line: the other lines went into the description</source>
        <extracomment>After pasting several lines into the one-line title field.</extracomment>
        <translation>Le titre tient sur une ligne : les autres lignes sont passées dans la description</translation>
    </message>
    <message id="errorBrowserNotOpened">
        <source>Could not open the browser</source>
        <translation>Impossible d’ouvrir le navigateur</translation>
    </message>
    <message id="errorBrowserNotOpenedMessage">
        <source>No browser opened this address. Copy it and open it in a browser yourself.</source>
        <translation>Aucun navigateur n’a ouvert cette adresse. Copiez-la et ouvrez-la vous-même dans un navigateur.</translation>
    </message>
    <message id="mainCopyAddress">
        <source>Copy address</source>
        <extracomment>Button: puts the card's web address on the clipboard.</extracomment>
        <translation>Copier l’adresse</translation>
    </message>
    <message id="successAddressCopied">
        <source>Address copied</source>
        <translation>Adresse copiée</translation>
    </message>
    <message id="mainCardAddress">
        <source>Card address</source>
        <extracomment>Names the field that shows a card's web address.</extracomment>
        <translation>Adresse de la carte</translation>
    </message>
    <message id="selectBoard">
        <source>Select Board</source>
        <translation>Sélectionner un tableau</translation>
    </message>
    <message id="selectProject">
        <source>Select Project</source>
        <translation>Sélectionner un projet</translation>
    </message>
    <message id="settingsAppearance">
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message id="settingsAutoUpdate">
        <source>Automatic Updates</source>
        <translation>Mises à jour automatiques</translation>
    </message>
    <message id="settingsAutoUpdateDesc">
        <source>Check for updates automatically</source>
        <translation>Vérifier automatiquement les mises à jour</translation>
    </message>
    <message id="settingsBehavior">
        <source>Behavior</source>
        <translation>Comportement</translation>
    </message>
    <message id="settingsCheckForUpdates">
        <source>Check for Updates</source>
        <translation>Vérifier les mises à jour</translation>
    </message>
    <message id="settingsCheckingForUpdates">
        <source>Checking for updates...</source>
        <translation>Recherche de mises à jour...</translation>
    </message>
    <message id="settingsConnected">
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message id="settingsConnection">
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message id="settingsDownload">
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message id="settingsHotkey">
        <source>Global Hotkey</source>
        <translation>Raccourci global</translation>
    </message>
    <message id="settingsHotkeyDesc">
        <source>Press a key combination to set a new hotkey</source>
        <translation>Appuyez sur une combinaison de touches pour définir un nouveau raccourci</translation>
    </message>
    <message id="settingsHotkeyHint">
        <source>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</source>
        <translation>Appuyez sur les touches de modification (Ctrl, Shift, Alt) + une lettre ou un chiffre</translation>
    </message>
    <message id="settingsHotkeyListening">
        <source>Press keys...</source>
        <translation>Appuyez sur les touches...</translation>
    </message>
    <message id="settingsHotkeyNotActive">
        <source>This shortcut is not active. Another program may be using it.</source>
        <extracomment>Shown under the global hotkey when the system did not accept the combination.</extracomment>
        <translation>Ce raccourci n’est pas actif. Un autre programme l’utilise peut-être.</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="settingsLater">
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message id="settingsLogout">
        <source>Sign Out</source>
        <translation>Déconnexion</translation>
    </message>
    <message id="settingsMinimizeToTray">
        <source>Minimize to Tray</source>
        <translation>Réduire dans la barre</translation>
    </message>
    <message id="settingsMinimizeToTrayDesc">
        <source>Hide to system tray when closing the window</source>
        <translation>Masquer dans la barre système à la fermeture</translation>
    </message>
    <message id="settingsNoUpdates">
        <source>You're up to date!</source>
        <translation>Vous êtes à jour !</translation>
    </message>
    <message id="settingsOpenAtLogin">
        <source>Open at Login</source>
        <translation>Ouvrir à la connexion</translation>
    </message>
    <message id="settingsOpenAtLoginDesc">
        <source>Automatically start when you log into Windows</source>
        <translation>Démarrer automatiquement au démarrage de Windows</translation>
    </message>
    <message id="settingsServer">
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message id="settingsStartMinimized">
        <source>Start Minimized</source>
        <translation>Démarrer réduit</translation>
    </message>
    <message id="settingsStartMinimizedDesc">
        <source>Start the app hidden in the system tray</source>
        <translation>Démarrer l’app masquée dans la barre système</translation>
    </message>
    <message id="settingsStatus">
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message id="settingsTabAccount">
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message id="settingsTabGeneral">
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message id="settingsTheme">
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message id="settingsThemeAuto">
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message id="settingsUpdateAvailable">
        <source>Update Available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message id="settingsUpdateAvailableDesc">
        <source>Version %1 is available. Would you like to download it?</source>
        <extracomment>%1 is the version number of the new release, for example 1.6.0.</extracomment>
        <translation>La version %1 est disponible. Voulez-vous la télécharger ?</translation>
    </message>
    <message id="settingsUpdateError">
        <source>Failed to check for updates</source>
        <translation>Échec de la vérification des mises à jour</translation>
    </message>
    <message id="settingsUpdates">
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message id="settingsVersion">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="successCardCreated">
        <source>Card created!</source>
        <translation>Carte créée !</translation>
    </message>
    <message id="successCardDeleted">
        <source>Card deleted!</source>
        <translation>Carte supprimée !</translation>
    </message>
    <message id="successCardUpdated">
        <source>Card updated!</source>
        <translation>Carte mise à jour !</translation>
    </message>
    <message id="errorServerUnreachable">
        <source>The server cannot be reached or is not answering. Check the address and your connection, then try again.</source>
        <translation>Le serveur est injoignable ou ne répond pas. Vérifiez l’adresse et votre connexion, puis réessayez.</translation>
    </message>
    <message id="errorSingleSignOnRequired">
        <source>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</source>
        <translation>Utilisez l’authentification unique : ce compte se connecte par l’authentification unique du serveur, que ce programme ne propose pas.</translation>
    </message>
    <message id="errorAdminLoginRequired">
        <source>Admin login required to initialize instance: an administrator must sign in on the server first.</source>
        <translation>Connexion administrateur requise pour initialiser l’instance : un administrateur doit d’abord se connecter au serveur.</translation>
    </message>
    <message id="errorSignInExpired">
        <source>The sign-in has expired. Please sign in again.</source>
        <translation>La connexion a expiré. Veuillez vous reconnecter.</translation>
    </message>
    <message id="errorSignInFailed">
        <source>The server could not sign you in. Please try again later.</source>
        <translation>Le serveur n’a pas pu vous connecter. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="errorTermsDeclined">
        <source>You declined the terms of use. Signing in requires accepting them.</source>
        <translation>Vous avez refusé les conditions d’utilisation. La connexion exige de les accepter.</translation>
    </message>
    <message id="errorTermsUnavailable">
        <source>The server's terms of use could not be loaded. Please try again.</source>
        <translation>Impossible de charger les conditions d’utilisation du serveur. Veuillez réessayer.</translation>
    </message>
    <message id="errorSessionEnded">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Votre session a pris fin. Veuillez vous reconnecter.</translation>
    </message>
    <message id="loginTermsTitle">
        <source>Terms of use</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message id="loginTermsIntro">
        <source>To sign in, please read and accept the terms of use of this server.</source>
        <translation>Pour vous connecter, veuillez lire et accepter les conditions d’utilisation de ce serveur.</translation>
    </message>
    <message id="loginTermsAccept">
        <source>Accept</source>
        <translation>Accepter</translation>
    </message>
    <message id="loginTermsDecline">
        <source>Decline</source>
        <translation>Refuser</translation>
    </message>
    <message id="settingsOpenAtLoginDescLinux">
        <source>Automatically start when you log in</source>
        <extracomment>Subtitle of Open at Login outside Windows.</extracomment>
        <translation>Démarrer automatiquement à l’ouverture de session</translation>
    </message>
    <message id="settingsHotkeyDesktopAssigned">
        <source>Assigned by your desktop</source>
        <extracomment>Under the global hotkey when the desktop chose the key shown.</extracomment>
        <translation>Attribué par votre bureau</translation>
    </message>
    <message id="settingsHotkeyUnavailable">
        <source>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when no global hotkey can be had; the command follows.</extracomment>
        <translation>Ce bureau ne permet pas au programme de définir un raccourci global. Pour ouvrir l’ajout rapide avec une touche, associez cette commande à une touche dans les réglages clavier de votre bureau :</translation>
    </message>
    <message id="mainSwitchBoard">
        <source>Switch board</source>
        <extracomment>Tooltip and accessible name of the top-bar button that goes back to choosing a board.</extracomment>
        <translation>Changer de tableau</translation>
    </message>
    <message id="mainQuit">
        <source>Quit</source>
        <extracomment>Account menu entry that ends the program.</extracomment>
        <translation>Quitter</translation>
    </message>
    <message id="mainHotkeyTaken">
        <source>%1 is used by another program, so it does not bring up this window.</source>
        <extracomment>On the quick-add screen while another program holds the global hotkey; %1 is the hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>%1 est utilisé par un autre programme et n’affiche donc pas cette fenêtre.</translation>
    </message>
    <message id="mainHotkeyChoose">
        <source>Choose another</source>
        <extracomment>Button beside the taken-hotkey line; opens the settings to choose another hotkey.</extracomment>
        <translation>En choisir un autre</translation>
    </message>
    <message id="trayNotice">
        <source>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window, when no hotkey works.</extracomment>
        <translation>KORVEL Notes continue de fonctionner dans la barre système. Cliquez sur son icône pour rouvrir la fenêtre.</translation>
    </message>
    <message id="trayNoticeWithHotkey">
        <source>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window; %1 is the global hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>KORVEL Notes continue de fonctionner dans la barre système. Appuyez sur %1 ou cliquez sur son icône pour rouvrir la fenêtre.</translation>
    </message>
    <message id="settingsHotkeyOrCommand">
        <source>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when the system refused it; the command follows.</extracomment>
        <translation>Choisissez un autre raccourci, ou associez cette commande à une touche dans les paramètres clavier de votre bureau :</translation>
    </message>
    <message id="settingsHotkeyCopyCommand">
        <source>Copy</source>
        <extracomment>Button that copies the quick-add command.</extracomment>
        <translation>Copier</translation>
    </message>
    <message id="settingsHotkeyCommandCopied">
        <source>Copied</source>
        <extracomment>The copy button for a moment after copying.</extracomment>
        <translation>Copié</translation>
    </message>
    <message id="warningCardCreatedPartly">
        <source>Card created, but a label or member could not be added</source>
        <translation>Carte créée, mais une étiquette ou un membre n’a pas pu être ajouté</translation>
    </message>
    <message id="warningCardUpdatedPartly">
        <source>Card updated, but a label or member could not be changed</source>
        <translation>Carte mise à jour, mais une étiquette ou un membre n’a pas pu être modifié</translation>
    </message>
    <message id="outboxSaved">
        <source>Saved, will be sent when the server is back</source>
        <translation>Enregistrée, sera envoyée dès le retour du serveur</translation>
    </message>
    <message id="outboxRefused">
        <source>The server refused the card. It waits among the unsent cards.</source>
        <translation>Le serveur a refusé la carte. Elle attend parmi les cartes non envoyées.</translation>
    </message>
    <message id="storageNotSavedDiskFull">
        <source>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</source>
        <translation>Non enregistré sur le disque : le disque est plein. Les notes non envoyées ne sont conservées que jusqu’à ce que vous quittiez.</translation>
    </message>
    <message id="storageNotSavedNoPermission">
        <source>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</source>
        <translation>Non enregistré sur le disque : pas le droit d’écrire %1. Les notes non envoyées ne sont conservées que jusqu’à ce que vous quittiez.</translation>
    </message>
    <message id="storageNotSavedOther">
        <source>Not saved to disk (%1). Unsent captures are kept only until you quit.</source>
        <translation>Non enregistré sur le disque (%1). Les notes non envoyées ne sont conservées que jusqu’à ce que vous quittiez.</translation>
    </message>
    <message id="storageCopyText">
        <source>Copy text</source>
        <translation>Copier le texte</translation>
    </message>
    <message id="storageCopied">
        <source>Copied to the clipboard</source>
        <translation>Copié dans le presse-papiers</translation>
    </message>
    <message id="storageCaptureNotSaved">
        <source>Could not save the card to disk. It is kept until you quit; see above.</source>
        <translation>Impossible d’enregistrer la carte sur le disque. Elle est conservée jusqu’à ce que vous quittiez ; voir ci-dessus.</translation>
    </message>
    <message id="outboxSetAside">
        <source>The unsent cards could not all be read. The file was kept as %1.</source>
        <translation>Les cartes non envoyées n’ont pas toutes pu être lues. Le fichier a été conservé sous %1.</translation>
    </message>
    <message id="settingsSetAside">
        <source>The settings could not be read. They were kept as %1.</source>
        <translation>Les paramètres n’ont pas pu être lus. Ils ont été conservés sous %1.</translation>
    </message>
    <message id="commonDismiss">
        <source>Dismiss</source>
        <translation>Fermer</translation>
    </message>
    <message id="mainOffline">
        <source>Offline: the server cannot be reached. Cards are kept and sent when it is back.</source>
        <translation>Hors ligne : le serveur est injoignable. Les cartes sont conservées et envoyées à son retour.</translation>
    </message>
    <message id="outboxWaiting">
        <source>Cards waiting to be sent: %1</source>
        <extracomment>%1 is the number of cards not yet on the server.</extracomment>
        <translation>Cartes en attente d’envoi : %1</translation>
    </message>
    <message id="outboxOffline">
        <source>Offline</source>
        <translation>Hors ligne</translation>
    </message>
    <message id="outboxTitle">
        <source>Unsent Cards</source>
        <translation>Cartes non envoyées</translation>
    </message>
    <message id="outboxEmpty">
        <source>Every card has been sent.</source>
        <translation>Toutes les cartes ont été envoyées.</translation>
    </message>
    <message id="outboxResend">
        <source>Send Again</source>
        <translation>Renvoyer</translation>
    </message>
    <message id="outboxEdit">
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message id="outboxMoveHere">
        <source>Send to Current List</source>
        <translation>Envoyer à la liste actuelle</translation>
    </message>
    <message id="outboxDiscard">
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message id="outboxDiscardConfirm">
        <source>Discard this card? What you typed will be lost.</source>
        <translation>Abandonner cette carte ? Ce que vous avez saisi sera perdu.</translation>
    </message>
    <message id="outboxReasonPending">
        <source>Waiting to be sent</source>
        <translation>En attente d’envoi</translation>
    </message>
    <message id="outboxReasonOffline">
        <source>The server cannot be reached</source>
        <translation>Le serveur est injoignable</translation>
    </message>
    <message id="outboxReasonServerError">
        <source>The server had a problem; trying again later</source>
        <translation>Le serveur a rencontré un problème ; nouvel essai plus tard</translation>
    </message>
    <message id="outboxReasonSessionEnded">
        <source>Waiting for you to sign in again</source>
        <translation>En attente de votre reconnexion</translation>
    </message>
    <message id="outboxReasonListGone">
        <source>The list no longer exists</source>
        <translation>La liste n’existe plus</translation>
    </message>
    <message id="outboxReasonRefused">
        <source>Refused by the server: %1</source>
        <extracomment>%1 is the server's own message, for example Forbidden.</extracomment>
        <translation>Refusée par le serveur : %1</translation>
    </message>
    <message id="boardReloadFailed">
        <source>Could not reload the board; showing what was loaded before</source>
        <translation>Impossible de recharger le tableau ; affichage de l’état précédent</translation>
    </message>
    <message id="errorCredentialsInAddress">
        <source>Remove the user name and password from the server address; sign in below instead</source>
        <translation>Retirez le nom d’utilisateur et le mot de passe de l’adresse du serveur ; connectez-vous plutôt ci-dessous</translation>
    </message>
    <message id="errorCertificate">
        <source>The server’s security certificate is not trusted, so the connection was refused</source>
        <translation>Le certificat de sécurité du serveur n’est pas approuvé : la connexion a été refusée</translation>
    </message>
    <message id="errorServerTooSlow">
        <source>The server is answering too slowly. Check your connection, then try again later.</source>
        <translation>Le serveur répond trop lentement. Vérifiez votre connexion, puis réessayez plus tard.</translation>
    </message>
    <message id="mainNoCardsInList">
        <source>No cards in this list</source>
        <translation>Aucune carte dans cette liste</translation>
    </message>
    <message id="commonRefresh">
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message id="signInNotRemembered">
        <source>Sign-in will not be remembered: no credential store is available</source>
        <translation>La connexion ne sera pas mémorisée : aucun trousseau d’identifiants n’est disponible</translation>
    </message>
    <message id="footerMadeWith">
        <source>Made with %1 by</source>
        <translation>Fait avec %1 par</translation>
    </message>
    <message id="footerMadeWithLove">
        <source>Made with love by</source>
        <translation>Fait avec amour par</translation>
    </message>
    <message id="commonClearSearch">
        <source>Clear search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message id="selectProjectList">
        <source>Projects</source>
        <translation>Projets</translation>
    </message>
    <message id="selectBoardList">
        <source>Boards</source>
        <translation>Tableaux</translation>
    </message>
    <message id="errorSignOutNotStored">
        <source>Signed out, but the settings could not be saved to %1</source>
        <translation>Déconnecté, mais les réglages n’ont pas pu être enregistrés dans %1</translation>
    </message>
    <message id="errorLoadFailed">
        <source>Your projects and boards could not be loaded.</source>
        <translation>Impossible de charger vos projets et tableaux.</translation>
    </message>
    <message id="errorNoListSelected">
        <source>Choose a list for the card first.</source>
        <translation>Choisissez d’abord une liste pour la carte.</translation>
    </message>
    <message id="errorServerStatus">
        <source>The server answered with error %1.</source>
        <translation>Le serveur a répondu par l’erreur %1.</translation>
    </message>
    <message id="errorUnreadableReply">
        <source>The server’s answer could not be read.</source>
        <translation>La réponse du serveur n’a pas pu être lue.</translation>
    </message>
    <message id="commonBack">
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message id="commonClose">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="footerAuthorTeam">
        <source>the KORVEL Notes team</source>
        <translation>l’équipe KORVEL Notes</translation>
    </message>
    <message id="signInNotRememberedSettings">
        <source>Sign-in will not be remembered: the settings could not be saved</source>
        <translation>La connexion ne sera pas mémorisée : les réglages n’ont pas pu être enregistrés</translation>
    </message>
    <message id="errorHostNotFound">
        <source>No server was found at this address. Check how it is spelled.</source>
        <translation>Aucun serveur n’a été trouvé à cette adresse. Vérifiez son orthographe.</translation>
    </message>
    <message id="errorConnectionRefused">
        <source>The computer at this address refused the connection. Check the port, and that the server is running.</source>
        <translation>L’ordinateur à cette adresse a refusé la connexion. Vérifiez le port et que le serveur est en marche.</translation>
    </message>
    <message id="errorSecureConnection">
        <source>No secure connection could be made. The server may not offer HTTPS at this address.</source>
        <translation>Aucune connexion sécurisée n’a pu être établie. Le serveur ne propose peut-être pas HTTPS à cette adresse.</translation>
    </message>
    <message id="errorNotKorvelServer">
        <source>Something answers at this address, but it is not a KORVEL server. Check the address.</source>
        <translation>Quelque chose répond à cette adresse, mais ce n’est pas un serveur KORVEL. Vérifiez l’adresse.</translation>
    </message>
    <message id="errorServerError">
        <source>The server reported an error. Try again later.</source>
        <translation>Le serveur a signalé une erreur. Réessayez plus tard.</translation>
    </message>
    <message id="loginTriedAddress">
        <source>Tried: %1</source>
        <translation>Adresse essayée : %1</translation>
    </message>
    <message id="loginTryPlainHttp">
        <source>Try %1 (unencrypted)</source>
        <translation>Essayer %1 (non chiffré)</translation>
    </message>
    <message id="trayShowWindow">
        <source>Show Window</source>
        <translation>Afficher la fenêtre</translation>
    </message>
    <message id="trayQuickAdd">
        <source>Quick Add</source>
        <translation>Ajout rapide</translation>
    </message>
    <message id="trayQuit">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="outboxSavedUntilSignIn">
        <source>Saved, will be sent after you sign in again</source>
        <translation>Enregistrée, sera envoyée après votre prochaine connexion</translation>
    </message>
    <message id="footerOwnershipNotice">
        <source>Independent app. KORVEL is a trademark of its owners.</source>
        <translation>Application indépendante. KORVEL est une marque de ses propriétaires.</translation>
    </message>
</context>
</TS>
