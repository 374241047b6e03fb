# Tests of src/platform/legwalk, against the real physics world.
vc_add_test(platform_legwalk_tests
  ${CMAKE_CURRENT_LIST_DIR}/SurfaceWalkerTest.cpp
)
