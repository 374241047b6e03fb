# Source files of src/platform/serial, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NrbfFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NrbfRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFolder.cpp
)
