# Source files of src/platform/input, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputRecording.cpp
)
