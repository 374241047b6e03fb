# Source files of src/platform/navigation, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NavGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavSurfaceCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshAgent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshObstacle.cpp
)
