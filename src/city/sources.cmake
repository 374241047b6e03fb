# Source files of src/city, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AI_Manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Benefits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Path_maker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Police_Five_Stars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shooting_level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/car_sensor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_car_ai_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/visible_invisible_object_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheel_script.cpp
)
