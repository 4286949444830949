# Tests of the desktop front end: the input mapping layer, the frame pacing, the recorder, and a
# screenshot taken by the real binary under a virtual display.
if(TARGET pixelora_applib)
  file(GLOB PIXELORA_APP_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/tests/*.cpp)
  add_executable(pixelora_app_tests ${PIXELORA_APP_TEST_SOURCES})
  target_link_libraries(pixelora_app_tests PRIVATE pixelora_applib GTest::gtest GTest::gtest_main)
  # The fallback font lookup leaves fontconfig's configuration allocated, as every fontconfig user does.
  gtest_discover_tests(pixelora_app_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/app/tests/lsan.supp")

  add_executable(pixelora_png_check ${CMAKE_SOURCE_DIR}/app/tools/PngCheck.cpp)
  target_link_libraries(pixelora_png_check PRIVATE PkgConfig::PIXELORA_SDL PkgConfig::PIXELORA_SDL_IMAGE)
  add_test(NAME AppScreenshot
    COMMAND ${CMAKE_SOURCE_DIR}/app/tests/screenshot_test.sh $<TARGET_FILE:pixelora> $<TARGET_FILE:pixelora_png_check>
            ${CMAKE_CURRENT_BINARY_DIR}/screenshot-test)
  set_tests_properties(AppScreenshot PROPERTIES TIMEOUT 120)
  # The installed tree and the Debian package (a sanitizer build is no package).
  if(NOT PIXELORA_SANITIZE)
    add_test(NAME AppInstallAndPackage
      COMMAND ${CMAKE_SOURCE_DIR}/app/tests/install_test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:pixelora_png_check>
              ${CMAKE_CURRENT_BINARY_DIR}/install-test)
    set_tests_properties(AppInstallAndPackage PROPERTIES TIMEOUT 300)
  endif()
endif()
