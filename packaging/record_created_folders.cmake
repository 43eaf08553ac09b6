# Run by an install before it copies anything: adds to a list in the build folder
# the folders it is about to make (those in quintok_install_folders, relative to
# the prefix, and any of their parents that do not exist yet), for
# scripts/uninstall.sh to remove once they are empty. Packaging runs are left out:
# their folders are cpack's own.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(prefix MATCHES "/_CPack_Packages/")
  return()
endif()
set(created)
if(EXISTS "${quintok_folder_list}")
  file(STRINGS "${quintok_folder_list}" created)
endif()
foreach(folder IN LISTS quintok_install_folders)
  if(IS_ABSOLUTE "${folder}")
    set(path "$ENV{DESTDIR}${folder}")
  else()
    set(path "${prefix}/${folder}")
  endif()
  while(NOT EXISTS "${path}" AND NOT path STREQUAL "/" AND NOT path STREQUAL "")
    list(APPEND created "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
list(JOIN created "\n" lines)
file(WRITE "${quintok_folder_list}" "${lines}\n")
