# Tests of src/hero.
vc_add_test(hero_tests
  ${CMAKE_CURRENT_LIST_DIR}/CameraAidsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cash_ManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeLookCamTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroCarsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroGunsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroHealthTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroMeleeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroMotorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroPowersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroStaminaTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroStartupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreRunTest.cpp
)
