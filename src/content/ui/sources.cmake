# The game's menus over the city: pause, settings.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameMenus.cpp
)
