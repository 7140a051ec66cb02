<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutDescription">
        <source>Quickly and easily add cards to your KORVEL boards.</source>
        <translation>Adicione cartões rápida e facilmente aos seus quadros KORVEL.</translation>
    </message>
    <message id="aboutTitle">
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message id="commonNoOptions">
        <source>No options available</source>
        <translation>Sem opções disponíveis</translation>
    </message>
    <message id="commonNoResults">
        <source>No results</source>
        <translation>Sem resultados</translation>
    </message>
    <message id="commonSearch">
        <source>Search...</source>
        <translation>Pesquisar...</translation>
    </message>
    <message id="commonSave">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="confirmDeleteCard">
        <source>Delete Card</source>
        <translation>Eliminar cartão</translation>
    </message>
    <message id="confirmDeleteCardMessage">
        <source>Are you sure you want to delete this card? This action cannot be undone.</source>
        <translation>Tem a certeza de que pretende eliminar este cartão? Esta ação não pode ser desfeita.</translation>
    </message>
    <message id="errorCardCreateFailed">
        <source>Failed to create card</source>
        <translation>Não foi possível criar o cartão</translation>
    </message>
    <message id="errorCardDeleteFailed">
        <source>Failed to delete card</source>
        <translation>Não foi possível eliminar o cartão</translation>
    </message>
    <message id="errorCardUpdateFailed">
        <source>Failed to update card</source>
        <translation>Não foi possível atualizar o cartão</translation>
    </message>
    <message id="errorConnectionFailed">
        <source>Connection to server failed</source>
        <translation>Falha na conexão com o servidor</translation>
    </message>
    <message id="errorFillAllFields">
        <source>Please fill in all fields</source>
        <translation>Por favor, preencha todos os campos</translation>
    </message>
    <message id="errorInvalidCredentials">
        <source>Invalid credentials</source>
        <translation>Credenciais inválidas</translation>
    </message>
    <message id="errorInvalidServerUrl">
        <source>Invalid server URL</source>
        <translation>URL do servidor inválida</translation>
    </message>
    <message id="listTypeActive">
        <source>Active</source>
        <translation>Ativa</translation>
    </message>
    <message id="listTypeArchive">
        <source>Archive</source>
        <translation>Arquivo</translation>
    </message>
    <message id="listTypeClosed">
        <source>Closed</source>
        <translation>Fechada</translation>
    </message>
    <message id="listTypeInactive">
        <source>Inactive</source>
        <translation>Inativa</translation>
    </message>
    <message id="listTypeLibrary">
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message id="listTypeRecurring">
        <source>Recurring</source>
        <translation>Recorrente</translation>
    </message>
    <message id="listTypeTrash">
        <source>Trash</source>
        <translation>Lixo</translation>
    </message>
    <message id="listTypeWaiting">
        <source>Waiting</source>
        <translation>Em espera</translation>
    </message>
    <message id="loginContinue">
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message id="loginEmail">
        <source>E-Mail / Username</source>
        <translation>E-Mail / Utilizador</translation>
    </message>
    <message id="loginEmailPlaceholder">
        <source>you@example.com or username</source>
        <translation>you@example.com ou utilizador</translation>
    </message>
    <message id="loginPassword">
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message id="loginPasswordPlaceholder">
        <source>Your password</source>
        <translation>Sua senha</translation>
    </message>
    <message id="loginServerUrl">
        <source>Server URL</source>
        <translation>URL do servidor</translation>
    </message>
    <message id="loginServerUrlPlaceholder">
        <source>https://korvel.example.com</source>
        <extracomment>Example server address; the same in every language.</extracomment>
        <translation>https://korvel.example.com</translation>
    </message>
    <message id="loginSubmit">
        <source>Sign In</source>
        <translation>Entrar</translation>
    </message>
    <message id="loginSubtitle">
        <source>Quickly add cards to your boards</source>
        <translation>Adicione cartões rapidamente aos seus quadros</translation>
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
        <translation>Título do cartão</translation>
    </message>
    <message id="mainCardTitlePlaceholder">
        <source>What needs to be done?</source>
        <translation>O que precisa ser feito?</translation>
    </message>
    <message id="mainCreateCard">
        <source>Create Card</source>
        <translation>Criar cartão</translation>
    </message>
    <message id="mainDelete">
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message id="mainDescription">
        <source>Description (optional)</source>
        <translation>Descrição (opcional)</translation>
    </message>
    <message id="mainDescriptionPlaceholder">
        <source>Additional details...</source>
        <translation>Detalhes adicionais...</translation>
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
        <translation>Membros</translation>
    </message>
    <message id="mainNoCards">
        <source>No cards in inbox</source>
        <translation>Sem cartões na inbox</translation>
    </message>
    <message id="mainNoLabelsAvailable">
        <source>No labels available</source>
        <translation>Sem etiquetas disponíveis</translation>
    </message>
    <message id="mainNoMembersAvailable">
        <source>No members available</source>
        <translation>Sem membros disponíveis</translation>
    </message>
    <message id="mainNoName">
        <source>(no name)</source>
        <translation>(sem nome)</translation>
    </message>
    <message id="mainOpenInKorvel">
        <source>Open in KORVEL</source>
        <translation>Abrir no KORVEL</translation>
    </message>
    <message id="mainSave">
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message id="mainSelectList">
        <source>Select List</source>
        <translation>Selecionar lista</translation>
    </message>
    <message id="mainUpdateCard">
        <source>Update Card</source>
        <translation>Atualizar cartão</translation>
    </message>
    <message id="mainUnsavedChanges">
        <source>Unsaved changes</source>
        <extracomment>Title of the question when an edited card is closed unsaved.</extracomment>
        <translation>Alterações não salvas</translation>
    </message>
    <message id="mainUnsavedChangesMessage">
        <source>Save your changes to this card before closing?</source>
        <translation>Salvar as alterações deste cartão antes de fechar?</translation>
    </message>
    <message id="mainDiscardChanges">
        <source>Discard</source>
        <extracomment>Button: close the card without saving what was changed.</extracomment>
        <translation>Descartar</translation>
    </message>
    <message id="mainKeepEditing">
        <source>Keep editing</source>
        <extracomment>Button: go back to the card being edited.</extracomment>
        <translation>Continuar editando</translation>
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
        <translation>O título tem uma só linha: as outras linhas foram para a descrição</translation>
    </message>
    <message id="errorBrowserNotOpened">
        <source>Could not open the browser</source>
        <translation>Não foi possível abrir o navegador</translation>
    </message>
    <message id="errorBrowserNotOpenedMessage">
        <source>No browser opened this address. Copy it and open it in a browser yourself.</source>
        <translation>Nenhum navegador abriu este endereço. Copie-o e abra-o você mesmo em um navegador.</translation>
    </message>
    <message id="mainCopyAddress">
        <source>Copy address</source>
        <extracomment>Button: puts the card's web address on the clipboard.</extracomment>
        <translation>Copiar endereço</translation>
    </message>
    <message id="successAddressCopied">
        <source>Address copied</source>
        <translation>Endereço copiado</translation>
    </message>
    <message id="mainCardAddress">
        <source>Card address</source>
        <extracomment>Names the field that shows a card's web address.</extracomment>
        <translation>Endereço do cartão</translation>
    </message>
    <message id="selectBoard">
        <source>Select Board</source>
        <translation>Selecionar quadro</translation>
    </message>
    <message id="selectProject">
        <source>Select Project</source>
        <translation>Selecionar projeto</translation>
    </message>
    <message id="settingsAppearance">
        <source>Appearance</source>
        <translation>Aparência</translation>
    </message>
    <message id="settingsAutoUpdate">
        <source>Automatic Updates</source>
        <translation>Atualizações automáticas</translation>
    </message>
    <message id="settingsAutoUpdateDesc">
        <source>Check for updates automatically</source>
        <translation>Verificar atualizações automaticamente</translation>
    </message>
    <message id="settingsBehavior">
        <source>Behavior</source>
        <translation>Comportamento</translation>
    </message>
    <message id="settingsCheckForUpdates">
        <source>Check for Updates</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message id="settingsCheckingForUpdates">
        <source>Checking for updates...</source>
        <translation>A verificar atualizações...</translation>
    </message>
    <message id="settingsConnected">
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message id="settingsConnection">
        <source>Connection</source>
        <translation>Conexão</translation>
    </message>
    <message id="settingsDownload">
        <source>Download</source>
        <translation>Transferir</translation>
    </message>
    <message id="settingsHotkey">
        <source>Global Hotkey</source>
        <translation>Atalho global</translation>
    </message>
    <message id="settingsHotkeyDesc">
        <source>Press a key combination to set a new hotkey</source>
        <translation>Prima uma combinação de teclas para definir um novo atalho</translation>
    </message>
    <message id="settingsHotkeyHint">
        <source>Press modifier keys (Ctrl, Shift, Alt) + a letter or number</source>
        <translation>Prima teclas modificadoras (Ctrl, Shift, Alt) + uma letra ou número</translation>
    </message>
    <message id="settingsHotkeyListening">
        <source>Press keys...</source>
        <translation>Prima as teclas...</translation>
    </message>
    <message id="settingsHotkeyNotActive">
        <source>This shortcut is not active. Another program may be using it.</source>
        <extracomment>Shown under the global hotkey when the system did not accept the combination.</extracomment>
        <translation>Este atalho não está ativo. Outro programa pode estar a utilizá-lo.</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="settingsLater">
        <source>Later</source>
        <translation>Mais tarde</translation>
    </message>
    <message id="settingsLogout">
        <source>Sign Out</source>
        <translation>Sair</translation>
    </message>
    <message id="settingsMinimizeToTray">
        <source>Minimize to Tray</source>
        <translation>Minimizar para bandeja</translation>
    </message>
    <message id="settingsMinimizeToTrayDesc">
        <source>Hide to system tray when closing the window</source>
        <translation>Ocultar na bandeja do sistema ao fechar</translation>
    </message>
    <message id="settingsNoUpdates">
        <source>You're up to date!</source>
        <translation>Está atualizado!</translation>
    </message>
    <message id="settingsOpenAtLogin">
        <source>Open at Login</source>
        <translation>Abrir ao iniciar sessão</translation>
    </message>
    <message id="settingsOpenAtLoginDesc">
        <source>Automatically start when you log into Windows</source>
        <translation>Iniciar automaticamente ao entrar no Windows</translation>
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
        <translation>Iniciar a app oculta na bandeja do sistema</translation>
    </message>
    <message id="settingsStatus">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="settingsTabAccount">
        <source>Account</source>
        <translation>Conta</translation>
    </message>
    <message id="settingsTabGeneral">
        <source>Settings</source>
        <translation>Definições</translation>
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
        <translation>Escuro</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message id="settingsUpdateAvailable">
        <source>Update Available</source>
        <translation>Atualização disponível</translation>
    </message>
    <message id="settingsUpdateAvailableDesc">
        <source>Version %1 is available. Would you like to download it?</source>
        <extracomment>%1 is the version number of the new release, for example 1.6.0.</extracomment>
        <translation>A versão %1 está disponível. Deseja transferi-la?</translation>
    </message>
    <message id="settingsUpdateError">
        <source>Failed to check for updates</source>
        <translation>Falha ao verificar atualizações</translation>
    </message>
    <message id="settingsUpdates">
        <source>Updates</source>
        <translation>Atualizações</translation>
    </message>
    <message id="settingsVersion">
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message id="successCardCreated">
        <source>Card created!</source>
        <translation>Cartão criado!</translation>
    </message>
    <message id="successCardDeleted">
        <source>Card deleted!</source>
        <translation>Cartão eliminado!</translation>
    </message>
    <message id="successCardUpdated">
        <source>Card updated!</source>
        <translation>Cartão atualizado!</translation>
    </message>
    <message id="errorServerUnreachable">
        <source>The server cannot be reached or is not answering. Check the address and your connection, then try again.</source>
        <translation>Não foi possível contactar o servidor ou ele não está a responder. Verifique o endereço e a sua ligação e tente novamente.</translation>
    </message>
    <message id="errorSingleSignOnRequired">
        <source>Use single sign-on: this account signs in through the server's single sign-on, which this program does not offer.</source>
        <translation>Utilize o início de sessão único: esta conta inicia sessão através do início de sessão único do servidor, que este programa não oferece.</translation>
    </message>
    <message id="errorAdminLoginRequired">
        <source>Admin login required to initialize instance: an administrator must sign in on the server first.</source>
        <translation>É necessário o início de sessão de um administrador para inicializar a instância: primeiro, um administrador tem de iniciar sessão no servidor.</translation>
    </message>
    <message id="errorSignInExpired">
        <source>The sign-in has expired. Please sign in again.</source>
        <translation>O início de sessão expirou. Inicie sessão novamente.</translation>
    </message>
    <message id="errorSignInFailed">
        <source>The server could not sign you in. Please try again later.</source>
        <translation>O servidor não conseguiu iniciar a sua sessão. Tente novamente mais tarde.</translation>
    </message>
    <message id="errorTermsDeclined">
        <source>You declined the terms of use. Signing in requires accepting them.</source>
        <translation>Recusou os termos de utilização. Para iniciar sessão, é necessário aceitá-los.</translation>
    </message>
    <message id="errorTermsUnavailable">
        <source>The server's terms of use could not be loaded. Please try again.</source>
        <translation>Não foi possível carregar os termos de utilização do servidor. Tente novamente.</translation>
    </message>
    <message id="errorSessionEnded">
        <source>Your session has ended. Please sign in again.</source>
        <translation>A sua sessão terminou. Inicie sessão novamente.</translation>
    </message>
    <message id="loginTermsTitle">
        <source>Terms of use</source>
        <translation>Termos de utilização</translation>
    </message>
    <message id="loginTermsIntro">
        <source>To sign in, please read and accept the terms of use of this server.</source>
        <translation>Para iniciar sessão, leia e aceite os termos de utilização deste servidor.</translation>
    </message>
    <message id="loginTermsAccept">
        <source>Accept</source>
        <translation>Aceitar</translation>
    </message>
    <message id="loginTermsDecline">
        <source>Decline</source>
        <translation>Recusar</translation>
    </message>
    <message id="settingsOpenAtLoginDescLinux">
        <source>Automatically start when you log in</source>
        <extracomment>Subtitle of Open at Login outside Windows.</extracomment>
        <translation>Iniciar automaticamente ao iniciar sessão</translation>
    </message>
    <message id="settingsHotkeyDesktopAssigned">
        <source>Assigned by your desktop</source>
        <extracomment>Under the global hotkey when the desktop chose the key shown.</extracomment>
        <translation>Atribuído pelo seu ambiente de trabalho</translation>
    </message>
    <message id="settingsHotkeyUnavailable">
        <source>This desktop does not let the program set a global hotkey. To bring up quick add with a key, bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when no global hotkey can be had; the command follows.</extracomment>
        <translation>Este ambiente de trabalho não permite que o programa defina um atalho global. Para abrir a adição rápida com uma tecla, associe este comando a uma tecla nas definições de teclado do seu ambiente de trabalho:</translation>
    </message>
    <message id="mainSwitchBoard">
        <source>Switch board</source>
        <extracomment>Tooltip and accessible name of the top-bar button that goes back to choosing a board.</extracomment>
        <translation>Trocar de quadro</translation>
    </message>
    <message id="mainQuit">
        <source>Quit</source>
        <extracomment>Account menu entry that ends the program.</extracomment>
        <translation>Sair</translation>
    </message>
    <message id="mainHotkeyTaken">
        <source>%1 is used by another program, so it does not bring up this window.</source>
        <extracomment>On the quick-add screen while another program holds the global hotkey; %1 is the hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>%1 é usado por outro programa, por isso não abre esta janela.</translation>
    </message>
    <message id="mainHotkeyChoose">
        <source>Choose another</source>
        <extracomment>Button beside the taken-hotkey line; opens the settings to choose another hotkey.</extracomment>
        <translation>Escolher outro</translation>
    </message>
    <message id="trayNotice">
        <source>KORVEL Notes keeps running in the system tray. Click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window, when no hotkey works.</extracomment>
        <translation>O KORVEL Notes continua a funcionar na bandeja do sistema. Clique no ícone para voltar a abrir a janela.</translation>
    </message>
    <message id="trayNoticeWithHotkey">
        <source>KORVEL Notes keeps running in the system tray. Press %1 or click its icon to bring the window back.</source>
        <extracomment>Tray notice the first time closing hides the window; %1 is the global hotkey, e.g. Ctrl+Shift+P.</extracomment>
        <translation>O KORVEL Notes continua a funcionar na bandeja do sistema. Prima %1 ou clique no ícone para voltar a abrir a janela.</translation>
    </message>
    <message id="settingsHotkeyOrCommand">
        <source>Choose another shortcut, or bind this command to a key in your desktop's keyboard settings:</source>
        <extracomment>Under the global hotkey when the system refused it; the command follows.</extracomment>
        <translation>Escolha outro atalho ou associe este comando a uma tecla nas definições de teclado do seu ambiente de trabalho:</translation>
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
        <translation>Cartão criado, mas não foi possível adicionar uma etiqueta ou um membro</translation>
    </message>
    <message id="warningCardUpdatedPartly">
        <source>Card updated, but a label or member could not be changed</source>
        <translation>Cartão atualizado, mas não foi possível alterar uma etiqueta ou um membro</translation>
    </message>
    <message id="outboxSaved">
        <source>Saved, will be sent when the server is back</source>
        <translation>Salvo, será enviado quando o servidor voltar</translation>
    </message>
    <message id="outboxRefused">
        <source>The server refused the card. It waits among the unsent cards.</source>
        <translation>O servidor recusou o cartão. Ele aguarda entre os cartões não enviados.</translation>
    </message>
    <message id="storageNotSavedDiskFull">
        <source>Not saved to disk: the disk is full. Unsent captures are kept only until you quit.</source>
        <translation>Não salvo no disco: o disco está cheio. As notas não enviadas ficam guardadas só até você sair.</translation>
    </message>
    <message id="storageNotSavedNoPermission">
        <source>Not saved to disk: no permission to write %1. Unsent captures are kept only until you quit.</source>
        <translation>Não salvo no disco: sem permissão para gravar %1. As notas não enviadas ficam guardadas só até você sair.</translation>
    </message>
    <message id="storageNotSavedOther">
        <source>Not saved to disk (%1). Unsent captures are kept only until you quit.</source>
        <translation>Não salvo no disco (%1). As notas não enviadas ficam guardadas só até você sair.</translation>
    </message>
    <message id="storageCopyText">
        <source>Copy text</source>
        <translation>Copiar texto</translation>
    </message>
    <message id="storageCopied">
        <source>Copied to the clipboard</source>
        <translation>Copiado para a área de transferência</translation>
    </message>
    <message id="storageCaptureNotSaved">
        <source>Could not save the card to disk. It is kept until you quit; see above.</source>
        <translation>Não foi possível salvar o cartão no disco. Ele fica guardado até você sair; veja acima.</translation>
    </message>
    <message id="outboxSetAside">
        <source>The unsent cards could not all be read. The file was kept as %1.</source>
        <translation>Não foi possível ler todos os cartões não enviados. O arquivo foi guardado como %1.</translation>
    </message>
    <message id="settingsSetAside">
        <source>The settings could not be read. They were kept as %1.</source>
        <translation>Não foi possível ler as configurações. Elas foram guardadas como %1.</translation>
    </message>
    <message id="commonDismiss">
        <source>Dismiss</source>
        <translation>Fechar</translation>
    </message>
    <message id="mainOffline">
        <source>Offline: the server cannot be reached. Cards are kept and sent when it is back.</source>
        <translation>Offline: o servidor não está acessível. Os cartões são guardados e enviados quando ele voltar.</translation>
    </message>
    <message id="outboxWaiting">
        <source>Cards waiting to be sent: %1</source>
        <extracomment>%1 is the number of cards not yet on the server.</extracomment>
        <translation>Cartões aguardando envio: %1</translation>
    </message>
    <message id="outboxOffline">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="outboxTitle">
        <source>Unsent Cards</source>
        <translation>Cartões não enviados</translation>
    </message>
    <message id="outboxEmpty">
        <source>Every card has been sent.</source>
        <translation>Todos os cartões foram enviados.</translation>
    </message>
    <message id="outboxResend">
        <source>Send Again</source>
        <translation>Enviar novamente</translation>
    </message>
    <message id="outboxEdit">
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message id="outboxMoveHere">
        <source>Send to Current List</source>
        <translation>Enviar para a lista atual</translation>
    </message>
    <message id="outboxDiscard">
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message id="outboxDiscardConfirm">
        <source>Discard this card? What you typed will be lost.</source>
        <translation>Descartar este cartão? O que você digitou será perdido.</translation>
    </message>
    <message id="outboxReasonPending">
        <source>Waiting to be sent</source>
        <translation>Aguardando envio</translation>
    </message>
    <message id="outboxReasonOffline">
        <source>The server cannot be reached</source>
        <translation>Não é possível acessar o servidor</translation>
    </message>
    <message id="outboxReasonServerError">
        <source>The server had a problem; trying again later</source>
        <translation>O servidor teve um problema; nova tentativa mais tarde</translation>
    </message>
    <message id="outboxReasonSessionEnded">
        <source>Waiting for you to sign in again</source>
        <translation>Aguardando você entrar novamente</translation>
    </message>
    <message id="outboxReasonListGone">
        <source>The list no longer exists</source>
        <translation>A lista não existe mais</translation>
    </message>
    <message id="outboxReasonRefused">
        <source>Refused by the server: %1</source>
        <extracomment>%1 is the server's own message, for example Forbidden.</extracomment>
        <translation>Recusado pelo servidor: %1</translation>
    </message>
    <message id="boardReloadFailed">
        <source>Could not reload the board; showing what was loaded before</source>
        <translation>Não foi possível recarregar o quadro; mostrando o que foi carregado antes</translation>
    </message>
    <message id="errorCredentialsInAddress">
        <source>Remove the user name and password from the server address; sign in below instead</source>
        <translation>Remova o utilizador e a palavra-passe do endereço do servidor; inicie sessão abaixo</translation>
    </message>
    <message id="errorCertificate">
        <source>The server’s security certificate is not trusted, so the connection was refused</source>
        <translation>O certificado de segurança do servidor não é fidedigno, por isso a ligação foi recusada</translation>
    </message>
    <message id="errorServerTooSlow">
        <source>The server is answering too slowly. Check your connection, then try again later.</source>
        <translation>O servidor está a responder demasiado devagar. Verifique a sua ligação e tente novamente mais tarde.</translation>
    </message>
    <message id="mainNoCardsInList">
        <source>No cards in this list</source>
        <translation>Sem cartões nesta lista</translation>
    </message>
    <message id="commonRefresh">
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message id="signInNotRemembered">
        <source>Sign-in will not be remembered: no credential store is available</source>
        <translation>O início de sessão não será lembrado: nenhum armazenamento de credenciais disponível</translation>
    </message>
    <message id="footerMadeWith">
        <source>Made with %1 by</source>
        <translation>Feito com %1 por</translation>
    </message>
    <message id="footerMadeWithLove">
        <source>Made with love by</source>
        <translation>Feito com carinho por</translation>
    </message>
    <message id="commonClearSearch">
        <source>Clear search</source>
        <translation>Limpar pesquisa</translation>
    </message>
    <message id="selectProjectList">
        <source>Projects</source>
        <translation>Projetos</translation>
    </message>
    <message id="selectBoardList">
        <source>Boards</source>
        <translation>Quadros</translation>
    </message>
    <message id="errorSignOutNotStored">
        <source>Signed out, but the settings could not be saved to %1</source>
        <translation>Sessão terminada, mas não foi possível guardar as definições em %1</translation>
    </message>
    <message id="errorLoadFailed">
        <source>Your projects and boards could not be loaded.</source>
        <translation>Não foi possível carregar os seus projetos e quadros.</translation>
    </message>
    <message id="errorNoListSelected">
        <source>Choose a list for the card first.</source>
        <translation>Escolha primeiro uma lista para o cartão.</translation>
    </message>
    <message id="errorServerStatus">
        <source>The server answered with error %1.</source>
        <translation>O servidor respondeu com o erro %1.</translation>
    </message>
    <message id="errorUnreadableReply">
        <source>The server’s answer could not be read.</source>
        <translation>Não foi possível ler a resposta do servidor.</translation>
    </message>
    <message id="commonBack">
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message id="commonClose">
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message id="footerAuthorTeam">
        <source>the KORVEL Notes team</source>
        <translation>KORVEL Notes</translation>
    </message>
    <message id="signInNotRememberedSettings">
        <source>Sign-in will not be remembered: the settings could not be saved</source>
        <translation>O início de sessão não será memorizado: não foi possível guardar as definições</translation>
    </message>
    <message id="errorHostNotFound">
        <source>No server was found at this address. Check how it is spelled.</source>
        <translation>Não foi encontrado nenhum servidor neste endereço. Verifique como está escrito.</translation>
    </message>
    <message id="errorConnectionRefused">
        <source>The computer at this address refused the connection. Check the port, and that the server is running.</source>
        <translation>O computador neste endereço recusou a ligação. Verifique a porta e se o servidor está em execução.</translation>
    </message>
    <message id="errorSecureConnection">
        <source>No secure connection could be made. The server may not offer HTTPS at this address.</source>
        <translation>Não foi possível estabelecer uma ligação segura. O servidor talvez não ofereça HTTPS neste endereço.</translation>
    </message>
    <message id="errorNotKorvelServer">
        <source>Something answers at this address, but it is not a KORVEL server. Check the address.</source>
        <translation>Algo responde neste endereço, mas não é um servidor KORVEL. Verifique o endereço.</translation>
    </message>
    <message id="errorServerError">
        <source>The server reported an error. Try again later.</source>
        <translation>O servidor comunicou um erro. Tente novamente mais tarde.</translation>
    </message>
    <message id="loginTriedAddress">
        <source>Tried: %1</source>
        <translation>Tentado: %1</translation>
    </message>
    <message id="loginTryPlainHttp">
        <source>Try %1 (unencrypted)</source>
        <translation>Tentar %1 (sem encriptação)</translation>
    </message>
    <message id="trayShowWindow">
        <source>Show Window</source>
        <translation>Mostrar janela</translation>
    </message>
    <message id="trayQuickAdd">
        <source>Quick Add</source>
        <translation>Adição rápida</translation>
    </message>
    <message id="trayQuit">
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message id="outboxSavedUntilSignIn">
        <source>Saved, will be sent after you sign in again</source>
        <translation>Guardado, será enviado quando voltar a iniciar sessão</translation>
    </message>
    <message id="footerOwnershipNotice">
        <source>Independent app. KORVEL is a trademark of its owners.</source>
        <translation>Aplicação independente. KORVEL é uma marca dos respetivos proprietários.</translation>
    </message>
</context>
</TS>
