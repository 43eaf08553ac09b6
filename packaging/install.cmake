# What an install puts where, and the Debian package of it (cpack -G DEB in the
# build folder). Included from the top CMakeLists.txt once the quintok target exists.
include(GNUInstallDirs)
set(QUINTOK_INSTALL_GAMESDIR games CACHE STRING "Where the game goes, under the install prefix")

# Before anything is copied: the folders this install is about to make, for
# scripts/uninstall.sh to remove again once they are empty.
install(CODE "
  set(quintok_folder_list \"${CMAKE_BINARY_DIR}/install_folders.txt\")
  set(quintok_install_folders \"${QUINTOK_INSTALL_GAMESDIR}\"
    \"${CMAKE_INSTALL_MANDIR}/man6\" \"${CMAKE_INSTALL_DOCDIR}\"
    \"${CMAKE_INSTALL_DATADIR}/applications\" \"${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/record_created_folders.cmake\")
")

install(TARGETS quintok RUNTIME DESTINATION ${QUINTOK_INSTALL_GAMESDIR})

# The manual page with the project's version, gzipped as man reads it; -n leaves
# the name and time out, so that the same page always gives the same bytes.
configure_file(doc/quintok.6.in manual/quintok.6 @ONLY)
add_custom_command(OUTPUT quintok.6.gz
  COMMAND gzip -9nc manual/quintok.6 > quintok.6.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/manual/quintok.6)
add_custom_target(quintok_manual_page ALL DEPENDS quintok.6.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quintok.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/quintok.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/quintok.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Without the installed layout the installed game would write QUINTOK.DAT wherever
# it is started from.
if(NOT QUINTOK_INSTALLED_LAYOUT)
  install(CODE "message(WARNING \"This build keeps its high scores in the working directory; \"
    \"for an installed game configure with -DQUINTOK_INSTALLED_LAYOUT=ON.\")")
endif()

set(CPACK_PACKAGE_NAME quintok)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen dice game for one to four players in a text terminal")
# Lines of at most 80 characters, as the policy asks; an empty line parts paragraphs.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quintok is played in a colour text terminal of 80 x 25 cells by one to four\n"
  "players at one keyboard. In each of thirteen rounds every player rolls five\n"
  "dice up to three times, holding some between rolls, and enters the result\n"
  "into one of thirteen boxes of a score card, with a bonus for the upper half\n"
  "and for five of a kind.\n"
  "\n"
  "It offers score suggestions, a coach that shows the best move and what each\n"
  "decision cost, computer players at two levels, a boss key, and a table of\n"
  "the hundred best scores kept in the user's data folder.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tones go through ALSA, loaded at run time when it is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libasound2)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# At package time: the maintainer from the environment or git, and the changelog.
set(CPACK_QUINTOK_INSTALLED_LAYOUT ${QUINTOK_INSTALLED_LAYOUT})
set(CPACK_QUINTOK_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_QUINTOK_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_maintainer.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_changelog.cmake)
include(CPack)
