; The Windows installer, built by scripts/package-windows.sh with makensis: the program for
; all users in Program Files, a Start-menu entry, the best lists that all users share, and
; an uninstaller in Add/Remove Programs. The script passes VERSION, STAGE (the program, its
; DLLs and licences), ICON (the program's), SIZE_KB and OUTFILE.
; A 64-bit installer for the 64-bit program: it runs where the program does, Wine's wine64
; included.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Skarnvolder"
!define PUBLISHER "The Skarnvolder developers"

Name "Skarnvolder"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Skarnvolder"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Skarnvolder"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Skarnvolder Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}, MIT License"

LoadLanguageFile "${NSISDIR}\Contrib\Language files\German.nlf"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; For every user: the shell's folders are the all-users ones ($SMPROGRAMS, $DOCUMENTS), and
; the registry view is the 64-bit one, where a 64-bit program's entries belong.
Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    !include "${STAGE}/install-files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Skarnvolder.lnk" "$INSTDIR\skarnvolder.exe"

    ; The shared best lists, made by the program's own code (their owner and access list):
    ; where that fails, each player keeps their lists in their own folder.
    ExecWait '"$INSTDIR\skarnvolder.exe" --install-shared' $0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Skarnvolder"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\skarnvolder.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Everything installed goes, by name: nothing else in the folder is touched. The shared best
; lists stay: they hold every player's entries, and a new install takes them up again. Asked,
; an administrator may remove them too.
Section Uninstall
    Delete "$SMPROGRAMS\Skarnvolder.lnk"
    !include "${STAGE}/uninstall-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    MessageBox MB_YESNO|MB_DEFBUTTON2 "Die Bestenlisten aller Spieler auch entfernen?" /SD IDNO IDNO keep
    Delete "$DOCUMENTS\VQ3751.grm"
    Delete "$DOCUMENTS\VQ3751.grm.journal"
    Delete "$DOCUMENTS\VQ3751.grm.lock"
    keep:
SectionEnd
