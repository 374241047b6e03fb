# Tests of src/platform/input.
vc_add_test(platform_input_tests
  ${CMAKE_CURRENT_LIST_DIR}/InputRecordingTest.cpp
)
