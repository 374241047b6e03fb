# Tests of src/platform/animation.
vc_add_test(platform_animation_tests
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorControllerFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HumanoidRigTest.cpp
)
