# Pure files go to the core library, window files to the window library.
list(APPEND CORE_SOURCES
  src/builder/SquarePicture.cpp
  src/builder/UploadList.cpp
  src/builder/PageTemplates.cpp
  src/builder/ListingPageBuilder.cpp
  src/builder/DescriptionBlock.cpp
  src/builder/GallerySlots.cpp
  src/builder/GalleryBlock.cpp
  src/builder/ImageZoomPage.cpp
  src/builder/FileBlocks.cpp
  src/builder/FloatingEffectScript.cpp
  src/builder/PageScripts.cpp
  src/builder/ToolsBlocks.cpp
)
list(APPEND LIB_SOURCES
  src/builder/TForm1SquarePictures.cpp
  src/builder/TForm1Builder.cpp
)
