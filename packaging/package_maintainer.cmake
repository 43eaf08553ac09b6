# Read by cpack. A Debian package is signed by whoever builds it: DEBFULLNAME and
# DEBEMAIL as the Debian tools read them, or else git's user.name and user.email.
# No address is made up: with neither, cpack stops and says so.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT CPACK_QUINTOK_INSTALLED_LAYOUT)
    message(FATAL_ERROR "quintok: this build keeps its high scores in the working directory; "
      "configure the package build with -DQUINTOK_INSTALLED_LAYOUT=ON")
  endif()
  set(name "$ENV{DEBFULLNAME}")
  set(email "$ENV{DEBEMAIL}")
  # DEBEMAIL may also hold "Name <address>".
  if(email MATCHES "^(.*[^ ]) *<([^>]*)>$")
    if(name STREQUAL "")
      set(name "${CMAKE_MATCH_1}")
    endif()
    set(email "${CMAKE_MATCH_2}")
  endif()
  if(email STREQUAL "")
    find_program(QUINTOK_GIT git)
    if(QUINTOK_GIT)
      execute_process(COMMAND ${QUINTOK_GIT} -C ${CPACK_QUINTOK_SOURCE_DIR} config user.email
        OUTPUT_VARIABLE email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(name STREQUAL "")
        execute_process(COMMAND ${QUINTOK_GIT} -C ${CPACK_QUINTOK_SOURCE_DIR} config user.name
          OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      endif()
    endif()
  endif()
  if(name STREQUAL "" OR email STREQUAL "")
    message(FATAL_ERROR "quintok: the package needs a maintainer, the person building it: "
      "set DEBFULLNAME and DEBEMAIL (or git's user.name and user.email) and run cpack again")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${name} <${email}>")
endif()
