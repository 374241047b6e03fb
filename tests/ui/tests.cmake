# Tests of src/ui and its content (the menu, the tutorial, the minimap, the pause screens).
vc_add_test(ui_tests
  ${CMAKE_CURRENT_LIST_DIR}/MarketTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityTutorialTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MinimapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchTapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialTest.cpp
)

# The menu in the real windowed game, in the X server the window tests share.
vc_add_test(ui_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/MarketWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuWindowTest.cpp
  PROPERTIES FIXTURES_REQUIRED x_server
)
target_link_libraries(ui_window_tests PRIVATE PkgConfig::STB)
add_dependencies(ui_window_tests vigilcity)

# The menu clicked through with the real pointer, in an X server of the test's own (another game on
# a shared server may hold the pointer).
vc_add_test(ui_click_tests
  ${CMAKE_CURRENT_LIST_DIR}/MenuClickTest.cpp
)
target_link_libraries(ui_click_tests PRIVATE PkgConfig::STB)
add_dependencies(ui_click_tests vigilcity)
