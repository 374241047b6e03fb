# Source files of src/ui, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Change_Scene_Loading_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clamped_inside_minimap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CursorLockHide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/False_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneralSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Melee_combat_system_market_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MouseLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewFightEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tutorial_ingame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_Manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/initialize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/market_clothes_start_texture_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ok.cpp
  ${CMAKE_CURRENT_LIST_DIR}/small_tutorial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_screen_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroreopen.cpp
)
