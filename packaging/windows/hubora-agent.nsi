; The per-user installer of the Hubora agent, built by scripts/package with makensis.
; Defines given by the script: VERSION, AGENT_EXE, ICON, OUTFILE, PUBLISHER, and SIGNER when the
; uninstaller is to be signed.
;
; Command line (besides NSIS's own /S for silent and /D=folder):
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

!define PRODUCT "Hubora"
!define EXE "hubora-agent.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Hubora"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "HuboraAgent"
; The class of the agent's tray window; a WM_CLOSE there ends the agent as its menu's exit does.
!define AGENT_WINDOW "HuboraAgentTray"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Hubora"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!ifdef SIGNER
!uninstfinalize '"${SIGNER}" "%1"'
!endif

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Korean"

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
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

    ; The agent's first start opens the page and turns start-with-Windows on; a later start
    ; simply runs it again.
    Exec '"$INSTDIR\${EXE}"'
SectionEnd

Section "un.프로그램" UnProgram
    SectionIn RO
    SetShellVarContext current
    Call un.EndRunningAgent
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ; A later install then starts with Windows again, as a first install does.
    Delete "$LOCALAPPDATA\Hubora\autostart_init"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\${EXE}"
    ; What an interrupted self-update may have left beside the executable.
    Delete "$INSTDIR\hubora-agent.new.exe"
    Delete "$INSTDIR\hubora-update.bat"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.설정과 사용 기록 삭제 (%LOCALAPPDATA%\Hubora)" UnData
    SetShellVarContext current
    RMDir /r "$LOCALAPPDATA\Hubora"
SectionEnd

Function un.onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVEDATA" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${UnData}
    ${EndIf}
FunctionEnd
