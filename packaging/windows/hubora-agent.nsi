; The per-user installer of the Hubora agent, built by scripts/package with makensis.
; Defines given by the script: VERSION, AGENT_EXE, ICON, OUTFILE, PUBLISHER, and SIGNER when the
; uninstaller is to be signed.
;
; Command line (besides NSIS's own /S for silent and /D=folder):
;   setup.exe /NOSTART             does not start the agent after a silent install
;   setup.exe /NOAUTOSTART         does not turn on start with Windows
;   uninstall.exe /S /REMOVEDATA   also removes %LOCALAPPDATA%\Hubora (settings and usage)

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS Win10

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"

!define PRODUCT "Hubora"
!define EXE "hubora-agent.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Hubora"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "HuboraAgent"
; The class of the agent's tray window; a WM_CLOSE there ends the agent as its menu's exit does.
!define AGENT_WINDOW "HuboraAgentTray"
!define DATA_DIR "$LOCALAPPDATA\Hubora"
; Present once the start-with-Windows choice has been made, by the installer or the agent's
; first start; the agent never overrides a choice made.
!define AUTOSTART_FLAG "${DATA_DIR}\autostart_init"
!define WEBSITE "https://hubora.app"

; Whether the agent is to start with Windows (1 or 0), and whether the finish of a silent install
; starts the agent.
Var Autostart
Var StartAfterSilent
Var RemoveData
Var RemoveDataBox

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Hubora"
BrandingText "${PRODUCT} ${VERSION}"


!ifdef SIGNER
!uninstfinalize '"${SIGNER}" "%1"'
!endif

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} 실행"
; The second check box is the start-with-Windows choice; MUI calls it the read-me box.
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Windows 시작 시 실행"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION ApplyAutostart
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE FinishLeave
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.OptionsPage un.OptionsLeave
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Korean"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
!macro VersionBlock LANG DESCRIPTION
VIAddVersionKey /LANG=${LANG} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG} "LegalCopyright" "Copyright (C) ${COPYRIGHT_YEAR} ${PUBLISHER}"
!macroend
!insertmacro VersionBlock ${LANG_KOREAN} "${PRODUCT} 설치"

; Ends a running agent in order (it saves its usage first) and waits until it is gone, so that
; its executable can be replaced or removed.
!macro EndRunningAgent un
Function ${un}EndRunningAgent
    FindWindow $0 "${AGENT_WINDOW}"
    ${If} $0 == 0
        Return
    ${EndIf}
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    StrCpy $1 0
    ${Do}
        Sleep 100
        IntOp $1 $1 + 1
        FindWindow $0 "${AGENT_WINDOW}"
        ${IfThen} $1 >= 100 ${|} ${ExitDo} ${|}
    ${LoopUntil} $0 == 0
    ; The process lets go of its executable a moment after its window.
    Sleep 500
FunctionEnd
!macroend
!insertmacro EndRunningAgent ""
!insertmacro EndRunningAgent "un."

Section "Install"
    SetShellVarContext current
    Call EndRunningAgent
    SetOutPath "$INSTDIR"
    SetOverwrite on
    File "/oname=${EXE}" "${AGENT_EXE}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "${WEBSITE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Comments" "시작 페이지가 이 컴퓨터의 정보와 프로그램을 쓰도록 돕는 트레이 프로그램"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

    Call ApplyAutostart
    ; The finish page asks otherwise; the agent's first start opens the page.
    ${If} ${Silent}
    ${AndIf} $StartAfterSilent == 1
        Exec '"$INSTDIR\${EXE}"'
    ${EndIf}
SectionEnd

; Writes the choice where Windows and the agent read it. The flag tells the agent's first start
; that the choice is made.
Function ApplyAutostart
    CreateDirectory "${DATA_DIR}"
    FileOpen $0 "${AUTOSTART_FLAG}" w
    FileWrite $0 "1"
    FileClose $0
    ${If} $Autostart == 1
        WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\${EXE}"'
    ${Else}
        DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
FunctionEnd

Function FinishShow
    ${If} $Autostart == 1
        ${NSD_Check} $mui.FinishPage.ShowReadme
    ${Else}
        ${NSD_Uncheck} $mui.FinishPage.ShowReadme
    ${EndIf}
FunctionEnd

; Runs before MUI acts on the boxes: an unticked box must take the value away too.
Function FinishLeave
    ${NSD_GetState} $mui.FinishPage.ShowReadme $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $Autostart 1
    ${Else}
        StrCpy $Autostart 0
        Call ApplyAutostart
    ${EndIf}
FunctionEnd

; A first install starts with Windows; a reinstall keeps the user's choice, which the
; uninstaller leaves behind as the flag without the Run value.
Function .onInit
    StrCpy $Autostart 1
    ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${If} $0 == ""
    ${AndIf} ${FileExists} "${AUTOSTART_FLAG}"
        StrCpy $Autostart 0
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/NOAUTOSTART" $1
    ${IfNot} ${Errors}
        StrCpy $Autostart 0
    ${EndIf}
    StrCpy $StartAfterSilent 1
    ClearErrors
    ${GetOptions} $0 "/NOSTART" $1
    ${IfNot} ${Errors}
        StrCpy $StartAfterSilent 0
    ${EndIf}
FunctionEnd

Section "un.Uninstall"
    SetShellVarContext current
    Call un.EndRunningAgent
    ; The choice is kept for a reinstall: the flag stays when start-with-Windows was off, and
    ; goes when it was on, so that a reinstall turns it on again.
    ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${If} $0 != ""
        Delete "${AUTOSTART_FLAG}"
    ${EndIf}
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\${EXE}"
    ; What an interrupted self-update may have left beside the executable.
    Delete "$INSTDIR\hubora-agent.new.exe"
    Delete "$INSTDIR\hubora-update.bat"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    ; The per-user programs folder, when ours was the last program in it.
    RMDir "$INSTDIR\.."
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${If} $RemoveData == 1
        RMDir /r "${DATA_DIR}"
    ${EndIf}
SectionEnd

; One plain page: what is removed, and whether the settings and usage go too.
Function un.OptionsPage
    !insertmacro MUI_HEADER_TEXT "${PRODUCT} 제거" "${PRODUCT}를 이 컴퓨터에서 제거합니다."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 24u "프로그램과 시작 메뉴 항목을 삭제합니다. 설정과 사용 기록은 다시 설치할 때를 위해 남겨 둡니다."
    Pop $0
    ${NSD_CreateCheckbox} 0 32u 100% 12u "설정과 사용 기록도 삭제"
    Pop $RemoveDataBox
    ${If} $RemoveData == 1
        ${NSD_Check} $RemoveDataBox
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function un.OptionsLeave
    ${NSD_GetState} $RemoveDataBox $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $RemoveData 1
    ${Else}
        StrCpy $RemoveData 0
    ${EndIf}
FunctionEnd

Function un.onInit
    StrCpy $RemoveData 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVEDATA" $1
    ${IfNot} ${Errors}
        StrCpy $RemoveData 1
    ${EndIf}
FunctionEnd
