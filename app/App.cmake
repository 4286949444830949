# The SDL2 desktop front end. Everything SDL lives in app/; the game library never sees it.
find_package(PkgConfig REQUIRED)
# Only what every start needs is linked: fontconfig (a fallback font lookup) is loaded when it is
# asked, and the window writes its screenshots itself. SDL2_image is for the build's own tools.
# PIXELORA_SDL_PREFIX: SDL2 and SDL2_ttf built as static libraries by scripts/desktop-deps.sh
# (fewer libraries loaded at every start); empty: Debian's shared ones.
set(PIXELORA_SDL_PREFIX "" CACHE PATH "static SDL2 and SDL2_ttf from scripts/desktop-deps.sh (empty: the system's)")
if(NOT "${PIXELORA_SDL_PREFIX}" STREQUAL "${PIXELORA_SDL_PREFIX_FOUND}")
  # Another prefix (a newer build of the script's): the packages are looked for anew there.
  unset(SDL2_DIR CACHE)
  unset(SDL2_ttf_DIR CACHE)
  unset(FREETYPE_INCLUDE_DIR_ft2build CACHE)
  unset(FREETYPE_INCLUDE_DIR_freetype2 CACHE)
  unset(FREETYPE_LIBRARY_RELEASE CACHE)
  unset(FREETYPE_LIBRARY_DEBUG CACHE)
  unset(freetype_DIR CACHE)
  set(PIXELORA_SDL_PREFIX_FOUND "${PIXELORA_SDL_PREFIX}" CACHE INTERNAL "")
endif()
if(PIXELORA_SDL_PREFIX)
  # SDL2_ttf's FreeType is the prefix's too (found through the prefix path).
  list(PREPEND CMAKE_PREFIX_PATH ${PIXELORA_SDL_PREFIX})
  find_package(SDL2 CONFIG REQUIRED PATHS ${PIXELORA_SDL_PREFIX} NO_DEFAULT_PATH)
  find_package(SDL2_ttf CONFIG REQUIRED PATHS ${PIXELORA_SDL_PREFIX} NO_DEFAULT_PATH)
  pkg_check_modules(PIXELORA_ZLIB REQUIRED IMPORTED_TARGET zlib)
  add_library(pixelora_sdl INTERFACE)
  target_link_libraries(pixelora_sdl INTERFACE SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static PkgConfig::PIXELORA_ZLIB)
  add_library(PkgConfig::PIXELORA_SDL ALIAS pixelora_sdl)
else()
  pkg_check_modules(PIXELORA_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf zlib)
endif()
pkg_check_modules(PIXELORA_FONTCONFIG REQUIRED fontconfig)
pkg_check_modules(PIXELORA_SDL_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)

file(GLOB PIXELORA_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER PIXELORA_APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(pixelora_applib STATIC ${PIXELORA_APP_SOURCES})
target_include_directories(pixelora_applib PUBLIC ${CMAKE_SOURCE_DIR}/app)
target_include_directories(pixelora_applib PRIVATE ${PIXELORA_FONTCONFIG_INCLUDE_DIRS})
target_link_libraries(pixelora_applib PUBLIC pixelora_simlib PkgConfig::PIXELORA_SDL ${CMAKE_DL_LIBS})

add_executable(pixelora ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(pixelora PRIVATE pixelora_applib)
if(PIXELORA_SDL_PREFIX)
  # The C++ runtime linked in as well: two libraries fewer to load and relocate at every start,
  # and only the parts the game uses in memory (the shared libstdc++ alone maps about 1.5 MB).
  target_link_options(pixelora PRIVATE -static-libstdc++ -static-libgcc)
endif()
if(NOT EMSCRIPTEN)
  # What the window maps for its whole run is mostly code: the functions it never calls are left
  # out (0.6 MB less resident), and the relative relocations are packed (glibc 2.36 and later), so
  # the table the loader reads at every start is a few KB instead of about 240.
  target_link_options(pixelora PRIVATE "LINKER:--gc-sections")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" PIXELORA_PACKS_RELOCATIONS)
  if(PIXELORA_PACKS_RELOCATIONS)
    target_link_options(pixelora PRIVATE "LINKER:-z,pack-relative-relocs")
  endif()
endif()

include(${CMAKE_SOURCE_DIR}/app/Install.cmake)
