# Source files of src/platform/data, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataFile.cpp
)
target_compile_definitions(vc_platform PRIVATE VC_DATA_ROOT="${PROJECT_SOURCE_DIR}/data")
