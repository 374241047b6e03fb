# Tests of src/platform/core. Add files as ${CMAKE_CURRENT_LIST_DIR}/File.cpp and enable the line below.
# vc_add_test(platform_core_tests
# )
