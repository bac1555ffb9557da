# Pure files go to the core library, window files to the window library.
list(APPEND CORE_SOURCES
  src/platform/Picture.cpp
  src/platform/RegularFile.cpp
  src/platform/TextFile.cpp
  src/platform/IniFile.cpp
  src/platform/HostSettings.cpp
  src/platform/HttpDownload.cpp
  src/platform/FtpClient.cpp
  src/platform/ApplicationHook.cpp
  src/platform/Spelling.cpp
  src/platform/LocalWaitLoop.cpp
  src/platform/ProcessSetup.cpp
)
list(APPEND LIB_SOURCES
  src/platform/Dialogs.cpp
  src/platform/FontDialog.cpp
  src/platform/WebBrowser.cpp
  src/platform/WindowPlacement.cpp
  src/platform/SelectionReport.cpp
  src/platform/BrowserFindBar.cpp
  src/platform/LocalWait.cpp
  src/platform/SingleLineEdit.cpp
  src/platform/SpellingDialogs.cpp
)
