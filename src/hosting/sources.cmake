# Pure files go to the core library, window files to the window library.
list(APPEND CORE_SOURCES
  src/hosting/ConnectionParameters.cpp
  src/hosting/ServerConnection.cpp
  src/hosting/CommonParameters.cpp
  src/hosting/Account.cpp
  src/hosting/AccountHost.cpp
  src/hosting/AccountUpdate.cpp
  src/hosting/DefaultTheme.cpp
  src/hosting/Workspace.cpp
  src/hosting/Publishing.cpp
  src/hosting/PublishHost.cpp
)
list(APPEND LIB_SOURCES
  src/hosting/TForm1Hosting.cpp
  src/hosting/TForm1Connection.cpp
  src/hosting/TForm1CommonParams.cpp
  src/hosting/TForm1Logon.cpp
  src/hosting/TForm1AccountSettings.cpp
  src/hosting/TForm1Workspace.cpp
  src/hosting/TForm1Publish.cpp
  src/hosting/TForm1Submitted.cpp
  src/hosting/TAddToEbayHelp.cpp
  src/hosting/TOutputResults.cpp
  src/hosting/TFormRV1.cpp
  src/hosting/Tgetparamsdata.cpp
)
