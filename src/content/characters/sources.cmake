# Content of the city characters: prefabs, values, placements.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CharacterAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterLineup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterLooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PedestrianPlacer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SandboxCharacters.cpp
)
