# Tests of src/spider.
vc_add_test(spider_tests
  ${CMAKE_CURRENT_LIST_DIR}/CapsuleRigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderSelectionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebLineTest.cpp
)
