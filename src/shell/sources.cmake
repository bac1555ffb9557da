# Pure files go to the core library, window files to the window library.
list(APPEND CORE_SOURCES
  src/shell/WorkingFiles.cpp
  src/shell/DocumentText.cpp
)
list(APPEND LIB_SOURCES
  src/shell/Application.cpp
  src/shell/Program.cpp
  src/shell/TForm1.cpp
  src/shell/TForm1Startup.cpp
  src/shell/TForm1Pages.cpp
  src/shell/TForm1NewListing.cpp
  src/shell/TForm1Done.cpp
  src/shell/TForm1Document.cpp
  src/shell/WidgetEvents.cpp
  src/shell/TForm1Help.cpp
  src/shell/TForm1SavedListings.cpp
  src/shell/THelp.cpp
  src/shell/TMovingFolderProgress.cpp
  src/shell/TInformation.cpp
  src/shell/TProgress.cpp
  src/shell/TFormSubmitted.cpp
  src/shell/TFormSplash.cpp
  src/shell/TColorButton.cpp
)
