# Content of the city "first": its values, plan, scene and car templates.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CarPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityOverview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetGrid.cpp
)
