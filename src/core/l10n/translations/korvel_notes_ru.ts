<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutDescription">
        <source>Quickly and easily add cards to your KORVEL boards.</source>
        <translation>Быстро и легко добавляйте карточки на ваши доски KORVEL.</translation>
    </message>
    <message id="aboutTitle">
        <source>About</source>
        <translation>О приложении</translation>
    </message>
    <message id="commonNoOptions">
        <source>No options available</source>
        <translation>Нет доступных опций</translation>
    </message>
    <message id="commonNoResults">
        <source>No results</source>
        <translation>Нет результатов</translation>
    </message>
    <message id="commonSearch">
        <source>Search...</source>
        <translation>Поиск...</translation>
    </message>
    <message id="commonSave">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="confirmDeleteCard">
        <source>Delete Card</source>
        <translation>Удалить карточку</translation>
    </message>
    <message id="confirmDeleteCardMessage">
        <source>Are you sure you want to delete this card? This action cannot be undone.</source>
        <translation>Вы уверены, что хотите удалить эту карточку? Это действие нельзя отменить.</translation>
    </message>
    <message id="errorCardCreateFailed">
        <source>Failed to create card</source>
        <translation>Не удалось создать карточку</translation>
    </message>
    <message id="errorCardDeleteFailed">
        <source>Failed to delete card</source>
        <translation>Не удалось удалить карточку</translation>
    </message>
    <message id="errorCardUpdateFailed">
        <source>Failed to update card</source>
        <translation>Не удалось обновить карточку</translation>
    </message>
    <message id="errorConnectionFailed">
        <source>Connection to server failed</source>
        <translation>Не удалось подключиться к серверу</translation>
    </message>
    <message id="errorFillAllFields">
        <source>Please fill in all fields</source>
        <translation>Пожалуйста, заполните все поля</translation>
    </message>
    <message id="errorInvalidCredentials">
        <source>Invalid credentials</source>
        <translation>Неверные учётные данные</translation>
    </message>
    <message id="errorInvalidServerUrl">
        <source>Invalid server URL</source>
        <translation>Неверный URL сервера</translation>
    </message>
    <message id="listTypeActive">
        <source>Active</source>
        <translation>Активный</translation>
    </message>
    <message id="listTypeArchive">
        <source>Archive</source>
        <translation>Архив</translation>
    </message>
    <message id="listTypeClosed">
        <source>Closed</source>
        <translation>Закрытый</translation>
    </message>
    <message id="listTypeInactive">
        <source>Inactive</source>
        <translation>Неактивный</translation>
    </message>
    <message id="listTypeLibrary">
        <source>Library</source>
        <translation>Библиотека</translation>
    </message>
    <message id="listTypeRecurring">
        <source>Recurring</source>
        <translation>Повторяющийся</translation>
    </message>
    <message id="listTypeTrash">
        <source>Trash</source>
        <translation>Корзина</translation>
    </message>
    <message id="listTypeWaiting">
        <source>Waiting</source>
        <translation>Ожидание</translation>
    </message>
    <message id="loginContinue">
        <source>Continue</source>
        <translation>Далее</translation>
    </message>
    <message id="loginEmail">
        <source>E-Mail / Username</source>
        <translation>E-Mail / Имя пользователя</translation>
    </message>
    <message id="loginEmailPlaceholder">
        <source>you@example.com or username</source>
        <translation>you@example.com или имя пользователя</translation>
    </message>
    <message id="loginPassword">
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message id="loginPasswordPlaceholder">
        <source>Your password</source>
        <translation>Ваш пароль</translation>
    </message>
    <message id="loginServerUrl">
        <source>Server URL</source>
        <translation>URL сервера</translation>
    </message>
    <message id="loginServerUrlPlaceholder">
        <source>https://korvel.example.com</source>
        <extracomment>Example server address; the same in every language.</extracomment>
        <translation>https://korvel.example.com</translation>
    </message>
    <message id="loginSubmit">
        <source>Sign In</source>
        <translation>Войти</translation>
    </message>
    <message id="loginSubtitle">
        <source>Quickly add cards to your boards</source>
        <translation>Быстро добавляйте карточки на ваши доски</translation>
    </message>
    <message id="loginTitle">
        <source>KORVEL Notes</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="mainCancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="mainCardTitle">
        <source>Card Title</source>
        <translation>Название карточки</translation>
    </message>
    <message id="mainCardTitlePlaceholder">
        <source>What needs to be done?</source>
        <translation>Что нужно сделать?</translation>
    </message>
    <message id="mainCreateCard">
        <source>Create Card</source>
        <translation>Создать карточку</translation>
    </message>
    <message id="mainDelete">
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message id="mainDescription">
        <source>Description (optional)</source>
        <translation>Описание (опционально)</translation>
    </message>
    <message id="mainDescriptionPlaceholder">
        <source>Additional details...</source>
        <translation>Дополнительные детали...</translation>
    </message>
    <message id="mainInbox">
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message id="mainLabels">
        <source>Labels</source>
        <translation>Метки</translation>
    </message>
    <message id="mainMembers">
        <source>Members</source>
        <translation>Участники</translation>
    </message>
    <message id="mainNoCards">
        <source>No cards in inbox</source>
        <translation>Нет карточек в inbox</translation>
    </message>
    <message id="mainNoLabelsAvailable">
        <source>No labels available</source>
        <translation>Нет доступных меток</translation>
    </message>
    <message id="mainNoMembersAvailable">
        <source>No members available</source>
        <translation>Нет доступных участников</translation>
    </message>
    <message id="mainNoName">
        <source>(no name)</source>
        <translation>(без названия)</translation>
    </message>
    <message id="mainOpenInKorvel">
        <source>Open in KORVEL</source>
        <translation>Открыть в KORVEL</translation>
    </message>
    <message id="mainSave">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="mainSelectList">
        <source>Select List</source>
        <translation>Выбрать список</translation>
    </message>
    <message id="mainUpdateCard">
        <source>Update Card</source>
        <translation>Изменить карточку</translation>
    </message>
    <message id="mainUnsavedChanges">
        <source>Unsaved changes</source>
        <extracomment>Title of the question when an edited card is closed unsaved.</extracomment>
        <translation>Несохранённые изменения</translation>
    </message>
    <message id="mainUnsavedChangesMessage">
        <source>Save your changes to this card before closing?</source>
        <translation>Сохранить изменения карточки перед закрытием?</translation>
    </message>
    <message id="mainDiscardChanges">
        <source>Discard</source>
        <extracomment>Button: close the card without saving what was changed.</extracomment>
        <translation>Не сохранять</translation>
    </message>
    <message id="mainKeepEditing">
        <source>Keep editing</source>
        <extracomment>Button: go back to the card being edited.</extracomment>
        <translation>Продолжить редактирование</translation>
    </message>
    <message id="mainTitleLength">
        <source>%1 / %2</source>
        <extracomment>Counter under a long card title: %1 characters used of at most %2.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message id="mainTitleLengthAccessible">
        <source>%1 of %2 characters</source>
        <extracomment>The title counter as a screen reader says it.</extracomment>
        <translation>%1 из %2 символов</translation>
    </message>
    <message id="mainLinesMovedToDescription">
        <source>The title takes one line: the other lines went into the description</source>
        <extracomment>After pasting several lines into the one-line title field.</extracomment>
        <translation>Название занимает одну строку: остальные строки перенесены в описание</translation>
    </message>
    <message id="errorBrowserNotOpened">
        <source>Could not open the browser</source>
        <translation>Не удалось открыть браузер</translation>
    </message>
    <message id="errorBrowserNotOpenedMessage">
        <source>No browser opened this address. Copy it and open it in a browser yourself.</source>
        <translation>Ни один браузер не открыл этот адрес. Скопируйте его и откройте в браузере сами.</translation>
    </message>
    <message id="mainCopyAddress">
        <source>Copy address</source>
        <extracomment>Button: puts the card's web address on the clipboard.</extracomment>
        <translation>Копировать адрес</translation>
    </message>
    <message id="successAddressCopied">
        <source>Address copied</source>
        <translation>Адрес скопирован</translation>
    </message>
    <message id="mainCardAddress">
        <source>Card address</source>
        <extracomment>Names the field that shows a card's web address.</extracomment>
        <translation>Адрес карточки</translation>
    </message>
    <message id="selectBoard">
        <source>Select Board</source>
        <translation>Выберите доску</translation>
    </message>
    <message id="selectProject">
        <source>Select Project</source>
        <translation>Выберите проект</translation>
    </message>
    <message id="settingsAppearance">
        <source>Appearance</source>
        <translation>Внешний вид</translation>
    </message>
    <message id="settingsAutoUpdate">
        <source>Automatic Updates</source>
        <translation>Автоматические обновления</translation>
    </message>
    <message id="settingsAutoUpdateDesc">
        <source>Check for updates automatically</source>
        <translation>Автоматически проверять обновления</translation>
    </message>
    <message id="settingsBehavior">
        <source>Behavior</source>
        <translation>Поведение</translation>
    </message>
    <message id="settingsCheckForUpdates">
        <source>Check for Updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message id="settingsCheckingForUpdates">
        <source>Checking for updates...</source>
        <translation>Проверка обновлений...</translation>
    </message>
    <message id="settingsConnected">
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message id="settingsConnection">
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message id="settingsDownload">
        <source>Download</source>
        <translation>Загрузить</translation>
    </message>
    <message id="settingsHotkey">
        <source>Global Hotkey</source>
        <translation>Глобальная горячая клавиша</translation>
    </message>
    <message id="settingsHotkeyDesc">
        <source>Press a key combination to set a new hotkey</source>
        <translation>Нажмите комбинацию клавиш для установки нового сочетания</translation>
    </message>
    <message id="settingsHotkeyHint">
        <source>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</source>
        <translation>Нажмите клавиши-модификаторы (Ctrl, Shift, Alt) + букву или цифру</translation>
    </message>
    <message id="settingsHotkeyListening">
        <source>Press keys...</source>
        <translation>Нажмите клавиши...</translation>
    </message>
    <message id="settingsHotkeyNotActive">
        <source>This shortcut is not active. Another program may be using it.</source>
        <extracomment>Shown under the global hotkey when the system did not accept the combination.</extracomment>
        <translation>Это сочетание клавиш неактивно. Возможно, его использует другая программа.</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message id="settingsLater">
        <source>Later</source>
        <translation>Позже</translation>
    </message>
    <message id="settingsLogout">
        <source>Sign Out</source>
        <translation>Выйти</translation>
    </message>
    <message id="settingsMinimizeToTray">
        <source>Minimize to Tray</source>
        <translation>Сворачивать в трей</translation>
    </message>
    <message id="settingsMinimizeToTrayDesc">
        <source>Hide to system tray when closing the window</source>
        <translation>Скрывать в системный трей при закрытии</translation>
    </message>
    <message id="settingsNoUpdates">
        <source>You're up to date!</source>
        <translation>У вас последняя версия!</translation>
    </message>
    <message id="settingsOpenAtLogin">
        <source>Open at Login</source>
        <translation>Открывать при входе</translation>
    </message>
    <message id="settingsOpenAtLoginDesc">
        <source>Automatically start when you log into Windows</source>
        <translation>Автоматически запускать при входе в Windows</translation>
    </message>
    <message id="settingsServer">
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message id="settingsStartMinimized">
        <source>Start Minimized</source>
        <translation>Запускать свёрнутым</translation>
    </message>
    <message id="settingsStartMinimizedDesc">
        <source>Start the app hidden in the system tray</source>
        <translation>Запускать приложение скрытым в системном трее</translation>
    </message>
    <message id="settingsStatus">
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message id="settingsTabAccount">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="settingsTabGeneral">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="settingsTheme">
        <source>Theme</source>
        <translation>Тема</translation>
    </message>
    <message id="settingsThemeAuto">
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dark</source>
        <translation>Тёмная</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Light</source>
        <translation>Светлая</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="settingsUpdateAvailable">
        <source>Update Available</source>
        <translation>Доступно обновление</translation>
    </message>
    <message id="settingsUpdateAvailableDesc">
        <source>Version %1 is available. Would you like to download it?</source>
        <extracomment>%1 is the version number of the new release, for example 1.6.0.</extracomment>
        <translation>Доступна версия %1. Хотите загрузить её?</translation>
    </message>
    <message id="settingsUpdateError">
        <source>Failed to check for updates</source>
        <translation>Не удалось проверить обновления</translation>
    </message>
    <message id="settingsUpdates">
        <source>Updates</source>
        <translation>Обновления</translation>
    </message>
    <message id="settingsVersion">
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message id="successCardCreated">
        <source>Card created!</source>
        <translation>Карточка создана!</translation>
    </message>
    <message id="successCardDeleted">
        <source>Card deleted!</source>
        <translation>Карточка удалена!</translation>
    </message>
    <message id="successCardUpdated">
        <source>Card updated!</source>
        <translation>Карточка обновлена!</translation>
    </message>
    <message id="errorServerUnreachable">
        <source>The server cannot be reached or is not answering. Check the address and your connection, then try again.</source>
        <translation>Сервер недоступен или не отвечает. Проверьте адрес и подключение и повторите попытку.</translation>
    </message>
    <message id="errorSingleSignOnRequired">
        <source>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</source>
        <translation>Используйте единый вход: эта учётная запись входит через единый вход (SSO) сервера, который эта программа не поддерживает.</translation>
    </message>
    <message id="errorAdminLoginRequired">
        <source>Admin login required to initialize instance: an administrator must sign in on the server first.</source>
        <translation>Для инициализации сервера нужен вход администратора: сначала на сервер должен войти администратор.</translation>
    </message>
    <message id="errorSignInExpired">
        <source>The sign-in has expired. Please sign in again.</source>
        <translation>Время входа истекло. Войдите снова.</translation>
    </message>
    <message id="errorSignInFailed">
        <source>The server could not sign you in. Please try again later.</source>
        <translation>Серверу не удалось выполнить вход. Повторите попытку позже.</translation>
    </message>
    <message id="errorTermsDeclined">
        <source>You declined the terms of use. Signing in requires accepting them.</source>
        <translation>Вы отклонили условия использования. Для входа их необходимо принять.</translation>
    </message>
    <message id="errorTermsUnavailable">
        <source>The server's terms of use could not be loaded. Please try again.</source>
        <translation>Не удалось загрузить условия использования сервера. Повторите попытку.</translation>
    </message>
    <message id="errorSessionEnded">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Ваш сеанс завершён. Войдите снова.</translation>
    </message>
    <message id="loginTermsTitle">
        <source>Terms of use</source>
        <translation>Условия использования</translation>
    </message>
    <message id="loginTermsIntro">
        <source>To sign in, please read and accept the terms of use of this server.</source>
        <translation>Чтобы войти, прочитайте и примите условия использования этого сервера.</translation>
    </message>
    <message id="loginTermsAccept">
        <source>Accept</source>
        <translation>Принять</translation>
    </message>
    <message id="loginTermsDecline">
        <source>Decline</source>
        <translation>Отклонить</translation>
    </message>
    <message id="settingsOpenAtLoginDescLinux">
        <source>Automatically start when you log in</source>
        <extracomment>Subtitle of Open at Login outside Windows.</extracomment>
        <translation>Автоматически запускать при входе в систему</translation>
    </message>
    <message id="settingsHotkeyDesktopAssigned">
        <source>Assigned by your desktop</source>
        <extracomment>Under the global hotkey when the desktop chose the key shown.</extracomment>
        <translation>Назначено рабочим окружением</translation>
    </message>
    <message id="settingsHotkeyUnavailable">
        <source>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when no global hotkey can be had; the command follows.</extracomment>
        <translation>Это рабочее окружение не позволяет программе задать глобальное сочетание клавиш. Чтобы открывать быстрое добавление клавишей, назначьте эту команду клавише в настройках клавиатуры вашего окружения:</translation>
    </message>
    <message id="mainSwitchBoard">
        <source>Switch board</source>
        <extracomment>Tooltip and accessible name of the top-bar button that goes back to choosing a board.</extracomment>
        <translation>Сменить доску</translation>
    </message>
    <message id="mainQuit">
        <source>Quit</source>
        <extracomment>Account menu entry that ends the program.</extracomment>
        <translation>Выйти</translation>
    </message>
    <message id="mainHotkeyTaken">
        <source>%1 is used by another program, so it does not bring up this window.</source>
        <extracomment>On the quick-add screen while another program holds the global hotkey; %1 is the hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>Сочетание %1 занято другой программой, поэтому оно не открывает это окно.</translation>
    </message>
    <message id="mainHotkeyChoose">
        <source>Choose another</source>
        <extracomment>Button beside the taken-hotkey line; opens the settings to choose another hotkey.</extracomment>
        <translation>Выбрать другое</translation>
    </message>
    <message id="trayNotice">
        <source>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window, when no hotkey works.</extracomment>
        <translation>KORVEL Notes продолжает работать в системном трее. Щёлкните по его значку, чтобы вернуть окно.</translation>
    </message>
    <message id="trayNoticeWithHotkey">
        <source>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window; %1 is the global hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>KORVEL Notes продолжает работать в системном трее. Нажмите %1 или щёлкните по его значку, чтобы вернуть окно.</translation>
    </message>
    <message id="settingsHotkeyOrCommand">
        <source>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when the system refused it; the command follows.</extracomment>
        <translation>Выберите другое сочетание или назначьте эту команду клавише в настройках клавиатуры вашей среды рабочего стола:</translation>
    </message>
    <message id="settingsHotkeyCopyCommand">
        <source>Copy</source>
        <extracomment>Button that copies the quick-add command.</extracomment>
        <translation>Копировать</translation>
    </message>
    <message id="settingsHotkeyCommandCopied">
        <source>Copied</source>
        <extracomment>The copy button for a moment after copying.</extracomment>
        <translation>Скопировано</translation>
    </message>
    <message id="warningCardCreatedPartly">
        <source>Card created, but a label or member could not be added</source>
        <translation>Карточка создана, но не удалось добавить метку или участника</translation>
    </message>
    <message id="warningCardUpdatedPartly">
        <source>Card updated, but a label or member could not be changed</source>
        <translation>Карточка обновлена, но не удалось изменить метку или участника</translation>
    </message>
    <message id="outboxSaved">
        <source>Saved, will be sent when the server is back</source>
        <translation>Сохранено, будет отправлено, когда сервер снова станет доступен</translation>
    </message>
    <message id="outboxRefused">
        <source>The server refused the card. It waits among the unsent cards.</source>
        <translation>Сервер отклонил карточку. Она ждёт среди неотправленных карточек.</translation>
    </message>
    <message id="storageNotSavedDiskFull">
        <source>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</source>
        <translation>Не сохранено на диск: диск заполнен. Неотправленные заметки хранятся только до выхода из программы.</translation>
    </message>
    <message id="storageNotSavedNoPermission">
        <source>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</source>
        <translation>Не сохранено на диск: нет прав на запись %1. Неотправленные заметки хранятся только до выхода из программы.</translation>
    </message>
    <message id="storageNotSavedOther">
        <source>Not saved to disk (%1). Unsent captures are kept only until you quit.</source>
        <translation>Не сохранено на диск (%1). Неотправленные заметки хранятся только до выхода из программы.</translation>
    </message>
    <message id="storageCopyText">
        <source>Copy text</source>
        <translation>Копировать текст</translation>
    </message>
    <message id="storageCopied">
        <source>Copied to the clipboard</source>
        <translation>Скопировано в буфер обмена</translation>
    </message>
    <message id="storageCaptureNotSaved">
        <source>Could not save the card to disk. It is kept until you quit; see above.</source>
        <translation>Не удалось сохранить карточку на диск. Она хранится до выхода из программы; подробности выше.</translation>
    </message>
    <message id="outboxSetAside">
        <source>The unsent cards could not all be read. The file was kept as %1.</source>
        <translation>Не все неотправленные карточки удалось прочитать. Файл сохранён как %1.</translation>
    </message>
    <message id="settingsSetAside">
        <source>The settings could not be read. They were kept as %1.</source>
        <translation>Не удалось прочитать настройки. Они сохранены как %1.</translation>
    </message>
    <message id="commonDismiss">
        <source>Dismiss</source>
        <translation>Закрыть</translation>
    </message>
    <message id="mainOffline">
        <source>Offline: the server cannot be reached. Cards are kept and sent when it is back.</source>
        <translation>Нет связи: сервер недоступен. Карточки сохранены и будут отправлены, когда он снова станет доступен.</translation>
    </message>
    <message id="outboxWaiting">
        <source>Cards waiting to be sent: %1</source>
        <extracomment>%1 is the number of cards not yet on the server.</extracomment>
        <translation>Карточек ждут отправки: %1</translation>
    </message>
    <message id="outboxOffline">
        <source>Offline</source>
        <translation>Нет связи</translation>
    </message>
    <message id="outboxTitle">
        <source>Unsent Cards</source>
        <translation>Неотправленные карточки</translation>
    </message>
    <message id="outboxEmpty">
        <source>Every card has been sent.</source>
        <translation>Все карточки отправлены.</translation>
    </message>
    <message id="outboxResend">
        <source>Send Again</source>
        <translation>Отправить снова</translation>
    </message>
    <message id="outboxEdit">
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message id="outboxMoveHere">
        <source>Send to Current List</source>
        <translation>Отправить в текущий список</translation>
    </message>
    <message id="outboxDiscard">
        <source>Discard</source>
        <translation>Удалить</translation>
    </message>
    <message id="outboxDiscardConfirm">
        <source>Discard this card? What you typed will be lost.</source>
        <translation>Удалить эту карточку? Введённый текст будет потерян.</translation>
    </message>
    <message id="outboxReasonPending">
        <source>Waiting to be sent</source>
        <translation>Ожидает отправки</translation>
    </message>
    <message id="outboxReasonOffline">
        <source>The server cannot be reached</source>
        <translation>Сервер недоступен</translation>
    </message>
    <message id="outboxReasonServerError">
        <source>The server had a problem; trying again later</source>
        <translation>У сервера возникла проблема; повторная попытка позже</translation>
    </message>
    <message id="outboxReasonSessionEnded">
        <source>Waiting for you to sign in again</source>
        <translation>Ожидает повторного входа</translation>
    </message>
    <message id="outboxReasonListGone">
        <source>The list no longer exists</source>
        <translation>Список больше не существует</translation>
    </message>
    <message id="outboxReasonRefused">
        <source>Refused by the server: %1</source>
        <extracomment>%1 is the server's own message, for example Forbidden.</extracomment>
        <translation>Отклонено сервером: %1</translation>
    </message>
    <message id="boardReloadFailed">
        <source>Could not reload the board; showing what was loaded before</source>
        <translation>Не удалось обновить доску; показаны ранее загруженные данные</translation>
    </message>
    <message id="errorCredentialsInAddress">
        <source>Remove the user name and password from the server address; sign in below instead</source>
        <translation>Уберите имя пользователя и пароль из адреса сервера; войдите ниже</translation>
    </message>
    <message id="errorCertificate">
        <source>The server’s security certificate is not trusted, so the connection was refused</source>
        <translation>Сертификат безопасности сервера не является доверенным, поэтому соединение отклонено</translation>
    </message>
    <message id="errorServerTooSlow">
        <source>The server is answering too slowly. Check your connection, then try again later.</source>
        <translation>Сервер отвечает слишком медленно. Проверьте подключение и повторите попытку позже.</translation>
    </message>
    <message id="mainNoCardsInList">
        <source>No cards in this list</source>
        <translation>В этом списке нет карточек</translation>
    </message>
    <message id="commonRefresh">
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message id="signInNotRemembered">
        <source>Sign-in will not be remembered: no credential store is available</source>
        <translation>Вход не будет запомнен: хранилище паролей недоступно</translation>
    </message>
    <message id="footerMadeWith">
        <source>Made with %1 by</source>
        <translation>Создано с %1:</translation>
    </message>
    <message id="footerMadeWithLove">
        <source>Made with love by</source>
        <translation>Создано с любовью:</translation>
    </message>
    <message id="commonClearSearch">
        <source>Clear search</source>
        <translation>Очистить поиск</translation>
    </message>
    <message id="selectProjectList">
        <source>Projects</source>
        <translation>Проекты</translation>
    </message>
    <message id="selectBoardList">
        <source>Boards</source>
        <translation>Доски</translation>
    </message>
    <message id="errorSignOutNotStored">
        <source>Signed out, but the settings could not be saved to %1</source>
        <translation>Выход выполнен, но не удалось сохранить настройки в %1</translation>
    </message>
    <message id="errorLoadFailed">
        <source>Your projects and boards could not be loaded.</source>
        <translation>Не удалось загрузить ваши проекты и доски.</translation>
    </message>
    <message id="errorNoListSelected">
        <source>Choose a list for the card first.</source>
        <translation>Сначала выберите список для карточки.</translation>
    </message>
    <message id="errorServerStatus">
        <source>The server answered with error %1.</source>
        <translation>Сервер ответил ошибкой %1.</translation>
    </message>
    <message id="errorUnreadableReply">
        <source>The server’s answer could not be read.</source>
        <translation>Не удалось прочитать ответ сервера.</translation>
    </message>
    <message id="commonBack">
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message id="commonClose">
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message id="footerAuthorTeam">
        <source>the KORVEL Notes team</source>
        <translation>команда KORVEL Notes</translation>
    </message>
    <message id="signInNotRememberedSettings">
        <source>Sign-in will not be remembered: the settings could not be saved</source>
        <translation>Вход не будет запомнен: не удалось сохранить настройки</translation>
    </message>
    <message id="errorHostNotFound">
        <source>No server was found at this address. Check how it is spelled.</source>
        <translation>По этому адресу сервер не найден. Проверьте написание.</translation>
    </message>
    <message id="errorConnectionRefused">
        <source>The computer at this address refused the connection. Check the port, and that the server is running.</source>
        <translation>Компьютер по этому адресу отклонил подключение. Проверьте порт и запущен ли сервер.</translation>
    </message>
    <message id="errorSecureConnection">
        <source>No secure connection could be made. The server may not offer HTTPS at this address.</source>
        <translation>Не удалось установить защищённое соединение. Возможно, сервер не поддерживает HTTPS по этому адресу.</translation>
    </message>
    <message id="errorNotKorvelServer">
        <source>Something answers at this address, but it is not a KORVEL server. Check the address.</source>
        <translation>По этому адресу что-то отвечает, но это не сервер KORVEL. Проверьте адрес.</translation>
    </message>
    <message id="errorServerError">
        <source>The server reported an error. Try again later.</source>
        <translation>Сервер сообщил об ошибке. Повторите попытку позже.</translation>
    </message>
    <message id="loginTriedAddress">
        <source>Tried: %1</source>
        <translation>Проверенный адрес: %1</translation>
    </message>
    <message id="loginTryPlainHttp">
        <source>Try %1 (unencrypted)</source>
        <translation>Попробовать %1 (без шифрования)</translation>
    </message>
    <message id="trayShowWindow">
        <source>Show Window</source>
        <translation>Показать окно</translation>
    </message>
    <message id="trayQuickAdd">
        <source>Quick Add</source>
        <translation>Быстрое добавление</translation>
    </message>
    <message id="trayQuit">
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message id="outboxSavedUntilSignIn">
        <source>Saved, will be sent after you sign in again</source>
        <translation>Сохранено, будет отправлено после повторного входа</translation>
    </message>
    <message id="footerOwnershipNotice">
        <source>Independent app. KORVEL is a trademark of its owners.</source>
        <translation>Независимое приложение. KORVEL — товарный знак своих владельцев.</translation>
    </message>
</context>
</TS>
