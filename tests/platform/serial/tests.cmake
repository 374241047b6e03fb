# Tests of src/platform/serial. Add files as ${CMAKE_CURRENT_LIST_DIR}/File.cpp and enable the line below.
vc_add_test(platform_serial_tests
  ${CMAKE_CURRENT_LIST_DIR}/NrbfFormatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFolderTest.cpp
)
