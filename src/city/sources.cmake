# Source files of src/city, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Path_maker.cpp
)
