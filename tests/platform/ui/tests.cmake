# Tests of src/platform/ui. Add files as ${CMAKE_CURRENT_LIST_DIR}/File.cpp and enable the line below.
vc_add_test(platform_ui_tests
  ${CMAKE_CURRENT_LIST_DIR}/LayoutTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTests.cpp
)
