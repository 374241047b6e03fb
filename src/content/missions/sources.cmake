# Source files of src/content/missions, listed by hand.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CityStory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayBot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryAutopilot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryMissions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThirdScene.cpp
)
