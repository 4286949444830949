# The SDL2 desktop front end. Everything SDL lives in app/; the game library never sees it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PIXELORA_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image fontconfig)

file(GLOB PIXELORA_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER PIXELORA_APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(pixelora_applib STATIC ${PIXELORA_APP_SOURCES})
target_include_directories(pixelora_applib PUBLIC ${CMAKE_SOURCE_DIR}/app)
target_link_libraries(pixelora_applib PUBLIC pixelora_simlib PkgConfig::PIXELORA_SDL)

add_executable(pixelora ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(pixelora PRIVATE pixelora_applib)

include(${CMAKE_SOURCE_DIR}/app/Install.cmake)
