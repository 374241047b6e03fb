# Source files of src/platform/audio, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipSynth.cpp
)
