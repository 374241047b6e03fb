# Content of the hero: prefab, values, HUD pieces.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StoreLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroAnimator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroOutfits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroPowers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroPrefab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroRig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroWeapons.cpp
)
