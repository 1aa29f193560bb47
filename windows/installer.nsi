; The Windows installer: Tindlebrook for the user who runs it, without
; administrator rights, in %LOCALAPPDATA%\Programs\Tindlebrook, with a
; Start-menu shortcut and an entry in the list of installed programs.
;
; windows/make-installer runs makensis with these definitions:
;   VERSION   the game's version, e.g. 0.1.0
;   STAGE     the folder make windows fills (tindlebrook.exe, assets, licences)
;   FILES     the generated lists of what STAGE holds (files.nsh, unfiles.nsh)
;   OUTFILE   the installer to write
;
; Silent use: setup.exe /S installs, uninstall.exe /S removes it again; the
; child's settings and learning record go too only when asked (a box each on
; the uninstaller's page, or /REMOVESETTINGS and /REMOVERECORD with /S).

; A 64-bit installer, as the game is a 64-bit program (and so it runs
; under a 64-bit-only Wine too).
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!define APP "Tindlebrook"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2057 "ProductName" "${APP}"
VIAddVersionKey /LANG=2057 "FileDescription" "${APP} ${VERSION} setup"
VIAddVersionKey /LANG=2057 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2057 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2057 "LegalCopyright" "MIT licence (code), CC BY 4.0 (the game's own assets)"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${STAGE}/assets/tindlebrook.ico"
!define MUI_UNICON "${STAGE}/assets/tindlebrook.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tindlebrook.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${APP} now"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "The game is removed. Its settings (sound, tap-to-join, focus ring) and the child's learning record stay unless their boxes are ticked."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "-Game"
  ; The files of the folder make windows made, one by one, so that the
  ; uninstaller can take away exactly these.
  !include "${FILES}\files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\tindlebrook.exe" "" "$INSTDIR\tindlebrook.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Pebblewharf"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tindlebrook.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "-un.Game"
  Delete "$SMPROGRAMS\${APP}.lnk"
  !include "${FILES}\unfiles.nsh"
  Delete "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: what someone else put there stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Also remove the learning record" UnRecord
  ; The record's folder in %APPDATA%\Tindlebrook: the journal, the summary,
  ; the lock, a journal a fold left, files set aside as unreadable, and a
  ; temporary file a cut-off write may have left. Only these names go.
  Delete "$APPDATA\${APP}\record\journal"
  Delete "$APPDATA\${APP}\record\journal.*"
  Delete "$APPDATA\${APP}\record\summary"
  Delete "$APPDATA\${APP}\record\summary.*"
  Delete "$APPDATA\${APP}\record\lock"
  RMDir "$APPDATA\${APP}\record"
  RMDir "$APPDATA\${APP}"
SectionEnd

Section /o "un.Also remove the settings" UnSettings
  ; What the game keeps in %APPDATA%\Tindlebrook: the settings, their lock
  ; file and a temporary file a cut-off write may have left.
  Delete "$APPDATA\${APP}\settings.ini"
  Delete "$APPDATA\${APP}\settings.ini.lock"
  Delete "$APPDATA\${APP}\settings.ini.*"
  RMDir "$APPDATA\${APP}"
SectionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSettings} ${SF_SELECTED}
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/REMOVERECORD" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnRecord} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
