<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutDescription">
        <source>Quickly and easily add cards to your KORVEL boards.</source>
        <translation>Szybko i łatwo dodawaj karty do swoich tablic KORVEL.</translation>
    </message>
    <message id="aboutTitle">
        <source>About</source>
        <translation>O aplikacji</translation>
    </message>
    <message id="commonNoOptions">
        <source>No options available</source>
        <translation>Brak dostępnych opcji</translation>
    </message>
    <message id="commonNoResults">
        <source>No results</source>
        <translation>Brak wyników</translation>
    </message>
    <message id="commonSearch">
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message id="commonSave">
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message id="confirmDeleteCard">
        <source>Delete Card</source>
        <translation>Usuń kartę</translation>
    </message>
    <message id="confirmDeleteCardMessage">
        <source>Are you sure you want to delete this card? This action cannot be undone.</source>
        <translation>Czy na pewno chcesz usunąć tę kartę? Tej czynności nie można cofnąć.</translation>
    </message>
    <message id="errorCardCreateFailed">
        <source>Failed to create card</source>
        <translation>Nie udało się utworzyć karty</translation>
    </message>
    <message id="errorCardDeleteFailed">
        <source>Failed to delete card</source>
        <translation>Nie udało się usunąć karty</translation>
    </message>
    <message id="errorCardUpdateFailed">
        <source>Failed to update card</source>
        <translation>Nie udało się zaktualizować karty</translation>
    </message>
    <message id="errorConnectionFailed">
        <source>Connection to server failed</source>
        <translation>Połączenie z serwerem nie powiodło się</translation>
    </message>
    <message id="errorFillAllFields">
        <source>Please fill in all fields</source>
        <translation>Proszę wypełnić wszystkie pola</translation>
    </message>
    <message id="errorInvalidCredentials">
        <source>Invalid credentials</source>
        <translation>Nieprawidłowe dane logowania</translation>
    </message>
    <message id="errorInvalidServerUrl">
        <source>Invalid server URL</source>
        <translation>Nieprawidłowy URL serwera</translation>
    </message>
    <message id="listTypeActive">
        <source>Active</source>
        <translation>Aktywna</translation>
    </message>
    <message id="listTypeArchive">
        <source>Archive</source>
        <translation>Archiwum</translation>
    </message>
    <message id="listTypeClosed">
        <source>Closed</source>
        <translation>Zamknięta</translation>
    </message>
    <message id="listTypeInactive">
        <source>Inactive</source>
        <translation>Nieaktywna</translation>
    </message>
    <message id="listTypeLibrary">
        <source>Library</source>
        <translation>Biblioteka</translation>
    </message>
    <message id="listTypeRecurring">
        <source>Recurring</source>
        <translation>Cykliczna</translation>
    </message>
    <message id="listTypeTrash">
        <source>Trash</source>
        <translation>Kosz</translation>
    </message>
    <message id="listTypeWaiting">
        <source>Waiting</source>
        <translation>Oczekująca</translation>
    </message>
    <message id="loginContinue">
        <source>Continue</source>
        <translation>Dalej</translation>
    </message>
    <message id="loginEmail">
        <source>E-Mail / Username</source>
        <translation>E-Mail / Nazwa użytkownika</translation>
    </message>
    <message id="loginEmailPlaceholder">
        <source>you@example.com or username</source>
        <translation>you@example.com lub nazwa użytkownika</translation>
    </message>
    <message id="loginPassword">
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message id="loginPasswordPlaceholder">
        <source>Your password</source>
        <translation>Twoje hasło</translation>
    </message>
    <message id="loginServerUrl">
        <source>Server URL</source>
        <translation>URL serwera</translation>
    </message>
    <message id="loginServerUrlPlaceholder">
        <source>https://korvel.example.com</source>
        <extracomment>Example server address; the same in every language.</extracomment>
        <translation>https://korvel.example.com</translation>
    </message>
    <message id="loginSubmit">
        <source>Sign In</source>
        <translation>Zaloguj się</translation>
    </message>
    <message id="loginSubtitle">
        <source>Quickly add cards to your boards</source>
        <translation>Szybko dodawaj karty do swoich tablic</translation>
    </message>
    <message id="loginTitle">
        <source>KORVEL Notes</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="mainCancel">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="mainCardTitle">
        <source>Card Title</source>
        <translation>Tytuł karty</translation>
    </message>
    <message id="mainCardTitlePlaceholder">
        <source>What needs to be done?</source>
        <translation>Co trzeba zrobić?</translation>
    </message>
    <message id="mainCreateCard">
        <source>Create Card</source>
        <translation>Utwórz kartę</translation>
    </message>
    <message id="mainDelete">
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message id="mainDescription">
        <source>Description (optional)</source>
        <translation>Opis (opcjonalny)</translation>
    </message>
    <message id="mainDescriptionPlaceholder">
        <source>Additional details...</source>
        <translation>Dodatkowe szczegóły...</translation>
    </message>
    <message id="mainInbox">
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message id="mainLabels">
        <source>Labels</source>
        <translation>Etykiety</translation>
    </message>
    <message id="mainMembers">
        <source>Members</source>
        <translation>Członkowie</translation>
    </message>
    <message id="mainNoCards">
        <source>No cards in inbox</source>
        <translation>Brak kart w inbox</translation>
    </message>
    <message id="mainNoLabelsAvailable">
        <source>No labels available</source>
        <translation>Brak dostępnych etykiet</translation>
    </message>
    <message id="mainNoMembersAvailable">
        <source>No members available</source>
        <translation>Brak dostępnych członków</translation>
    </message>
    <message id="mainNoName">
        <source>(no name)</source>
        <translation>(bez nazwy)</translation>
    </message>
    <message id="mainOpenInKorvel">
        <source>Open in KORVEL</source>
        <translation>Otwórz w KORVEL</translation>
    </message>
    <message id="mainSave">
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message id="mainSelectList">
        <source>Select List</source>
        <translation>Wybierz listę</translation>
    </message>
    <message id="mainUpdateCard">
        <source>Update Card</source>
        <translation>Zmień kartę</translation>
    </message>
    <message id="mainUnsavedChanges">
        <source>Unsaved changes</source>
        <extracomment>Title of the question when an edited card is closed unsaved.</extracomment>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message id="mainUnsavedChangesMessage">
        <source>Save your changes to this card before closing?</source>
        <translation>Zapisać zmiany w tej karcie przed zamknięciem?</translation>
    </message>
    <message id="mainDiscardChanges">
        <source>Discard</source>
        <extracomment>Button: close the card without saving what was changed.</extracomment>
        <translation>Odrzuć</translation>
    </message>
    <message id="mainKeepEditing">
        <source>Keep editing</source>
        <extracomment>Button: go back to the card being edited.</extracomment>
        <translation>Edytuj dalej</translation>
    </message>
    <message id="mainTitleLength">
        <source>%1 / %2</source>
        <extracomment>Counter under a long card title: %1 characters used of at most %2.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message id="mainTitleLengthAccessible">
        <source>%1 of %2 characters</source>
        <extracomment>The title counter as a screen reader says it.</extracomment>
        <translation>%1 z %2 znaków</translation>
    </message>
    <message id="mainLinesMovedToDescription">
        <source>The title takes one line: the other lines went into the description</source>
        <extracomment>After pasting several lines into the one-line title field.</extracomment>
        <translation>Tytuł ma jeden wiersz: pozostałe wiersze trafiły do opisu</translation>
    </message>
    <message id="errorBrowserNotOpened">
        <source>Could not open the browser</source>
        <translation>Nie udało się otworzyć przeglądarki</translation>
    </message>
    <message id="errorBrowserNotOpenedMessage">
        <source>No browser opened this address. Copy it and open it in a browser yourself.</source>
        <translation>Żadna przeglądarka nie otworzyła tego adresu. Skopiuj go i otwórz samodzielnie w przeglądarce.</translation>
    </message>
    <message id="mainCopyAddress">
        <source>Copy address</source>
        <extracomment>Button: puts the card's web address on the clipboard.</extracomment>
        <translation>Kopiuj adres</translation>
    </message>
    <message id="successAddressCopied">
        <source>Address copied</source>
        <translation>Adres skopiowany</translation>
    </message>
    <message id="mainCardAddress">
        <source>Card address</source>
        <extracomment>Names the field that shows a card's web address.</extracomment>
        <translation>Adres karty</translation>
    </message>
    <message id="selectBoard">
        <source>Select Board</source>
        <translation>Wybierz tablicę</translation>
    </message>
    <message id="selectProject">
        <source>Select Project</source>
        <translation>Wybierz projekt</translation>
    </message>
    <message id="settingsAppearance">
        <source>Appearance</source>
        <translation>Wygląd</translation>
    </message>
    <message id="settingsAutoUpdate">
        <source>Automatic Updates</source>
        <translation>Automatyczne aktualizacje</translation>
    </message>
    <message id="settingsAutoUpdateDesc">
        <source>Check for updates automatically</source>
        <translation>Automatycznie sprawdzaj aktualizacje</translation>
    </message>
    <message id="settingsBehavior">
        <source>Behavior</source>
        <translation>Zachowanie</translation>
    </message>
    <message id="settingsCheckForUpdates">
        <source>Check for Updates</source>
        <translation>Sprawdź aktualizacje</translation>
    </message>
    <message id="settingsCheckingForUpdates">
        <source>Checking for updates...</source>
        <translation>Sprawdzanie aktualizacji...</translation>
    </message>
    <message id="settingsConnected">
        <source>Connected</source>
        <translation>Połączono</translation>
    </message>
    <message id="settingsConnection">
        <source>Connection</source>
        <translation>Połączenie</translation>
    </message>
    <message id="settingsDownload">
        <source>Download</source>
        <translation>Pobierz</translation>
    </message>
    <message id="settingsHotkey">
        <source>Global Hotkey</source>
        <translation>Globalny skrót</translation>
    </message>
    <message id="settingsHotkeyDesc">
        <source>Press a key combination to set a new hotkey</source>
        <translation>Naciśnij kombinację klawiszy, aby ustawić nowy skrót</translation>
    </message>
    <message id="settingsHotkeyHint">
        <source>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</source>
        <translation>Naciśnij klawisze modyfikujące (Ctrl, Shift, Alt) + literę lub cyfrę</translation>
    </message>
    <message id="settingsHotkeyListening">
        <source>Press keys...</source>
        <translation>Naciśnij klawisze...</translation>
    </message>
    <message id="settingsHotkeyNotActive">
        <source>This shortcut is not active. Another program may be using it.</source>
        <extracomment>Shown under the global hotkey when the system did not accept the combination.</extracomment>
        <translation>Ten skrót nie jest aktywny. Być może używa go inny program.</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message id="settingsLater">
        <source>Later</source>
        <translation>Później</translation>
    </message>
    <message id="settingsLogout">
        <source>Sign Out</source>
        <translation>Wyloguj</translation>
    </message>
    <message id="settingsMinimizeToTray">
        <source>Minimize to Tray</source>
        <translation>Minimalizuj do zasobnika</translation>
    </message>
    <message id="settingsMinimizeToTrayDesc">
        <source>Hide to system tray when closing the window</source>
        <translation>Ukryj w zasobniku systemowym przy zamykaniu</translation>
    </message>
    <message id="settingsNoUpdates">
        <source>You're up to date!</source>
        <translation>Masz najnowszą wersję!</translation>
    </message>
    <message id="settingsOpenAtLogin">
        <source>Open at Login</source>
        <translation>Otwórz przy logowaniu</translation>
    </message>
    <message id="settingsOpenAtLoginDesc">
        <source>Automatically start when you log into Windows</source>
        <translation>Automatycznie uruchom przy starcie Windows</translation>
    </message>
    <message id="settingsServer">
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message id="settingsStartMinimized">
        <source>Start Minimized</source>
        <translation>Uruchom zminimalizowane</translation>
    </message>
    <message id="settingsStartMinimizedDesc">
        <source>Start the app hidden in the system tray</source>
        <translation>Uruchom aplikację ukrytą w zasobniku systemowym</translation>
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
        <translation>Ustawienia</translation>
    </message>
    <message id="settingsTheme">
        <source>Theme</source>
        <translation>Motyw</translation>
    </message>
    <message id="settingsThemeAuto">
        <source>Automatic</source>
        <translation>Automatyczny</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dark</source>
        <translation>Ciemny</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Light</source>
        <translation>Jasny</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message id="settingsUpdateAvailable">
        <source>Update Available</source>
        <translation>Dostępna aktualizacja</translation>
    </message>
    <message id="settingsUpdateAvailableDesc">
        <source>Version %1 is available. Would you like to download it?</source>
        <extracomment>%1 is the version number of the new release, for example 1.6.0.</extracomment>
        <translation>Wersja %1 jest dostępna. Czy chcesz ją pobrać?</translation>
    </message>
    <message id="settingsUpdateError">
        <source>Failed to check for updates</source>
        <translation>Nie udało się sprawdzić aktualizacji</translation>
    </message>
    <message id="settingsUpdates">
        <source>Updates</source>
        <translation>Aktualizacje</translation>
    </message>
    <message id="settingsVersion">
        <source>Version</source>
        <translation>Wersja</translation>
    </message>
    <message id="successCardCreated">
        <source>Card created!</source>
        <translation>Karta utworzona!</translation>
    </message>
    <message id="successCardDeleted">
        <source>Card deleted!</source>
        <translation>Karta usunięta!</translation>
    </message>
    <message id="successCardUpdated">
        <source>Card updated!</source>
        <translation>Karta zaktualizowana!</translation>
    </message>
    <message id="settingsOpenAtLoginDescLinux">
        <source>Automatically start when you log in</source>
        <extracomment>Subtitle of Open at Login outside Windows.</extracomment>
        <translation>Uruchamiaj automatycznie po zalogowaniu</translation>
    </message>
    <message id="settingsHotkeyDesktopAssigned">
        <source>Assigned by your desktop</source>
        <extracomment>Under the global hotkey when the desktop chose the key shown.</extracomment>
        <translation>Przypisany przez pulpit</translation>
    </message>
    <message id="settingsHotkeyUnavailable">
        <source>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when no global hotkey can be had; the command follows.</extracomment>
        <translation>To środowisko pulpitu nie pozwala programowi ustawić globalnego skrótu. Aby otwierać szybkie dodawanie klawiszem, przypisz to polecenie do klawisza w ustawieniach klawiatury pulpitu:</translation>
    </message>
    <message id="mainSwitchBoard">
        <source>Switch board</source>
        <extracomment>Tooltip and accessible name of the top-bar button that goes back to choosing a board.</extracomment>
        <translation>Zmień tablicę</translation>
    </message>
    <message id="mainQuit">
        <source>Quit</source>
        <extracomment>Account menu entry that ends the program.</extracomment>
        <translation>Zakończ</translation>
    </message>
    <message id="mainHotkeyTaken">
        <source>%1 is used by another program, so it does not bring up this window.</source>
        <extracomment>On the quick-add screen while another program holds the global hotkey; %1 is the hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>%1 jest używany przez inny program, więc nie przywołuje tego okna.</translation>
    </message>
    <message id="mainHotkeyChoose">
        <source>Choose another</source>
        <extracomment>Button beside the taken-hotkey line; opens the settings to choose another hotkey.</extracomment>
        <translation>Wybierz inny</translation>
    </message>
    <message id="trayNotice">
        <source>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window, when no hotkey works.</extracomment>
        <translation>KORVEL Notes działa dalej w zasobniku systemowym. Kliknij jego ikonę, aby przywrócić okno.</translation>
    </message>
    <message id="trayNoticeWithHotkey">
        <source>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window; %1 is the global hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>KORVEL Notes działa dalej w zasobniku systemowym. Naciśnij %1 lub kliknij jego ikonę, aby przywrócić okno.</translation>
    </message>
    <message id="settingsHotkeyOrCommand">
        <source>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when the system refused it; the command follows.</extracomment>
        <translation>Wybierz inny skrót albo przypisz to polecenie do klawisza w ustawieniach klawiatury swojego pulpitu:</translation>
    </message>
    <message id="settingsHotkeyCopyCommand">
        <source>Copy</source>
        <extracomment>Button that copies the quick-add command.</extracomment>
        <translation>Kopiuj</translation>
    </message>
    <message id="settingsHotkeyCommandCopied">
        <source>Copied</source>
        <extracomment>The copy button for a moment after copying.</extracomment>
        <translation>Skopiowano</translation>
    </message>
    <message id="warningCardCreatedPartly">
        <source>Card created, but a label or member could not be added</source>
        <translation>Karta utworzona, ale nie udało się dodać etykiety lub członka</translation>
    </message>
    <message id="warningCardUpdatedPartly">
        <source>Card updated, but a label or member could not be changed</source>
        <translation>Karta zaktualizowana, ale nie udało się zmienić etykiety lub członka</translation>
    </message>
    <message id="outboxSaved">
        <source>Saved, will be sent when the server is back</source>
        <translation>Zapisano, zostanie wysłana, gdy serwer wróci</translation>
    </message>
    <message id="outboxRefused">
        <source>The server refused the card. It waits among the unsent cards.</source>
        <translation>Serwer odrzucił kartę. Czeka wśród niewysłanych kart.</translation>
    </message>
    <message id="storageNotSavedDiskFull">
        <source>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</source>
        <translation>Nie zapisano na dysku: dysk jest pełny. Niewysłane notatki zostaną zachowane tylko do zamknięcia programu.</translation>
    </message>
    <message id="storageNotSavedNoPermission">
        <source>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</source>
        <translation>Nie zapisano na dysku: brak uprawnień do zapisu %1. Niewysłane notatki zostaną zachowane tylko do zamknięcia programu.</translation>
    </message>
    <message id="storageNotSavedOther">
        <source>Not saved to disk (%1). Unsent captures are kept only until you quit.</source>
        <translation>Nie zapisano na dysku (%1). Niewysłane notatki zostaną zachowane tylko do zamknięcia programu.</translation>
    </message>
    <message id="storageCopyText">
        <source>Copy text</source>
        <translation>Kopiuj tekst</translation>
    </message>
    <message id="storageCopied">
        <source>Copied to the clipboard</source>
        <translation>Skopiowano do schowka</translation>
    </message>
    <message id="storageCaptureNotSaved">
        <source>Could not save the card to disk. It is kept until you quit; see above.</source>
        <translation>Nie udało się zapisać karty na dysku. Zostanie zachowana do zamknięcia programu; szczegóły powyżej.</translation>
    </message>
    <message id="outboxSetAside">
        <source>The unsent cards could not all be read. The file was kept as %1.</source>
        <translation>Nie udało się odczytać wszystkich niewysłanych kart. Plik zachowano jako %1.</translation>
    </message>
    <message id="settingsSetAside">
        <source>The settings could not be read. They were kept as %1.</source>
        <translation>Nie udało się odczytać ustawień. Zachowano je jako %1.</translation>
    </message>
    <message id="commonDismiss">
        <source>Dismiss</source>
        <translation>Zamknij</translation>
    </message>
    <message id="mainOffline">
        <source>Offline: the server cannot be reached. Cards are kept and sent when it is back.</source>
        <translation>Offline: serwer jest nieosiągalny. Karty są przechowywane i zostaną wysłane, gdy wróci.</translation>
    </message>
    <message id="outboxWaiting">
        <source>Cards waiting to be sent: %1</source>
        <extracomment>%1 is the number of cards not yet on the server.</extracomment>
        <translation>Karty czekające na wysłanie: %1</translation>
    </message>
    <message id="outboxOffline">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="outboxTitle">
        <source>Unsent Cards</source>
        <translation>Niewysłane karty</translation>
    </message>
    <message id="outboxEmpty">
        <source>Every card has been sent.</source>
        <translation>Wszystkie karty zostały wysłane.</translation>
    </message>
    <message id="outboxResend">
        <source>Send Again</source>
        <translation>Wyślij ponownie</translation>
    </message>
    <message id="outboxEdit">
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message id="outboxMoveHere">
        <source>Send to Current List</source>
        <translation>Wyślij do bieżącej listy</translation>
    </message>
    <message id="outboxDiscard">
        <source>Discard</source>
        <translation>Odrzuć</translation>
    </message>
    <message id="outboxDiscardConfirm">
        <source>Discard this card? What you typed will be lost.</source>
        <translation>Odrzucić tę kartę? Wpisany tekst zostanie utracony.</translation>
    </message>
    <message id="outboxReasonPending">
        <source>Waiting to be sent</source>
        <translation>Czeka na wysłanie</translation>
    </message>
    <message id="outboxReasonOffline">
        <source>The server cannot be reached</source>
        <translation>Nie można połączyć się z serwerem</translation>
    </message>
    <message id="outboxReasonServerError">
        <source>The server had a problem; trying again later</source>
        <translation>Serwer miał problem; ponowna próba później</translation>
    </message>
    <message id="outboxReasonSessionEnded">
        <source>Waiting for you to sign in again</source>
        <translation>Czeka na ponowne zalogowanie</translation>
    </message>
    <message id="outboxReasonListGone">
        <source>The list no longer exists</source>
        <translation>Lista już nie istnieje</translation>
    </message>
    <message id="outboxReasonRefused">
        <source>Refused by the server: %1</source>
        <extracomment>%1 is the server's own message, for example Forbidden.</extracomment>
        <translation>Odrzucona przez serwer: %1</translation>
    </message>
    <message id="boardReloadFailed">
        <source>Could not reload the board; showing what was loaded before</source>
        <translation>Nie udało się odświeżyć tablicy; pokazano wcześniej wczytane dane</translation>
    </message>
    <message id="errorCredentialsInAddress">
        <source>Remove the user name and password from the server address; sign in below instead</source>
        <translation>Usuń nazwę użytkownika i hasło z adresu serwera; zamiast tego zaloguj się poniżej</translation>
    </message>
    <message id="errorCertificate">
        <source>The server’s security certificate is not trusted, so the connection was refused</source>
        <translation>Certyfikat bezpieczeństwa serwera nie jest zaufany, więc połączenie zostało odrzucone</translation>
    </message>
    <message id="errorServerTooSlow">
        <source>The server is answering too slowly. Check your connection, then try again later.</source>
        <translation>Serwer odpowiada zbyt wolno. Sprawdź połączenie, a następnie spróbuj ponownie później.</translation>
    </message>
    <message id="mainNoCardsInList">
        <source>No cards in this list</source>
        <translation>Brak kart na tej liście</translation>
    </message>
    <message id="commonRefresh">
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message id="signInNotRemembered">
        <source>Sign-in will not be remembered: no credential store is available</source>
        <translation>Logowanie nie zostanie zapamiętane: brak dostępnego magazynu haseł</translation>
    </message>
    <message id="footerMadeWith">
        <source>Made with %1 by</source>
        <translation>Stworzone z %1 przez</translation>
    </message>
    <message id="footerMadeWithLove">
        <source>Made with love by</source>
        <translation>Stworzone z miłością przez</translation>
    </message>
    <message id="errorServerUnreachable">
        <source>The server cannot be reached or is not answering. Check the address and your connection, then try again.</source>
        <translation>Serwer jest nieosiągalny lub nie odpowiada. Sprawdź adres i połączenie, a następnie spróbuj ponownie.</translation>
    </message>
    <message id="errorSingleSignOnRequired">
        <source>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</source>
        <translation>Użyj logowania jednokrotnego: to konto loguje się przez logowanie jednokrotne serwera, którego ten program nie obsługuje.</translation>
    </message>
    <message id="errorAdminLoginRequired">
        <source>Admin login required to initialize instance: an administrator must sign in on the server first.</source>
        <translation>Do inicjalizacji instancji wymagane jest logowanie administratora: najpierw na serwerze musi zalogować się administrator.</translation>
    </message>
    <message id="errorSignInExpired">
        <source>The sign-in has expired. Please sign in again.</source>
        <translation>Logowanie wygasło. Zaloguj się ponownie.</translation>
    </message>
    <message id="errorSignInFailed">
        <source>The server could not sign you in. Please try again later.</source>
        <translation>Serwer nie mógł cię zalogować. Spróbuj ponownie później.</translation>
    </message>
    <message id="errorTermsDeclined">
        <source>You declined the terms of use. Signing in requires accepting them.</source>
        <translation>Odrzucono warunki korzystania. Zalogowanie wymaga ich zaakceptowania.</translation>
    </message>
    <message id="errorTermsUnavailable">
        <source>The server's terms of use could not be loaded. Please try again.</source>
        <translation>Nie udało się wczytać warunków korzystania z serwera. Spróbuj ponownie.</translation>
    </message>
    <message id="errorSessionEnded">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Twoja sesja wygasła. Zaloguj się ponownie.</translation>
    </message>
    <message id="loginTermsTitle">
        <source>Terms of use</source>
        <translation>Warunki korzystania</translation>
    </message>
    <message id="loginTermsIntro">
        <source>To sign in, please read and accept the terms of use of this server.</source>
        <translation>Aby się zalogować, przeczytaj i zaakceptuj warunki korzystania z tego serwera.</translation>
    </message>
    <message id="loginTermsAccept">
        <source>Accept</source>
        <translation>Akceptuję</translation>
    </message>
    <message id="loginTermsDecline">
        <source>Decline</source>
        <translation>Odrzuć</translation>
    </message>
    <message id="commonClearSearch">
        <source>Clear search</source>
        <translation>Wyczyść wyszukiwanie</translation>
    </message>
    <message id="selectProjectList">
        <source>Projects</source>
        <translation>Projekty</translation>
    </message>
    <message id="selectBoardList">
        <source>Boards</source>
        <translation>Tablice</translation>
    </message>
    <message id="errorSignOutNotStored">
        <source>Signed out, but the settings could not be saved to %1</source>
        <translation>Wylogowano, ale nie udało się zapisać ustawień w %1</translation>
    </message>
    <message id="errorLoadFailed">
        <source>Your projects and boards could not be loaded.</source>
        <translation>Nie udało się wczytać Twoich projektów i tablic.</translation>
    </message>
    <message id="errorNoListSelected">
        <source>Choose a list for the card first.</source>
        <translation>Najpierw wybierz listę dla karty.</translation>
    </message>
    <message id="errorServerStatus">
        <source>The server answered with error %1.</source>
        <translation>Serwer odpowiedział błędem %1.</translation>
    </message>
    <message id="errorUnreadableReply">
        <source>The server’s answer could not be read.</source>
        <translation>Nie udało się odczytać odpowiedzi serwera.</translation>
    </message>
    <message id="commonBack">
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message id="commonClose">
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message id="footerAuthorTeam">
        <source>the KORVEL Notes team</source>
        <translation>zespół KORVEL Notes</translation>
    </message>
    <message id="signInNotRememberedSettings">
        <source>Sign-in will not be remembered: the settings could not be saved</source>
        <translation>Logowanie nie zostanie zapamiętane: nie udało się zapisać ustawień</translation>
    </message>
    <message id="errorHostNotFound">
        <source>No server was found at this address. Check how it is spelled.</source>
        <translation>Pod tym adresem nie znaleziono serwera. Sprawdź pisownię.</translation>
    </message>
    <message id="errorConnectionRefused">
        <source>The computer at this address refused the connection. Check the port, and that the server is running.</source>
        <translation>Komputer pod tym adresem odrzucił połączenie. Sprawdź port i czy serwer działa.</translation>
    </message>
    <message id="errorSecureConnection">
        <source>No secure connection could be made. The server may not offer HTTPS at this address.</source>
        <translation>Nie udało się nawiązać bezpiecznego połączenia. Serwer może nie oferować HTTPS pod tym adresem.</translation>
    </message>
    <message id="errorNotKorvelServer">
        <source>Something answers at this address, but it is not a KORVEL server. Check the address.</source>
        <translation>Pod tym adresem coś odpowiada, ale nie jest to serwer KORVEL. Sprawdź adres.</translation>
    </message>
    <message id="errorServerError">
        <source>The server reported an error. Try again later.</source>
        <translation>Serwer zgłosił błąd. Spróbuj ponownie później.</translation>
    </message>
    <message id="loginTriedAddress">
        <source>Tried: %1</source>
        <translation>Wypróbowano: %1</translation>
    </message>
    <message id="loginTryPlainHttp">
        <source>Try %1 (unencrypted)</source>
        <translation>Spróbuj %1 (bez szyfrowania)</translation>
    </message>
    <message id="trayShowWindow">
        <source>Show Window</source>
        <translation>Pokaż okno</translation>
    </message>
    <message id="trayQuickAdd">
        <source>Quick Add</source>
        <translation>Szybkie dodawanie</translation>
    </message>
    <message id="trayQuit">
        <source>Quit</source>
        <translation>Zakończ</translation>
    </message>
    <message id="outboxSavedUntilSignIn">
        <source>Saved, will be sent after you sign in again</source>
        <translation>Zapisano, zostanie wysłana po ponownym zalogowaniu</translation>
    </message>
    <message id="footerOwnershipNotice">
        <source>Independent app. KORVEL is a trademark of its owners.</source>
        <translation>Niezależna aplikacja. KORVEL jest znakiem towarowym swoich właścicieli.</translation>
    </message>
</context>
</TS>
