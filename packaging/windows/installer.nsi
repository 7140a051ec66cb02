; The Windows installer of KORVEL Notes: installs for the current user only
; (no administrator rights), with a Start menu entry, start at login if the
; user asks for it, and an entry in "Apps & features" that uninstalls it
; again. The uninstaller keeps the user's settings, sign-in and unsent cards
; unless asked to remove them.
;   makensis -INPUTCHARSET UTF8 -DVERSION=<x.y.z> -DSOURCE=<folder laid out by
;            build-windows.sh> -DICON=<icon.ico> -DOUTPUT=<setup .exe> installer.nsi
; Silent use: setup.exe /S [/StartAtLogin]   uninstall.exe /S [/RemoveSettings]
; A 64-bit installer for a 64-bit program; it also runs where Windows (or
; Wine) has no 32-bit layer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!ifndef VERSION
  !error "VERSION must be given"
!endif
!ifndef SOURCE
  !error "SOURCE must be given"
!endif
!ifndef ICON
  !error "ICON must be given"
!endif
!ifndef OUTPUT
  !error "OUTPUT must be given"
!endif

!define NAME "KORVEL Notes"
!define EXE "korvel-notes.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\io.korvel.Notes"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define STARTUP_APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
; Where the program keeps what is the user's: settings, the token's entry in
; the credential store, and the draft and outbox.
!define SETTINGS_KEY "Software\korvel-notes"
!define CREDENTIAL "io.korvel.Notes/accessToken"
!define DATA_FOLDER "KORVEL Notes"

Name "${NAME}"
OutFile "${OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} Setup"
VIAddVersionKey "CompanyName" "The KORVEL Notes team"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 The KORVEL Notes team"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "Portuguese"
!insertmacro MUI_LANGUAGE "Russian"

LangString StartAtLogin ${LANG_ENGLISH} "Start KORVEL Notes when I sign in to Windows"
LangString StartAtLogin ${LANG_GERMAN} "KORVEL Notes bei der Anmeldung an Windows starten"
LangString StartAtLogin ${LANG_SPANISH} "Iniciar KORVEL Notes al iniciar sesión en Windows"
LangString StartAtLogin ${LANG_FRENCH} "Démarrer KORVEL Notes à l'ouverture de session Windows"
LangString StartAtLogin ${LANG_ITALIAN} "Avvia KORVEL Notes all'accesso a Windows"
LangString StartAtLogin ${LANG_POLISH} "Uruchamiaj KORVEL Notes po zalogowaniu do systemu Windows"
LangString StartAtLogin ${LANG_PORTUGUESE} "Iniciar o KORVEL Notes ao entrar no Windows"
LangString StartAtLogin ${LANG_RUSSIAN} "Запускать KORVEL Notes при входе в Windows"
LangString RemoveSettings ${LANG_ENGLISH} "Also remove my settings, sign-in and unsent cards"
LangString RemoveSettings ${LANG_GERMAN} "Auch meine Einstellungen, Anmeldung und nicht gesendeten Karten entfernen"
LangString RemoveSettings ${LANG_SPANISH} "Eliminar también mis ajustes, el inicio de sesión y las tarjetas no enviadas"
LangString RemoveSettings ${LANG_FRENCH} "Supprimer aussi mes réglages, ma connexion et les cartes non envoyées"
LangString RemoveSettings ${LANG_ITALIAN} "Rimuovi anche le mie impostazioni, l'accesso e le schede non inviate"
LangString RemoveSettings ${LANG_POLISH} "Usuń też moje ustawienia, logowanie i niewysłane karty"
LangString RemoveSettings ${LANG_PORTUGUESE} "Remover também as minhas definições, o início de sessão e os cartões não enviados"
LangString RemoveSettings ${LANG_RUSSIAN} "Также удалить мои настройки, вход и неотправленные карточки"

Section "-Program"
  SetOutPath "$INSTDIR"
  ; A running copy holds its files. Closing its window only hides it in the
  ; tray, so it is ended; what was typed is in its draft on disk.
  nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM "${EXE}"'
  File /r "${SOURCE}/*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The KORVEL Notes team"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The same entry as the program's own "Open at Login" writes, so that its
; settings show it switched on.
Section /o "$(StartAtLogin)" StartAtLoginSection
  WriteRegStr HKCU "${RUN_KEY}" "${NAME}" '"$INSTDIR\${EXE}"'
SectionEnd

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/StartAtLogin" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${StartAtLoginSection}
  ${EndIf}
FunctionEnd

Section "-un.Program"
  nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM "${EXE}"'
  ; Nothing is left to start at login a program that is gone.
  DeleteRegValue HKCU "${RUN_KEY}" "${NAME}"
  DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "${NAME}"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.$(RemoveSettings)" RemoveSettingsSection
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  System::Call 'advapi32::CredDeleteW(w "${CREDENTIAL}", i 1, i 0) i.r0'
  RMDir /r "$APPDATA\${DATA_FOLDER}"
  RMDir /r "$LOCALAPPDATA\${DATA_FOLDER}"
SectionEnd

Function un.onInit
  ${un.GetParameters} $R0
  ClearErrors
  ${un.GetOptions} $R0 "/RemoveSettings" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${RemoveSettingsSection}
  ${EndIf}
FunctionEnd
