# Tests of src/app and the window back end (src/platform/sdl). The screenshot test runs the built
# executable in the X server the window tests share.
vc_add_test(app_tests
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DumpsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontAtlasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookScreenshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarketTouchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlInputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoakTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupFaultsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPainterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowedGameTest.cpp
  # The soak is the executable's: its sources are built into these tests too.
  ${PROJECT_SOURCE_DIR}/src/app/HeadlessRunner.cpp
  ${PROJECT_SOURCE_DIR}/src/app/Soak.cpp
  PROPERTIES FIXTURES_REQUIRED x_server
)
target_link_libraries(app_tests PRIVATE vc_platform_sdl SDL2::SDL2 PkgConfig::STB)
add_dependencies(app_tests vigilcity)
target_compile_definitions(app_tests PRIVATE VC_DATA_ROOT="${PROJECT_SOURCE_DIR}/data")
