# Source files of src/platform/sdl, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform_sdl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FontAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screenshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudioDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPainter.cpp
)
