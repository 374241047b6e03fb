# Source files of src/content, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CharacterShadow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectPresets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FiringRange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessHero.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MotorTuningValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SandboxScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedAim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedCarTheft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedFight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedPowers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreAutopilot.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/hero/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/characters/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/spider/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/city/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/missions/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ui/sources.cmake)
