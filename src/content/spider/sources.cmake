# Source files of src/content/spider, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CapsuleSpiderScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlsWithScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorSwing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseOpening.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousePeople.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrbitCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardOffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinTitle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderBot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderChainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderHouseScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderMenuScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderPrefab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderRoomReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderRoomScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderSelectionScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderSkins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Turntable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebTrigger.cpp
)
