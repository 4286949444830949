# pixelora for the web: the same front end as the window (app/), built with emscripten against
# SDL2, SDL2_mixer and SDL2_ttf built from Debian's sources (scripts/web-deps.sh).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_library(PIXELORA_FREETYPE freetype REQUIRED)

set(PIXELORA_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "The font the page carries")

# The set-up data as the page carries it: compact JSON, rebuilt when a data file changes.
file(GLOB_RECURSE PIXELORA_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.json)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page-data.stamp
    COMMAND node ${CMAKE_SOURCE_DIR}/web/minify-data.mjs ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/page-data
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page-data.stamp
    DEPENDS ${PIXELORA_DATA_FILES} ${CMAKE_SOURCE_DIR}/web/minify-data.mjs)
add_custom_target(pixelora_page_data DEPENDS ${CMAKE_BINARY_DIR}/page-data.stamp)

file(GLOB PIXELORA_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER PIXELORA_APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
# No screenshots in the browser.
list(FILTER PIXELORA_APP_SOURCES EXCLUDE REGEX ".*/PngWriter\\.cpp$")
add_executable(pixelora ${CMAKE_SOURCE_DIR}/app/main.cpp ${PIXELORA_APP_SOURCES} ${CMAKE_SOURCE_DIR}/web/WebPage.cpp
    ${CMAKE_SOURCE_DIR}/web/FetchHttpClient.cpp)
target_include_directories(pixelora PRIVATE ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/web)
target_link_libraries(pixelora PRIVATE pixelora_simlib SDL2::SDL2-static SDL2_mixer::SDL2_mixer-static
    SDL2_ttf::SDL2_ttf-static ${PIXELORA_FREETYPE})
# SDL2's headers as plain include paths, so they are found before the toolchain's own SDL 1 ones.
set_target_properties(pixelora PROPERTIES SUFFIX ".html" NO_SYSTEM_FROM_IMPORTED ON)
target_link_options(pixelora PRIVATE
    -Oz -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sFETCH=1 -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_pixelora_dump_screen,_pixelora_element_center,_pixelora_state,_pixelora_saved,_pixelora_visibility
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
    # Read from a file: the names begin with a dollar, which the build tools would expand.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
    -sMINIFY_HTML=0 "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/page-data@/data" "SHELL:--preload-file ${PIXELORA_WEB_FONT}@/fonts/DejaVuSans-Bold.ttf")
add_dependencies(pixelora pixelora_page_data)
set_property(TARGET pixelora APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/page-data.stamp ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js)
