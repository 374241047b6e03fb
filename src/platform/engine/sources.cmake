# Source files of src/platform/engine, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaySession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateDigest.cpp
)
