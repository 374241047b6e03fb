# Tests of src/combat and the characters' content.
vc_add_test(combat_tests
  ${CMAKE_CURRENT_LIST_DIR}/CharacterValuesTest.cpp
)
