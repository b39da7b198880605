; SPDX-FileCopyrightText: 2027 Rotulex developers
; SPDX-License-Identifier: GPL-3.0-or-later
; Installer of one Rotulex program for 64-bit Windows. makensis is given:
;   VARIANT (de, di), TITLE ("Rotulex DE/DSE"), FOLDER_NAME (a file name: "Rotulex DE-DSE"),
;   APP_ID (br.com.rotulex.de), VERSION (1.0.0), COPYRIGHT (the version resource's line),
;   SOURCE (the program's dist folder, whose COPYING.txt the licence page shows), OUT_FILE,
;   FILE_LIST (an include file of one "Delete" or "RMDir" line per file and folder of SOURCE,
;   deepest first, written by scripts/build-windows.sh).
; Each program has its own folder, Start-menu entry, registry keys and uninstaller, so both
; install side by side. It installs for the user who runs it (into the user's own programs
; folder, no administrator needed) or for all users (Program Files; asks for an administrator
; only then). Silent installs choose with /CURRENTUSER (the default) or /ALLUSERS.
; It refuses while the program's MSI package (rotulex.wxs) is installed, which shares the
; all-users folder.
Unicode true
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"

!define PROGRAM "rotulex-${VARIANT}"
!define UNINSTALLER "uninstall-${PROGRAM}.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!define SETTINGS_KEY "Software\Rotulex\${APP_ID}"

Name "${TITLE}"
OutFile "${OUT_FILE}"
; Elevation is asked for only when all users are chosen (below).
RequestExecutionLevel user
BrandingText "${TITLE} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${TITLE}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalação de ${TITLE}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "CompanyName" "Rotulex"
VIAddVersionKey /LANG=1046 "LegalCopyright" "${COPYRIGHT}"

; 1 for all users, 0 for the user running the installer.
Var AllUsers
Var ModeDialog
Var OnlyMeButton
Var AllUsersButton

!define MUI_ICON "${SOURCE}\${PROGRAM}.ico"
!define MUI_UNICON "${SOURCE}\${PROGRAM}.ico"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsTheUser
; The licence first; an elevated second run for all users has had it shown already.
!define MUI_PAGE_HEADER_TEXT "Licença"
!define MUI_PAGE_HEADER_SUBTEXT "${TITLE} é software livre, sob a GNU GPL versão 3 ou posterior."
!define MUI_LICENSEPAGE_TEXT_TOP "Leia a licença de ${TITLE} (Page Down mostra o resto):"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Se você aceita os termos da licença, clique em Aceito para continuar a instalação."
!define MUI_LICENSEPAGE_BUTTON "&Aceito"
!define MUI_PAGE_CUSTOMFUNCTION_PRE LicensePre
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\COPYING.txt"
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPre
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

; The folder, shortcuts and registry hive of the chosen kind of install.
!macro UseMode UN
Function ${UN}UseMode
  ${If} $AllUsers = 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd
!macroend
!insertmacro UseMode ""
!insertmacro UseMode "un."

; Whether this process may write for all users.
!macro IsAdministrator UN
Function ${UN}IsAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    Push 1
  ${Else}
    Push 0
  ${EndIf}
FunctionEnd
!macroend
!insertmacro IsAdministrator ""
!insertmacro IsAdministrator "un."

; For all users without the rights for it: the same program again, elevated, and this one ends.
!macro ElevateIfNeeded UN
Function ${UN}ElevateIfNeeded
  ${If} $AllUsers = 1
    Call ${UN}IsAdministrator
    Pop $0
    ${If} $0 = 0
      ${GetParameters} $1
      ${GetOptions} $1 "/ELEVATED" $2
      ${IfNot} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "É preciso um administrador para instalar ${TITLE} para todos os usuários." /SD IDOK
        SetErrorLevel 5
        Quit
      ${EndIf}
      ExecShell "runas" "$EXEPATH" "$1 /ALLUSERS /ELEVATED"
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro ElevateIfNeeded ""

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${TITLE} precisa de um Windows de 64 bits." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  ReadRegStr $0 HKLM "${SETTINGS_KEY}.msi" "InstallDir"
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONSTOP "${TITLE} já está instalado neste computador pelo pacote MSI, em $0. Use esse, ou desinstale-o antes em Aplicativos instalados." /SD IDOK
    SetErrorLevel 6
    Quit
  ${EndIf}
  ${GetParameters} $1
  StrCpy $AllUsers 0
  ${GetOptions} $1 "/ALLUSERS" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ${If} ${Silent}
    Call ElevateIfNeeded
  ${EndIf}
FunctionEnd

Function LicensePre
  ${GetParameters} $1
  ${GetOptions} $1 "/ELEVATED" $2
  ${IfNot} ${Errors}
    Abort
  ${EndIf}
FunctionEnd

Function ModePage
  ${GetParameters} $1
  ${GetOptions} $1 "/ELEVATED" $2
  ${IfNot} ${Errors}
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Tipo de instalação" "Para quem instalar ${TITLE}"
  nsDialogs::Create 1018
  Pop $ModeDialog
  ${NSD_CreateLabel} 0 0 100% 24u "Escolha se ${TITLE} será instalado somente para você (não precisa de administrador) ou para todos os usuários deste computador."
  Pop $0
  ${NSD_CreateRadioButton} 10u 34u 100% 12u "Somente para mim"
  Pop $OnlyMeButton
  ${NSD_CreateRadioButton} 10u 50u 100% 12u "Para todos os usuários (precisa de administrador)"
  Pop $AllUsersButton
  ${If} $AllUsers = 1
    ${NSD_Check} $AllUsersButton
  ${Else}
    ${NSD_Check} $OnlyMeButton
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $AllUsersButton $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call ElevateIfNeeded
FunctionEnd

Function DirectoryPre
  Call UseMode
  ${If} $AllUsers = 1
    ReadRegStr $INSTDIR HKLM "${SETTINGS_KEY}" "InstallDir"
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$PROGRAMFILES64\${FOLDER_NAME}"
    ${EndIf}
  ${Else}
    ReadRegStr $INSTDIR HKCU "${SETTINGS_KEY}" "InstallDir"
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${FOLDER_NAME}"
    ${EndIf}
  ${EndIf}
FunctionEnd

; Started by the desktop's shell, so that it runs as the user who is logged in, not as the
; administrator an all-users install may have been elevated to.
Function StartAsTheUser
  ${If} $AllUsers = 1
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${PROGRAM}.exe"'
  ${Else}
    Exec '"$INSTDIR\${PROGRAM}.exe"'
  ${EndIf}
FunctionEnd

!macro WriteEntries ROOT
  WriteRegStr ${ROOT} "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "Publisher" "Rotulex"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}.exe"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" $0'
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S $0'
  WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "EstimatedSize" $1
  WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoRepair" 1
!macroend

Section "${TITLE}" SectionProgram
  SectionIn RO
  ${If} ${Silent}
    Call DirectoryPre
  ${EndIf}
  Call UseMode
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${FOLDER_NAME}.lnk" "$INSTDIR\${PROGRAM}.exe" "" \
    "$INSTDIR\${PROGRAM}.exe" 0
  ; The size the list of installed programs shows, in KB: the files' size as makensis counted
  ; it (FileFunc's GetSize would put an English line of its own on the progress page).
  SectionGetSize ${SectionProgram} $1
  ${If} $AllUsers = 1
    StrCpy $0 "/ALLUSERS"
    !insertmacro WriteEntries HKLM
  ${Else}
    StrCpy $0 "/CURRENTUSER"
    !insertmacro WriteEntries HKCU
  ${EndIf}
SectionEnd

Section /o "Atalho na área de trabalho" SectionDesktop
  Call UseMode
  CreateShortcut "$DESKTOP\${FOLDER_NAME}.lnk" "$INSTDIR\${PROGRAM}.exe" "" \
    "$INSTDIR\${PROGRAM}.exe" 0
SectionEnd

Function un.onInit
  SetRegView 64
  ${GetParameters} $1
  StrCpy $AllUsers 0
  ${GetOptions} $1 "/ALLUSERS" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
    Call un.IsAdministrator
    Pop $0
    ${If} $0 = 0
      MessageBox MB_OK|MB_ICONSTOP "É preciso um administrador para desinstalar ${TITLE}, instalado para todos os usuários." /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
  ${EndIf}
  Call un.UseMode
FunctionEnd

; Removes only what the installer put there, then the folder if nothing else is left in it;
; refuses while the program runs, and says so when anything is left.
Section "Uninstall"
  ; A running program's file cannot be opened for writing.
  ${If} ${FileExists} "$INSTDIR\${PROGRAM}.exe"
    ClearErrors
    FileOpen $0 "$INSTDIR\${PROGRAM}.exe" a
    ${If} ${Errors}
      MessageBox MB_OK|MB_ICONSTOP "${TITLE} está aberto. Feche o programa e desinstale de novo." /SD IDOK
      SetErrorLevel 3
      Abort "${TITLE} está aberto; nada foi removido."
    ${EndIf}
    FileClose $0
  ${EndIf}
  Delete "$SMPROGRAMS\${FOLDER_NAME}.lnk"
  Delete "$DESKTOP\${FOLDER_NAME}.lnk"
  !include "${FILE_LIST}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\*.*"
    MessageBox MB_OK|MB_ICONSTOP "Não foi possível remover tudo de $INSTDIR: apague a pasta à mão." /SD IDOK
    SetErrorLevel 4
    Abort "Ficaram arquivos em $INSTDIR."
  ${EndIf}
  ${If} $AllUsers = 1
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "Software\Rotulex"
  ${Else}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Rotulex"
  ${EndIf}
SectionEnd
