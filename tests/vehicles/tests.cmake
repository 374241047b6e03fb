# Tests of src/vehicles.
vc_add_test(vehicles_tests
  ${CMAKE_CURRENT_LIST_DIR}/CarCamTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroDrivenCarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../combat/CombatTestWorld.cpp
)
