# The web page's parts. Natively: the pure pieces of the web backend (the browser's
# keys, the stored high-score file) for the unit tests.
# Under emcmake (Debian's emscripten): the page itself, a folder of static files.

# The page's icons, drawn by a small program from the game's own die on the
# build machine (natively a target of its own, only to keep its warnings checked).
set(QUINTOK_ICON_TOOL_SOURCES web/icons/make_page_icons.cpp web/icons/png_file.cpp)
set(QUINTOK_ICON_SIZES 192 512)
if(EMSCRIPTEN)
  set(QUINTOK_ICON_TOOL ${CMAKE_BINARY_DIR}/generated/make_page_icons)
  set(QUINTOK_ICON_DRAWING src/console/console.cpp src/console/headless_backend.cpp
    src/console/screen.cpp src/console/cp437.cpp src/dice/die_faces.cpp
    src/platform/raster/text_raster.cpp)
  set(QUINTOK_ICON_TOOL_INPUTS)
  foreach(source ${QUINTOK_ICON_TOOL_SOURCES} ${QUINTOK_ICON_DRAWING})
    list(APPEND QUINTOK_ICON_TOOL_INPUTS ${CMAKE_SOURCE_DIR}/${source})
  endforeach()
  add_custom_command(OUTPUT ${QUINTOK_ICON_TOOL}
    COMMAND ${QUINTOK_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src -I${CMAKE_SOURCE_DIR}
            ${QUINTOK_ICON_TOOL_INPUTS} ${QUINTOK_FONT_SOURCE} -o ${QUINTOK_ICON_TOOL}
    DEPENDS ${QUINTOK_ICON_TOOL_INPUTS} ${QUINTOK_FONT_SOURCE})
endif()

file(GLOB QUINTOK_WEB_MODEL_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(quintok_web_model STATIC ${QUINTOK_WEB_MODEL_SOURCES})
target_link_libraries(quintok_web_model PUBLIC quintok_game quintok_raster PRIVATE quintok_warnings)
if(NOT EMSCRIPTEN)
  # Natively only the unit tests use them: the plain build of the game leaves them out.
  set_target_properties(quintok_web_model PROPERTIES EXCLUDE_FROM_ALL ON)
  add_executable(make_page_icons ${QUINTOK_ICON_TOOL_SOURCES})
  target_include_directories(make_page_icons PRIVATE src ${CMAKE_SOURCE_DIR})
  target_link_libraries(make_page_icons PRIVATE quintok_game quintok_raster quintok_warnings)
  set_target_properties(make_page_icons PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

if(EMSCRIPTEN)
  set(QUINTOK_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
  file(GLOB QUINTOK_BROWSER_SOURCES CONFIGURE_DEPENDS src/platform/web/browser/*.cpp)
  add_executable(quintok_page app/web_main.cpp app/command_line.cpp ${QUINTOK_BROWSER_SOURCES})
  set_target_properties(quintok_page PROPERTIES OUTPUT_NAME quintok SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${QUINTOK_PAGE_DIR})
  target_include_directories(quintok_page PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(quintok_page PRIVATE quintok_web_model quintok_warnings)
  # Every wait of the game hands the browser back its thread (Asyncify). The game
  # leaves a game by exceptions thrown across such waits: emscripten's JavaScript
  # exceptions unwind them correctly, while wasm exceptions do not build with
  # Asyncify in this emscripten. The game's deep stack needs a larger save area.
  target_link_options(quintok_page PRIVATE -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=lengthBytesUTF8,stringToUTF8,UTF8ToString)
  # The page's own files, copied whenever they change.
  set(QUINTOK_PAGE_FILES web/index.html web/store.js web/fit.js web/page.js web/games.js
    web/past_games.js web/page.css font/COPYRIGHT.fonts web/offline.js web/mirror.js web/manifest.json
    packaging/quintok.svg)
  set(QUINTOK_PAGE_COPIES)
  foreach(page_file ${QUINTOK_PAGE_FILES})
    get_filename_component(name ${page_file} NAME)
    add_custom_command(OUTPUT ${QUINTOK_PAGE_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${page_file} ${QUINTOK_PAGE_DIR}/${name}
      DEPENDS ${page_file})
    list(APPEND QUINTOK_PAGE_COPIES ${QUINTOK_PAGE_DIR}/${name})
  endforeach()
  set(QUINTOK_ICONS)
  foreach(size ${QUINTOK_ICON_SIZES})
    list(APPEND QUINTOK_ICONS ${QUINTOK_PAGE_DIR}/quintok-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${QUINTOK_ICONS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUINTOK_PAGE_DIR}
    COMMAND ${QUINTOK_ICON_TOOL} ${QUINTOK_PAGE_DIR} ${QUINTOK_ICON_SIZES}
    DEPENDS ${QUINTOK_ICON_TOOL}
    COMMENT "Drawing the page's icons")
  list(APPEND QUINTOK_PAGE_COPIES ${QUINTOK_ICONS})
  # The service worker keeps every file of the page, the game's own among them.
  set(QUINTOK_WORKER_FILES "'quintok.js', 'quintok.wasm'")
  foreach(size ${QUINTOK_ICON_SIZES})
    string(APPEND QUINTOK_WORKER_FILES ", 'quintok-${size}.png'")
  endforeach()
  foreach(page_file ${QUINTOK_PAGE_FILES})
    get_filename_component(name ${page_file} NAME)
    string(APPEND QUINTOK_WORKER_FILES ", '${name}'")
  endforeach()
  configure_file(web/sw.js ${QUINTOK_PAGE_DIR}/sw.js @ONLY)
  add_custom_target(quintok_page_files ALL DEPENDS ${QUINTOK_PAGE_COPIES})
  add_dependencies(quintok_page quintok_page_files)
endif()
