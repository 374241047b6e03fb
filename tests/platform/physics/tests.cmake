# Tests of src/platform/physics, against the real physics library.
vc_add_test(platform_physics_tests
  ${CMAKE_CURRENT_LIST_DIR}/JointTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsEventsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsQueriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigidbodyTest.cpp
)
