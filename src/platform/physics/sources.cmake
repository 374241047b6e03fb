# Source files of src/platform/physics, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Joint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody.cpp
)
