# Tests of src/city and the city's content.
vc_add_test(city_tests
  ${CMAKE_CURRENT_LIST_DIR}/CityDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CitySceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopulationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WantedLevelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarBlastHeroTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetGridTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../combat/CombatTestWorld.cpp
)
add_dependencies(city_tests vigilcity)
