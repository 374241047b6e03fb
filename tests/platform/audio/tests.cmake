# Tests of src/platform/audio. Add files as ${CMAKE_CURRENT_LIST_DIR}/File.cpp and enable the line below.
vc_add_test(platform_audio_tests
  ${CMAKE_CURRENT_LIST_DIR}/AudioMixTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipSynthTests.cpp
)
