# Copies the files that live beside the program into the program folder.
# The settings file is laid out only where there is none: the hosting
# stand-in writes its own there, and a rebuild must not take it away.
file(GLOB_RECURSE files RELATIVE "${FROM}" "${FROM}/*")
foreach(name IN LISTS files)
  if(name STREQUAL "settings.ini" AND EXISTS "${TO}/settings.ini")
    continue()
  endif()
  get_filename_component(folder "${TO}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${FROM}/${name}" "${TO}/${name}" ONLY_IF_DIFFERENT)
endforeach()
