# Tests of src/platform/data.
vc_add_test(platform_data_tests
  ${CMAKE_CURRENT_LIST_DIR}/DataFileTest.cpp
)
