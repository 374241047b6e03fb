# Tests of src/missions and the story's content.
vc_add_test(missions_tests
  ${CMAKE_CURRENT_LIST_DIR}/DialogueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionChainTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectivesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryPlacesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThirdSceneTest.cpp
)
add_dependencies(missions_tests vigilcity)

# The story in the real windowed game, in the X server the window tests share.
vc_add_test(missions_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/DialogueScreenshotTest.cpp
  PROPERTIES FIXTURES_REQUIRED x_server
)
target_link_libraries(missions_window_tests PRIVATE PkgConfig::STB)
add_dependencies(missions_window_tests vigilcity)
