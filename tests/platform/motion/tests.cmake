# Tests of src/platform/motion.
vc_add_test(platform_motion_tests
  ${CMAKE_CURRENT_LIST_DIR}/TweenTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplineMoverTests.cpp
)
