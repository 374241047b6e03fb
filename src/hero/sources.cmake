# Source files of src/hero, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Cash_Manager.cpp
)
