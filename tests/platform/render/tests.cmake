# Tests of src/platform/render.
vc_add_test(platform_render_tests
  ${CMAKE_CURRENT_LIST_DIR}/BodyMeshTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HumanoidFigureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchControlsTest.cpp
)
