# The drawing that any backend showing pixels may share: the model as a VGA text
# screen, its palette and its font. The page draws with it; natively only the unit
# tests use it.

# The code page 437 font, made from the VGA fonts in font/ by a small program run
# on the build machine.
set(QUINTOK_FONTS ${CMAKE_SOURCE_DIR}/font/Uni2-VGA16.psf ${CMAKE_SOURCE_DIR}/font/FullGreek-VGA16.psf)
set(QUINTOK_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/cp437_font.cpp)
if(EMSCRIPTEN)
  # The converter runs here, not in the browser: the build machine's own compiler.
  find_program(QUINTOK_HOST_CXX NAMES g++ c++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(QUINTOK_FONT_TOOL ${CMAKE_BINARY_DIR}/generated/make_cp437_font)
  add_custom_command(OUTPUT ${QUINTOK_FONT_TOOL}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${QUINTOK_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src
            ${CMAKE_SOURCE_DIR}/font/make_cp437_font.cpp -o ${QUINTOK_FONT_TOOL}
    DEPENDS font/make_cp437_font.cpp src/console/cp437.hpp)
else()
  add_executable(make_cp437_font font/make_cp437_font.cpp)
  target_include_directories(make_cp437_font PRIVATE src)
  target_link_libraries(make_cp437_font PRIVATE quintok_warnings)
  set(QUINTOK_FONT_TOOL make_cp437_font)
endif()
add_custom_command(OUTPUT ${QUINTOK_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${QUINTOK_FONT_TOOL} ${QUINTOK_FONT_SOURCE} ${QUINTOK_FONTS}
  DEPENDS ${QUINTOK_FONT_TOOL} ${QUINTOK_FONTS}
  COMMENT "Converting the VGA fonts to code page 437")

file(GLOB QUINTOK_RASTER_SOURCES CONFIGURE_DEPENDS src/platform/raster/*.cpp)
add_library(quintok_raster STATIC ${QUINTOK_RASTER_SOURCES} ${QUINTOK_FONT_SOURCE})
target_link_libraries(quintok_raster PUBLIC quintok_console PRIVATE quintok_warnings)
if(NOT EMSCRIPTEN)
  # The plain build of the game leaves them out.
  set_target_properties(make_cp437_font quintok_raster PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
