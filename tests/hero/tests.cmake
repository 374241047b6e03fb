# Tests of src/hero.
vc_add_test(hero_tests
  ${CMAKE_CURRENT_LIST_DIR}/CameraAidsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cash_ManagerTest.cpp
)
