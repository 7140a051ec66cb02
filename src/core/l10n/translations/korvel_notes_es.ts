<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutDescription">
        <source>Quickly and easily add cards to your KORVEL boards.</source>
        <translation>Añade tarjetas rápida y fácilmente a tus tableros KORVEL.</translation>
    </message>
    <message id="aboutTitle">
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message id="commonNoOptions">
        <source>No options available</source>
        <translation>Sin opciones disponibles</translation>
    </message>
    <message id="commonNoResults">
        <source>No results</source>
        <translation>Sin resultados</translation>
    </message>
    <message id="commonSearch">
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
    <message id="commonSave">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="confirmDeleteCard">
        <source>Delete Card</source>
        <translation>Eliminar tarjeta</translation>
    </message>
    <message id="confirmDeleteCardMessage">
        <source>Are you sure you want to delete this card? This action cannot be undone.</source>
        <translation>¿Estás seguro de que quieres eliminar esta tarjeta? Esta acción no se puede deshacer.</translation>
    </message>
    <message id="errorCardCreateFailed">
        <source>Failed to create card</source>
        <translation>No se pudo crear la tarjeta</translation>
    </message>
    <message id="errorCardDeleteFailed">
        <source>Failed to delete card</source>
        <translation>No se pudo eliminar la tarjeta</translation>
    </message>
    <message id="errorCardUpdateFailed">
        <source>Failed to update card</source>
        <translation>No se pudo actualizar la tarjeta</translation>
    </message>
    <message id="errorConnectionFailed">
        <source>Connection to server failed</source>
        <translation>Error de conexión al servidor</translation>
    </message>
    <message id="errorFillAllFields">
        <source>Please fill in all fields</source>
        <translation>Por favor, rellena todos los campos</translation>
    </message>
    <message id="errorInvalidCredentials">
        <source>Invalid credentials</source>
        <translation>Credenciales inválidas</translation>
    </message>
    <message id="errorInvalidServerUrl">
        <source>Invalid server URL</source>
        <translation>URL del servidor inválida</translation>
    </message>
    <message id="listTypeActive">
        <source>Active</source>
        <translation>Activa</translation>
    </message>
    <message id="listTypeArchive">
        <source>Archive</source>
        <translation>Archivo</translation>
    </message>
    <message id="listTypeClosed">
        <source>Closed</source>
        <translation>Cerrada</translation>
    </message>
    <message id="listTypeInactive">
        <source>Inactive</source>
        <translation>Inactiva</translation>
    </message>
    <message id="listTypeLibrary">
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message id="listTypeRecurring">
        <source>Recurring</source>
        <translation>Recurrente</translation>
    </message>
    <message id="listTypeTrash">
        <source>Trash</source>
        <translation>Papelera</translation>
    </message>
    <message id="listTypeWaiting">
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message id="loginContinue">
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message id="loginEmail">
        <source>E-Mail / Username</source>
        <translation>E-Mail / Usuario</translation>
    </message>
    <message id="loginEmailPlaceholder">
        <source>you@example.com or username</source>
        <translation>you@example.com o usuario</translation>
    </message>
    <message id="loginPassword">
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message id="loginPasswordPlaceholder">
        <source>Your password</source>
        <translation>Tu contraseña</translation>
    </message>
    <message id="loginServerUrl">
        <source>Server URL</source>
        <translation>URL del servidor</translation>
    </message>
    <message id="loginServerUrlPlaceholder">
        <source>https://korvel.example.com</source>
        <extracomment>Example server address; the same in every language.</extracomment>
        <translation>https://korvel.example.com</translation>
    </message>
    <message id="loginSubmit">
        <source>Sign In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message id="loginSubtitle">
        <source>Quickly add cards to your boards</source>
        <translation>Añade tarjetas rápidamente a tus tableros</translation>
    </message>
    <message id="loginTitle">
        <source>KORVEL Notes</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="mainCancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="mainCardTitle">
        <source>Card Title</source>
        <translation>Título de la tarjeta</translation>
    </message>
    <message id="mainCardTitlePlaceholder">
        <source>What needs to be done?</source>
        <translation>¿Qué hay que hacer?</translation>
    </message>
    <message id="mainCreateCard">
        <source>Create Card</source>
        <translation>Crear tarjeta</translation>
    </message>
    <message id="mainDelete">
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message id="mainDescription">
        <source>Description (optional)</source>
        <translation>Descripción (opcional)</translation>
    </message>
    <message id="mainDescriptionPlaceholder">
        <source>Additional details...</source>
        <translation>Detalles adicionales...</translation>
    </message>
    <message id="mainInbox">
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message id="mainLabels">
        <source>Labels</source>
        <translation>Etiquetas</translation>
    </message>
    <message id="mainMembers">
        <source>Members</source>
        <translation>Miembros</translation>
    </message>
    <message id="mainNoCards">
        <source>No cards in inbox</source>
        <translation>No hay tarjetas en la inbox</translation>
    </message>
    <message id="mainNoLabelsAvailable">
        <source>No labels available</source>
        <translation>No hay etiquetas disponibles</translation>
    </message>
    <message id="mainNoMembersAvailable">
        <source>No members available</source>
        <translation>No hay miembros disponibles</translation>
    </message>
    <message id="mainNoName">
        <source>(no name)</source>
        <translation>(sin nombre)</translation>
    </message>
    <message id="mainOpenInKorvel">
        <source>Open in KORVEL</source>
        <translation>Abrir en KORVEL</translation>
    </message>
    <message id="mainSave">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="mainSelectList">
        <source>Select List</source>
        <translation>Seleccionar lista</translation>
    </message>
    <message id="mainUpdateCard">
        <source>Update Card</source>
        <translation>Actualizar tarjeta</translation>
    </message>
    <message id="mainUnsavedChanges">
        <source>Unsaved changes</source>
        <extracomment>Title of the question when an edited card is closed unsaved.</extracomment>
        <translation>Cambios sin guardar</translation>
    </message>
    <message id="mainUnsavedChangesMessage">
        <source>Save your changes to this card before closing?</source>
        <translation>¿Guardar los cambios de esta tarjeta antes de cerrar?</translation>
    </message>
    <message id="mainDiscardChanges">
        <source>Discard</source>
        <extracomment>Button: close the card without saving what was changed.</extracomment>
        <translation>Descartar</translation>
    </message>
    <message id="mainKeepEditing">
        <source>Keep editing</source>
        <extracomment>Button: go back to the card being edited.</extracomment>
        <translation>Seguir editando</translation>
    </message>
    <message id="mainTitleLength">
        <source>%1 / %2</source>
        <extracomment>Counter under a long card title: %1 characters used of at most %2.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message id="mainTitleLengthAccessible">
        <source>%1 of %2 characters</source>
        <extracomment>The title counter as a screen reader says it.</extracomment>
        <translation>%1 de %2 caracteres</translation>
    </message>
    <message id="mainLinesMovedToDescription">
        <source>The title takes one line: the other lines went into the description</source>
        <extracomment>After pasting several lines into the one-line title field.</extracomment>
        <translation>El título ocupa una sola línea: las demás líneas pasaron a la descripción</translation>
    </message>
    <message id="errorBrowserNotOpened">
        <source>Could not open the browser</source>
        <translation>No se pudo abrir el navegador</translation>
    </message>
    <message id="errorBrowserNotOpenedMessage">
        <source>No browser opened this address. Copy it and open it in a browser yourself.</source>
        <translation>Ningún navegador abrió esta dirección. Cópiala y ábrela tú mismo en un navegador.</translation>
    </message>
    <message id="mainCopyAddress">
        <source>Copy address</source>
        <extracomment>Button: puts the card's web address on the clipboard.</extracomment>
        <translation>Copiar dirección</translation>
    </message>
    <message id="successAddressCopied">
        <source>Address copied</source>
        <translation>Dirección copiada</translation>
    </message>
    <message id="mainCardAddress">
        <source>Card address</source>
        <extracomment>Names the field that shows a card's web address.</extracomment>
        <translation>Dirección de la tarjeta</translation>
    </message>
    <message id="selectBoard">
        <source>Select Board</source>
        <translation>Seleccionar tablero</translation>
    </message>
    <message id="selectProject">
        <source>Select Project</source>
        <translation>Seleccionar proyecto</translation>
    </message>
    <message id="settingsAppearance">
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message id="settingsAutoUpdate">
        <source>Automatic Updates</source>
        <translation>Actualizaciones automáticas</translation>
    </message>
    <message id="settingsAutoUpdateDesc">
        <source>Check for updates automatically</source>
        <translation>Buscar actualizaciones automáticamente</translation>
    </message>
    <message id="settingsBehavior">
        <source>Behavior</source>
        <translation>Comportamiento</translation>
    </message>
    <message id="settingsCheckForUpdates">
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message id="settingsCheckingForUpdates">
        <source>Checking for updates...</source>
        <translation>Buscando actualizaciones...</translation>
    </message>
    <message id="settingsConnected">
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message id="settingsConnection">
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message id="settingsDownload">
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message id="settingsHotkey">
        <source>Global Hotkey</source>
        <translation>Atajo global</translation>
    </message>
    <message id="settingsHotkeyDesc">
        <source>Press a key combination to set a new hotkey</source>
        <translation>Presiona una combinación de teclas para establecer un nuevo atajo</translation>
    </message>
    <message id="settingsHotkeyHint">
        <source>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</source>
        <translation>Presiona teclas modificadoras (Ctrl, Shift, Alt) + una letra o número</translation>
    </message>
    <message id="settingsHotkeyListening">
        <source>Press keys...</source>
        <translation>Presiona teclas...</translation>
    </message>
    <message id="settingsHotkeyNotActive">
        <source>This shortcut is not active. Another program may be using it.</source>
        <extracomment>Shown under the global hotkey when the system did not accept the combination.</extracomment>
        <translation>Este atajo no está activo. Puede que otro programa lo esté usando.</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="settingsLater">
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message id="settingsLogout">
        <source>Sign Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message id="settingsMinimizeToTray">
        <source>Minimize to Tray</source>
        <translation>Minimizar a bandeja</translation>
    </message>
    <message id="settingsMinimizeToTrayDesc">
        <source>Hide to system tray when closing the window</source>
        <translation>Ocultar en la bandeja del sistema al cerrar</translation>
    </message>
    <message id="settingsNoUpdates">
        <source>You're up to date!</source>
        <translation>¡Estás actualizado!</translation>
    </message>
    <message id="settingsOpenAtLogin">
        <source>Open at Login</source>
        <translation>Abrir al iniciar</translation>
    </message>
    <message id="settingsOpenAtLoginDesc">
        <source>Automatically start when you log into Windows</source>
        <translation>Iniciar automáticamente al entrar en Windows</translation>
    </message>
    <message id="settingsServer">
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message id="settingsStartMinimized">
        <source>Start Minimized</source>
        <translation>Iniciar minimizado</translation>
    </message>
    <message id="settingsStartMinimizedDesc">
        <source>Start the app hidden in the system tray</source>
        <translation>Iniciar la app oculta en la bandeja del sistema</translation>
    </message>
    <message id="settingsStatus">
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message id="settingsTabAccount">
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message id="settingsTabGeneral">
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message id="settingsTheme">
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message id="settingsThemeAuto">
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message id="settingsUpdateAvailable">
        <source>Update Available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message id="settingsUpdateAvailableDesc">
        <source>Version %1 is available. Would you like to download it?</source>
        <extracomment>%1 is the version number of the new release, for example 1.6.0.</extracomment>
        <translation>La versión %1 está disponible. ¿Deseas descargarla?</translation>
    </message>
    <message id="settingsUpdateError">
        <source>Failed to check for updates</source>
        <translation>Error al buscar actualizaciones</translation>
    </message>
    <message id="settingsUpdates">
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message id="settingsVersion">
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message id="successCardCreated">
        <source>Card created!</source>
        <translation>¡Tarjeta creada!</translation>
    </message>
    <message id="successCardDeleted">
        <source>Card deleted!</source>
        <translation>¡Tarjeta eliminada!</translation>
    </message>
    <message id="successCardUpdated">
        <source>Card updated!</source>
        <translation>¡Tarjeta actualizada!</translation>
    </message>
    <message id="errorServerUnreachable">
        <source>The server cannot be reached or is not answering. Check the address and your connection, then try again.</source>
        <translation>No se puede acceder al servidor o no responde. Comprueba la dirección y tu conexión e inténtalo de nuevo.</translation>
    </message>
    <message id="errorSingleSignOnRequired">
        <source>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</source>
        <translation>Usa el inicio de sesión único: esta cuenta inicia sesión mediante el inicio de sesión único del servidor, que este programa no ofrece.</translation>
    </message>
    <message id="errorAdminLoginRequired">
        <source>Admin login required to initialize instance: an administrator must sign in on the server first.</source>
        <translation>Se requiere el inicio de sesión de un administrador para inicializar la instancia: primero debe iniciar sesión un administrador en el servidor.</translation>
    </message>
    <message id="errorSignInExpired">
        <source>The sign-in has expired. Please sign in again.</source>
        <translation>El inicio de sesión ha caducado. Vuelve a iniciar sesión.</translation>
    </message>
    <message id="errorSignInFailed">
        <source>The server could not sign you in. Please try again later.</source>
        <translation>El servidor no ha podido iniciar tu sesión. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message id="errorTermsDeclined">
        <source>You declined the terms of use. Signing in requires accepting them.</source>
        <translation>Has rechazado las condiciones de uso. Para iniciar sesión es necesario aceptarlas.</translation>
    </message>
    <message id="errorTermsUnavailable">
        <source>The server's terms of use could not be loaded. Please try again.</source>
        <translation>No se han podido cargar las condiciones de uso del servidor. Inténtalo de nuevo.</translation>
    </message>
    <message id="errorSessionEnded">
        <source>Your session has ended. Please sign in again.</source>
        <translation>Tu sesión ha finalizado. Vuelve a iniciar sesión.</translation>
    </message>
    <message id="loginTermsTitle">
        <source>Terms of use</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message id="loginTermsIntro">
        <source>To sign in, please read and accept the terms of use of this server.</source>
        <translation>Para iniciar sesión, lee y acepta las condiciones de uso de este servidor.</translation>
    </message>
    <message id="loginTermsAccept">
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
    <message id="loginTermsDecline">
        <source>Decline</source>
        <translation>Rechazar</translation>
    </message>
    <message id="settingsOpenAtLoginDescLinux">
        <source>Automatically start when you log in</source>
        <extracomment>Subtitle of Open at Login outside Windows.</extracomment>
        <translation>Iniciar automáticamente al iniciar sesión</translation>
    </message>
    <message id="settingsHotkeyDesktopAssigned">
        <source>Assigned by your desktop</source>
        <extracomment>Under the global hotkey when the desktop chose the key shown.</extracomment>
        <translation>Asignado por tu escritorio</translation>
    </message>
    <message id="settingsHotkeyUnavailable">
        <source>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when no global hotkey can be had; the command follows.</extracomment>
        <translation>Este escritorio no permite que el programa defina un atajo global. Para abrir el añadido rápido con una tecla, asigna este comando a una tecla en la configuración de teclado de tu escritorio:</translation>
    </message>
    <message id="mainSwitchBoard">
        <source>Switch board</source>
        <extracomment>Tooltip and accessible name of the top-bar button that goes back to choosing a board.</extracomment>
        <translation>Cambiar de tablero</translation>
    </message>
    <message id="mainQuit">
        <source>Quit</source>
        <extracomment>Account menu entry that ends the program.</extracomment>
        <translation>Salir</translation>
    </message>
    <message id="mainHotkeyTaken">
        <source>%1 is used by another program, so it does not bring up this window.</source>
        <extracomment>On the quick-add screen while another program holds the global hotkey; %1 is the hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>%1 lo usa otro programa, así que no abre esta ventana.</translation>
    </message>
    <message id="mainHotkeyChoose">
        <source>Choose another</source>
        <extracomment>Button beside the taken-hotkey line; opens the settings to choose another hotkey.</extracomment>
        <translation>Elegir otro</translation>
    </message>
    <message id="trayNotice">
        <source>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window, when no hotkey works.</extracomment>
        <translation>KORVEL Notes sigue ejecutándose en la bandeja del sistema. Haz clic en su icono para recuperar la ventana.</translation>
    </message>
    <message id="trayNoticeWithHotkey">
        <source>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window; %1 is the global hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>KORVEL Notes sigue ejecutándose en la bandeja del sistema. Pulsa %1 o haz clic en su icono para recuperar la ventana.</translation>
    </message>
    <message id="settingsHotkeyOrCommand">
        <source>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when the system refused it; the command follows.</extracomment>
        <translation>Elige otro atajo o asigna este comando a una tecla en la configuración de teclado de tu escritorio:</translation>
    </message>
    <message id="settingsHotkeyCopyCommand">
        <source>Copy</source>
        <extracomment>Button that copies the quick-add command.</extracomment>
        <translation>Copiar</translation>
    </message>
    <message id="settingsHotkeyCommandCopied">
        <source>Copied</source>
        <extracomment>The copy button for a moment after copying.</extracomment>
        <translation>Copiado</translation>
    </message>
    <message id="warningCardCreatedPartly">
        <source>Card created, but a label or member could not be added</source>
        <translation>Tarjeta creada, pero no se pudo añadir una etiqueta o un miembro</translation>
    </message>
    <message id="warningCardUpdatedPartly">
        <source>Card updated, but a label or member could not be changed</source>
        <translation>Tarjeta actualizada, pero no se pudo cambiar una etiqueta o un miembro</translation>
    </message>
    <message id="outboxSaved">
        <source>Saved, will be sent when the server is back</source>
        <translation>Guardada; se enviará cuando el servidor vuelva</translation>
    </message>
    <message id="outboxRefused">
        <source>The server refused the card. It waits among the unsent cards.</source>
        <translation>El servidor rechazó la tarjeta. Espera entre las tarjetas no enviadas.</translation>
    </message>
    <message id="storageNotSavedDiskFull">
        <source>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</source>
        <translation>No se guardó en el disco: el disco está lleno. Las notas sin enviar solo se conservan hasta que salgas.</translation>
    </message>
    <message id="storageNotSavedNoPermission">
        <source>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</source>
        <translation>No se guardó en el disco: no hay permiso para escribir %1. Las notas sin enviar solo se conservan hasta que salgas.</translation>
    </message>
    <message id="storageNotSavedOther">
        <source>Not saved to disk (%1). Unsent captures are kept only until you quit.</source>
        <translation>No se guardó en el disco (%1). Las notas sin enviar solo se conservan hasta que salgas.</translation>
    </message>
    <message id="storageCopyText">
        <source>Copy text</source>
        <translation>Copiar texto</translation>
    </message>
    <message id="storageCopied">
        <source>Copied to the clipboard</source>
        <translation>Copiado al portapapeles</translation>
    </message>
    <message id="storageCaptureNotSaved">
        <source>Could not save the card to disk. It is kept until you quit; see above.</source>
        <translation>No se pudo guardar la tarjeta en el disco. Se conserva hasta que salgas; mira arriba.</translation>
    </message>
    <message id="outboxSetAside">
        <source>The unsent cards could not all be read. The file was kept as %1.</source>
        <translation>No se pudieron leer todas las tarjetas sin enviar. El archivo se guardó como %1.</translation>
    </message>
    <message id="settingsSetAside">
        <source>The settings could not be read. They were kept as %1.</source>
        <translation>No se pudieron leer los ajustes. Se guardaron como %1.</translation>
    </message>
    <message id="commonDismiss">
        <source>Dismiss</source>
        <translation>Cerrar</translation>
    </message>
    <message id="mainOffline">
        <source>Offline: the server cannot be reached. Cards are kept and sent when it is back.</source>
        <translation>Sin conexión: no se puede acceder al servidor. Las tarjetas se guardan y se envían cuando vuelva.</translation>
    </message>
    <message id="outboxWaiting">
        <source>Cards waiting to be sent: %1</source>
        <extracomment>%1 is the number of cards not yet on the server.</extracomment>
        <translation>Tarjetas pendientes de envío: %1</translation>
    </message>
    <message id="outboxOffline">
        <source>Offline</source>
        <translation>Sin conexión</translation>
    </message>
    <message id="outboxTitle">
        <source>Unsent Cards</source>
        <translation>Tarjetas no enviadas</translation>
    </message>
    <message id="outboxEmpty">
        <source>Every card has been sent.</source>
        <translation>Se han enviado todas las tarjetas.</translation>
    </message>
    <message id="outboxResend">
        <source>Send Again</source>
        <translation>Enviar de nuevo</translation>
    </message>
    <message id="outboxEdit">
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message id="outboxMoveHere">
        <source>Send to Current List</source>
        <translation>Enviar a la lista actual</translation>
    </message>
    <message id="outboxDiscard">
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message id="outboxDiscardConfirm">
        <source>Discard this card? What you typed will be lost.</source>
        <translation>¿Descartar esta tarjeta? Se perderá lo que escribiste.</translation>
    </message>
    <message id="outboxReasonPending">
        <source>Waiting to be sent</source>
        <translation>Pendiente de envío</translation>
    </message>
    <message id="outboxReasonOffline">
        <source>The server cannot be reached</source>
        <translation>No se puede acceder al servidor</translation>
    </message>
    <message id="outboxReasonServerError">
        <source>The server had a problem; trying again later</source>
        <translation>El servidor tuvo un problema; se reintentará más tarde</translation>
    </message>
    <message id="outboxReasonSessionEnded">
        <source>Waiting for you to sign in again</source>
        <translation>Esperando a que vuelvas a iniciar sesión</translation>
    </message>
    <message id="outboxReasonListGone">
        <source>The list no longer exists</source>
        <translation>La lista ya no existe</translation>
    </message>
    <message id="outboxReasonRefused">
        <source>Refused by the server: %1</source>
        <extracomment>%1 is the server's own message, for example Forbidden.</extracomment>
        <translation>Rechazada por el servidor: %1</translation>
    </message>
    <message id="boardReloadFailed">
        <source>Could not reload the board; showing what was loaded before</source>
        <translation>No se pudo recargar el tablero; se muestra lo cargado antes</translation>
    </message>
    <message id="errorCredentialsInAddress">
        <source>Remove the user name and password from the server address; sign in below instead</source>
        <translation>Quita el usuario y la contraseña de la dirección del servidor; inicia sesión abajo</translation>
    </message>
    <message id="errorCertificate">
        <source>The server’s security certificate is not trusted, so the connection was refused</source>
        <translation>El certificado de seguridad del servidor no es de confianza, así que se rechazó la conexión</translation>
    </message>
    <message id="errorServerTooSlow">
        <source>The server is answering too slowly. Check your connection, then try again later.</source>
        <translation>El servidor responde demasiado despacio. Comprueba tu conexión e inténtalo de nuevo más tarde.</translation>
    </message>
    <message id="mainNoCardsInList">
        <source>No cards in this list</source>
        <translation>No hay tarjetas en esta lista</translation>
    </message>
    <message id="commonRefresh">
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message id="signInNotRemembered">
        <source>Sign-in will not be remembered: no credential store is available</source>
        <translation>El inicio de sesión no se recordará: no hay ningún almacén de credenciales disponible</translation>
    </message>
    <message id="footerMadeWith">
        <source>Made with %1 by</source>
        <translation>Hecho con %1 por</translation>
    </message>
    <message id="footerMadeWithLove">
        <source>Made with love by</source>
        <translation>Hecho con cariño por</translation>
    </message>
    <message id="commonClearSearch">
        <source>Clear search</source>
        <translation>Borrar búsqueda</translation>
    </message>
    <message id="selectProjectList">
        <source>Projects</source>
        <translation>Proyectos</translation>
    </message>
    <message id="selectBoardList">
        <source>Boards</source>
        <translation>Tableros</translation>
    </message>
    <message id="errorSignOutNotStored">
        <source>Signed out, but the settings could not be saved to %1</source>
        <translation>Sesión cerrada, pero no se pudo guardar la configuración en %1</translation>
    </message>
    <message id="errorLoadFailed">
        <source>Your projects and boards could not be loaded.</source>
        <translation>No se pudieron cargar tus proyectos y tableros.</translation>
    </message>
    <message id="errorNoListSelected">
        <source>Choose a list for the card first.</source>
        <translation>Elige primero una lista para la tarjeta.</translation>
    </message>
    <message id="errorServerStatus">
        <source>The server answered with error %1.</source>
        <translation>El servidor respondió con el error %1.</translation>
    </message>
    <message id="errorUnreadableReply">
        <source>The server’s answer could not be read.</source>
        <translation>No se pudo leer la respuesta del servidor.</translation>
    </message>
    <message id="commonBack">
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message id="commonClose">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="footerAuthorTeam">
        <source>the KORVEL Notes team</source>
        <translation>el equipo de KORVEL Notes</translation>
    </message>
    <message id="signInNotRememberedSettings">
        <source>Sign-in will not be remembered: the settings could not be saved</source>
        <translation>El inicio de sesión no se recordará: no se pudo guardar la configuración</translation>
    </message>
    <message id="errorHostNotFound">
        <source>No server was found at this address. Check how it is spelled.</source>
        <translation>No se encontró ningún servidor en esta dirección. Comprueba cómo está escrita.</translation>
    </message>
    <message id="errorConnectionRefused">
        <source>The computer at this address refused the connection. Check the port, and that the server is running.</source>
        <translation>El equipo de esta dirección rechazó la conexión. Comprueba el puerto y que el servidor esté en marcha.</translation>
    </message>
    <message id="errorSecureConnection">
        <source>No secure connection could be made. The server may not offer HTTPS at this address.</source>
        <translation>No se pudo establecer una conexión segura. Puede que el servidor no ofrezca HTTPS en esta dirección.</translation>
    </message>
    <message id="errorNotKorvelServer">
        <source>Something answers at this address, but it is not a KORVEL server. Check the address.</source>
        <translation>Algo responde en esta dirección, pero no es un servidor KORVEL. Comprueba la dirección.</translation>
    </message>
    <message id="errorServerError">
        <source>The server reported an error. Try again later.</source>
        <translation>El servidor informó de un error. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message id="loginTriedAddress">
        <source>Tried: %1</source>
        <translation>Se probó: %1</translation>
    </message>
    <message id="loginTryPlainHttp">
        <source>Try %1 (unencrypted)</source>
        <translation>Probar %1 (sin cifrar)</translation>
    </message>
    <message id="trayShowWindow">
        <source>Show Window</source>
        <translation>Mostrar ventana</translation>
    </message>
    <message id="trayQuickAdd">
        <source>Quick Add</source>
        <translation>Añadir rápido</translation>
    </message>
    <message id="trayQuit">
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message id="outboxSavedUntilSignIn">
        <source>Saved, will be sent after you sign in again</source>
        <translation>Guardada, se enviará cuando vuelvas a iniciar sesión</translation>
    </message>
    <message id="footerOwnershipNotice">
        <source>Independent app. KORVEL is a trademark of its owners.</source>
        <translation>Aplicación independiente. KORVEL es una marca de sus propietarios.</translation>
    </message>
</context>
</TS>
