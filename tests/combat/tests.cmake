# Tests of src/combat and the characters' content.
vc_add_test(combat_tests
  ${CMAKE_CURRENT_LIST_DIR}/CombatTestWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttacksTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BrainTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterBodyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterPrefabsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterValuesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HealthTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLinkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocomotionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RagdollTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SandboxCharactersTest.cpp
)
