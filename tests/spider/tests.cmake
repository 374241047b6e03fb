# Tests of src/spider.
vc_add_test(spider_tests
  ${CMAKE_CURRENT_LIST_DIR}/CapsuleRigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseCharactersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseEventsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderScenesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderSelectionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderStoryRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryChainTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebLineTest.cpp
)
add_dependencies(spider_tests vigilcity)

# The spider scenes in the real executable: screenshots in the shared X server and a headless run.
vc_add_test(spider_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/HouseScreenshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderScreenshotTest.cpp
  PROPERTIES FIXTURES_REQUIRED x_server
)
target_link_libraries(spider_window_tests PRIVATE PkgConfig::STB)
add_dependencies(spider_window_tests vigilcity)
