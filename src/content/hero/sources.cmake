# Content of the hero: prefab, values, HUD pieces.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HeroValues.cpp
)
