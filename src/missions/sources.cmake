# Source files of src/missions, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/After_Dialogue_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Car_Trigger_Mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Car_Trigger_stay_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Delegate_Creator_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Delegate_Subscriber_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyCount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Generic_Dialogues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Get_Money_from_missions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Give_Target_to_enemy_mission_based_generic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Give_player_target_to_enemy_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Jude_collider_active_enemies_gameobjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mission_Death_Report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mission_Generic_System.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mission_Guide_and_next_destination_On_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mission_Guide_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Trigger_Judge_player_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cars_active_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_death_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gun_get_mission_based.cpp
  ${CMAKE_CURRENT_LIST_DIR}/money_spawned_for_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/multiple_enemy_death_judge_mission_based.cpp
)
