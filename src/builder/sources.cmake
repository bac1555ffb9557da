# Pure files go to the core library, window files to the window library.
list(APPEND CORE_SOURCES
)
list(APPEND LIB_SOURCES
  src/builder/TForm1Builder.cpp
)
