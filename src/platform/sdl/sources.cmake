# Source files of src/platform/sdl, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform_sdl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SdlInfo.cpp
)
