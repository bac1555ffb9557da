# Pure files go to the core library, window files to the window library.
list(APPEND CORE_SOURCES
  src/editors/ImageList.cpp
  src/editors/Catalogues.cpp
  src/editors/EditorInserts.cpp
  src/editors/EditorValues.cpp
  src/editors/FileSizes.cpp
  src/editors/ToolTexts.cpp
  src/editors/BannerDesign.cpp
  src/editors/FileSlots.cpp
  src/editors/LookEditing.cpp
  src/editors/DocumentSpelling.cpp
  src/editors/FeedbackPages.cpp
)
list(APPEND LIB_SOURCES
  src/editors/TForm1ImageList.cpp
  src/editors/TForm1Editors.cpp
  src/editors/TForm1Catalogues.cpp
  src/editors/TForm1Look.cpp
  src/editors/TForm1DefaultTheme.cpp
  src/editors/TForm1Tools.cpp
  src/editors/TForm1EditorToolbar.cpp
  src/editors/TForm1MessageFilter.cpp
  src/editors/TForm1Inserts.cpp
  src/editors/TForm1Spelling.cpp
  src/editors/TForm1Layout.cpp
  src/editors/TForm1Map.cpp
  src/editors/TForm1Feedback.cpp
  src/editors/TForm1Slots.cpp
  src/editors/TShowImage.cpp
  src/editors/TFormBannerDesigner.cpp
)
