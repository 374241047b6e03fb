# Source files of src/foundation, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CharacterMotor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Money.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pause_functionality.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Save_Playerpref.cpp
)
