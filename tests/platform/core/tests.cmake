# Tests of src/platform/core.
vc_add_test(platform_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomTest.cpp
)
