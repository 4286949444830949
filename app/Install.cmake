# Installing Pixelora as a desktop game: the two programs, the set-up data, a .desktop entry, the
# icon (drawn by pixelora_icon from the console's dots) and AppStream metadata; `cpack -G DEB`
# turns the same install into a Debian package.
include(GNUInstallDirs)

set(PIXELORA_APP_ID com.pixelora.Pixelora)

add_executable(pixelora_icon ${CMAKE_SOURCE_DIR}/app/tools/IconTool.cpp)
target_link_libraries(pixelora_icon PRIVATE pixelora_applib)
set(PIXELORA_ICON ${CMAKE_BINARY_DIR}/${PIXELORA_APP_ID}.png)
add_custom_command(OUTPUT ${PIXELORA_ICON}
  COMMAND pixelora_icon ${PIXELORA_ICON} 256
  DEPENDS pixelora_icon
  COMMENT "Drawing the icon")
add_custom_target(pixelora_icon_png ALL DEPENDS ${PIXELORA_ICON})

install(TARGETS pixelora pixelora-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs look for their data in ../share/pixelora/data beside themselves.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pixelora/data
  PATTERN "*.sim" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/${PIXELORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/${PIXELORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PIXELORA_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME pixelora)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Pixelora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dot-matrix handheld game console with 19 built-in games")
set(CPACK_PACKAGE_CONTACT "Pixelora developers <developers@pixelora.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries' packages come from what the programs link; the font is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Loaded only when needed (the remote record, the fallback font lookup), so not found by shlibdeps.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, libfontconfig1")
if(PIXELORA_SDL_PREFIX)
  # The static SDL2 loads the display's and the sound's libraries when it opens them.
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libx11-6, libxext6, libxi6, libxrandr2, libxss1")
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", libpulse0 | libasound2, libudev1")
endif()
include(CPack)
