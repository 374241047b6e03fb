# Tests of src/platform/render. Add files as ${CMAKE_CURRENT_LIST_DIR}/File.cpp and enable the line below.
# vc_add_test(platform_render_tests
# )
