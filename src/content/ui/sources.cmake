# Source files of src/content/ui, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CityGuidance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityTutorial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarketAutopilot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarketRoom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuAutopilot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchTap.cpp
)
