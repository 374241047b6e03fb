# Source files of src/platform/animation, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnimationSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorControllerBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorControllerFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HumanoidPose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HumanoidRig.cpp
)
