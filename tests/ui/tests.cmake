# Tests of src/ui and its content (the menu, the tutorial, the minimap, the pause screens).
vc_add_test(ui_tests
  ${CMAKE_CURRENT_LIST_DIR}/MenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MinimapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialTest.cpp
)
