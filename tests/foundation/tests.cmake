# Tests of src/foundation. Add files as ${CMAKE_CURRENT_LIST_DIR}/File.cpp and enable the line below.
vc_add_test(foundation_tests
  ${CMAKE_CURRENT_LIST_DIR}/../combat/CombatTestWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterMotorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Save_PlayerprefTest.cpp
)
