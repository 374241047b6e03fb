# Tests of src/missions and the story's content.
vc_add_test(missions_tests
  ${CMAKE_CURRENT_LIST_DIR}/DialogueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionChainTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectivesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryRunTest.cpp
)
add_dependencies(missions_tests vigilcity)
