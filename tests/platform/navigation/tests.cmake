# Tests of src/platform/navigation. Add files as ${CMAKE_CURRENT_LIST_DIR}/File.cpp and enable the line below.
vc_add_test(platform_navigation_tests
  ${CMAKE_CURRENT_LIST_DIR}/NavigationWorldTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshAgentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavSceneGeometryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavSurfaceCacheTest.cpp
)
# A few checks look at the crowd itself.
target_include_directories(platform_navigation_tests PRIVATE ${RECAST_INCLUDE_DIR})
