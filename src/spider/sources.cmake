# Source files of src/spider, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CollectEggs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Doggy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Glint_Laser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Level2Manage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Level3Manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManageMent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinChanger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpMovment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderModeSwitch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Splayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spooder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebShooting.cpp
)
