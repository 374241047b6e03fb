# Source files of src/hero, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CameraClearance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cash_Manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossHair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeLookCam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerFightInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Tps_ControllerCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Tps_ControllerGuns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Tps_ControllerMelee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Tps_ControllerOffers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Tps_ControllerPowers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Tps_ControllerStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThirdPersonCharacter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThirdPersonUserControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_shake_effect_action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/destroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/follow_child.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gunPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_reaction_end_behavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movethis_towardstarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/muzzleparticle_off.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reloading_Exit_Behaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotation_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotation_test_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/target_test_rotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wait_and_off.cpp
)
