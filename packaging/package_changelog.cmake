# Run by cpack once the files are staged: the changelog of this native Debian
# package, signed by its maintainer and gzipped without a name or time inside.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(entry "  * Quintok ${CPACK_PACKAGE_VERSION}.")
find_program(QUINTOK_GIT git)
if(QUINTOK_GIT)
  execute_process(COMMAND ${QUINTOK_GIT} -C ${CPACK_QUINTOK_SOURCE_DIR} rev-parse --short HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(commit)
    set(entry "  * Quintok ${CPACK_PACKAGE_VERSION}, built from commit ${commit}.")
  endif()
endif()
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(folder "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_QUINTOK_DOCDIR}")
file(WRITE "${folder}/changelog"
  "quintok (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n${entry}\n\n"
  " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${date}\n")
execute_process(COMMAND gzip -9nf "${folder}/changelog" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "quintok: the changelog could not be compressed")
endif()
file(CHMOD "${folder}/changelog.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
